/*
 * Turns a plain text file of recipes into checked records and stores them in a recipe box
 * database. On loading, ParseRecipes walks the lines as a small state machine that gathers one
 * recipe at a time, CheckLists compares its terms with the support seed, and LinkLines gives its
 * ingredient lines a food and a weight. On saving, each recipe becomes the program's own record,
 * is stored, and has its lines read back so that the links can be written to them. Line numbers
 * kept while parsing let the later steps name the place of a problem, which they report by
 * throwing.
 */
#include "RecipeSeed.h"

#include "HouseholdUnits.h"
#include "SeedFiles.h"

#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <set>

namespace panlark::seed
{

namespace
{

namespace fs = std::filesystem;

// Works on its own copy, because wxString::Trim changes the string it is called on. The first call
// trims the right end, the second the left.
wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

enum class ESection
{
    // The state after a "==" line; once a section marker has been read, the recipe does not come
    // back to it.
    Head,
    Ingredients,
    Instructions,
    Notes,
};

// Paragraphs of a text section: lines joined by a blank, paragraphs by an empty line.
class CParagraphs
{
public:
    void Add(const wxString& line)
    {
        // An empty line is only remembered here. Leading ones leave no trace, several in a row
        // make one break, and trailing ones are not written because no text follows them.
        if (line.empty())
        {
            m_pendingBreak = !m_text.empty();
            return;
        }
        // The lines "Mix.", "Stir.", "" and "Bake." become "Mix. Stir.", a break and "Bake.".
        if (m_pendingBreak)
            m_text += "\r\n\r\n";
        else if (!m_text.empty())
            m_text += " ";
        m_text += line;
        m_pendingBreak = false;
    }
    const wxString& Text() const { return m_text; }

private:
    wxString m_text;
    bool m_pendingBreak = false;
};

struct CParseState
{
    // Title, fields and ingredient lines go straight in here; the two texts are copied over only
    // in Finish.
    CSampleRecipe recipe;
    ESection section = ESection::Head;
    CParagraphs instructions;
    CParagraphs notes;
};

template <typename List>
bool Lists(const List& list, const wxString& value)
{
    // Case is ignored, so "italian" matches a listed "Italian"; an empty list matches nothing.
    return std::any_of(list.begin(), list.end(),
                       [&](const wxString& item) { return item.IsSameAs(value, false); });
}

// Field names must match exactly, in lower case. A single-valued field given twice keeps the later
// value, while categories add up.
void ReadHeadField(const fs::path& file, int line, CSampleRecipe& recipe, const wxString& key,
                   const wxString& value)
{
    if (key == "subhead")
        recipe.subhead = value;
    else if (key == "cuisine")
        recipe.cuisine = value;
    else if (key == "main ingredient")
        recipe.mainIngredient = value;
    else if (key == "source")
        recipe.source = value;
    else if (key == "categories")
    {
        // "Dinner | Quick |" gives "Dinner" and "Quick"; pieces that are empty after trimming are
        // dropped.
        wxStringTokenizer names(value, "|");
        while (names.HasMoreTokens())
            if (wxString name = Trimmed(names.GetNextToken()); !name.empty())
                recipe.categories.push_back(name);
    }
    else if (key == "yield")
    {
        // "4 Servings" splits at the first blank into 4 and "Servings". A bare "4" leaves the unit
        // empty and passes here, but Finish then refuses the recipe.
        const wxString number = value.BeforeFirst(' ');
        recipe.yieldUnit = Trimmed(value.AfterFirst(' '));
        if (!ParseNumber(number.utf8_string(), recipe.yieldNumber) || recipe.yieldNumber <= 0)
            Fail(file, line, "a yield is a number and a unit");
    }
    else if (key == "minutes")
    {
        // "<active> active, <total> total"
        double active = 0;
        double total = 0;
        // For "20 active, 45 total" the text before the first blank gives 20; the part after the
        // comma is trimmed to "45 total" and gives 45. Without a comma the second part is empty,
        // which is not a number.
        if (!ParseNumber(Trimmed(value.BeforeFirst(' ')).utf8_string(), active) ||
            !ParseNumber(Trimmed(value.AfterFirst(',')).BeforeFirst(' ').utf8_string(), total))
            Fail(file, line, "minutes are written \"<active> active, <total> total\"");
        recipe.activeMinutes = static_cast<int>(active);
        recipe.totalMinutes = static_cast<int>(total);
    }
    else
        Fail(file, line, "\"" + key.utf8_string() + "\" is not a recipe field");
}

CSampleLine ReadIngredientLine(const fs::path& file, int lineNumber, const wxString& text)
{
    CSampleLine line;
    line.fileLine = lineNumber;
    // "-- For the sauce --" becomes a heading named "For the sauce"; the closing dashes may be
    // left out. Quantity, weight and food number keep their zeros.
    if (text.StartsWith("--"))
    {
        wxString name = text.Mid(2);
        if (name.EndsWith("--"))
            name.RemoveLast(2);
        line.heading = true;
        line.name = Trimmed(name);
        return line;
    }
    std::vector<wxString> fields;
    // Empty fields have to be kept, since position alone tells what a field means: "| | salt"
    // gives two empty fields and then the name.
    wxStringTokenizer tokens(text, "|", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
        fields.push_back(Trimmed(tokens.GetNextToken()));
    if (fields.size() < 3 || fields.size() > 5)
        Fail(file, lineNumber,
             "an ingredient line is \"quantity | measure | name | note\" with an optional weight");
    // Note and weight may be missing, so the list is padded with empty texts to make indexes 3 and
    // 4 valid.
    fields.resize(5);
    line.quantityText = fields[0];
    line.quantity = ParseQuantity(fields[0]);
    // A blank quantity is allowed. Any other text must come to more than zero, so later a quantity
    // of zero or less can only mean a blank field; LinkLines relies on this.
    if (!fields[0].empty() && line.quantity <= 0)
        Fail(file, lineNumber, "\"" + fields[0].utf8_string() + "\" is not a quantity");
    line.measure = fields[1];
    line.name = fields[2];
    line.note = fields[3];
    if (line.name.empty())
        Fail(file, lineNumber, "an ingredient line names its ingredient");
    if (!fields[4].empty())
    {
        // "240 g" passes the ending test, and the text before the last blank gives 240 grams.
        if (!fields[4].EndsWith(" g") ||
            !ParseNumber(Trimmed(fields[4].BeforeLast(' ')).utf8_string(), line.grams) || line.grams <= 0)
            Fail(file, lineNumber, "a weight is written \"<grams> g\"");
    }
    if (line.name.length() > 50 || line.measure.length() > 20 || line.note.length() > 64)
        Fail(file, lineNumber, "names have at most 50 characters, measures 20 and notes 64");
    return line;
}

// Closes the recipe being gathered: completes it, checks that nothing required is missing, moves
// it to the list and leaves a fresh state for the next one.
void Finish(const fs::path& file, CParseState& state, std::vector<CSampleRecipe>& recipes)
{
    CSampleRecipe& recipe = state.recipe;
    recipe.instructions = state.instructions.Text();
    recipe.notes = state.notes.Text();
    if (recipe.yieldUnit.empty() || recipe.cuisine.empty() || recipe.mainIngredient.empty() ||
        recipe.categories.empty() || recipe.lines.empty() || recipe.instructions.empty())
        Fail(file, recipe.fileLine,
             "a recipe has a yield, a cuisine, a main ingredient, categories, ingredients and instructions");
    // recipe refers into state, so it must be moved out before the state is replaced. The new
    // state also returns the section to Head.
    recipes.push_back(std::move(recipe));
    state = CParseState();
}

std::vector<CSampleRecipe> ParseRecipes(const fs::path& file)
{
    std::vector<CSampleRecipe> recipes;
    CParseState state;
    bool inRecipe = false;
    const std::vector<std::string> lines = ReadLines(file);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const int lineNumber = static_cast<int>(i) + 1;
        const wxString raw = wxString::FromUTF8(lines[i]);
        const wxString text = Trimmed(raw);
        // Tested on the untrimmed line, so only a '#' in the first column makes a comment. Such a
        // line is skipped altogether and does not break a paragraph.
        if (raw.StartsWith("#"))
            continue;
        if (raw.StartsWith("=="))
        {
            // A title line also ends the recipe before it, which must be stored before its state
            // is overwritten with the new title.
            if (inRecipe)
                Finish(file, state, recipes);
            inRecipe = true;
            state.recipe.fileLine = lineNumber;
            state.recipe.title = Trimmed(raw.Mid(2));
            continue;
        }
        if (!inRecipe)
        {
            if (!text.empty())
                Fail(file, lineNumber, "text before the first recipe");
            continue;
        }
        // The order of these tests matters. Markers come first so that they can end any section;
        // the text sections come before the test for empty lines because CParagraphs needs those
        // to separate paragraphs. Elsewhere empty lines are ignored.
        if (text == "ingredients:")
            state.section = ESection::Ingredients;
        else if (text == "instructions:")
            state.section = ESection::Instructions;
        else if (text == "notes:")
            state.section = ESection::Notes;
        else if (state.section == ESection::Instructions)
            state.instructions.Add(text);
        else if (state.section == ESection::Notes)
            state.notes.Add(text);
        else if (text.empty())
            continue;
        else if (state.section == ESection::Ingredients)
            state.recipe.lines.push_back(ReadIngredientLine(file, lineNumber, text));
        else if (text.Find(':') == wxNOT_FOUND)
            Fail(file, lineNumber, "a recipe field is written \"name: value\"");
        else
            ReadHeadField(file, lineNumber, state.recipe, Trimmed(text.BeforeFirst(':')),
                          Trimmed(text.AfterFirst(':')));
    }
    // No title line follows the last recipe, so it is closed here. A file without recipes gives an
    // empty list.
    if (inRecipe)
        Finish(file, state, recipes);
    return recipes;
}

void CheckLists(const fs::path& file, const CSampleRecipe& recipe, const CSupportSeed& seed)
{
    // A recipe's categories are looked up among the keywords of all groups, not in
    // seed.categories.
    std::vector<wxString> keywords;
    for (const CKeyword& keyword : seed.keywords)
        keywords.push_back(keyword.keyword);
    auto check = [&](bool listed, const wxString& what, const wxString& value)
    {
        if (!listed)
            Fail(file, recipe.fileLine,
                 "\"" + value.utf8_string() + "\" is not among the " + what.utf8_string());
    };
    check(Lists(seed.cuisines, recipe.cuisine), "cuisines", recipe.cuisine);
    check(Lists(seed.primaryIngredients, recipe.mainIngredient), "main ingredients", recipe.mainIngredient);
    check(Lists(seed.yieldUnits, recipe.yieldUnit), "yield units", recipe.yieldUnit);
    for (const wxString& category : recipe.categories)
        check(Lists(keywords, category), "keywords", category);
}

// Links each line to the entry whose keyword its name contains, trying longer keywords first as
// the program does, and works out the line's weight.
void LinkLines(const fs::path& file, CSampleRecipe& recipe, const CSupportSeed& seed, const CUsdaData& usda)
{
    // Pointers are sorted so that the seed keeps its own order; they stay valid because the seed
    // is not changed here.
    std::vector<const CMasterEntry*> longestFirst;
    for (const CMasterEntry& entry : seed.ingredients)
        longestFirst.push_back(&entry);
    // With "olive oil" ahead of "oil", the line "extra virgin olive oil" links to the more
    // specific food. Keywords of equal length keep their order in the seed, so that order decides
    // between them.
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [](const CMasterEntry* a, const CMasterEntry* b)
                     { return a->keyword.length() > b->keyword.length(); });

