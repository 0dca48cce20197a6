#pragma once

#include "core/plan/MealCalendarModel.h"
#include "ui/controls/XInfoTip.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <array>
#include <optional>

class CButtonST;
class CLarderonDlg;
class CRecipeToolTipWindow;
class wxGenericCalendarCtrl;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;

// The meal calendar page: a month calendar whose days with planned recipes or notes are bold, the
// selected day's four meal lists, its heading and notes, and a button that makes a shopping list
// from the plan. Entries are dragged between meals and days, or off the page to remove them;
// what the page does is decided and stored by panlark::CMealCalendarModel, and the page then shows
// the day again.
class CTabPlan : public wxPanel
{
public:
    // The private drag format of a plan entry: its RecipeListID as text.
    static const char* const kEntryFormat;

    CTabPlan(wxWindow* parent, CLarderonDlg& owner);
    ~CTabPlan() override;

    // Once the support database is open: fonts, pictures, columns and the selected day.
    void OnInitDialog();

    // Stores pending notes, marks the days again and shows the selected day anew.
    void ShowSelectedDay();
    // Marks the days of the month shown that have entries.
    void UpdateDayStates();
    // Stores notes typed and not yet stored (the main window closing).
    void SaveDayNotes();
    // A shopping list from the plan (the button, and the main window's command).
    void OnMakeShoppingList();

    // ---- the handlers ----
    void OnSelChange();
    void OnListDblClick(int list, const wxPoint& point);
    void OnListClick(int list, const wxPoint& point);
    void OnListKeyDown(int list, int keyCode);
    void OnListHover(int list);
    void OnBeginDrag(int list, long item);
    void OnNotesChange();
    void OnHeaderEndTrack();

    // A dragged entry was let go over one of the page's drop targets.
    void TakeDrop(const panlark::CEntryDrop& drop) { m_pendingDrop = drop; }
    // A recipe dragged from the result list was let go over the calendar or a meal list.
    void OnRecipeDrop(wxWindow* target, const wxPoint& point);
    // The calendar's day under a point of the calendar; invalid when no day is there.
    wxDateTime DayAt(const wxPoint& point) const;

    // ---- the page's parts, for the main window and the window tests ----
    panlark::CMealCalendarModel& GetModel() { return m_model; }
    CLarderonDlg& GetOwner() { return m_owner; }
    wxGenericCalendarCtrl* GetCalendar() const { return m_calendar; }
    // The meal lists in the page's order: breakfast, lunch, dinner, snacks.
    wxListCtrl* GetMealList(int list) const { return m_lists[list]; }
    wxTextCtrl* GetNotesBox() const { return m_notes; }
    wxStaticText* GetHeading() const { return m_heading; }
    CButtonST* GetShoppingButton() const { return m_btnShopping; }
    CRecipeToolTipWindow* GetRecipeTip() const { return m_recipeTip; }
    CXInfoTip& GetInfoTip() { return m_tip; }

private:
    void BuildControls();
    void PlaceControls();
    void ShowDay();
    void ShowDayStates();
    void ShowRecipeTip(long entryId);
    void HideRecipeTip();
    void OnMouseMove(int list, const wxPoint& screenPoint);
    void OnHoverTimer();
    // A press on an entry of a meal list (not on its mark): the entry to drag once the pointer
    // moves beyond the system's drag distance with the button held (DragFromPress, which then
    // starts the drag and says so).
    void PressOnList(int list, const wxPoint& point);
    bool DragFromPress(int list, const wxPoint& screenPoint, bool leftDown);

    CLarderonDlg& m_owner;
    panlark::CMealCalendarModel m_model;
    CXInfoTip m_tip;
    std::optional<wxPoint> m_tipShown;
    CRecipeToolTipWindow* m_recipeTip = nullptr;
    wxGenericCalendarCtrl* m_calendar = nullptr;
    std::array<wxListCtrl*, panlark::kMealListCount> m_lists{};
    wxTextCtrl* m_notes = nullptr;
    wxStaticText* m_heading = nullptr;
    wxStaticText* m_notesLabel = nullptr;
    wxStaticText* m_hint = nullptr;
    CButtonST* m_btnShopping = nullptr;
    bool m_skipHover = false;
    // The list and the point the pointer rests on, for the hover after a second.
    wxTimer m_hoverTimer;
    int m_hoverList = -1;
    wxPoint m_hoverPoint;
    std::optional<panlark::CEntryDrop> m_pendingDrop;
    // The entry pressed and where, until the button is let go or the drag starts.
    struct CPress
    {
        int list = -1;
        long item = -1;
        wxPoint at;
    };
    std::optional<CPress> m_press;
};
