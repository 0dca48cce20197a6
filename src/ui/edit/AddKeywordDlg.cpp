/*
 * Lays out a dialog with one field and, on OK, hands the typed keyword to the window state. The
 * constructor puts no items in the box; the typed text goes along with whatever rows the box holds
 * by then.
 */
#include "ui/edit/AddKeywordDlg.h"

#include "core/app/AppContext.h"
#include "core/edit/ReclassifyChoice.h"
#include "ui/controls/ControlFill.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CAddKeywordDlg::CAddKeywordDlg(CAppContext& context, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Add Keyword"), m_context(context)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Add keyword to selected items:"),
             wxSizerFlags().Border(wxALL, 10));
    m_keyword = new wxComboBox(this, kKeywordCombo, wxString(), wxDefaultPosition, FromDIP(wxSize(220, -1)),
                               0, nullptr, wxCB_DROPDOWN | wxCB_SORT);
    top->Add(m_keyword, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();
}

// The standard OK handling of wxDialog calls this before closing, and true lets it close. Cancel
// does not come through here.
bool CAddKeywordDlg::TransferDataFromWindow()
{
    panlark::CFillRows items;
    for (unsigned item = 0; item < m_keyword->GetCount(); ++item)
        items.push_back({m_keyword->GetString(item), panlark::FillRowId(*m_keyword, item), 0, {}});
    panlark::TakeTypedKeyword(items, m_keyword->GetValue(), m_context.WindowState());
    return true;
}
