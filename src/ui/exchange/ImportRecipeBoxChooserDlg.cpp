/*
 * Lets the user pick one recipe box from a list of file names, or have a callback make a new one.
 * The constructor builds the controls and then fills them itself through OnInitDialog. Both ways
 * of accepting store a full path in m_selectedPath before the dialog ends with wxID_OK, so the
 * caller reads the path only after that result.
 */
#include "ui/exchange/ImportRecipeBoxChooserDlg.h"

#include "core/prompt/UserPrompt.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdint>

namespace
{

constexpr int kNewRecipeBoxButton = 1009;
constexpr int kBoxList = 1313;

} // namespace

CImportRecipeBoxChooserDlg::CImportRecipeBoxChooserDlg(const wxString& caption, const wxString& prompt,
                                                       const std::vector<wxString>& boxPaths,
                                                       NewBoxAction newBox, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Import recipe into..."), m_caption(caption), m_prompt(prompt),
      m_boxPaths(boxPaths), m_newBox(std::move(newBox))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_promptText = new wxStaticText(this, wxID_ANY, "Which recipe box would you like to import into?");
    top->Add(m_promptText, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 12));
    m_boxList = new wxListBox(this, kBoxList, wxDefaultPosition, FromDIP(wxSize(280, 160)), 0, nullptr,
                              wxLB_SINGLE | wxLB_SORT);
    top->Add(m_boxList, wxSizerFlags(1).Expand().Border(wxALL, 12));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kNewRecipeBoxButton, "New Recipe Box..."),
                 wxSizerFlags().Border(wxRIGHT, 24));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), wxSizerFlags().Border(wxRIGHT, 6));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewRecipeBox(); }, kNewRecipeBoxButton);
    m_boxList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnDblclkBoxList(); });
    // Called only now because it writes to the label and the list created above; an empty caption
    // or prompt leaves the default wording.
    OnInitDialog();
    CentreOnParent();
}

void CImportRecipeBoxChooserDlg::OnInitDialog()
{
    if (!m_caption.empty())
        SetTitle(m_caption);
    if (!m_prompt.empty())
        m_promptText->SetLabel(m_prompt);
    m_selectedIndex = -1;
    // The list sorts its rows, so a row number says nothing about the place in m_boxPaths. Each
    // row carries that place as client data: for "b.box", "a.box" row 0 shows "a.box" and holds 1.
    for (size_t i = 0; i < m_boxPaths.size(); ++i)
        m_boxList->Append(wxFileName(m_boxPaths[i]).GetFullName(),
                          reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
}

void CImportRecipeBoxChooserDlg::OnOK()
{
    m_selectedIndex = m_boxList->GetSelection();
    if (m_selectedIndex == wxNOT_FOUND)
    {
        CUserPrompt::Get().Info("Please choose a recipe box from the list.");
        return;
    }
    const auto index = reinterpret_cast<std::intptr_t>(m_boxList->GetClientData(m_selectedIndex));
    m_selectedPath = m_boxPaths[static_cast<size_t>(index)];
    // EndDialog merely hides a dialog that is not modal, so the return code is set separately.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void CImportRecipeBoxChooserDlg::OnDblclkBoxList()
{
    OnOK();
}

void CImportRecipeBoxChooserDlg::OnNewRecipeBox()
{
    // With no callback, or when it made no box, the dialog stays open and m_selectedPath is
    // unchanged.
    if (!m_newBox)
        return;
    const std::optional<wxString> created = m_newBox();
    if (!created)
        return;
    m_selectedPath = *created;
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
