#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <cstddef>

class wxWebView;
class wxWebViewEvent;
class wxWindow;

// The web view and the web engine under it live in a module of their own (libpanlark_webview.so),
// loaded when the first view is made. The engine's hundred-odd libraries then load behind the
// splash screen instead of before the program's first window can show.
namespace panlark
{

// What reading a page's source came to.
enum class PageSourceRead
{
    Read,
    TooLong, // longer than the most asked for: only its head is taken out of the engine as text
    Unreadable,
};

// What the module gives: its views, the event types they send, and the reading of a view's
// source. The layout is the module's and the program's own; the version tells a module of
// another build apart.
struct CWebViewModuleApi
{
    int version;
    wxWebView* (*create)(wxWindow* parent);
    wxEventType loaded;
    wxEventType error;
    wxEventType navigating;
    wxEventType newWindow;
    PageSourceRead (*readSource)(wxWebView& view, std::size_t maxBytes, wxString& source);
};

inline constexpr int kWebViewModuleVersion = 3;
inline constexpr const char* kWebViewModuleEntry = "panlark_webview_module";

// The module, loaded on the first call from beside the program (or from lib/panlark of its
// installation); null when it cannot be had, with the reason in *error.
const CWebViewModuleApi* WebViewModule(wxString* error = nullptr);

// A new web view, or null (the module cannot be loaded).
wxWebView* NewWebView(wxWindow* parent);

// The source of the page the view shows, when it is no longer than maxBytes: a page may be as
// large as its site makes it, and only one that fits is made text whole. Of a longer one (TooLong)
// source is its head, its first maxBytes bytes each read as one character (Latin-1), in which
// the marks that tell what a page is can be found. Reading waits for the engine in the event loop.
PageSourceRead ReadPageSource(wxWebView& view, std::size_t maxBytes, wxString& source);

// The views' events, for Bind; without the module, types no event ever has.
wxEventTypeTag<wxWebViewEvent> WebViewLoadedEvent();
wxEventTypeTag<wxWebViewEvent> WebViewErrorEvent();
wxEventTypeTag<wxWebViewEvent> WebViewNavigatingEvent();
wxEventTypeTag<wxWebViewEvent> WebViewNewWindowEvent();

} // namespace panlark
