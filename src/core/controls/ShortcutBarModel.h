#pragma once

#include "core/controls/Rgb.h"
#include "core/db/DbValue.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class CADODatabase;

namespace panlark
{

struct ShortcutItem
{
    wxString caption;
    int image = 0; // index into the bar's 32 x 32 image list
};

struct ShortcutGroup
{
    wxString caption;
    std::vector<ShortcutItem> items;
    Rgb background{216, 216, 216};
};

// The outlook-style bar's state: groups of icon items, the open ("active") group and the "Views"
// item that was clicked last. The control draws it and reports clicks; the main window decides
// what a click does.
class CShortcutBarModel
{
public:
    // The groups in the order the main window builds them.
    enum Group
    {
        Views = 0,
        Cuisines = 1,
        MainIngredients = 2,
        Course = 3,
        RecipeBoxes = 4,
    };
    // Images of the 32 x 32 list: a "Views" item i shows image i when selected, i + 5 otherwise.
    static constexpr int SelectedViewImage(int item) { return item; }
    static constexpr int NormalViewImage(int item) { return item + 5; }
    static constexpr int CuisineImage = 10;
    static constexpr int IngredientImage = 11; // also the courses
    static constexpr int RecipeBoxImage = 12;

    int AddGroup(const wxString& caption);
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    const ShortcutGroup& GetGroup(int group) const { return m_groups.at(static_cast<size_t>(group)); }
    // -1 when there is no group with that caption.
    int FindGroup(const wxString& caption) const;
    void SetGroupBackground(int group, Rgb colour);

    int AddItem(int group, const wxString& caption, int image);
    void RemoveAllItems(int group);
    int ItemCount(int group) const { return static_cast<int>(GetGroup(group).items.size()); }
    const ShortcutItem& GetItem(int group, int item) const;
    void SetItemImage(int group, int item, int image);

    // The open group; the bar shows its items. Out-of-range values are ignored.
    int GetActiveGroup() const { return m_activeGroup; }
    void SetActiveGroup(int group);

    // The "Views" item clicked last (-1 before any).
    int GetSelectedViewItem() const { return m_selectedViewItem; }
    void SetSelectedViewItem(int item) { m_selectedViewItem = item; }
    // A click on "Views" item `item`: the item selected before gets its normal image back, the
    // clicked one becomes the selected item and gets its selected image.
    void SelectViewItem(int item);

    // View number of what the bar shows: 1 to 5 for the "Views" items (the selected one), 6 and 7
    // while "Cuisines" or "M. Ingred" is open (whether or not an item was clicked), 0 otherwise.
    int GetCurrentView() const;

private:
    std::vector<ShortcutGroup> m_groups;
    int m_activeGroup = 0;
    int m_selectedViewItem = -1;
};

// What fills the bar's data groups: read from the open recipe box and the recipe-box scan.
struct ShortcutBarContent
{
    std::vector<wxString> cuisines;
    std::vector<wxString> mainIngredients;
    std::vector<wxString> recipeBoxFiles; // full paths, in the scan's order
};

// The captions of the groups and of the fixed items.
inline const wxString kViewsGroup = "Views";
inline const wxString kCuisinesGroup = "Cuisines";
inline const wxString kMainIngredientsGroup = "M. Ingred";
inline const wxString kCourseGroup = "Course";
inline const wxString kRecipeBoxesGroup = "R.Boxes";
const std::vector<wxString>& ViewItemCaptions();   // "Recipes" ... "Web"
const std::vector<wxString>& CourseItemCaptions(); // "Breakfast" ... "Dessert"

// Builds the five groups into an empty model: "Views" with "Recipes" selected (and the selected
// "Views" item), the cuisines and main ingredients in the given order, the nine courses and one
// item per box file (its name without folder and extension). The bar opens on "Views".
void BuildShortcutGroups(CShortcutBarModel& model, const ShortcutBarContent& content);

// Replaces the "R.Boxes" items with the given box files.
void FillRecipeBoxGroup(CShortcutBarModel& model, const std::vector<wxString>& recipeBoxFiles);

// The columns of Recipes whose distinct values fill a group.
enum class RecipeValueColumn
{
    Cuisine,
    PrimaryIngredient,
};

// The distinct values of one column of the open box's Recipes table, letter case ignored, in
// sorted order; a null value reads as an empty text. Empty when the query fails.
std::vector<wxString> ReadDistinctRecipeValues(CADODatabase& box, RecipeValueColumn column);

// The bar's data groups read from an open box and the box files found by the scan.
ShortcutBarContent ReadShortcutBarContent(CADODatabase& box, const std::vector<wxString>& recipeBoxFiles);

// A query of the result list: its SQL text and the values bound to its '?'.
struct RecipeListQuery
{
    wxString sql;
    CDbParams params;
};

// The start of every result-list query: the columns each row is made from.
inline const wxString kRecipeListSelect = "SELECT RecipeID, Title, Color, Marked, TasteRating FROM Recipes";
// The two orders of the whole list, by title and most recently viewed first, each as the user reads
// the titles (CaseFolding.h); the box's indexes of these orders answer them without sorting.
inline const wxString kRecipeListByTitle = " ORDER BY TitleKey";
inline const wxString kRecipeListByRecency = " ORDER BY LastViewed DESC, TitleKey";

// The recipes a click on an item of "Cuisines", "M. Ingred" or "Course" lists. The item's caption
// is trimmed and reaches the database only as a bound value; an empty cuisine or main ingredient
// lists the recipes that have none. Nothing for the other groups.
std::optional<RecipeListQuery> QueryForShortcutItem(int group, const wxString& caption);

} // namespace panlark
