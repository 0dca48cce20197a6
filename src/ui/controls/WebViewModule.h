#pragma once

#include <wx/event.h>
#include <wx/string.h>

class wxWebView;
class wxWebViewEvent;
class wxWindow;

// The web view and the web engine under it live in a module of their own (libpanlark_webview.so),
// loaded when the first view is made. The engine's hundred-odd libraries then load behind the
// splash screen instead of before the program's first window can show.
namespace panlark
{

// What the module gives: its views and the event types they send. The layout is the module's
// and the program's own; the version tells a module of another build apart.
struct CWebViewModuleApi
{
    int version;
    wxWebView* (*create)(wxWindow* parent);
    wxEventType loaded;
    wxEventType error;
    wxEventType navigating;
    wxEventType newWindow;
};

inline constexpr int kWebViewModuleVersion = 1;
inline constexpr const char* kWebViewModuleEntry = "panlark_webview_module";

// The module, loaded on the first call from beside the program (or from lib/panlark of its
// installation); null when it cannot be had, with the reason in *error.
const CWebViewModuleApi* WebViewModule(wxString* error = nullptr);

// A new web view, or null (the module cannot be loaded).
wxWebView* NewWebView(wxWindow* parent);

// The views' events, for Bind; without the module, types no event ever has.
wxEventTypeTag<wxWebViewEvent> WebViewLoadedEvent();
wxEventTypeTag<wxWebViewEvent> WebViewErrorEvent();
wxEventTypeTag<wxWebViewEvent> WebViewNavigatingEvent();
wxEventTypeTag<wxWebViewEvent> WebViewNewWindowEvent();

} // namespace panlark
