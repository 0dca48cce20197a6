#pragma once

#include "core/support/FillRow.h"

#include <wx/string.h>

#include <optional>
#include <span>
#include <vector>

class CSupportDB;

namespace panlark
{

// One reference weight of the gram-weight estimator: its text as the list shows it (some end in a
// blank) and the grams of one.
struct CEstimatorEntry
{
    const char* text;
    double grams;
};

// A reference food of the estimator with its weights, in the order the list shows them.
struct CEstimatorCategory
{
    const char* name;
    std::span<const CEstimatorEntry> entries;
};

// The estimator's reference foods, in the order the category list shows them after kUnknownFood.
std::span<const CEstimatorCategory> EstimatorCategories();

// A custom measure of one ingredient (a clove of garlic, a can of tomatoes) defined by the grams
// one weighs, as the new-measure dialog builds it: the names it offers and the texts it rewrites
// while the user types, the measures already stored with their Delete, the estimator's arithmetic
// and the store under the singular and the plural name (IngredientEquivalents of the ingredient's
// master entry, one row per name).
class CNewMeasureModel
{
public:
    // The category list's first item, whose choice leaves the estimator list empty.
    static constexpr const char* kUnknownFood = "- Unknown -";

    // unit is the caller's proposal, made singular here (a final "s" or "S" dropped); grams the
    // weight of one it proposes (0 when it knows none).
    CNewMeasureModel(CSupportDB& support, const wxString& ingredient, const wxString& unit, double grams);

    const wxString& Ingredient() const { return m_ingredient; }
    const wxString& Unit() const { return m_unit; }
    double ProposedGrams() const { return m_grams; }

    // The names the measure-name box offers, sorted with letter case ignored: the usual measures,
    // and the unit when none of them begins with it.
    std::vector<wxString> MeasureNames() const;
    // The name the box shows at first: the first offered name that begins with the unit (letter
    // case ignored), so "pin" shows "pinch"; empty for an empty unit.
    wxString FirstMeasureName() const;

    // The texts that follow the name typed: the plural proposed, the weight label under "weight of
    // one" and the estimator's question.
    static wxString PluralOf(const wxString& name) { return name + "s"; }
    wxString WeightLabel(const wxString& name) const;
    wxString Question(const wxString& name) const;

    // The grams as the grams box shows them ("%.0f").
    static wxString GramsText(double grams);
    // Whether a measure of these grams may be stored: only above 0, for a measure that weighs
    // nothing would make every line of it weigh nothing.
    static bool CanStore(const wxString& gramsText);
    // The OK button's caption: "Remember 1 <name> = <grams>g".
    static wxString OkCaption(const wxString& name, const wxString& gramsText);

    // The measures already stored for the ingredient, "<unit> = <grams> g", id the row's ID; the
    // rows are replaced. Their number, -1 when there are none or the ingredient has no entry.
    int FillExisting(CFillRows& rows);
    // Deletes a stored measure at once (also when the dialog is then left without saving). 0; -1
    // when the statement failed.
    int DeleteExisting(long id);

    // The category list: kUnknownFood, then the reference foods.
    static std::vector<wxString> CategoryNames();
    // The weights of category list item i, each with its grams x 100 as a whole number for id
    // (237.6 grams is 23760); none for kUnknownFood (item 0) or an item out of range.
    static CFillRows EstimatorRows(int item);
    // The estimate: the chosen weight's id x count / 100 when a weight is chosen and the count (read
    // as an ingredient line's amount is: "1-1/2" is one and a half) is above 0, else 0.
    static double Estimate(std::optional<long> chosenId, const wxString& countText);
    // The estimate as its label shows it: "<grams> grams".
    static wxString EstimateText(double estimate);

    // Stores the measure under the singular and then the plural name (each cut to the column's
    // 20 characters; an empty plural stores a nameless row, which lines without a unit use) in the
    // ingredient's master entry (its keyword compared whole, letter case folded), each replacing
    // a row of that name. The entry's id; -1 when the ingredient has no entry or the grams are not
    // above 0 (nothing is stored), or a row could not be stored.
    int Store(const wxString& singular, const wxString& plural, const wxString& gramsText);

private:
    CSupportDB& m_support;
    wxString m_ingredient;
    wxString m_unit;
    double m_grams;
};

} // namespace panlark
