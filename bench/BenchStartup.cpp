// Times the start of the program to its main window with the View tab's page loaded, against an
// anchor: a bare frame holding a web view that loads one local page. Both are this one program, so
// the process start, the libraries and the toolkit are the same for both, and both load the web
// engine (the web view module) when they make their first web view; only what comes after
// differs. bench/startup-figure runs the two in turn and prints the medians and their ratio.
//
//   BENCH_STARTUP_MODE=program|anchor bench_startup
//
// Prints "init <ns>" when the toolkit is up and the program's own start begins, "splash <ns>" when
// the splash screen is first drawn (program only) and "loaded <ns>" when the first page of a web
// view has loaded (or failed to), as wall-clock nanoseconds since the epoch, then ends at once.

#include "ui/app/LarderonApp.h"
#include "ui/app/SplashScreenEx.h"
#include "ui/controls/WebViewModule.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsAnchor()
{
    const char* mode = std::getenv("BENCH_STARTUP_MODE");
    return mode && wxString(mode) == "anchor";
}

class CBenchStartupApp : public CLarderonApp
{
public:
    bool OnInit() override
    {
        std::printf("init %lld\n", NowNs());
        if (!IsAnchor())
            return CLarderonApp::OnInit();
        // What the View tab's first page is to the program: a local HTML file.
        const wxString page = wxFileName::CreateTempFileName("bench-startup") + ".htm";
        wxFFile(page, "w").Write("<html><body><h1>Welcome</h1><p>A page of text.</p></body></html>");
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Anchor", wxDefaultPosition, wxSize(1000, 700));
        wxWebView* view = panlark::NewWebView(frame);
        view->LoadURL(wxFileName::FileNameToURL(wxFileName(page)));
        frame->Show();
        SetTopWindow(frame);
        return true;
    }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_PAINT && !m_splashSeen && dynamic_cast<CSplashScreenEx*>(event.GetEventObject()))
        {
            m_splashSeen = true;
            std::printf("splash %lld\n", NowNs());
        }
        // Only a web view's own events are compared with the module's event types: asking for those
        // types loads the module, and the program loads it behind its splash screen, not at the
        // first event of its start.
        else if (IsWebViewEvent(event) &&
                 (type == panlark::WebViewLoadedEvent() || type == panlark::WebViewErrorEvent()))
        {
            const wxString url = static_cast<wxWebViewEvent&>(event).GetURL();
            if (!url.empty() && url != "about:blank")
            {
                std::printf("loaded %lld\n", NowNs());
                std::fflush(stdout);
                // The figure is taken; closing the program is no part of it.
                _exit(0);
            }
        }
        return CLarderonApp::FilterEvent(event);
    }

private:
    static bool IsWebViewEvent(const wxEvent& event)
    {
        const wxClassInfo* info = event.GetClassInfo();
        return info && wxString(info->GetClassName()) == "wxWebViewEvent";
    }

    bool m_splashSeen = false;
};

wxAppConsole* CreateBenchStartupApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "bench_startup");
    return new CBenchStartupApp;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInitializerFunction(CreateBenchStartupApp);
    return wxEntry(argc, argv);
}
