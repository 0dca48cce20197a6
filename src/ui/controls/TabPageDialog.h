#pragma once

#include <wx/dialog.h>

// A plain dialog for a tab page: OK and Cancel, and its texts, edits and buttons green on black.
class CTabPageDialog : public wxDialog
{
public:
    explicit CTabPageDialog(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The controls' colours; the dialog's own background keeps the desktop's.
    static wxColour TextColour() { return wxColour(0, 255, 0); }
    static wxColour BackColour() { return *wxBLACK; }

    // Gives the texts, edits and buttons on the dialog (also those added after construction) the
    // page's colours; the dialog does it when it is initialised.
    void ApplyColours();
};
