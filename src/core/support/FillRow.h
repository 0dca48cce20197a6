#pragma once

#include <wx/string.h>

#include <vector>

namespace panlark
{

// One item of a combo box, list box or list control as a fill query gives it. The queries return
// rows so that they run without a window; the UI's adapter puts them into the control.
struct CFillRow
{
    wxString text;
    long id = 0; // the item data
    int image = 0;
    std::vector<wxString> subItems; // columns 1, 2 ... of a report list
};

using CFillRows = std::vector<CFillRow>;

} // namespace panlark
