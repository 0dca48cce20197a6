#pragma once

#include "core/exchange/PostWizard.h"

#include <wx/dialog.h>

#include <array>
#include <functional>

class CAppContext;
class CButtonST;
class CComboCompletion;
class wxButton;
class wxListCtrl;
class wxStaticBitmap;
class wxTextCtrl;

// "Post to <site> - Final Check !": before the current recipe's first posting the user completes
// what the site needs in three areas (main ingredient and cuisine; at least three tags; a star
// rating and a public note), and may give the times. "Ready to Post !" is enabled only while all
// three are complete; it and "Don't Post" (also Esc) keep what was entered on the recipe, in memory
// and in the box (panlark::CPostWizard), "Don't Post" without the times.
class CPostWizardDlg : public wxDialog
{
public:
    // editTags runs the tag editor on the current recipe's tags ("Edit tags...").
    CPostWizardDlg(wxWindow* parent, CAppContext& context, const wxString& title,
                   std::function<void()> editTags);

    // Checks the three areas: their marks and "Ready to Post !" follow. True: nothing typed is
    // refused (the time boxes take digits alone).
    bool Validate() override;

    bool IsAreaMarkedComplete(int area) const;
    CComboCompletion* GetCuisineCombo() const { return m_cbCuisine; }
    CComboCompletion* GetMainIngredientCombo() const { return m_cbMainIngredient; }
    wxListCtrl* GetTagsList() const { return m_listTags; }
    wxButton* GetEditTagsButton() const { return m_btnEditTags; }
    // Star 1 to 5.
    CButtonST* GetStar(int star) const { return m_stars[static_cast<size_t>(star - 1)]; }
    wxTextCtrl* GetNotesEdit() const { return m_editNotes; }
    wxTextCtrl* GetTotalHoursEdit() const { return m_editTotalHours; }
    wxTextCtrl* GetTotalMinutesEdit() const { return m_editTotalMinutes; }
    wxTextCtrl* GetActiveHoursEdit() const { return m_editActiveHours; }
    wxTextCtrl* GetActiveMinutesEdit() const { return m_editActiveMinutes; }
    wxButton* GetReadyButton() const { return m_btnReady; }
    wxButton* GetDontPostButton() const { return m_btnDontPost; }

private:
    void CreateControls(const wxString& title);
    void FillControls();
    void FillTags();
    void ShowStars();
    void TakeTexts();
    void OnStar(int star);
    void OnEditTags();
    void OnReadyToPost();
    void OnDontPost();
    // Ends the dialog with the result (a dialog shown without a modal loop is hidden).
    void Finish(int result);

    CAppContext& m_context;
    panlark::CPostWizard m_model;
    std::function<void()> m_editTags;
    CComboCompletion* m_cbCuisine = nullptr;
    CComboCompletion* m_cbMainIngredient = nullptr;
    wxListCtrl* m_listTags = nullptr;
    wxButton* m_btnEditTags = nullptr;
    std::array<CButtonST*, panlark::CPostWizard::kStars> m_stars{};
    wxTextCtrl* m_editNotes = nullptr;
    wxTextCtrl* m_editTotalHours = nullptr;
    wxTextCtrl* m_editTotalMinutes = nullptr;
    wxTextCtrl* m_editActiveHours = nullptr;
    wxTextCtrl* m_editActiveMinutes = nullptr;
    wxButton* m_btnReady = nullptr;
    wxButton* m_btnDontPost = nullptr;
    // Each area's complete and incomplete marks; one of the two is shown.
    std::array<wxStaticBitmap*, 3> m_complete{};
    std::array<wxStaticBitmap*, 3> m_incomplete{};
};
