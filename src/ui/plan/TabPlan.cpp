/*
 * Runs the meal calendar page: a calendar, one list per meal and the day's notes, all showing the
 * state of m_model. User actions change the model first, and ShowDay then rebuilds the lists,
 * notes and bold days from it. OnInitDialog has to run once the owner's fonts and images are
 * ready, as the lists have no columns before. To move an entry, PressOnList remembers the press,
 * DragFromPress turns it into a drag, and OnBeginDrag applies the drop after the toolkit's drag
 * has ended. Resting the pointer on a list shows a recipe tip through a one-shot timer.
 */
#include "ui/plan/TabPlan.h"

#include "core/app/AppContext.h"
#include "core/boxes/ContextMealPlanWindow.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/RecipeToolTipWindow.h"
#include "ui/controls/ResourceArt.h"
#include "ui/plan/GenerateShoppingListFromPlan.h"
#include "ui/view/RecipeDragDrop.h"

#include <wx/calctrl.h>
#include <wx/dnd.h>
#include <wx/generic/calctrlg.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

const char* const CTabPlan::kEntryFormat = "application/x-panlark-meal-plan-entry";

namespace
{

constexpr int kCalendarId = 1000;
// The lists take consecutive ids from here in the order of kMealLists, so the third one is 1023.
// OnRecipeDrop passes that id on to say which list was hit.
constexpr int kFirstListId = 1021;
constexpr int kNotesId = 1249;
constexpr int kShoppingButtonId = 1258;
constexpr int kHeadingId = 1321;
constexpr int kNotesLabelId = 1306;
// The picture of an entry, left of its title, is where a click turns its mark over.
constexpr int kMarkAreaWidth = 18;
constexpr int kHoverMs = 1000;
// The recipe tip goes once the pointer has moved this far from where it came up.
constexpr int kTipSlack = 10;
const wxColour kTransparent(255, 0, 255);

// A plan entry as it is dragged: its RecipeListID as text, in the page's own format.
class CEntryDataObject : public wxCustomDataObject
{
public:
    CEntryDataObject() : wxCustomDataObject(wxDataFormat(CTabPlan::kEntryFormat)) {}
    explicit CEntryDataObject(long entryId) : CEntryDataObject()
    {
        // The digits are held here until copied: a temporary text's UTF-8 would go with it.
        const std::string text = std::to_string(entryId);
        SetData(text.size(), text.data());
    }
};

// The meal lists and the calendar take dragged entries: a list gives its meal, the calendar the
// day under the pointer (a drop beside its days is taken and changes nothing). They take recipes
// dragged from the result list too, which the main window's drag plans.
class CEntryDropTarget : public wxDropTarget
{
public:
    CEntryDropTarget(CTabPlan& page, wxWindow* window, std::optional<int> meal)
        : m_page(page), m_window(window), m_meal(meal), m_entry(new CEntryDataObject),
          m_recipe(new CRecipeDataObject)
    {
        auto* data = new wxDataObjectComposite;
        data->Add(m_entry, true);
        data->Add(m_recipe);
        // The drop target takes over the composite, which in turn owns both objects added to it,
        // so none of the three is deleted here.
        SetDataObject(data);
    }

    // Only a recipe drag is told which window it is over; an entry's drag passes through. The
    // proposed result is returned unchanged in both cases.
    wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult def) override
    {
        CRecipeDragDrop& drag = m_page.GetOwner().GetRecipeDrag();
        if (drag.IsDragging())
            drag.Hover(m_window);
        return def;
    }

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override
    {
        // GetData fills the composite with what was dropped. It has to come first, because
        // GetReceivedFormat and GetRecipe only mean something afterwards.
        if (!GetData())
            return wxDragNone;
        const auto* data = static_cast<wxDataObjectComposite*>(GetDataObject());
        if (data->GetReceivedFormat() == m_recipe->GetFormat())
        {
            if (!m_recipe->GetRecipe())
                return wxDragNone;
            // Planning asks for the new yield: it runs once the toolkit has finished the drag.
            CTabPlan& page = m_page;
            wxWindow* window = m_window;
            const wxPoint point(x, y);
            // The call is queued on the window and runs after OnData has returned, so it carries
            // its own copies of the window and point and refers to the page, not to this drop
            // target.
            m_window->CallAfter([&page, window, point] { page.OnRecipeDrop(window, point); });
            return def == wxDragMove ? wxDragCopy : def;
        }
        // The dragged id is not read here. OnBeginDrag still knows its entry and is waiting in
        // DoDragDrop, so only the place of the drop is passed on.
        if (m_meal)
            m_page.TakeDrop(panlark::CEntryDrop::OnMealList(*m_meal));
        else
            m_page.TakeDrop(panlark::CEntryDrop::OnDay(m_page.DayAt(wxPoint(x, y))));
        // An entry's drop is reported as a move even if a copy was proposed, the reverse of the
        // recipe case above.
        return def == wxDragCopy ? wxDragMove : def;
    }

private:
    CTabPlan& m_page;
    wxWindow* m_window;
    // Empty for the calendar, where the day under the pointer counts instead of a meal.
    std::optional<int> m_meal;
    CEntryDataObject* m_entry;   // owned by the composite
    CRecipeDataObject* m_recipe; // owned by the composite
};

} // namespace

