/*
 * Puts the program's questions, messages and progress on screen as dialogs and turns the way each
 * one ended into a plain answer. The dialogs hang on the window Owner finds at that moment, and a
 * choice is read after ShowModal returns, while its dialog still exists. The file and folder
 * choosers ask Stopping first; the other modal dialogs are made even during a stop and left to the
 * stop watch to answer. Progress windows outlive the call that makes them, since the caller holds
 * them.
 */
#include "ui/app/WxUserPrompt.h"

#include "ui/app/LarderonApp.h"
#include "ui/app/NewRecipeBoxDlg.h"
#include "ui/app/RenameRecipeBoxDlg.h"
#include "ui/app/StopRequestWatch.h"
#include "ui/controls/SimpleMesssageBoxDlg.h"
#include "ui/exchange/ImportProgressDlg.h"
#include "ui/exchange/ImportRecipeBoxChooserDlg.h"
#include "ui/exchange/ImportReportDlg.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

namespace
{

// A progress dialog that exists for as long as the object does. The user's Cancel button and a
// stop from outside both end in m_cancelled, which stays set; the operation learns of it from the
// false that Update returns.
class CWxProgress : public CProgressSink
{
public:
    CWxProgress(const wxString& caption, const wxString& text, int range, bool canCancel, wxWindow* owner)
        : m_dialog(caption, text, range > 0 ? range : 1, owner,
                   wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH | (canCancel ? wxPD_CAN_ABORT : 0)),
          m_canCancel(canCancel),
          // A stop from outside cancels the operation as its Cancel would, and the program ends
          // once the operation has; one that cannot be cancelled is waited for.
          m_watched(
              [this]
              {
                  // Only noted here, as this runs from the watch's timer; the next Update turns it
                  // into a cancellation.
                  if (m_canCancel)
                      m_stopped = true;
              })
    {
    }

    // The dialog needs a maximum above zero, so an empty range becomes 1.
    void SetRange(int range) override { m_dialog.SetRange(range > 0 ? range : 1); }

    bool Update(int position, const wxString& text) override
    {
        // StopAsked also sees a signal that the watch's timer has not handled yet.
        if (m_canCancel && (m_stopped || CWatchedOperation::StopAsked()))
            m_cancelled = true;
        if (m_cancelled)
            return false;
        // With a range of 10, -3 becomes 0, while 10 and 25 both become 9; with a range of 1 the
        // result is 0. At the maximum itself wxPD_AUTO_HIDE would hide the dialog.
        position = std::clamp(position, 0, m_dialog.GetRange());
        // Keep the dialog open at the end of the range: the operation closes it by ending.
        if (position >= m_dialog.GetRange())
            position = m_dialog.GetRange() - 1 > 0 ? m_dialog.GetRange() - 1 : 0;
        m_cancelled = !m_dialog.Update(position, text);
        return !m_cancelled;
    }

    bool WasCancelled() const override { return m_cancelled; }

private:
    wxProgressDialog m_dialog;
    bool m_canCancel;
    bool m_cancelled = false;
    // A stop from outside asked the operation to end.
    bool m_stopped = false;
    // Declared last, so it is set up after the flags its callback uses and destroyed before them
    // and the dialog.
    CWatchedOperation m_watched;
};

} // namespace

namespace panlark
{

// Puts each ASCII letter of the pattern parts in brackets with both its cases: "Boxes
// (*.crb)|*.crb" becomes "Boxes (*.crb)|*.[cC][rR][bB]". Descriptions, digits and letters outside
// ASCII are copied as they are.
wxString AnyCaseWildcard(const wxString& wildcard)
{
    wxString result;
    bool inPattern = false; // the parts alternate: description|pattern|description|pattern ...
    for (const wxUniChar c : wildcard)
    {
        if (c == '|')
            inPattern = !inPattern;
        const wxUniChar lower = wxTolower(c), upper = wxToupper(c);
        if (inPattern && c.IsAscii() && lower != upper)
            result << '[' << lower << upper << ']';
        else
            result << c;
    }
    return result;
}

} // namespace panlark

namespace
{

// A stop from outside is being carried out, and every question answers Cancel: the system's file
// and folder choosers, which take a good part of a second to make, are then not made at all.
bool Stopping()
{
    // With no application object, or one of another class, the cast gives null and no stop is
    // assumed.
    const auto* app = dynamic_cast<const CLarderonApp*>(wxTheApp);
    return app && app->IsStopping();
}

// The wildcard as the platform's file dialog needs it to find files whatever their letter case.
wxString DialogWildcard(const wxString& wildcard)
{
#ifdef __WXGTK__
    return panlark::AnyCaseWildcard(wildcard);
#else
    return wildcard;
#endif
}

} // namespace

// Looked up afresh for each dialog, as the top window can change; null when there is no
// application.
wxWindow* CWxUserPrompt::Owner()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

