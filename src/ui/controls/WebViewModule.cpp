#include "ui/controls/WebViewModule.h"

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

namespace panlark
{

namespace
{

struct CLoadedModule
{
    const CWebViewModuleApi* api = nullptr;
    wxString error;

    CLoadedModule();
};

// Only the program's own folders are looked in: beside the program (a build), one folder up (the
// test programs of a build) and lib/panlark of an installation.
CLoadedModule::CLoadedModule()
{
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    const wxString file = "libpanlark_webview" + wxDynamicLibrary::GetDllExt(wxDL_MODULE);
    const wxString programFolder = program.GetPath();
    const wxString candidates[] = {
        wxFileName(programFolder, file).GetFullPath(),
        wxFileName(programFolder + "/..", file).GetAbsolutePath(),
        wxFileName(programFolder + "/../lib/panlark", file).GetAbsolutePath(),
    };
    for (const wxString& path : candidates)
    {
        if (!wxFileName::FileExists(path))
            continue;
        wxLogNull quiet;
        wxDynamicLibrary library;
        if (!library.Load(path, wxDL_NOW | wxDL_QUIET))
        {
            error = "The web view module " + path + " could not be loaded.";
            return;
        }
        using Entry = const CWebViewModuleApi* (*)();
        auto entry = reinterpret_cast<Entry>(library.GetSymbol(kWebViewModuleEntry));
        const CWebViewModuleApi* found = entry ? entry() : nullptr;
        if (!found || found->version != kWebViewModuleVersion)
        {
            error = "The web view module " + path + " belongs to another build of the program.";
            library.Unload();
            return;
        }
        // Never unloaded, not even at exit: the engine's threads run to the very end of the process,
        // and unloading the module would take the engine's code away from under them.
        library.Detach();
        api = found;
        return;
    }
    error = "The web view module " + file + " was not found beside the program.";
}

const CLoadedModule& Module()
{
    // Loaded once for the run: its views and event types live as long.
    static const CLoadedModule module;
    return module;
}

wxEventTypeTag<wxWebViewEvent> EventType(wxEventType CWebViewModuleApi::*member)
{
    if (const CWebViewModuleApi* api = WebViewModule())
        return wxEventTypeTag<wxWebViewEvent>(api->*member);
    static const wxEventType none = wxNewEventType();
    return wxEventTypeTag<wxWebViewEvent>(none);
}

} // namespace

const CWebViewModuleApi* WebViewModule(wxString* error)
{
    const CLoadedModule& module = Module();
    if (!module.api && error)
        *error = module.error;
    return module.api;
}

wxWebView* NewWebView(wxWindow* parent)
{
    const CWebViewModuleApi* api = WebViewModule();
    return api ? api->create(parent) : nullptr;
}

PageSourceRead ReadPageSource(wxWebView& view, std::size_t maxBytes, wxString& source)
{
    source.clear();
    const CWebViewModuleApi* api = WebViewModule();
    return api ? api->readSource(view, maxBytes, source) : PageSourceRead::Unreadable;
}

wxEventTypeTag<wxWebViewEvent> WebViewLoadedEvent()
{
    return EventType(&CWebViewModuleApi::loaded);
}

wxEventTypeTag<wxWebViewEvent> WebViewErrorEvent()
{
    return EventType(&CWebViewModuleApi::error);
}

wxEventTypeTag<wxWebViewEvent> WebViewNavigatingEvent()
{
    return EventType(&CWebViewModuleApi::navigating);
}

wxEventTypeTag<wxWebViewEvent> WebViewNewWindowEvent()
{
    return EventType(&CWebViewModuleApi::newWindow);
}

} // namespace panlark
