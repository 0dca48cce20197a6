// The web view module: the one place that makes web views, so that the program links the web
// engine only through it.
#include "ui/controls/WebViewModule.h"

#include <wx/webview.h>

#ifdef _WIN32
#define PANLARK_MODULE_EXPORT __declspec(dllexport)
#else
#define PANLARK_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace
{

wxWebView* Create(wxWindow* parent)
{
    return wxWebView::New(parent, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition, wxDefaultSize,
                          wxWebViewBackendDefault);
}

} // namespace

extern "C" PANLARK_MODULE_EXPORT const panlark::CWebViewModuleApi* panlark_webview_module()
{
    static const panlark::CWebViewModuleApi api{panlark::kWebViewModuleVersion, &Create,
                                                wxEVT_WEBVIEW_LOADED,           wxEVT_WEBVIEW_ERROR,
                                                wxEVT_WEBVIEW_NAVIGATING,       wxEVT_WEBVIEW_NEWWINDOW};
    return &api;
}
