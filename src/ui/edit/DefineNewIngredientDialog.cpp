#include "ui/edit/DefineNewIngredientDialog.h"

#include "core/app/AppContext.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDefineNewIngredientDialog::CDefineNewIngredientDialog(CAppContext& context, const wxString& ingredientName,
                                                       const wxString& unitOfPurchase, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Remember this new ingredient for future recipes?"), m_context(context),
      m_name(ingredientName), m_unitOfPurchase(unitOfPurchase)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Ingredient:"),
             wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
    m_keywordEdit = new wxTextCtrl(this, kKeywordEdit, ingredientName, wxDefaultPosition, wxSize(260, -1));
    row->Add(m_keywordEdit, wxSizerFlags(1).CentreVertical());
    top->Add(row, wxSizerFlags().Expand().Border(wxALL, 10));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();
}

bool CDefineNewIngredientDialog::TransferDataFromWindow()
{
    const wxString keyword = wxString(m_keywordEdit->GetValue()).Trim(true).Trim(false);
    if (keyword.empty())
        return false;
    m_storedId = m_context.Support().SetIngredientMasterEntry(keyword, 0, wxString(), m_unitOfPurchase);
    if (m_storedId < 0)
        return false;
    m_name = keyword;
    m_context.LoadIngredientKeywords();
    return true;
}
