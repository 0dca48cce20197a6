/*
 * Checks the table of ingredient keywords and the table of grams for each unit, both reached
 * through CSupportDB. Each test builds a scratch database, adds master entries with fixed IDs or
 * through the calls under test, and reads the result back by query or as fill rows. The two tables
 * are tied by the entry's ID, so replacing an entry has to move its units along. Keywords and
 * units are compared without regard to case throughout.
 */
#include "core/db/ADORecordset.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/MasterEntries.h"
#include "core/support/SupportDB.h"

#include <gtest/gtest.h>

namespace ingredient_master_test
{

using panlark::CFillRows;
using panlark::test::AddMasterEntries;
using panlark::test::CScratchSupport;

namespace
{

// The text is put after FROM as it stands, so it can carry a WHERE clause. Values can go through
// params.
int Count(CSupportDB& support, const char* sql, const CDbParams& params = {})
{
    return support.GetIntValue(wxString("SELECT count(*) FROM ") + sql, params);
}

} // namespace

TEST(IngredientMaster, TheLongestKeywordContainedInTheItemWins)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    // Stored shortest first, so that neither the table's order nor the alphabet puts the winner first.
    AddMasterEntries(support, {{1, "sugar", "Baking"},
                               {2, "salt", "Spices"},
                               {3, "Brown Sugar", "Baking aisle 4"},
                               {4, "sea salt", nullptr},
                               {5, "   ", "Nowhere"}});
    // All five entries are loaded, the one made of blanks included, and the longest keyword comes
    // first.
    CFillRows keywords;
    ASSERT_EQ(support.LoadIngredientKeywords(keywords), 5);
    EXPECT_EQ(keywords[0].text, "Brown Sugar");

    // The first item contains both "sugar" and "Brown Sugar", and the longer one wins. "flour"
    // also shows that the keyword of blanks does not act as an empty text, which every item would
    // contain.
    const struct
    {
        const char* item;
        int id;
        const char* dept;
    } cases[] = {
        {"Dark brown sugar, packed", 3, "Baking aisle 4"},
        {"SUGAR", 1, "Baking"},
        {"coarse sea salt", 4, ""}, // an entry without a department gives none
        {"flour", -1, "Unassigned"},
        {"", -1, "Unassigned"},
    };
    for (const auto& c : cases)
    {
        // Set beforehand to show that the department is overwritten even when nothing matches.
        wxString dept = "before";
        EXPECT_EQ(support.LookupIngredientMaster(c.item, dept, keywords), c.id) << c.item;
        EXPECT_EQ(dept, c.dept) << c.item;
    }

    // A failed query leaves an empty list, which matches nothing.
    ASSERT_EQ(support.Execute("DROP TABLE IngredientMasterTable"), 1);
    // The list still holds the five rows from above, so a failed load has to clear it and not just
    // return -1.
    EXPECT_EQ(support.LoadIngredientKeywords(keywords), -1);
    EXPECT_TRUE(keywords.empty());
}

TEST(IngredientMaster, ReplacingAnEntryKeepsItsGramEquivalents)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    // Entries 4 and 7 have the same keyword in different case, so the one call below must replace
    // both.
    AddMasterEntries(support, {{4, "butter", "Dairy"}, {7, "Butter", "Fridge"}, {9, "milk", "Dairy"}});
    ASSERT_EQ(support.SetGramsInOneUnit(4, "cup", 227.0), 0);
    ASSERT_EQ(support.SetGramsInOneUnit(4, "tbsp", 14.2), 0);
    ASSERT_EQ(support.SetGramsInOneUnit(7, "CUP", 225.0), 0);
    ASSERT_EQ(support.SetGramsInOneUnit(9, "cup", 244.0), 0);

    const int id = support.SetIngredientMasterEntry("butter", 0, "Dairy case", "lb");
    // The replacement is a new row, one above the highest ID of 9, so rows that refer to 4 or 7
    // must be moved to it.
    EXPECT_EQ(id, 10);
    EXPECT_EQ(Count(support, "IngredientMasterTable WHERE KeywordText = 'butter' COLLATE NOCASE"), 1);
    EXPECT_EQ(support.GetStringValue("SELECT StdDeptName FROM IngredientMasterTable WHERE ID = 10"),
              "Dairy case");
    // Both entries' units follow the keyword; of the unit both had, the later value stays.
    EXPECT_DOUBLE_EQ(support.GetGramsInOneUnit(id, "cup"), 225.0);
    EXPECT_DOUBLE_EQ(support.GetGramsInOneUnit(id, "tbsp"), 14.2);
    // Three rows become two: "cup" and "CUP" are one unit, for which entry 7's 225 replaces 227,
    // and "tbsp" came from entry 4 alone.
    EXPECT_EQ(Count(support, "IngredientEquivalents WHERE IngredientMasterTableID = 10"), 2);
    EXPECT_EQ(Count(support, "IngredientEquivalents WHERE IngredientMasterTableID IN (4, 7)"), 0);
    // The units of another entry are left alone.
    EXPECT_DOUBLE_EQ(support.GetGramsInOneUnit(9, "cup"), 244.0);
}

