#include "support/UiTestHelpers.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace panlark::test
{

void PumpEvents(int milliseconds)
{
    wxStopWatch watch;
    do
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

namespace
{

#ifdef __WXGTK__
// GTK 3 draws through cairo, and a screen DC cannot read pixels back (it gives black). The screen's
// pixels come from GDK instead, reached through the libraries the toolkit already loaded.
wxImage GrabScreenRect(wxWindow* window, const wxRect& rect)
{
    using WidgetWindow = void* (*)(void*);
    using RootWindow = void* (*)();
    using FromWindow = void* (*)(void*, int, int, int, int);
    using IntOf = int (*)(const void*);
    using PixelsOf = unsigned char* (*)(const void*);
    using Unref = void (*)(void*);
    auto rootWindow = reinterpret_cast<RootWindow>(dlsym(RTLD_DEFAULT, "gdk_get_default_root_window"));
    auto fromWindow = reinterpret_cast<FromWindow>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_from_window"));
    auto channels = reinterpret_cast<IntOf>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_n_channels"));
    auto rowstride = reinterpret_cast<IntOf>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_rowstride"));
    auto pixels = reinterpret_cast<PixelsOf>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_pixels"));
    auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    if (!widgetWindow || !rootWindow || !fromWindow || !channels || !rowstride || !pixels || !unref)
        return wxImage();
    void* gdkWindow = widgetWindow(window->GetHandle());
    void* pixbuf = gdkWindow ? fromWindow(gdkWindow, 0, 0, rect.width, rect.height)
                             : fromWindow(rootWindow(), rect.x, rect.y, rect.width, rect.height);
    if (!pixbuf)
        return wxImage();
    wxImage image(rect.width, rect.height);
    const int n = channels(pixbuf);
    const int stride = rowstride(pixbuf);
    const unsigned char* data = pixels(pixbuf);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
        {
            const unsigned char* p = data + y * stride + x * n;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    unref(pixbuf);
    return image;
}
#else
wxImage GrabScreenRect(wxWindow*, const wxRect&)
{
    return wxImage();
}
#endif

} // namespace

bool SaveScreenshot(wxWindow* window, const wxString& pngPath)
{
    if (!window || !window->IsShownOnScreen())
        return false;
    PumpEvents(200);
    const wxRect rect = window->GetScreenRect();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    if (const wxImage grabbed = GrabScreenRect(window, rect); grabbed.IsOk())
        return grabbed.SaveFile(pngPath, wxBITMAP_TYPE_PNG);
    wxBitmap bitmap(rect.GetWidth(), rect.GetHeight());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    return bitmap.ConvertToImage().SaveFile(pngPath, wxBITMAP_TYPE_PNG);
}

} // namespace panlark::test
