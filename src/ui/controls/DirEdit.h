#pragma once

#include <wx/textctrl.h>

#include <optional>

class CDirDialog;

// The folder picker's "Folder:" edit: Enter goes to the folder typed (offering to create a missing
// one), Tab goes to the "Open" button, a typed "/" opens the folder it ends, and the only subfolder
// that begins with the name being typed completes it (panlark::CFolderPickerRules decides).
class CDirEdit : public wxTextCtrl
{
public:
    CDirEdit(CDirDialog& dialog, wxWindowID id);

private:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);

    CDirDialog& m_dialog;
    // The key the edit is handling itself (a character, Backspace or Delete): its rules follow
    // once the text has changed, since the edit puts its caret after an insertion last.
    std::optional<int> m_typed;
    bool m_applying = false;
};
