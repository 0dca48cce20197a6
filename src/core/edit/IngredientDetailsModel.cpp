/*
 * Holds the state behind a dialog that edits one ingredient line and ties it to a food in the
 * support database. The setters write the user's input into m_shown. Choosing a food runs
 * RefreshMeasures, which matches the line's unit and quantity to a measure and a number;
 * UpdateGramWeight turns those into grams, and OnLink stores the grams with the food. Moving to
 * another line saves the current one first. The line is known by its id, because ReloadLines
 * refills the recipe's collection after changes; a new line must be reloaded there before LoadLine
 * can find it.
 */
#include "core/edit/IngredientDetailsModel.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"
#include "core/edit/IngredientGridModel.h"
#include "core/edit/NutrientLinker.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"
#include "core/view/RecipeSearch.h"

#include <algorithm>

namespace panlark
{

// Sets only the line id and an unlinked display; nothing is read or created until Start runs.
CIngredientDetailsModel::CIngredientDetailsModel(CAppContext& context, IIngredientDetailsWindow& window,
                                                 int lineId)
    : m_context(context), m_window(window), m_nLineId(lineId)
{
    m_shown.linkState = kUnlinked;
    m_shown.gramsText = kNoGrams;
}

// An id of -1 asks for a new line, which OnNewLine inserts into the box at once rather than when
// the dialog is saved.
void CIngredientDetailsModel::Start()
{
    m_bMeasureResolved = false;
    if (m_nLineId != -1)
        LoadLine(m_nLineId);
    else
        OnNewLine();
}

// Changes only the text shown. The box gets it from SaveLine, and the measure is matched against
// the new quantity when RefreshMeasures next runs.
void CIngredientDetailsModel::SetQuantityText(const wxString& text)
{
    m_shown.quantity = text;
    m_shown.quantityAndUnit = m_shown.quantity + " " + m_shown.unit;
}

void CIngredientDetailsModel::SetUnitText(const wxString& text)
{
    m_shown.unit = text;
    m_shown.quantityAndUnit = m_shown.quantity + " " + m_shown.unit;
}

void CIngredientDetailsModel::SetNumberText(const wxString& text)
{
    m_shown.numberText = text;
    UpdateGramWeight();
}

// An index outside the list counts as no choice, so UpdateGramWeight then finds no weight to
// multiply.
void CIngredientDetailsModel::SelectMeasure(int index)
{
    m_shown.measureSelection = index >= 0 && index < static_cast<int>(m_shown.measures.size()) ? index : -1;
    UpdateGramWeight();
}

// Unlike OnFind, which only lists foods, this makes one the current food, and RefreshMeasures
// rebuilds the measures for it.
void CIngredientDetailsModel::SelectNutrient(int index)
{
    m_shown.nutrientSelection = index >= 0 && index < static_cast<int>(m_shown.nutrients.size()) ? index : -1;
    RefreshMeasures();
}

// Looks in the lines held in memory, not in the box, so the answer is as fresh as the last
// ReloadLines. Gives -1 when the recipe has no such line; callers look the index up again after a
// save, which may have removed the line.
int CIngredientDetailsModel::IndexOfLine(int lineId) const
{
    const CIngredientCollection& lines = m_context.CurrentRecipe().Ingredients;
    for (int i = 0; i < lines.GetCount(); ++i)
        if (lines[i].IngredientLinesID == lineId)
            return i;
    return -1;
}

int CIngredientDetailsModel::LineCount() const
{
    return m_context.CurrentRecipe().Ingredients.GetCount();
}

// Fills m_shown from the recipe's lines in memory. What belonged to the previous line is cleared
// first, so none of its foods, measures or grams show under this one. An id not among the lines
// blanks the fields and returns -1, and m_bLineShown then keeps SaveLine from writing those
// blanks.
int CIngredientDetailsModel::LoadLine(int lineId)
{
    m_shown.nutrients.clear();
    m_shown.nutrientSelection = -1;
    m_shown.measures.clear();
    m_shown.measureSelection = -1;
    m_shown.gramsText = kNoGrams;
    m_shown.numberText.clear();
    m_shown.searchText.clear();
    m_shown.prepNotes.clear();
    // The line before may have left Link enabled; this one offers it once a food is chosen.
    m_shown.linkEnabled = false;
    m_nLineId = lineId;
    m_bLinkedInVisit = false;
    const int index = IndexOfLine(lineId);
    m_bLineShown = index >= 0;
    if (index < 0)
    {
        m_shown.quantity.clear();
        m_shown.unit.clear();
        m_shown.name.clear();
        m_shown.quantityAndUnit.clear();
        m_shown.heading = false;
        m_shown.linkState = kUnlinked;
        m_shown.unlinkEnabled = false;
        m_bLinked = false;
        m_nNutrientId = 0;
        return -1;
    }
    const CIngredientLine line = m_context.CurrentRecipe().Ingredients[index];
    m_shown.name = line.Name;
    m_shown.prepNotes = line.PrepNotes;
    m_shown.unit = line.Measure;
    m_shown.quantity = line.TextQty;
    m_shown.quantityAndUnit = line.TextQty + " " + line.Measure;
    // Must be cleared before FindNutrientForName below, whose UpdateGramWeight offers Link only
    // while the line counts as unlinked. Name, unit and quantity are set before it as well, since
    // the match reads them from m_shown.
    m_bLinked = false;
    m_nNutrientId = std::max(line.NutrientID, 0);
    if (line.NutrientID > 0)
    {
        // The linked food is listed but not selected, so RefreshMeasures does not run and the
        // grams shown are the stored ones, not a new calculation.
        m_shown.nutrients.push_back(
            {m_context.Support().GetStringValue("SELECT Shrt_Desc FROM Nutrients WHERE NutrientID = ?",
                                                {line.NutrientID}),
             line.NutrientID,
             0,
             {}});
        m_shown.gramsText = line.IsWeighed() ? FormatFixed(line.BaseRecipeGramWeight, 0) : wxString(kNoGrams);
        ShowLinked();
    }
    else
    {
        FindNutrientForName(m_shown.name);
        m_shown.linkState = kUnlinked;
        m_bLinked = false;
    }
    m_shown.heading = line.bHeading;
    m_shown.previousEnabled = index > 0;
    m_shown.nextEnabled = index < LineCount() - 1;
    return 0;
}

// Stores the fields, deletes the line if its name is blank, reloads the lines, then lets the
// nutrient link follow the edit. Returns 0 also when no line is shown, and -1 when there is no box
// or the update failed.
int CIngredientDetailsModel::SaveLine()
{
    // Empty fields over a line never shown would blank it, and delete it for its empty name.
    if (!m_bLineShown)
        return 0;
    const wxString& name = m_shown.name;
    CRecipeDB* box = CurrentRecipeBox(m_context);
    if (!box)
        return -1;
    const int index = IndexOfLine(m_nLineId);
    // A copy taken before the update, because ReloadLines refills the collection and
    // FollowLinkToEdit needs the old values to compare with the new.
    const std::optional<CIngredientLine> before =
        index >= 0 ? std::optional(m_context.CurrentRecipe().Ingredients[index]) : std::nullopt;
    int result = 0;
    // Unit, name and notes are cut to the collection's widths. The quantity goes in twice, as
    // typed and as the number AmountValue reads from it, so "1-1/2" is stored along with 1.5.
    if (box->UpdateIngredientLine(
            m_nLineId, m_shown.quantity, m_shown.unit.Left(CIngredientCollection::kMeasureWidth),
            name.Left(CIngredientCollection::kNameWidth), m_shown.heading, AmountValue(m_shown.quantity),
            m_shown.prepNotes.Left(CIngredientCollection::kPrepNotesWidth)) != 0)
    {
        ReportBoxFailure();
        result = -1;
    }
    if (Trimmed(name).empty())
        DeleteLine();
    ReloadLines();
    // DeleteLine clears m_bLineShown, so a line just removed for its blank name is not followed.
    if (result == 0 && m_bLineShown && before)
        FollowLinkToEdit(*box, *before);
    return result;
}

// Hands the linker the line as it was and as it now stands in memory, so it must run after
// ReloadLines. The lines are read again only when the outcome is neither a failure, Kept nor
// NotLinked, since the linker has then changed what the box holds.
void CIngredientDetailsModel::FollowLinkToEdit(CRecipeDB& box, const CIngredientLine& before)
{
    const int index = IndexOfLine(m_nLineId);
    if (index < 0)
        return;
    CIngredientLine line = m_context.CurrentRecipe().Ingredients[index];
    const LinkOutcome outcome = CNutrientLinker(box, m_context.Support())
                                    .FollowLineEdit(before, line, {.linkedInEdit = m_bLinkedInVisit});
    if (outcome == LinkOutcome::Failed)
        TellStoreFailure(m_context, CNutrientLinker::kLinkFailed);
    else if (outcome != LinkOutcome::Kept && outcome != LinkOutcome::NotLinked)
        ReloadLines();
}

void CIngredientDetailsModel::DeleteLine()
{
    CRecipeDB* store = m_bLineShown ? CurrentRecipeBox(m_context) : nullptr;
    if (!store)
        return;
    CRecipeDB& box = *store;
    {
        CDbTransaction transaction(box);
        // Each delete must take exactly one row, so the line is expected to have one row in
        // IngredientLinesNutrients too. Any other count skips the commit and is reported.
        if (!transaction.IsActive() ||
            box.Execute("DELETE FROM IngredientLines WHERE IngredientLinesID = ?", {m_nLineId}) != 1 ||
            box.Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID = ?", {m_nLineId}) !=
                1 ||
            !transaction.Commit())
            ReportBoxFailure();
    }
    // From here SaveLine does nothing, so a later Done or Next cannot write the fields back to the
    // removed line.
    m_bLineShown = false;
    ReloadLines();
    m_window.CloseDialog(1);
}

// A master entry that begins with the name and has a food gives that food, already chosen and
// measured. Otherwise the name is searched among the foods and the results are listed with none
// chosen, leaving the choice to the user.
int CIngredientDetailsModel::FindNutrientForName(const wxString& name)
{
    m_shown.searchText = name;
    m_shown.unlinkEnabled = false;
    CSupportDB& support = m_context.Support();
    // A blank name would begin every keyword and lie in every description: it finds nothing.
    const bool blank = Trimmed(name).empty();
    const long nutrientId = MasterEntryForName(name, "NutrientID", MasterMatch::Begins);
    if (nutrientId > 0)
        return ShowSingleNutrient(static_cast<int>(nutrientId));
    m_shown.nutrients.clear();
    m_shown.nutrientSelection = -1;
    if (!blank)
        support.SearchNutrients(m_shown.nutrients, name);
    return 0;
}

int CIngredientDetailsModel::ShowSingleNutrient(int nutrientId)
{
    m_shown.nutrients = {{m_context.Support().GetStringValue(
                              "SELECT Shrt_Desc FROM Nutrients WHERE NutrientID = ?", {nutrientId}),
                          nutrientId,
                          0,
                          {}}};
    m_shown.nutrientSelection = 0;
    RefreshMeasures();
    return 0;
}

void CIngredientDetailsModel::OnFind()
{
    const wxString text = Trimmed(m_shown.searchText);
    if (text.empty())
        return;
    m_context.Support().SearchNutrients(m_shown.nutrients, text);
    // Listed, not chosen: a food is chosen by selecting it.
    m_shown.nutrientSelection = -1;
}

void CIngredientDetailsModel::OnDone()
{
    SaveLine();
    m_window.CloseDialog(1);
}

// Saves first, then moves by position: from index 2 it loads the line at index 1. On the first
// line it stays and turns Previous off. The id may be gone after the save, as when a blank name
// deleted the line, and the user is then told.
void CIngredientDetailsModel::OnPrevious()
{
    SaveLine();
    const CIngredientCollection& lines = m_context.CurrentRecipe().Ingredients;
    if (lines.GetCount() > 0 && lines[0].IngredientLinesID == m_nLineId)
    {
        m_shown.previousEnabled = false;
        return;
    }
    const int index = IndexOfLine(m_nLineId);
    if (index < 0)
    {
        m_context.Prompt().Message(kLineNotFound, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Warning);
        return;
    }
    LoadLine(lines[index - 1].IngredientLinesID);
    m_shown.nextEnabled = true;
}

void CIngredientDetailsModel::OnNext()
{
    SaveLine();
    const CIngredientCollection& lines = m_context.CurrentRecipe().Ingredients;
    int index = IndexOfLine(m_nLineId);
    // A line that is gone counts as past the end: with 5 lines the index becomes 5, which is not
    // below 4, so Next is turned off and nothing is loaded.
    if (index < 0)
        index = lines.GetCount();
    if (index >= lines.GetCount() - 1)
    {
        m_shown.nextEnabled = false;
        return;
    }
    m_shown.previousEnabled = true;
    LoadLine(lines[index + 1].IngredientLinesID);
}

// Saves the line being left, inserts an empty one after the recipe's last, and shows it.
// ReloadLines has to come before LoadLine, which finds the new id only among the lines in memory.
void CIngredientDetailsModel::OnNewLine()
{
    if (m_nLineId > 0)
        SaveLine();
    CRecipeDB* store = CurrentRecipeBox(m_context);
    if (!store)
        return;
    CRecipeDB& box = *store;
    const int recipeId = m_context.CurrentRecipe().RecipeID;
    const int lineOrder = NextLineOrder(box, recipeId, LineCount());
    // A line needs its recipe: with none shown it would belong to no recipe at all.
    const long stored =
        recipeId <= 0 ? -1 : CIngredientCollection::InsertNewLine(box, recipeId, {{"LineOrder", lineOrder}});
    // Zero means the recipe is no longer in the box, while a negative value is a failed insert or
    // no recipe shown. Both end in LoadLine(-1), which leaves blank fields that SaveLine will not
    // store.
    if (stored == 0)
    {
        LeaveRecipeNoLongerInBox(m_context);
        LoadLine(-1);
        return;
    }
    if (stored < 0)
    {
        ReportBoxFailure();
        LoadLine(-1);
        return;
    }
    const int newId = static_cast<int>(stored);
    ReloadLines();
    LoadLine(newId);
    m_nLineId = newId;
}

// Stores the link in the box, then teaches the support database: the ingredient's master entry,
// created through a dialog if the name has none, gets this food, and a unit that was not
// recognised may get a weight. The box comes first, so a failure or a cancelled dialog later on
// leaves the link in place.
void CIngredientDetailsModel::OnLink()
{
    // A link names a food and weighs what was shown; without either there is nothing to store.
    if (!m_bLineShown || m_nNutrientId <= 0 || m_shown.gramsText == kNoGrams)
        return;
    CRecipeDB* box = CurrentRecipeBox(m_context);
    if (!box)
        return;
    CIngredientLine line;
    line.IngredientLinesID = m_nLineId;
    // The weight is read back from the label, so the link stores the whole grams the user saw and
    // not the unrounded product.
    if (line.SaveNutrientLink(*box, m_nNutrientId, ReadDecimal(m_shown.gramsText.utf8_string())) != 0)
    {
        // Nothing changed in the box: the link shown is still the one stored.
        ReportBoxFailure();
        return;
    }
    // SaveLine passes this on to FollowLineEdit, so the linker knows that the link was made during
    // the present visit to the line.
    m_bLinkedInVisit = true;
    ReloadLines();
    m_window.RefillIngredientGrid();
    if (m_context.Settings().SoundsUI)
        m_context.Hooks().PlaySound(kMalletSound);

    const wxString name = Trimmed(m_shown.name);
    long entryId = MasterEntryOfName(name);
    if (entryId <= 0)
    {
        const std::optional<int> stored = DefineLineIngredient(false);
        if (!stored)
        {
            // "Don't Save": the link stays, the master is left alone.
            ShowLinked();
            return;
        }
        entryId = *stored;
    }
    CSupportDB& support = m_context.Support();
    if (support.Execute("UPDATE IngredientMasterTable SET NutrientID = ? WHERE KeywordKey = foldcase(?)",
                        {m_nNutrientId, name}) != 1)
        ReportSupportFailure();
    ShowLinked();

    if (!m_bMeasureResolved)
    {
        // The line's unit was not recognised: remember what one of it weighs. A quantity of 0 says
        // nothing about that.
        const double quantity = AmountValue(m_shown.quantity);
        if (quantity > 0.0)
        {
            // Grams for one unit: 100 grams shown for a quantity of 2 give 50. With a unit, the
            // figure is offered in the measure dialog; with none, it is stored directly as the
            // weight of one piece.
            const double gramsPerUnit = ParseQuantity(m_shown.gramsText) / quantity;
            if (!Trimmed(m_shown.unit).empty())
                m_window.AddNewMeasure(name, m_shown.unit, gramsPerUnit);
            else if (gramsPerUnit > 0.0 &&
                     support.SetGramsInOneUnit(static_cast<int>(entryId), wxString(), gramsPerUnit) != 0)
                ReportSupportFailure();
        }
    }
    m_bLinked = true;
}

void CIngredientDetailsModel::OnUnlink()
{
    CRecipeDB* box = m_bLineShown ? CurrentRecipeBox(m_context) : nullptr;
    if (!box)
        return;
    if (box->DeleteLineNutrients(m_nLineId) != 0)
        ReportBoxFailure();
    // Reloaded before LoadLine, which would otherwise read the old food id from memory and show
    // the line as linked again.
    ReloadLines();
    if (m_nLineId != -1)
        LoadLine(m_nLineId);
    ShowNumberEntry();
}

// Measures belong to a master entry, so one is defined first if the name has none. The measure
// dialog starts with 0 grams because no weight is known here, and RefreshMeasures then matches the
// line again with whatever was added.
void CIngredientDetailsModel::OnEditMeasures()
{
    const wxString unit = m_shown.unit;
    const wxString name = m_shown.name;
    if (MasterEntryOfName(Trimmed(name)) <= 0 && !DefineLineIngredient(true))
    {
        m_context.Prompt().Message(wxString::Format(kCannotDefineMeasure, CAppContext::ProgramTitle(), name),
                                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Information);
        return;
    }
    m_window.AddNewMeasure(name, unit, 0.0);
    RefreshMeasures();
}

// Rebuilds the measure list for the selected food and tries to express the line in it. For "2
// cups" and a portion "1 cup" of 240 grams, the number becomes "2.000" and the grams 480. Without
// a selected food the list stays empty and the current food id is kept.
void CIngredientDetailsModel::RefreshMeasures()
{
    m_shown.measures.clear();
    m_shown.measureSelection = -1;
    const int selected = m_shown.nutrientSelection;
    if (selected < 0 || selected >= static_cast<int>(m_shown.nutrients.size()))
        return;
    const CFillRow& food = m_shown.nutrients[static_cast<size_t>(selected)];
    m_shown.searchText = food.text;
    m_nNutrientId = static_cast<int>(food.id);
    if (m_nNutrientId == -1)
        return;

    CSupportDB& support = m_context.Support();
    const CNutrientMeasures portions = ReadNutrientMeasures(support, m_nNutrientId);
    // The entry whose measures the line is offered: the one whose food FindNutrientForName offers,
    // else the first that holds the name.
    const long entryId = MasterEntryForName(m_shown.name, "ID", MasterMatch::Holds);
    std::vector<CCustomMeasure> customMeasures;
    if (entryId > 0)
        customMeasures = ReadCustomMeasures(support, entryId);
    // Null tells the matcher that the name has no master entry, which differs from an entry that
    // has no measures yet.
    const CGramWeightMatch match =
        MatchGramWeight(m_shown.unit, m_shown.quantity, portions, entryId > 0 ? &customMeasures : nullptr);
    m_shown.measures = match.measures;
    m_shown.measureSelection = match.selection;
    if (match.number)
    {
        // The number has to be in place before UpdateGramWeight, which reads it from the text.
        // Setting m_bMeasureResolved afterwards keeps OnLink from asking for a measure the match
        // already knew.
        m_shown.numberText = match.NumberText();
        UpdateGramWeight();
        m_bMeasureResolved = true;
        if (!m_bLinked)
        {
            m_shown.linkState = kUnlinked;
            m_shown.linkEnabled = m_shown.gramsText != kNoGrams;
        }
        else
            m_shown.linkEnabled = false;
        return;
    }
    if (match.clearNumber)
        m_shown.numberText.clear();
    // The grams follow the list just built, so that no figure of another food stays shown.
    UpdateGramWeight();
    // Comes after UpdateGramWeight, which can turn Link on if a measure is selected and a number
    // remains. With the unit not recognised, Link waits until the user types a number or picks a
    // measure, and OnLink then learns the unit's weight from that.
    m_shown.linkState = kUnlinked;
    m_bLinked = false;
    m_shown.linkEnabled = false;
    m_bMeasureResolved = false;
}

// Multiplies the chosen measure's weight by the number typed: 24000 hundredths and "1-1/2" show
// 360. Without a food the label is left alone. Link is offered only for an unlinked line with a
// measure and a number above 0, so a link of no weight is not offered.
void CIngredientDetailsModel::UpdateGramWeight()
{
    if (m_nNutrientId <= 0)
        return;
    const int selected = m_shown.measureSelection;
    std::optional<std::uint32_t> hundredths;
    if (selected >= 0 && selected < static_cast<int>(m_shown.measures.size()))
        hundredths = m_shown.measures[static_cast<size_t>(selected)].hundredths;
    m_shown.gramsText = GramWeightText(hundredths, m_shown.numberText);
    if (!m_bLinked)
        m_shown.linkEnabled = hundredths && AmountValue(m_shown.numberText) > 0.0;
}

// Refills the current recipe's own collection and tells the window. Positions and line values
// taken earlier may no longer fit, so look them up again by id.
void CIngredientDetailsModel::ReloadLines()
{
    CRecipe& recipe = m_context.CurrentRecipe();
    m_context.RecipeBox().LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
    m_window.IngredientLinesReloaded();
}

void CIngredientDetailsModel::ReportBoxFailure()
{
    TellStoreFailure(m_context, CIngredientGridModel::kStoreFailed);
}

void CIngredientDetailsModel::ReportSupportFailure()
{
    m_context.Prompt().Error(
        wxString::Format(kSupportStoreFailed, m_context.Support().GetLastErrorDescription()));
}

// Finds the best entry for a name: the one equal to it, then those beginning with it, then, for
// Holds, those containing it, with the lowest ID breaking ties. For "egg", "Egg" wins over "Egg
// noodles", and that over "Scrambled egg". The column is joined into the SQL text, so pass only a
// fixed column name.
long CIngredientDetailsModel::MasterEntryForName(const wxString& name, const char* column, MasterMatch match)
{
    // A blank name would begin and lie in every keyword: it names no entry.
    const wxString wanted = Trimmed(name);
    if (wanted.empty())
        return -1;
    const wxString literal = LikeLiteral(wanted);
    const wxString begins = literal + "%";
    // "IS NOT": an entry whose key a tool left unfolded is no own entry, never the first of all.
    return m_context.Support().GetLongValue(
        wxString("SELECT ") + column +
            " FROM IngredientMasterTable WHERE KeywordText LIKE ? ESCAPE '\\' "
            "ORDER BY KeywordKey IS NOT foldcase(?), KeywordText NOT LIKE ? ESCAPE '\\', ID",
        {match == MasterMatch::Holds ? "%" + begins : begins, wanted, begins});
}

// Accepts only an entry equal to the name apart from letter case, so that linking "egg" does not
// change the food of "Egg noodles". The name is not trimmed here; callers do that.
long CIngredientDetailsModel::MasterEntryOfName(const wxString& name)
{
    return m_context.Support().GetLongValue(
        "SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase(?) ORDER BY ID", {name});
}

// Runs the dialog that defines an ingredient and returns the id of the entry stored there, or
// nothing when none was stored. OnLink then stops after showing the link, and OnEditMeasures tells
// the user that no measure can be defined.
std::optional<int> CIngredientDetailsModel::DefineLineIngredient(bool ownedByDetails)
{
    const wxString name = Trimmed(m_shown.name);
    const std::optional<CStoredIngredient> stored =
        m_window.DefineNewIngredient(name, m_shown.unit, ownedByDetails);
    if (!stored)
        return std::nullopt;
    // Renamed in that dialog: the line's own name gets an entry too, for the link and the measures
    // go by the line's name; under the same name the entry just stored, with its department and
    // unit, is the line's.
    if (!name.empty() && !SameFolded(Trimmed(stored->name), name))
    {
        if (m_context.Support().SetIngredientMasterEntry(name, 0, wxString(), wxString()) < 0)
            ReportSupportFailure();
        else
        {
            m_context.ReloadIngredientMasterLists();
            m_context.Hooks().IngredientListsChanged();
        }
    }
    return stored->id;
}

// Changes the display and m_bLinked only; the link itself must already be in the box. With
// m_bLinked set, UpdateGramWeight no longer turns Link on.
void CIngredientDetailsModel::ShowLinked()
{
    m_shown.linkState = kLinked;
    m_shown.unlinkEnabled = true;
    m_shown.linkEnabled = false;
    m_bLinked = true;
}

} // namespace panlark
