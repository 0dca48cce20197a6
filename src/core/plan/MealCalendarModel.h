#pragma once

#include "core/support/FillRow.h"
#include "core/support/MealPlanWindow.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CAppContext;
class CApplicationSettings;

namespace panlark
{

// One of the page's four meal lists: its meal, its column headings and the settings that keep
// its column widths.
struct CMealListInfo
{
    int meal;
    const char* heading;
    int CApplicationSettings::*nameWidth;
    int CApplicationSettings::*scaleWidth;
};

inline constexpr int kMealListCount = 4;
// Breakfast, lunch, dinner and snacks, in the page's order.
extern const std::array<CMealListInfo, kMealListCount> kMealLists;
inline constexpr const char* kScaleHeading = "Scale";

// Where a dragged plan entry was let go: on a meal list, on a day of the calendar, or anywhere
// else (which removes it from the plan).
struct CEntryDrop
{
    enum class Kind
    {
        MealList,
        Day,
        Elsewhere,
    };
    Kind kind = Kind::Elsewhere;
    int meal = 0;
    wxDateTime day;

    static CEntryDrop OnMealList(int meal) { return {Kind::MealList, meal, wxDateTime()}; }
    static CEntryDrop OnDay(const wxDateTime& day) { return {Kind::Day, 0, day}; }
    static CEntryDrop Outside() { return {}; }
};

// The recipe a plan entry stands for, in its own box.
struct CPlannedRecipe
{
    int recipeId = 0;
    wxString boxFile;
};

// The meal calendar page without its window: the selected day with its four meals and its notes,
// the bold days of the month shown, notes stored under the day they were typed for, and what the
// user does to planned entries (marking, deleting, dropping them on a meal, a day or elsewhere).
// The plan is the support database's RecipeList; every change is stored first and the day is then
// read again.
class CMealCalendarModel
{
public:
    static constexpr const char* kHeadingFormat = "%A, %B %d";
    static constexpr const char* kNotesLabel = "Notes for this day:";
    static constexpr const char* kDragHint = "Drag and drop recipes to create your meal plan!";
    static constexpr const char* kShoppingButtonTip = "Make shopping list from meal plan";
    static constexpr const char* kEmptyListHint =
        "To add recipes to your meal plan, simply click and drag recipes\nfrom the results window and "
        "drop them here.";
    static constexpr const char* kAddNewRecipe = "Add new recipe?";
    static constexpr const char* kNotesNotSaved = "Sorry, the notes for this day could not be saved.\n\n%s";
    static constexpr const char* kKeepItemsQuestion =
        "Would you like to keep the %d items already on your shopping list?";

    explicit CMealCalendarModel(CAppContext& context) : m_context(context) {}

    static int DaysInMonth(int year, wxDateTime::Month month);

    // The calendar selected the day: pending notes are stored first, the days are marked again
    // when the day lies in another month than the one marked, and the day is shown.
    void SelectDay(const wxDateTime& day);
    // Stores pending notes and reads the selected day's meals and notes again.
    void ShowSelectedDay();
    const wxDateTime& SelectedDay() const { return m_day; }
    // The day as the page's heading shows it, "Monday, March 04".
    wxString Heading() const;
    // The entries of one meal of the selected day: title, "[scale text]", RecipeListID as id and
    // the colour (plus 7 when marked) as image.
    const CFillRows& MealRows(int meal) const;
    const wxString& Notes() const { return m_notes; }

    // Counts the entries (notes too) of every day of the selected day's month: a day with any is
    // bold. Bit 0 stands for the 1st.
    void MarkDays();
    std::uint32_t BoldDays() const { return m_boldDays; }
    bool IsBold(int dayOfMonth) const { return (m_boldDays >> (dayOfMonth - 1)) & 1U; }
    // The month and year whose days are marked (wxDateTime::Inv_Month before the first marking).
    wxDateTime::Month MarkedMonth() const { return m_markedMonth; }
    int MarkedYear() const { return m_markedYear; }

    // The notes box changed: the text is pending for the day selected now.
    void OnNotesChange(const wxString& text);
    bool HasPendingNotes() const { return m_notesChanged; }
    // Stores pending notes under the day they were typed for (emptied notes leave no row) and
    // marks the days again. Nothing when none are pending. False when the database refused them:
    // the user is told, and they are no longer pending.
    bool SaveDayNotes();

    // A click on an entry's picture: every entry of that recipe and box takes the other mark, and
    // so does the recipe in its box; when that box is the open one the result list shows the
    // recipe alone. False when the entry names no recipe.
    bool ToggleMark(long entryId);
    // The Delete key on a meal list: the entries go without a question.
    void DeleteEntries(const std::vector<long>& entryIds);
    // A dragged entry was let go: on another meal list it takes that meal; on a day it moves there
    // and the day is selected (a drop naming no day changes nothing); elsewhere it is deleted. The
    // day is then shown again.
    void DropEntry(long entryId, const CEntryDrop& drop);

    // The recipe an entry stands for; none when the entry names no recipe.
    std::optional<CPlannedRecipe> EntryRecipe(long entryId);
    // A double click on a meal list beside its entries: on the breakfast list the user is told
    // "Add new recipe?", and nothing more happens; on the other lists nothing at all.
    void OnEmptyListDoubleClick(int meal);

    // A shopping list from the plan: a list holding items may be kept or emptied first, then the
    // dialog that picks the planned recipes runs. A list the table refuses to empty is told with its
    // cause, and the dialog does not run.
    void MakeShoppingList(const std::function<void()>& chooseRecipes);

    // The eight column widths, name and scale for each list in the page's order.
    static std::array<int, 2 * kMealListCount> ColumnWidths(const CApplicationSettings& settings);
    // Stores the widths and saves the settings at once.
    void StoreColumnWidths(const std::array<int, 2 * kMealListCount>& widths);

private:
    int CountEntriesOnDay(const wxDateTime& day);

    CAppContext& m_context;
    wxDateTime m_day = wxDateTime::Today();
    std::array<CFillRows, kMealListCount> m_rows;
    wxString m_notes;
    bool m_notesChanged = false;
    wxString m_notesText;
    wxDateTime m_notesDate;
    std::uint32_t m_boldDays = 0;
    wxDateTime::Month m_markedMonth = wxDateTime::Inv_Month;
    int m_markedYear = 0;
};

} // namespace panlark
