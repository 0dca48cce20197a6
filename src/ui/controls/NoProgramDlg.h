#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

// Addresses opened in the user's own programs: a web page in their browser, a "mailto:" address in
// their mail program, a file in the program the desktop opens it with. When the desktop names no
// such program, or the program does not start, this dialog says so in the program's own words and
// shows the address (a file's path for a file) ready to copy.
class CNoProgramDlg : public wxDialog
{
public:
    enum
    {
        kAddressEdit = 1401,
        kCopyButton = 1402,
    };

    // Opens the address with the user's program, or shows the dialog over the parent.
    static void OpenAddress(wxWindow* parent, const wxString& address);

    // The words and the text to copy for an address no program opened.
    static wxString MessageFor(const wxString& address);
    static wxString CopyTextFor(const wxString& address);

    CNoProgramDlg(wxWindow* parent, const wxString& address);

private:
    void OnCopy();

    wxTextCtrl* m_address = nullptr;
};
