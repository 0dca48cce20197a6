/*
 * Keeps the state of the meal calendar page and changes the plan through the support database.
 * Selecting, dropping and deleting end in ShowSelectedDay, which refills rows and notes from the
 * database, so the page shows what was stored and not what was asked for. Typed notes wait in
 * memory with their own date until SaveDayNotes runs, which the day-changing paths call before
 * they move m_day. The bold days are a separate cache for one month, renewed by MarkDays after
 * changes that can alter a day's count.
 */
#include "core/plan/MealCalendarModel.h"

#include "core/app/AppContext.h"
#include "core/boxes/ContextMealPlanWindow.h"
#include "core/files/FileUtils.h"
#include "core/support/DateText.h"

namespace panlark
{

// The position in this table is also the index into m_rows and, doubled, into the column widths,
// and CRecipeDrop::MealOfList counts control ids by it. A new order here changes all of them
// together.
const std::array<CMealListInfo, kMealListCount> kMealLists = {{
    {kBreakfast, "Breakfast", &CApplicationSettings::iColMPBrkName, &CApplicationSettings::iColMPBrkScale},
    {kLunch, "Lunch", &CApplicationSettings::iColMPLunName, &CApplicationSettings::iColMPLunScale},
    {kDinner, "Dinner", &CApplicationSettings::iColMPDinName, &CApplicationSettings::iColMPDinScale},
    {kSnack, "Snacks/Other", &CApplicationSettings::iColMPSnaName, &CApplicationSettings::iColMPSnaScale},
}};

namespace
{

int ListIndexOfMeal(int meal)
{
    for (int i = 0; i < kMealListCount; ++i)
        if (kMealLists[i].meal == meal)
            return i;
    return -1;
}

} // namespace

int CMealCalendarModel::DaysInMonth(int year, wxDateTime::Month month)
{
    return wxDateTime::GetNumberOfDays(month, year);
}

void CMealCalendarModel::SelectDay(const wxDateTime& day)
{
    // This runs while m_day is still the old day. Storing notes marks that day's month, so the
    // test below still tells whether the new day needs its own marking.
    SaveDayNotes();
    m_day = day.GetDateOnly();
    if (m_day.GetMonth() != m_markedMonth || m_day.GetYear() != m_markedYear)
        MarkDays();
    ShowSelectedDay();
}

void CMealCalendarModel::ShowSelectedDay()
{
    // Without this, the read of m_notes below would replace text still pending with the older
    // stored notes.
    SaveDayNotes();
    CSupportDB& support = m_context.Support();
    for (int i = 0; i < kMealListCount; ++i)
    {
        m_rows[i].clear();
        support.FillMealPlanDayList(m_day, kMealLists[i].meal, m_rows[i]);
    }
    m_notes = support.GetDayNotes(m_day);
}

wxString CMealCalendarModel::Heading() const
{
    return FormatDateC(m_day, kHeadingFormat);
}

const CFillRows& CMealCalendarModel::MealRows(int meal) const
{
    // A reference is returned, so an unknown meal needs an empty list that outlives the call.
    static const CFillRows none;
    const int index = ListIndexOfMeal(meal);
    return index < 0 ? none : m_rows[index];
}

int CMealCalendarModel::CountEntriesOnDay(const wxDateTime& day)
{
    if (!day.IsValid())
        return 0;
    // The upper bound is the next day and excluded, so an entry with a time of day still counts.
    return static_cast<int>(m_context.Support().GetLongValue(
        "SELECT Count(RecipeListID) FROM RecipeList WHERE RecipeDate >= ? AND RecipeDate < ?",
        {CDbValue::Date(day), CDbValue::Date(NextDay(day))}));
}

void CMealCalendarModel::MarkDays()
{
    const wxDateTime::Month month = m_day.GetMonth();
    const int year = m_day.GetYear();
    std::uint32_t bold = 0;
    wxDateTime day(1, month, year);
    for (int n = 1; n <= DaysInMonth(year, month); ++n, day = NextDay(day))
        // A failing count is not 0 either: such a day shows bold rather than hide its entries.
        if (CountEntriesOnDay(day) != 0)
            bold |= 1U << (n - 1);
    m_boldDays = bold;
    m_markedMonth = month;
    m_markedYear = year;
}

void CMealCalendarModel::OnNotesChange(const wxString& text)
{
    m_notesChanged = true;
    // The date is fixed with the text, because m_day may have moved on by the time the notes are
    // stored.
    m_notesDate = m_day;
    m_notesText = text;
}

bool CMealCalendarModel::SaveDayNotes()
{
    if (!m_notesChanged)
        return true;
    CSupportDB& support = m_context.Support();
    const bool stored = support.SetDayNotes(m_notesDate, m_notesText) == 1;
    // Told once: the notes are not offered again with every later store.
    m_notesChanged = false;
    if (!stored)
        m_context.Prompt().Error(wxString::Format(kNotesNotSaved, support.GetLastErrorDescription()));
    // Day notes count as entries, so storing or emptying them can change whether their day is
    // bold.
    MarkDays();
    return stored;
}

bool CMealCalendarModel::ToggleMark(long entryId)
{
    CSupportDB& support = m_context.Support();
    const std::optional<CPlannedRecipe> planned = EntryRecipe(entryId);
    if (!planned)
        return false;
    // The clicked entry's stored mark decides: 0 becomes marked, anything else unmarked. Other
    // entries of the recipe take that value even where theirs differed.
    const bool marked =
        support.GetLongValue("SELECT Marked FROM RecipeList WHERE RecipeListID = ?", {entryId}) == 0;
    support.Execute("UPDATE RecipeList SET Marked = ? WHERE RecipeID = ? AND CookbookFile = ?",
                    {marked, planned->recipeId, planned->boxFile});
    ShowSelectedDay();
    CRecipeDB& box = m_context.RecipeBox();
    CContextMealPlanWindow window(m_context);
    box.SetMarked(marked, planned->recipeId, planned->boxFile, window);
    // The id belongs to planned->boxFile; in another open box it could name a different recipe.
    if (SamePath(box.GetDatabasePath(), planned->boxFile))
        m_context.Hooks().ShowRecipeAloneInResults(planned->recipeId);
    return true;
}

void CMealCalendarModel::DeleteEntries(const std::vector<long>& entryIds)
{
    for (long id : entryIds)
        m_context.Support().DeleteMealPlanEntry(id);
    // Marked once after the loop, since each marking runs one count per day of the month.
    MarkDays();
    ShowSelectedDay();
}

void CMealCalendarModel::DropEntry(long entryId, const CEntryDrop& drop)
{
    CSupportDB& support = m_context.Support();
    switch (drop.kind)
    {
    case CEntryDrop::Kind::MealList:
        support.SetMealPlanEntryMeal(entryId, drop.meal);
        break;
    case CEntryDrop::Kind::Day:
        if (drop.day.IsValid())
        {
            // Notes typed for the day left behind are stored before the selection moves.
            SaveDayNotes();
            support.MoveMealPlanEntry(entryId, drop.day.GetDateOnly());
            // Set directly and not through SelectDay, because MarkDays and ShowSelectedDay follow
            // below for this kind.
            m_day = drop.day.GetDateOnly();
        }
        break;
    case CEntryDrop::Kind::Elsewhere:
        support.DeleteMealPlanEntry(entryId);
        break;
    }
    // Changing only the meal leaves the entry on its day, so no day's count changes.
    if (drop.kind != CEntryDrop::Kind::MealList)
        MarkDays();
    ShowSelectedDay();
}

std::optional<CPlannedRecipe> CMealCalendarModel::EntryRecipe(long entryId)
{
    CRecipe recipe;
    if (m_context.Support().GetMealPlanEntryRecipe(entryId, recipe) != 1)
        return std::nullopt;
    return CPlannedRecipe{recipe.RecipeID, recipe.RecipeBoxFile};
}

void CMealCalendarModel::OnEmptyListDoubleClick(int meal)
{
    if (meal == kBreakfast)
        m_context.Prompt().Message(kAddNewRecipe, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Information);
}

void CMealCalendarModel::MakeShoppingList(const std::function<void()>& chooseRecipes)
{
    CShoppingList& list = m_context.ShoppingList();
    if (list.GetCount() > 0 &&
        m_context.Prompt().Message(wxString::Format(kKeepItemsQuestion, list.GetCount()),
                                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::YesNo,
                                   CUserPrompt::Icon::Question) == CUserPrompt::Answer::No)
    {
        // A table that refuses keeps its items, and nothing is added to them that the cook asked to go.
        if (m_context.Support().Execute("DELETE FROM ShoppingList") != 1)
        {
            m_context.Prompt().Error("Sorry, your shopping list could not be cleared" +
                                     FailureCauseSuffix(m_context.Support()) + ".");
            return;
        }
        // The list in memory is emptied only after the table, so a refused delete leaves both with
        // their items.
        list.Clear();
        m_context.Hooks().ReloadShoppingList();
    }
    chooseRecipes();
}

std::array<int, 2 * kMealListCount> CMealCalendarModel::ColumnWidths(const CApplicationSettings& settings)
{
    std::array<int, 2 * kMealListCount> widths{};
    for (int i = 0; i < kMealListCount; ++i)
    {
        // Lunch, at i = 1, fills 2 and 3. The .* operator binds after the table access, so it
        // applies the stored member pointer to settings.
        widths[2 * i] = settings.*kMealLists[i].nameWidth;
        widths[2 * i + 1] = settings.*kMealLists[i].scaleWidth;
    }
    return widths;
}

void CMealCalendarModel::StoreColumnWidths(const std::array<int, 2 * kMealListCount>& widths)
{
    CApplicationSettings& settings = m_context.Settings();
    for (int i = 0; i < kMealListCount; ++i)
    {
        settings.*kMealLists[i].nameWidth = widths[2 * i];
        settings.*kMealLists[i].scaleWidth = widths[2 * i + 1];
    }
    settings.Save();
}

} // namespace panlark
