#pragma once

#include <wx/eventfilter.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <map>

class wxWindow;

namespace panlark::test
{

// Counts the keyboard and pointer input the program takes while the object lives: what reaches
// the target window (or a window inside it), and what the toolkit took from the display at all,
// in any of the program's windows, its own popups and menus among them. So a test tells input
// the display never delivered (nothing taken anywhere) from input that went elsewhere, and from
// input that arrived and was handled wrongly.
class CInputWatch : public wxEventFilter
{
public:
    explicit CInputWatch(wxWindow* target);
    ~CInputWatch() override;
    CInputWatch(const CInputWatch&) = delete;
    CInputWatch& operator=(const CInputWatch&) = delete;

    // Key presses at the target, other than of Shift, Ctrl, Alt and the like (a control that
    // passes its keys on to its parent may count one twice).
    int Keys() const { return m_keys; }
    // Button presses and releases the toolkit gave the target, of any button; a double click is two
    // presses.
    int Presses() const { return m_presses; }
    int Releases() const { return m_releases; }
    // Whether the target or a window inside it was given the keyboard focus.
    bool Focused() const { return m_focused; }

    // Key presses (modifiers among them) and button presses the toolkit took from the display, in
    // any window of the program.
    int KeysTaken() const { return m_keysTaken; }
    int PressesTaken() const { return m_pressesTaken; }
    // The windows other than the target that took keys or button presses, as "window (count)", for
    // a failure message; empty when none did.
    wxString Elsewhere() const;

    // Forgets what was counted.
    void Reset();

    int FilterEvent(wxEvent& event) override;

private:
    enum Signal
    {
        KeyPress,
        ButtonPress,
        ButtonRelease,
        kSignals
    };
    bool Inside(const wxWindow* window) const;
    // A signal of the toolkit's emitted on one of its widgets. The toolkit hands an event to one
    // widget after another (the one under the pointer or holding a grab, then its parents; a key
    // to the top window first): each event counts once, as the target's when any of them is.
    void OnToolkitSignal(Signal signal, void* widget);
    static int ToolkitHook(void* hint, unsigned count, const void* values, void* data);

    wxWeakRef<wxWindow> m_target;
    int m_keys = 0;
    int m_presses = 0;
    int m_releases = 0;
    bool m_focused = false;
    int m_keysTaken = 0;
    int m_pressesTaken = 0;
    // The key of the wxEVT_CHAR_HOOK just seen, whose wxEVT_KEY_DOWN is the same press.
    int m_hookedKey = -1;
    std::map<wxString, int> m_elsewhere;
    struct CHook
    {
        unsigned signal = 0;
        unsigned long id = 0;
        CInputWatch* watch = nullptr;
        Signal kind = KeyPress;
        // The last event seen, by its time, and whether it reached the target or whom it reached.
        unsigned lastTime = 0;
        bool seen = false;
        bool inside = false;
        wxString elsewhere;
    };
    CHook m_hooks[kSignals];
};

// A short name of a window for failure messages: its class, and its label or name where it has
// one.
wxString DescribeWindow(const wxWindow* window);

} // namespace panlark::test
