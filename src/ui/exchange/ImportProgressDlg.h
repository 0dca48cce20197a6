#pragma once

#include "core/prompt/UserPrompt.h"

#include <wx/dialog.h>

#include <memory>

class wxActivityIndicator;
class wxGauge;
class wxListCtrl;
class wxStaticText;
class wxWindowDisabler;

// "Import Recipes...": the title of the recipe being read, an animation, a bar of 0 to 100, the
// message list and Cancel. It is shown beside the main window while an import runs; everything
// else of the program takes no input until it goes (only Cancel acts). Cancel hides it at once;
// the import stops at its next line.
class CImportProgressDlg : public wxDialog
{
public:
    explicit CImportProgressDlg(wxWindow* parent);
    ~CImportProgressDlg() override;

    // The Cancel button: the import is to stop, and the window goes at once.
    void OnCancelImport();
    // Takes the window away and gives the rest of the program its input back.
    void EndImport();
    bool WasCancelled() const { return m_cancelled; }

    // Shows the text (unless empty) and the position, and lets waiting input through now and
    // then. False once Cancel was pressed.
    bool UpdateImport(int position, const wxString& text);
    void AddMessage(const wxString& text);

    wxGauge* GetProgressBar() const { return m_progress; }
    wxStaticText* GetStatusText() const { return m_statusText; }
    wxListCtrl* GetMessages() const { return m_messages; }

private:
    wxGauge* m_progress = nullptr;
    wxStaticText* m_statusText = nullptr;
    wxActivityIndicator* m_animation = nullptr;
    wxListCtrl* m_messages = nullptr;
    std::unique_ptr<wxWindowDisabler> m_disabler;
    long long m_lastTurn = 0;
    bool m_cancelled = false;
};

namespace panlark
{

// The import window as the user prompt hands it out: created and shown at once, destroyed with
// the returned object.
std::unique_ptr<CProgressSink> BeginImportProgressWindow(wxWindow* parent);

} // namespace panlark
