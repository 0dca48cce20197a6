#include "support/SimulatedUser.h"

#include "support/UiTestHelpers.h"

#include <wx/grid.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace panlark::test
{

void CSimulatedUser::TypeInto(wxWindow* control, wxTextEntry* entry, const wxString& text)
{
    control->SetFocus();
    // On a loaded machine the focus comes late, and keys typed before it go elsewhere.
    WaitForFocus(control);
    RunEventLoop(50);
    entry->SelectAll();
    keys.Text(text.utf8_str());
    RunEventLoop(100);
    // A loaded display takes the keys late: the field holds them (a completion may add to them)
    // before the test goes on, which may take the focus away.
    WaitFor([entry, &text] { return entry->GetValue().StartsWith(text); }, 5000);
}

void CSimulatedUser::Press(int key, int modifiers)
{
    keys.Char(key, modifiers);
    RunEventLoop(150);
}

void CSimulatedUser::Click(wxWindow* window)
{
    keys.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    keys.MouseClick();
    RunEventLoop(200);
}

void CSimulatedUser::ClickCell(wxGrid& grid, int row, int column, int dx, int waitMilliseconds)
{
    keys.MouseMove(CellPoint(grid, row, column, dx));
    keys.MouseClick();
    RunEventLoop(waitMilliseconds);
}

wxPoint CSimulatedUser::CellPoint(wxGrid& grid, int row, int column, int dx)
{
    const wxRect cell = grid.CellToRect(row, column);
    const wxPoint at = grid.GetGridWindow()->ClientToScreen(grid.CalcScrolledPosition(cell.GetPosition()));
    return at + wxPoint(dx, cell.height / 2);
}

bool CSimulatedUser::WaitForFocus(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    return WaitFor([window, top] { return top && top->IsActive() && wxWindow::FindFocus() == window; }, 5000);
}

} // namespace panlark::test
