#pragma once

#include "core/db/DbValue.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

class CRecipeDB;

namespace panlark
{
class CAmount;
}

// One ingredient line of a recipe ("1 1/2 c flour, sifted"), or a heading line between them. The
// fields carry the names of the IngredientLines columns they are stored in.
class CIngredientLine
{
public:
    // The weight of a linked line that nothing could weigh (its measure fits no rule): the box
    // stores it as null, and the line adds nothing to the recipe's totals.
    static constexpr double kWeightUnknown = -1.0;

    int IngredientLinesID = 0;
    wxString TextQty;       // the quantity in the cook's notation; empty for none
    wxString ScaledQtyText; // the quantity times a display factor (SetScaledQtyText)
    wxString Measure;       // stored with at most 20 characters
    wxString Name;          // the ingredient, or the text of a heading; stored with at most 50
    bool bHeading = false;
    double DblQty = 0.0;               // 0 for no quantity
    int NutrientID = -1;               // the linked food of the support database; -1 when not linked
    double BaseRecipeGramWeight = 0.0; // grams of the whole line, for the linked food; see below
    wxString PrepNotes;                // stored with at most 64 characters
    int LineOrder = 0;                 // 1-based position in the recipe
    bool bMetric = false;              // scaled quantities show as whole numbers

    bool IsWeighed() const { return NutrientID > 0 && BaseRecipeGramWeight >= 0.0; }

    // Links the line's stored row to a food of the nutrient table, replacing its earlier links, in
    // one transaction; a negative weight is stored as unknown. The line's own NutrientID and
    // weight are left to the caller. 0, or -1 when nothing was stored.
    int SaveNutrientLink(CRecipeDB& box, int nutrientId, double gramWeight) const;
    // A link's weight as the box stores it: grams with six decimals; null for unknown (below 0).
    static CDbValue StoredGramWeight(double gramWeight);

    // ScaledQtyText = the line's amount at the factor as every view shows it (ScaledAmountText):
    // empty when it comes to nothing. Returns 0.
    int SetScaledQtyText(double factor);

    // Keeps what a file or the cook wrote as the quantity where no number alone says it: a range
    // or words ("1-2", "2 or 3", "a pinch") stay as written, and the number is the amount's first
    // number. A number alone leaves the line as it is. The amount is read by the caller, which
    // has read it already for its number.
    void KeepWrittenAmount(const panlark::CAmount& amount);

    // Whether a measure, trimmed and without its periods and single quotes, is one of the measure
    // list's entries, letter case ignored. The empty text is never known.
    static bool IsKnownMeasure(const wxString& measure, const panlark::CFillRows& measures);
};