    for (CSampleLine& line : recipe.lines)
    {
        if (line.heading)
            continue;
        // LoadSupportSeed accepts only lower-case keywords, so lowering the name is enough to
        // ignore case.
        const wxString name = line.name.Lower();
        auto found = std::find_if(longestFirst.begin(), longestFirst.end(),
                                  [&](const CMasterEntry* entry) { return name.Contains(entry->keyword); });
        if (found == longestFirst.end())
            Fail(file, line.fileLine, "\"" + line.name.utf8_string() + "\" holds no ingredient keyword");
        // Read as a decimal number, so "01001" becomes 1001, the same value InsertNutrients stores
        // as NutrientID.
        line.nutrientId = std::stol((*found)->ndbNo);
        // A weight given in the fifth field wins over one worked out from the household measures.
        if (line.grams > 0)
            continue;
        if (line.quantity <= 0)
            continue; // "to taste": linked, with no weight
        std::optional<double> one =
            GramsOfOneUnit(usda.Weights((*found)->ndbNo), line.measure, line.name, line.note);
        if (!one)
            Fail(file, line.fileLine,
                 "no household measure of food " + (*found)->ndbNo + " fits \"" + line.measure.utf8_string() +
                     "\"; give the weight as a fifth field");
        // If one cup weighs 125 grams, a quantity of 2 gives 250 grams for the line.
        line.grams = line.quantity * *one;
    }
}

} // namespace

