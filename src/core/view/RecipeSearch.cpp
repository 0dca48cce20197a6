#include "core/view/RecipeSearch.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/CaseFolding.h"
#include "core/files/FileInfo.h"
#include "core/files/FileInfoArray.h"
#include "core/files/FileUtils.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace panlark
{

namespace
{

const wxString kFindSelect =
    "SELECT Recipes.RecipeID, Recipes.Title, Recipes.Marked, Recipes.Color, Recipes.TasteRating FROM Recipes";
const wxString kMarkedFirst = " ORDER BY Recipes.Marked DESC, Recipes.Color, Recipes.TitleKey";
const wxString kMarkedFirstColorDown = " ORDER BY Marked DESC, Color DESC, TitleKey";

// Conditions joined with AND, and their values in order.
struct CConditions
{
    std::vector<wxString> list;
    CDbParams params;

    void Add(const wxString& condition) { list.push_back(condition); }
    void Add(const wxString& condition, const CDbValue& value)
    {
        list.push_back(condition);
        params.push_back(value);
    }
    // The query: the select, " WHERE " and the conditions when there are any, then the tail.
    RecipeListQuery Query(const wxString& select, const wxString& tail) const
    {
        wxString sql = select;
        for (size_t i = 0; i < list.size(); ++i)
            sql += (i == 0 ? " WHERE " : " AND ") + list[i];
        return {sql + tail, params};
    }
};

constexpr SearchField kTitleField[] = {SearchField::Title};
constexpr SearchField kTagsField[] = {SearchField::Tags};
constexpr SearchField kIngredientNamesField[] = {SearchField::IngredientNames};

// The title condition: begins with, or contains, the text as typed.
void AddTitleCondition(CConditions& conditions, const wxString& title, bool beginsWith, bool indexed)
{
    // The index narrows a "begins with" down to the titles that contain the text.
    if (!beginsWith || (indexed && FoldCase(title).length() >= kShortestIndexedText))
        conditions.Add(ContainsCondition(title, kTitleField, indexed, conditions.params));
    if (beginsWith && !title.empty())
        conditions.Add("Recipes.Title LIKE ? ESCAPE '\\'", LikeLiteral(title) + "%");
}

bool IsDigits(const wxString& text)
{
    return !text.empty() && text.length() <= 18 &&
           std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

} // namespace

wxString LikeLiteral(const wxString& text)
{
    wxString pattern;
    for (wxUniChar c : text)
    {
        if (c == '\\' || c == '%' || c == '_')
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

RecipeListQuery FindRecipesQuery(const CSearchCriteria& criteria, bool indexed)
{
    CConditions conditions;
    for (const wxString& tag : criteria.tags)
        if (!Trimmed(tag).empty())
            conditions.Add(ContainsCondition(Trimmed(tag), kTagsField, indexed, conditions.params));

    // An empty "begins with" title asks for nothing; alone, it still leaves out untitled recipes.
    const bool anyTitle = criteria.beginsWith && criteria.title.empty();
    if (!anyTitle)
        AddTitleCondition(conditions, criteria.title, criteria.beginsWith, indexed);

    if (!Trimmed(criteria.mainIngredient).empty())
        conditions.Add("Recipes.PrimaryIngredientKey = foldcase(?)", Trimmed(criteria.mainIngredient));
    if (!Trimmed(criteria.cuisine).empty())
        conditions.Add("Recipes.CuisineKey = foldcase(?)", Trimmed(criteria.cuisine));

    const struct
    {
        const char* column;
        double minimum;
    } ratings[] = {{"TasteRating", criteria.minTaste},
                   {"AppearanceRating", criteria.minAppearance},
                   {"EffortRating", criteria.minEffort},
                   {"AffordableRating", criteria.minCost}};
    if (std::any_of(std::begin(ratings), std::end(ratings), [](const auto& r) { return r.minimum > 0.0; }))
        for (const auto& rating : ratings)
            if (rating.minimum != 0.0)
                conditions.Add("Recipes." + wxString(rating.column) + " >= ?", rating.minimum);

    for (const wxString& word : criteria.ingredients)
        if (word != kNoIngredientWord)
            conditions.Add(ContainsCondition(word, kIngredientNamesField, indexed, conditions.params));

    if (anyTitle && conditions.list.empty())
        conditions.Add("Recipes.Title IS NOT NULL");
    return conditions.Query(kFindSelect, kMarkedFirst);
}

RecipeListQuery FindByTitleQuery(const wxString& title, bool beginsWith, bool indexed)
{
    CConditions conditions;
    if (beginsWith && title.empty())
        conditions.Add("Recipes.Title IS NOT NULL");
    else
        AddTitleCondition(conditions, title, beginsWith, indexed);
    return conditions.Query(kRecipeListSelect, kMarkedFirstColorDown);
}

std::optional<RecipeListQuery> FindByColumnLikeQuery(const wxString& column, const wxString& pattern)
{
    static const char* const kLinkColumns[] = {"PrimaryIngredient", "Cuisine", "AllCategoriesText"};
    for (const char* allowed : kLinkColumns)
        if (column.IsSameAs(allowed, false))
            return RecipeListQuery{kRecipeListSelect + " WHERE " + allowed + " LIKE ? ESCAPE '\\'" +
                                       kMarkedFirstColorDown,
                                   {pattern}};
    return std::nullopt;
}

std::optional<RecipeListQuery> FindByColumnEqualsQuery(const wxString& column, const wxString& value)
{
    long long id = 0;
    if (!column.IsSameAs("RecipeID", false) || !IsDigits(value) || !value.ToLongLong(&id))
        return std::nullopt;
    return RecipeListQuery{kRecipeListSelect + " WHERE RecipeID = ?", {id}};
}

RecipeListQuery MarkedRecipesQuery()
{
    return {kRecipeListSelect + " WHERE Recipes.Marked <> 0", {}};
}

RecipeListQuery QuickFindQuery(const wxString& text, bool indexed)
{
    CConditions conditions;
    conditions.Add(ContainsCondition(text, kAllSearchFields, indexed, conditions.params));
    return conditions.Query(kRecipeListSelect, kRecipeListByTitle);
}

bool IsIndexed(CRecipeDB& box)
{
    return HasSearchIndex(box) == 1;
}

bool SearchBesideTheWindow(CRecipeDB& box)
{
    return box.IsOpen() && (box.KeepsWriteAheadLog() || sqlite3_db_readonly(box.Handle(), "main") == 1) &&
           AnyRecipePending(box);
}

int SearchAllBoxes(CAppContext& context, const std::function<RecipeListQuery(bool indexed)>& query,
                   const std::function<void(CRecipeDB& box, const RecipeListQuery& query)>& fill)
{
    // What was typed belongs to the recipe shown, which only its own box takes.
    context.Hooks().StoreTypedText();
    if (context.RecipeBox().IsOpen())
        context.RecipeBox().Close();
    // A copy: opening the start box may scan the box files again.
    std::vector<wxString> paths;
    for (const CFileInfo& file : context.RecipeBoxFiles())
        paths.push_back(file.GetFilePath());

    int searched = 0;
    for (const wxString& path : paths)
    {
        CRecipeDB box;
        // Rows of a box that did not open would name a box they are not in.
        if (!OpenRecipeBoxFile(box, path))
            continue;
        fill(box, query(IsIndexed(box)));
        ++searched;
    }
    CRecipeBoxCommands(context).OpenRecipeBox(context.Settings().StartCookbook);
    // The search ends on the start box: a recipe of another box is no longer the one the pages
    // may store into, so none is held and none shown.
    LeaveRecipeOfAnotherBox(context);
    return searched;
}

} // namespace panlark
