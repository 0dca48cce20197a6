/*
 * Checks that the recipe-list queries give the right ids in the right order, against a box of
 * seven recipes written anew for each test. The single-box tests pass a query builder to Listed,
 * which runs it once for the index and once as a scan, compares the two and hands back the ids.
 * The tests over several boxes leave the fixture box alone: they make box files in the data
 * folder, scan them into the context's list and then run SearchAll.
 */
#include "core/view/RecipeSearch.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileInfo.h"
#include "core/files/FileInfoArray.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"

#include <wx/file.h>

namespace recipe_search_test
{

namespace
{

using namespace panlark;
using namespace panlark::test;

// One row of the fixture. Columns that some recipe leaves out are CDbValue, so a NULL can be
// stored apart from an empty text.
struct CFixtureRecipe
{
    int id;
    CDbValue title;
    bool marked;
    int color;
    CDbValue tags;
    CDbValue cuisine;
    CDbValue mainIngredient;
    CDbValue instructions;
    double taste;
    double cost;
    std::vector<wxString> lines;
};

// Has to stand before kRecipes, which copies it: constants of one source file are initialised in
// the order of their definition.
const CDbValue kNull;

// Seven recipes: an apostrophe, accents in two letter cases, five tags, a "%" and a "_", one
// without a title and two without ingredient lines.
const CFixtureRecipe kRecipes[] = {
    {1,
     "Apple Pie",
     true,
     0,
     "|Dessert|Baking|",
     "American",
     "Apples",
     "Bake it.",
     4,
     3,
     {"Apples", "Flour"}},
    {2, "Baker's Bread", false, 0, "|Baking|Bread|", "French", "Flour", "Knead.", 3, 1, {"Flour", "Yeast"}},
    {3,
     wxString(L"Crème Brûlée"),
     false,
     1,
     "|Dessert|French|Baking|Quick|Easy|",
     "FRENCH",
     "Cream",
     "Torch the sugar.",
     5,
     2,
     {"Cream", "Sugar"}},
    {4, "Pie Crust", false, 0, "|Baking|", kNull, kNull, "Roll out.", 0, 3, {}},
    {5, kNull, false, 0, kNull, kNull, kNull, kNull, 0, 0, {}},
    {6,
     wxString(L"CRÈME fraîche dip"),
     false,
     0,
     "|Dips|",
     kNull,
     kNull,
     "Stir in 100% of the herbs.",
     0,
     0,
     {"Herbs"}},
    {7, "100% Rye", false, 0, "|Bread|", kNull, kNull, kNull, 0, 0, {"Rye_flour"}},
};

// Kept out of the constructor because GoogleTest's fatal assertions return from a void function
// and cannot be used there. A failed insert ends the filling, but the test itself still runs.
void AddFixture(CRecipeDB& box)
{
    // Runs on across recipes so that no two lines share an id: recipe 1 gets 1 and 2, recipe 2
    // gets 3 and 4, and recipe 7 ends with 8.
    int lineId = 0;
    for (const CFixtureRecipe& r : kRecipes)
    {
        ASSERT_EQ(
            box.Execute("INSERT INTO Recipes (RecipeID, Title, Marked, Color, AllCategoriesText, Cuisine, "
                        "PrimaryIngredient, Instructions, TasteRating, AffordableRating) VALUES "
                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {r.id, r.title, r.marked, r.color, r.tags, r.cuisine, r.mainIngredient,
                         r.instructions, r.taste, r.cost}),
            1)
            << box.GetLastErrorText();
        for (const wxString& name : r.lines)
            AddLine(box, ++lineId, r.id, name);
    }
}

// The fixture box, and a data folder for the search of every box.
class RecipeSearch : public CDataFolderTest
{
protected:
    RecipeSearch() { AddFixture(scratch.box); }

    // The query's ids in its order; the index and a scan of the rows must agree.
    std::vector<int> Listed(const std::function<RecipeListQuery(bool)>& query)
    {
        const RecipeListQuery indexed = query(true);
        const RecipeListQuery scan = query(false);
        // The indexed form's ids are the ones returned, so a caller's expected list checks that
        // form directly and the scan through this comparison. A difference is reported without
        // stopping the test.
        const std::vector<int> ids = Ids(scratch.box, indexed.sql, indexed.params);
        EXPECT_EQ(ids, Ids(scratch.box, scan.sql, scan.params)) << "the scan differs: " << scan.sql;
        return ids;
    }

    CScratchBox scratch;