wxString CSampleRecipe::YieldText() const
{
    // FromCDouble writes a decimal point whatever the user's locale, so 2.5 does not turn into
    // "2,5".
    return wxString::FromCDouble(yieldNumber) + " " + yieldUnit;
}

wxString CSampleRecipe::AllIngredientsText() const
{
    wxString text;
    // Headings are left out, and a separator is added only once there is text: "flour, sugar".
    for (const CSampleLine& line : lines)
        if (!line.heading)
            text += (text.empty() ? "" : ", ") + line.name;
    return text;
}

namespace
{

// Copies a sample into the record type that knows how to save itself. The weights and food numbers
// must already have been set by LinkLines.
CRecipe ToRecord(const CSampleRecipe& sample)
{
    CRecipe record;
    record.Reset();
    record.Title = sample.title;
    record.SubHead = sample.subhead;
    record.Instructions = sample.instructions;
    record.Notes = sample.notes;
    record.YieldNumber = sample.yieldNumber;
    record.YieldUnit = sample.yieldUnit;
    record.YieldText = sample.YieldText();
    record.Cuisine = sample.cuisine;
    record.PrimaryIngredient = sample.mainIngredient;
    record.ActiveMinutes = sample.activeMinutes;
    record.TotalMinutes = sample.totalMinutes;
    record.Source = sample.source;
    record.ScaleMultiple = 1.0;
    record.AllIngredientsText = sample.AllIngredientsText();
    // Nobody has looked at the samples yet.
    record.LastViewed = wxDateTime();
    for (const wxString& category : sample.categories)
        record.Categories.Add(category);
    // Headings are added too, in file order, because SaveSampleRecipes later pairs stored lines
    // with sample lines by index.
    for (const CSampleLine& line : sample.lines)
        record.Ingredients.AddLine(line.heading, line.quantityText, line.measure, line.name, line.note,
                                   line.quantity, 0, line.grams, static_cast<int>(line.nutrientId),
                                   IsMetricMeasure(line.measure));
    return record;
}

} // namespace

