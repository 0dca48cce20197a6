/*
 * Hands an address to the desktop's default handler through GIO and falls back to a modal dialog
 * when that fails. OpenAddress tries LaunchUserProgram first and builds the dialog only on a false
 * result, which covers both a missing handler and a failed start. The dialog's message and its
 * copyable text are each chosen from the address's scheme. The Copy button puts the text field's
 * content on the clipboard and leaves the dialog open.
 */
#include "ui/controls/NoProgramDlg.h"

#include "core/prompt/UserPrompt.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gio/gio.h>

namespace
{

// The colon is part of the comparison, so "filement:x" does not count as "file". Only the address
// is lowered, so scheme must be given in lower case.
bool HasScheme(const wxString& address, const char* scheme)
{
    return address.Lower().StartsWith(wxString(scheme) + ":");
}

// The program the desktop opens the address with, or null (the caller releases it).
GAppInfo* DefaultProgramFor(const std::string& uri)
{
    // The scheme is a new string that g_free releases below. An address without one, such as a
    // plain path, gives null and so ends in the dialog.
    char* scheme = g_uri_parse_scheme(uri.c_str());
    if (!scheme)
        return nullptr;
    GAppInfo* program = nullptr;
    if (g_ascii_strcasecmp(scheme, "file") == 0)
    {
        // A file's handler depends on the type of the file, not on its scheme, so GIO is asked
        // about the file itself. A failed query gives null, the same as no handler.
        GFile* file = g_file_new_for_uri(uri.c_str());
        program = g_file_query_default_handler(file, nullptr, nullptr);
        g_object_unref(file);
    }
    else
        program = g_app_info_get_default_for_uri_scheme(scheme);
    g_free(scheme);
    return program;
}

// Whether the user's program took the address; the toolkit's own error texts are not shown.
bool LaunchUserProgram(const wxString& address)
{
    const std::string uri = address.utf8_string();
    GAppInfo* program = DefaultProgramFor(uri);
    if (!program)
        return false;
    // The list node only borrows the buffer of uri, which must therefore outlive the launch;
    // g_list_free then frees the node and not the text.
    GList* uris = g_list_append(nullptr, const_cast<char*>(uri.c_str()));
    GError* error = nullptr;
    const bool launched = g_app_info_launch_uris(program, uris, nullptr, &error);
    if (error)
        g_error_free(error);
    g_list_free(uris);
    g_object_unref(program);
    return launched;
}

} // namespace

void CNoProgramDlg::OpenAddress(wxWindow* parent, const wxString& address)
{
    if (LaunchUserProgram(address))
        return;
    CNoProgramDlg dialog(parent, address);
    dialog.ShowModal();
}

wxString CNoProgramDlg::MessageFor(const wxString& address)
{
    if (HasScheme(address, "mailto"))
        return "No e-mail program is set up on this computer to write this message. Copy the address "
               "below into the e-mail program you use.";
    if (HasScheme(address, "file"))
        return "No program is set up on this computer to open this file. Its path is below: copy it "
               "to open the file yourself.";
    return "No web browser is set up on this computer to open this page. Copy the address below into "
           "the browser you use.";
}

wxString CNoProgramDlg::CopyTextFor(const wxString& address)
{
    // A file address is copied as a local path; every other scheme is copied unchanged.
    if (HasScheme(address, "file"))
        return wxFileName::URLToFileName(address).GetFullPath();
    return address;
}

CNoProgramDlg::CNoProgramDlg(wxWindow* parent, const wxString& address)
    : wxDialog(parent, wxID_ANY, CUserPrompt::DefaultCaption())
{
    auto* message = new wxStaticText(this, wxID_ANY, MessageFor(address));
    message->Wrap(FromDIP(420));
    m_address = new wxTextCtrl(this, kAddressEdit, CopyTextFor(address), wxDefaultPosition,
                               FromDIP(wxSize(420, -1)), wxTE_READONLY);
    auto* copy = new wxButton(this, kCopyButton, "&Copy");
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(copy, wxSizerFlags().Border(wxRIGHT));
    buttons->Add(ok);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(message, wxSizerFlags().Expand().Border());
    column->Add(m_address, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));
    column->Add(buttons, wxSizerFlags().Expand().Border());
    SetSizerAndFit(column);
    CentreOnParent();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); }, kCopyButton);
    // The whole address starts out selected and focused, so the keyboard's copy command works at
    // once.
    m_address->SetFocus();
    m_address->SelectAll();
}

void CNoProgramDlg::OnCopy()
{
    if (wxTheClipboard->Open())
    {
        // The clipboard takes ownership of the data object, so it is not deleted here. Flush
        // leaves the text available after the program exits.
        wxTheClipboard->SetData(new wxTextDataObject(m_address->GetValue()));
        wxTheClipboard->Flush();
        wxTheClipboard->Close();
    }
}
