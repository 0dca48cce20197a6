/*
 * Sends simulated keys, clicks, drags and pointer moves to the program's windows and counts what
 * arrives. Most key and button calls end in Send, which runs the caller's readying step, puts a
 * CInputWatch on the target, sends, and waits for the expected count. Input that left no trace is
 * sent again, up to kSends times; input that arrived in part or elsewhere fails the test at once.
 * PressInMenu and CMenuKeys apply the same rule to toolkit menus, whose keys no window sees. After
 * most sendings the event loop runs for a fixed time, so the program has reacted before the caller
 * checks it.
 */
#include "support/SimulatedUser.h"

#include "support/InputWatch.h"
#include "support/LoadedSymbol.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace panlark::test
{

namespace
{

// The window, or a window inside it in the same top window, has the keyboard focus.
bool FocusInside(wxWindow* window)
{
    // The walk goes from the focused window up through its parents, so a focused inner control
    // counts for the window that holds it.
    for (const wxWindow* at = wxWindow::FindFocus(); at; at = at->GetParent())
    {
        if (at == window)
            return true;
        // Tested after the comparison, so a top-level window can itself be the one asked for.
        // Stopping here keeps the focus in a dialog from counting for the frame that is the
        // dialog's parent.
        if (at->IsTopLevel())
            return false;
    }
    return false;
}

bool TopActive(wxWindow* window)
{
    // The cast gives null when there is no top-level parent or it is of another kind, and the
    // window then counts as inactive.
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    return top && top->IsActive();
}

wxString PointText(const wxPoint& point)
{
    return wxString::Format("(%d, %d)", point.x, point.y);
}

} // namespace

// Each round readies, sends and waits at most kArrivalMs, so input that leaves no trace costs
// about 3 times 5 seconds before the test fails. The result is true only when at least count keys
// or presses reached the window.
bool CSimulatedUser::Send(Kind kind, const wxString& what, wxWindow* window, int count,
                          const std::function<void()>& send, const std::function<bool()>& ready)
{
    const char* const unit = kind == Kind::Keys ? "keys" : "button presses";
    for (int sent = 0; sent < kSends; ++sent)
    {
        // Readying is repeated before each sending, since focus or pointer may have moved during
        // the wait. A ready that returns false has already reported why, so no second failure is
        // added.
        if (ready && !ready())
            return false;
        // The watch is made after readying and before sending, so that it is in place for the
        // first event and each round has its own counts.
        CInputWatch watch(window);
        const auto arrived = [&] { return kind == Kind::Keys ? watch.Keys() : watch.Presses(); };
        send();
        // The simulator has waited for the display to take each event: what the display handed
        // over is the program's to handle now. Presses taken anywhere end the wait; keys may still
        // come after their modifiers.
        WaitFor([&]
                { return arrived() >= count || (kind == Kind::Presses && watch.PressesTaken() >= count); },
                kArrivalMs);
        if (arrived() >= count)
            return true;
        const int taken = kind == Kind::Keys ? watch.KeysTaken() : watch.PressesTaken();
        // Any trace of the input rules out another sending, which would type or click twice. With
        // 5 keys expected and 3 arrived, the test fails with "3 of 5"; only when nothing arrived,
        // nothing was taken and no other window saw any does the loop go round.
        if (arrived() > 0 || taken > 0 || !watch.Elsewhere().empty())
        {
            ADD_FAILURE() << what << ": " << arrived() << " of " << count << " " << unit << " reached "
                          << DescribeWindow(window) << "; the others went to "
                          << (watch.Elsewhere().empty() ? wxString("the toolkit's own windows")
                                                        : watch.Elsewhere());
            return false;
        }
    }
    ADD_FAILURE() << "the display lost the input: " << what << " (sent " << kSends
                  << " times, and none of its " << unit << " reached the program)";
    return false;
}

bool CSimulatedUser::SendKeys(const wxString& what, wxWindow* window, int count,
                              const std::function<void()>& send, const std::function<bool()>& ready)
{
    return Send(Kind::Keys, what, window, count, send, ready);
}

bool CSimulatedUser::SendPresses(const wxString& what, wxWindow* window, int count,
                                 const std::function<void()>& send, const std::function<bool()>& ready)
{
    return Send(Kind::Presses, what, window, count, send, ready);
}

// This only waits for the focus and does not ask for it: the caller, or an earlier step of the
// test, must have given it. A hidden window fails at once instead of using up the wait.
bool CSimulatedUser::FocusFor(wxWindow* window, const wxString& what)
{
    if (!window->IsShownOnScreen())
    {
        ADD_FAILURE() << what << ": " << DescribeWindow(window) << " is not shown";
        return false;
    }
    // On a loaded machine the focus comes late, and keys typed before it go elsewhere.
    if (!WaitFor([window] { return TopActive(window) && FocusInside(window); }, kArrivalMs))
    {
        ADD_FAILURE() << what << ": the keyboard focus never came to " << DescribeWindow(window)
                      << "; it is at " << DescribeWindow(wxWindow::FindFocus())
                      << (TopActive(window) ? "" : ", its window inactive");
        return false;
    }
    return true;
}

// The point is checked against the window's screen rectangle before the pointer moves, so a wrong
// point fails without touching anything.
bool CSimulatedUser::PointerOn(wxWindow* window, const wxPoint& screenPoint, const wxString& what)
{
    if (!window->IsShownOnScreen() || !window->GetScreenRect().Contains(screenPoint))
    {
        ADD_FAILURE() << what << ": " << PointText(screenPoint) << " is not on " << DescribeWindow(window)
                      << (window->IsShownOnScreen() ? "" : ", which is not shown");
        return false;
    }
    return MoveTo(screenPoint);
}

// Sending a move again does no harm, because it names an absolute place, so a miss is simply
// retried. Success needs the display to report exactly this point.
bool CSimulatedUser::MoveTo(const wxPoint& screenPoint)
{
    for (int sent = 0; sent < kSends; ++sent)
    {
        keys.MouseMove(screenPoint);
        if (WaitFor([&] { return wxGetMousePosition() == screenPoint; }, kArrivalMs))
            return true;
    }
    ADD_FAILURE() << "the display lost the input: the pointer never came to " << PointText(screenPoint)
                  << "; it is at " << PointText(wxGetMousePosition());
    return false;
}

bool CSimulatedUser::TypeInto(wxWindow* control, wxTextEntry* entry, const wxString& text)
{
    const wxString what = "typing \"" + text + "\" into " + DescribeWindow(control);
    const auto ready = [&]
    {
        // The focus is asked for anew before each sending, then waited for, because SetFocus alone
        // does not mean that keys already go there.
        control->SetFocus();
        if (!FocusFor(control, what))
            return false;
        RunEventLoop(50);
        // Selecting comes last, after 50 ms of events, so whatever the control does to its
        // selection on getting the focus is overridden and the first key replaces the old text.
        entry->SelectAll();
        return true;
    };
    // One key is expected for each character, so "Soup" waits for 4.
    if (!SendKeys(
            what, control, static_cast<int>(text.length()), [&] { keys.Text(text.utf8_str()); }, ready))
        return false;
    // Every key was taken: the field holds the text (a completion may add to it, a moment later)
    // before the test goes on, which may take the focus away.
    if (!WaitFor([entry, &text] { return entry->GetValue().StartsWith(text); }, kArrivalMs))
    {
        ADD_FAILURE() << what << ": every key reached it, yet it holds \"" << entry->GetValue()
                      << "\": the program changed or lost what was typed";
        return false;
    }
    return true;
}

// Unlike TypeInto, this neither sets the focus nor selects anything, so the keys go in at the
// caret and the control must already have the focus or be about to get it.
bool CSimulatedUser::TypeKeys(wxWindow* control, const wxString& text)
{
    const wxString what = "typing \"" + text + "\" in " + DescribeWindow(control);
    const bool typed = SendKeys(
        what, control, static_cast<int>(text.length()), [&] { keys.Text(text.utf8_str()); },
        [&] { return FocusFor(control, what); });
    RunEventLoop(100);
    return typed;
}

bool CSimulatedUser::Press(int key, int modifiers)
{
    // The focused window is read once and then used as the target, so a focus that moves away
    // before the key is sent shows up as a failure in PressIn.
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
    {
        ADD_FAILURE() << "pressing key " << key << ": no window of the program has the keyboard focus";
        return false;
    }
    return PressIn(focus, key, modifiers);
}

bool CSimulatedUser::PressIn(wxWindow* window, int key, int modifiers)
{
    const wxString what = wxString::Format("pressing key %d in ", key) + DescribeWindow(window);
    const bool pressed = SendKeys(
        what, window, 1, [&] { keys.Char(key, modifiers); }, [&] { return FocusFor(window, what); });
    // What the key sets off gets 150 ms to be handled before the caller looks at the result.
    RunEventLoop(150);
    return pressed;
}

bool CSimulatedUser::PressInMenu(int key, int modifiers)
{
    const wxString what = wxString::Format("pressing key %d in a menu", key);
    for (int sent = 0; sent < kSends; ++sent)
    {
        // With no target window, a key seen by any window the watch covers is listed in Elsewhere,
        // while one that went to a menu shows only in KeysTaken.
        CInputWatch watch(nullptr);
        keys.Char(key, modifiers);
        WaitFor([&watch] { return watch.KeysTaken() > 0; }, kArrivalMs);
        // Tested before KeysTaken, so a key that a window saw fails the test even if it is also
        // counted as taken.
        if (!watch.Elsewhere().empty())
        {
            ADD_FAILURE() << what << ": it reached " << watch.Elsewhere() << ", no menu was up";
            return false;
        }
        if (watch.KeysTaken() > 0)
        {
            RunEventLoop(150);
            return true;
        }
    }
    ADD_FAILURE() << "the display lost the input: " << what << " (sent " << kSends
                  << " times, and the program took it nowhere)";
    return false;
}

bool CSimulatedUser::Click(wxWindow* window)
{
    // Halves are rounded down: a window at (100, 50) of size 80 by 25 is clicked at (140, 62).
    return ClickAt(window, window->GetScreenRect().GetPosition() + window->GetSize() / 2);
}

bool CSimulatedUser::ClickAt(wxWindow* window, const wxPoint& screenPoint, int button)
{
    const wxString what = "a click at " + PointText(screenPoint) + " on " + DescribeWindow(window);
    // MouseClick presses wherever the pointer is, so PointerOn puts it on the point before each
    // sending.
    const bool clicked = SendPresses(
        what, window, 1, [&] { keys.MouseClick(button); },
        [&] { return PointerOn(window, screenPoint, what); });
    RunEventLoop(200);
    return clicked;
}

bool CSimulatedUser::DoubleClickAt(wxWindow* window, const wxPoint& screenPoint)
{
    const wxString what = "a double click at " + PointText(screenPoint) + " on " + DescribeWindow(window);
    // Both presses must arrive; a single one fails the test and is not made up by sending again.
    const bool clicked = SendPresses(
        what, window, 2, [&] { keys.MouseDblClick(); }, [&] { return PointerOn(window, screenPoint, what); });
    RunEventLoop(200);
    return clicked;
}

bool CSimulatedUser::ClickCell(wxGrid& grid, int row, int column, int dx, int waitMilliseconds)
{
    const wxPoint at = CellPoint(grid, row, column, dx);
    const wxString what =
        wxString::Format("a click on the cell (%d, %d) of ", row, column) + DescribeWindow(&grid);
    // The presses are watched on the grid's inner window, where the cells are drawn, not on the
    // grid itself. Nothing scrolls the cell into view: one scrolled out of that window fails in
    // PointerOn.
    const bool clicked = SendPresses(
        what, grid.GetGridWindow(), 1, [&] { keys.MouseClick(); },
        [&] { return PointerOn(grid.GetGridWindow(), at, what); });
    RunEventLoop(waitMilliseconds);
    return clicked;
}

// Presses, moves, waits for over, then releases. The result says whether over held; the release is
// not counted, so what the drop did is left for the caller to check.
bool CSimulatedUser::Drag(wxWindow* window, const wxPoint& from, const wxPoint& to,
                          const std::function<bool()>& over)
{
    const wxString what =
        "a drag from " + PointText(from) + " on " + DescribeWindow(window) + " to " + PointText(to);
    if (!SendPresses(
            what, window, 1, [&] { keys.MouseDown(); }, [&] { return PointerOn(window, from, what); }))
    {
        // The press may have gone to another window, so the button is let go lest it stay down for
        // later input.
        keys.MouseUp();
        return false;
    }
    RunEventLoop(150);
    constexpr int steps = 25;
    bool moved = true;
    for (int step = 1; step <= steps && moved; ++step)
    {
        // Multiplying before dividing keeps rounding from adding up, and step 25 lands exactly on
        // the end. From (10, 10) to (110, 60), step 1 gives (14, 12).
        moved = MoveTo(from + (to - from) * step / steps);
        RunEventLoop(30);
    }
    // A drag the toolkit takes over only after the last move learns where the pointer is from the
    // next one.
    int nudge = 0;
    const bool came = moved && WaitFor(
                                   [&]
                                   {
                                       // over is asked before each nudge, so the pointer rests
                                       // once the drag is over its target.
                                       if (over())
                                           return true;
                                       // The offset alternates between 2 and 0 pixels, so that
                                       // each call is a real move for the display.
                                       keys.MouseMove(to + wxPoint(++nudge % 2 ? 2 : 0, 0));
                                       return false;
                                   },
                                   2 * kArrivalMs);
    if (moved && !came)
        ADD_FAILURE() << what << ": the drag never came over its target";
    // The last nudge may have left the pointer 2 pixels to the right, so it is brought back before
    // the button goes up.
    MoveTo(to);
    RunEventLoop(100);
    keys.MouseUp();
    RunEventLoop(500);
    return came;
}

wxPoint CSimulatedUser::CellPoint(wxGrid& grid, int row, int column, int dx)
{
    const wxRect cell = grid.CellToRect(row, column);
    // CellToRect counts from the top of the whole grid, so the scrolling has to be taken off
    // before the change to screen coordinates. A row at y 60, 20 high, in a grid scrolled down by
    // 40, gives 20, and 30 with the half height added.
    const wxPoint at = grid.GetGridWindow()->ClientToScreen(grid.CalcScrolledPosition(cell.GetPosition()));
    return at + wxPoint(dx, cell.height / 2);
}

bool CSimulatedUser::WaitForFocus(wxWindow* window)
{
    // Stricter than FocusFor: the window itself must hold the focus, not one inside it. Running
    // out of time returns false without failing the test.
    return WaitFor([window] { return TopActive(window) && wxWindow::FindFocus() == window; }, 5000);
}

// A timer does the sending because the menu runs its own loop, during which the test's code does
// not go on. The user is kept by reference and must outlive this object.
CMenuKeys::CMenuKeys(CSimulatedUser& user, std::vector<int> keys, std::function<wxMenu*()> shown)
    : m_user(user), m_keys(std::move(keys)), m_shown(std::move(shown))
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
    m_timer.Start(100);
}

