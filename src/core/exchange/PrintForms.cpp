/*
 * Draws pages directly on a CPage, with positions in inches. PrintFixedForm puts its parts at
 * constant places, while PrintRecipePage flows downwards, each Print call returning the row where
 * the next text starts. Boxed text goes into a region that the page creates and owns; when the
 * page returns none, that box is skipped and the rest is still drawn.
 */
#include "core/exchange/PrintForms.h"

#include "core/exchange/Page.h"
#include "core/exchange/PrintRegion.h"
#include "core/exchange/PrintTableDef.h"
#include "core/recipebox/RecipeDB.h"

#include <algorithm>
#include <vector>

namespace printtext = panlark::printtext;

namespace panlark
{

void PrintFixedForm(CPage& page, const wxString& picturePath, const wxString& title)
{
    page.PrintPicture(picturePath, 1.0, 1.0, 4.0, 5.0);
    page.Print(0.0, 0.0, title, printtext::kCentre, 24);

    // The numbers are top, left, bottom and right: a box 1 inch high and 3.9 inches wide at the
    // left edge.
    if (CPrintRegion* customer = page.CreateRegion(0.5, 0.0, 1.5, 3.9, 0))
    {
        customer->DrawBorder();
        // The title comes before the texts because it moves the region's inner top below its band,
        // and the texts are measured from there.
        customer->DrawTitle("Customer Information", 8,
                            printtext::kBold | printtext::kFillBehind | printtext::kCentre, 0);
        const double height = page.PrintInRegion(*customer, 0.0, 0.01, "Name", printtext::kSingleLine, 9);
        // The height returned for "Name" is the starting row here, which puts "Location" below it.
        page.PrintInRegion(*customer, height, 0.01, "Location", printtext::kSingleLine, 9);
    }

    PrintTableDef items;
    items.inInches = true;
    items.top = 0.0;
    items.left = 0.0;
    items.right = 8.0;
    items.pointSize = 10;
    items.columns = 5;
    items.rows = 12;
    items.equalWidths = false;
    items.outerBorder = true;
    items.gridPenWidth = 1;
    items.headingFill = 0;
    // Columns count from 0 and have to match the five declared above; their widths add up to 7
    // inches.
    items.SetColumn(0, 1.0, "Item #");
    items.SetColumn(1, 3.0, "Desc.", 2);
    items.SetColumn(2, 1.0, "#Items");
    items.SetColumn(3, 1.0, "Cost");
    items.SetColumn(4, 1.0, "Ext Cost");
    page.CreateTable(items);
    page.PrintTableCell(items, 0, 0, "123-009", 12, printtext::kBold | 0x20); // 0x20: a bit nothing tests
    page.PrintTableCell(items, 0, 1, "SmallCray Computer", 12, printtext::kBold | printtext::kCentre);
    page.PrintTableCell(items, 0, 2, "2", 12, printtext::kBold | printtext::kCentre);
    page.PrintTableCell(items, 0, 3, "22.10", 12, printtext::kBold | printtext::kRight);
    page.PrintTableCell(items, 0, 4, "44.20", 12, printtext::kBold | printtext::kRight);
}

void PrintRecipePage(CPage& page, CRecipeDB& box, int recipeId)
{
    wxString title, instructions, yieldText;
    // Any result but 1 leaves before the first Print, so the page stays untouched.
    if (box.GetRecipeBrief(recipeId, title, instructions, yieldText) != 1)
        return;
    double row = page.Print(0.0, 0.0, title, printtext::kCentre, 24);
    row = page.Print(row, 0.0, yieldText, printtext::kCentre, 10);
    std::vector<wxString> lines;
    box.GetIngredientLinesBrief(recipeId, lines);
    for (const wxString& line : lines)
        row = page.Print(row, 0.0, line, printtext::kDefault, 10);

    // A long recipe would push a box of the full height off the page, and its instructions with it:
    // the box ends at the page's bottom instead.
    const double top = row + 1.0;
    // With the ingredients ending at 3.0 the box runs from 4.0 to 8.5. With them ending at 6.0 on
    // a page whose limit is 10.5, it would reach 11.5 and is cut to 10.5.
    const double bottom = std::min(top + 4.5, page.UnitsToInchesY(page.State().bottom));
    if (CPrintRegion* region = page.CreateRegion(top, 0.0, bottom, 7.0, 0))
        page.PrintInRegion(*region, 0.0, 0.01, instructions, printtext::kDefault, 10);
}

} // namespace panlark