CUserPrompt::Answer CWxUserPrompt::Message(const wxString& text, const wxString& caption, Buttons buttons,
                                           Icon icon)
{
    long style = 0;
    switch (buttons)
    {
    case Buttons::Ok:
        style |= wxOK;
        break;
    case Buttons::OkCancel:
        style |= wxOK | wxCANCEL;
        break;
    case Buttons::YesNo:
        style |= wxYES_NO;
        break;
    case Buttons::YesNoCancel:
        style |= wxYES_NO | wxCANCEL;
        break;
    case Buttons::YesNoDefaultNo:
        // The focus starts on No, so Enter alone does not agree.
        style |= wxYES_NO | wxNO_DEFAULT;
        break;
    }
    switch (icon)
    {
    case Icon::None:
        style |= wxICON_NONE;
        break;
    case Icon::Information:
        style |= wxICON_INFORMATION;
        break;
    case Icon::Warning:
        style |= wxICON_WARNING;
        break;
    case Icon::Error:
        style |= wxICON_ERROR;
        break;
    case Icon::Question:
        style |= wxICON_QUESTION;
        break;
    }

    wxMessageDialog dialog(Owner(), text, caption.empty() ? DefaultCaption() : caption, style);
    switch (dialog.ShowModal())
    {
    case wxID_OK:
        return Answer::Ok;
    case wxID_YES:
        return Answer::Yes;
    case wxID_NO:
        return Answer::No;
    default:
        // Reached with wxID_CANCEL, as when a stop from outside answers the box. A question with
        // only Yes and No has no Cancel to report, so it counts as No; the other button sets, a
        // lone OK included, report Cancel.
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No : Answer::Cancel;
    }
}

CUserPrompt::Answer CWxUserPrompt::MessageWithSound(const wxString& text, const wxString& caption,
                                                    const wxString& sound)
{
    CSimpleMesssageBoxDlg dialog(caption.empty() ? DefaultCaption() : caption, text, sound, Owner());
    dialog.ShowModal();
    // There is one answer to give, so how the dialog was closed does not matter.
    return Answer::Ok;
}

std::unique_ptr<wxFileDialog> CWxUserPrompt::MakeFileDialog(const wxString& caption, const wxString& wildcard,
                                                            const wxString& defaultFolder,
                                                            const wxString& defaultFile, long style)
{
    return std::make_unique<wxFileDialog>(Owner(), caption, defaultFolder, defaultFile,
                                          DialogWildcard(wildcard), style);
}

std::optional<wxString> CWxUserPrompt::ChooseFileToOpen(const wxString& caption, const wxString& wildcard,
                                                        const wxString& defaultFolder,
                                                        const wxString& defaultFile)
{
    if (Stopping())
        return std::nullopt;
    const std::unique_ptr<wxFileDialog> dialog =
        MakeFileDialog(caption, wildcard, defaultFolder, defaultFile, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog->ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog->GetPath();
}

std::optional<wxString> CWxUserPrompt::ChooseFileToSave(const wxString& caption, const wxString& wildcard,
                                                        const wxString& defaultFolder,
                                                        const wxString& defaultFile)
{
    if (Stopping())
        return std::nullopt;
    // The dialog itself asks before an existing file is chosen, so a returned path has already
    // been confirmed.
    const std::unique_ptr<wxFileDialog> dialog =
        MakeFileDialog(caption, wildcard, defaultFolder, defaultFile, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog->ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog->GetPath();
}

wxString CWxUserPrompt::BrowseForFolder(const wxString& title, const wxString& startFolder)
{
    // A stop and a cancelled choice both give NoFolder, so the caller cannot tell them apart.
    if (Stopping())
        return NoFolder();
    wxDirDialog dialog(Owner(), title, startFolder, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return NoFolder();
    return dialog.GetPath();
}

std::optional<wxString> CWxUserPrompt::ChooseRecipeBox(const wxString& caption, const wxString& prompt,
                                                       const std::vector<wxString>& boxPaths)
{
    CImportRecipeBoxChooserDlg dialog(caption, prompt, boxPaths, m_newRecipeBox, Owner());
    // OK with nothing selected counts as no choice, so a returned path is not empty.
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelectedPath().empty())
        return std::nullopt;
    return dialog.GetSelectedPath();
}

std::optional<wxString> CWxUserPrompt::AskBoxName(BoxNameKind kind, const wxString& oldName,
                                                  const wxString& text)
{
    // Only the dialog for a new box is given text; a rename leaves that argument unused.
    if (kind == BoxNameKind::New)
    {
        CNewRecipeBoxDlg dialog(Owner(), text);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return dialog.GetBoxName();
    }
    // The rename dialog starts with an empty field whatever was refused before.
    CRenameRecipeBoxDlg dialog(oldName, Owner());
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetNewName();
}

std::unique_ptr<CProgressSink> CWxUserPrompt::BeginProgress(const wxString& caption, const wxString& text,
                                                            int range, bool canCancel)
{
    // Destroying the returned object closes the dialog, so the caller has to keep it until the
    // operation has ended.
    return std::make_unique<CWxProgress>(caption, text, range, canCancel, Owner());
}

std::unique_ptr<CProgressSink> CWxUserPrompt::BeginImportProgress()
{
    return panlark::BeginImportProgressWindow(Owner());
}

void CWxUserPrompt::ShowReport(const wxString& caption, const wxString& headline,
                               const std::vector<wxString>& lines, Icon icon)
{
    CImportReportDlg dialog(Owner(), caption, headline, lines, icon);
    // Blocks until the report is closed; the result is dropped because nothing was asked.
    dialog.ShowModal();
}
