#pragma once

#include "core/edit/GramWeightMatch.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class CAppContext;
class CIngredientLine;
class CRecipeDB;

namespace panlark
{

// An ingredient-master entry the define-new-ingredient dialog stored: its id and its name as
// stored (the user may have changed the name proposed).
struct CStoredIngredient
{
    int id = 0;
    wxString name;
};

// What Ingredient Details asks of its window: the dialogs it runs and what the main window shows
// of the lines it changed.
class IIngredientDetailsWindow
{
public:
    virtual ~IIngredientDetailsWindow() = default;

    // The define-new-ingredient dialog, proposing the name and unit; its parent is the details
    // dialog when ownedByDetails is set, else no window. The entry it stored; nothing after
    // "Don't Save".
    virtual std::optional<CStoredIngredient> DefineNewIngredient(const wxString& name, const wxString& unit,
                                                                 bool ownedByDetails) = 0;
    // The new-measure dialog for the ingredient's unit, proposing the grams of one (0: none known).
    virtual void AddNewMeasure(const wxString& ingredient, const wxString& unit, double grams) = 0;
    // The current recipe's lines were read again from the box.
    virtual void IngredientLinesReloaded() = 0;
    // After a link: the recipe editor's grid is filled again from the current recipe.
    virtual void RefillIngredientGrid() = 0;
    // The dialog ends with this result.
    virtual void CloseDialog(int result) = 0;
};

// What Ingredient Details shows: the line's fields, its link and the controls' enabling.
struct CIngredientDetailsState
{
    wxString quantity;
    wxString unit;
    wxString name;
    wxString prepNotes;
    bool heading = false;

    wxString linkState;  // "LINKED" or "UNLINKED"
    wxString searchText; // the nutrient search box
    CFillRows nutrients; // text the food's description, id its NutrientID
    int nutrientSelection = -1;
    wxString quantityAndUnit; // the quantity and unit joined by a blank, beside the number
    wxString numberText;      // how many of the chosen measure
    std::vector<CMeasureChoice> measures;
    int measureSelection = -1;
    wxString gramsText; // the line's edible grams, or "n/a"

    bool linkEnabled = false;
    bool unlinkEnabled = false;
    bool previousEnabled = true;
    bool nextEnabled = true;
    // "Number:", its box and "x" shown; the known-weight label and "Override gram weight" hidden.
    bool numberEntryShown = true;
};

// The Ingredient Details dialog without its window: one ingredient line of the current recipe
// edited, and linked to a food of the support database with its edible grams. Every change is
// written to the open box at once (a link with its replacement in one transaction) and the current
// recipe's lines are then read again, so they always hold what the box holds. A write the box
// refuses is reported.
class CIngredientDetailsModel
{
public:
    static constexpr const char* kLinked = "LINKED";
    static constexpr const char* kUnlinked = "UNLINKED";
    static constexpr const char* kNoGrams = "n/a";
    static constexpr const char* kLineNotFound = "Ingredient line was not found";
    static constexpr const char* kCannotDefineMeasure =
        "%s cannot define a new measure for %s, until you add it to the ingredient database.";
    static constexpr const char* kSupportStoreFailed =
        "Sorry, the ingredient database could not be changed.\n\n%s";
    static constexpr const char* kMalletSound = "MALLETG";

    // lineId is the line's IngredientLinesID; -1 asks for a new line (see Start).
    CIngredientDetailsModel(CAppContext& context, IIngredientDetailsWindow& window, int lineId);

    // As the dialog opens: the line shown, or for -1 a new empty line at the end of the recipe.
    void Start();

    const CIngredientDetailsState& Shown() const { return m_shown; }
    int LineId() const { return m_nLineId; }
    int NutrientId() const { return m_nNutrientId; }
    bool IsLinked() const { return m_bLinked; }
    bool IsMeasureResolved() const { return m_bMeasureResolved; }

    // What the user types and chooses. The quantity and unit also make the label beside the
    // number; a number or measure chosen shows the grams anew; a food chosen lists its measures.
    void SetQuantityText(const wxString& text);
    void SetUnitText(const wxString& text);
    void SetName(const wxString& text) { m_shown.name = text; }
    void SetPrepNotes(const wxString& text) { m_shown.prepNotes = text; }
    void SetHeading(bool heading) { m_shown.heading = heading; }
    void SetSearchText(const wxString& text) { m_shown.searchText = text; }
    void SetNumberText(const wxString& text);
    void SelectMeasure(int index);
    void SelectNutrient(int index);

