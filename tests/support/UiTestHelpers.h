#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxDialog;
class wxTimer;
class wxWindow;

namespace panlark::test
{

// Lets the toolkit handle what is pending (painting, sizing, posted events) for a short while.
void PumpEvents(int milliseconds = 50);

// Runs a real event loop for a while: the toolkit lays out, paints and takes simulated input only
// then.
void RunEventLoop(int milliseconds);

// Runs the event loop until the condition holds, at most the given time; whether it came to hold.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 20000);

// Saves a picture of a shown window as PNG; returns false when it could not.
bool SaveScreenshot(wxWindow* window, const wxString& pngPath);

// Types the keys as the user would, through the display's input, with the pointer over the window
// (in window coordinates). Test programs running side by side on one display take turns for it.
void TypeWithPointerOver(wxWindow* window, const wxPoint& pointer, const wxString& keys);

// A picture of a shown window as it draws itself after a real event loop has run; an invalid image
// when it cannot be had.
wxImage GrabWindow(wxWindow* window);

// Runs check on the next modal dialog once it is up (looking every 20 ms, for at most 10 seconds),
// then ends the dialog with wxID_CANCEL if check left it open. The returned timer does the looking:
// keep it while the command that shows the dialog runs.
std::unique_ptr<wxTimer> WhenModalDialogShows(std::function<void(wxDialog&)> check);

// Shows the HTML in a browser control (WebKit here) of the given size in a frame of its own,
// waits until the page has loaded (at most 20 seconds) and its pictures are drawn, and saves a
// picture of it as PNG. Addresses in the page resolve against baseUrl. False when the page did
// not load or the picture could not be saved.
bool SaveWebPageScreenshot(const wxString& html, const wxString& baseUrl, const wxSize& size,
                           const wxString& pngPath);

} // namespace panlark::test