CMenuKeys::~CMenuKeys()
{
    m_timer.Stop();
}

// Each tick does nothing while no menu is up, and otherwise sends, waits or gives up. If no key is
// ever taken, the sendings start at about 0, 5 and 10 seconds, and the menu is closed at about 15.
void CMenuKeys::OnTick()
{
    wxMenu* menu = m_shown();
    if (!menu || !m_failure.empty())
        return;
    if (m_sends > 0)
    {
        const long waited = m_sinceSent.Time();
        if (m_taken->KeysTaken() > 0)
        {
            // Keys that were taken are never sent again; the menu has twice the arrival time, 10
            // seconds, to act on them and close.
            if (waited < 2 * CSimulatedUser::kArrivalMs)
                return;
            m_failure = wxString::Format("the menu took %d of its %zu keys and stayed up",
                                         m_taken->KeysTaken(), m_keys.size());
        }
        else if (waited < CSimulatedUser::kArrivalMs)
            return;
        else if (m_sends == CSimulatedUser::kSends)
            m_failure = wxString::Format(
                "the display lost the input: the menu took none of its keys, sent %d times", m_sends);
    }
    if (!m_failure.empty())
    {
        // The function is looked up by name at run time; if the lookup gives null the menu is left
        // up, with the failure still recorded. A set failure stops all later ticks at the top, so
        // this runs at most once.
        if (const auto popdown = LoadedSymbol<void (*)(void*)>("gtk_menu_popdown"))
            popdown(menu->m_menu);
        return;
    }
    m_taken = std::make_unique<CInputWatch>(nullptr);
    ++m_sends;
    // Started before the keys go out, so the 60 ms pauses count as waiting: five keys use up 300
    // ms of it.
    m_sinceSent.Start();
    for (const int key : m_keys)
    {
        m_user.keys.Char(key);
        wxMilliSleep(60);
    }
}

} // namespace panlark::test
