#pragma once

#include <wx/frame.h>

// The program's top-level window.
class CLarderonDlg : public wxFrame
{
public:
    CLarderonDlg();
};
