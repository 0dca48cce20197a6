/*
 * Tests the lists a support database fills for choosing keywords, categories, cuisines and the
 * like. Each test puts rows into a scratch database by SQL, calls a fill method and compares the
 * texts and ids of the rows. The methods differ in what they return and in what a row's id means,
 * and the tests pin this down for each. Keyword lists also draw on the custom tags in the
 * application settings, which CKeywordFixture prepares.
 */
#include "core/recipebox/BoxTestSupport.h"
#include "core/settings/ApplicationSettings.h"
#include "core/support/FillRowValues.h"
#include "core/support/SupportDB.h"

#include <gtest/gtest.h>

namespace reference_lists_test
{

using panlark::CFillRows;
using panlark::ChoiceList;
using panlark::test::CScratchSupport;
using panlark::test::Ids;
using panlark::test::Texts;

namespace
{

// Execute gives 1 for success and not a number of rows: a DROP TABLE and an INSERT of several rows
// pass here too. A failed ASSERT leaves just this helper, so the calling test goes on.
void Exec(CSupportDB& support, const wxString& sql, const CDbParams& params = {})
{
    ASSERT_EQ(support.Execute(sql, params), 1) << support.GetLastErrorText();
}

// Keywords of three groups, one of them equal to a custom tag.
struct CKeywordFixture
{
    // scratch has to come before support, which is bound to a member of it; members are
    // initialised in the order they are declared.
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    CApplicationSettings settings;

    CKeywordFixture()
    {
        // The first entry spells out the tuple type and the braced ones after it take that type.
        // "Custom" and "custom" differ in case on purpose.
        for (const auto& [id, keyword, group] : {std::tuple{1, "Quick", "Custom"},
                                                 {2, "Baking", "Preparation Method"},
                                                 {3, "Alpine", "custom"},
                                                 {4, "Soup", "Course/Dish"},
                                                 {5, "Winter", "Other"}})
            Exec(support, "INSERT INTO Keywords (ID, Keyword, KeywordGroup) VALUES (?, ?, ?)",
                 {id, keyword, group});
        // The tags cover one with blanks around it, one of blanks alone and one equal to a
        // keyword. Slot 49 shows that the slots after a gap are read as well.
        settings.ck[0] = "  Party tray ";
        settings.ck[1] = "   ";
        settings.ck[4] = "Soup";
        settings.ck[49] = "Last";
    }
};

} // namespace

// The result counts the keywords from the table, 5, without the three tags, so the list grows by 8
// to 9 entries. Tags follow in slot order with id 0. "Soup" comes twice, as keyword 4 and as a
// tag, because equal texts are not merged.
TEST(ReferenceLists, KeywordComboAppendsTheTrimmedCustomTags)
{
    CKeywordFixture f;
    CFillRows all{{"already there", 7, 0, {}}};
    EXPECT_EQ(f.support.FillKeywordCombo(all, false, f.settings), 5);
    EXPECT_EQ(Texts(all), (std::vector<wxString>{"already there", "Alpine", "Baking", "Quick", "Soup",
                                                 "Winter", "Party tray", "Soup", "Last"}));
    EXPECT_EQ(Ids(all), (std::vector<long>{7, 3, 2, 1, 4, 5, 0, 0, 0}));
    // The settings keep the trimmed tag; a blank one is only skipped.
    EXPECT_EQ(f.settings.ck[0], "Party tray");
    EXPECT_EQ(f.settings.ck[1], "");

    // Asking for custom keywords alone compares the group without regard to case, so "Custom" and
    // "custom" both count: Quick and Alpine make 2. The tags are added here too.
    CFillRows custom;
    EXPECT_EQ(f.support.FillKeywordCombo(custom, true, f.settings), 2);
    EXPECT_EQ(Texts(custom), (std::vector<wxString>{"Alpine", "Quick", "Party tray", "Soup", "Last"}));
}

// The settings do hold tags, so the empty list shows that they are added after a successful query
// and not on their own.
TEST(ReferenceLists, AFailedKeywordQueryAddsNoTagsEither)
{
    CKeywordFixture f;
    Exec(f.support, "DROP TABLE Keywords");
    CFillRows rows;
    EXPECT_EQ(f.support.FillKeywordCombo(rows, false, f.settings), -1);
    EXPECT_EQ(f.support.FillKeywordCombo(rows, true, f.settings), -1);
    EXPECT_TRUE(rows.empty());
}

// Success is 0 here, not the number of rows, and the rows carry id 0 although Winter is keyword 5.
TEST(ReferenceLists, KeywordGroupListComparesTheTrimmedGroupWhole)
{
    CKeywordFixture f;
    // The group 'Other things' begins with the group asked for, so a comparison of beginnings
    // would list Leftovers beside Winter.
    Exec(f.support,
         "INSERT INTO Keywords (ID, Keyword, KeywordGroup) VALUES (6, 'Leftovers', 'Other things')");
    Exec(f.support, "INSERT INTO Keywords (ID, Keyword, KeywordGroup) VALUES (7, 'Irish', 'Chef''s')");
    CFillRows rows;
    EXPECT_EQ(f.support.FillKeywordGroupList(rows, "  other "), 0);
    EXPECT_EQ(Texts(rows), std::vector<wxString>{"Winter"});
    EXPECT_EQ(rows[0].id, 0);
    // No wildcard reading, and a quote is only a character.
    rows.clear();
    // As a pattern, "Oth%" would match both 'Other' and 'Other things'.
    EXPECT_EQ(f.support.FillKeywordGroupList(rows, "Oth%"), 0);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(f.support.FillKeywordGroupList(rows, "Chef's"), 0);
    EXPECT_EQ(Texts(rows), std::vector<wxString>{"Irish"});
}

// Looking up a category adds it when it is missing, so the call can change the table. The first
// one in an empty table gets id 1.
TEST(ReferenceLists, CategoryIdOfANameWithAQuoteIsMadeThenFound)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    EXPECT_EQ(support.GetCategoryId("O'Brien"), 1);
    EXPECT_EQ(support.GetStringValue("SELECT CategoryName FROM Categories WHERE CategoryID = 1"), "O'Brien");
    // AxB is a decoy: if the underscore of "A_B" stood for any character, the lookup below would
    // return 9 instead of adding a category with 9 + 1 = 10.
    Exec(support, "INSERT INTO Categories (CategoryID, CategoryName) VALUES (9, 'AxB')");
    // Found again whatever the letter case and blanks; nothing added.
    EXPECT_EQ(support.GetCategoryId("  o'brien "), 1);
    EXPECT_EQ(support.GetIntValue("SELECT count(*) FROM Categories"), 2);
    // A new name takes the largest id plus one and is stored trimmed; wildcards are characters.
    EXPECT_EQ(support.GetCategoryId(" A_B "), 10);
    EXPECT_EQ(support.GetStringValue("SELECT CategoryName FROM Categories WHERE CategoryID = 10"), "A_B");

