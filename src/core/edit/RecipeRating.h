#pragma once

#include <wx/string.h>

#include <array>

class CAppContext;

namespace panlark
{

// The four ratings of a recipe, one row of five stars each, in the rating window's order.
enum class RatingRow
{
    Taste = 0,
    Appearance = 1,
    Effort = 2,
    Affordability = 3,
};
inline constexpr int kRatingRows = 4;
inline constexpr int kStarsPerRow = 5;

// The stars a rating lights from the left: one for each of 0.5, 1.5, 2.5, 3.5 and 4.5 that lies
// below it (4.5 lights four, 4.51 five, 0.5 none).
int StarsForRating(double rating);

// A time of the recipe as the window shows it: whole hours and the minutes left over (0 when the
// minutes are not positive).
struct CTimeTexts
{
    wxString hours;
    wxString minutes;
};
CTimeTexts TimeTextsOf(int minutes);
// 60 x hours + minutes, each read as a quantity and cut to a whole number (text that is no
// number counts 0).
int MinutesOf(const wxString& hours, const wxString& minutes);

// What the rating window holds besides its stars.
struct CRatingForm
{
    wxString notes;
    CTimeTexts active;
    CTimeTexts total;
    bool answered = false; // one of "would you make it again" is chosen
};

enum class RatingStoreResult
{
    Stored,
    NoAnswer, // the user was asked to answer; nothing was stored
    Failed,   // the box refused the change; the user was told and the record is as it was
};

// The rating window's model for the current recipe: its four ratings, changed by clicks on the
// stars, and the one store of ratings, notes and times when the user confirms.
class CRecipeRating
{
public:
    static constexpr const char* kNoAnswer = "Please indicate whether you'd make the recipe again.";
    static constexpr const char* kStoreFailed =
        "Sorry, your rating could not be saved in the recipe box.\n\n%s";

    // Takes the current recipe's ratings.
    explicit CRecipeRating(CAppContext& app);

    // The current recipe's notes and times as the window shows them first.
    CRatingForm InitialForm() const;
    // Whether the review can be shared: the recipe is one of the recipe web site's.
    bool CanShare() const;

    void SetRatings(double taste, double appearance, double effort, double affordability);
    double Rating(RatingRow row) const { return m_ratings[static_cast<size_t>(row)]; }
    int StarsShown(RatingRow row) const { return StarsForRating(Rating(row)); }
    // A click on star 1 to 5 of a row: star k > 1 rates k; star 1 rates 1, or 0 (unrated) when the
    // row showed that one star alone, so that it toggles between 1 and 0. Returns the stars the
    // row now shows.
    int ClickStar(RatingRow row, int star);

    // OK: the times go into the current recipe first; without an answer the user is asked for one
    // and nothing is stored. Otherwise one UPDATE of the ratings, the notes (as typed) and the
    // times, then the ratings and notes go into the record and the recipe is shown again.
    RatingStoreResult Store(const CRatingForm& form);

    // One rating column of a recipe ("TasteRating", "AppearanceRating", "EffortRating" or
    // "AffordableRating", letter case and outer blanks ignored) stored as a whole number, the
    // current record taking the value. -1 for any other column (nothing runs) or when the box
    // refuses it; 0 when stored.
    int SetRatingColumn(const wxString& column, double value, int recipeId);

private:
    CAppContext& m_app;
    std::array<double, kRatingRows> m_ratings{};
};

} // namespace panlark
