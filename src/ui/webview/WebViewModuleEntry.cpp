// The web view module: the one place that makes web views, so that the program links the web
// engine only through it.
#include "ui/controls/WebViewModule.h"

#include <wx/webview.h>

#include <cstdint>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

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

#ifdef __WXGTK__
// The engine's calls that read a page's bytes, looked up in the engine's library that the web view
// brought (the program builds without the engine's headers). The types are the engine's, opaque.
struct CWebKitCalls
{
    void* (*mainResource)(void* view);
    void* (*response)(void* resource);
    std::uint64_t (*contentLength)(void* response);
    void (*getData)(void* resource, void* cancellable, void (*ready)(void*, void*, void*), void* data);
    unsigned char* (*getDataFinish)(void* resource, void* result, std::size_t* length, void** error);
    int (*iterate)(void* context, int mayBlock);
    void* (*threadContext)();
    void* (*ref)(void* object);
    void (*unref)(void* object);
    void (*free)(void* memory);
    void (*freeError)(void* error);
};

template <typename Call>
bool Find(void* library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

// Null when the engine is not WebKitGTK, or not one that has these calls.
const CWebKitCalls* WebKitCalls()
{
    static const CWebKitCalls* const calls = []() -> const CWebKitCalls*
    {
        void* library = nullptr;
        for (const char* name : {"libwebkit2gtk-4.0.so.37", "libwebkit2gtk-4.1.so.0"})
            if ((library = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) != nullptr)
                break;
        static CWebKitCalls found{};
        if (!library || !Find(library, "webkit_web_view_get_main_resource", found.mainResource) ||
            !Find(library, "webkit_web_resource_get_response", found.response) ||
            !Find(library, "webkit_uri_response_get_content_length", found.contentLength) ||
            !Find(library, "webkit_web_resource_get_data", found.getData) ||
            !Find(library, "webkit_web_resource_get_data_finish", found.getDataFinish) ||
            !Find(library, "g_main_context_iteration", found.iterate) ||
            !Find(library, "g_main_context_get_thread_default", found.threadContext) ||
            !Find(library, "g_object_ref", found.ref) || !Find(library, "g_object_unref", found.unref) ||
            !Find(library, "g_free", found.free) || !Find(library, "g_error_free", found.freeError))
            return nullptr;
        return &found;
    }();
    return calls;
}

void DataReady(void*, void* result, void* data)
{
    *static_cast<void**>(data) = WebKitCalls()->ref(result);
}

// The first maxBytes of a page too long to read, a character a byte: enough to find the marks of
// ASCII that tell what the page is, whatever its encoding.
wxString PageHead(const unsigned char* bytes, std::size_t maxBytes)
{
    return wxString(reinterpret_cast<const char*>(bytes), wxConvISO8859_1, maxBytes);
}

// As the toolkit reads a page's source, but counting the bytes before they become text: only a
// page that fits is made text whole; of a longer one only its head, which tells what it is.
panlark::PageSourceRead ReadWebKitSource(const CWebKitCalls& calls, wxWebView& view, std::size_t maxBytes,
                                         wxString& source)
{
    using panlark::PageSourceRead;
    void* resource = calls.mainResource(view.GetNativeBackend());
    if (!resource)
        return PageSourceRead::Unreadable;
    // The event loop runs while the engine sends the bytes: the view may go meanwhile, its
    // resource must not.
    calls.ref(resource);
    void* result = nullptr;
    calls.getData(resource, nullptr, &DataReady, &result);
    void* context = calls.threadContext();
    while (!result)
        calls.iterate(context, 1);
    std::size_t length = 0;
    void* error = nullptr;
    unsigned char* bytes = calls.getDataFinish(resource, result, &length, &error);
    calls.unref(result);
    calls.unref(resource);
    if (error)
        calls.freeError(error);
    if (!bytes)
        return PageSourceRead::Unreadable;
    const PageSourceRead read = length > maxBytes ? PageSourceRead::TooLong : PageSourceRead::Read;
    source = read == PageSourceRead::Read ? wxString(reinterpret_cast<const char*>(bytes), wxConvUTF8, length)
                                          : PageHead(bytes, maxBytes);
    calls.free(bytes);
    return read;
}
#endif

panlark::PageSourceRead ReadSource(wxWebView& view, std::size_t maxBytes, wxString& source)
{
#ifdef __WXGTK__
    if (const CWebKitCalls* calls = WebKitCalls())
        return ReadWebKitSource(*calls, view, maxBytes, source);
#endif
    // Elsewhere the toolkit's own reading, and its length after.
    source = view.GetPageSource();
    if (source.length() <= maxBytes)
        return panlark::PageSourceRead::Read;
    source.Truncate(maxBytes);
    return panlark::PageSourceRead::TooLong;
}

} // namespace

extern "C" PANLARK_MODULE_EXPORT const panlark::CWebViewModuleApi* panlark_webview_module()
{
    static const panlark::CWebViewModuleApi api{panlark::kWebViewModuleVersion,
                                                &Create,
                                                wxEVT_WEBVIEW_LOADED,
                                                wxEVT_WEBVIEW_ERROR,
                                                wxEVT_WEBVIEW_NAVIGATING,
                                                wxEVT_WEBVIEW_NEWWINDOW,
                                                &ReadSource};
    return &api;
}