// Only makes the controls. Fonts, images, columns and the first day wait for OnInitDialog. The
// hover timer has the page as its owner, so its events reach the handler bound in BuildControls.
CTabPlan::CTabPlan(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner), m_model(owner.GetContext()), m_hoverTimer(this)
{
    SetName("Meal calendar");
    BuildControls();
}

// A timer still running would otherwise go on aiming its event at a page being torn down.
CTabPlan::~CTabPlan()
{
    m_hoverTimer.Stop();
}

void CTabPlan::BuildControls()
{
    m_calendar = new wxGenericCalendarCtrl(this, kCalendarId, wxDateTime::Today(), wxDefaultPosition,
                                           wxDefaultSize, wxCAL_SHOW_HOLIDAYS | wxCAL_SHOW_SURROUNDING_WEEKS);
    m_calendar->EnableHolidayDisplay(false);
    for (int i = 0; i < panlark::kMealListCount; ++i)
    {
        auto* list = new wxListCtrl(this, kFirstListId + i, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxBORDER_SUNKEN);
        list->SetName(panlark::kMealLists[i].heading);
        list->SetDropTarget(new CEntryDropTarget(*this, list, panlark::kMealLists[i].meal));
        m_lists[i] = list;
    }
    m_calendar->SetDropTarget(new CEntryDropTarget(*this, m_calendar, std::nullopt));
    m_notes = new wxTextCtrl(this, kNotesId, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxVSCROLL);
    m_heading = new wxStaticText(this, kHeadingId, wxString());
    m_heading->SetFont(m_heading->GetFont().Bold());
    m_notesLabel = new wxStaticText(this, kNotesLabelId, panlark::CMealCalendarModel::kNotesLabel);
    m_hint = new wxStaticText(this, wxID_ANY, panlark::CMealCalendarModel::kDragHint);
    m_btnShopping = new CButtonST(this, kShoppingButtonId, wxString(), wxDefaultPosition, wxSize(20, 20));
    const wxBitmap picture = panlark::ResourceBitmap(panlark::bmp::ShoppingFromPlan);
    m_btnShopping->SetBitmaps(picture, kTransparent, picture, kTransparent);
    m_btnShopping->SetTooltipText(panlark::CMealCalendarModel::kShoppingButtonTip);
    m_btnShopping->SetDrawBorder(true);
    m_tip.Create(this);
    m_recipeTip = new CRecipeToolTipWindow(this);

    m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent&) { OnSelChange(); });
    m_calendar->Bind(wxEVT_CALENDAR_PAGE_CHANGED, [this](wxCalendarEvent&) { OnSelChange(); });
    for (int i = 0; i < panlark::kMealListCount; ++i)
    {
        wxListCtrl* list = m_lists[i];
        list->Bind(wxEVT_LEFT_DCLICK,
                   [this, i](wxMouseEvent& event)
                   {
                       event.Skip();
                       OnListDblClick(i, event.GetPosition());
                   });
        // One press serves two purposes, divided at kMarkAreaWidth: at x = 18 OnListClick turns
        // the mark over, and from x = 19 PressOnList remembers a possible drag. Skipping the event
        // lets the list select the row as usual.
        list->Bind(wxEVT_LEFT_DOWN,
                   [this, i](wxMouseEvent& event)
                   {
                       event.Skip();
                       OnListClick(i, event.GetPosition());
                       PressOnList(i, event.GetPosition());
                   });
        list->Bind(wxEVT_LEFT_UP,
                   [this](wxMouseEvent& event)
                   {
                       event.Skip();
                       m_press.reset();
                   });
        list->Bind(wxEVT_LIST_KEY_DOWN,
                   [this, i](wxListEvent& event) { OnListKeyDown(i, event.GetKeyCode()); });
        // The list's own drag notice comes only while the pointer is still over the pressed row at
        // its third move, which a quick drag (or a loaded machine's coalesced moves) has left:
        // the page starts the drag itself once the pointer has moved far enough (PressOnList).
        list->Bind(wxEVT_LIST_COL_END_DRAG,
                   [this](wxListEvent& event)
                   {
                       event.Skip();
                       // The widths are read later, when the list has finished with the header
                       // drag and its columns have their new widths.
                       CallAfter([this] { OnHeaderEndTrack(); });
                   });
        list->Bind(wxEVT_MOTION,
                   [this, i, list](wxMouseEvent& event)
                   {
                       // After a drag the event is not passed on: ShowDay may have rebuilt the
                       // rows by then, and no hover should start from the old position.
                       if (DragFromPress(i, list->ClientToScreen(event.GetPosition()), event.LeftIsDown()))
                           return;
                       event.Skip();
                       OnMouseMove(i, list->ClientToScreen(event.GetPosition()));
                   });
        list->Bind(wxEVT_LEAVE_WINDOW,
                   [this](wxMouseEvent& event)
                   {
                       event.Skip();
                       // A timer started by the last move inside the list would otherwise bring up
                       // a tip after the pointer has left.
                       m_hoverTimer.Stop();
                       HideRecipeTip();
                   });
    }
    m_notes->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNotesChange(); });
    m_notes->Bind(wxEVT_KILL_FOCUS,
                  [this](wxFocusEvent& event)
                  {
                      event.Skip();
                      SaveDayNotes();
                  });
    m_btnShopping->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMakeShoppingList(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnHoverTimer(); });
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& event)
         {
             event.Skip();
             PlaceControls();
         });
}

