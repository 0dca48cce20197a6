#include "core/db/ADORecordset.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/ShoppingList.h"
#include "core/xml/Markup.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <clocale>
#include <filesystem>
#include <string>

namespace shopping_list_file_test
{

using panlark::test::CScratchSupport;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;
using panlark::test::ReadBytes;

namespace
{

const wxString kFixture = wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/pks/three-lines.pks";
const wxString kTitle = "Nan's \"best\" muffins";
const wxString kHomeBox = "/home/cook/My Panlark Recipes/Rbox/standard/standard.crb";
const wxString kWindowsBox = "C:\\Users\\cook\\Documents\\My Panlark Recipes\\Rbox\\standard.crb";

// The save date is written in the user's short date form; the fixture holds the "C" one.
class CCTimeLocale
{
public:
    CCTimeLocale() : m_previous(std::setlocale(LC_TIME, nullptr)) { std::setlocale(LC_TIME, "C"); }
    ~CCTimeLocale() { std::setlocale(LC_TIME, m_previous.c_str()); }

private:
    std::string m_previous;
};

// The three lines of the fixture, as the list held them when it was saved.
void AddThreeLines(CShoppingList& list)
{
    list.AddLine(7, 1.5, "c", "flour", "Baking", "sifted", kTitle, 21, 3, kHomeBox, 3, "", 0);
    list.AddLine(8, 1.0 / 3.0, "tbsp", "Ben & Jerry's <b>", "Unassigned", "ask a@b.example", kTitle, 22, 3,
                 kWindowsBox, -1, "", 1);
    list.AddLine(9, 0.0, "", wxString::FromUTF8("crème fraîche"), "Dairy", "", "- Added Manually -", -1, -1,
                 "", -1, "", 0);
}

const wxDateTime kSaveDay(14, wxDateTime::Mar, 2025);

int RowCount(CSupportDB& support)
{
    return support.GetIntValue("SELECT count(*) FROM ShoppingList");
}

// A list of one line naming the box, written and read back: the box the read line names.
wxString BoxAfterRoundTrip(const wxString& boxPath, const wxString& recipeBoxFolder)
{
    CShoppingList written;
    written.AddLine(1, 1.0, "", "salt", "", "", "Soup", 1, 1, boxPath, 0, "", 0);
    CScratchSupport scratch;
    CShoppingList read;
    EXPECT_EQ(read.LoadFromFile(written.ToFileXml(kSaveDay), scratch.support, recipeBoxFolder), 1);
    EXPECT_EQ(read.GetLine(0).ItemName, "salt");
    EXPECT_EQ(scratch.support.GetStringValue("SELECT CookbookFile FROM ShoppingList"),
              read.GetLine(0).CookbookFile);
    return read.GetLine(0).CookbookFile;
}

} // namespace

TEST(ShoppingListFile, ThreeLinesAreWrittenAsTheHandWrittenFileAndReadBack)
{
    CCTimeLocale cTime;
    CShoppingList list;
    AddThreeLines(list);
    CTempDir dir;
    const wxString path = dir.File("list.pks");
    ASSERT_TRUE(list.SaveToFile(path, kSaveDay));
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFixture));

    // Read into a table that already holds rows with the file's ids: every line gets a new one.
    CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    for (int id : {7, 8})
        ASSERT_EQ(support.InsertShoppingListItem(id, "1", 1.0, "", "old", "", "", 0, 0, -1, "", "Unassigned"),
                  0);
    wxString text;
    ASSERT_TRUE(panlark::ReadMarkupFile(kFixture, text));
    CShoppingList read;
    EXPECT_EQ(read.LoadFromFile(text, support, "/home/cook/My Panlark Recipes/Rbox"), 3);
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(RowCount(support), 5);

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const CShoppingListLine& original = list.GetLine(i);
        const CShoppingListLine& line = read.GetLine(i);
        EXPECT_EQ(line.ShoppingListID, 9 + i);
        EXPECT_NEAR(line.QtyToBuy, original.QtyToBuy, 1e-6);
        for (auto field :
             {&CShoppingListLine::UnitOfMeasure, &CShoppingListLine::ItemName, &CShoppingListLine::Notes,
              &CShoppingListLine::RecipeTitle, &CShoppingListLine::Dept, &CShoppingListLine::TextQty})
            EXPECT_EQ(line.*field, original.*field);
        for (auto field : {&CShoppingListLine::IngredientLineID, &CShoppingListLine::RecipeID,
                           &CShoppingListLine::IngredientMasterID, &CShoppingListLine::Marked})
            EXPECT_EQ(line.*field, original.*field);

        CADORecordset rs(&support);
        ASSERT_TRUE(
            rs.Open("SELECT ItemName, TextQty, CookbookFile FROM ShoppingList WHERE ShoppingListID = ?",
                    {line.ShoppingListID}));
        wxString item, textQty, box;
        rs.GetFieldValue(0, item);
        rs.GetFieldValue(1, textQty);
        rs.GetFieldValue(2, box);
        EXPECT_EQ(item, original.ItemName);
        EXPECT_EQ(textQty, original.TextQty);
        EXPECT_EQ(box, line.CookbookFile);
    }
    // A box inside the recipe-box folder stands; a Windows peer's path names no box here.
    EXPECT_EQ(read.GetLine(0).CookbookFile, kHomeBox);
    EXPECT_EQ(read.GetLine(1).CookbookFile, "");
}

