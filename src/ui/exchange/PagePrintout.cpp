/*
 * Prints a single page by handing a laid-out CPage to a drawing callback. The factory functions
 * wrap each kind of content in such a callback, and RunPrintJob sends a printout to the printer
 * the user picks.
 */
#include "ui/exchange/PagePrintout.h"

#include "core/exchange/Page.h"
#include "core/exchange/PrintForms.h"
#include "core/support/ShoppingList.h"
#include "ui/exchange/DcPrinter.h"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/math.h>

CPagePrintout::CPagePrintout(const wxString& title, DrawPage draw)
    : wxPrintout(title), m_draw(std::move(draw))
{
}

void CPagePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = 1;
}

bool CPagePrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || page != 1)
        return false;
    int width = 0, height = 0;
    GetPageSizePixels(&width, &height);
    wxSize pixelsPerInch;
    GetPPIPrinter(&pixelsPerInch.x, &pixelsPerInch.y);
    // The toolkit gives the whole sheet, where a printer's page is the part it can print on: the
    // page keeps a quarter inch, a usual printer's margin, from every edge.
    const wxSize margin(pixelsPerInch.x / 4, pixelsPerInch.y / 4);
    // The device origin counts device units, so the margin is scaled before it is added. At 600
    // pixels per inch the margin is 150; under a user scale of 0.5 the origin moves by 75.
    double scaleX = 1.0, scaleY = 1.0;
    dc->GetUserScale(&scaleX, &scaleY);
    const wxPoint origin = dc->GetDeviceOrigin();
    dc->SetDeviceOrigin(origin.x + wxRound(margin.x * scaleX), origin.y + wxRound(margin.y * scaleY));
    CDcPrinter printer(*dc, pixelsPerInch);
    CPage drawn(printer, 0, 0, width - 2 * margin.x, height - 2 * margin.y, panlark::kMapText,
                width > height ? 2 : 1);
    if (m_draw)
        m_draw(drawn);
    return true;
}

namespace panlark
{

// The box is captured by reference and must outlive the printout; the id is copied. The caller
// receives the new object and has to see to its deletion.
CPagePrintout* NewRecipePrintout(CRecipeDB& box, int recipeId)
{
    return new CPagePrintout("Recipe Output",
                             [&box, recipeId](CPage& page) { PrintRecipePage(page, box, recipeId); });
}

CPagePrintout* NewShoppingListPrintout(const CShoppingList& list)
{
    return new CPagePrintout("Shopping List", [&list](CPage& page) { list.Print(page); });
}

CPagePrintout* NewSecondFormPrintout()
{
    return new CPagePrintout(kSecondFormTitle,
                             [](CPage& page) { PrintFixedForm(page, kSecondFormPicture, kSecondFormTitle); });
}

bool RunPrintJob(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)
{
    // Set before the wxPrinter is made, since it takes its own copy of the data. That is also why
    // the data is copied back after Print.
    data.SetAllPages(true);
    data.SetFromPage(1);
    data.SetToPage(1);
    data.EnablePageNumbers(false);
    data.EnableSelection(false);
    data.EnablePrintToFile(false);
    wxPrinter printer(&data);
    const bool printed = printer.Print(parent, &printout, true);
    data = printer.GetPrintDialogData();
    return printed;
}

} // namespace panlark