void CTabPlan::OnInitDialog()
{
    m_notes->SetFont(m_owner.GetGridFont());
    m_calendar->SetFont(m_owner.GetSmallFont());
    m_hint->SetFont(m_owner.GetSmallFont());
    m_notesLabel->SetFont(m_owner.GetSmallFont());
    const auto widths = panlark::CMealCalendarModel::ColumnWidths(m_owner.GetContext().Settings());
    for (int i = 0; i < panlark::kMealListCount; ++i)
    {
        wxListCtrl* list = m_lists[i];
        list->SetImageList(m_owner.GetSmallImages(), wxIMAGE_LIST_SMALL);
        list->SetFont(m_owner.GetGridFont());
        // Clearing the columns first keeps a repeated call from adding them twice.
        list->DeleteAllColumns();
        // The widths lie in one flat array, two for each list: list 2 has its title width at index
        // 4 and its scale width at 5. OnHeaderEndTrack stores them in the same order.
        list->AppendColumn(panlark::kMealLists[i].heading, wxLIST_FORMAT_LEFT, widths[2 * i]);
        list->AppendColumn(panlark::kScaleHeading, wxLIST_FORMAT_LEFT, widths[2 * i + 1]);
    }
    m_model.SelectDay(m_calendar->GetDate());
    ShowDay();
    PlaceControls();
}

// Places the controls by shares of the client area. At 800 by 600, w is 402 and h is 196: the
// lists on the left start at y = 28, 198 and 396, and the fourth one stands at x = 404 beside the
// third, 396 wide. The calendar is centred in the right half, and the button, heading and notes
// hang from its best size.
void CTabPlan::PlaceControls()
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    const int w = static_cast<int>(size.x * 0.5 + 2);
    const int h = static_cast<int>(size.y * 0.33 - 2);
    // While the page is still tiny no control may take a negative size.
    auto place = [](wxWindow* control, int x, int y, int width, int height)
    { control->SetSize(x, y, std::max(1, width), std::max(1, height)); };
    m_hint->SetPosition(wxPoint(6, 8));
    place(m_lists[0], 3, 28, w, h - 28);
    place(m_lists[1], 3, h + 2, w, h);
    place(m_lists[2], 3, 2 * (h + 2), w, h);
    place(m_lists[3], w + 2, 2 * (h + 2), w - 6, h);
    const wxSize calendar = m_calendar->GetBestSize();
    const int x = w + (w - calendar.x) / 2;
    place(m_calendar, x, 4, calendar.x, calendar.y);
    place(m_btnShopping, x + calendar.x - 25, calendar.y + 8, 20, 20);
    place(m_heading, x, calendar.y + 12, calendar.x - 28, 20);
    place(m_notesLabel, x + 4, calendar.y + 32, 120, 14);
    // The notes take the room down to the dinner row.
    place(m_notes, x, calendar.y + 46, calendar.x, std::max(60, 2 * (h + 2) - calendar.y - 52));
}

