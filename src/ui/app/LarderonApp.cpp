#include "ui/app/LarderonApp.h"

#include "core/app/CmdLineArgs.h"
#include "core/app/WaveResources.h"
#include "core/exchange/ImportCommands.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/SoftwareDrawing.h"

#include <wx/clipbrd.h>
#include <wx/sound.h>
#include <wx/weakref.h>

#include <map>
#include <memory>
#include <vector>

namespace
{

// A request to stop from outside (logging out, Ctrl+C in a terminal) leaves through the main
// window's closing sequence like every other way out.
void CloseOnStopRequest()
{
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
        top->Close(true);
    else if (wxTheApp)
        wxTheApp->ExitMainLoop();
}

} // namespace

CLarderonApp::CLarderonApp()
{
    // The application object is made before the toolkit starts.
    m_bToolkitGlSkipped = panlark::SkipToolkitGlWithoutGpu();
}

bool CLarderonApp::OnInit()
{
    if (m_bToolkitGlSkipped)
        panlark::EndToolkitGlChoice();
    // The framework's own command-line parsing (wxApp::OnInit) is left out: it would refuse the
    // file the program is given.
    SetAppName("panlark");
    SetAppDisplayName("Panlark");
    CUserPrompt::Install(&m_prompt);
    m_stopWatch = std::make_unique<CStopRequestWatch>(CloseOnStopRequest);

    std::vector<wxString> words;
    for (int i = 0; i < argc; ++i)
        words.push_back(argv[i]);
    const CCmdLineArgs args("-/", words);

    auto* frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
    frame->SetCommandLineFiles(panlark::ReadCommandLineFiles(args));
    // The box chooser's "New Recipe Box..." makes the box in the main window's data.
    m_prompt.SetNewRecipeBoxAction(
        [window = wxWeakRef<CLarderonDlg>(frame)]() -> std::optional<wxString>
        {
            if (!window)
                return std::nullopt;
            return CImportCommands(window->GetContext()).NewRecipeBoxForChooser();
        });
    SetTopWindow(frame);
    if (!frame->OnInitDialog())
    {
        m_bStartupEnded = true;
        m_nStartupResult = frame->GetEndResult();
        frame->Destroy();
    }
    return true;
}

int CLarderonApp::OnRun()
{
    if (m_bStartupEnded)
        return m_nStartupResult;
    return wxApp::OnRun();
}

int CLarderonApp::OnExit()
{
    // Recipe text copied to the clipboard stays there for other programs after the program has
    // gone (where the desktop keeps clipboards).
    wxTheClipboard->Flush();
    m_stopWatch.reset();
    m_prompt.SetNewRecipeBoxAction(nullptr);
    CUserPrompt::Install(nullptr);
    return wxApp::OnExit();
}

bool CLarderonApp::PlayWaveResource(const wxString& name)
{
    const std::vector<uint8_t>* wave = panlark::FindWaveResource(name);
    if (!wave)
    {
        CUserPrompt::Get().Message("Could not find the resource to play.", CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
        return false;
    }
    // A sound playing on its own must outlive the call, so each stays made for the run.
    static std::map<wxString, std::unique_ptr<wxSound>> sounds;
    std::unique_ptr<wxSound>& sound = sounds[name.Upper()];
    if (!sound)
        sound = std::make_unique<wxSound>(wave->size(), wave->data());
    return sound->IsOk() && sound->Play(wxSOUND_ASYNC);
}
