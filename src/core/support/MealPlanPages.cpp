/*
 * Builds the meal plan as HTML: a month page and a week page filled into templates, and a list
 * that carries the planned recipes with it. For the two calendars, control runs from TemplateText
 * through FillPlaceholders, whose callback answers a placeholder name with a date text or with
 * BuildDayCellHtml's query for one day. The caller owns the cached template, so a template once
 * read is reused between calls. The list needs the main window to load recipes, which can switch
 * the open box, so it notes the box first and reopens it at the end.
 */
#include "core/support/SupportDB.h"

#include "core/db/ADORecordset.h"
#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/RecipePageRenderer.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/DateText.h"
#include "core/support/MealPlanWindow.h"

#include <wx/filename.h>
#include <wx/filesys.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace
{

constexpr const char* kMonthTemplateFileName = "monthcalendar.htm";
constexpr const char* kWeekTemplateFileName = "weekcalendar.htm";
// Six weeks: a month whose first day falls late in the week needs the sixth row.
constexpr int kMonthCells = 42;
constexpr int kWeekColumns = 7;
constexpr const char* kPageBreak = "<p style=page-break-after:always></p>";

wxString DayCellMark(int mealNumber)
{
    switch (mealNumber)
    {
    case panlark::kBreakfast:
        return "(B) ";
    case panlark::kLunch:
        return "(L) ";
    case panlark::kDinner:
        return "(D) ";
    case panlark::kSnack:
        return "(S) ";
    default:
        return wxString();
    }
}

// Unlike DayCellMark this has a text for kDayNotes, because the list writes notes and titles
// through one shared line, while a day cell branches on notes before it asks for a mark. An
// unknown number gives no prefix, and the title then stands alone.
wxString ListPrefix(int mealNumber)
{
    switch (mealNumber)
    {
    case panlark::kBreakfast:
        return "Breakfast: ";
    case panlark::kLunch:
        return "Lunch: ";
    case panlark::kDinner:
        return "Dinner: ";
    case panlark::kSnack:
        return "Snack: ";
    case panlark::kDayNotes:
        return "Notes: ";
    default:
        return wxString();
    }
}

// The time of day is dropped first, and wxDateSpan counts calendar days rather than 24-hour steps,
// so a change to or from summer time cannot move the result to a neighbouring date.
wxDateTime AddDays(const wxDateTime& day, int days)
{
    return day.GetDateOnly() + wxDateSpan::Days(days);
}

// The template's text, read from the themes folder while the cached text is empty.
const wxString& TemplateText(wxString& cachedTemplate, const wxString& themesFolder, const char* fileName)
{
    if (cachedTemplate.empty())
    {
        wxString text;
        // A failed read leaves the cache empty: this page comes out as an empty string, and the
        // next call tries the file again.
        if (panlark::ReadWholeFile(panlark::JoinPath(themesFolder, fileName), text))
            cachedTemplate = text;
    }
    return cachedTemplate;
}

// The number n of a placeholder name written prefix + "%d" ("ZV_DAY12"); 0 for any other name.
int PlaceholderNumber(const wxString& name, const wxString& prefix)
{
    wxString digits;
    // At most two digits and no leading zero, so "ZV_DAY7" gives 7 while "ZV_DAY07" and
    // "ZV_DAY123" give 0. The length limit also means the conversion below cannot overflow.
    if (!name.StartsWith(prefix, &digits) || digits.empty() || digits.length() > 2 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }))
        return 0;
    long number = 0;
    digits.ToLong(&number);
    return static_cast<int>(number);
}

