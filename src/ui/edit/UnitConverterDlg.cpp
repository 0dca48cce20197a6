/*
 * Shows one row each for volume, weight and temperature, and keeps all three results current. The
 * constructor builds the rows in one loop and stores their controls in four arrays, where the same
 * index means the same row. Any change of an amount or a unit runs Recalculate, which reads the
 * controls of all three rows and writes the result labels, so the controls hold the only state.
 * Volumes and weights convert by the factors of the two units, temperatures by the unit names. The
 * lookups at the end find a control by its window id.
 */
#include "ui/edit/UnitConverterDlg.h"

#include "core/edit/UnitConversion.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{

// Positions in the four control arrays. They must match the order of the constructor's rows table,
// which fills the arrays by position.
enum Row
{
    Volume = 0,
    Weight = 1,
    Temperature = 2,
};

// Keeps the order of the units, because FactorOf later takes a position in the list as a position
// in the vector.
wxArrayString Names(const std::vector<panlark::CConverterUnit>& units)
{
    wxArrayString names;
    for (const auto& unit : units)
        names.Add(unit.name);
    return names;
}

// The factor of the unit selected, 1 when nothing is selected (GetSelection gives -1 then). The
// units must be the ones the list was filled from, in the same order: with the third entry chosen,
// selection 2 reads units[2].
long FactorOf(const std::vector<panlark::CConverterUnit>& units, const wxChoice* list)
{
    const int selection = list->GetSelection();
    return selection >= 0 && selection < static_cast<int>(units.size())
               ? units[static_cast<size_t>(selection)].factor
               : 1;
}

} // namespace

CUnitConverterDlg::CUnitConverterDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Convert Units")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const struct
    {
        const char* title;
        wxArrayString units;
        int amountId, fromId, toId, resultId;
    } rows[] = {
        {"Volume", Names(panlark::VolumeUnits()), kVolumeAmount, kVolumeFrom, kVolumeTo, kVolumeResult},
        {"Weight", Names(panlark::WeightUnits()), kWeightAmount, kWeightFrom, kWeightTo, kWeightResult},
        {"Temperature", wxArrayString(panlark::TemperatureUnits().size(), panlark::TemperatureUnits().data()),
         kTemperatureAmount, kTemperatureFrom, kTemperatureTo, kTemperatureResult},
    };
    for (size_t i = 0; i < 3; ++i)
    {
        auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, rows[i].title);
        // The row's controls are children of the static box, not of the dialog, as wxWidgets
        // advises for controls inside a wxStaticBoxSizer.
        wxWindow* box = group->GetStaticBox();
        wxSizer* contents = panlark::BoxContents(group);
        m_amounts[i] =
            new wxTextCtrl(box, rows[i].amountId, wxString(), wxDefaultPosition, FromDIP(wxSize(60, -1)));
        m_from[i] = new wxChoice(box, rows[i].fromId, wxDefaultPosition, wxDefaultSize, rows[i].units);
        m_to[i] = new wxChoice(box, rows[i].toId, wxDefaultPosition, wxDefaultSize, rows[i].units);
        // Wide enough for a range converted end by end.
        const int resultWidth = std::max(FromDIP(70), GetTextExtent("9999.99 - 9999.99").x);
        m_results[i] = new wxStaticText(box, rows[i].resultId, wxString(), wxDefaultPosition,
                                        wxSize(resultWidth, -1), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
        // The first unit is chosen on both sides, so the temperature row has a unit name to pass
        // from the start. SetSelection sends no event, so Recalculate does not run while later
        // rows are still null.
        m_from[i]->SetSelection(0);
        m_to[i]->SetSelection(0);
        contents->Add(m_amounts[i], wxSizerFlags().CentreVertical().Border(wxALL, 4));
        contents->Add(m_from[i], wxSizerFlags().CentreVertical().Border(wxALL, 4));
        contents->Add(new wxStaticText(box, wxID_ANY, "="), wxSizerFlags().CentreVertical().Border(wxALL, 4));
        contents->Add(m_results[i], wxSizerFlags().CentreVertical().Border(wxALL, 4));
        contents->Add(m_to[i], wxSizerFlags().CentreVertical().Border(wxALL, 4));
        top->Add(group, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));

        m_amounts[i]->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Recalculate(); });
        m_from[i]->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Recalculate(); });
        m_to[i]->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Recalculate(); });
    }
    // The lists are alike in width and show their longest unit whole ("degrees Fahrenheit").
    int listWidth = FromDIP(150);
    // A second pass, because the common width is known only when all six lists exist. If 150
    // scales to 150 pixels and one list needs 180, all six get 180.
    for (size_t i = 0; i < 3; ++i)
        listWidth = std::max({listWidth, m_from[i]->GetBestSize().x, m_to[i]->GetBestSize().x});
    for (size_t i = 0; i < 3; ++i)
        for (wxChoice* list : {m_from[i], m_to[i]})
            list->SetMinSize(wxSize(listWidth, -1));
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK));
    buttons->Realize();
    top->AddSpacer(4);
    top->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 8));
    // Fits the window to the minimum sizes, so the list widths have to be set before this.
    SetSizerAndFit(top);
    CentreOnScreen();
    Recalculate();
}

// Works out all three rows, whichever of them changed. It needs every control in place, which is
// why the constructor calls it last.
int CUnitConverterDlg::Recalculate()
{
    m_results[Volume]->SetLabel(panlark::ConvertAmount(m_amounts[Volume]->GetValue(),
                                                       FactorOf(panlark::VolumeUnits(), m_from[Volume]),
                                                       FactorOf(panlark::VolumeUnits(), m_to[Volume])));
    m_results[Weight]->SetLabel(panlark::ConvertAmount(m_amounts[Weight]->GetValue(),
                                                       FactorOf(panlark::WeightUnits(), m_from[Weight]),
                                                       FactorOf(panlark::WeightUnits(), m_to[Weight])));
    m_results[Temperature]->SetLabel(panlark::ConvertTemperature(m_amounts[Temperature]->GetValue(),
                                                                 m_from[Temperature]->GetStringSelection(),
                                                                 m_to[Temperature]->GetStringSelection()));
    return 0;
}

void CUnitConverterDlg::MoveWindowTo(wxWindow* window, int x, int y)
{
    if (window)
        window->SetSize(x, y, 100, 80);
}

// Null when the id is not one of the three amount boxes, so the caller has to check.
wxTextCtrl* CUnitConverterDlg::GetAmount(int id) const
{
    for (wxTextCtrl* amount : m_amounts)
        if (amount->GetId() == id)
            return amount;
    return nullptr;
}

// One search over both sides: the id of a "from" or a "to" list finds it, any other id gives null.
wxChoice* CUnitConverterDlg::GetList(int id) const
{
    for (size_t i = 0; i < 3; ++i)
    {
        if (m_from[i]->GetId() == id)
            return m_from[i];
        if (m_to[i]->GetId() == id)
            return m_to[i];
    }
    return nullptr;
}

wxStaticText* CUnitConverterDlg::GetResult(int id) const
{
    for (wxStaticText* result : m_results)
        if (result->GetId() == id)
            return result;
    return nullptr;
}
