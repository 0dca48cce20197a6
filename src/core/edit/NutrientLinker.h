#pragma once

#include <wx/string.h>

class CIngredientCollection;
class CIngredientLine;
class CRecipeDB;
class CSupportDB;

namespace panlark
{

// What became of a line's nutrient link.
enum class LinkOutcome
{
    Linked,    // a link was stored (the line in memory has it too)
    Unweighed, // the line keeps its food, but nothing weighs its new measure: its weight is unknown
    NotLinked, // nothing applied: the line's link is as it was
    Unlinked,  // a renamed line whose new name names no food lost its link
    Failed,    // the box refused the change: the line's link is as it was
};

// What linking all of a recipe's lines does with the links the lines already have.
enum class ExistingLinks
{
    Keep,    // only lines without a link are linked: the links chosen by hand or before stay
    Replace, // a line whose name finds a food and a weight is linked anew, weighed again
};

// Links ingredient lines of the open recipe box to foods of the support database: the food of
// the ingredient master entry whose keyword is the line's name, weighed in grams by the line's
// quantity and measure against the food's two household portions or the entry's own units.
class CNutrientLinker
{
public:
    static constexpr const char* kLinkFailed =
        "Sorry, the ingredient line's nutrient link could not be saved in the recipe box.\n\n%s";

    CNutrientLinker(CRecipeDB& box, CSupportDB& support) : m_box(box), m_support(support) {}

    // True when word + "S" is other, letter case ignored.
    static bool IsPluralOf(const wxString& word, const wxString& other);
    // How many of the described portions (description, "1 CUP") one unit of the measure holds,
    // into factor: 1 with the factor set, -1 when the two are not known to compare (the factor is
    // then left alone). Both are compared trimmed and in capitals.
    static int MatchMeasure(const wxString& measure, const wxString& description, double* factor);

    // The food of the master entry whose keyword is the name (compared whole, letters folded);
    // -1 when there is none.
    long NutrientOfName(const wxString& name);
    // The grams of the line's whole quantity of the food: by pound, ounce or gram measures, by
    // the food's portions, or by the grams of one unit stored for the line's ingredient. False
    // when none of these applies.
    bool LineGrams(const CIngredientLine& line, long nutrientId, double* grams);

    // Links the line to the food its name names, weighed by LineGrams. NotLinked (the line keeps
    // what it had) when the name names no food or no weight applies.
    LinkOutcome AutoLinkLine(CIngredientLine& line);
    // Links the lines, in one transaction, each as AutoLinkLine does: with Keep only the lines
    // without a link; with Replace every line, so that a weight made stale by a changed portion
    // is worked out again. A line whose name finds no food or weight keeps what it had either way.
    // The number of lines linked, or -1 when the box refused (nothing changed).
    int AutoLinkLines(CIngredientCollection& lines, ExistingLinks existing);
    // After the line was edited: a new name links the line anew (it loses its link when the new
    // name names no food); a new quantity or measure keeps a linked line's food and weighs it
    // again (when no weight applies its weight becomes unknown, so that the totals leave it out
    // rather than count a weight that no longer fits); a line without a link is linked.
    LinkOutcome RelinkAfterEdit(CIngredientLine& line, bool nameChanged);

private:
    LinkOutcome StoreLink(CIngredientLine& line, long nutrientId, double grams);

    CRecipeDB& m_box;
    CSupportDB& m_support;
};

} // namespace panlark
