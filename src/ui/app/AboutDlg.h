#pragma once

#include <wx/dialog.h>

// The plain about dialog: the about template as it stands, closed with OK. The desktop gives this
// program's windows no system menu to open it from, so nothing opens it.
class CAboutDlg : public wxDialog
{
public:
    explicit CAboutDlg(wxWindow* parent);
};
