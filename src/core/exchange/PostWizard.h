#pragma once

#include <wx/string.h>

class CAppContext;
class CRecipe;

namespace panlark
{

// What the final check before a first posting to the recipe web site decides and stores, without
// its window: the three areas the site needs (main ingredient and cuisine; at least three tags; a
// star rating and a public note), the stars, and the times as hours and minutes. The window copies
// its controls' texts into the fields and asks again after every change.
class CPostWizard
{
public:
    struct CHoursMinutes
    {
        int hours = 0;
        int minutes = 0;
        bool operator==(const CHoursMinutes&) const = default;
    };

    static constexpr int kStars = 5;
    static constexpr int kTagsNeeded = 3;

    // A first posting goes through the check when the recipe has no taste rating above 0, no tag,
    // no cuisine or no main ingredient.
    static bool IsNeeded(const CRecipe& recipe);
    // The stars a taste rating shows: the rating rounded up to a whole star, 0 to 5.
    static int StarsForRating(double rating);
    // Minutes as whole hours and the rest (negative minutes as none).
    static CHoursMinutes SplitMinutes(int minutes);
    // Hours and minutes as typed (digits; an empty or unreadable text counts 0) in minutes.
    static int MinutesFromTexts(const wxString& hours, const wxString& minutes);

    // Takes the fields from the context's current recipe.
    explicit CPostWizard(CAppContext& context);

    // Area 1, 2 or 3 is complete; any other number is not.
    bool IsAreaComplete(int area) const;
    // "Ready to Post !" may be pressed: all three areas are complete.
    bool CanPost() const { return IsAreaComplete(1) && IsAreaComplete(2) && IsAreaComplete(3); }
    // A click on star 1 to 5: that many stars, except that a second click on star 1 clears them.
    void ClickStar(int star);
    // Star 1 to 5 is lit.
    bool IsStarLit(int star) const { return star >= 1 && star <= m_rating; }
    int Rating() const { return m_rating; }

    // The recipe's tags were edited: count them again.
    void RecountTags();

    // "Ready to Post !": the cuisine, main ingredient, rating, note and both times go into the
    // current recipe and, with one statement, into its row of the open box. "Don't Post": the same
    // without the times. 0; -1 when the row could not be written (the recipe in memory has them).
    int StoreForPosting();
    int StoreWithoutPosting();

    wxString cuisine;
    wxString mainIngredient;
    wxString notes;
    wxString activeHours;
    wxString activeMinutes;
    wxString totalHours;
    wxString totalMinutes;
    int tagCount = 0;

private:
    int Store(bool withTimes);

    CAppContext& m_context;
    int m_rating = 0;
};

} // namespace panlark