    // The box list as start-up scans it, then the start box opened.
    void ScanBoxes(const wxString& startBox)
    {
        // The boxes must exist on disk before this call, and the list is emptied so that it holds
        // what this scan finds.
        context.Settings().StartCookbook = startBox;
        CRecipeBoxCommands commands(context);
        context.RecipeBoxFiles().RemoveAll();
        commands.ScanRecipeBoxFiles(context.RecipeBoxFiles());
        ASSERT_TRUE(commands.OpenRecipeBox(startBox));
    }

    // Runs a title search of every box; the rows as "box title|recipe id".
    std::vector<wxString> SearchAll(const wxString& title)
    {
        std::vector<wxString> rows;
        SearchAllBoxes(
            context, [&](bool indexed) { return FindByTitleQuery(title, false, indexed); },
            [&](CRecipeDB& box, const RecipeListQuery& query)
            {
                // The ids keep the order of the query within a box. The file name without folder
                // and extension tells the boxes apart, as in "Party|2".
                for (int id : Ids(box, query.sql, query.params))
                    rows.push_back(wxFileName(box.GetDatabasePath()).GetName() + "|" +
                                   wxString::Format("%d", id));
            });
        return rows;
    }
};

CSearchCriteria Criteria(const std::function<void(CSearchCriteria&)>& set)
{
    // Starts from the default criteria, so a case states just the fields it changes. The title
    // then matches at its beginning unless beginsWith is turned off.
    CSearchCriteria criteria;
    set(criteria);
    return criteria;
}

TEST_F(RecipeSearch, CriteriaListTheirRecipesMarkedFirst)
{
    // The minimums include their own value: recipe 3 with cost 2 passes a minimum of 2, while
    // recipe 2 with taste 3 fails on its cost of 1.
    const struct
    {
        const char* what;
        CSearchCriteria criteria;
        // The order counts. Recipe 1 is marked and leads, 7, 2, 6 and 4 share colour 0 and go by
        // title, and recipe 3 with colour 1 comes last.
        std::vector<int> ids;
    } cases[] = {
        {"none: every titled recipe, marked first, then colour and title", {}, {1, 7, 2, 6, 4, 3}},
        {"an apostrophe in the title", Criteria([](auto& c) { c.title = "Baker's"; }), {2}},
        {"five tags",
         Criteria(
             [](auto& c) {
                 c.tags = {"dessert", "French", " Baking ", "quick", "EASY"};
             }),
         {3}},
        {"minimum cost 3 alone", Criteria([](auto& c) { c.minCost = 3; }), {1, 4}},
        {"minimum taste 3 and cost 2", Criteria([](auto& c) { c.minTaste = 3, c.minCost = 2; }), {1, 3}},
        {"an empty word beside \"%\": recipes with lines",
         Criteria(
             [](auto& c) {
                 // The empty word still asks for an ingredient line, so recipe 4, which has none,
                 // drops out of the list that empty criteria give.
                 c.ingredients = {"", "%", "%", "%", "%"};
             }),
         {1, 7, 2, 6, 3}},
        {"begins with", Criteria([](auto& c) { c.title = "pie"; }), {4}},
        {"contains", Criteria([](auto& c) { c.title = "pie", c.beginsWith = false; }), {1, 4}},
        {"contains an accent in another case",
         Criteria([](auto& c) { c.title = L"crème", c.beginsWith = false; }),
         {6, 3}},
        {"an empty contains-title keeps the titled recipes",
         Criteria([](auto& c) { c.beginsWith = false; }),
         {1, 7, 2, 6, 4, 3}},
        {"cuisine, any letter case", Criteria([](auto& c) { c.cuisine = " french"; }), {2, 3}},
        {"main ingredient", Criteria([](auto& c) { c.mainIngredient = "FLOUR"; }), {2}},
        {"two ingredient words",
         Criteria(
             [](auto& c) {
                 // The two words may be met by different lines: recipe 2 has "Flour" on one and
                 // "Yeast" on another.
                 c.ingredients = {"flour", "yea", "%", "%", "%"};
             }),
         {2}},
        {"a word with an underscore taken as itself",
         Criteria(
             [](auto& c) {
                 c.ingredients = {"e_f", "%", "%", "%", "%"};
             }),
         {7}},
        {"a tag and a title", Criteria([](auto& c) { c.tags[0] = "Dess", c.title = "apple"; }), {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Listed([&](bool indexed) { return FindRecipesQuery(c.criteria, indexed); }), c.ids)
            << c.what;
}

TEST_F(RecipeSearch, QuickFindFoldsLettersAndTakesTypedCharactersAsThemselves)
{
    const struct
    {
        const wchar_t* text;
        // Here the order is by title alone: marked recipe 1 comes after "100% Rye", and recipe 3
        // comes before 6 in spite of its colour.
        std::vector<int> ids;
    } cases[] = {
        {L"crème", {3, 6}},
        {L"CRÈME", {3, 6}},
        {L"Creme", {}},
        {L"br", {7, 2, 3}}, // title, tags
        {L"%", {7, 6}},
        {L"_", {7}},
        {L"yeast", {2}},
        {L"torch", {3}}, // instructions
        {L"", {7, 1, 2, 3, 6, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Listed([&](bool indexed) { return QuickFindQuery(c.text, indexed); }), c.ids)
            << wxString(c.text);
}

TEST_F(RecipeSearch, TitleLinkAndMarkedSearches)
{
    EXPECT_EQ(Listed([](bool indexed) { return FindByTitleQuery("BAKER'S", true, indexed); }),
              (std::vector<int>{2}));
    // Marked first, then the highest colour, then by title.
    EXPECT_EQ(Listed([](bool indexed) { return FindByTitleQuery("e", false, indexed); }),
              (std::vector<int>{1, 3, 7, 2, 6, 4}));
    // This query has no second form to compare, so it is run directly.
    EXPECT_EQ(Ids(scratch.box, MarkedRecipesQuery().sql), (std::vector<int>{1}));

    // A link's value is matched as text; only the columns the links name are searched.
    const auto like = FindByColumnLikeQuery("AllCategoriesText", "%" + LikeLiteral("|Bread|") + "%");
    ASSERT_TRUE(like);
    EXPECT_EQ(Ids(scratch.box, like->sql, like->params), (std::vector<int>{7, 2}));
    // The escaped sign finds nothing because no cuisine is a "%". As a wildcard it would find
    // recipes 1, 2 and 3.
    const auto percent = FindByColumnLikeQuery("cuisine", LikeLiteral("%"));
    ASSERT_TRUE(percent);
    EXPECT_EQ(Ids(scratch.box, percent->sql, percent->params), (std::vector<int>{}));
    // SQL cannot bind a column name as a parameter, so an unknown name must yield no query at all.
    EXPECT_FALSE(FindByColumnLikeQuery("Title) OR (1", "%"));

    const auto equals = FindByColumnEqualsQuery("RecipeID", "3");
    ASSERT_TRUE(equals);
    EXPECT_EQ(Ids(scratch.box, equals->sql, equals->params), (std::vector<int>{3}));
    // Just plain digits pass as an id; a sign, a fraction, a leading blank or an empty text gives
    // no query.
    for (const char* value : {"3 OR 1=1", "", "-3", "3.0", " 3"})
        EXPECT_FALSE(FindByColumnEqualsQuery("RecipeID", value)) << value;
    EXPECT_FALSE(FindByColumnEqualsQuery("Marked", "1"));
}

TEST_F(RecipeSearch, RowsOfEveryBoxThenTheStartBoxIsOpen)
{
    const wxString family = MakeBox("family/Family.crb", {"Bread", "Soup"});
    const wxString party = MakeBox("party/Party.crb", {"Punch", "Soda Bread"});
    ScanBoxes(party);
    // Makes the open box differ from the start box, so the checks below show that the search ends
    // on the start box and not on the one open before it.
    CRecipeBoxCommands(context).OpenRecipeBox(family);

    EXPECT_EQ(SearchAll("bread"), (std::vector<wxString>{"Family|1", "Party|2"}));
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), party);
    EXPECT_EQ(context.Settings().CookbookPath, party);

    EXPECT_EQ(SearchAll("nothing like it"), (std::vector<wxString>{}));
    EXPECT_TRUE(context.RecipeBox().IsOpen());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), party);
}

TEST_F(RecipeSearch, ABoxThatCannotBeOpenedIsSkipped)
{
    const wxString family = MakeBox("family/Family.crb", {"Bread"});
    ASSERT_TRUE(wxFileName::Mkdir(JoinPath(recipeBoxFolder, "broken"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxFile broken(JoinPath(JoinPath(recipeBoxFolder, "broken"), "Broken.crb"), wxFile::write);
    ASSERT_TRUE(broken.Write("not a recipe box"));
    // Closed before the scan so that the text is in the file when the box is looked at.
    broken.Close();
    ScanBoxes(family);
    // The broken file is listed like the good one, so leaving it out is the work of the search and
    // not of the scan.
    ASSERT_EQ(context.RecipeBoxFiles().GetSize(), 2);

    EXPECT_EQ(SearchAll("bread"), (std::vector<wxString>{"Family|1"}));
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_TRUE(prompt.AllShown().empty());
}

} // namespace

} // namespace recipe_search_test
