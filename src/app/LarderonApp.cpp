/*
 * Keeps the user prompt installed for the application's run, from before the main window exists
 * until exit.
 */
#include "app/LarderonApp.h"

#include "app/LarderonDlg.h"

bool CLarderonApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;

    SetAppName("panlark");
    SetAppDisplayName("Panlark");
    CUserPrompt::Install(&m_prompt);

    auto* frame = new CLarderonDlg();
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int CLarderonApp::OnExit()
{
    // The installed pointer refers to a member, so it must not outlive this object.
    CUserPrompt::Install(nullptr);
    return wxApp::OnExit();
}
