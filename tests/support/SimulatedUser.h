#pragma once

#include <wx/defs.h>
#include <wx/string.h>
#include <wx/uiaction.h>

class wxGrid;
class wxTextEntry;
class wxWindow;

namespace panlark::test
{

// What a window test's user does with keyboard and pointer, each step followed by a real event
// loop long enough for the toolkit to take it. Fixtures that drive controls derive from it.
class CSimulatedUser
{
public:
    // The point on the screen dx pixels from a grid cell's left edge, half-way down.
    static wxPoint CellPoint(wxGrid& grid, int row, int column, int dx);

protected:
    // Clicks into the control and types over its text; goes on once the control shows it.
    void TypeInto(wxWindow* control, wxTextEntry* entry, const wxString& text);
    void Press(int key, int modifiers = wxMOD_NONE);
    // Clicks the middle of a shown window.
    void Click(wxWindow* window);
    // Clicks a grid cell dx pixels from its left edge, half-way down.
    void ClickCell(wxGrid& grid, int row, int column, int dx, int waitMilliseconds = 200);
    // Waits (at most five seconds) until the window has the keyboard focus: its top window active
    // and the focus given to it there. Only then do simulated keys reach it, however loaded the
    // machine is (a focus asked for is reported at once, before the toolkit has given it). Whether
    // it came.
    static bool WaitForFocus(wxWindow* window);

    wxUIActionSimulator keys;
};

} // namespace panlark::test
