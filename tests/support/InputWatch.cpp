/*
 * Counts input by two routes. An event filter sees key and focus events and sorts them by whether
 * their window lies inside the target, while emission hooks on GTK's widget signals see key
 * presses, button presses and releases as the toolkit hands them out, even to widgets that are no
 * window of the program's. The two share one list of other windows: the filter enters keys there,
 * the hooks button presses, so that neither kind is entered twice. The constructor opens both
 * routes and the destructor closes them, since both keep pointers into the object.
 */
#include "support/InputWatch.h"

#include "support/LoadedSymbol.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <functional>

namespace panlark::test
{

namespace
{

// The filter leaves these keys out of its counts, so Ctrl+S counts as one key there; the toolkit's
// own count of keys taken includes them.
bool IsModifierKey(int code)
{
    switch (code)
    {
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
        return true;
    default:
        return false;
    }
}

// The program's window whose toolkit widget is that one or holds it; null for the toolkit's own
// windows (menus, popups of native controls).
wxWindow* WindowOfWidget(void* widget)
{
    const auto parentOf = LoadedSymbol<void* (*)(void*)>("gtk_widget_get_parent");
    // A std::function rather than a plain lambda, because the search calls itself for the
    // children.
    const std::function<wxWindow*(wxWindow*, void*)> find = [&find](wxWindow* window,
                                                                    void* handle) -> wxWindow*
    {
        if (window->GetHandle() == handle)
            return window;
        for (wxWindow* child : window->GetChildren())
            if (wxWindow* found = find(child, handle))
                return found;
        return nullptr;
    };
    // Climbs from the widget to its parents, so an inner widget of a native control resolves to
    // the nearest window around it.
    for (void* at = widget; at && parentOf; at = parentOf(at))
        for (wxWindow* top : wxTopLevelWindows)
            if (wxWindow* found = find(top, at))
                return found;
    return nullptr;
}

wxString DescribeWidget(void* widget)
{
    if (wxWindow* window = WindowOfWidget(widget))
        return DescribeWindow(window);
    const auto name = LoadedSymbol<const char* (*)(void*)>("gtk_widget_get_name");
    return wxString("the toolkit's ") + (name && widget ? name(widget) : "widget");
}

} // namespace

CInputWatch::CInputWatch(wxWindow* target) : m_target(target)
{
    wxEvtHandler::AddFilter(this);
    const auto widgetType = LoadedSymbol<unsigned long (*)()>("gtk_widget_get_type");
    const auto lookup = LoadedSymbol<unsigned (*)(const char*, unsigned long)>("g_signal_lookup");
    const auto addHook =
        LoadedSymbol<unsigned long (*)(unsigned, unsigned, int (*)(void*, unsigned, const void*, void*),
                                       void*, void (*)(void*))>("g_signal_add_emission_hook");
    if (!widgetType || !lookup || !addHook)
        return;
    const char* const names[kSignals] = {"key-press-event", "button-press-event", "button-release-event"};
    for (int i = 0; i < kSignals; ++i)
    {
        // GTK gets the address of this array element as the hook's data, so the element must stay
        // in place until the destructor removes the hook.
        CHook& hook = m_hooks[i];
        hook.watch = this;
        hook.kind = static_cast<Signal>(i);
        hook.signal = lookup(names[i], widgetType());
        // A signal GTK does not know has the number 0; its hook id then stays 0 and the destructor
        // passes over it.
        if (hook.signal)
            hook.id = addHook(hook.signal, 0, &CInputWatch::ToolkitHook, &hook, nullptr);
    }
}

CInputWatch::~CInputWatch()
{
    wxEvtHandler::RemoveFilter(this);
    const auto removeHook = LoadedSymbol<void (*)(unsigned, unsigned long)>("g_signal_remove_emission_hook");
    for (const CHook& hook : m_hooks)
        if (hook.id && removeHook)
            removeHook(hook.signal, hook.id);
}

void CInputWatch::Reset()
{
    m_keys = m_presses = m_releases = 0;
    m_focused = false;
    m_keysTaken = m_pressesTaken = 0;
    m_elsewhere.clear();
}

int CInputWatch::ToolkitHook(void*, unsigned count, const void* values, void* data)
{
    auto* hook = static_cast<CHook*>(data);
    const auto objectOf = LoadedSymbol<void* (*)(const void*)>("g_value_get_object");
    if (count > 0 && objectOf)
        hook->watch->OnToolkitSignal(hook->kind, objectOf(values));
    return 1; // stays installed
}

void CInputWatch::OnToolkitSignal(Signal signal, void* widget)
{
    const auto eventTime = LoadedSymbol<unsigned (*)()>("gtk_get_current_event_time");
    const auto isAncestor = LoadedSymbol<int (*)(void*, void*)>("gtk_widget_is_ancestor");
    void* const handle = m_target ? m_target->GetHandle() : nullptr;
    // The target reference is weak: once the window is destroyed the handle is null and everything
    // counts as outside.
    const bool inside = handle && (widget == handle || (isAncestor && isAncestor(widget, handle)));
    CHook& hook = m_hooks[signal];
    const unsigned time = eventTime ? eventTime() : 0;
    // GTK emits the signal on one widget after another for the same event, with the same time.
    // Later emissions matter only when they show that the event reached the target after all.
    const bool sameEvent = hook.seen && time == hook.lastTime;
    if (sameEvent && (hook.inside || !inside))
        return;
    if (!sameEvent)
    {
        hook.seen = true;
        hook.lastTime = time;
        hook.inside = false;
        hook.elsewhere.clear();
        m_keysTaken += signal == KeyPress ? 1 : 0;
        m_pressesTaken += signal == ButtonPress ? 1 : 0;
    }
    // Handed on to the target after a window outside it: the target's after all.
    if (inside)
    {
        hook.inside = true;
        // Takes back the entry made for the outside window. A press at time 500 that meets the
        // frame first and the target next enters the frame with 1, then drops it to 0 and erases
        // it, and counts one press at the target.
        if (!hook.elsewhere.empty() && --m_elsewhere[hook.elsewhere] == 0)
            m_elsewhere.erase(hook.elsewhere);
        hook.elsewhere.clear();
        m_presses += signal == ButtonPress ? 1 : 0;
        m_releases += signal == ButtonRelease ? 1 : 0;
    }
    else if (signal == ButtonPress)
    {
        hook.elsewhere = DescribeWidget(widget);
        ++m_elsewhere[hook.elsewhere];
    }
}

// Climbs the parents until it meets the target, and stops at a top-level window, because a dialog
// has a parent too without lying inside it.
bool CInputWatch::Inside(const wxWindow* window) const
{
    for (; window; window = window->GetParent())
    {
        if (window == m_target)
            return true;
        // A dialog or popup of the target is a window of its own.
        if (window->IsTopLevel())
            return false;
    }
    return false;
}

// Every path returns Event_Skip, so the events go on to their handlers as if nobody watched.
int CInputWatch::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    const auto* window = dynamic_cast<const wxWindow*>(event.GetEventObject());
    if (!window)
        return Event_Skip;
    const bool inside = m_target && Inside(window);
    // A key press comes as a wxEVT_CHAR_HOOK for the focused window first, and as a wxEVT_KEY_DOWN
    // after it unless the hook took the key: one press either way.
    if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN)
    {
        const auto& key = static_cast<const wxKeyEvent&>(event);
        // For the key 65 the hook event stores 65 and counts; the key-down event with 65 is then
        // the same press and is passed over. It also sets the stored key back to -1, so a further
        // key-down without a hook event counts anew.
        const bool samePress = type == wxEVT_KEY_DOWN && m_hookedKey == key.GetKeyCode();
        m_hookedKey = type == wxEVT_CHAR_HOOK ? key.GetKeyCode() : -1;
        if (samePress || IsModifierKey(key.GetKeyCode()))
            return Event_Skip;
        if (inside)
            ++m_keys;
        else
            ++m_elsewhere[DescribeWindow(window)];
    }
    else if (type == wxEVT_SET_FOCUS)
    {
        // Stays true once the target had the focus, even if the focus moves on, until Reset.
        m_focused = m_focused || inside;
    }
    return Event_Skip;
}

wxString CInputWatch::Elsewhere() const
{
    wxString text;
    for (const auto& [window, count] : m_elsewhere)
        text += wxString::Format("%s%s (%d)", text.empty() ? "" : ", ", window, count);
    return text;
}

// A button "Save" with id 12 in the frame "Box" gives: wxButton "Save" #12 in "Box". A label that
// is empty, long or of several lines gives way to the window's name, and ids that are not
// positive, such as those wxWidgets assigns itself, are left out.
wxString DescribeWindow(const wxWindow* window)
{
    if (!window)
        return "no window";
    wxString text =
        window->GetClassInfo() ? wxString(window->GetClassInfo()->GetClassName()) : wxString("window");
    const wxString label = window->GetLabel();
    if (!label.empty() && label.length() < 40 && !label.Contains("\n"))
        text += " \"" + label + "\"";
    else if (!window->GetName().empty())
        text += " " + window->GetName();
    if (window->GetId() > 0)
        text += wxString::Format(" #%d", window->GetId());
    if (const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window)); top && top != window)
        text += " in \"" + top->GetLabel() + "\"";
    return text;
}

} // namespace panlark::test
