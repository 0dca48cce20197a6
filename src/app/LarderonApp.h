#pragma once

#include "app/WxUserPrompt.h"

#include <wx/app.h>

// The application object: installs the user prompt and opens the top-level window.
class CLarderonApp : public wxApp
{
public:
    bool OnInit() override;
    int OnExit() override;

private:
    CWxUserPrompt m_prompt;
};

wxDECLARE_APP(CLarderonApp);
