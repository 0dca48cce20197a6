/*
 * Checks the collection of a recipe's category names and how it is kept in the box as one text
 * joined by bars. Names enter through Add, which guards the rules: trimmed, unique apart from
 * letter case, free of bars and at most 50. Save writes the joined text and LoadCategories splits
 * it again, replacing what the collection held. Joining puts the last name first, so one trip
 * through the box reverses the order.
 */
#include "core/recipe/CategoryCollection.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/RecipeDB.h"

#include <gtest/gtest.h>

namespace categories_test
{

using panlark::test::CScratchBox;

namespace
{

// The results of Add are not checked, so a name that breaks a rule would be missing without
// notice; pass only distinct, valid names.
CCategoryCollection Holding(std::initializer_list<const char*> names)
{
    CCategoryCollection categories;
    for (const char* name : names)
        categories.Add(name);
    return categories;
}

std::vector<wxString> Names(const CCategoryCollection& categories)
{
    return categories.Names();
}

} // namespace

// Add returns the new count when it takes a name and 0 when the name is blank, already present or
// holds a bar.
TEST(Categories, AddKeepsNamesTrimmedUniqueAndNotEmpty)
{
    CCategoryCollection categories;
    EXPECT_EQ(categories.Add("Dessert"), 1);
    EXPECT_EQ(categories.Add("  dessert "), 0);
    EXPECT_EQ(categories.Add(""), 0);
    EXPECT_EQ(categories.Add(" \t "), 0);
    EXPECT_EQ(categories.Add(" Easy "), 2);
    // Every letter's case, in any script.
    EXPECT_EQ(categories.Add(wxString::FromUTF8("Crème")), 3);
    EXPECT_EQ(categories.Add(wxString::FromUTF8("CRÈME")), 0);
    // A bar would split the name in two when the box is read again.
    EXPECT_EQ(categories.Add("Soup|Stew"), 0);
    EXPECT_EQ(Names(categories), (std::vector<wxString>{"Dessert", "Easy", wxString::FromUTF8("Crème")}));
    EXPECT_TRUE(categories.Contains(" EASY"));
    EXPECT_FALSE(categories.Contains("Eas"));
}

TEST(Categories, The51stNameIsRefused)
{
    CCategoryCollection categories;
    for (int i = 1; i <= 50; ++i)
        ASSERT_EQ(categories.Add(wxString::Format("tag %d", i)), i);
    // A full collection answers with its count, 50, not with 0. That is also what the successful
    // 50th Add returned, so the result alone does not tell the two apart.
    EXPECT_EQ(categories.Add("one more"), 50);
    EXPECT_EQ(categories.GetCount(), 50);
    EXPECT_FALSE(categories.Contains("one more"));
}

TEST(Categories, RemoveMatchesLetterCaseAndKeepsTheOrder)
{
    CCategoryCollection categories = Holding({"Dessert", "Easy", "Quick"});
    // Remove returns the number of names left, whether or not it found one, so 3 here means that
    // nothing went. It trims its argument but, unlike Add and Contains, compares letter case.
    EXPECT_EQ(categories.Remove("dessert"), 3) << "removal matches letter case";
    EXPECT_EQ(categories.Add("dessert"), 0) << "while Contains ignores it";
    EXPECT_EQ(categories.Remove("Nothing"), 3);
    EXPECT_EQ(categories.Remove(" Easy "), 2);
    EXPECT_EQ(Names(categories), (std::vector<wxString>{"Dessert", "Quick"}));
    // RemoveCategory returns 0 although one name is left: its result is not the remaining count
    // that Remove gives.
    EXPECT_EQ(categories.RemoveCategory("Quick"), 0);
    EXPECT_EQ(Names(categories), std::vector<wxString>{"Dessert"});
}

TEST(Categories, AddCommaListCountsTheNonEmptyPieces)
{
    CCategoryCollection categories;
    // Dessert, Easy, Quick and the second Dessert make 4 pieces. The empty one is not counted, but
    // the duplicate is, although only three names are kept.
    EXPECT_EQ(categories.AddCommaList("Dessert, Easy,,  Quick , Dessert"), 4);
    EXPECT_EQ(Names(categories), (std::vector<wxString>{"Dessert", "Easy", "Quick"}));
    EXPECT_EQ(categories.AddCommaList(""), 0);
}

TEST(Categories, JoinPutsTheLastAddedFirst)
{
    EXPECT_EQ(Holding({"Dessert", "Easy", "Quick"}).Join(), "|Quick|Easy|Dessert");
    EXPECT_EQ(Holding({}).Join(), "");
}

TEST(Categories, FillListCtrlShowsTheLastNameOnTop)
{
    panlark::CFillRows rows{{"stale", 9, 0, {}}};
    // The result is one more than the number of rows: 3 for two names, 1 for none. Each row's id
    // is the name's index in the collection, so it runs against the order shown. Old rows are
    // dropped first.
    EXPECT_EQ(Holding({"Dessert", "Easy"}).FillListCtrl(rows), 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "Easy");
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[1].text, "Dessert");
    EXPECT_EQ(rows[1].id, 0);
    EXPECT_EQ(Holding({}).FillListCtrl(rows), 1);
    EXPECT_TRUE(rows.empty());
}

