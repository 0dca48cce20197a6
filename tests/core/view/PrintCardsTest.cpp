#include "core/app/AppContext.h"
#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/recipe/Recipe.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <vector>

namespace print_cards_test
{

namespace
{

const wxString kPageBreak = "<P style='page-break-after:always;'></P>";
const wxString kSmallCardTop =
    "<table style='border: 1px dashed #C0C0C0' cellSpacing=2 cellPadding=2 width=483>";
const wxString kSmallContinuation =
    "<table style='border: 1px dashed #C0C0C0' cellSpacing=0 cellPadding=0 width=483>";
// A filler row reads as a direction row of an empty line.
const wxString kFillerRow =
    "<tr><td class=print_body1 colSpan=2><font face=Verdana size=1>&nbsp;</font></td></tr>";

size_t Count(const wxString& text, const wxString& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++count;
    return count;
}

CRecipe Toast()
{
    CRecipe recipe;
    recipe.Reset();
    recipe.Title = "Toast & Jam";
    recipe.YieldText = "2 Slices";
    recipe.Cuisine = "Uncategorized";
    recipe.PrimaryIngredient = "Bread";
    recipe.ScaleMultiple = 1.0;
    recipe.Instructions = "Toast the bread.\r\nSpread the butter, then the jam.";
    recipe.Source = "Me & Mum";
    recipe.Ingredients.AddLine(false, "", "slices", "bread", "", 2.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "tbsp", "butter", "soft", 1.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "tbsp", "jam", "<any>", 1.5, 0, 0.0, -1, false);
    recipe.Categories.Add("Breakfast");
    recipe.Categories.Add("Quick");
    return recipe;
}

// A recipe whose directions run to the given number of printed lines.
CRecipe WithDirectionLines(int lines)
{
    CRecipe recipe = Toast();
    recipe.Categories.Clear();
    recipe.Instructions.clear();
    for (int i = 1; i <= lines - 2; ++i) // the source adds a blank line and its own
        recipe.Instructions << "Step " << i << (i < lines - 2 ? "\n" : "");
    return recipe;
}

std::vector<wxString> Wrapped(const wxString& text)
{
    std::vector<wxString> lines;
    CRecipe::WrapText(text, lines);
    return lines;
}

} // namespace

TEST(PrintCards, ASmallCardIsTheHandWrittenCard)
{
    wxString expected = wxString::FromUTF8(panlark::test::ReadBytes(
        wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/html/card-small-toast.expected.htm"));
    ASSERT_FALSE(expected.empty());
    expected.Replace("\n", "");
    CRecipe recipe = Toast();
    EXPECT_EQ(recipe.ToPrintHtmlSmall(), expected);
    // The cards are the renderer's modes 1 and 2; their pictures are named where they lie, the
    // data folder's page pictures.
    CAppContext app;
    CRecipe again = Toast();
    const wxString pictures = panlark::FileUrl(
        panlark::JoinPath(panlark::JoinPath(app.Settings().GetDataFolder(), "htm"), "images"));
    expected.Replace("src=", "src=" + pictures + "/");
    EXPECT_EQ(again.ToHtml(app, 1, false, 0, 0, false, "", false, false, false, false), expected);
}

TEST(PrintCards, TheLargeCardHasItsOwnSizesAndTags)
{
    CRecipe recipe = Toast();
    const wxString card = recipe.ToPrintHtmlLarge();
    EXPECT_EQ(Count(card, "size=1"), 0u);
    EXPECT_EQ(Count(card, "width=483"), 0u);
    EXPECT_EQ(Count(card, "<table style='border: 1px dashed #C0C0C0' cellSpacing=2 cellPadding=2 width=575>"),
              1u);
    EXPECT_NE(card.find("<img height=3 src=cleardot.gif width=1><//font><//td><//tr>"), wxString::npos);
    EXPECT_NE(card.find("<font face=Verdana color=#C00000>Toast &amp; Jam<//font><//b><//td><//tr>"),
              wxString::npos);
    EXPECT_NE(card.find("<img height=5 src=cleardot.gif width=10><//font><//td></tr>"), wxString::npos);
    EXPECT_NE(
        card.find(
            "Spread the butter, then the jam.</font></td></tr><tr><td class=print_body1 colSpan=2><font "
            "face=Verdana size=2>Source: <i>Me &amp; Mum</i></font>"),
        wxString::npos);
    // Rows start at 3 and the card is filled to 19: 3 + 2 right-hand lines + 4 + 5 direction lines
    // leaves 5 filler rows (beside the empty line before the keywords), then the large card's
    // spacer.
    wxString filler = kFillerRow;
    filler.Replace("size=1", "size=2");
    EXPECT_EQ(Count(card, filler), 1u + 5u);
    EXPECT_NE(card.find("<img height=38 src=cleardot.gif width=1>"), wxString::npos);

    // No source: no "Source: " line.
    recipe.Source = "  ";
    EXPECT_EQ(recipe.ToPrintHtmlLarge().find("Source: "), wxString::npos);
}

TEST(PrintCards, CardsBreakThePageAfterTheThirdSmallOrTheSecondLargeCard)
{
    CRecipe record = Toast();
    record.ResetPrintCardCount();
    std::vector<size_t> breaks;
    for (int card = 1; card <= 6; ++card)
        breaks.push_back(Count(record.ToPrintHtmlSmall(), kPageBreak));
    EXPECT_EQ(breaks, (std::vector<size_t>{0, 0, 1, 0, 0, 1}));

    record.ResetPrintCardCount();
    breaks.clear();
    for (int card = 1; card <= 4; ++card)
        breaks.push_back(Count(record.ToPrintHtmlLarge(), kPageBreak));
    EXPECT_EQ(breaks, (std::vector<size_t>{0, 1, 0, 1}));

    // A new run starts a new page, whatever the last run left.
    record.ToPrintHtmlLarge();
    record.ResetPrintCardCount();
    EXPECT_EQ(Count(record.ToPrintHtmlLarge(), kPageBreak), 0u);
}

TEST(PrintCards, AnOddNumberOfLinesLeavesAnEmptyBulletRowOnTheLeft)
{
    CRecipe recipe = Toast();
    recipe.Ingredients.Clear();
    for (const char* name : {"one", "two", "three", "four", "five"})
        recipe.Ingredients.AddLine(false, "", "", name, "", 1.0, 0, 0.0, -1, false);
    const wxString card = recipe.ToPrintHtmlSmall();
    const size_t columnChange = card.find("<font face=Verdana size=1 color=#CC6600>&nbsp;</font>");
    const size_t emptyRow = card.find("&nbsp;</span>&nbsp;</font>");
    ASSERT_NE(columnChange, wxString::npos);
    EXPECT_LT(card.find("1  one "), emptyRow);
    EXPECT_LT(card.find("1  two "), emptyRow);
    EXPECT_LT(emptyRow, columnChange);
    for (const char* name : {"1  three ", "1  four ", "1  five "})
        EXPECT_GT(card.find(name), columnChange) << name;
    EXPECT_EQ(Count(card, wxString::FromUTF8("\xE2\x80\xA2&nbsp;</span>")), 5u);

    // An even number: no empty row.
    recipe.Ingredients.AddLine(false, "", "", "six", "", 1.0, 0, 0.0, -1, false);
    EXPECT_EQ(recipe.ToPrintHtmlSmall().find("&nbsp;</span>&nbsp;</font>"), wxString::npos);
}

TEST(PrintCards, TheInformationRowAndTheKeywords)
{
    CRecipe recipe = Toast();
    recipe.Cuisine = "Uncategorized Italian";
    recipe.Title = "<script>x()</script>";
    wxString card = recipe.ToPrintHtmlSmall();
    EXPECT_NE(card.find("<b>2 Slices</b>&nbsp;&nbsp; Italian&nbsp;&nbsp;Bread<//font>"), wxString::npos);
    EXPECT_NE(card.find("&lt;script&gt;x()&lt;/script&gt;"), wxString::npos);
    EXPECT_EQ(card.find("<script>"), wxString::npos);

    // With no categories the directions end with the source.
    recipe.Categories.Clear();
    card = recipe.ToPrintHtmlSmall();
    EXPECT_EQ(card.find("Keywords"), wxString::npos);
    EXPECT_NE(
        card.find(
            "<i>Me &amp; Mum</i></font></td></tr><tr><td class=print_body1 colSpan=2><font face=Verdana "
            "size=1>&nbsp;</font></td></tr>"),
        wxString::npos);
}

// A card's yield is that of the amounts printed under it: the yield text scaled as an amount is,
// a range end by end and its words kept; as written at the scale 1.
TEST(PrintCards, TheYieldIsScaledWithTheAmounts)
{
    struct Case
    {
        const char* yield;
        double scale;
        const char* printed;
    };
    const Case cases[] = {
        {"4 Servings", 1.5, "6 Servings"},
        {"4 Servings", 1.0, "4 Servings"},
        {" 4  servings ", 1.0, " 4  servings "}, // as written
        {"Serves 4-6", 0.5, "Serves 2-3"},
        {"Makes 1 1/2 dozen", 2.0, "Makes 3 dozen"},
        {"1 (9-inch) pie", 2.0, "2 (9-inch) pie"}, // a size in brackets stays
        {"2 loaves", 0.25, "1/2 loaves"},
        {"One big bowl", 3.0, "One big bowl"}, // words without a number
        {"", 2.0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s at %g", c.yield, c.scale));
        CRecipe recipe = Toast();
        recipe.YieldText = c.yield;
        recipe.ScaleMultiple = c.scale;
        const wxString row = "<b>" + panlark::EscapeHtml(c.printed) + "</b>&nbsp;&nbsp;";
        for (const wxString& card : {recipe.ToPrintHtmlSmall(), recipe.ToPrintHtmlLarge()})
            EXPECT_NE(card.find(row), wxString::npos) << card.Mid(card.find("print_bodysmall3"), 120);
    }
    // The amounts beside it, for the record: 2 slices of bread made 3.
    CRecipe recipe = Toast();
    recipe.ScaleMultiple = 1.5;
    const wxString card = recipe.ToPrintHtmlSmall();
    EXPECT_NE(card.find("<b>3 Slices</b>"), wxString::npos);
    EXPECT_NE(card.find("3 slices bread"), wxString::npos);
}

TEST(PrintCards, ALongRecipeContinuesOnFurtherCards)
{
    // Rows: 6 at the ingredients, 2 right-hand lines, 4 for the directions' head: the 9th direction
    // line makes 21, past the limit of 20, so the card ends there (no filler row: it is full).
    CRecipe recipe = WithDirectionLines(9);
    wxString card = recipe.ToPrintHtmlSmall();
    EXPECT_EQ(Count(card, kSmallCardTop), 1u);
    EXPECT_EQ(Count(card, kSmallContinuation), 1u);
    const size_t continuation = card.find(kSmallContinuation);
    EXPECT_GT(continuation, card.find("<i>Me &amp; Mum</i>"));
    EXPECT_EQ(Count(card.Left(continuation), kFillerRow), 1u); // the empty line before the source
    // The new card is empty: its rows start at 0, so it is filled with 21 rows.
    EXPECT_EQ(Count(card.Mid(continuation), kFillerRow), 21u);

    // One line fewer fits on one card, with one filler row.
    recipe = WithDirectionLines(8);
    card = recipe.ToPrintHtmlSmall();
    EXPECT_EQ(Count(card, kSmallContinuation), 0u);
    EXPECT_EQ(Count(card, kFillerRow), 1u + 1u);

    // Continuation cards count towards the page: a recipe on two cards and a third card fill it.
    CRecipe record = WithDirectionLines(9);
    record.ResetPrintCardCount();
    EXPECT_EQ(Count(record.ToPrintHtmlSmall(), kPageBreak), 0u);
    EXPECT_EQ(Count(record.ToPrintHtmlSmall(), kPageBreak), 1u);
}

TEST(PrintCards, DirectionsWrapAfterSeventyCharacters)
{
    const wxString a71(wxString('a', 71));
    const struct
    {
        wxString text;
        std::vector<wxString> lines;
    } cases[] = {
        // A blank as the 71st character does not yet break; the next breaking character does.
        {wxString('a', 70) + " bbbbb,ccc", {wxString('a', 70) + " bbbbb,", "ccc"}},
        {a71 + "x y", {a71 + "x ", "y"}},
        {a71 + ";z", {a71 + ";", "z"}},
        {a71 + ".z", {a71 + ".", "z"}},
        {a71 + "-z", {a71 + "-", "z"}},
        {a71 + "!z", {a71 + "!z"}},
        {wxString('a', 75) + " " + wxString('b', 74), {wxString('a', 75) + " ", wxString('b', 74)}},
        // Line feeds end lines, empty ones too; carriage returns are dropped; the rest is trimmed.
        {"one\r\n\r\ntwo  ", {"one", "", "two"}},
        {"line\n", {"line"}},
        {"  \n  x  ", {"  ", "x"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wrapped(c.text), c.lines) << c.text;

    // Lines are appended to what the array holds.
    std::vector<wxString> lines{"kept"};
    CRecipe::WrapText("new", lines);
    EXPECT_EQ(lines, (std::vector<wxString>{"kept", "new"}));
}

} // namespace print_cards_test
