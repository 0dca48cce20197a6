#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class CLarderonDlg;
class wxWindow;

namespace panlark::test
{

// Lets the toolkit handle what is pending (painting, sizing, posted events) for a short while.
void PumpEvents(int milliseconds = 50);

// Runs a real event loop for a while: the toolkit lays out, paints and takes simulated input only
// then.
void RunEventLoop(int milliseconds);

// Saves a picture of a shown window as PNG; returns false when it could not.
bool SaveScreenshot(wxWindow* window, const wxString& pngPath);

// Shows the HTML in a browser control (WebKit here) of the given size in a frame of its own,
// waits until the page has loaded (at most 20 seconds) and its pictures are drawn, and saves a
// picture of it as PNG. Addresses in the page resolve against baseUrl. False when the page did
// not load or the picture could not be saved.
bool SaveWebPageScreenshot(const wxString& html, const wxString& baseUrl, const wxSize& size,
                           const wxString& pngPath);

// The main window started as the program starts it (its start-up on the program's own first data
// folder, in the home the test set up), its splash screen gone, then restored to the given size so
// that the test knows where its parts are. Null, after a test failure, when start-up ended.
CLarderonDlg* StartMainWindow(const wxSize& size = wxSize(1200, 800));

} // namespace panlark::test