TEST(IngredientMaster, NewEntriesAreCutToTheirColumnsWidths)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    // The text has 60 characters, and the cut to 50 ends on the quote. It has to be cut before the
    // quote is doubled for SQL, or the cut would part the pair.
    const wxString keyword = wxString('k', 49) + "'" + wxString('x', 10); // the quote is the 50th character
    EXPECT_EQ(support.SetIngredientMasterEntry(keyword, 0, wxString('d', 60), wxString('u', 30)), 1);
    CADORecordset rs(&support);
    ASSERT_TRUE(
        rs.Open("SELECT KeywordText, StdDeptName, UnitOfPurchase, NutrientID FROM IngredientMasterTable"));
    wxString text;
    rs.GetFieldValue(0, text);
    EXPECT_EQ(text, keyword.Left(50));
    rs.GetFieldValue(1, text);
    EXPECT_EQ(text.length(), 50u);
    // The unit's column is narrower: 30 characters are cut to 20, where the department above keeps
    // 50.
    rs.GetFieldValue(2, text);
    EXPECT_EQ(text.length(), 20u);
}

TEST(IngredientMaster, AGramEquivalentSetTwiceInOtherCaseLeavesOneRow)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    ASSERT_EQ(support.SetGramsInOneUnit(3, "Cup", 120.0), 0);
    // The second call replaces the value, although the unit is spelled differently.
    ASSERT_EQ(support.SetGramsInOneUnit(3, "cUP", 125.5), 0);
    EXPECT_EQ(Count(support, "IngredientEquivalents"), 1);
    EXPECT_DOUBLE_EQ(support.GetGramsInOneUnit(3, "CUP"), 125.5);
    // -1 means that no weight is known, whether the unit or the entry is missing.
    EXPECT_DOUBLE_EQ(support.GetGramsInOneUnit(3, "pint"), -1.0);
    EXPECT_DOUBLE_EQ(support.GetGramsInOneUnit(4, "cup"), -1.0);
    // A unit longer than the column is refused without losing the stored one.
    EXPECT_EQ(support.SetGramsInOneUnit(3, "cup" + wxString(' ', 18), 1.0), -1);
    EXPECT_DOUBLE_EQ(support.GetGramsInOneUnit(3, "cup"), 125.5);
    // Wildcards are characters.
    EXPECT_DOUBLE_EQ(support.GetGramsInOneUnit(3, "c_p"), -1.0);
}

