/*
 * Checks the shortcut bar's model, from its content to the queries behind its items. A scratch
 * database with seven recipes and a list of recipe box paths are read into a content object, from
 * which the five groups are built. A group and an item's caption then give a query, which is run
 * on the same database to see the titles it lists. The remaining tests need no database: they
 * cover the current view number, stepping through a result list and the width of the results pane.
 */
#include "core/controls/ShortcutBarModel.h"
#include "core/app/ViewNavigation.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace shortcut_bar_model_test
{

using panlark::CShortcutBarModel;

namespace
{

// A recipe box with the columns the bar and its queries read.
struct FixtureBox : panlark::test::CScratchDatabase
{
    // The NOCASE columns compare ASCII letters without regard to case.
    FixtureBox()
    {
        db.Execute(
            "CREATE TABLE Recipes (RecipeID INTEGER PRIMARY KEY, Title TEXT COLLATE NOCASE, "
            "Color INTEGER, Marked BOOLEAN, TasteRating REAL, Cuisine TEXT COLLATE NOCASE, "
            "PrimaryIngredient TEXT COLLATE NOCASE, AllCategoriesText TEXT COLLATE NOCASE, TitleKey TEXT, "
            "CuisineKey TEXT, PrimaryIngredientKey TEXT)");
        // The rows hold the awkward values on purpose: a quote, one cuisine in two spellings, a
        // null and an empty cuisine, a null ingredient, and the LIKE wildcards % and _.
        Add(1, "Gumbo", 0, false, "Cajun's Own", "Shrimp", "Main Dish, Soup");
        Add(2, "Beignets", 2, true, "Cajun's Own", "Flour", "Dessert");
        Add(3, "Tacos", 1, false, "Mexican", "Beef", "Main Dish");
        Add(4, "Salsa", 0, false, "mexican", "Tomato", "Appetizers, Salads");
        Add(5, "Toast", 0, false, nullptr, "Bread", "Breakfast");
        Add(6, "Tea", 3, false, "", nullptr, "");
        Add(7, "Wildcard", 0, false, "100%_Fusion", "Rice", "Side Dish");
    }
    // Cuisine and ingredient are database values rather than strings, so a caller can pass nullptr
    // for null.
    void Add(int id, const char* title, int color, bool marked, const CDbValue& cuisine,
             const CDbValue& ingredient, const char* categories)
    {
        // The values go in by position, so they must follow the column order of the CREATE TABLE
        // statement. The rating is 3.5 in each row and therefore cannot influence the order of a
        // result.
        db.Execute("INSERT INTO Recipes VALUES (?, ?, ?, ?, 3.5, ?, ?, ?, NULL, NULL, NULL)",
                   {id, title, color, marked, cuisine, ingredient, categories});
        // The key columns are derived from the stored text, so the row has to exist first.
        // foldcase is not a standard SQL function; the connection has to provide it.
        db.Execute("UPDATE Recipes SET TitleKey = foldcase(Title), CuisineKey = foldcase(Cuisine), "
                   "PrimaryIngredientKey = foldcase(PrimaryIngredient) WHERE RecipeID = ?",
                   {id});
    }
    // The titles a query lists, in its order.
    std::vector<wxString> Titles(const panlark::RecipeListQuery& query)
    {
        std::vector<wxString> titles;
        CADORecordset rs(&db);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a vector.
        EXPECT_TRUE(rs.Open(query.sql, query.params)) << rs.GetLastErrorText();
        for (; !rs.IsEof(); rs.MoveNext())
        {
            wxString title;
            rs.GetFieldValue("Title", title);
            titles.push_back(title);
        }
        return titles;
    }
};

// The captions keep the order of the items, so comparing them checks the sorting as well.
std::vector<wxString> Captions(const CShortcutBarModel& model, int group)
{
    std::vector<wxString> captions;
    for (const auto& item : model.GetGroup(group).items)
        captions.push_back(item.caption);
    return captions;
}

std::vector<int> Images(const CShortcutBarModel& model, int group)
{
    std::vector<int> images;
    for (const auto& item : model.GetGroup(group).items)
        images.push_back(item.image);
    return images;
}

} // namespace

TEST(ShortcutBarModel, GroupsAndItemsFromAFixtureBox)
{
    FixtureBox box;
    CShortcutBarModel model;
    panlark::BuildShortcutGroups(model,
                                 panlark::ReadShortcutBarContent(
                                     box.db, {"/data/Rbox/Soups/Soups.crb", "/data/Rbox/My Box/My Box.crb"}));

    // ASSERT stops the test here on a wrong count, before the loop asks for groups by index.
    ASSERT_EQ(model.GroupCount(), 5);
    const std::vector<wxString> groups = {"Views", "Cuisines", "M. Ingred", "Course", "R.Boxes"};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(model.GetGroup(i).caption, groups[static_cast<size_t>(i)]);
        EXPECT_EQ(model.GetGroup(i).background, (panlark::Rgb{216, 216, 216}));
    }
    EXPECT_EQ(Captions(model, 0),
              (std::vector<wxString>{"Recipes", "Shopping", "Calendar", "Nutrients", "Web"}));
    // An unselected view item shows image 5 plus its index, a selected one just its index. With
    // item 0 selected this gives 0, 6, 7, 8, 9.
    EXPECT_EQ(Images(model, 0), (std::vector<int>{0, 6, 7, 8, 9})) << "Recipes starts selected";
    // Null and empty stay two groups (both with an empty caption); letter case makes no second item.
    const auto cuisines = Captions(model, 1);
    // Seven recipes give five items: the two Cajun's Own rows become one, Mexican and mexican
    // become one, and null, empty and 100%_Fusion stand alone.
    ASSERT_EQ(cuisines.size(), 5u);
    EXPECT_EQ(cuisines[0], "");
    EXPECT_EQ(cuisines[1], "");
    EXPECT_EQ(cuisines[2], "100%_Fusion");
    EXPECT_EQ(cuisines[3], "Cajun's Own");
    // Either spelling may stand for the merged item, so the comparison ignores case.
    EXPECT_TRUE(cuisines[4].IsSameAs("Mexican", false));
    // The parentheses matter: this is five times the image 10, while braces would make a list of
    // the two numbers 5 and 10.
    EXPECT_EQ(Images(model, 1), std::vector<int>(5, 10));
    EXPECT_EQ(Captions(model, 2),
              (std::vector<wxString>{"", "Beef", "Bread", "Flour", "Rice", "Shrimp", "Tomato"}));
    EXPECT_EQ(Images(model, 2), std::vector<int>(7, 11));
    // The courses do not come from the recipes: Lunch is listed though no recipe has it, and Soup
    // is missing though Gumbo has it.
    EXPECT_EQ(Captions(model, 3), (std::vector<wxString>{"Breakfast", "Lunch", "Snack", "Appetizers", "Bread",
                                                         "Salad", "Main Dish", "Side Dish", "Dessert"}));
    EXPECT_EQ(Images(model, 3), std::vector<int>(9, 11));
    // The boxes stay in the order of their paths and are not sorted by name.
    EXPECT_EQ(Captions(model, 4), (std::vector<wxString>{"Soups", "My Box"}));
    EXPECT_EQ(Images(model, 4), std::vector<int>(2, 12));
    EXPECT_EQ(model.GetActiveGroup(), 0);
    // View numbers start at 1, so the first item, Recipes, is view 1.
    EXPECT_EQ(model.GetCurrentView(), 1);
}

