#pragma once

#include "core/prompt/UserPrompt.h"

#include <wx/dialog.h>

#include <vector>

class wxListCtrl;
class wxStaticText;

// The report at the end of an import: its headline (how many recipes came from the file) beside
// an icon, and under it every message of the import (duplicates, recipes that could not be read,
// texts cut) in a list. It stays until the user closes it.
class CImportReportDlg : public wxDialog
{
public:
    CImportReportDlg(wxWindow* parent, const wxString& caption, const wxString& headline,
                     const std::vector<wxString>& lines, CUserPrompt::Icon icon);

    wxStaticText* GetHeadline() const { return m_headline; }
    // The message list; null when the import had no message.
    wxListCtrl* GetMessages() const { return m_messages; }

private:
    wxStaticText* m_headline = nullptr;
    wxListCtrl* m_messages = nullptr;
};
