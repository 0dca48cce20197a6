#pragma once

#include <wx/panel.h>

#include <array>

class CAppContext;
class wxCheckBox;
class wxTextCtrl;

namespace panlark
{
struct CGeneralOptions;
}

// The options sheet's "General" page: start-up, sounds and display, the favourite addresses of
// the web view, the recipe box opened at start and the data folder. It edits a copy of the
// settings; only a new data folder takes effect at once.
class CPropPageGeneral : public wxPanel
{
public:
    CPropPageGeneral(wxWindow* parent, CAppContext& context, panlark::CGeneralOptions& values);

    // The check boxes and the addresses into the values.
    bool TransferDataFromWindow() override;

    void OnBrowseStartupBox();
    void OnBrowseDataFolder();

    wxCheckBox* GetSoundsCheck() const { return m_chkSoundsUI; }
    wxCheckBox* GetLongUnitsCheck() const { return m_chkUILF; }
    wxTextCtrl* GetStartupBoxEdit() const { return m_editStartupBox; }
    wxTextCtrl* GetDataFolderEdit() const { return m_editDataFolder; }

private:
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& text, bool checked);

    CAppContext& m_context;
    panlark::CGeneralOptions& m_values;
    wxCheckBox* m_chkSoundsUI = nullptr;
    wxCheckBox* m_chkStartupSound = nullptr;
    wxCheckBox* m_chkShowInfo = nullptr;
    wxCheckBox* m_chkWOnline = nullptr;
    wxCheckBox* m_chkFormatWarn = nullptr;
    wxCheckBox* m_chkMetric = nullptr;
    wxCheckBox* m_chkNutri = nullptr;
    wxCheckBox* m_chkUILF = nullptr;
    std::array<wxTextCtrl*, 5> m_editURL{};
    wxTextCtrl* m_editStartupBox = nullptr;
    wxTextCtrl* m_editDataFolder = nullptr;
};
