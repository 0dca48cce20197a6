#pragma once

#include <wx/string.h>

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

} // namespace panlark::test
