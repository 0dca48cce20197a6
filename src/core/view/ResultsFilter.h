#pragma once

#include "core/controls/ShortcutBarModel.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class CApplicationSettings;

namespace panlark
{

// The commands of the results page's two drop-down buttons: the buttons themselves and the items
// of their menus. They go to the page, never to the main window.
namespace resultcmd
{
inline constexpr int FilterButton = 2000;
inline constexpr int KeywordButton = 2002;
inline constexpr int ViewedToday = 1340;
inline constexpr int ViewedYesterday = 1341;
inline constexpr int LastSevenDays = 1342;
inline constexpr int LastThirtyDays = 1343;
inline constexpr int AllByRecency = 1344;
inline constexpr int AllByTitle = 1345;
inline constexpr int MarkedRecipes = 1346;
inline constexpr int KeywordAll = 1172;
inline constexpr int FirstFixedKeyword = 1173; // "@Favorite" ... "Low Fat", 1173 to 1183
inline constexpr int LastFixedKeyword = 1183;
inline constexpr int FirstCustomKeyword = 1184; // custom tag i is 1184 + i
inline constexpr int LastCustomKeyword = 1233;
inline constexpr int CustomizeKeywords = 1294;
inline constexpr int CustomizeSeparator = 1295;
} // namespace resultcmd

// The filter button's pictures.
namespace filterimage
{
inline constexpr int AllCards = 297; // a stack of recipe cards
inline constexpr int Marked = 295;   // a card with a check mark
inline constexpr int Clock = 312;    // the date filters
inline constexpr int Key = 380;      // the keyword button
} // namespace filterimage

// The captions the buttons start with.
inline const wxString kFilterAllCaption = "&All";
inline const wxString kKeywordStartCaption = "Keyword =";

// An item of a button's menu; a separator has an empty text.
struct FilterMenuItem
{
    int id = 0;
    wxString text;
};

// The filter button's menu, and the fixed part of the keyword button's (up to its last separator).
const std::vector<FilterMenuItem>& FilterMenuItems();
const std::vector<FilterMenuItem>& KeywordMenuItems();
// The custom part of the keyword menu: an item for each custom tag that is not blank (its text
// trimmed), then a separator (id 1295) and "Customize...".
std::vector<FilterMenuItem> CustomKeywordMenuItems(const CApplicationSettings& settings);

// The results page's filter: the two buttons' captions are its whole state. A command sets a
// caption; the list is then rebuilt from one query made from both.
class CResultsFilter
{
public:
    // What the page does for a command after it set the caption.
    struct Effect
    {
        bool handled = false;
        bool clearFirst = false;     // empty the list before the new caption is set
        int imageAfter = 0;          // the filter button's new picture, 0: unchanged
        bool openCustomTags = false; // "Customize...": the options at the custom tags' page
        bool apply = false;          // rebuild the list
    };

    const wxString& FilterCaption() const { return m_filterCaption; }
    const wxString& KeywordCaption() const { return m_keywordCaption; }

    // Applies a command of the buttons or their menus to the captions. Commands of neither give an
    // effect with handled false.
    Effect OnCommand(int command, const CApplicationSettings& settings);

    // The query of the open box's recipes for the two captions; today is the day the date filters
    // count back from.
    RecipeListQuery Query(const wxDateTime& today) const;

private:
    wxString m_filterCaption = kFilterAllCaption;
    wxString m_keywordCaption = kKeywordStartCaption;
};

// The query for a keyword caption and a filter caption: with a keyword other than "Keyword =" or
// "All" (letter case ignored) the recipes whose joined tag text contains it (letter case ignored);
// "&Marked" the marked ones; "&Today" those viewed today or later, "&Yesterday" those viewed from
// yesterday up to but not including today, "Last &7" and "Last &30" those viewed in the last 7 or
// 30 days and later; "&Recent" most recently viewed first (never viewed last), any other by title.
RecipeListQuery FilterQuery(const wxString& keywordCaption, const wxString& filterCaption,
                            const wxDateTime& today);

} // namespace panlark
