#include "ui/app/WindowManager.h"

#include <wx/utils.h>

#include <algorithm>
#include <vector>

#ifdef __WXGTK__
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace panlark
{

#ifdef __WXGTK__
namespace
{

// The values of a property of the root window that holds 32-bit items of that type (atoms, windows);
// empty when it has none.
std::vector<unsigned long> RootProperty(Display* display, const char* property, Atom type)
{
    std::vector<unsigned long> values;
    const Atom name = XInternAtom(display, property, True);
    if (name == None)
        return values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), name, 0, 4096, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && actualType == type && format == 32)
    {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

} // namespace
#endif

bool WindowManagerMaximises()
{
#ifdef __WXGTK__
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11 || !info.dpy)
        return true;
    auto* display = static_cast<Display*>(info.dpy);
    // A running manager names its check window on the root window, and lists what it supports.
    if (RootProperty(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty())
        return false;
    const Atom maximised = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", True);
    const std::vector<unsigned long> supported = RootProperty(display, "_NET_SUPPORTED", XA_ATOM);
    return maximised != None && std::find(supported.begin(), supported.end(), maximised) != supported.end();
#else
    return true;
#endif
}

} // namespace panlark
