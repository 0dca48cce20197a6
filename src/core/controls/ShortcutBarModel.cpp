/*
 * Keeps the groups, items and selection of a shortcut bar, fills them and turns an item into a
 * database query. ReadShortcutBarContent gathers the values from the open box, BuildShortcutGroups
 * puts them into an empty model, and QueryForShortcutItem makes SQL from a group number and a
 * caption. Groups are addressed by position, so they must be added in the order of the Group enum.
 * Lookups through at() throw std::out_of_range for a group or item that does not exist.
 */
#include "core/controls/ShortcutBarModel.h"

#include "core/db/ADODatabase.h"
#include "core/db/ADORecordset.h"

#include <wx/filename.h>

namespace panlark
{

int CShortcutBarModel::AddGroup(const wxString& caption)
{
    ShortcutGroup group;
    group.caption = caption;
    m_groups.push_back(group);
    return GroupCount() - 1;
}

int CShortcutBarModel::FindGroup(const wxString& caption) const
{
    // Captions are compared with letter case, and the first of two equal captions wins.
    for (int i = 0; i < GroupCount(); ++i)
        if (m_groups[static_cast<size_t>(i)].caption == caption)
            return i;
    return -1;
}

void CShortcutBarModel::SetGroupBackground(int group, Rgb colour)
{
    m_groups.at(static_cast<size_t>(group)).background = colour;
}

int CShortcutBarModel::AddItem(int group, const wxString& caption, int image)
{
    auto& items = m_groups.at(static_cast<size_t>(group)).items;
    items.push_back({caption, image});
    return static_cast<int>(items.size()) - 1;
}

void CShortcutBarModel::RemoveAllItems(int group)
{
    m_groups.at(static_cast<size_t>(group)).items.clear();
    // The items are gone, so a kept selection would name an item that no longer exists.
    if (group == Views)
        m_selectedViewItem = -1;
}

const ShortcutItem& CShortcutBarModel::GetItem(int group, int item) const
{
    return GetGroup(group).items.at(static_cast<size_t>(item));
}

void CShortcutBarModel::SetItemImage(int group, int item, int image)
{
    m_groups.at(static_cast<size_t>(group)).items.at(static_cast<size_t>(item)).image = image;
}

void CShortcutBarModel::SetActiveGroup(int group)
{
    if (group >= 0 && group < GroupCount())
        m_activeGroup = group;
}

void CShortcutBarModel::SelectViewItem(int item)
{
    // The group count is tested first because ItemCount throws while there is no Views group.
    if (GroupCount() <= Views || item < 0 || item >= ItemCount(Views))
        return;
    // The old image goes back before the new one is set, so a second click on the selected item
    // still leaves its selected image. Going from item 0 to item 2 gives item 0 image 5 and item 2
    // image 2.
    if (m_selectedViewItem >= 0 && m_selectedViewItem < ItemCount(Views))
        SetItemImage(Views, m_selectedViewItem, NormalViewImage(m_selectedViewItem));
    m_selectedViewItem = item;
    SetItemImage(Views, item, SelectedViewImage(item));
}

int CShortcutBarModel::GetCurrentView() const
{
    switch (m_activeGroup)
    {
    case Views:
        // View numbers start at 1, which leaves 0 free to mean that no item is selected.
        return m_selectedViewItem >= 0 ? m_selectedViewItem + 1 : 0;
    case Cuisines:
    case MainIngredients:
        // Cuisines (1) gives view 6 and MainIngredients (2) gives view 7, following the five Views
        // items.
        return m_activeGroup + 5;
    default:
        // Course and R.Boxes have no view number of their own; callers test only 1 to 3.
        return 0;
    }
}

const std::vector<wxString>& ViewItemCaptions()
{
    // The order matters: a caption's index picks its two images and, plus 1, its view number. A
    // sixth caption would get normal image 10, which is CuisineImage.
    static const std::vector<wxString> captions = {"Recipes", "Shopping", "Calendar", "Nutrients", "Web"};
    return captions;
}

const std::vector<wxString>& CourseItemCaptions()
{
    static const std::vector<wxString> captions = {
        "Breakfast", "Lunch", "Snack", "Appetizers", "Bread", "Salad", "Main Dish", "Side Dish", "Dessert"};
    return captions;
}

void FillRecipeBoxGroup(CShortcutBarModel& model, const std::vector<wxString>& recipeBoxFiles)
{
    // This is the fixed index 4, so the model must already hold five groups, or RemoveAllItems
    // throws.
    const int group = CShortcutBarModel::RecipeBoxes;
    model.RemoveAllItems(group);
    for (const wxString& path : recipeBoxFiles)
        model.AddItem(group, wxFileName(path).GetName(), CShortcutBarModel::RecipeBoxImage);
}

void BuildShortcutGroups(CShortcutBarModel& model, const ShortcutBarContent& content)
{
    const int views = model.AddGroup(kViewsGroup);
    const auto& viewCaptions = ViewItemCaptions();
    for (size_t i = 0; i < viewCaptions.size(); ++i)
    {
        const int item = static_cast<int>(i);
        // The Recipes view is the first one shown, so its item starts selected.
        model.AddItem(views, viewCaptions[i],
                      i == 0 ? CShortcutBarModel::SelectedViewImage(item)
                             : CShortcutBarModel::NormalViewImage(item));
    }
    // This only records the index; the loop above already gave the item its selected image.
    model.SetSelectedViewItem(0);

    const int cuisines = model.AddGroup(kCuisinesGroup);
    for (const wxString& value : content.cuisines)
        model.AddItem(cuisines, value, CShortcutBarModel::CuisineImage);

    const int ingredients = model.AddGroup(kMainIngredientsGroup);
    for (const wxString& value : content.mainIngredients)
        model.AddItem(ingredients, value, CShortcutBarModel::IngredientImage);

    const int course = model.AddGroup(kCourseGroup);
    for (const wxString& caption : CourseItemCaptions())
        model.AddItem(course, caption, CShortcutBarModel::IngredientImage);

    // It has to be the fifth group added, because FillRecipeBoxGroup finds it by index and not by
    // caption.
    model.AddGroup(kRecipeBoxesGroup);
    FillRecipeBoxGroup(model, content.recipeBoxFiles);
    model.SetActiveGroup(views);
}

namespace
{

// Column names come from this switch only, never from data.
const char* ColumnName(RecipeValueColumn column)
{
    switch (column)
    {
    case RecipeValueColumn::Cuisine:
        return "Cuisine";
    case RecipeValueColumn::PrimaryIngredient:
        return "PrimaryIngredient";
    }
    // Reached only by a value that is none of the enumerators.
    return "Cuisine";
}

const wxString kListColumns = kRecipeListSelect + " WHERE ";
const char* const kListOrder = " ORDER BY Marked DESC, Color DESC, TitleKey";

} // namespace

std::vector<wxString> ReadDistinctRecipeValues(CADODatabase& box, RecipeValueColumn column)
{
    // A '?' can stand for a value but not for a column name, so the name is joined into the SQL
    // text.
    const wxString name = ColumnName(column);
    // Letter case is ignored when grouping, so "Mexican" and "mexican" give one item.
    const wxString sql = "SELECT " + name + " FROM Recipes GROUP BY " + name + "Key ORDER BY " + name + "Key";
    std::vector<wxString> values;
    CADORecordset rs(&box);
    if (!rs.Open(sql))
        return values;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        wxString value;
        rs.GetFieldValue(0, value);
        values.push_back(value);
    }
    return values;
}

