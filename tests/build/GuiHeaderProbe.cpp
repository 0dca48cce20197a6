// Must not compile: the core is built without the GUI, so a window header fails there.
#include <wx/frame.h>

void GuiHeaderProbe()
{
    wxFrame* frame = nullptr;
    (void)frame;
}