TEST(ShoppingListFile, SpecialCharactersGoThroughTildeCodesAndBack)
{
    CShoppingList list;
    const wxString text = "it's a \"big\" deal @ <home> & more";
    list.AddLine(1, 2.0, text, text, text, text, text, 0, 0, "", 0, "", 0);
    const wxString document = list.ToFileXml(kSaveDay);
    EXPECT_NE(
        document.Find("<ITEMNAME>it~quotes a ~doublequotebig~doublequote deal ~~at; ~~lthome&gt; &amp; more"
                      "</ITEMNAME>"),
        wxNOT_FOUND);

    CScratchSupport scratch;
    CShoppingList read;
    ASSERT_EQ(read.LoadFromFile(document, scratch.support, wxString()), 1);
    for (auto field : {&CShoppingListLine::UnitOfMeasure, &CShoppingListLine::ItemName,
                       &CShoppingListLine::Notes, &CShoppingListLine::RecipeTitle, &CShoppingListLine::Dept})
        EXPECT_EQ(read.GetLine(0).*field, text);

    // Two apostrophes in a row read back as one, as the files' peers wrote them.
    read.Clear();
    ASSERT_EQ(read.LoadFromFile("<SHOPPINGLIST><SAVEDATE/><SHOPPINGLISTID>1</SHOPPINGLISTID>"
                                "<QTYTOBUY>x</QTYTOBUY><ITEMNAME>O''Brien~quotes</ITEMNAME></SHOPPINGLIST>",
                                scratch.support, wxString()),
              1);
    EXPECT_EQ(read.GetLine(0).ItemName, "O'Brien's");
    EXPECT_EQ(read.GetLine(0).QtyToBuy, 0.0);
}

