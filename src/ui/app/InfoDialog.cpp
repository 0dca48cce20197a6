/*
 * Shows facts about the open recipe box and a tip, with controls built first and filled later. The
 * constructor lays out the controls and binds the events; the values arrive in OnInitDialog, which
 * runs when the dialog is shown. The tip's index lives in the settings, not in the dialog: the
 * arrow handlers change it there, and ShowTip then reads it back through GetTipText. The position
 * and the checkbox state therefore outlast the dialog object.
 */
#include "ui/app/InfoDialog.h"

#include "core/app/AppContext.h"
#include "core/app/RecipeBoxInfo.h"
#include "core/settings/ApplicationSettings.h"
#include "ui/controls/FormRows.h"
#include "ui/controls/ResourceArt.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

// The tip's room: wide enough for the longest tip in five or six lines.
constexpr int kTipWidth = 380;
constexpr int kTipLines = 7;

} // namespace

CInfoDialog::CInfoDialog(wxWindow* parent, CAppContext& context)
    : wxDialog(parent, wxID_ANY, "Panlark Information"), m_context(context),
      m_tips(context.Settings().Site().name)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Current Recipe Box");
    // The controls of a group are children of its static box, not of the dialog. Their button
    // clicks still reach the dialog's handlers, because command events travel up through the
    // parents.
    wxWindow* boxPanel = box->GetStaticBox();
    wxSizer* contents = panlark::BoxContents(box);
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
    grid->AddGrowableCol(1);
    auto addRow = [&](const wxString& label, wxWindow* value)
    {
        grid->Add(new wxStaticText(boxPanel, wxID_ANY, label), wxSizerFlags().Top());
        grid->Add(value, wxSizerFlags().Expand());
    };
    // A read-only text box lets a long path wrap and be selected for copying. At 100% scaling it
    // asks for 380 - 80 = 300 pixels.
    m_fileName =
        new wxTextCtrl(boxPanel, IDC_FILE_NAME, wxString(), wxDefaultPosition,
                       wxSize(FromDIP(kTipWidth) - 80, -1), wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL);
    m_fileName->SetMinSize(wxSize(-1, m_fileName->GetCharHeight() * 3));
    addRow("File Name", m_fileName);
    addRow("Recipes", m_recipes = new wxStaticText(boxPanel, IDC_RECIPES, "0"));
    addRow("Categories", m_categories = new wxStaticText(boxPanel, IDC_CATEGORIES, "0"));
    addRow("Rated Recipes", m_rated = new wxStaticText(boxPanel, IDC_RATED, "0"));
    contents->Add(grid, wxSizerFlags().Expand().Border(wxALL, 6));
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 10));

    auto* tipBox = new wxStaticBoxSizer(wxVERTICAL, this, "Did you know?");
    wxWindow* tipPanel = tipBox->GetStaticBox();
    wxSizer* tipContents = panlark::BoxContents(tipBox);
    auto* tipRow = new wxBoxSizer(wxHORIZONTAL);
    tipRow->Add(new wxStaticBitmap(tipPanel, wxID_ANY, panlark::ResourceBitmap(panlark::bmp::DidYouKnow)),
                wxSizerFlags().Top().Border(wxRIGHT, 10));
    // Without wxST_NO_AUTORESIZE each new text would resize the label, and ShowTip takes its
    // wrapping width from the label's size. The size given here also reserves the tip's room while
    // the text is still empty.
    m_tip = new wxStaticText(tipPanel, IDC_TIP, wxString(), wxDefaultPosition,
                             wxSize(FromDIP(kTipWidth), GetCharHeight() * kTipLines), wxST_NO_AUTORESIZE);
    tipRow->Add(m_tip, wxSizerFlags(1).Expand());
    tipContents->Add(tipRow, wxSizerFlags(1).Expand().Border(wxALL, 6));
    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    arrows->Add(new wxButton(tipPanel, IDC_PREVIOUS_TIP, "<", wxDefaultPosition, wxSize(FromDIP(36), -1)));
    arrows->Add(new wxButton(tipPanel, IDC_NEXT_TIP, ">", wxDefaultPosition, wxSize(FromDIP(36), -1)),
                wxSizerFlags().Border(wxLEFT, 4));
    tipContents->Add(arrows, wxSizerFlags().Right().Border(wxALL, 4));
    top->Add(tipBox, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 10));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_showAtStartup = new wxCheckBox(this, IDC_SHOW_AT_STARTUP, "Show this dialog at startup");
    bottom->Add(m_showAtStartup, wxSizerFlags().CentreVertical());
    bottom->AddStretchSpacer();
    auto* close = new wxButton(this, wxID_OK, "Close");
    close->SetDefault();
    bottom->Add(close);
    top->Add(bottom, wxSizerFlags().Expand().Border(wxALL, 10));
    SetSizerAndFit(top);
    // Escape acts as a press of Close, so ShowModal returns wxID_OK either way.
    SetEscapeId(wxID_OK);

    Bind(wxEVT_INIT_DIALOG, &CInfoDialog::OnInitDialog, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextTip(); }, IDC_NEXT_TIP);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreviousTip(); }, IDC_PREVIOUS_TIP);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnShowAtStartup(); }, IDC_SHOW_AT_STARTUP);
}

void CInfoDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Lets the dialog's default initialisation run as well.
    event.Skip();
    CApplicationSettings& settings = m_context.Settings();
    m_showAtStartup->SetValue(settings.ShowInfoAtStart);

    const panlark::CRecipeBoxInfo info =
        panlark::ReadRecipeBoxInfo(m_context.RecipeBox(), m_context.Lists().m_cboKeywords);
    m_recipes->SetLabel(wxString::Format("%d", info.recipes));
    m_categories->SetLabel(wxString::Format("%d", info.categories));
    m_rated->SetLabel(wxString::Format("%d", info.ratedRecipes));
    // Unlike SetValue, ChangeValue sends no text event.
    m_fileName->ChangeValue(info.filePath);

    // Every opening moves on to the next tip.
    settings.TipToShowNext = panlark::NextTipIndex(settings.TipToShowNext, m_tips.GetSize());
    ShowTip();
}

void CInfoDialog::OnNextTip()
{
    // A reference, so the assignment below writes straight into the settings; ShowTip must come
    // after it.
    int& index = m_context.Settings().TipToShowNext;
    index = panlark::NextTipIndex(index, m_tips.GetSize());
    ShowTip();
}

void CInfoDialog::OnPreviousTip()
{
    int& index = m_context.Settings().TipToShowNext;
    index = panlark::PreviousTipIndex(index, m_tips.GetSize());
    ShowTip();
}

// Takes effect at each click, since the dialog has no cancel that could undo it.
void CInfoDialog::OnShowAtStartup()
{
    m_context.Settings().ShowInfoAtStart = m_showAtStartup->GetValue();
}

void CInfoDialog::ShowTip()
{
    // Wrap puts line breaks into the label's own text, so the full tip is set anew first.
    // SetLabelText shows an "&" as typed instead of taking it for a mnemonic.
    m_tip->SetLabelText(GetTipText());
    m_tip->Wrap(m_tip->GetSize().x);
}

int CInfoDialog::GetTipIndex() const
{
    return m_context.Settings().TipToShowNext;
}

// Gives the tip without the line breaks that ShowTip's wrapping adds on screen.
wxString CInfoDialog::GetTipText() const
{
    return m_tips.GetAt(GetTipIndex());
}
