#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <cstddef>
#include <functional>

class CAppContext;
class CComboCompletion;
class wxCheckBox;
class wxTextCtrl;

// "Email Recipe": the addresses, the subject and the message before the selected recipes are
// sent. The To box offers the texts used before (the support database's address history) and
// completes what is typed from them. The caller sets m_strSubject before showing it; Send keeps
// the To text in the history and the four texts in the members. Include Nutrition is saved with
// the settings at each click, also when the dialog is then cancelled.
class CSendEmailDlg : public wxDialog
{
public:
    // selectedRows: how many rows the result list has selected, for the first message's wording.
    // font: the main window's control font for the texts (none: the dialog's own).
    CSendEmailDlg(wxWindow* parent, CAppContext& app, size_t selectedRows, const wxFont& font = wxNullFont);

    wxString m_strMessage;
    wxString m_strCc;
    wxString m_strSubject;
    wxString m_strTo;

    CComboCompletion* GetToCombo() const { return m_cboTo; }
    wxTextCtrl* GetCcEdit() const { return m_editCc; }
    wxTextCtrl* GetSubjectEdit() const { return m_editSubject; }
    wxTextCtrl* GetMessageEdit() const { return m_editMessage; }
    wxCheckBox* GetIncludeNutritionCheck() const { return m_chkIncludeNutrition; }

    // What Send does after keeping the texts: sends, and says whether everything went. When it did
    // not, the dialog stays open with what was typed, for the cook to mend and send again (the
    // failure has been told). None: Send only closes the dialog.
    void SetSender(std::function<bool()> send) { m_send = std::move(send); }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnIncludeNutrition(wxCommandEvent& event);

    CAppContext& m_app;
    size_t m_selectedRows;
    wxFont m_font;
    CComboCompletion* m_cboTo = nullptr;
    wxTextCtrl* m_editCc = nullptr;
    wxTextCtrl* m_editSubject = nullptr;
    wxTextCtrl* m_editMessage = nullptr;
    wxCheckBox* m_chkIncludeNutrition = nullptr;
    std::function<bool()> m_send;
};