TEST(Categories, SavedAndLoadedBackThroughTheBox)
{
    CScratchBox scratch;
    ASSERT_EQ(scratch.box.Execute("INSERT INTO Recipes (RecipeID) VALUES (1)"), 1);
    const CCategoryCollection saved = Holding({"O'Brien's", "Easy", "@Favorite"});
    EXPECT_EQ(saved.Save(scratch.box, 1), 0);
    EXPECT_EQ(scratch.box.GetScalarString("SELECT AllCategoriesText FROM Recipes WHERE RecipeID = 1"),
              "|@Favorite|Easy|O'Brien's");
    // The stale name shows that loading replaces the contents instead of adding to them.
    CCategoryCollection loaded = Holding({"stale"});
    EXPECT_EQ(scratch.box.LoadCategories(1, loaded), 3);
    EXPECT_EQ(Names(loaded), (std::vector<wxString>{"@Favorite", "Easy", "O'Brien's"}));
}

TEST(Categories, LoadingSplitsTheJoinedTextAtTheBars)
{
    wxString sixty;
    for (int i = 1; i <= 60; ++i)
        sixty += wxString::Format("tag %d|", i);
    struct Case
    {
        wxString stored;
        std::vector<wxString> names;
        int result;
    };
    // The result counts the bars in the text, not the names kept. "Dessert|Easy" has one bar and
    // gives 1, though both names are loaded; "| Easy ||easy|" has four and gives 4, though blanks
    // and the duplicate leave one name.
    const Case cases[] = {
        {"Dessert|Easy|", {"Dessert", "Easy"}, 2},
        {"Dessert|Easy", {"Dessert", "Easy"}, 1},
        {"|Dessert", {"Dessert"}, 1},
        {"| Easy ||easy|", {"Easy"}, 4},
        {"", {}, 0},
    };
    CScratchBox scratch;
    ASSERT_EQ(scratch.box.Execute("INSERT INTO Recipes (RecipeID) VALUES (1)"), 1);
    for (const Case& c : cases)
    {
        ASSERT_EQ(scratch.box.Execute("UPDATE Recipes SET AllCategoriesText = ?", {c.stored}), 1);
        CCategoryCollection loaded;
        EXPECT_EQ(scratch.box.LoadCategories(1, loaded), c.result) << c.stored;
        EXPECT_EQ(Names(loaded), c.names) << c.stored;
    }
    ASSERT_EQ(scratch.box.Execute("UPDATE Recipes SET AllCategoriesText = ?", {sixty}), 1);
    CCategoryCollection loaded;
    // The text has 60 bars, but both the result and the collection stop at the limit of 50, and
    // the first 50 tags are the ones kept.
    EXPECT_EQ(scratch.box.LoadCategories(1, loaded), 50);
    ASSERT_EQ(loaded.GetCount(), 50);
    EXPECT_EQ(loaded[49], "tag 50");

    // A missing recipe gives 0 and empties the collection, which still held 50 names; -1 is kept
    // for a box that cannot be read.
    EXPECT_EQ(scratch.box.LoadCategories(2, loaded), 0) << "no such recipe";
    EXPECT_EQ(loaded.GetCount(), 0);
    scratch.box.Close();
    EXPECT_EQ(scratch.box.LoadCategories(1, loaded), -1);
}

} // namespace categories_test