// Loads the calendar's day again together with the marks. MarkDays comes before ShowDay, which
// ends by drawing the bold days from the model.
void CTabPlan::ShowSelectedDay()
{
    m_model.SelectDay(m_calendar->GetDate());
    m_model.MarkDays();
    ShowDay();
}

// Renews the bold days only; the rows and the text in the notes box stay as they are.
void CTabPlan::UpdateDayStates()
{
    m_model.MarkDays();
    ShowDayStates();
}

// Does nothing without pending notes, so losing the focus costs nothing when no text was changed.
// Afterwards only the bold days are drawn again, which leaves the text and cursor alone.
void CTabPlan::SaveDayNotes()
{
    if (!m_model.HasPendingNotes())
        return;
    m_model.SaveDayNotes();
    ShowDayStates();
}

void CTabPlan::ShowDay()
{
    // The model decides the day, and the calendar follows only if it differs. GetDateOnly drops
    // the time of day, which would make equal days compare as different.
    if (m_calendar->GetDate().GetDateOnly() != m_model.SelectedDay())
        m_calendar->SetDate(m_model.SelectedDay());
    m_heading->SetLabel(m_model.Heading());
    for (int i = 0; i < panlark::kMealListCount; ++i)
    {
        wxListCtrl* list = m_lists[i];
        // Freezing keeps the list from repainting for each row while it is emptied and filled.
        // Item indexes from before this point no longer hold; only the entry ids in the item data
        // last.
        list->Freeze();
        list->DeleteAllItems();
        long index = 0;
        for (const panlark::CFillRow& row : m_model.MealRows(panlark::kMealLists[i].meal))
        {
            const long item = list->InsertItem(index++, row.text, row.image);
            list->SetItem(item, 1, row.subItems.empty() ? wxString() : row.subItems.front());
            list->SetItemData(item, row.id);
        }
        list->Thaw();
    }
    // ChangeValue sends no wxEVT_TEXT. SetValue would call OnNotesChange, and notes just loaded
    // would reach the model as if typed.
    m_notes->ChangeValue(m_model.Notes());
    ShowDayStates();
}

void CTabPlan::ShowDayStates()
{
    const std::uint32_t bold = m_model.BoldDays();
    for (size_t day = 1; day <= 31; ++day)
    {
        // Bit 0 stands for the 1st, so a value of 5 (bits 0 and 2) makes the 1st and 3rd bold. All
        // 31 days are visited whatever the month, which also clears bold left from the month shown
        // before.
        if (bold & (1U << (day - 1)))
        {
            auto* attr = new wxCalendarDateAttr();
            attr->SetFont(m_calendar->GetFont().Bold());
            // The calendar takes over the attribute and deletes it when it is replaced or reset.
            m_calendar->SetAttr(day, attr);
        }
        else
            m_calendar->ResetAttr(day);
    }
    m_calendar->Refresh();
}

// Serves both a new day and a turned page. The tip goes first, as the entry it describes may not
// be on the new day.
void CTabPlan::OnSelChange()
{
    HideRecipeTip();
    m_model.SelectDay(m_calendar->GetDate());
    ShowDay();
}

void CTabPlan::OnRecipeDrop(wxWindow* target, const wxPoint& point)
{
    CRecipeDragDrop& drag = m_owner.GetRecipeDrag();
    if (target == m_calendar)
        drag.DropOnCalendar(point);
    else
        drag.DropOnMealList(target->GetId());
}

// Gives a date only for a day of the month shown. The weekday header, the days of neighbouring
// months and the empty room around them give an invalid date, which a drop takes as no day.
wxDateTime CTabPlan::DayAt(const wxPoint& point) const
{
    wxDateTime day;
    if (m_calendar->HitTest(point, &day) == wxCAL_HITTEST_DAY)
        return day;
    return wxDateTime();
}