TEST(ShortcutBarModel, ItemQueriesBindTheirCaption)
{
    FixtureBox box;
    using Titles = std::vector<wxString>;
    struct Case
    {
        int group;
        const char* caption;
        Titles titles;
    };
    // Among cuisines a higher colour comes first: Tacos with 1 stands before Salsa with 0, against
    // the order of titles. The course rows differ, as Gumbo with 0 stands before Tacos with 1.
    // Blanks around a caption are dropped, so " " acts as the empty item and finds Tea, whose
    // ingredient is null.
    const Case cases[] = {
        // A quote in a cuisine reaches the database as a value: its recipes are listed, marked first.
        {CShortcutBarModel::Cuisines, "Cajun's Own", {"Beignets", "Gumbo"}},
        {CShortcutBarModel::Cuisines, "  Cajun's Own ", {"Beignets", "Gumbo"}},
        // Letter case is ignored, and then colour orders before title.
        {CShortcutBarModel::Cuisines, "MEXICAN", {"Tacos", "Salsa"}},
        // The empty item lists the recipes with an empty or no cuisine.
        {CShortcutBarModel::Cuisines, "", {"Tea", "Toast"}},
        // Wildcard characters in a value match only themselves.
        {CShortcutBarModel::Cuisines, "100%_Fusion", {"Wildcard"}},
        {CShortcutBarModel::Cuisines, "100%", {}},
        {CShortcutBarModel::MainIngredients, "shrimp", {"Gumbo"}},
        {CShortcutBarModel::MainIngredients, " ", {"Tea"}},
        // A course matches the joined category text anywhere.
        {CShortcutBarModel::Course, "Salad", {"Salsa"}},
        {CShortcutBarModel::Course, "Main Dish", {"Gumbo", "Tacos"}},
        {CShortcutBarModel::Course, "Dessert", {"Beignets"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption);
        const auto query = panlark::QueryForShortcutItem(c.group, c.caption);
        // The query is optional, and the lines below dereference it.
        ASSERT_TRUE(query);
        EXPECT_FALSE(query->sql.Contains("Cajun")) << "values never enter the SQL text";
        EXPECT_EQ(box.Titles(*query), c.titles);
    }
    // Items of these two groups list no recipes, so there is no query for them.
    EXPECT_FALSE(panlark::QueryForShortcutItem(CShortcutBarModel::Views, "Recipes"));
    EXPECT_FALSE(panlark::QueryForShortcutItem(CShortcutBarModel::RecipeBoxes, "Soups"));
}

TEST(ShortcutBarModel, ViewSelectionImagesAndCurrentView)
{
    CShortcutBarModel model;
    // The views are there even with empty content.
    panlark::BuildShortcutGroups(model, {});

    // The index counts from 0 and the view number from 1, so item 2 is view 3.
    model.SelectViewItem(2); // Calendar
    EXPECT_EQ(Images(model, 0), (std::vector<int>{5, 6, 2, 8, 9}));
    EXPECT_EQ(model.GetCurrentView(), 3);
    model.SelectViewItem(4); // Web
    // Calendar is back at its unselected image 7, since only one view item is selected at a time.
    EXPECT_EQ(Images(model, 0), (std::vector<int>{5, 6, 7, 8, 4}));
    EXPECT_EQ(model.GetCurrentView(), 5);

    // Opening a group's header changes the answer before any item is clicked.
    model.SetActiveGroup(CShortcutBarModel::Cuisines);
    // Cuisines and main ingredients have view numbers of their own, 6 and 7. Course and the recipe
    // boxes answer 0.
    EXPECT_EQ(model.GetCurrentView(), 6);
    model.SetActiveGroup(CShortcutBarModel::MainIngredients);
    EXPECT_EQ(model.GetCurrentView(), 7);
    model.SetActiveGroup(CShortcutBarModel::Course);
    EXPECT_EQ(model.GetCurrentView(), 0);
    model.SetActiveGroup(CShortcutBarModel::RecipeBoxes);
    EXPECT_EQ(model.GetCurrentView(), 0);
    // There are five groups, so index 9 is ignored and the active group stays as it was.
    model.SetActiveGroup(9);
    EXPECT_EQ(model.GetActiveGroup(), CShortcutBarModel::RecipeBoxes) << "no such group";
    model.SetActiveGroup(CShortcutBarModel::Views);
    // The Views group still remembers that Web was selected, so its number 5 returns.
    EXPECT_EQ(model.GetCurrentView(), 5);

    panlark::FillRecipeBoxGroup(model, {"/x/B/B.crb"});
    // Filling the group again replaces its items: B is gone.
    panlark::FillRecipeBoxGroup(model, {"/x/A/A.crb", "/x/C/C.crb"});
    EXPECT_EQ(Captions(model, 4), (std::vector<wxString>{"A", "C"}));
}

namespace
{

// A result list of `count` rows with a set of selected rows.
class FakeRows : public panlark::CRecipeRowList
{
public:
    FakeRows(int count, std::set<int> selected) : m_count(count), m_selected(std::move(selected)) {}
    int RowCount() const override { return m_count; }
    // A set is sorted, so its first element is the lowest selected row; -1 stands for no
    // selection.
    int FirstSelectedRow() const override { return m_selected.empty() ? -1 : *m_selected.begin(); }
    void DeselectAllRows() override { m_selected.clear(); }
    // Selecting adds to the set and clears nothing. A step that forgets to deselect first
    // therefore leaves two rows behind, which the test notices.
    void SelectRow(int row) override { m_selected.insert(row); }
    void EnsureRowVisible(int row) override { visible = row; }

    std::set<int> Selected() const { return m_selected; }
    // Stays -1 until a row is asked to be made visible.
    int visible = -1;

private:
    int m_count;
    std::set<int> m_selected;
};

} // namespace

TEST(ShortcutBarModel, PreviousAndNextAtBothEnds)
{
    struct Case
    {
        const char* name;
        int count;
        std::set<int> selected;
        bool forward;
        int expected;
    };
    // With several rows selected the step starts from the lowest: from 1, 3 and 4, next gives 2,
    // not 5. At either end the row stays where it is, so row 4 of 5 gives 4 again.
    const Case cases[] = {
        {"next in the middle", 5, {2}, true, 3},
        {"next on the last row stays", 5, {4}, true, 4},
        {"previous in the middle", 5, {2}, false, 1},
        {"previous on the first row stays", 5, {0}, false, 0},
        {"next from the first of several selected", 5, {1, 3, 4}, true, 2},
        {"previous from the first of several selected", 5, {1, 3}, false, 0},
        {"one row", 1, {0}, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeRows rows(c.count, c.selected);
        EXPECT_EQ(panlark::StepRecipeRow(rows, c.forward), c.expected);
        EXPECT_EQ(rows.Selected(), std::set<int>{c.expected}) << "only the chosen row stays selected";
        EXPECT_EQ(rows.visible, c.expected);
    }

    FakeRows none(5, {});
    EXPECT_EQ(panlark::StepRecipeRow(none, true), -1);
    EXPECT_EQ(panlark::StepRecipeRow(none, false), -1);
    EXPECT_TRUE(none.Selected().empty());
    EXPECT_EQ(none.visible, -1) << "no selection: nothing happens";
}

TEST(ShortcutBarModel, ResultsPaneIsAThirdOfTheWindowLess20)
{
    // The widths fit 33 hundredths of the window rather than an exact third: 330 - 20 = 310, and
    // 422.4 - 20 is cut to 402.
    EXPECT_EQ(panlark::ResultsPaneWidth(1000), 310);
    EXPECT_EQ(panlark::ResultsPaneWidth(1280), 402);
    // 9.9 - 20 would be negative, so the width is held at 0.
    EXPECT_EQ(panlark::ResultsPaneWidth(30), 0);
}

} // namespace shortcut_bar_model_test