TEST(IngredientMaster, EquivalentsShowWholeGramsAndKeepHundredths)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    AddMasterEntries(support, {{2, "Chef's salt", "Spices"}});
    ASSERT_EQ(support.SetGramsInOneUnit(2, "tsp", 14.5), 0);
    ASSERT_EQ(support.SetGramsInOneUnit(2, "pinch", 0.36), 0);

    // The combo already has a row, and the fill must add behind it. Its id follows the same scale,
    // hundredths of a gram: 1 gram is 100.
    CFillRows combo{{"1 gram", 100, 0, {}}};
    EXPECT_EQ(support.FillEquivalentsCombo(combo, 2), 0);
    ASSERT_EQ(combo.size(), 3u);
    EXPECT_EQ(combo[1].text, "1 tsp = 15 grams");
    // The text rounds 14.5 up to 15, while the id keeps 14.5 * 100 = 1450. Calculations need the
    // id, since the pinch of 0.36 shows as 0 grams.
    EXPECT_EQ(combo[1].id, 1450);
    EXPECT_EQ(combo[2].text, "1 pinch = 0 grams");
    EXPECT_EQ(combo[2].id, 36);

    CFillRows list;
    // This fill returns the number of rows, where the combo's returned 0. The quote in the keyword
    // must not end the SQL text.
    EXPECT_EQ(support.FillEquivalentsListForKeyword(list, "chef's SALT"), 2);
    EXPECT_EQ(list[0].text, "tsp = 15 g");
    EXPECT_EQ(list[0].id, 1);
    // The whole keyword has to match here: "salt" is only a part of "Chef's salt" and finds
    // nothing.
    EXPECT_EQ(support.FillEquivalentsListForKeyword(list, "salt"), -1);
    AddMasterEntries(support, {{3, "pepper", "Spices"}});
    // An entry without any units gives -1 too, and the two rows already in the list stay.
    EXPECT_EQ(support.FillEquivalentsListForKeyword(list, "pepper"), -1);
    EXPECT_EQ(list.size(), 2u);
}

TEST(IngredientMaster, ListsOfEntriesDepartmentsAndUnits)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    AddMasterEntries(support, {{1, "rice", "Pasta & Grains"},
                               {2, "flour", "Baking"},
                               {3, "nutmeg", nullptr},
                               {4, "yeast", "baking"}});
    ASSERT_EQ(support.Execute("UPDATE IngredientMasterTable SET UnitOfPurchase = 'bag' WHERE ID IN (1, 2)"),
              1);

    CFillRows entries;
    EXPECT_EQ(support.FillIngredientMasterList(entries), 4);
    // Sorted by keyword, so entry 2 comes before entry 1.
    EXPECT_EQ(entries[0].text, "flour");
    EXPECT_EQ(entries[0].id, 2);
    EXPECT_EQ(entries[0].subItems, (std::vector<wxString>{"bag", "Baking"}));

    CFillRows depts;
    // Four entries give three departments, as "Baking" and "baking" count as one.
    EXPECT_EQ(support.FillDepartmentCombo(depts), 3);
    ASSERT_EQ(depts.size(), 3u);
    EXPECT_EQ(depts[0].text, ""); // no department sorts first
    // Either spelling may stand for the pair, so the case is ignored.
    EXPECT_EQ(depts[1].text.Lower(), "baking");
    EXPECT_EQ(depts[2].text, "Pasta & Grains");

    CFillRows units;
    // "bag" is shared by two entries, and the other two have no unit, which makes one more row.
    EXPECT_EQ(support.FillUnitOfPurchaseCombo(units), 2);
}

TEST(IngredientMaster, TheHandheldListCodesAndEscapesItsTexts)
{
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    EXPECT_EQ(support.GetIngredientListXml(), "<INGREDIENTS/>\r\n");
    AddMasterEntries(support, {{12, "mac & cheese <b>", "Deli @ front"}, {3, "apple", "Produce"}});
    ASSERT_EQ(support.Execute("UPDATE IngredientMasterTable SET NutrientID = 9003, UnitOfPurchase = '> 1 lb' "
                              "WHERE ID = 3"),
              1);
    // "&", "<" and "@" become codes that start with "~~", while ">" becomes an ordinary entity. A
    // missing unit gives an empty element, and a missing nutrient gives 0.
    EXPECT_EQ(support.GetIngredientListXml(), "<INGREDIENTS>\r\n"
                                              "<ID>3</ID>\r\n"
                                              "<K>apple</K>\r\n"
                                              "<DEPT>Produce</DEPT>\r\n"
                                              "<U>&gt; 1 lb</U>\r\n"
                                              "<NID>9003</NID>\r\n"
                                              "<ID>12</ID>\r\n"
                                              "<K>mac ~~amp cheese ~~ltb&gt;</K>\r\n"
                                              "<DEPT>Deli ~~at; front</DEPT>\r\n"
                                              "<U/>\r\n"
                                              "<NID>0</NID>\r\n"
                                              "</INGREDIENTS>\r\n");
}

} // namespace ingredient_master_test
