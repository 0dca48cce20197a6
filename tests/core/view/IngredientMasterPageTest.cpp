/*
 * Runs the ingredient master page against a small SQLite table and checks what it lists, reads,
 * saves and deletes. The fixture puts three known entries in the table; each test then builds a
 * page on the shared context and acts on it. Results are compared on two sides, the table itself
 * through Master() and the page's own rows through Shown(), since the page keeps rows that can lag
 * behind the table. Prompts and hook calls recorded by the base fixture show whether the user was
 * told and whether the lists were refreshed.
 */
#include "core/view/IngredientMasterPage.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/support/MasterEntries.h"

namespace ingredient_master_page_test
{

using panlark::CIngredientMasterPage;
using panlark::CMasterEntryTexts;

namespace
{

// A master of butter (1), peanut butter (2, with a gram equivalent) and walnuts (3), the context's
// lists read from it.
class IngredientMasterPage : public panlark::test::CDataFolderTest
{
protected:
    // The lists are reloaded last, because they are read from the table and have to see the three
    // entries as finally set up.
    IngredientMasterPage()
    {
        // The expected count of 1 means the table starts with a single entry, which must go before
        // IDs 1 to 3 are put in.
        EXPECT_EQ(support().Execute("DELETE FROM IngredientMasterTable"), 1);
        panlark::test::AddMasterEntries(
            support(),
            {{1, "butter", "Dairy"}, {2, "peanut butter", "Condiments"}, {3, "walnuts", "Baking"}});
        // Only butter gets a purchase unit, so the other two entries cover the empty column.
        EXPECT_EQ(support().Execute("UPDATE IngredientMasterTable SET UnitOfPurchase = 'lb' WHERE ID = 1"),
                  1);
        EXPECT_EQ(support().SetGramsInOneUnit(2, "tbsp", 16.0), 0);
        context.ReloadIngredientMasterLists();
    }
    CSupportDB& support() { return context.Support(); }
    // Reads the table without going through the page. The columns are in the order the page shows
    // them, so the same expected text fits both Master() and Shown().
    std::vector<wxString> Master()
    {
        return panlark::test::Rows(support(), "SELECT ID, KeywordText, UnitOfPurchase, StdDeptName "
                                              "FROM IngredientMasterTable ORDER BY ID");
    }
    // Flattens each row to one text, ID first, then the name and the sub-items, with a bar between
    // them. An empty sub-item still gets its bar, so peanut butter without a unit gives "2|peanut
    // butter||Condiments".
    static std::vector<wxString> Shown(const panlark::CFillRows& rows)
    {
        std::vector<wxString> texts;
        for (const panlark::CFillRow& row : rows)
        {
            // The name is appended after formatting, so a percent sign in it is never taken for a
            // format code.
            wxString text = wxString::Format("%ld|", row.id) + row.text;
            for (const wxString& sub : row.subItems)
                text += "|" + sub;
            texts.push_back(text);
        }
        return texts;
    }
};

} // namespace

TEST_F(IngredientMasterPage, ListsTheMasterByNameAndSavesWhatIsTyped)
{
    CIngredientMasterPage page(context);
    EXPECT_EQ(Shown(page.Rows()), (std::vector<wxString>{"1|butter|lb|Dairy", "2|peanut butter||Condiments",
                                                         "3|walnuts||Baking"}));
    // The three texts stand in the order name, purchase unit, department.
    EXPECT_EQ(page.Read(1), (CMasterEntryTexts{"butter", "lb", "Dairy"}));
    // An ID that is not in the master gives an empty optional, not blank texts.
    EXPECT_FALSE(page.Read(99));

    // The apostrophe is stored and listed once, the other entries untouched.
    const std::optional<CMasterEntryTexts> saved = page.Save(3, {"Grandma's walnuts", "bag", "Nuts"});
    // Save returns the entry's texts after the write, which here equal the typed ones.
    EXPECT_EQ(saved, (CMasterEntryTexts{"Grandma's walnuts", "bag", "Nuts"}));
    EXPECT_EQ(Master(), (std::vector<wxString>{"1|butter|lb|Dairy", "2|peanut butter||Condiments",
                                               "3|Grandma's walnuts|bag|Nuts"}));
    // By name this entry would now come before peanut butter, but the saved row keeps its place at
    // the end of the open page.
    EXPECT_EQ(Shown(page.Rows()).back(), "3|Grandma's walnuts|bag|Nuts");
    // Saving entry 3 must leave the gram equivalent of entry 2 alone.
    EXPECT_EQ(support().GetGramsInOneUnit(2, "tbsp"), 16.0);
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(IngredientMasterPage, DeleteRemovesTheEntryAtOnceUnasked)
{
    CIngredientMasterPage page(context);
    EXPECT_TRUE(page.Delete(2));
    // ID 3 is kept after the deletion; the remaining entries are not renumbered.
    EXPECT_EQ(Master(), (std::vector<wxString>{"1|butter|lb|Dairy", "3|walnuts||Baking"}));
    EXPECT_EQ(Shown(page.Rows()), (std::vector<wxString>{"1|butter|lb|Dairy", "3|walnuts||Baking"}));
    // Its weights go with it: they do not pass to a later entry given the same ID.
    EXPECT_EQ(
        support().GetRecordCount("SELECT * FROM IngredientEquivalents WHERE IngredientMasterTableID = 2"), 0);
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(IngredientMasterPage, AnEntryMadeMeanwhileShowsOnAPageMadeLater)
{
    // The page has to exist before the entry is added, or its rows would already include it.
    CIngredientMasterPage page(context);
    // What the page's "New" does through the new-ingredient dialog.
    ASSERT_EQ(support().SetIngredientMasterEntry("pecans", 0, "Baking", "bag"), 4);
    EXPECT_EQ(page.Rows().size(), 3u);
    // A page built now reads the table afresh. In name order pecans falls between peanut butter
    // and walnuts, hence index 2.
    EXPECT_EQ(Shown(CIngredientMasterPage(context).Rows())[2], "4|pecans|bag|Baking");
}

TEST_F(IngredientMasterPage, LeavingRefillsTheListsLongestFirst)
{
    CIngredientMasterPage page(context);
    // Nothing changed on the page; the master changed behind it.
    panlark::test::AddMasterEntries(support(), {{4, "almond butter", "Health Food"}});
    page.Leave();
    // Exactly one hook call is expected, so leaving announces the new lists once.
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"IngredientListsChanged"}));
    std::vector<wxString> keywords;
    for (const panlark::CFillRow& row : context.IngredientKeywords())
        keywords.push_back(row.text);
    // The order is by length: 13 letters and spaces for almond butter and for peanut butter, 7 for
    // walnuts, 6 for butter.
    EXPECT_EQ(keywords, (std::vector<wxString>{"almond butter", "peanut butter", "walnuts", "butter"}));
    // Dairy, Condiments, Baking and Health Food: the added entry brought the fourth department.
    EXPECT_EQ(context.Lists().m_cboDepartments.size(), 4u);

