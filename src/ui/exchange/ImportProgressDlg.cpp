/*
 * Shows the progress of an import that runs on the same thread as the window. The dialog is
 * modeless, so the import keeps control and must call Update regularly; that call moves the bar,
 * lets waiting input through and reports whether to go on. Cancelling only sets a flag and hides
 * the window, and the import learns of it from the next result. CImportProgressWindow wraps the
 * dialog as a CProgressSink, adds the stop request from outside and ends the dialog when
 * destroyed.
 */
#include "ui/exchange/ImportProgressDlg.h"

#include "ui/app/StopRequestWatch.h"

#include <wx/activityindicator.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{

// How often, at most, an import lets the window take its waiting input: often enough for Cancel
// and painting, rarely enough not to slow a large import.
constexpr long long kTurnMilliseconds = 50;

} // namespace

CImportProgressDlg::CImportProgressDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Import Recipes...", wxDefaultPosition, wxDefaultSize, wxCAPTION)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Importing Recipes..."), wxSizerFlags().Border(wxALL, 8));
    // The fixed size and the ellipsis keep a long title from widening the window at each update.
    m_statusText = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    sizer->Add(m_statusText, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 24));

    auto* pictures = new wxBoxSizer(wxHORIZONTAL);
    pictures->Add(
        new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER)),
        wxSizerFlags().Centre());
    m_animation = new wxActivityIndicator(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(48, 48)));
    pictures->Add(m_animation, wxSizerFlags(1).Centre().Border(wxLEFT | wxRIGHT, 24));
    pictures->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER)),
                  wxSizerFlags().Centre());
    sizer->Add(pictures, wxSizerFlags().Centre().Border(wxALL, 8));

    m_progress =
        new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
    sizer->Add(m_progress, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 36));

    m_messages = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME);
    sizer->Add(m_messages, wxSizerFlags(1).Expand().Border(wxALL, 16));

    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    cancel->SetDefault();
    sizer->Add(cancel, wxSizerFlags().Centre().Border(wxBOTTOM, 8));
    SetSizer(sizer);
    SetSize(ConvertDialogToPixels(wxSize(258, 193)));
    // Laid out now because the column width below is taken from the list's client size. 400 pixels
    // give a column of 370; a very narrow list still gets 100 DIP.
    Layout();

    m_messages->InsertColumn(0, "Messages", wxLIST_FORMAT_LEFT,
                             std::max(m_messages->GetClientSize().x - 30, FromDIP(100)));
    m_animation->Start();

    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelImport(); });
    // Closing counts as Cancel and never destroys the window, which belongs to
    // CImportProgressWindow. Veto may only be called when the event allows it.
    Bind(wxEVT_CLOSE_WINDOW,
         [this](wxCloseEvent& event)
         {
             if (event.CanVeto())
                 event.Veto();
             OnCancelImport();
         });

    CentreOnParent();
    // Show returns at once, unlike ShowModal, so the caller can go on to the import.
    Show();
    // Only this window takes input while the import runs.
    m_disabler = std::make_unique<wxWindowDisabler>(this);
}

// Defined here, where wxWindowDisabler is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CImportProgressDlg::~CImportProgressDlg() = default;

void CImportProgressDlg::OnCancelImport()
{
    m_cancelled = true;
    EndImport();
}

void CImportProgressDlg::EndImport()
{
    // The other windows are enabled before this one hides. Otherwise the system would find no
    // enabled window of the program to activate and could bring another program forward. A second
    // call, as after Cancel, finds the disabler already gone and does no harm.
    m_disabler.reset();
    m_animation->Stop();
    Hide();
}

bool CImportProgressDlg::UpdateImport(int position, const wxString& text)
{
    if (m_cancelled)
        return false;
    // With a range of 100, 130 shows as 100 and -5 as 0.
    m_progress->SetValue(std::clamp(position, 0, m_progress->GetRange()));
    if (!text.empty())
        m_statusText->SetLabel(text);
    const long long now = wxGetLocalTimeMillis().GetValue();
    // m_lastTurn starts at 0, so the first call yields. After a turn at 1000, a call at 1030
    // passes by and one at 1050 yields again.
    if (now - m_lastTurn >= kTurnMilliseconds)
    {
        m_lastTurn = now;
        // Only interface and user input events are handled here; timers and other kinds stay
        // queued, so they cannot run in the middle of an import.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    }
    // Read again, because Cancel may have been pressed during the yield.
    return !m_cancelled;
}

void CImportProgressDlg::AddMessage(const wxString& text)
{
    m_messages->InsertItem(m_messages->GetItemCount(), text);
    // The newest line stays in sight.
    m_messages->EnsureVisible(m_messages->GetItemCount() - 1);
}

namespace panlark
{

namespace
{

class CImportProgressWindow : public CProgressSink
{
public:
    // A stop from outside cancels the import as its Cancel would; the program ends once the import
    // has, with the recipes it kept.
    explicit CImportProgressWindow(wxWindow* parent)
        : m_dialog(new CImportProgressDlg(parent)),
          m_watched([dialog = m_dialog] { dialog->OnCancelImport(); })
    {
    }

    ~CImportProgressWindow() override
    {
        m_dialog->EndImport();
        // wxWidgets puts off deleting a top-level window until idle time, so events still under
        // way do not meet a deleted dialog.
        m_dialog->Destroy();
    }

    // An import of 0 steps still gets a range of 1.
    void SetRange(int range) override { m_dialog->GetProgressBar()->SetRange(std::max(range, 1)); }
    bool Update(int position, const wxString& text) override
    {
        // The stop request is also polled at each step, so it takes effect even if the watch's
        // callback has not run. The second test avoids cancelling twice.
        if (CWatchedOperation::StopAsked() && !m_dialog->WasCancelled())
            m_dialog->OnCancelImport();
        return m_dialog->UpdateImport(position, text);
    }
    bool WasCancelled() const override { return m_dialog->WasCancelled(); }
    void AddMessage(const wxString& text) override { m_dialog->AddMessage(text); }

private:
    // Must stay declared before m_watched, whose callback copies this pointer during construction.
    CImportProgressDlg* m_dialog;
    CWatchedOperation m_watched;
};

} // namespace

std::unique_ptr<CProgressSink> BeginImportProgressWindow(wxWindow* parent)
{
    return std::make_unique<CImportProgressWindow>(parent);
}

} // namespace panlark
