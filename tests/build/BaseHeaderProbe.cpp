// Must compile with the core's settings: wxBase headers are what the core is made of.
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/string.h>

void BaseHeaderProbe()
{
    wxString text("probe");
    (void)text;
}