    wxString dept;
    // The text contains both "peanut butter" and "butter". The longer keyword has to win, giving
    // entry 2 and not entry 1, which is why the list order matters.
    EXPECT_EQ(support().LookupIngredientMaster("2 T peanut butter", dept, context.IngredientKeywords()), 2);
    EXPECT_EQ(dept, "Condiments");
    EXPECT_EQ(support().LookupIngredientMaster("1 stick butter", dept, context.IngredientKeywords()), 1);
}

TEST_F(IngredientMasterPage, AFailedWriteIsReportedAndTheRowShowsTheTable)
{
    CIngredientMasterPage page(context);
    // RAISE(ABORT) makes SQLite fail the statement and undo its changes, so the table stays as it
    // was while the page sees a real write error.
    ASSERT_EQ(support().Execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON IngredientMasterTable "
                                "BEGIN SELECT RAISE(ABORT, 'locked'); END"),
              1);
    ASSERT_EQ(support().Execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON IngredientMasterTable "
                                "BEGIN SELECT RAISE(ABORT, 'locked'); END"),
              1);
    // One message is expected for the refused save and one for the refused delete, in the order of
    // the calls below.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not be stored")
        .ExpectMessage(CUserPrompt::Answer::Ok, "could not be deleted");

    // After a refused save the result is what the table still holds, not what was typed, so the
    // caller can put the old texts back.
    EXPECT_EQ(page.Save(1, {"sweet butter", "pound", "Dairy"}), (CMasterEntryTexts{"butter", "lb", "Dairy"}));
    EXPECT_EQ(Shown(page.Rows())[0], "1|butter|lb|Dairy");
    EXPECT_FALSE(page.Delete(3));
    EXPECT_EQ(page.Rows().size(), 3u);
    EXPECT_EQ(support().GetGramsInOneUnit(2, "tbsp"), 16.0);
    prompt.VerifyAllMet();

    // An entry deleted meanwhile loses its row.
    ASSERT_EQ(support().Execute("DROP TRIGGER refuse_delete"), 1);
    // The delete trigger had to be dropped for this to work. The update trigger is still there,
    // but it fires per matching row, so the save below fails because entry 3 is gone.
    ASSERT_EQ(support().Execute("DELETE FROM IngredientMasterTable WHERE ID = 3"), 1);
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not be stored");
    EXPECT_FALSE(page.Save(3, {"walnut halves", "", ""}));
    // The failed save takes the stale row off the page: three rows become two.
    EXPECT_EQ(page.Rows().size(), 2u);
}

} // namespace ingredient_master_page_test