ShortcutBarContent ReadShortcutBarContent(CADODatabase& box, const std::vector<wxString>& recipeBoxFiles)
{
    ShortcutBarContent content;
    content.cuisines = ReadDistinctRecipeValues(box, RecipeValueColumn::Cuisine);
    content.mainIngredients = ReadDistinctRecipeValues(box, RecipeValueColumn::PrimaryIngredient);
    content.recipeBoxFiles = recipeBoxFiles;
    return content;
}

std::optional<RecipeListQuery> QueryForShortcutItem(int group, const wxString& caption)
{
    wxString value = caption;
    // Spaces at both ends are dropped, so a caption of blanks counts as empty below.
    value.Trim(true).Trim(false);

    const char* column = nullptr;
    switch (group)
    {
    case CShortcutBarModel::Cuisines:
        column = "Cuisine";
        break;
    case CShortcutBarModel::MainIngredients:
        column = "PrimaryIngredient";
        break;
    case CShortcutBarModel::Course:
        // A course matches any recipe whose joined category text contains the word.
        return RecipeListQuery{wxString(kListColumns) +
                                   "AllCategoriesText LIKE '%' || ? || '%' ORDER BY Marked DESC, TitleKey",
                               {value}};
    default:
        return std::nullopt;
    }

    const wxString name = column;
    // Null values are read as empty captions, so an item with an empty caption has to find both
    // null and empty columns. This text has no '?', so its parameter list stays empty.
    if (value.empty())
        return RecipeListQuery{wxString(kListColumns) + name + " IS NULL OR " + name + " = ''" + kListOrder,
                               {}};
    // The Key column is compared with the folded caption, so the item finds its recipes whatever
    // letter case they use, matching the grouping in ReadDistinctRecipeValues.
    return RecipeListQuery{wxString(kListColumns) + name + "Key = foldcase(?)" + kListOrder, {value}};
}

} // namespace panlark
