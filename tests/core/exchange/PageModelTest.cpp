#include "core/exchange/Page.h"
#include "core/exchange/PrintRegion.h"
#include "core/exchange/PrintTable.h"
#include "core/exchange/PrintTableDef.h"
#include "core/exchange/Printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace page_model_test
{

using panlark::CPrintRect;
namespace printtext = panlark::printtext;

namespace
{

// A device that keeps what is drawn on it. Its font is as simple as can be: every character is as
// wide as the point size and a line is the point size high in device pixels (at 720 pixels per
// inch, 10 points are 100 pixels high and "abc" is 30 wide).
class CRecordingPrinter : public CPrinter
{
public:
    struct Text
    {
        panlark::CPrintLine line;
        panlark::CPrintFont font;
        uint32_t colour = 0;
    };

    explicit CRecordingPrinter(int pixelsPerInch = 720) : m_ppi(pixelsPerInch) {}

    int PixelsPerInchX() const override { return m_ppi; }
    int PixelsPerInchY() const override { return m_ppi; }
    panlark::CPrintExtent MeasureLine(const panlark::CPrintFont& font, const wxString& line) override
    {
        return {static_cast<int>(line.length()) * font.pointSize, font.pointSize * m_ppi / 72};
    }
    int MaxCharWidth(const panlark::CPrintFont& font) override { return font.pointSize; }
    void DrawTextLine(const panlark::CPrintFont& font, const panlark::CPrintLine& line, uint32_t colour,
                      const CPrintRect*) override
    {
        texts.push_back({line, font, colour});
    }
    void FillDeviceRect(const CPrintRect& rect, int fillFlags) override
    {
        fills.push_back({rect, fillFlags});
    }
    void DrawLine(int x1, int y1, int x2, int y2, int, panlark::EPrintPen, uint32_t,
                  const CPrintRect*) override
    {
        lines.push_back({x1, y1, x2, y2});
    }
    void DrawBox(const CPrintRect& rect, int, int fillFlags, panlark::EPrintPen, uint32_t,
                 const CPrintRect*) override
    {
        boxes.push_back({rect, fillFlags});
    }
    void FillRect(const CPrintRect& rect, int fillFlags) override { fills.push_back({rect, fillFlags}); }
    bool DrawPicture(const wxString&, const CPrintRect&) override { return false; }

    // The texts drawn, in order.
    std::vector<wxString> Words() const
    {
        std::vector<wxString> words;
        for (const Text& text : texts)
            words.push_back(text.line.text);
        return words;
    }

    struct Filled
    {
        CPrintRect rect;
        int fillFlags = 0;
    };
    std::vector<Text> texts;
    std::vector<CPrintRect> lines; // (x1, y1, x2, y2)
    std::vector<Filled> boxes;
    std::vector<Filled> fills;

private:
    int m_ppi;
};

} // namespace

TEST(PageModel, SavedStatesComeBackInTurnAndAnEmptyStackChangesNothing)
{
    CRecordingPrinter printer;
    CPage page(printer, 0, 0, 5760, 7920, panlark::kMapText);

    page.SetPointSize(14);
    page.RestoreState();
    EXPECT_EQ(page.State().pointSize, 14) << "restoring with nothing saved";

    // Twelve saves, more than a fixed stack of ten would hold.
    for (int size = 1; size <= 12; ++size)
    {
        page.SetPointSize(size);
        page.SaveState();
    }
    page.SetPointSize(40);
    for (int size = 12; size >= 1; --size)
    {
        page.RestoreState();
        EXPECT_EQ(page.State().pointSize, size);
    }
    EXPECT_EQ(page.SavedStateCount(), 0);
    page.RestoreState();
    EXPECT_EQ(page.State().pointSize, 1);

    // Drawing leaves the state as the setters made it.
    page.SetFontFace("Courier");
    page.Print(0, 0, "text", printtext::kBold, 30);
    EXPECT_EQ(page.State().pointSize, 1);
    EXPECT_EQ(page.State().textFlags, printtext::kDefault);
    EXPECT_EQ(page.SetFontFace(), "Courier");
}

TEST(PageModel, LimitsAreSetAndRestoredOneAtATime)
{
    CRecordingPrinter printer;
    CPage page(printer, 0, 0, 5760, 7920, panlark::kMapText);

    EXPECT_EQ(page.SetRightLimit(3000), 5760);
    EXPECT_EQ(page.SetBottomLimit(4000), 7920);
    EXPECT_EQ(page.SetBottomLimit(-1), 4000);
    EXPECT_EQ(page.State().bottom, 7920) << "-1 restores the page's bottom";
    EXPECT_EQ(page.State().right, 3000) << "and leaves the right limit alone";
    EXPECT_EQ(page.SetRightLimit(0), 3000);
    EXPECT_EQ(page.State().right, 3000) << "0 is no limit to set";
    EXPECT_DOUBLE_EQ(page.SetRightLimit(-1.0), 3000 / 720.0);
    EXPECT_EQ(page.State().right, 5760);
    EXPECT_DOUBLE_EQ(page.SetBottomLimit(2.5), 11.0);
    EXPECT_EQ(page.State().bottom, 1800);

    // Nothing is printed from beyond a limit, and the row stays.
    EXPECT_EQ(page.Print(1801, 0, "low"), 1801);
    EXPECT_EQ(page.Print(0, 5761, "wide"), 0);
    EXPECT_TRUE(printer.texts.empty());
}

TEST(PageModel, InchesBecomeUnitsInBothMappingModes)
{
    // A page 8 x 10 inches at 720 pixels per inch, in pixels and as the 1000 x 1000 window.
    // Each on a device of its own: a page sets its device's mapping.
    CRecordingPrinter printer, other;
    CPage text(other, 0, 0, 5760, 7200, panlark::kMapText);
    CPage unknownMode(other, 0, 0, 5760, 7200, 3);
    CPage window(printer, 0, 0, 5760, 7200, panlark::kMapAnisotropic);
    EXPECT_EQ(unknownMode.MapMode(), panlark::kMapText);
    EXPECT_EQ(window.State().right, 1000);
    EXPECT_EQ(window.State().bottom, 1000);

    struct Case
    {
        double inches;
        int pixelsAcross, pixelsDown, windowAcross, windowDown;
    };
    for (const Case& c : {
             Case{0.0, 0, 0, 0, 0},
             Case{-2.0, 0, 0, 0, 0},
             Case{1.0, 720, 720, 125, 100},
             Case{10.0 / 72, 100, 100, 17, 13}, // 17.36 and 13.89 truncated
             Case{0.0999, 71, 71, 12, 9},       // 71.93: truncated, not rounded
             Case{2.5, 1800, 1800, 312, 250},
         })
    {
        EXPECT_EQ(text.InchesToUnitsX(c.inches), c.pixelsAcross) << c.inches;
        EXPECT_EQ(text.InchesToUnitsY(c.inches), c.pixelsDown) << c.inches;
        EXPECT_EQ(window.InchesToUnitsX(c.inches), c.windowAcross) << c.inches;
        EXPECT_EQ(window.InchesToUnitsY(c.inches), c.windowDown) << c.inches;
    }
    EXPECT_DOUBLE_EQ(text.UnitsToInchesX(1800), 2.5);
    EXPECT_DOUBLE_EQ(window.UnitsToInchesY(250), 2.5);
    EXPECT_DOUBLE_EQ(text.UnitsToInchesY(0), 0.0);
    EXPECT_DOUBLE_EQ(window.UnitsToInchesX(-3), 0.0);

    // In the window a text is placed on the device through the mapping, and its rectangle comes
    // back in window units: 10 points are 100 pixels, 13.9 units of the 7200 pixels.
    EXPECT_EQ(window.Print(500, 250, "abc", printtext::kDefault, 10), 513);
    ASSERT_EQ(printer.texts.size(), 1u);
    EXPECT_EQ(printer.texts[0].line.x, 1440);
    EXPECT_EQ(printer.texts[0].line.y, 3600);
}

TEST(PageModel, TextsAreAlignedWrappedAndSpaced)
{
    CRecordingPrinter printer;
    CPage page(printer, 0, 0, 1000, 7000, panlark::kMapText);

    // 0x80 centres, and wins over 0x40; 0x40 alone sets the text right.
    page.Print(0, 0, "abc", printtext::kCentre | printtext::kRight, 10);
    page.Print(0, 0, "abc", printtext::kRight, 10);
    page.Print(0, 100, "abc", 0, 10);
    ASSERT_EQ(printer.texts.size(), 3u);
    EXPECT_EQ(printer.texts[0].line.x, 485);
    EXPECT_EQ(printer.texts[1].line.x, 970);
    EXPECT_EQ(printer.texts[2].line.x, 100);
    EXPECT_EQ(page.GetNextColumn(), 130);
    EXPECT_EQ(page.GetNextColumn(true), 140);

    // The next row is the text's bottom, plus half a line at a spacing of 1.5.
    EXPECT_EQ(page.Print(200, 0, "line", 0, 10), 300);
    EXPECT_DOUBLE_EQ(page.SetLineSpacing(1.5), 1.0);
    EXPECT_EQ(page.Print(200, 0, "line", 0, 10), 350);
    EXPECT_EQ(page.Print(200, 0, "line", 0, 20), 500);
    EXPECT_DOUBLE_EQ(page.SetLineSpacing(0.0), 1.5) << "0 is ignored";
    page.SetLineSpacing(1.0);

    // Words wrap at the last blank that fits the width (a 10-point character is 10 pixels); a word
    // wider than the line stands alone, and a line end breaks the line; single-line text does not
    // wrap.
    printer.texts.clear();
    EXPECT_EQ(page.PrintInRect({0, 0, 100, 2000}, "aaaa bbbb cc\ndddddddddddddd e", 0, 10), 400);
    EXPECT_EQ(printer.Words(), (std::vector<wxString>{"aaaa bbbb", "cc", "dddddddddddddd", "e"}));
    printer.texts.clear();
    page.PrintInRect({0, 0, 100, 2000}, "aaaa bbbb\tcc", printtext::kSingleLine | printtext::kExpandTabs, 10);
    EXPECT_EQ(printer.Words(), std::vector<wxString>{"aaaa bbbb       cc"});

    // Dark fills behind a text turn it white.
    printer.texts.clear();
    const PrintState before = page.State();
    page.DrawTextIn({0, 0, 500, 500}, "on black", printtext::kFillBehind, 10, panlark::printfill::kBlack);
    ASSERT_EQ(printer.texts.size(), 1u);
    EXPECT_EQ(printer.texts[0].colour, 0xFFFFFFu);
    EXPECT_EQ(printer.fills.back().fillFlags, panlark::printfill::kBlack);
    EXPECT_EQ(page.State().fillFlags, before.fillFlags);
}

TEST(PageModel, RegionsMustLieOnThePage)
{
    CRecordingPrinter printer;
    CPage page(printer, 0, 0, 1000, 2000, panlark::kMapText);
    page.SetRightLimit(800);

    EXPECT_EQ(page.CreateRegion(-1, 0, 100, 100), nullptr);
    EXPECT_EQ(page.CreateRegion(0, -1, 100, 100), nullptr);
    EXPECT_EQ(page.CreateRegion(0, 0, 100, 1001), nullptr) << "right of the page";
    EXPECT_EQ(page.CreateRegion(0, 0, 2001, 100), nullptr) << "below the page";

    // On the page, it is cut at the limits and starts one unit inside its corner, below its title.
    CPrintRegion* region = page.CreateRegion(100, 50, 600, 900, panlark::printfill::kLightGray);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->Right(), 800);
    EXPECT_EQ(region->InnerTop(), 101);
    EXPECT_EQ(region->InnerLeft(), 51);
    EXPECT_EQ(printer.fills.back().rect, (CPrintRect{50, 100, 800, 600}));
    region->DrawTitle("Title", 10, printtext::kFillBehind, 0);
    EXPECT_EQ(region->InnerTop(), 100 + 100 + 10 + 1) << "the text's height plus 10";

    EXPECT_EQ(page.PrintInRegion(*region, 0, 10, "inside", 0, 10), 100);
    EXPECT_EQ(printer.texts.back().line.x, 61);
    EXPECT_EQ(printer.texts.back().line.y, 211);
}

