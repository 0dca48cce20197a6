#pragma once

#include "core/controls/Completion.h"

#include <wx/combobox.h>

class wxItemContainer;

// The drop-down combo box with an edit field that completes what the user types with the first
// list item beginning with it, the completed tail selected so that typing on replaces it
// (panlark::CCompletion decides). Delete and Backspace switch completion off until the next key.
class CComboCompletion : public wxComboBox
{
public:
    CComboCompletion(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = 0);

    // Completes the edit field as it stands now, as an edit by the user does.
    void CompleteEdit();
    bool IsCompletionEnabled() const { return m_completion.IsEnabled(); }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);

    panlark::CCompletion m_completion;
    bool m_completing = false;
    bool m_pending = false;
};

// Empties the target and gives it the source's items in order, each with its item data (the ids
// the fills store). Returns 0.
int CopyComboContents(const wxItemContainer& source, wxItemContainer& target);
