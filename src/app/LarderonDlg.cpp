/*
 * Makes a parentless top-level frame, 1024 by 720, at the default position.
 */
#include "app/LarderonDlg.h"

CLarderonDlg::CLarderonDlg() : wxFrame(nullptr, wxID_ANY, "Panlark", wxDefaultPosition, wxSize(1024, 720))
{
}
