#pragma once

#include "core/plan/RecipeDrop.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>

#include <functional>
#include <optional>

class CLarderonDlg;
class CRecipeDragDrop;
class wxWindow;

// A result-list row in the list's own drag format (panlark::CDraggedRecipe).
class CRecipeDataObject : public wxCustomDataObject
{
public:
    CRecipeDataObject();
    explicit CRecipeDataObject(const panlark::CDraggedRecipe& recipe);
    std::optional<panlark::CDraggedRecipe> GetRecipe() const;
};

// A window that takes recipes dragged from the result list; what a drop there does is given.
class CRecipeDropTarget : public wxDropTarget
{
public:
    using Drop = std::function<void(const wxPoint& point)>;

    CRecipeDropTarget(CRecipeDragDrop& drag, wxWindow* window, Drop drop);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    CRecipeDragDrop& m_drag;
    wxWindow* m_window;
    Drop m_drop;
};

// Dragging a recipe from the result list (the main window's drag state): the row's recipe becomes
// the current recipe, shown, as the drag starts; let go over the calendar page it is planned for a day
// (panlark::CRecipeDrop), over the results page's keyword button it gives a hint, over the
// shopping list the selected rows' ingredients go onto the list. The drop targets' handlers are
// the Drop... operations.
class CRecipeDragDrop
{
public:
    explicit CRecipeDragDrop(CLarderonDlg& frame) : m_frame(frame) {}

    // The keyword button and the shopping list's items take dragged recipes (the calendar page
    // sets its own targets, which take its entries too).
    void InstallDropTargets();

    // The result list begins dragging the row: it becomes the current recipe (of the row's box),
    // lines reloaded, and the pages show it (the calendar page stays), unless it is already. The
    // data the list carries; none, and no drag, when the row's recipe cannot be loaded (a drop
    // would act on another recipe).
    std::optional<panlark::CDraggedRecipe> BeginDrag(int row);
    bool IsDragging() const;
    // The pointer is over a window that takes recipes.
    void Hover(wxWindow* window) { m_pDropTarget = window; }
    wxWindow* GetDragSource() const { return m_pDragSource; }
    wxWindow* GetDropTarget() const { return m_pDropTarget; }

    // Let go over a meal list of the calendar page (by its control id): planned for the
    // calendar's selected day. Over the month calendar: the day under the point is selected and
    // planned; beside the days nothing. True when something was planned.
    bool DropOnMealList(int controlId);
    bool DropOnCalendar(const wxPoint& point);
    // Over the keyword button: the hint.
    bool DropOnKeywordButton();
    // Over the shopping list's items: every selected row's recipe, one add dialog each.
    bool DropOnShoppingList();

private:
    panlark::CRecipeDrop Drop();
    ResultRow DraggedRow() const;
    panlark::CRecipeDrop::Resize Resize();

    CLarderonDlg& m_frame;
    wxWindow* m_pDragSource = nullptr;
    wxWindow* m_pDropTarget = nullptr;
};