// On a row, opens the recipe behind the entry; on empty room, the model is told which meal's list
// was hit. An entry for which the model finds no recipe is passed over.
void CTabPlan::OnListDblClick(int list, const wxPoint& point)
{
    int flags = 0;
    const long item = m_lists[list]->HitTest(point, flags);
    if (item < 0)
    {
        m_model.OnEmptyListDoubleClick(panlark::kMealLists[list].meal);
        return;
    }
    const std::optional<panlark::CPlannedRecipe> planned =
        m_model.EntryRecipe(m_lists[list]->GetItemData(item));
    if (!planned)
        return;
    HideRecipeTip();
    m_owner.OpenListedRecipe(planned->recipeId, planned->boxFile);
}

void CTabPlan::OnListClick(int list, const wxPoint& point)
{
    if (point.x > kMarkAreaWidth)
        return;
    int flags = 0;
    const long item = m_lists[list]->HitTest(point, flags);
    if (item < 0)
        return;
    // The id is read now because the item index could mean another row by the time the queued call
    // runs.
    const long entry = m_lists[list]->GetItemData(item);
    // The list goes on with the click first; the rows are made again afterwards.
    CallAfter(
        [this, entry]
        {
            if (m_model.ToggleMark(entry))
                ShowDay();
        });
}

// Gathers the ids of all selected rows before anything is deleted, since ShowDay makes the rows
// anew and their indexes would not last.
void CTabPlan::OnListKeyDown(int list, int keyCode)
{
    if (keyCode != WXK_DELETE && keyCode != WXK_NUMPAD_DELETE)
        return;
    std::vector<long> entries;
    wxListCtrl* control = m_lists[list];
    for (long item = control->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
         item = control->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        entries.push_back(static_cast<long>(control->GetItemData(item)));
    if (entries.empty())
        return;
    m_model.DeleteEntries(entries);
    ShowDay();
    // After a deletion, OnListHover leaves out one hover over list 0 and clears the flag there;
    // the other lists neither heed nor clear it.
    m_skipHover = true;
}

// Each move restarts the one-shot timer, so a tip comes only after the pointer has rested for a
// second. With a tip that came up at (100, 100), a move to (110, 110) keeps it and one to x = 111
// hides it.
void CTabPlan::OnMouseMove(int list, const wxPoint& screenPoint)
{
    if (m_tipShown && (std::abs(screenPoint.x - m_tipShown->x) > kTipSlack ||
                       std::abs(screenPoint.y - m_tipShown->y) > kTipSlack))
        HideRecipeTip();
    if (m_tipShown)
        return;
    m_hoverList = list;
    m_hoverPoint = screenPoint;
    m_hoverTimer.StartOnce(kHoverMs);
}

void CTabPlan::OnHoverTimer()
{
    // The page may have been hidden, by a change of tab for example, while the timer was running.
    if (m_hoverList < 0 || !IsShownOnScreen())
        return;
    OnListHover(m_hoverList);
}

void CTabPlan::OnListHover(int list)
{
    if (list == 0 && m_skipHover)
    {
        m_skipHover = false;
        return;
    }
    wxListCtrl* control = m_lists[list];
    int flags = 0;
    // The point was stored in screen coordinates, so it is turned into this list's own before the
    // hit test.
    const long item = control->HitTest(control->ScreenToClient(m_hoverPoint), flags);
    if (item >= 0)
    {
        ShowRecipeTip(static_cast<long>(control->GetItemData(item)));
        return;
    }
    const wxPoint at(50, 50);
    m_tip.Show(panlark::CMealCalendarModel::kEmptyListHint, &at);
}

void CTabPlan::ShowRecipeTip(long entryId)
{
    CAppContext& app = m_owner.GetContext();
    panlark::CContextMealPlanWindow window(app);
    // The lines as every other place shows them: in metric and long measures where the user chose so.
    const CApplicationSettings& settings = app.Settings();
    m_recipeTip->SetText(app.Support().GetMealPlanRecipeText(
        entryId, window, panlark::CLineDisplay{settings.Metric, settings.UILF}));
    const wxWindow* results = m_owner.GetResultsPage();
    // The tip is laid over the result list where that can be seen, otherwise over this page.
    const wxRect area = results && results->IsShownOnScreen() ? results->GetScreenRect() : GetScreenRect();
    m_recipeTip->Position(area.GetPosition(), wxSize(0, 0));
    m_recipeTip->Show();
    // OnMouseMove measures from this position, and its presence also marks the tip as up.
    m_tipShown = wxGetMousePosition();
}

// May be called with no tip up. The position is cleared in any case, so that OnMouseMove starts
// the timer again.
void CTabPlan::HideRecipeTip()
{
    m_tipShown.reset();
    if (m_recipeTip && m_recipeTip->IsShown())
        m_recipeTip->Hide();
}

// Forgets any earlier press, then remembers this one if it hit a row outside the mark area. The
// position is kept in screen coordinates, as DragFromPress receives them.
void CTabPlan::PressOnList(int list, const wxPoint& point)
{
    m_press.reset();
    int flags = 0;
    const long item = m_lists[list]->HitTest(point, flags);
    // A press on the mark area turns the mark over; it drags nothing.
    if (item >= 0 && point.x > kMarkAreaWidth)
        m_press = CPress{list, item, m_lists[list]->ClientToScreen(point)};
}

// Returns true only when a drag was carried out, and by then it is over. Each other case returns
// false, so the move goes on to the hover handling.
bool CTabPlan::DragFromPress(int list, const wxPoint& screenPoint, bool leftDown)
{
    if (!m_press || m_press->list != list)
        return false;
    // The button can be let go outside the list, where its release handler does not see it; the
    // old press must not start a drag later.
    if (!leftDown)
    {
        m_press.reset();
        return false;
    }
    // Moves up to the system's drag distance still count as a click: with a distance of 4, 4
    // pixels either way do nothing and 5 start the drag.
    const wxPoint moved = screenPoint - m_press->at;
    if (std::abs(moved.x) <= wxSystemSettings::GetMetric(wxSYS_DRAG_X, this) &&
        std::abs(moved.y) <= wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this))
        return false;
    // The press is cleared before the drag starts, because moves handled while it runs could
    // otherwise start a second one.
    const CPress press = *std::exchange(m_press, std::nullopt);
    OnBeginDrag(press.list, press.item);
    return true;
}

