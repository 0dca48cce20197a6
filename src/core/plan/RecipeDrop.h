#pragma once

#include "core/view/ResultListModel.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <optional>

class CAppContext;

namespace panlark
{

class CMealCalendarModel;

// A result-list row as it is dragged: the recipe and the box file it came from, carried in the
// list's own drag format as "id" and the path on the next line.
struct CDraggedRecipe
{
    static constexpr const char* kFormat = "application/x-panlark-recipe";

    int recipeId = 0;
    wxString boxFile;

    wxString Encode() const;
    // None for a text that names no recipe.
    static std::optional<CDraggedRecipe> Decode(const wxString& text);
};

// A recipe dragged from the result list and let go over the calendar page (planned for a day), the
// keyword button (a hint) or the shopping list. The drag state lives in the main window's state
// (m_nDragItem, m_bDragging); a drop only counts while a drag of the list runs, and every drop
// ends it.
class CRecipeDrop
{
public:
    static constexpr const char* kKeywordHint =
        "To assign keywords to recipes, use the Notes tab, or right click on a recipe in the results view.";
    static constexpr int kFirstMealListId = 1021;

    // Asks how much the current recipe should make and stores its new multiple: 0 or more when
    // confirmed, below 0 when cancelled.
    using Resize = std::function<int()>;

    explicit CRecipeDrop(CAppContext& context) : m_context(context) {}

    // The meal of the calendar page's list of that control id: 1021 breakfast, 1022 lunch,
    // 1023 dinner, 1024 snacks; none for any other id.
    static std::optional<int> MealOfList(int controlId);

    // The drag of the list's row begins, or ends.
    void Begin(int row);
    void End();
    bool IsDragging() const;
    int DragItem() const;

    // The dragged row let go over a meal list: after a confirmed resize the recipe is planned for
    // the day and meal, marked and coloured as the row's card shows it, with the scale text of its
    // new yield; the calendar shows its day again and the sound plays. A recipe without a yield is
    // planned at scale 1 without the resize. False when nothing was planned (no drag running,
    // resize cancelled).
    bool DropOnMeal(const ResultRow& row, const wxDateTime& day, int meal, const Resize& resize);
    // Let go over the calendar: over a day the day is selected, then the recipe planned for its
    // dinner; elsewhere (an invalid day: title, arrows) nothing is planned.
    bool DropOnDay(CMealCalendarModel& calendar, const ResultRow& row, const wxDateTime& day,
                   const Resize& resize);
    // Let go over the results page's keyword button: the hint. False when no drag was running.
    bool DropOnKeywordButton();

private:
    bool Plan(const ResultRow& row, const wxDateTime& day, int meal, const Resize& resize);

    CAppContext& m_context;
};

} // namespace panlark
