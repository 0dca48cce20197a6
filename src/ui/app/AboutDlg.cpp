/*
 * Shares the about template, leaving its picture and version line empty.
 */
#include "ui/app/AboutDlg.h"

#include "ui/app/AboutBoxDialog.h"

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Panlark")
{
    CAboutBoxDialog::BuildTemplate(this);
}
