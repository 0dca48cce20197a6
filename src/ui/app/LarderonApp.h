#pragma once

#include "ui/app/StopRequestWatch.h"
#include "ui/app/WxUserPrompt.h"

#include <wx/app.h>

#include <memory>

// The application object: installs the user prompt, reads the command line, builds the main
// window and runs its start-up. The program ends when the main window goes; when start-up ends
// it, the event loop never runs.
class CLarderonApp : public wxApp
{
public:
    CLarderonApp();

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    // Plays one of the program's sounds (WaveResources.h) without waiting for it; the name's
    // letter case does not matter. True when it started. A name no sound has is reported with
    // "Could not find the resource to play.". Where the system offers no sound device nothing
    // is heard.
    static bool PlayWaveResource(const wxString& name);

    // A stop from outside was heard (CStopRequestWatch): the program is ending.
    bool IsStopping() const { return m_stopWatch && m_stopWatch->IsStopping(); }

private:
    CWxUserPrompt m_prompt;
    // Start-up ended the program, with this result.
    bool m_bStartupEnded = false;
    int m_nStartupResult = 0;
    std::unique_ptr<CStopRequestWatch> m_stopWatch;
    // The toolkit was told to leave GL aside for its start.
    bool m_bToolkitGlSkipped = false;
};

wxDECLARE_APP(CLarderonApp);
