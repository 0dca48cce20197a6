#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>

class CAppContext;
class CIngredientCollection;
class CRecipeDB;

namespace panlark
{

// What the scale dialog shows: its caption (the recipe's title), the prompt, the yield unit and
// the yield it starts with.
struct CScaleQuestion
{
    wxString caption;
    wxString prompt;
    wxString unitText;
    wxString yieldText;
};

// What a scale command did.
enum class ScaleResult
{
    Cancelled, // the user kept the recipe as it was
    Scaled,    // the new multiple is stored and shown
    Refused,   // a base yield of 0 gives no multiple; the user was told
    Failed,    // the box refused the multiple; the user was told, the record keeps the stored one
};

// The yield typed into the scale dialog: the amount it begins with, read as an ingredient line's
// amount is ("1 1/2", "1-1/2", "1 - 1/2", "1½" and "1,5" are one and a half; "6 muffins" is 6, "0"
// is 0), a range its first end ("4-6" is 4); nothing when it begins with no number ("six", "") or
// the number is too large to be one.
std::optional<double> ReadTypedYield(const wxString& text);

// Scaling the current recipe (the multiple of its yield the views show its quantities at; its
// lines never change) and switching its lines between US and metric measures.
class CRecipeScaler
{
public:
    static constexpr const char* kPromptStart = "This recipe normally makes ";
    static constexpr const char* kZeroYield =
        "This recipe's base yield is 0; enter the yield it makes before scaling.";
    static constexpr const char* kScaleFailed =
        "Sorry, the new scale could not be saved in the recipe box.\n\n%s";
    static constexpr const char* kMetricQuestion =
        "Panlark is currently set to automatically convert all recipes you view into metric.  Would you "
        "like to turn off this option?\n\nYou can always turn it back on via Tools/Options.";
    static constexpr const char* kMetricCaption = "Convert into US measurement";
    static constexpr const char* kNotANumber =
        "Please type how many to make as a number, such as 4 or 1 1/2.";
    static constexpr const char* kConvertFailed =
        "Sorry, the converted ingredient lines could not be saved in the recipe box.\n\n%s";

    // Asks for the new yield: the number typed, nothing for Cancel.
    using AskNewYield = std::function<std::optional<double>(const CScaleQuestion&)>;

    explicit CRecipeScaler(CAppContext& app) : m_app(app) {}

    // The question for a yield as the user reads it ("2 1/2") and its unit.
    CScaleQuestion Question(const wxString& yieldText, const wxString& unit) const;
    // Asks for the new yield and stores new yield / base yield as the current recipe's multiple,
    // then has the windows show it. A base yield of 0 is refused before anything is asked.
    ScaleResult Scale(const wxString& yieldText, const wxString& unit, const AskNewYield& ask);
    // Scale with the record's own yield (as a fraction of at most twelfths) and unit.
    ScaleResult ScaleCurrentRecipe(const AskNewYield& ask);

    // Converts the current recipe's lines to metric, or back to US measures when most of them are
    // metric, and stores them. With the Metric setting on the user is first offered to turn it
    // off (OK saves the settings); the recipe is converted either way. 0, or -1 when the box
    // refused the lines (the user was told; the record shows the lines the box holds). The
    // lines' weights stay: a conversion is no new amount (CNutrientLinker::FollowLineEdit).
    int ToggleMetric();

private:
    // Each converted line's link follows the conversion; before holds the lines as they were.
    void FollowLinksToConversion(CRecipeDB& box, const CIngredientCollection& before,
                                 CIngredientCollection& lines);

    CAppContext& m_app;
};

} // namespace panlark