// A file keeps each number to six decimals: a line's text that says its number to those stands as
// written, and the line keeps the number the text says, so that the list (the grid, its print and
// the combined view) shows that text and a list saved and opened again shows it too. A text that
// says another number gives way to the file's number.
TEST(ShoppingListFile, AWrittenAmountThatSaysTheNumberToSixDecimalsStands)
{
    const struct
    {
        const char* textQty;
        const char* qtyToBuy;
        const char* unit;
        const char* shown;
    } cases[] = {
        {"1/3", "0.333333", "lb", "1/3"},
        {"1/6", "0.166667", "c", "1/6"},
        {"2/3", "0.666667", "lb", "2/3"},
        {"1/7", "0.142857", "c", "1/7"},
        {"1/3-1/2", "0.333333", "c", "1/3-1/2"},
        {"about 1/2", "0.500000", "c", "about 1/2"},
        {"2 or 3", "2.000000", "", "2 or 3"},
        {"1 (15 oz)", "1.000000", "can", "1 (15 oz)"},
        {"1/3", "0.333334", "lb", "0.33"}, // 6.7e-7 off: not the number
        {"1/3", "0.500000", "lb", "1/2"},
        {"", "0.750000", "c", "3/4"},
        {"1/3-1/2", "0.500000", "c", "1/2"}, // a range of another number is not the amount
        {"1 - 1/2", "1.500000", "c", "1 - 1/2"},
        {"1 - 1/2", "1.000000", "c", "1 - 1/2"}, // written when the hyphen made a range from 1
        {"1 -1/2", "1.000000", "c", "1 -1/2"},
        {"1 - 2", "2.000000", "c", "2"},
    };
    CScratchSupport scratch;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.textQty) + " beside " + c.qtyToBuy);
        ASSERT_GE(scratch.support.Execute("DELETE FROM ShoppingList"), 0);
        const wxString file = wxString::Format(
            "<SHOPPINGLIST>\r\n<SAVEDATE>03/14/25</SAVEDATE>\r\n<SHOPPINGLISTID>4</SHOPPINGLISTID>"
            "\r\n<QTYTOBUY>%s</QTYTOBUY>\r\n<UNITOFMEASURE>%s</UNITOFMEASURE>\r\n<ITEMNAME>"
            "butter</ITEMNAME>\r\n<TEXTQTY>%s</TEXTQTY>\r\n</SHOPPINGLIST>\r\n",
            c.qtyToBuy, c.unit, c.textQty);
        CShoppingList read;
        ASSERT_EQ(read.LoadFromFile(file, scratch.support, wxString()), 1);
        EXPECT_EQ(CShoppingList::ShownQuantity(read.GetLine(0)), c.shown) << "the list read";
        // The caller shows the list from the table.
        CShoppingList list;
        ASSERT_EQ(scratch.support.LoadShoppingList(list), 1);
        EXPECT_EQ(CShoppingList::ShownQuantity(list.GetLine(0)), c.shown) << "the list";
        ASSERT_EQ(scratch.support.LoadConsolidatedShoppingList(list), 1);
        EXPECT_EQ(CShoppingList::ShownQuantity(list.GetLine(0)), c.shown) << "the combined list";

        // Saved and opened again.
        ASSERT_EQ(scratch.support.LoadShoppingList(list), 1);
        const wxString saved = list.ToFileXml(kSaveDay);
        ASSERT_GE(scratch.support.Execute("DELETE FROM ShoppingList"), 0);
        CShoppingList opened;
        ASSERT_EQ(opened.LoadFromFile(saved, scratch.support, wxString()), 1);
        ASSERT_EQ(scratch.support.LoadShoppingList(list), 1);
        EXPECT_EQ(CShoppingList::ShownQuantity(list.GetLine(0)), c.shown) << "saved and opened again";
        EXPECT_EQ(list.ToFileXml(kSaveDay), saved) << "and saved again";
    }
}

