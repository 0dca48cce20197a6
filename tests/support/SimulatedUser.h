#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/stopwatch.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <vector>

class wxGrid;
class wxMenu;
class wxTextEntry;
class wxWindow;

namespace panlark::test
{

class CInputWatch;

// What a window test's user does with keyboard and pointer, each step followed by a real event
// loop long enough for the toolkit to take it. Fixtures that drive controls derive from it; a test
// of its own may make one.
//
// Every input is checked to have arrived: the keys and button presses are counted where they
// should go (CInputWatch), the pointer's place is asked of the display, the focus is waited for
// before keys are sent. An input of which nothing at all reached the program was lost by the
// display (a loaded machine): it is sent again, at most kSends times in all, and then the test
// fails with "the display lost the input". An input that reached the program but not its window,
// or not whole, fails the test as it stands and is never sent twice. What the program then does
// with input that arrived is the program's: the callers check it strictly. Each function says
// whether its input arrived.
class CSimulatedUser
{
public:
    // How often an input the display lost is sent, in all.
    static constexpr int kSends = 3;
    // How long the program may take to handle what the display has handed over before the input
    // counts as lost; the simulator waits for the display to take each event first.
    static constexpr int kArrivalMs = 5000;

    // The point on the screen dx pixels from a grid cell's left edge, half-way down.
    static wxPoint CellPoint(wxGrid& grid, int row, int column, int dx);

    // Gives the control the focus and types over its text; goes on once the control shows it. A
    // control that took every key and shows another text fails the test (a completion may add to
    // the text typed).
    bool TypeInto(wxWindow* control, wxTextEntry* entry, const wxString& text);
    // Types the text's keys where the control's caret is, once it has the keyboard focus; checks
    // that every key reached it, not what it made of them.
    bool TypeKeys(wxWindow* control, const wxString& text);
    // A key pressed in the window that has the keyboard focus, which must be one of the program's.
    bool Press(int key, int modifiers = wxMOD_NONE);
    // A key pressed in the window once it has the keyboard focus (a window inside it may hold it).
    bool PressIn(wxWindow* window, int key, int modifiers = wxMOD_NONE);
    // A key pressed in a menu of the toolkit's own that is up (one the menu bar opened): taken by
    // the toolkit there, where no window of the program sees it.
    bool PressInMenu(int key, int modifiers = wxMOD_NONE);
    // Clicks the middle of a shown window.
    bool Click(wxWindow* window);
    // A click of the button at a point on the screen, which must lie on the shown window.
    bool ClickAt(wxWindow* window, const wxPoint& screenPoint, int button = wxMOUSE_BTN_LEFT);
    bool DoubleClickAt(wxWindow* window, const wxPoint& screenPoint);
    // Clicks a grid cell dx pixels from its left edge, half-way down.
    bool ClickCell(wxGrid& grid, int row, int column, int dx, int waitMilliseconds = 200);
    // Moves the pointer to the point on the screen; whether the display put it there.
    bool MoveTo(const wxPoint& screenPoint);
    // Presses the left button on the window at `from`, moves the pointer in steps to `to`, and lets
    // go there once `over` holds (the program saw the drag over its target), nudging the pointer
    // meanwhile: a drag the toolkit takes over late learns where the pointer is from the next
    // move. Fails the test when the drag never comes over its target, then lets go where it is.
    bool Drag(wxWindow* window, const wxPoint& from, const wxPoint& to, const std::function<bool()>& over);
    // Waits (at most five seconds) until the window has the keyboard focus: its top window active
    // and the focus given to it there. Only then do simulated keys reach it, however loaded the
    // machine is (a focus asked for is reported at once, before the toolkit has given it). Whether
    // it came.
    static bool WaitForFocus(wxWindow* window);

    // The general forms, for input the functions above do not send: `send` sends it, `ready`
    // (optional) readies each sending and fails the test itself when it cannot. Whether `count`
    // keys, or button presses, reached the window (or a window inside it).
    bool SendKeys(const wxString& what, wxWindow* window, int count, const std::function<void()>& send,
                  const std::function<bool()>& ready = {});
    bool SendPresses(const wxString& what, wxWindow* window, int count, const std::function<void()>& send,
                     const std::function<bool()>& ready = {});

    wxUIActionSimulator keys;

private:
    enum class Kind
    {
        Keys,
        Presses
    };
    bool Send(Kind kind, const wxString& what, wxWindow* window, int count, const std::function<void()>& send,
              const std::function<bool()>& ready);
    // Readies keys for the window: it has the focus, or the test fails.
    bool FocusFor(wxWindow* window, const wxString& what);
    // Readies a click: the point lies on the shown window and the pointer is there.
    bool PointerOn(wxWindow* window, const wxPoint& screenPoint, const wxString& what);
};

// Keys pressed in a menu of the toolkit's own while it is up, from inside the menu's own loop (a
// letter chooses the item that underlines it, arrows move, Return takes, Escape closes). The menu
// takes the keys where no window of the program sees them: they are checked to have been taken
// by the toolkit at all, and sent again only while none was. A menu that took none of them in
// CSimulatedUser::kSends sendings, or that stays up after taking them, is closed by hand, lest the
// test wait on it; Failure() then says what happened.
class CMenuKeys
{
public:
    // `shown` gives the menu while it is up, null otherwise.
    CMenuKeys(CSimulatedUser& user, std::vector<int> keys, std::function<wxMenu*()> shown);
    ~CMenuKeys();
    CMenuKeys(const CMenuKeys&) = delete;
    CMenuKeys& operator=(const CMenuKeys&) = delete;

    // Whether the keys were sent to a menu shown.
    bool Sent() const { return m_sends > 0; }
    // Empty while nothing went wrong.
    const wxString& Failure() const { return m_failure; }

private:
    void OnTick();

    CSimulatedUser& m_user;
    std::vector<int> m_keys;
    std::function<wxMenu*()> m_shown;
    std::unique_ptr<CInputWatch> m_taken;
    int m_sends = 0;
    wxStopWatch m_sinceSent;
    wxString m_failure;
    wxTimer m_timer;
};

} // namespace panlark::test
