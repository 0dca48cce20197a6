#include "core/exchange/RecipeTextReader.h"

#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeTextBlock.h"
#include "core/prompt/MessageValue.h"
#include "core/recipe/Utils.h"
#include "core/settings/RecipeSite.h"

namespace panlark
{

namespace
{

namespace text = recipe_text;

bool IsHeader(const wxString& line)
{
    return line.Contains(text::kHeaderMark) && line.Contains(text::kHeaderWords);
}

// "Recipe By:" at the start of the line, or a few characters into it.
size_t FindSourceLabel(const wxString& line)
{
    const size_t label = line.find(text::kSourceLabel);
    return label != wxString::npos && label <= 4 ? label : wxString::npos;
}

// The value of a line that begins with a label ("Cuisine: Thai"), the label's colon missing or
// not; nothing for a line that begins otherwise.
std::optional<wxString> LabelValue(const wxString& line, const char* label)
{
    wxString word(label);
    word.RemoveLast(); // the colon
    if (!line.StartsWith(word))
        return std::nullopt;
    wxString value = line.Mid(word.length());
    if (value.StartsWith(":"))
        value.Remove(0, 1);
    return Trimmed(value);
}

// A head line written with its whole label: it ends a sub-heading whose "Recipe By:" line is
// missing.
bool IsHeadLine(const wxString& line)
{
    return line.StartsWith(text::kServingLabel) || line.StartsWith(text::kCuisineLabel) ||
           line.StartsWith(text::kMainIngredientLabel) || line.StartsWith(text::kCategoriesLabel) ||
           line.Contains("-= Ingredients");
}

} // namespace

CRecipeTextReader::CRecipeTextReader(RecipeHandler onRecipe, MessageHandler onMessage,
                                     const CFillRows& measures)
    : m_onRecipe(std::move(onRecipe)), m_onMessage(std::move(onMessage)), m_measures(measures)
{
    StartRecipe();
}

bool CRecipeTextReader::ReadLine(std::wstring_view raw)
{
    const wxString unquoted = RemoveQuoteMarks(wxString(raw.data(), raw.size()));
    if (unquoted.empty())
    {
        EmptyLine();
        return false;
    }
    const wxString line = Trimmed(unquoted);
    if (m_state != State::Header && ReadPasteLine(line))
        return false;
    switch (m_state)
    {
    case State::Header:
        if (IsHeader(line))
            m_state = State::Title;
        break;
    case State::Title:
        if (line.empty())
            break;
        // An empty title is written as a line of blanks: the source line (or another head line)
        // then comes first, and the recipe has no title.
        if (FindSourceLabel(line) != wxString::npos || IsHeadLine(line))
        {
            m_state = State::SubHeading;
            ReadSubHeading(line);
            return true;
        }
        m_recipe.Title = TitleCase(line);
        m_state = State::SubHeading;
        return true;
    case State::SubHeading:
        ReadSubHeading(line);
        break;
    case State::Head:
        ReadHead(line);
        break;
    case State::Ingredients:
        ReadIngredient(line);
        break;
    case State::Instructions:
        ReadInstruction(line);
        break;
    }
    return false;
}

void CRecipeTextReader::Finish(bool)
{
    // At the end and on Cancel alike, what was read of the recipe is kept.
    if (m_state != State::Header)
        CompleteRecipe();
}

void CRecipeTextReader::Abandon()
{
    StartRecipe();
    m_state = State::Header;
}

void CRecipeTextReader::StartRecipe()
{
    m_recipe = m_blank;
    m_recipe.RecipeID = -1;
    m_subHeading.clear();
    m_categories.clear();
    m_categoriesBegun = false;
    m_ingredients.clear();
    m_ingredientLines = 0;
    m_instructions.Clear();
}

void CRecipeTextReader::EmptyLine()
{
    if (m_state == State::Ingredients)
        m_state = State::Instructions;
    else if (m_state == State::Instructions)
        m_instructions.AddEmptyLine();
}

bool CRecipeTextReader::ReadPasteLine(const wxString& line)
{
    // The label as written under the program's own site; a block written under another site's
    // address is read by its paste line below.
    const wxString label = text::IdLabel(CRecipeSite());
    size_t value = line.find(label);
    if (value != wxString::npos)
        value += label.length() - 1;
    else if (line.StartsWith(text::kPasteLine))
    {
        // Written when the site had another address: the id follows " ID= " all the same.
        value = line.find(" ID= ");
        if (value == wxString::npos)
            return true;
        value += 4;
    }
    else
        return false;
    const size_t end = line.find('*', value);
    const wxString id = end == wxString::npos ? wxString() : line.Mid(value, end - value);
    if (const std::optional<long> number = ReadRecipeId(id))
        m_recipe.UniqueID = *number;
    else
        m_onMessage(wxString::Format("%s: the web-site id %s is out of range; not kept.",
                                     MessageValue(m_recipe.Title), MessageValue(Trimmed(id))));
    return true;
}

void CRecipeTextReader::ReadSubHeading(const wxString& line)
{
    const size_t source = FindSourceLabel(line);
    if (source == wxString::npos && !IsHeadLine(line))
    {
        if (!line.empty())
            m_subHeading << (m_subHeading.empty() ? "" : " ") << line;
        return;
    }
    m_recipe.SubHead = m_subHeading;
    m_state = State::Head;
    ReadHead(line);
}

void CRecipeTextReader::ReadHead(const wxString& line)
{
    if (line.Contains("-= Ingredients"))
    {
        AddCategories();
        m_state = State::Ingredients;
        return;
    }
    if (line.empty())
        return;
    if (!m_categoriesBegun)
    {
        const size_t source = FindSourceLabel(line);
        if (source != wxString::npos)
        {
            m_recipe.Source = Trimmed(line.Mid(source + wxStrlen(text::kSourceLabel)));
            return;
        }
        if (line.StartsWith("Serving"))
        {
            size_t rest = 0;
            const size_t colon = line.find(':');
            const wxString value = colon == wxString::npos ? wxString() : Trimmed(line.Mid(colon + 1));
            const wxString number = LeadingQuantity(value, &rest);
            // A serving size that is no number is not dropped without a word.
            if (number.empty() && !value.empty())
                m_onMessage(wxString::Format("%s: the serving size %s is no number; not kept.",
                                             MessageValue(m_recipe.Title), MessageValue(value)));
            SetServings(m_recipe, number, m_onMessage);
            return;
        }
        if (const std::optional<wxString> cuisine = LabelValue(line, text::kCuisineLabel))
        {
            m_recipe.Cuisine = *cuisine;
            return;
        }
        if (const std::optional<wxString> ingredient = LabelValue(line, text::kMainIngredientLabel))
        {
            m_recipe.PrimaryIngredient = *ingredient;
            return;
        }
    }
    // The category list, as wrapped over lines by a mail program.
    m_categoriesBegun = true;
    m_categories << ' ' << line;
}

void CRecipeTextReader::ReadIngredient(const wxString& line)
{
    if (IsHeader(line))
    {
        CompleteRecipe();
        m_state = State::Title;
        return;
    }
    if (line == text::kInstructionsHeading)
    {
        m_state = State::Instructions;
        return;
    }
    // A line of blanks among the ingredients does not end them.
    if (line.empty())
        return;
    m_ingredients << line << '\r';
    ++m_ingredientLines;
}

void CRecipeTextReader::ReadInstruction(const wxString& line)
{
    if (IsIngredientColumnRule(line))
    {
        m_state = State::Ingredients;
        return;
    }
    if (IsHeader(line))
    {
        CompleteRecipe();
        m_state = State::Title;
        return;
    }
    if (line.StartsWith(text::kAdvertLine) ||
        (line.StartsWith("**") && line.Contains("Windows recipe software")))
    {
        // The last footer line: the block has ended.
        CompleteRecipe();
        m_state = State::Header;
        return;
    }
    if (line.Contains("- - - - - - - - - - "))
        m_instructions.AddParagraphBreak();
    else if (line.empty())
        m_instructions.AddEmptyLine();
    else if (line != text::kInstructionsHeading)
        m_instructions.AddLine(line);
}

void CRecipeTextReader::AddCategories()
{
    m_categories.Replace(text::kCategoriesLabel, "");
    m_recipe.Categories.AddCommaList(m_categories);
    m_categories.clear();
}

void CRecipeTextReader::CompleteRecipe()
{
    if (m_state == State::SubHeading)
        m_recipe.SubHead = m_subHeading;
    AddCategories();
    m_recipe.Instructions = m_instructions.Text();
    m_recipe.Ingredients.ParseText(m_ingredients, m_measures);
    for (int i = 0; i < m_recipe.Ingredients.GetCount(); ++i)
    {
        CIngredientLine& line = m_recipe.Ingredients[i];
        if (!IsQuantityInRange(line.DblQty))
        {
            m_onMessage(wxString::Format("%s: the quantity %s is out of range; no number kept.",
                                         MessageValue(m_recipe.Title), MessageValue(line.TextQty)));
            line.DblQty = 0.0;
        }
    }
    if (!NothingRead(m_recipe))
    {
        if (m_ingredientLines > m_recipe.Ingredients.GetCount() &&
            m_recipe.Ingredients.GetCount() == CIngredientCollection::kMaxLines)
            m_onMessage(TooManyLinesMessage(m_recipe.Title));
        m_recipe.RecipeID = -1;
        m_onRecipe(m_recipe);
    }
    StartRecipe();
}

CImportSummary ImportExportedText(CRecipeDB& box, const CTextSource& source, IImportProgress& progress,
                                  CUserPrompt& prompt, const CFillRows& measures, const CReadLimits& limits)
{
    return RunTextImport(
        box, source, progress, prompt,
        [&](RecipeHandler onRecipe, MessageHandler onMessage)
        { return std::make_unique<CRecipeTextReader>(std::move(onRecipe), std::move(onMessage), measures); },
        limits);
}

} // namespace panlark