    CFillRows rows;
    EXPECT_EQ(support.FillCategoryList(rows), 3);
    EXPECT_EQ(Texts(rows), (std::vector<wxString>{"A_B", "AxB", "O'Brien"}));
    EXPECT_EQ(Ids(rows), (std::vector<long>{10, 9, 1}));

    // Without an open database there is nothing to find or add, and the result is -1 instead of an
    // id.
    support.Close();
    EXPECT_EQ(support.GetCategoryId("Soups"), -1);
}

TEST(ReferenceLists, EmptyTablesFillNothing)
{
    CScratchSupport scratch;
    CFillRows rows;
    EXPECT_EQ(scratch.support.FillCategoryList(rows), 0);
    EXPECT_EQ(scratch.support.FillCuisineTree(rows), 0);
    EXPECT_EQ(scratch.support.FillChoiceList(ChoiceList::YieldUnits, rows), 0);
    EXPECT_TRUE(rows.empty());
}

// The ids are not those of the table rows (5, 6 and 8): 2 marks a cuisine and 1 a primary
// ingredient. The second fill adds to the first's rows, and the cuisines come as Thai, Greek,
// which is not the order of their names.
TEST(ReferenceLists, TreeBranchesTellTheirKindByTheirIds)
{
    CScratchSupport scratch;
    Exec(scratch.support, "INSERT INTO Cuisines (ID, Cuisine) VALUES (5, 'Thai'), (6, 'Greek')");
    Exec(scratch.support,
         "INSERT INTO PrimaryIngredients (PrimaryIngredientID, PrimaryIngredient) VALUES (8, 'Beef')");
    CFillRows rows;
    EXPECT_EQ(scratch.support.FillCuisineTree(rows), 2);
    EXPECT_EQ(scratch.support.FillPrimaryIngredientTree(rows), 1);
    EXPECT_EQ(Texts(rows), (std::vector<wxString>{"Thai", "Greek", "Beef"}));
    EXPECT_EQ(Ids(rows), (std::vector<long>{2, 2, 1}));
}

// Names sort without regard to case: "beef" comes before "Pork", though a plain comparison of
// characters would put capitals first. Unlike in the trees, the ids are those of the table rows.
TEST(ReferenceLists, ChoiceListsComeByNameWithTheirIds)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    Exec(support, "INSERT INTO Cuisines (ID, Cuisine) VALUES (1, 'thai'), (2, 'Greek'), (3, 'Cajun')");
    Exec(support,
         "INSERT INTO PrimaryIngredients (PrimaryIngredientID, PrimaryIngredient) VALUES (4, 'Pork'), "
         "(3, 'beef')");
    Exec(support, "INSERT INTO YieldUnits (ID, YieldUnit) VALUES (1, 'Servings'), (2, 'Loaves')");
    Exec(support, "INSERT INTO Measures (ID, Measure) VALUES (1, 'tbsp'), (2, 'cup')");
    Exec(support, "INSERT INTO PrepNotes (ID, PrepNote) VALUES (1, 'sliced'), (2, 'diced')");
    // No ids are given here; the database numbers the rows as they come, so b gets 1 and a gets 2.
    Exec(support, "INSERT INTO EmailAddresses (Email) VALUES ('b@example.org'), ('a@example.org')");
    // Each case gives the list, its texts in the expected order and the ids in that same order.
    // The number of texts is also the expected result of the fill.
    const struct
    {
        ChoiceList list;
        std::vector<wxString> texts;
        std::vector<long> ids;
    } cases[] = {
        {ChoiceList::Cuisines, {"Cajun", "Greek", "thai"}, {3, 2, 1}},
        {ChoiceList::PrimaryIngredients, {"beef", "Pork"}, {3, 4}},
        {ChoiceList::YieldUnits, {"Loaves", "Servings"}, {2, 1}},
        {ChoiceList::Measures, {"cup", "tbsp"}, {2, 1}},
        {ChoiceList::PrepNotes, {"diced", "sliced"}, {2, 1}},
        {ChoiceList::EmailAddresses, {"a@example.org", "b@example.org"}, {2, 1}},
    };
    for (const auto& c : cases)
    {
        CFillRows rows;
        EXPECT_EQ(support.FillChoiceList(c.list, rows), static_cast<int>(c.texts.size()));
        EXPECT_EQ(Texts(rows), c.texts);
        EXPECT_EQ(Ids(rows), c.ids);
    }
}

} // namespace reference_lists_test
