/*
 * Checks the shopping list in memory, with no support database: lines go in through AddLine, which
 * settles their item, notes and quantity text, and come out as stored lines, grid rows, a
 * printable HTML table or the web document. The tests share no list, so they can run in any order.
 * The renderings are compared as whole strings or cell by cell, so a change to their markup,
 * spacing or column order must be made here too.
 */
#include "core/support/ShoppingList.h"

#include <gtest/gtest.h>

namespace shopping_list_model_test
{

namespace
{

// A line with only the values a rendering reads.
void Add(CShoppingList& list, int id, double qty, const wxString& unit, const wxString& item,
         const wxString& notes = wxString(), const wxString& dept = wxString())
{
    // AddLine takes the department before the notes, the reverse of this helper. The empty
    // quantity text leaves AddLine to write one from the number.
    list.AddLine(id, qty, unit, item, dept, notes, "Pie", 0, 0, wxString(), 0, wxString(), 0);
}

} // namespace

// An item name is trimmed at both ends, while notes beside a named item keep their blanks. With no
// name and a quantity, the trimmed notes become the item and the notes are emptied; at quantity 0
// they stay notes, only trimmed.
TEST(ShoppingListModel, AddLineTrimsTheItemAndNamesItFromItsNotes)
{
    const struct
    {
        const char* item;
        const char* notes;
        double qty;
        const char* expectedItem;
        const char* expectedNotes;
        const char* expectedTextQty;
    } cases[] = {
        {"  eggs \t", " large ", 2.0, "eggs", " large ", "2"},
        {"", "  chopped parsley ", 1.0, "chopped parsley", "", "1"},
        {"  ", " chopped parsley ", 0.0, "", "chopped parsley", "0"}, // no quantity: no item made
        {"", "   ", 1.0, "", "", "1"},
        {"milk", "", 1.5, "milk", "", "1 1/2"},
        {"rice", "", 0.35, "rice", "", "0.35"}, // the list's own text, as every amount is written
    };
    for (const auto& c : cases)
    {
        CShoppingList list;
        // A quantity text that does not say the number is made from the number.
        EXPECT_EQ(list.AddLine(5, c.qty, "c", c.item, "Dairy", c.notes, "Pie", 6, 7, "/b.crb", 8, "99", 1),
                  1);
        const CShoppingListLine& line = list.GetLine(0);
        EXPECT_EQ(line.ItemName, c.expectedItem) << c.item;
        EXPECT_EQ(line.Notes, c.expectedNotes) << c.item;
        EXPECT_EQ(line.TextQty, c.expectedTextQty) << c.item;
        EXPECT_EQ(line.ShoppingListID, 5);
        // The ids passed in are all different (5, 6, 7, 8), so a mix-up of neighbouring arguments
        // would show.
        EXPECT_EQ(line.IngredientMasterID, 8);
        EXPECT_EQ(line.CookbookFile, "/b.crb");
        EXPECT_EQ(line.Marked, 1);
    }
}

TEST(ShoppingListModel, AFullListDropsFurtherLinesAndClearStartsAgain)
{
    CShoppingList list;
    for (int i = 1; i <= CShoppingList::kMaxLines; ++i)
        ASSERT_EQ(list.AddLine(i, 1.0, "", "item", "", "", "", 0, 0, "", 0, "", 0), i);
    // A refused line still returns the count, 10000, so the return value alone does not tell that
    // it was dropped.
    EXPECT_EQ(list.AddLine(-5, 2.0, "", "one too many", "", "", "", 0, 0, "", 0, "", 0), 10000);
    EXPECT_EQ(list.GetCount(), 10000);
    EXPECT_EQ(list.GetLine(9999).ShoppingListID, 10000);
    EXPECT_EQ(list.GetLine(9999).ItemName, "item");

    EXPECT_EQ(list.Clear(), 0);
    EXPECT_EQ(list.GetCount(), 0);
    // After Clear the count starts over: this line is the first again, at index 0.
    EXPECT_EQ(list.AddLine(42, 0.5, "c", "sugar", "", "", "", 0, 0, "", 0, "", 0), 1);
    EXPECT_EQ(list.GetLine(0).ShoppingListID, 42);
    EXPECT_EQ(list.GetLine(0).TextQty, "1/2");
}

TEST(ShoppingListModel, GridRowsShowNoQuantityForZero)
{
    CShoppingList list;
    Add(list, 3, 0.0, "pinch", "salt", "", "Spices");
    Add(list, 4, 0.5, "c", "sugar", "fine", "Baking");
    Add(list, 5, 1.0 / 3.0, "c", "milk");
    Add(list, 6, 0.00001, "", "dust"); // comes to nothing at four decimals
    // The row already there must go: 4 rows are expected afterwards, not 5.
    panlark::CFillRows rows{{"old row", 1, 0, {}}};
    EXPECT_EQ(list.FillListCtrl(rows), 4);
    ASSERT_EQ(rows.size(), 4u);
    // The grid blanks a zero, though AddLine stores the text "0" for it.
    EXPECT_EQ(rows[0].text, "");
    EXPECT_EQ(rows[0].id, 3);
    EXPECT_EQ(rows[0].image, 17);
    EXPECT_EQ(rows[0].subItems, (std::vector<wxString>{"pinch", "salt", "", "Spices"}));
    EXPECT_EQ(rows[1].text, "1/2");
    EXPECT_EQ(rows[1].subItems, (std::vector<wxString>{"c", "sugar", "fine", "Baking"}));
    EXPECT_EQ(rows[2].text, "1/3");
    EXPECT_EQ(rows[3].text, "");
}

TEST(ShoppingListModel, HtmlTableEscapesItsTextsAndSkipsBlankLines)
{
    CShoppingList list;
    Add(list, 1, 0.5, "c", "Ben & Jerry's", "<script>", "Frozen \"A\"");
    Add(list, 2, 0.0, "", "", "", "Nowhere"); // nothing to buy: no row, no colour change
    Add(list, 3, 0.0, "cup", "salt", "", "Spices");
    Add(list, 4, 2.0, "", "eggs");
    EXPECT_EQ(
        list.ToHtmlTable(),
        "<table border=0 cellpadding=1 cellspacing=0><tr><td bgcolor=#000084 width=60%>&nbsp;&nbsp;&nbsp;"
        "&nbsp;<U><B><font color=#FFFFFF face=verdana>Item</FONT></B></U></td><td bgcolor=#000084 "
        "width=40%><U><B><font color=#FFFFFF  face=verdana>Dept</font></B></U></td></tr>"
        "<TR><TD  bgcolor = #FFFFFF><FONT SIZE=-1  face=verdana>___ Ben &amp; Jerry&#39;s&nbsp;<i>"
        "&lt;script&gt;</i>&nbsp;&nbsp;(1/2 c)</FONT></TD><TD bgcolor = #FFFFFF><FONT SIZE=-1  "
        "face=verdana>Frozen &quot;A&quot;</FONT></TD> </TR>"
        "<TR><TD  bgcolor=#F0FAFF><FONT SIZE=-1  face=verdana>___ salt&nbsp;<i></i>&nbsp;&nbsp;(cup)"
        "</FONT></TD><TD bgcolor=#F0FAFF><FONT SIZE=-1  face=verdana>Spices</FONT></TD> </TR>"
        "<TR><TD  bgcolor = #FFFFFF><FONT SIZE=-1  face=verdana>___ eggs&nbsp;<i></i>&nbsp;&nbsp;(2)"
        "</FONT></TD><TD bgcolor = #FFFFFF><FONT SIZE=-1  face=verdana></FONT></TD> </TR>"
        "</TABLE>");
}

TEST(ShoppingListModel, WebDocumentEscapesForTheSite)
{
    CShoppingList list;
    // Added directly, since the helper's fixed title has no apostrophe to encode.
    list.AddLine(1, 0.0, "cup", "Ben & Jerry's", "Frozen", "\"big\" <tub>", "Mom's pie", 0, 0, "", 0, "", 0);
    const wxDateTime day(14, wxDateTime::Mar, 2025);
    // FormatDate follows the locale, so the expected date is worked out the same way rather than
    // written down.
    const wxString date = day.FormatDate();
    // Ampersands and angle brackets are escaped twice, "&" to "&amp;" to "&amp;amp;"; an
    // apostrophe becomes ~quotes and a double quote stays. Unlike the grid and the print, this
    // document writes a zero quantity: "0 cup".
    EXPECT_EQ(list.ToWebXml(day), "<ShoppingList>\r\n"
                                  "<ShoppingListLine>\r\n"
                                  "<TextAmt>0 cup</TextAmt>\r\n"
                                  "<ItemName>Ben &amp;amp; Jerry~quotes</ItemName>\r\n"
                                  "<Dept>Frozen</Dept>\r\n"
                                  "<DateAdded>" +
                                      date +
                                      "</DateAdded>\r\n"
                                      "<Notes>\"big\" &amp;lt;tub&amp;gt;</Notes>\r\n"
                                      "<RecipeTitle>Mom~quotes pie</RecipeTitle>\r\n"
                                      "</ShoppingListLine>\r\n"
                                      "</ShoppingList>\r\n");
    EXPECT_EQ(CShoppingList().ToWebXml(day), "<ShoppingList/>\r\n");
}

} // namespace shopping_list_model_test