// Replaces every "@NAME@" of the text for which value gives a text, in one pass over the template
// alone: a value is never searched again, so a title that looks like a placeholder stays text.
// Each value is asked once, and only for the placeholders the template holds.
wxString FillPlaceholders(const wxString& text,
                          const std::function<std::optional<wxString>(const wxString&)>& value)
{
    constexpr size_t kLongestName = 32;
    std::map<wxString, std::optional<wxString>> values;
    wxString filled;
    size_t from = 0;
    // An "@" that closes an unknown name may open the next one. In "a@b@ZV_DAY1@" the name "b" is
    // refused, the search goes on at the second "@", and ZV_DAY1 is still found.
    for (size_t at = text.find('@'); at != wxString::npos; at = text.find('@', at + 1))
    {
        const size_t end = text.find('@', at + 1);
        if (end == wxString::npos)
            break;
        if (end - at - 1 > kLongestName)
            continue;
        const wxString name = text.substr(at + 1, end - at - 1);
        auto known = values.find(name);
        if (known == values.end())
            known = values.emplace(name, value(name)).first;
        // Leaving from where it is keeps the refused name and its "@" in the stretch copied later.
        if (!known->second)
            continue;
        filled += text.substr(from, at - from);
        filled += *known->second;
        from = end + 1;
        // Moves past the closing "@", which would otherwise be taken as the opening of another
        // name.
        at = end;
    }
    filled += text.substr(from);
    return filled;
}

} // namespace

// Takes the entries from day up to, but not including, the next day, by meal and then in order of
// RecipeListID. A closed database still gives the heading and the closing breaks; a failed query
// gives an empty string without even the heading.
wxString CSupportDB::BuildDayCellHtml(bool showHeading, const wxDateTime& day)
{
    wxString cell;
    if (showHeading)
        cell = panlark::FormatDateC(day, "%b %d ") + "<BR/>";
    if (IsOpen())
    {
        CADORecordset rs(this);
        if (!rs.Open(
                "SELECT MealNumber, Title, Notes FROM RecipeList WHERE RecipeDate >= ? AND RecipeDate < ? "
                "ORDER BY MealNumber, RecipeListID",
                {CDbValue::Date(day), CDbValue::Date(panlark::NextDay(day))}))
            return wxString();
        for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
        {
            int meal = 0;
            wxString title;
            wxString notes;
            rs.GetFieldValue("MealNumber", meal);
            rs.GetFieldValue("Title", title);
            rs.GetFieldValue("Notes", notes);
            if (meal == panlark::kDayNotes)
                cell += "<I>" + panlark::EscapeHtml(notes) + "</I><BR/>";
            else
                cell += "<font color=#000084>" + panlark::EscapeHtml(title) + " " + DayCellMark(meal) +
                        "</font><BR>";
        }
    }
    return cell + "<BR><BR>" + "<BR>";
}

wxString CSupportDB::BuildMonthCalendarHtml(const wxDateTime& start, wxString& cachedTemplate,
                                            const wxString& themesFolder)
{
    // With a start on a Wednesday startCell is 4: cells 1 to 3 stay blank, cell 4 is start itself
    // and cell 42 is start plus 38 days. Cells past the month's end show the following month's
    // days. Start is not moved to the first of the month here, so the caller must pass the day
    // that comes first.
    const int startCell = static_cast<int>(start.GetWeekDay()) + 1; // 1 Sunday ... 7 Saturday
    return FillPlaceholders(TemplateText(cachedTemplate, themesFolder, kMonthTemplateFileName),
                            [&](const wxString& name) -> std::optional<wxString>
                            {
                                if (name == "ZV_MONTHYEAR")
                                    return panlark::FormatDateC(start, "%B %Y");
                                const int cell = PlaceholderNumber(name, "ZV_DAY");
                                // No value leaves a placeholder such as ZV_DAY43 standing in the
                                // page, whereas the empty string below removes the placeholder of
                                // a cell before the start.
                                if (cell < 1 || cell > kMonthCells)
                                    return std::nullopt;
                                if (cell < startCell)
                                    return wxString();
                                return BuildDayCellHtml(true, AddDays(start, cell - startCell));
                            });
}

wxString CSupportDB::BuildWeekCalendarHtml(const wxDateTime& start, wxString& cachedTemplate,
                                           const wxString& themesFolder)
{
    return FillPlaceholders(
        TemplateText(cachedTemplate, themesFolder, kWeekTemplateFileName),
        [&](const wxString& name) -> std::optional<wxString>
        {
            if (name == "ZV_MONTHYEAR")
                return panlark::FormatDateC(start, "%B %Y");
            // Column 1 is start itself, so the week begins on whatever weekday the caller passes.
            // The date stands in the ZV_DOW text, which is why the day cells are built without a
            // heading.
            if (const int column = PlaceholderNumber(name, "ZV_DOW"); column >= 1 && column <= kWeekColumns)
                return panlark::FormatDateC(AddDays(start, column - 1), "%A, %b %d");
            if (const int column = PlaceholderNumber(name, "ZV_DAY"); column >= 1 && column <= kWeekColumns)
                return BuildDayCellHtml(false, AddDays(start, column - 1));
            return std::nullopt;
        });
}

