#pragma once

#include "core/recipe/NutritionInfo.h"
#include "core/support/FillRow.h"
#include "core/support/SupportDB.h"

#include <wx/string.h>

#include <optional>
#include <span>
#include <vector>

class CUserPrompt;

namespace panlark
{

// One nutrient edit of the nutrient editor: its control id, label and the food field it shows.
struct CNutrientEdit
{
    int controlId;
    const char* label;
    NutrientField field;
    bool visible;    // on the "Nutrition Facts" panel; the others have no window but keep their value
    bool perServing; // shown times the serving factor (every value but the refuse percentage)
};

// The common-units dialog's four texts: each measure's name and its grams as typed.
struct CCommonUnitTexts
{
    wxString desc1;
    wxString weight1;
    wxString desc2;
    wxString weight2;
};

// An ingredient-master entry the new-ingredient dialog stored: its keyword and its ID.
struct CDefinedIngredient
{
    wxString keyword;
    int masterId = 0;
};

// The dialogs the editor runs; the page opens the real ones, tests answer them.
class INutrientEditorDialogs
{
public:
    virtual ~INutrientEditorDialogs() = default;

    // The new-ingredient dialog with a name and a unit of purchase: the entry it stored, nothing
    // when it was cancelled.
    virtual std::optional<CDefinedIngredient> DefineNewIngredient(const wxString& name,
                                                                  const wxString& unitOfPurchase) = 0;
    // The common-units dialog for a food, filled with the texts given: its texts after OK,
    // nothing after Cancel.
    virtual std::optional<CCommonUnitTexts> ModifyCommonUnits(const wxString& ingredientName,
                                                              const CCommonUnitTexts& texts) = 0;
};

// The nutrient editor without its window: the list of foods, the food shown with its values per
// serving as the edits show them, the serving sizes, and the writes to the food table.
//
// Values are shown per serving (the value per 100 g times the chosen measure's grams / 100, or
// per 100 g with no measure chosen), as whole numbers; an unknown value shows empty. Saving
// writes only the values whose text the user changed, read back as quantities (a text that is no
// number counts as 0) and divided by the factor; the others keep their stored precision.
class CNutrientEditorModel
{
public:
    // The name edit and the two computed, read-only edits.
    static constexpr int kNameEdit = 1226;
    static constexpr int kCalsFromFatEdit = 1300;
    static constexpr int kOtherCarbsEdit = 1302;
    // The edits whose change recomputes other carbs as typed.
    static constexpr int kTotalCarbsEdit = 1027;
    static constexpr int kFiberEdit = 1028;
    static constexpr int kSugarsEdit = 1301;

    static constexpr const char* kChangedNotice = "You appear to have changed a record.  Save it?";
    static constexpr const char* kShippedNotice =
        "This ingredient's nutritional information ships with Panlark and cannot be deleted.\n\n"
        "Only the custom ingredients you create can be deleted.";
    static constexpr const char* kSavedTip = "Nutritional information has been saved.";
    static constexpr const char* kSaveFailed = "Sorry, the nutritional information could not be saved.\n\n%s";

    // Every nutrient edit, visible ones first in the panel's order.
    static std::span<const CNutrientEdit> Edits();

    // Messages go to the prompt given, else to the one installed when they are shown.
    explicit CNutrientEditorModel(CSupportDB& support, CUserPrompt* prompt = nullptr);

    // ---- the list of foods ----
    // Replaces the list by every food, by description. The number of foods, -1 on failure.
    int FillAllEntries();
    // Replaces the list by the foods whose description holds the text anywhere.
    int OnFind(const wxString& text);
    const CFillRows& Entries() const { return m_entries; }

    // ---- the food shown ----
    // Reads the food into the record and lists its sizes, the first chosen. 0; -1 when there is
    // no such food or it cannot be read (no food is shown then).
    int LoadEntry(int nutrientId);
    // Puts the record's values, per serving, into the edits' texts; no change is pending after it.
    void ShowEntry();
    const CNutritionInfo& Entry() const { return m_entry; }
    bool HasEntry() const { return m_entry.NutrientID != 0; }

    // The size choice: "name=<grams>g" for each measure that weighs something.
    const std::vector<wxString>& Sizes() const { return m_sizeTexts; }
    int GetSize() const { return m_size; }
    // The serving factor of the chosen size; 1 with none.
    double Factor() const;

    // The text of an edit (a nutrient edit, the name or a computed one).
    wxString GetText(int controlId) const;
    // The user changed an edit's text. A nutrient edit's change is a pending change; one of total
    // carbs, fibre or sugars also recomputes other carbs from the texts. The name's change is
    // stored by OnNameKillFocus.
    void SetText(int controlId, const wxString& text);
    bool IsModified() const { return m_modified; }
    // The caption of the New/Save button: "&Save" while a change is pending or right after a new
    // food was made, else "&New".
    wxString NewOrSaveLabel() const { return m_modified || m_created ? "&Save" : "&New"; }

    // ---- the handlers ----
    // A pending change is saved; with ask, after the notice (OK only). 0; -1 when the database
    // refused it: the user is told and the change stays pending.
    int SavePendingChange(bool ask);
    // Another food chosen in the list: the pending change first, then that food (not when the
    // change was refused).
    void OnListClick(int row);
    // Another size chosen: the pending change first, then the values for it (not when the change
    // was refused).
    void OnSizeChanged(int index);
    // Stores the name edit's text as the food's description (cut to 50 characters); a blank name
    // puts the old one back. 0; -1 when it could not be stored (the user is told).
    int OnNameKillFocus();
    // The common-units dialog for the food shown; after OK its measures are stored and the food
    // shown again (a pending change is saved first). 0; -1 when it could not be stored.
    int OnModifyUnits(INutrientEditorDialogs& dialogs);

    enum class NewOrSaveResult
    {
        Nothing,
        Created,
        Saved,
    };
    // "&New": the new-ingredient dialog, then the common-units dialog, then the food is made and
    // shown. "&Save": the changes are stored.
    NewOrSaveResult OnNewOrSave(INutrientEditorDialogs& dialogs);
    // Deletes the food shown when it is one of the user's (a shipped one is refused with the
    // notice), refills the list with every food and shows none. 1 when deleted, 0 when not, -1 on
    // failure.
    int OnDelete();
    // After Yes, forgets every value and measure of one of the user's foods, its description
    // kept. 1 when cleared, 0 when not, -1 on failure.
    int OnClear();

private:
    // Writes the changed values and name. 0; -1 when something could not be stored.
    int SaveEntry();
    // OnNameKillFocus without a word to the user. 0; -1 when the name could not be stored.
    int StoreName();
    // Tells the user that the support database refused a change, with its reason. -1.
    int ReportSaveFailure();
    void ShowNoEntry();
    void BuildSizes();
    void UpdateOtherCarbs();
    int EditIndex(int controlId) const;

    CUserPrompt& Prompt() const;

    CSupportDB& m_support;
    CUserPrompt* m_prompt;
    CFillRows m_entries;
    CNutritionInfo m_entry;
    std::vector<wxString> m_sizeTexts;
    std::vector<double> m_sizeGrams;
    int m_size = -1;
    wxString m_name;
    wxString m_shownName;
    std::vector<wxString> m_texts;
    std::vector<wxString> m_shownTexts; // as ShowEntry or the last save left them
    wxString m_calsFromFat;
    wxString m_otherCarbs;
    bool m_modified = false;
    bool m_created = false;
};

} // namespace panlark
