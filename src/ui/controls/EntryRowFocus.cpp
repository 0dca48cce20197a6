#include "ui/controls/EntryRowFocus.h"

#include <wx/window.h>

#include <vector>

namespace panlark
{

bool MoveAlongEntryRow(std::initializer_list<wxWindow*> boxes, bool forward)
{
    const std::vector<wxWindow*> row(boxes);
    const int count = static_cast<int>(row.size());
    wxWindow* focus = wxWindow::FindFocus();
    for (int i = 0; i < count; ++i)
    {
        // A combo box's focus is on its text part, a window of its own.
        if (!focus || (focus != row[i] && !row[i]->IsDescendant(focus)))
            continue;
        const int next = forward ? i + 1 : i - 1;
        if (next < 0 || next >= count)
            return false;
        row[next]->SetFocus();
        return true;
    }
    return false;
}

} // namespace panlark