// Carries the whole drag through: DoDragDrop returns only once the button is released or the drag
// is cancelled. The entry's id is read beforehand, and the model is changed only after the drag
// has ended.
void CTabPlan::OnBeginDrag(int list, long item)
{
    if (item < 0)
        return;
    m_hoverTimer.Stop();
    HideRecipeTip();
    wxListCtrl* control = m_lists[list];
    control->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    const long entry = static_cast<long>(control->GetItemData(item));
    m_owner.GetContext().WindowState().m_dwDragItemData = entry;
    CEntryDataObject data(entry);
    wxDropSource source(data, control);
    // A drop left from an earlier drag must not be taken for this one's. An empty value after
    // DoDragDrop then means that no list and no calendar took the entry.
    m_pendingDrop.reset();
    const wxDragResult result = source.DoDragDrop(wxDrag_DefaultMove);
    std::optional<panlark::CEntryDrop> drop = std::exchange(m_pendingDrop, std::nullopt);
    if (!drop)
    {
        // Let go where nothing takes it, the entry leaves the plan; Escape keeps it. The toolkit
        // reports both alike, so the key itself tells them apart.
        if (result == wxDragError || wxGetKeyState(WXK_ESCAPE))
            return;
        drop = panlark::CEntryDrop::Outside();
    }
    // A drop on the calendar beside its days names no day and changes nothing.
    m_model.DropEntry(entry, *drop);
    ShowDay();
}

// The model holds the typed text as pending until SaveDayNotes writes it, so a key press alone
// saves nothing.
void CTabPlan::OnNotesChange()
{
    m_model.OnNotesChange(m_notes->GetValue());
}

// Reads the columns of all the lists, not only the one that was dragged, because the model stores
// the widths as one set.
void CTabPlan::OnHeaderEndTrack()
{
    std::array<int, 2 * panlark::kMealListCount> widths{};
    for (int i = 0; i < panlark::kMealListCount; ++i)
    {
        widths[2 * i] = m_lists[i]->GetColumnWidth(0);
        widths[2 * i + 1] = m_lists[i]->GetColumnWidth(1);
    }
    m_model.StoreColumnWidths(widths);
}

// The dialog is handed to the model as a callback, so the model decides when it opens. Its parent
// is the main window, and the check lists for single recipes open over that window too.
void CTabPlan::OnMakeShoppingList()
{
    m_model.MakeShoppingList(
        [this]
        { CGenerateShoppingListFromPlan::Run(&m_owner, m_owner.GetContext(), m_owner.GetSmallImages()); });
}
