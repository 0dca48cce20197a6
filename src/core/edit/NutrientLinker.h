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
    Kept,      // the edit left the line's weight true: its link is as it was
};

// What else an edit of an ingredient line did, beside changing its amount, unit or name.
struct CLineEdit
{
    // The cook linked the line in the same edit (Ingredient Details' Link): that figure was
    // weighed for the amount shown, and stays.
    bool linkedInEdit = false;
    // The line is linked by its name, as the grid's cells link it: a line without a link by its
    // name, a renamed line anew by its new name. Otherwise (Ingredient Details, where the cook
    // sees and chooses the food) a line without a link stays so and a renamed line keeps its food.
    bool linkByName = false;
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
    // The one rule by which a linked line's weight follows an edit of its amount, unit or name,
    // whatever made it (a grid cell, Ingredient Details, the US/metric button); before is the line
    // as it was, line as it now is in the box. In this order:
    // - linked in the same edit (CLineEdit::linkedInEdit): the figure linked stays;
    // - a new name (letter case and outer blanks aside), where CLineEdit::linkByName says so, links
    //   the line anew by that name, weighed by LineGrams, and unlinks it when the name names no
    //   food or no weight applies; elsewhere the line keeps its food and follows the rules below;
    // - an amount and unit converted between US and metric (ConvertLineUnits) keep the weight: the
    //   conversion rounds its amounts by up to 2% on purpose, and the food is the same;
    // - a new unit (SameMeasureName) keeps the food and weighs it again by LineGrams;
    // - a new number alone (the amount's first number, CAmount) takes the grams in proportion,
    //   new number / old, so that a weight the cook chose keeps its grams per unit: 1 1/2 c of
    //   milk at 366 g made 3 c is 732 g, "2 or 3" eggs at 88 g made 12 is 528 g. Without an old
    //   number or a known weight the line is weighed again;
    // - otherwise ("2" written "2.0", "2-3" made "2-4") the weight stays.
    // A weight that nothing works out becomes unknown (Unweighed), so that the totals leave the
    // line out rather than count the weight of another amount. A line without a link is linked by
    // AutoLinkLine when CLineEdit::linkByName says so, else left (NotLinked).
    LinkOutcome FollowLineEdit(const CIngredientLine& before, CIngredientLine& line, const CLineEdit& edit);

private:
    LinkOutcome StoreLink(CIngredientLine& line, long nutrientId, double grams);
    // The line's own food weighed again by LineGrams; its weight unknown when nothing weighs it.
    LinkOutcome WeighAgain(CIngredientLine& line);
    // The food of the line's name weighed by LineGrams; unlinked when there is none.
    LinkOutcome RelinkByName(CIngredientLine& line);

    CRecipeDB& m_box;
    CSupportDB& m_support;
};

} // namespace panlark