TEST(ShoppingListFile, ABoxPathFromAFileNamesABoxOnlyInsideTheRecipeBoxFolder)
{
    CTempDir dir;
    const wxString rbox = dir.File("Rbox");
    std::filesystem::create_directories(panlark::ToFsPath(rbox + "/standard"));
    std::filesystem::create_directories(panlark::ToFsPath(dir.File("elsewhere")));
    std::filesystem::create_directory_symlink(panlark::ToFsPath(dir.File("elsewhere")),
                                              panlark::ToFsPath(rbox + "/link"));
    const struct
    {
        wxString path;
        bool kept;
    } cases[] = {
        {rbox + "/standard/standard.crb", true},
        {rbox + "/Family.CRB", true},
        {rbox + "/standard/../../elsewhere/x.crb", false},
        {rbox + "/link/x.crb", false}, // a link that leads out
        {rbox + "/standard/notes.txt", false},
        {dir.File("Rbox.crb"), false},
        {"Rbox/standard/standard.crb", false}, // relative
        {kWindowsBox, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxAfterRoundTrip(c.path, rbox), c.kept ? c.path : wxString()) << c.path;
    // A box path is never trusted when no recipe-box folder is known.
    EXPECT_EQ(BoxAfterRoundTrip(rbox + "/standard/standard.crb", wxString()), "");
}

// A character reference to no character a document may hold reads as U+FFFD, the rest of the
// text kept, and the one message after the file is read says how many there were, as a recipe
// file's report says it. TAB, LF and CR stay what they are.
TEST(ShoppingListFile, ReferencesToNoCharacterReadAsAReplacementAndAreTold)
{
    const wxString replacement = wxString::FromUTF8("\xEF\xBF\xBD");
    const struct
    {
        const char* written;
        wxString read;
        wxString told; // "" for no message
    } cases[] = {
        {"&#x1;", replacement,
         L"The shopping list: the character reference &#x1; names no character; it was read as \uFFFD."},
        {"&#x1D;", replacement, "the character reference &#x1D; names no character"},
        {"&#xFFFE;", replacement, "the character reference &#xFFFE; names no character"},
        {"&#xFFFF;", replacement, "the character reference &#xFFFF; names no character"},
        {"&#0;", replacement, "the character reference &#0; names no character"},
        {"&#xD800;", replacement, "the character reference &#xD800; names no character"},
        {"&#x110000;", replacement, "the character reference &#x110000; names no character"},
        {"&#x2;&#31;", replacement + replacement,
         L"The shopping list: 2 character references name no character (the first: &#x2;); each was read "
         L"as \uFFFD."},
        {"&#9;", "\t", ""},
        {"&#10;", "\n", ""},
        {"&#13;", "\r", ""},
        {"&#x20;", " ", ""},
        {"&#xE9;", wxString::FromUTF8("\xC3\xA9"), ""},
        {"&#xFFFD;", replacement, ""}, // the replacement itself is a character
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        CScriptedPrompt prompt;
        if (!c.told.empty())
            prompt.ExpectMessage(CUserPrompt::Answer::Ok, c.told);
        CScratchSupport scratch;
        CShoppingList list;
        ASSERT_EQ(list.LoadFromFile(wxString("<SHOPPINGLIST><SAVEDATE/><SHOPPINGLISTID>1</SHOPPINGLISTID>"
                                             "<ITEMNAME>tea ") +
                                        c.written + " bags</ITEMNAME></SHOPPINGLIST>",
                                    scratch.support, wxString()),
                  1);
        EXPECT_EQ(list.GetLine(0).ItemName, "tea " + c.read + " bags");
        prompt.VerifyAllMet();
    }
}

TEST(ShoppingListFile, TextThatIsNoShoppingListAddsNothing)
{
    for (const wxString& text :
         {wxString(), wxString("not xml at all"), wxString("<RECIPE><TITLE>x</TITLE></RECIPE>"),
          wxString("<A><SHOPPINGLIST><SHOPPINGLISTID>1</SHOPPINGLISTID></SHOPPINGLIST></A>"),
          wxString("<SHOPPINGLIST><SHOPPINGLISTID>1</SHOPPINGLISTID>")})
    {
        CScriptedPrompt prompt;
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not read Panlark Shopping List.");
        CScratchSupport scratch;
        CShoppingList list;
        EXPECT_EQ(list.LoadFromFile(text, scratch.support, wxString()), -1) << text;
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(RowCount(scratch.support), 0);
    }
}

TEST(ShoppingListFile, AnEmptyListIsTheRootAndItsDateAndReadsAsNothing)
{
    CCTimeLocale cTime;
    const wxString document = CShoppingList().ToFileXml(kSaveDay);
    EXPECT_EQ(document, "<SHOPPINGLIST>\r\n<SAVEDATE>03/14/25</SAVEDATE>\r\n</SHOPPINGLIST>\r\n");
    CScratchSupport scratch;
    CShoppingList list;
    EXPECT_EQ(list.LoadFromFile(document, scratch.support, wxString()), 0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ShoppingListFile, SavingReplacesTheWholeFileOrTellsWhyNot)
{
    CTempDir dir;
    const wxString path = dir.File("week.pks");
    CShoppingList ten;
    for (int i = 0; i < 10; ++i)
        ten.AddLine(i, 1.0, "", "old item", "", "", "", 0, 0, "", 0, "", 0);
    ASSERT_TRUE(ten.SaveToFile(path, kSaveDay));
    CShoppingList two;
    two.AddLine(1, 1.0, "", "new item", "", "", "", 0, 0, "", 0, "", 0);
    two.AddLine(2, 1.0, "", "new item", "", "", "", 0, 0, "", 0, "", 0);
    ASSERT_TRUE(two.SaveToFile(path, kSaveDay));
    EXPECT_EQ(ReadBytes(path), std::string(two.ToFileXml(kSaveDay).utf8_string()));

    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not create file in " + dir.PathText());
    EXPECT_FALSE(two.SaveToFile(dir.PathText(), kSaveDay));
}

} // namespace shopping_list_file_test
