#pragma once

#include "ui/exchange/PagePrintout.h"

class CUserPrompt;
class wxWindow;

// The fixed form on one portrait page. It still says when it prints and when its preview opens, as
// it always has: nothing in the program prints it.
class PrintRecipe : public CPagePrintout
{
public:
    explicit PrintRecipe(CUserPrompt& prompt);

    // Shows "in OnPrint", then draws the form.
    bool OnPrintPage(int page) override;

    // The form's print data: portrait.
    static void PreparePrintData(wxPrintData& data);
    // The form's command: "Output", then the form's print preview in a frame of its own. False
    // when the preview could not be made.
    static bool ShowOutput(wxWindow* parent, CUserPrompt& prompt);

private:
    CUserPrompt& m_prompt;
};
