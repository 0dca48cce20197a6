#pragma once

#include "core/edit/RecipeScale.h"

#include <wx/dialog.h>

#include <optional>

class wxStaticText;
class wxTextCtrl;

// "Scale this recipe": how much of the recipe's yield to make. The caption is the recipe's title;
// OK reads the typed yield as a quantity ("1 1/2" is 1.5); text that begins with no number is
// refused with a message, and the dialog stays open.
class CScaleDialog : public wxDialog
{
public:
    enum
    {
        kPromptLabel = 1246,
        kUnitLabel = 1247,
        kYieldEdit = 1248,
    };

    explicit CScaleDialog(wxWindow* parent = nullptr);

    // Set before ShowModal. Each returns 0.
    int SetPromptText(const wxString& text);
    int SetUnitText(const wxString& text);
    int SetYieldText(const wxString& text);
    double GetNewYield() const { return m_newYield; }

    // Runs the dialog for the question: the yield typed, nothing for Cancel.
    static std::optional<double> Ask(const panlark::CScaleQuestion& question);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    wxString m_promptText;
    wxString m_unitText;
    double m_newYield = 0.0;
    wxString m_yieldText;
    wxStaticText* m_prompt = nullptr;
    wxStaticText* m_unit = nullptr;
    wxTextCtrl* m_yield = nullptr;
};
