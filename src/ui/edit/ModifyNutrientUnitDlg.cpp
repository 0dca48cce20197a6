/*
 * Edits up to two measures of one food as plain text, each a name and a gram weight. The caller
 * sets the texts before showing the dialog; TransferDataToWindow puts them into the controls, OK
 * copies the controls back into the members, and GetMeasures hands them out. The members are thus
 * the only link between caller and controls, and Cancel leaves them as they were set.
 */
#include "ui/edit/ModifyNutrientUnitDlg.h"

#include "ui/controls/ComboCompletion.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

constexpr const char* kWeightTip = "Tip:  you can usually find the gram weight on the package.";

} // namespace

// Builds the controls empty; the texts arrive later through TransferDataToWindow, which wxWidgets
// calls when the dialog is initialised for showing.
CModifyNutrientUnitDlg::CModifyNutrientUnitDlg(const wxString& ingredientName, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Modify Common Units"), m_ingredientName(ingredientName)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    // One group per measure: its name in a combo, the food's name beside it, its grams below, then
    // the group's note when it has one.
    const auto addGroup = [&](const wxString& title, const wxString& prompt, int comboId, int nameId,
                              int weightId, int converterId, CComboCompletion*& combo, wxTextCtrl*& weight,
                              const wxString& note)
    {
        // The combo and weight parameters are references to the member pointers, so creating the
        // controls below also fills the members for the group being built.
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxWindow* box = group->GetStaticBox();
        wxSizer* contents = panlark::BoxContents(group);

        auto* first = new wxBoxSizer(wxHORIZONTAL);
        first->Add(new wxStaticText(box, wxID_ANY, prompt),
                   wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
        combo = new CComboCompletion(box, comboId, wxString(), wxDefaultPosition, wxSize(160, -1));
        // These two are suggestions only. The dialog reads the combo's text, not its selected
        // index, so a name such as "cup" comes back just as well.
        combo->Append("teaspoon");
        combo->Append("tablespoon");
        first->Add(combo, wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
        first->Add(new wxStaticText(box, nameId, m_ingredientName), wxSizerFlags(1).CentreVertical());
        contents->Add(first, wxSizerFlags().Expand().Border(wxALL, 5));

        auto* second = new wxBoxSizer(wxHORIZONTAL);
        second->Add(new wxStaticText(box, wxID_ANY, "and 1 of these weighs"),
                    wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
        weight = new wxTextCtrl(box, weightId, wxString(), wxDefaultPosition, wxSize(70, -1));
        second->Add(weight, wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
        second->Add(new wxStaticText(box, wxID_ANY, "grams"),
                    wxSizerFlags().CentreVertical().Border(wxRIGHT, 10));
        auto* converter = new wxButton(box, converterId, "Unit Converter...");
        // The function is tested at the click, not here, because SetUnitConverter can only be
        // called after construction. Calling an empty std::function would throw.
        converter->Bind(wxEVT_BUTTON,
                        [this](wxCommandEvent&)
                        {
                            if (m_unitConverter)
                                m_unitConverter();
                        });
        second->Add(converter, wxSizerFlags().CentreVertical());
        contents->Add(second, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
        contents->Add(new wxStaticText(box, wxID_ANY, kWeightTip),
                      wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
        if (!note.empty())
            contents->Add(new wxStaticText(box, wxID_ANY, note),
                          wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
        top->Add(group, wxSizerFlags().Expand().Border(wxALL, 8));
    };

    addGroup("Common measure #1", "A recipe might call for... 1", kMeasure1Combo, kName1Static, kWeight1Edit,
             kConverter1Button, m_measure1Combo, m_weight1Edit, wxString());
    addGroup("Common measure #2 (OPTIONAL)", "A recipe might also call for... 1", kMeasure2Combo,
             kName2Static, kWeight2Edit, kConverter2Button, m_measure2Combo, m_weight2Edit,
             "Leave this blank if you'd only like to enter one unit of measure.");

    // The standard OK handling of wxDialog calls TransferDataFromWindow before it closes; Cancel
    // does not.
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();
}

// Stores the texts without touching the controls, so call it before the dialog is shown. All four
// have the same type, and a swapped name and weight would compile unnoticed.
void CModifyNutrientUnitDlg::SetMeasures(const wxString& desc1, const wxString& weight1,
                                         const wxString& desc2, const wxString& weight2)
{
    m_desc1 = desc1;
    m_weight1 = weight1;
    m_desc2 = desc2;
    m_weight2 = weight2;
}

// All four pointers are written without a test and must not be null. After Cancel they receive the
// texts given to SetMeasures.
void CModifyNutrientUnitDlg::GetMeasures(wxString* desc1, wxString* weight1, wxString* desc2,
                                         wxString* weight2) const
{
    *desc1 = m_desc1;
    *weight1 = m_weight1;
    *desc2 = m_desc2;
    *weight2 = m_weight2;
}

// ChangeValue fills the fields without sending text events.
bool CModifyNutrientUnitDlg::TransferDataToWindow()
{
    m_measure1Combo->ChangeValue(m_desc1);
    m_weight1Edit->ChangeValue(m_weight1);
    m_measure2Combo->ChangeValue(m_desc2);
    m_weight2Edit->ChangeValue(m_weight2);
    return true;
}

// Nothing is parsed: a weight typed as "abc" is returned as "abc", and a blank second measure as
// empty text. Returning true lets the dialog close, so checking is left to the caller.
bool CModifyNutrientUnitDlg::TransferDataFromWindow()
{
    m_desc1 = m_measure1Combo->GetValue();
    m_weight1 = m_weight1Edit->GetValue();
    m_desc2 = m_measure2Combo->GetValue();
    m_weight2 = m_weight2Edit->GetValue();
    return true;
}