    // Shows the line of that id: 0, or -1 when the current recipe has none (the fields then empty).
    int LoadLine(int lineId);
    // Whether the fields show a line of the current recipe: only such a line is ever written,
    // linked, unlinked or deleted (an id the recipe lacks may be another recipe's line).
    bool IsLineShown() const { return m_bLineShown; }
    // Writes the fields into the line's row (the measure, name and notes cut to what the box keeps);
    // an empty name deletes the line instead. A linked line's weight then follows the new amount or
    // unit as on every path (CNutrientLinker::FollowLineEdit); a new name keeps the food the dialog
    // shows linked, for Link and Unlink beside it are the cook's to change it; a figure linked while
    // the line was shown stays. 0; -1 when the box refused (the user was told).
    // Nothing is written when no line is shown.
    int SaveLine();
    // Deletes the line shown and its nutrient links, without asking, and ends the dialog.
    void DeleteLine();
    // The foods for a name: the food of the name's own master entry (letters folded), else of the
    // first entry that begins with the name, chosen; else, and when that entry names no food, the
    // foods whose description holds its words. Returns 0.
    int FindNutrientForName(const wxString& name);
    // The food alone in the list, chosen, with its measures. Returns 0.
    int ShowSingleNutrient(int nutrientId);
    void ShowNumberEntry() { m_shown.numberEntryShown = true; }
    // The foods whose description holds the search text's words (none for a blank text).
    void OnFind();

    // The navigation: each saves the line first. Done ends the dialog; Previous and Next show the
    // neighbouring line ("Ingredient line was not found" when the line saved is gone); New+ adds
    // an empty line at the end and shows it.
    void OnDone();
    void OnPrevious();
    void OnNext();
    void OnNewLine();

    // Stores the link to the chosen food with the grams shown (only with a food chosen and grams
    // shown). An ingredient the master lacks is offered to the define-new-ingredient dialog; when
    // the line's unit was not recognised its weight is remembered: per item for a line without a
    // unit, else through the new-measure dialog (neither for a quantity of 0).
    void OnLink();
    // Removes every link of the line and shows it unlinked.
    void OnUnlink();
    // The new-measure dialog for the line's unit (the ingredient defined first when the master
    // lacks it), then the measures again.
    void OnEditMeasures();

    // Lists the chosen food's measures and works out how many of which the line holds.
    void RefreshMeasures();
    // The grams of the chosen measure times the number.
    void UpdateGramWeight();

private:
    int IndexOfLine(int lineId) const;
    int LineCount() const;
    void ReloadLines();
    void ReportBoxFailure();
    void ReportSupportFailure();
    // The master entry of the name compared whole (letter case folded); -1 when there is none.
    long MasterEntryOfName(const wxString& name);
    // Which master entries a name may pick beside its own.
    enum class MasterMatch
    {
        Begins, // those whose keyword begins with the name
        Holds,  // those whose keyword holds it anywhere
    };
    // The column of the master entry a name picks (its outer blanks aside): the name's own entry
    // (letters folded) before any that only begins with the name, and those before any that only
    // holds it; the first by ID of each. -1 when none does, or the name is blank.
    long MasterEntryForName(const wxString& name, const char* column, MasterMatch match);
    // Runs the define-new-ingredient dialog for the line's name; when it stored an entry under
    // another name, the line's own name gets an entry too. The id it stored; nothing after
    // "Don't Save".
    std::optional<int> DefineLineIngredient(bool ownedByDetails);
    void ShowLinked();
    // After the line was written: its link follows the edit of its amount or unit, its food kept
    // (CNutrientLinker::FollowLineEdit); before is the line as the box held it.
    void FollowLinkToEdit(CRecipeDB& box, const CIngredientLine& before);

    CAppContext& m_context;
    IIngredientDetailsWindow& m_window;
    int m_nLineId;
    int m_nNutrientId = 0;
    bool m_bMeasureResolved = false;
    bool m_bLinked = false;
    bool m_bLineShown = false;
    // The cook pressed Link while this line was shown: the figure linked is the line's weight.
    bool m_bLinkedInVisit = false;
    CIngredientDetailsState m_shown;
};

} // namespace panlark
