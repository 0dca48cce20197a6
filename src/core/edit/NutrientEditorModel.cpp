/*
 * Keeps one food record and the texts of its edits, converting between values per 100 g and values
 * per serving. LoadEntry reads a record and BuildSizes lists its measures; ShowEntry then turns
 * the values into texts with the factor of the chosen size. Typing changes the texts alone, and
 * SaveEntry later compares them with the texts last shown to find what to write back. The handlers
 * therefore save first, then switch food or size, then show again, because ShowEntry overwrites
 * whatever was typed.
 */
#include "core/edit/NutrientEditorModel.h"

#include "core/prompt/UserPrompt.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"

#include <algorithm>

namespace panlark
{

namespace
{

using C = CNutritionInfo;

// Row i owns m_texts[i] and m_shownTexts[i], which the constructor sizes from this table. The ids
// of total carbs, fiber and sugars must stay equal to the header's constants, since
// UpdateOtherCarbs finds their texts by those ids.
constexpr CNutrientEdit kEdits[] = {
    {1228, "Calories", &C::Energ_Kcal, true, true},
    {1022, "Total Fat (g)", &C::Tot_Lipid, true, true},
    {1023, "Sat Fat (g)", &C::FA_Sat, true, true},
    {1025, "Polyun Fat (g)", &C::FA_Poly, true, true},
    {1024, "Monoun Fat (g)", &C::FA_Mono, true, true},
    {1026, "Cholesterol (mg)", &C::Cholestrl, true, true},
    {1035, "Sodium (mg)", &C::Sodium, true, true},
    {1054, "Potassium (mg)", &C::Potassium, true, true},
    {1027, "Total Carbs (g)", &C::Carbohydrt, true, true},
    {1028, "Dietary Fiber (g)", &C::Fiber_TD, true, true},
    {1301, "Sugars (g)", &C::TotalSugars, true, true},
    {1229, "Protein (g)", &C::Protein, true, true},
    {1227, "water(g)", &C::Water, false, true},
    {1030, "alcohol (g)", &C::Alcohol, false, true},
    {1031, "ash (g)", &C::Ash, false, true},
    {1069, "caffeine (mg)", &C::Caffeine, false, true},
    {1032, "calcium (mg)", &C::Calcium, false, true},
    {1033, "phosphorus (mg)", &C::Phosphorus, false, true},
    {1034, "iron (mg)", &C::Iron, false, true},
    {1055, "magnesium (mg)", &C::Magnesium, false, true},
    {1056, "zinc (mg)", &C::Zinc, false, true},
    {1057, "copper (mg)", &C::Copper, false, true},
    {1058, "manganese (mg)", &C::Manganese, false, true},
    {1070, "selenium (ug)", &C::Selenium, false, true},
    {1059, "vit. A (IU)", &C::Vit_A, false, true},
    {1060, "vit. E (mg ATE)", &C::Vit_E, false, true},
    {1061, "thiamine (mg)", &C::Thiamin, false, true},
    {1062, "riboflavin (mg)", &C::Riboflavin, false, true},
    {1063, "niacin (mg)", &C::Niacin, false, true},
    {1064, "pantoth. acid (mg)", &C::Panto_acid, false, true},
    {1065, "vit. B6 (mg)", &C::Vit_B6, false, true},
    {1066, "folate (ug)", &C::Folate, false, true},
    {1067, "vit. B12 (ug)", &C::Vit_B12, false, true},
    {1068, "vit. C (mg)", &C::Vit_C, false, true},
    {1071, "% refuse:", &C::Refuse_Pct, false, false},
};

// Fat's calories per gram as the label has always counted them (not 9).
constexpr double kFatCaloriesPerGram = 8.78125;

// A record that shows no food: every value unknown, no names, no id.
CNutritionInfo NoFood()
{
    CNutritionInfo record;
    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
        (record.*column.field).reset();
    record.GmWt_Desc1.clear();
    // HasEntry takes the id 0 as no food, which turns saving, renaming and deleting into no-ops.
    record.NutrientID = 0;
    return record;
}

wxString Whole(double value)
{
    // Differences can fall below zero, as with 5 g of carbs and 8 g of sugars; they show as "0".
    return FormatFixed(std::max(value, 0.0), 0);
}

// A measure's grams as the common-units dialog is given them: one decimal, empty for none.
wxString WeightText(const NutrientValue& grams)
{
    const wxString text = grams ? FormatFixed(*grams, 1) : wxString();
    // The formatted text is tested rather than the number, so a weight such as 0.04 g, which
    // prints as "0.0", is left blank too.
    return text == "0.0" ? wxString() : text;
}

// The measures the common-units dialog's texts stand for: grams read as quantities, and a blank
// second name stored as one blank.
CNutrientMeasures MeasuresFrom(const CCommonUnitTexts& texts)
{
    CNutrientMeasures measures{texts.desc1, ParseQuantity(texts.weight1), texts.desc2,
                               ParseQuantity(texts.weight2)};
    // Trim changes the string it is called on, so a copy is tested and a name that isn't blank
    // keeps its own spaces.
    if (wxString(measures.desc2).Trim(true).Trim(false).empty())
        measures.desc2 = " ";
    return measures;
}

} // namespace

std::span<const CNutrientEdit> CNutrientEditorModel::Edits()
{
    return kEdits;
}

CNutrientEditorModel::CNutrientEditorModel(CSupportDB& support, CUserPrompt* prompt)
    : m_support(support), m_prompt(prompt), m_entry(NoFood()), m_texts(std::size(kEdits)),
      m_shownTexts(std::size(kEdits))
{
}

CUserPrompt& CNutrientEditorModel::Prompt() const
{
    return m_prompt ? *m_prompt : CUserPrompt::Get();
}

int CNutrientEditorModel::FillAllEntries()
{
    m_entries.clear();
    return m_support.FillNutrientCombo(m_entries);
}

int CNutrientEditorModel::OnFind(const wxString& text)
{
    return m_support.FindNutrients(m_entries, text);
}

// Changes the record and its sizes but not the texts, so ShowEntry has to follow. A read that
// succeeds but leaves the id at 0 counts as a missing food.
int CNutrientEditorModel::LoadEntry(int nutrientId)
{
    // Each load drops the new-food flag: OnNewOrSave raises it after its load, and OnModifyUnits
    // puts it back.
    m_created = false;
    CNutritionInfo record = NoFood();
    if (m_support.LoadNutrientRecord(nutrientId, &record) != 0 || record.NutrientID == 0)
    {
        m_entry = NoFood();
        BuildSizes();
        return -1;
    }
    m_entry = record;
    BuildSizes();
    return 0;
}

// Fills two parallel lists, so that m_size indexes the name and the grams alike. Measures with
// unknown or zero grams are left out: a first measure "1 cup" of 240 g gives "1 cup=240g", and
// without it the second measure moves up to index 0.
void CNutrientEditorModel::BuildSizes()
{
    m_sizeTexts.clear();
    m_sizeGrams.clear();
    const auto add = [this](const wxString& name, const NutrientValue& grams)
    {
        if (grams && *grams > 0)
        {
            m_sizeTexts.push_back(name + "=" + FormatFixed(*grams, 0) + "g");
            m_sizeGrams.push_back(*grams);
        }
    };
    add(m_entry.GmWt_Desc1, m_entry.GmWt_1);
    add(m_entry.GmWt_Desc2, m_entry.GmWt_2);
    m_size = m_sizeTexts.empty() ? -1 : 0;
}

// Never zero, since BuildSizes lists only positive weights; SaveEntry relies on that when it
// divides by it.
double CNutrientEditorModel::Factor() const
{
    // The chosen measure's own grams: with only a second measure it is the one listed first.
    if (m_size >= 0 && m_size < static_cast<int>(m_sizeGrams.size()))
        return m_sizeGrams[static_cast<size_t>(m_size)] / 100.0;
    return 1.0;
}

// With a 240 g measure the factor is 2.4, so 50 per 100 g shows as "120". Name and texts are
// overwritten, so anything typed must be saved before this is called.
void CNutrientEditorModel::ShowEntry()
{
    const double factor = Factor();
    m_name = m_shownName = m_entry.Shrt_Desc;
    for (size_t i = 0; i < std::size(kEdits); ++i)
    {
        const NutrientValue& value = m_entry.*kEdits[i].field;
        m_texts[i] = value ? Whole(*value * (kEdits[i].perServing ? factor : 1.0)) : wxString();
    }
    // The baseline for SaveEntry: a text that still equals its copy here counts as untouched.
    m_shownTexts = m_texts;

    // Unknown sugars count as none, as in a recipe's totals.
    const NutrientValue& carbs = m_entry.Carbohydrt;
    m_otherCarbs = carbs ? Whole((*carbs - m_entry.TotalSugars.value_or(0.0)) * factor) : wxString();

    m_calsFromFat.clear();
    if (const NutrientValue& fat = m_entry.Tot_Lipid)
    {
        // Calories from fat may not exceed the food's total when that is known. With 10 g of fat
        // per 100 g and a factor of 0.5 the product is 43.9; a total of 80 per 100 g caps it at
        // 40.
        double calories = std::max(*fat * factor * kFatCaloriesPerGram, 0.0);
        if (m_entry.Energ_Kcal && calories > *m_entry.Energ_Kcal * factor)
            calories = *m_entry.Energ_Kcal * factor;
        m_calsFromFat = Whole(calories);
    }
    m_modified = false;
}

void CNutrientEditorModel::ShowNoEntry()
{
    m_entry = NoFood();
    // The sizes go before the texts are made, since ShowEntry takes its factor from them.
    BuildSizes();
    ShowEntry();
    m_created = false;
}

// The name and the two computed edits are not in the table and give -1; GetText handles them
// before it asks, and SetText ignores the computed ones.
int CNutrientEditorModel::EditIndex(int controlId) const
{
    for (size_t i = 0; i < std::size(kEdits); ++i)
        if (kEdits[i].controlId == controlId)
            return static_cast<int>(i);
    return -1;
}

wxString CNutrientEditorModel::GetText(int controlId) const
{
    switch (controlId)
    {
    case kNameEdit:
        return m_name;
    case kCalsFromFatEdit:
        return m_calsFromFat;
    case kOtherCarbsEdit:
        return m_otherCarbs;
    default:
        break;
    }
    const int index = EditIndex(controlId);
    return index < 0 ? wxString() : m_texts[static_cast<size_t>(index)];
}

void CNutrientEditorModel::SetText(int controlId, const wxString& text)
{
    if (controlId == kNameEdit)
    {
        // A typed name doesn't raise m_modified; StoreName notices it by comparing it with
        // m_shownName.
        m_name = text;
        return;
    }
    const int index = EditIndex(controlId);
    if (index < 0)
        return;
    m_texts[static_cast<size_t>(index)] = text;
    // With no food shown the text is kept, but there is no record it could be pending for.
    if (HasEntry())
        m_modified = true;
    if (controlId == kTotalCarbsEdit || controlId == kFiberEdit || controlId == kSugarsEdit)
        UpdateOtherCarbs();
}

// The texts are already per serving, so no factor is applied. Carbs "30", sugars "10" and fiber
// "5" give "15".
void CNutrientEditorModel::UpdateOtherCarbs()
{
    // As typed, the fibre is taken off too; a food shown afresh has only its sugars taken off.
    m_otherCarbs = Whole(ParseQuantity(GetText(kTotalCarbsEdit)) - ParseQuantity(GetText(kSugarsEdit)) -
                         ParseQuantity(GetText(kFiberEdit)));
}

// Works on a copy of the record, so a refused write leaves m_entry and the baseline as they were
// and the same changes are found on the next try.
int CNutrientEditorModel::SaveEntry()
{
    if (!HasEntry())
        return 0;
    const double factor = Factor();
    std::vector<NutrientField> changed;
    CNutritionInfo record = m_entry;
    for (size_t i = 0; i < std::size(kEdits); ++i)
    {
        if (m_texts[i] == m_shownTexts[i])
            continue;
        // Reverses ShowEntry: "120" typed at a 240 g serving is stored as 120 / 2.4 = 50 per 100
        // g. An emptied text is stored as 0, not as unknown.
        record.*kEdits[i].field = ParseQuantity(m_texts[i]) / (kEdits[i].perServing ? factor : 1.0);
        changed.push_back(kEdits[i].field);
    }
    if (m_support.SaveNutrientValues(m_entry.NutrientID, record, changed) != 0)
        return -1;
    // The values are stored by now, so record and baseline move on before the name is tried; if
    // the name fails, a retry doesn't count these values as changed again.
    m_entry = record;
    m_shownTexts = m_texts;
    return m_name == m_shownName ? 0 : StoreName();
}

int CNutrientEditorModel::ReportSaveFailure()
{
    Prompt().Error(wxString::Format(kSaveFailed, m_support.GetLastErrorDescription()));
    return -1;
}

int CNutrientEditorModel::SavePendingChange(bool ask)
{
    // SaveEntry stores a changed name along with the values, so the other branch is needed only
    // when no value is pending.
    if (m_modified && HasEntry())
    {
        if (ask)
            Prompt().Message(kChangedNotice, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                             CUserPrompt::Icon::None);
        // A refused change stays pending, so that it is neither lost unsaid nor shown as saved.
        if (SaveEntry() != 0)
            return ReportSaveFailure();
    }
    // A name typed is kept even when its edit never lost the focus.
    else if (StoreName() != 0)
        return ReportSaveFailure();
    m_modified = false;
    return 0;
}

void CNutrientEditorModel::OnListClick(int row)
{
    // Saved before the row is checked, so a click on no row still stores what was typed.
    if (SavePendingChange(true) != 0)
        return;
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    LoadEntry(static_cast<int>(m_entries[static_cast<size_t>(row)].id));
    // Shown even when the load failed: the record is then empty, and the edits go blank instead of
    // keeping the previous food's values.
    ShowEntry();
}

void CNutrientEditorModel::OnSizeChanged(int index)
{
    if (SavePendingChange(true) != 0)
        return;
    // Changed only after the save, because SaveEntry divides by the factor of the size the texts
    // were typed for. A "120" typed at 240 g means 50 per 100 g; divided by the factor of a 10 g
    // size it would be stored as 1200.
    m_size = index >= 0 && index < static_cast<int>(m_sizeTexts.size()) ? index : -1;
    const bool created = m_created;
    ShowEntry();
    m_created = created;
}

int CNutrientEditorModel::OnNameKillFocus()
{
    return StoreName() == 0 ? 0 : ReportSaveFailure();
}

// Does nothing without a food or a changed name. On failure m_name still differs from m_shownName,
// so the next save tries the name again.
int CNutrientEditorModel::StoreName()
{
    if (!HasEntry() || m_name == m_shownName)
        return 0;
    if (wxString(m_name).Trim(true).Trim(false).empty())
    {
        m_name = m_shownName;
        return 0;
    }
    if (m_support.RenameNutrient(m_entry.NutrientID, m_name) != 0)
        return -1;
    // The other edits keep what the user typed in them.
    m_entry.Shrt_Desc = CSupportDB::TruncateString(m_name, kMaxNutrientRenameLength);
    // Edit and baseline both take the cut name, so a long name doesn't look changed again; the
    // matching list rows are updated in place, which keeps their order.
    m_name = m_shownName = m_entry.Shrt_Desc;
    for (CFillRow& row : m_entries)
        if (row.id == m_entry.NutrientID)
            row.text = m_entry.Shrt_Desc;
    return 0;
}

int CNutrientEditorModel::OnModifyUnits(INutrientEditorDialogs& dialogs)
{
    if (!HasEntry())
        return 0;
    const CCommonUnitTexts texts{m_entry.GmWt_Desc1, WeightText(m_entry.GmWt_1), m_entry.GmWt_Desc2,
                                 WeightText(m_entry.GmWt_2)};
    const std::optional<CCommonUnitTexts> answer = dialogs.ModifyCommonUnits(m_entry.Shrt_Desc, texts);
    if (!answer)
        return 0;
    const CNutrientMeasures measures = MeasuresFrom(*answer);
    // The food is shown afresh with its new sizes: what was typed is saved first.
    if (SavePendingChange(true) != 0)
        return -1;
    // Both are copied before the reload, which replaces m_entry and clears m_created.
    const int id = m_entry.NutrientID;
    const bool created = m_created;
    const int stored = m_support.SetNutrientMeasures(id, measures);
    // Told before the reload, whose own database call could replace the error description.
    if (stored != 0)
        ReportSaveFailure();
    // Reloaded even after a refusal, so the sizes listed are those the database holds.
    LoadEntry(id);
    ShowEntry();
    m_created = created;
    return stored;
}

CNutrientEditorModel::NewOrSaveResult CNutrientEditorModel::OnNewOrSave(INutrientEditorDialogs& dialogs)
{
    // The button's caption decides the branch, so what happens always agrees with what the user
    // reads on it.
    if (NewOrSaveLabel() != "&New")
    {
        if (SaveEntry() != 0)
        {
            ReportSaveFailure();
            return NewOrSaveResult::Nothing; // still pending: the user can try again
        }
        m_modified = false;
        m_created = false;
        return NewOrSaveResult::Saved;
    }

    const std::optional<CDefinedIngredient> defined = dialogs.DefineNewIngredient("", "whole");
    if (!defined)
        return NewOrSaveResult::Nothing;
    const wxString name =
        CSupportDB::TruncateString(wxString(defined->keyword).Trim(true).Trim(false), kMaxNutrientNameLength);

    // The units are asked for before anything is written, so that the food, its units and the
    // master entry's link land together.
    std::optional<CNutrientMeasures> measures;
    if (const auto texts = dialogs.ModifyCommonUnits(name, CCommonUnitTexts{}))
        measures = MeasuresFrom(*texts);
    // Cancelling the units dialog doesn't cancel the food: it is created with no measures, passed
    // as a null pointer.
    const int id = m_support.CreateCustomNutrient(name, defined->masterId, measures ? &*measures : nullptr);
    if (id < 0)
    {
        ReportSaveFailure();
        return NewOrSaveResult::Nothing;
    }
    LoadEntry(id);
    ShowEntry();
    // Set last, since LoadEntry clears it; the button then reads "&Save" although nothing is
    // pending.
    m_created = true;
    return NewOrSaveResult::Created;
}

int CNutrientEditorModel::OnDelete()
{
    if (!HasEntry())
        return 0;
    // Ids up to this limit belong to shipped foods; larger ones are the user's own.
    if (m_entry.NutrientID <= kLargestShippedNutrientId)
    {
        Prompt().Message(kShippedNotice, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                         CUserPrompt::Icon::None);
        return 0;
    }
    const int deleted = m_support.DeleteCustomNutrient(m_entry.NutrientID);
    if (deleted < 0)
        return -1;
    // The full list replaces any search result, and ShowNoEntry then drops the deleted food's
    // texts along with any pending change.
    FillAllEntries();
    ShowNoEntry();
    return deleted;
}

int CNutrientEditorModel::OnClear()
{
    if (!HasEntry() || m_entry.NutrientID <= kLargestShippedNutrientId)
        return 0;
    if (Prompt().Message("Clear current nutrition information for this element?",
                         "Clear Nutrition Information", CUserPrompt::Buttons::YesNo,
                         CUserPrompt::Icon::Question) != CUserPrompt::Answer::Yes)
        return 0;
    // Starts from an empty record, so all that is carried over is the description; the id is
    // passed separately because this record's own is 0.
    CNutritionInfo cleared = NoFood();
    cleared.Shrt_Desc = m_entry.Shrt_Desc;
    const int id = m_entry.NutrientID;
    if (m_support.SaveNutrientRecord(id, &cleared) != 0)
        return -1;
    // Read back and shown again, which also discards texts typed but not yet saved.
    LoadEntry(id);
    ShowEntry();
    return 1;
}

} // namespace panlark
