/*
 * Puts the fixed form on a page through CPagePrintout and opens it in a preview frame, with a
 * notice at each stage.
 */
#include "ui/exchange/PrintRecipe.h"

#include "core/exchange/PrintForms.h"
#include "core/prompt/UserPrompt.h"

#include <wx/cmndata.h>
#include <wx/print.h>

PrintRecipe::PrintRecipe(CUserPrompt& prompt)
    : CPagePrintout(panlark::kFormTitle, [](CPage& page)
                    { panlark::PrintFixedForm(page, panlark::kFormPicture, panlark::kFormTitle); }),
      m_prompt(prompt)
{
}

bool PrintRecipe::OnPrintPage(int page)
{
    m_prompt.Info("in OnPrint");
    return CPagePrintout::OnPrintPage(page);
}

void PrintRecipe::PreparePrintData(wxPrintData& data)
{
    data.SetOrientation(wxPORTRAIT);
}

bool PrintRecipe::ShowOutput(wxWindow* parent, CUserPrompt& prompt)
{
    prompt.Info("Output");
    wxPrintData data;
    PreparePrintData(data);
    // wxPrintPreview takes over both printouts, one for the screen and one for its Print button,
    // so each must be an object of its own; deleting the preview deletes them too.
    auto* preview = new wxPrintPreview(new PrintRecipe(prompt), new PrintRecipe(prompt), &data);
    if (!preview->IsOk())
    {
        delete preview;
        return false;
    }
    auto* frame = new wxPreviewFrame(preview, parent, "Print Preview");
    frame->Initialize();
    frame->Show();
    return true;
}