void SaveSampleRecipes(const fs::path& boxFile, const std::vector<CSampleRecipe>& recipes,
                       const fs::path& recipesFile)
{
    CRecipeDB box;
    box.SetDatabasePath(panlark::FromFsPath(boxFile));
    if (!box.Open(box.GetConnectionString()))
        throw CSeedError(box.GetLastErrorText().utf8_string());
    // Covers all recipes, so the box is committed only after the last one has been stored and
    // linked; an exception leaves the function before Commit.
    CDbTransaction transaction(box);
    if (!transaction.IsActive())
        throw CSeedError(boxFile.string() + ": cannot be written");

    for (const CSampleRecipe& sample : recipes)
    {
        CRecipe record = ToRecord(sample);
        wxString refusal;
        // Zero means success. The callback catches the reason the record gives for refusing; when
        // it gives none, the database's last error is reported.
        if (record.SaveNew(box, [&refusal](const wxString& text) { refusal = text; }) != 0)
            Fail(recipesFile, sample.fileLine,
                 "the recipe could not be stored: " +
                     (refusal.empty() ? box.GetLastErrorText() : refusal).utf8_string());

        // Storing a recipe writes its lines without their links; the links go to the stored lines.
        CIngredientCollection stored;
        // RecipeID identifies the stored recipe, so the lines can be loaded only after SaveNew.
        box.LoadIngredientLines(record.RecipeID, stored);
        // Links are assigned by position. A differing count would put them on the wrong lines or
        // run past the end of one list.
        if (stored.GetCount() != static_cast<int>(sample.lines.size()))
            throw CSeedError(sample.title.utf8_string() + ": the stored lines do not match the recipe's");
        for (int i = 0; i < stored.GetCount(); ++i)
        {
            const CSampleLine& line = sample.lines[static_cast<size_t>(i)];
            // Headings hold their place in the count but have no food to link.
            if (!line.heading &&
                stored[i].SaveNutrientLink(box, static_cast<int>(line.nutrientId), line.grams) != 0)
                throw CSeedError(sample.title.utf8_string() +
                                 ": a line could not be linked: " + box.GetLastErrorText().utf8_string());
        }
    }
    if (!transaction.Commit())
        throw CSeedError(boxFile.string() + ": " + box.GetLastErrorText().utf8_string());
}

std::vector<CSampleRecipe> LoadSampleRecipes(const fs::path& file, const CSupportSeed& seed,
                                             const CUsdaData& usda)
{
    std::vector<CSampleRecipe> recipes = ParseRecipes(file);
    std::set<wxString> titles;
    for (CSampleRecipe& recipe : recipes)
    {
        // Titles are compared in lower case, so "Pancakes" and "pancakes" count as the same.
        if (!titles.insert(recipe.title.Lower()).second)
            Fail(file, recipe.fileLine, "two recipes have the same title");
        CheckLists(file, recipe, seed);
        // Changes the recipe in place, filling in the food number and weight of its lines.
        LinkLines(file, recipe, seed, usda);
    }
    return recipes;
}

} // namespace panlark::seed
