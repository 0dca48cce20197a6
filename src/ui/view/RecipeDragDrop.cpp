#include "ui/view/RecipeDragDrop.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/CoolBtn.h"
#include "ui/plan/TabPlan.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>

#include <string>

CRecipeDataObject::CRecipeDataObject() : wxCustomDataObject(wxDataFormat(panlark::CDraggedRecipe::kFormat))
{
}

CRecipeDataObject::CRecipeDataObject(const panlark::CDraggedRecipe& recipe) : CRecipeDataObject()
{
    // The bytes come from a string of our own: utf8_str() of a temporary points into the temporary,
    // which is gone before they would be copied.
    const std::string text = recipe.Encode().utf8_string();
    SetData(text.size(), text.data());
}

std::optional<panlark::CDraggedRecipe> CRecipeDataObject::GetRecipe() const
{
    return panlark::CDraggedRecipe::Decode(
        wxString::FromUTF8(static_cast<const char*>(GetData()), GetSize()));
}

CRecipeDropTarget::CRecipeDropTarget(CRecipeDragDrop& drag, wxWindow* window, Drop drop)
    : wxDropTarget(new CRecipeDataObject), m_drag(drag), m_window(window), m_drop(std::move(drop))
{
}

wxDragResult CRecipeDropTarget::OnDragOver(wxCoord, wxCoord, wxDragResult def)
{
    if (m_drag.IsDragging())
        m_drag.Hover(m_window);
    return def == wxDragMove ? wxDragCopy : def;
}

wxDragResult CRecipeDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    if (!GetData() || !static_cast<CRecipeDataObject*>(GetDataObject())->GetRecipe())
        return wxDragNone;
    // The drop may open dialogs: it runs once the toolkit has finished the drag.
    const wxPoint point(x, y);
    m_window->CallAfter([drop = m_drop, point] { drop(point); });
    return def == wxDragMove ? wxDragCopy : def;
}

void CRecipeDragDrop::InstallDropTargets()
{
    wxWindow* button = m_frame.GetResultsTabPage()->GetKeywordButton();
    button->SetDropTarget(
        new CRecipeDropTarget(*this, button, [this](const wxPoint&) { DropOnKeywordButton(); }));
    wxWindow* items = m_frame.GetShoppingTab()->GetGrid()->GetGridWindow();
    items->SetDropTarget(
        new CRecipeDropTarget(*this, items, [this](const wxPoint&) { DropOnShoppingList(); }));
}

std::optional<panlark::CDraggedRecipe> CRecipeDragDrop::BeginDrag(int row)
{
    CDBResultCtrl* list = m_frame.GetResultsTabPage()->GetList();
    const ResultRow dragged = list->GetRow(row);
    if (dragged.recipeId <= 0)
        return std::nullopt;
    // The same id in another box is another recipe. The dragged one becomes the recipe the pages
    // show too, so that what is typed next goes to the recipe on screen; the calendar it is
    // dragged to stays.
    CAppContext& context = m_frame.GetContext();
    const wxString boxFile =
        dragged.boxFile.empty() ? context.RecipeBox().GetDatabasePath() : dragged.boxFile;
    if (!panlark::IsCurrentRecipe(context, dragged.recipeId, boxFile))
    {
        if (m_frame.LoadRecipe(dragged.recipeId, boxFile, false) != 0)
        {
            m_frame.ShowRecipeKeepingCalendar();
            return std::nullopt;
        }
        m_frame.ReloadIngredientLines(context.CurrentRecipe());
        m_frame.ShowRecipeKeepingCalendar();
    }
    Drop().Begin(row);
    m_pDragSource = list;
    m_pDropTarget = list;
    return panlark::CDraggedRecipe{dragged.recipeId, dragged.boxFile};
}

bool CRecipeDragDrop::IsDragging() const
{
    return m_frame.GetContext().WindowState().m_bDragging;
}

bool CRecipeDragDrop::DropOnMealList(int controlId)
{
    const std::optional<int> meal = panlark::CRecipeDrop::MealOfList(controlId);
    CTabPlan* plan = m_frame.GetPlanTab();
    if (!meal)
    {
        Drop().End();
        return false;
    }
    return Drop().DropOnMeal(DraggedRow(), plan->GetCalendar()->GetDate(), *meal, Resize());
}

bool CRecipeDragDrop::DropOnCalendar(const wxPoint& point)
{
    CTabPlan* plan = m_frame.GetPlanTab();
    const wxDateTime day = plan->DayAt(point);
    // The page shows the day let go on, whatever the resize answers.
    if (IsDragging() && day.IsValid())
    {
        plan->GetCalendar()->SetDate(day);
        plan->OnSelChange();
    }
    return Drop().DropOnDay(plan->GetModel(), DraggedRow(), day, Resize());
}

bool CRecipeDragDrop::DropOnKeywordButton()
{
    return Drop().DropOnKeywordButton();
}

bool CRecipeDragDrop::DropOnShoppingList()
{
    if (!IsDragging())
        return false;
    Drop().End();
    m_frame.OnAddRecipeToShoppingList();
    return true;
}

panlark::CRecipeDrop CRecipeDragDrop::Drop()
{
    return panlark::CRecipeDrop(m_frame.GetContext());
}

ResultRow CRecipeDragDrop::DraggedRow() const
{
    return m_frame.GetResultsTabPage()->GetList()->GetRow(m_frame.GetContext().WindowState().m_nDragItem);
}

panlark::CRecipeDrop::Resize CRecipeDragDrop::Resize()
{
    return [this] { return m_frame.ScaleCurrentRecipe(); };
}