// Lists the entries of both end days and all between. The lines go straight into list while the
// rendered recipes gather in recipes, which is flushed when the date changes and once more after
// the loop. With entries on Monday and Tuesday the order is Monday's lines, Monday's recipes,
// Tuesday's lines, a page break, Tuesday's recipes.
wxString CSupportDB::BuildMealPlanListHtml(const wxDateTime& from, const wxDateTime& to,
                                           panlark::IMealPlanWindow& window,
                                           const panlark::CRecipePageRenderer& pages)
{
    wxString list;
    wxString recipes;
    wxString lastDay;
    // Must be read before the loop, since LoadRecipe may switch the window to another box.
    const wxString openBox = window.RecipeBox().GetDatabasePath();
    const wxString imageFolder = panlark::JoinPath(panlark::JoinPath(pages.dataFolder, "htm"), "images");
    const wxString dayImage = panlark::EscapeHtml(
        wxFileSystem::FileNameToURL(wxFileName(panlark::JoinPath(imageFolder, "mealcal.gif"))));
    if (IsOpen())
    {
        CADORecordset rs(this);
        if (!rs.Open("SELECT RecipeListID, RecipeDate, MealNumber, RecipeID, Notes, Title, CookbookFile "
                     "FROM RecipeList WHERE RecipeDate >= ? AND RecipeDate < ? ORDER BY RecipeDate, "
                     "MealNumber, Title",
                     {CDbValue::Date(from), CDbValue::Date(panlark::NextDay(to))}))
            return wxString();
        // A pass of its own finds the last row in plan order, which need not have the largest
        // RecipeListID. The second pass uses it to leave out the page break after a recipe on that
        // row.
        long lastEntry = -1;
        for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
            rs.GetFieldValue("RecipeListID", lastEntry);
        for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
        {
            wxString title;
            wxDateTime date;
            int meal = 0;
            long entry = 0;
            wxString boxFile;
            int recipeId = 0;
            rs.GetFieldValue("Title", title);
            rs.GetFieldValue("RecipeDate", date);
            rs.GetFieldValue("MealNumber", meal);
            rs.GetFieldValue("RecipeListID", entry);
            rs.GetFieldValue("CookbookFile", boxFile);
            rs.GetFieldValue("RecipeID", recipeId);

            const wxString day = panlark::FormatDateC(date, "%A, %B %d, %Y");
            // The formatted date is the grouping key, so entries at different times of one day
            // share a heading. At the first row recipes is still empty and the flush adds just two
            // breaks.
            if (day != lastDay)
            {
                lastDay = day;
                list += "<BR><BR>" + recipes;
                list += "<HR><H4> <img src='" + dayImage + "'>" + day + " " + "</H4>";
                recipes.clear();
            }
            if (meal != panlark::kDayNotes)
            {
                // The record is valid until the next load, so it is rendered at once and the
                // pointer is not kept. A recipe that cannot be loaded still gets its line in the
                // list, with a message in place of its page.
                if (CRecipe* recipe = window.LoadRecipe(recipeId, boxFile))
                {
                    recipes += pages.render(*recipe, 0, false, 0) + "<BR>";
                    if (pages.pageBreak && entry != lastEntry)
                        recipes += kPageBreak;
                }
                else
                    recipes += "{Unable to load Recipe Box " + panlark::EscapeHtml(boxFile) + "}<BR>";
            }
            else
            {
                // Puts the note's text in title, so that the shared line below writes it after
                // "Notes: ".
                rs.GetFieldValue("Notes", title);
                list += "<BR>";
            }
            list += ListPrefix(meal) + panlark::EscapeHtml(title) + "<BR>";
        }
    }
    list += kPageBreak + recipes + "<BR>";
    // The box has to be reopened before the result list is refilled, because the refill shows the
    // recipes of whichever box is open.
    window.OpenRecipeBox(openBox);
    window.ShowAllRecipesByRecency();
    return list;
}
