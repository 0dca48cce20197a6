#pragma once

#include "core/edit/RecipeRating.h"

#include <wx/dialog.h>

#include <array>

class CAppContext;
class CButtonST;
class wxActivityIndicator;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

// "Rate this recipe!": four rows of five stars (taste, appearance, effort, affordability), whether
// the user would make the recipe again, comments and the active and total times of the current
// recipe, captioned with its title. OK stores them all with one change of the recipe's row
// (panlark::CRecipeRating); without an answer, or when the box refuses, the window stays open.
class CRatingDlg : public wxDialog
{
public:
    enum
    {
        kFirstStar = 1167, // row r, star k (both from 0): kFirstStar + 5 r + k
        kAnswerYes = 1023,
        kAnswerNo = 1024,
        kAnswerNotTried = 1025,
        kNotesEdit = 1249,
        kActiveHoursEdit = 1257,
        kActiveMinutesEdit = 1253,
        kTotalHoursEdit = 1256,
        kTotalMinutesEdit = 1255,
        kShareCheck = 1202,
        kAnimation = 1201,
        kHideAnimationCommand = 1029,
    };
    // The star pictures, checked and unchecked.
    static constexpr int kStarBitmap = 209;
    static constexpr int kEmptyStarBitmap = 210;

    // The current recipe of the context is the one rated; callers pass no parent.
    explicit CRatingDlg(CAppContext& app, wxWindow* parent = nullptr);

    // The four ratings, each shown as stars.
    void SetRatings(double taste, double appearance, double effort, double affordability);
    // Checks the stars of a row for a rating.
    void ShowStars(double rating, panlark::RatingRow row);

    bool TransferDataToWindow() override;

    CButtonST* GetStar(panlark::RatingRow row, int star) const;
    panlark::CRecipeRating& GetModel() { return m_rating; }
    wxRadioButton* GetAnswer(int id) const;
    wxTextCtrl* GetEdit(int id) const;
    wxCheckBox* GetShareCheck() const { return m_share; }
    wxActivityIndicator* GetAnimation() const { return m_animation; }

private:
    void OnStarClicked(panlark::RatingRow row, int star);
    void OnOK();

    panlark::CRecipeRating m_rating;
    CAppContext& m_app;
    std::array<CButtonST*, panlark::kRatingRows * panlark::kStarsPerRow> m_stars{};
    wxActivityIndicator* m_animation = nullptr;
    wxRadioButton* m_answers[3] = {};
    wxCheckBox* m_share = nullptr;
    wxTextCtrl* m_notes = nullptr;
    wxTextCtrl* m_activeHours = nullptr;
    wxTextCtrl* m_activeMinutes = nullptr;
    wxTextCtrl* m_totalHours = nullptr;
    wxTextCtrl* m_totalMinutes = nullptr;
};
