#pragma once

#include <wx/dialog.h>

#include <functional>

class CComboCompletion;
class wxTextCtrl;

// "Modify Common Units": how a food of the nutrient table is measured out in recipes, up to two
// household measures, each a name and the grams one of them weighs. It reads and writes no
// database: the caller gives the four texts and takes them back after OK, as typed.
class CModifyNutrientUnitDlg : public wxDialog
{
public:
    // Control ids the nutrient editor's measures are known by.
    enum
    {
        kMeasure1Combo = 1170,
        kMeasure2Combo = 1145,
        kWeight1Edit = 1177,
        kWeight2Edit = 1019,
        kName1Static = 1349,
        kName2Static = 1350,
        kConverter1Button = 1020,
        kConverter2Button = 1018,
    };

    CModifyNutrientUnitDlg(const wxString& ingredientName, wxWindow* parent);

    // The four texts the dialog opens with, and those it closed with.
    void SetMeasures(const wxString& desc1, const wxString& weight1, const wxString& desc2,
                     const wxString& weight2);
    void GetMeasures(wxString* desc1, wxString* weight1, wxString* desc2, wxString* weight2) const;
    // What the "Unit Converter..." buttons run; it changes nothing in this dialog.
    void SetUnitConverter(std::function<void()> run) { m_unitConverter = std::move(run); }

    bool TransferDataToWindow() override;
    // OK: the four texts as typed, without checks.
    bool TransferDataFromWindow() override;

private:
    wxString m_desc1;
    wxString m_desc2;
    wxString m_weight1;
    wxString m_weight2;
    wxString m_ingredientName;
    CComboCompletion* m_measure1Combo = nullptr;
    CComboCompletion* m_measure2Combo = nullptr;
    wxTextCtrl* m_weight1Edit = nullptr;
    wxTextCtrl* m_weight2Edit = nullptr;
    std::function<void()> m_unitConverter;
};
