#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxStaticText;
class wxTextCtrl;

// "Convert Units": a kitchen calculator of three independent rows, a volume, a weight and a
// temperature, each converted from one unit to another while the user types or chooses
// (panlark::ConvertAmount, panlark::ConvertTemperature). It reads and stores nothing.
class CUnitConverterDlg : public wxDialog
{
public:
    enum
    {
        kVolumeAmount = 1017,
        kWeightAmount = 1018,
        kTemperatureAmount = 1019,
        kVolumeFrom = 1144,
        kWeightFrom = 1145,
        kTemperatureFrom = 1146,
        kVolumeTo = 1170,
        kWeightTo = 1171,
        kTemperatureTo = 1172,
        kVolumeResult = 1365,
        kWeightResult = 1366,
        kTemperatureResult = 1367,
    };

    explicit CUnitConverterDlg(wxWindow* parent);

    // The three results from the amounts and the units chosen. Returns 0.
    int Recalculate();
    // Moves a window to the position, sized 100 x 80.
    static void MoveWindowTo(wxWindow* window, int x, int y);

    wxTextCtrl* GetAmount(int id) const;
    wxChoice* GetList(int id) const;
    wxStaticText* GetResult(int id) const;

private:
    wxTextCtrl* m_amounts[3] = {};
    wxChoice* m_from[3] = {};
    wxChoice* m_to[3] = {};
    wxStaticText* m_results[3] = {};
};