TEST(PageModel, TablesFillTheirHeadingsAndKnowTheirBottom)
{
    CRecordingPrinter printer;
    CPage page(printer, 0, 0, 5760, 7920, panlark::kMapText);

    PrintTableDef def;
    def.inInches = true;
    def.top = 1.0;
    def.left = 0.5;
    def.right = 4.5;
    def.columns = 3;
    def.rows = 3;
    def.equalWidths = false;
    def.SetColumn(0, 1.0, "");
    def.SetColumn(1, 1.0, "");
    def.SetColumn(2, 1.0, "Price");
    page.CreateTable(def);
    ASSERT_NE(def.table, nullptr);

    EXPECT_EQ(printer.Words(), (std::vector<wxString>{"Col 1", "Col 2", "Price"}));
    EXPECT_TRUE(printer.texts[0].font.bold);
    // 10 points are 100 pixels: a heading row of 150, three body rows of 150 below the top at 720.
    EXPECT_EQ(def.table->Bottom(), 720 + 150 + 3 * 150);
    EXPECT_DOUBLE_EQ(def.bottom, 1320 / 720.0);
    EXPECT_EQ(def.table->Widths(), (std::vector<int>{720, 720, 1440})) << "the last column fills the width";

    // A cell's text is inset by 2 and centred vertically in its row.
    printer.texts.clear();
    page.PrintTableCell(def, 1, 2, "9.99", 0, printtext::kRight);
    ASSERT_EQ(printer.texts.size(), 1u);
    EXPECT_EQ(printer.texts[0].line.x, 360 + 1440 + 1440 - 2 - 40);
    EXPECT_EQ(printer.texts[0].line.y, 720 + 150 + 150 + 2 + (146 - 100) / 2);

    // A table wider than the right limit is not made.
    PrintTableDef wide;
    wide.right = 6000;
    page.CreateTable(wide);
    EXPECT_EQ(wide.table, nullptr);
}

} // namespace page_model_test
