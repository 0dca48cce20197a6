#include "core/exchange/MasterCookReader.h"

#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/prompt/MessageValue.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Utils.h"
#include <wx/wxcrt.h>

#include <algorithm>
#include <vector>

namespace panlark
{

namespace
{

// Where a category line's second column begins, in both layouts.
constexpr int kSecondCategoryColumn = 47;
// Where the value of a head line begins when its label fills the label column.
constexpr size_t kValueColumn = 15;
// A head line's label ends with a colon before the ingredient text's column.
constexpr size_t kLabelEnd = 24;

// The trimmed line has "*" as its first or second character and the line holds "Exported".
bool IsHeader(const wxString& line, bool starAnywhere)
{
    if (!line.Contains(L"Exported"))
        return false;
    if (starAnywhere)
        return line.Contains(L"*");
    const size_t first = line.find_first_not_of(' ');
    return line[first] == '*' || (first + 1 < line.length() && line[first + 1] == '*');
}

bool StartsWithStar(const wxString& line)
{
    const wxString text = Trimmed(line);
    return text.StartsWith(L"*") || (text.length() > 1 && text[1] == '*');
}

// A rule under the column heading: dashes and blanks, at least three dashes in a row.
bool IsRuleLine(const wxString& line)
{
    return line.Contains(L"---") && line.find_first_not_of(L"- ") == wxString::npos;
}

// A head line's label: the text before its colon, when that comes before the ingredient text's
// column and holds only letters, blanks and periods ("Recipe By     ", "Main Ingred.  ").
bool FindLabel(const wxString& line, wxString& label, size_t& colon)
{
    colon = line.find(':');
    if (colon == wxString::npos || colon >= kLabelEnd)
        return false;
    label = line.Left(colon);
    for (const wxUniChar c : label)
        if (!wxIsalpha(c) && c != ' ' && c != '.')
            return false;
    return !Trimmed(label).empty();
}

// Adds each name of a text in which names stand apart by two blanks or more.
void AddNames(CCategoryCollection& categories, const wxString& text)
{
    size_t start = text.find_first_not_of(' ');
    while (start != wxString::npos)
    {
        size_t end = text.find(L"  ", start);
        if (end == wxString::npos)
            end = text.length();
        categories.Add(Trimmed(text.Mid(start, end - start)));
        start = text.find_first_not_of(' ', end);
    }
}

// Whether words are an amount of numbers alone: a number or a range ("1 1/2", "1 - 2",
// "1/2 - 1", "1 to 1/2"), or two numbers with "or" between them ("2 or 3").
bool IsMasterCookNumberAmount(const wxString& words)
{
    const CAmount amount = CAmount::Read(words);
    if (amount.IsQuantity())
        return true;
    const size_t alternative = words.find(L" or ");
    return alternative != wxString::npos && NumberAlone(words.Left(alternative).ToStdWstring()) &&
           NumberAlone(words.Mid(alternative + 4).ToStdWstring());
}

// The amount of numbers a text begins with: the most of its first words (at most five, as in
// "1 1/2 - 2 1/2") that are one (IsMasterCookNumberAmount); "" when it begins with none. rest is
// set to where the text after it begins (after the blanks), 0 for none.
wxString MasterCookLeadingAmount(const wxString& text, size_t* rest)
{
    constexpr size_t kMostWords = 5;
    std::vector<size_t> ends;
    for (size_t at = 0; ends.size() < kMostWords;)
    {
        const size_t begin = text.find_first_not_of(' ', at);
        if (begin == wxString::npos)
            break;
        at = std::min(text.find(' ', begin), text.length());
        ends.push_back(at);
    }
    for (size_t count = ends.size(); count > 0; --count)
    {
        const wxString words = text.Left(ends[count - 1]);
        if (IsMasterCookNumberAmount(words))
        {
            *rest = std::min(text.find_first_not_of(' ', ends[count - 1]), text.length());
            return Trimmed(words);
        }
    }
    *rest = 0;
    return wxString();
}

} // namespace

const CMasterCookLayout& CMasterCookLayout::MasterCook()
{
    static const CMasterCookLayout layout;
    return layout;
}

const CMasterCookLayout& CMasterCookLayout::PanlarkStyle()
{
    static const CMasterCookLayout layout = []
    {
        CMasterCookLayout older;
        older.headerStarAnywhere = true;
        older.titleWithoutHeader = false;
        older.rejectsDecorationTitles = false;
        older.sourceLabel = "Recipe By";
        older.servingLabel = "Serving";
        older.categoriesLabel = "Categories";
        older.cuisineLabel = "Cuisine";
        older.mainIngredientLabel = "Main Ingred.";
        older.sourceSIsEmpty = false;
        older.firstCategoryEnd = 47;
        older.quantityFrom = 1;
        older.quantityTo = 9;
        older.measureFrom = 10;
        older.measureTo = 24;
        older.textFrom = 24;
        older.headings = true;
        older.dropsFooterLines = true;
        return older;
    }();
    return layout;
}

CMasterCookReader::CMasterCookReader(const CMasterCookLayout& layout, RecipeHandler onRecipe,
                                     MessageHandler onMessage, MeasureLookup isKnownMeasure)
    : m_layout(layout), m_onRecipe(std::move(onRecipe)), m_onMessage(std::move(onMessage)),
      m_isKnownMeasure(std::move(isKnownMeasure))
{
    StartRecipe();
}

bool CMasterCookReader::ReadLine(std::wstring_view text)
{
    const wxString line = ExpandTabs(RemoveQuoteMarks(wxString(text.data(), text.size())));
    if (IsWhiteLine(line))
    {
        EmptyLine();
        return false;
    }
    switch (m_state)
    {
    case State::Header:
        if (IsHeader(line, m_layout.headerStarAnywhere))
        {
            m_state = State::Title;
            return false;
        }
        if (!m_layout.titleWithoutHeader || StartsWithStar(line))
            return false;
        return ReadTitle(line);
    case State::Title:
        return ReadTitle(line);
    default:
        break;
    }

    // The next recipe's header ends this one wherever it stands.
    if (IsHeader(line, false))
    {
        CompleteRecipe();
        m_state = State::Title;
        return false;
    }
    switch (m_state)
    {
    case State::Head:
        ReadHead(line);
        break;
    case State::Rule:
        if (line.Contains(L"---"))
            m_state = State::Ingredients;
        else if (!ReadHeadLabel(line))
            StartIngredients(line);
        break;
    case State::Ingredients:
        if (wxIsalpha(line[0]) && !OpensWithAmountInWords(line))
        {
            m_state = State::Directions;
            ReadDirection(line);
        }
        else
            ReadIngredient(line);
        break;
    case State::Directions:
        ReadDirection(line);
        break;
    default:
        break;
    }
    return false;
}

void CMasterCookReader::Finish(bool)
{
    // At the end and on Cancel alike, what was read of the recipe is kept.
    if (m_state != State::Header)
        CompleteRecipe();
}

void CMasterCookReader::Abandon()
{
    StartRecipe();
    m_state = State::Header;
}

void CMasterCookReader::StartRecipe()
{
    m_recipe = m_blank;
    m_recipe.RecipeID = -1;
    m_directions.Clear();
    m_categoriesOpen = false;
    m_tooManyLines = false;
}

void CMasterCookReader::EmptyLine()
{
    switch (m_state)
    {
    case State::Head:
        m_categoriesOpen = false;
        break;
    case State::Ingredients:
        m_state = State::Directions;
        break;
    case State::Directions:
        m_directions.AddEmptyLine();
        break;
    default:
        break;
    }
}

bool CMasterCookReader::ReadTitle(const wxString& line)
{
    const wxString title = TitleCase(Trimmed(line));
    if (m_layout.rejectsDecorationTitles &&
        (title == L"*" || title.Contains(L"- - - - - -") || title.empty()))
    {
        m_state = State::Header;
        return false;
    }
    m_recipe.Title = title;
    m_state = State::Head;
    return true;
}

void CMasterCookReader::ReadHead(const wxString& line)
{
    if (line.find(L" Amount", 1) != wxString::npos)
    {
        m_state = State::Rule;
        return;
    }
    if (IsRuleLine(line))
    {
        m_state = State::Ingredients;
        return;
    }
    if (ReadHeadLabel(line))
        return;
    if (m_categoriesOpen && line.find_first_not_of(' ') >= kValueColumn)
    {
        AddCategories(line, 0);
        return;
    }
    // The ingredients (or the directions) begin without their column heading.
    StartIngredients(line);
}

bool CMasterCookReader::ReadHeadLabel(const wxString& line)
{
    wxString label;
    size_t colon = 0;
    if (!FindLabel(line, label, colon))
        return false;
    m_categoriesOpen = false;
    const wxString value = line.Mid(colon + 1);
    const auto is = [&label](const char* name) { return name && label.Contains(name); };
    if (is(m_layout.sourceLabel))
    {
        m_recipe.Source = Trimmed(value);
        if (m_layout.sourceSIsEmpty && m_recipe.Source == L"S")
            m_recipe.Source.clear();
    }
    else if (is(m_layout.servingLabel))
        ReadYield(value);
    else if (is(m_layout.categoriesLabel))
    {
        AddCategories(line, colon + 1);
        m_categoriesOpen = true;
    }
    else if (is(m_layout.cuisineLabel))
        m_recipe.Cuisine = Trimmed(value);
    else if (is(m_layout.mainIngredientLabel))
        m_recipe.PrimaryIngredient = Trimmed(value);
    // The preparation time stands on the serving-size line, or on a line of its own.
    if (const size_t time = line.find(L"Preparation Time"); time != wxString::npos)
        if (const size_t timeColon = line.find(':', time); timeColon != wxString::npos)
            SetPreparationTime(m_recipe, line.Mid(timeColon + 1), m_onMessage);
    return true;
}

void CMasterCookReader::AddCategories(const wxString& line, size_t from)
{
    // The two columns are read as columns unless the edge between them would cut a name.
    const int length = static_cast<int>(line.length());
    bool columns = length > kSecondCategoryColumn && static_cast<int>(from) < m_layout.firstCategoryEnd;
    for (int i = m_layout.firstCategoryEnd; columns && i < kSecondCategoryColumn; ++i)
        columns = line[i] == ' ';
    if (columns)
        columns = line[kSecondCategoryColumn - 1] == ' ' || line[kSecondCategoryColumn] == ' ';
    if (!columns)
    {
        AddNames(m_recipe.Categories, line.Mid(from));
        return;
    }
    AddNames(m_recipe.Categories, ColumnSlice(line, static_cast<int>(from), m_layout.firstCategoryEnd));
    AddNames(m_recipe.Categories, ColumnSlice(line, kSecondCategoryColumn, length));
}

void CMasterCookReader::ReadYield(const wxString& value)
{
    // "4     Preparation Time :0:00": the number, with the words of the next field left out.
    size_t rest = 0;
    wxString number = LeadingQuantity(Trimmed(value), &rest);
    if (number.empty())
    {
        number = Trimmed(value);
        number = Trimmed(number.Left(number.find(L"  ")));
    }
    SetServings(m_recipe, number, m_onMessage);
}

void CMasterCookReader::StartIngredients(const wxString& line)
{
    if (wxIsalpha(line[0]) && !OpensWithAmountInWords(line))
    {
        m_state = State::Directions;
        ReadDirection(line);
        return;
    }
    m_state = State::Ingredients;
    ReadIngredient(line);
}

void CMasterCookReader::ReadIngredient(const wxString& line)
{
    Fields fields;
    if (!ReadColumns(line, fields))
        ReadWords(line, fields);
    wxString name;
    wxString note;
    SplitNameAndPrep(fields.text, &name, &note);
    // Rules and lines of dashes in the ingredient list add nothing.
    wxString bare = name;
    bare.Replace(L"-", L"");
    bare.Replace(L" ", L"");
    if (bare.empty())
        return;
    if (m_recipe.Ingredients.GetCount() >= CIngredientCollection::kMaxLines)
    {
        m_tooManyLines = true;
        return;
    }
    const bool heading = m_layout.headings && bare.length() >= 2 && bare.StartsWith(L"==");

    double quantity = 0.0;
    const CAmount amount = CAmount::Read(fields.quantityText);
    if (const std::optional<double> value = ReadQuantityInRange(fields.quantityText, amount))
        quantity = *value;
    else
        m_onMessage(wxString::Format("%s: the quantity %s of %s is out of range; no number kept.",
                                     MessageValue(m_recipe.Title), MessageValue(fields.quantityText),
                                     MessageValue(name)));
    auto metric = m_metricUnits.find(fields.measure);
    if (metric == m_metricUnits.end())
        metric = m_metricUnits.emplace(fields.measure, IsMetricMeasure(fields.measure)).first;
    const int count = m_recipe.Ingredients.AddLine(heading, fields.quantityText, fields.measure, name, note,
                                                   quantity, -1, 0.0, 0, metric->second);
    // A range keeps its words; the number is its first amount.
    m_recipe.Ingredients[count - 1].KeepWrittenAmount(amount);
}

bool CMasterCookReader::ReadColumns(const wxString& line, Fields& fields) const
{
    const int length = static_cast<int>(line.length());
    const auto blank = [&](int i) { return i >= length || line[i] == ' '; };
    // The columns between the fields are blank, and no word runs from the measure into the text.
    for (int i = 0; i < m_layout.quantityFrom; ++i)
        if (!blank(i))
            return false;
    for (int i = m_layout.quantityTo; i < m_layout.measureFrom; ++i)
        if (!blank(i))
            return false;
    if (!blank(m_layout.textFrom - 1) && !blank(m_layout.textFrom))
        return false;

    fields.quantityText = Trimmed(ColumnSlice(line, m_layout.quantityFrom, m_layout.quantityTo));
    fields.measure = Trimmed(ColumnSlice(line, m_layout.measureFrom, m_layout.measureTo));
    fields.text = ColumnSlice(line, m_layout.textFrom, length);
    // Fields that do not hold what they should: the line was written by hand. The Amount column
    // holds the line's amount, a number, a range or words with a number or without ("2 or 3",
    // "a pinch"); words there beside no ingredient in its column, words apart in it, or a number
    // with a unit after it were typed across the columns.
    const wxString& amount = fields.quantityText;
    if (!amount.empty() && !NumberAlone(std::wstring_view(amount.wc_str(), amount.length())))
    {
        size_t rest = 0;
        const bool number = !MasterCookLeadingAmount(amount, &rest).empty();
        if (rest < amount.length() &&
            (IsWhiteLine(fields.text) || amount.Contains(L"  ") ||
             (number && m_isKnownMeasure && m_isKnownMeasure(amount.Mid(rest).BeforeFirst(' ')))))
            return false;
    }
    if (!fields.measure.empty() &&
        (IsWhiteLine(fields.text) || IsQuantityText(fields.measure.BeforeFirst(' '))))
        return false;
    return true;
}

bool CMasterCookReader::OpensWithAmountInWords(const wxString& line) const
{
    // A direction never leaves the measure column blank, or a unit alone in it, with the next word
    // where the ingredient's column begins (one blank after the rule's gap, or none).
    Fields fields;
    if (!ReadColumns(line, fields))
        return false;
    const size_t textFrom = static_cast<size_t>(m_layout.textFrom);
    const size_t text = line.find_first_not_of(' ', textFrom - 1);
    return (fields.measure.empty() || (m_isKnownMeasure && m_isKnownMeasure(fields.measure))) &&
           (text == textFrom || text == textFrom + 1);
}

void CMasterCookReader::ReadWords(const wxString& line, Fields& fields) const
{
    const wxString text = Trimmed(line);
    size_t rest = 0;
    fields.quantityText = MasterCookLeadingAmount(text, &rest);
    fields.measure.clear();
    const wxString word = text.Mid(rest).BeforeFirst(' ');
    if (!word.empty() && m_isKnownMeasure && m_isKnownMeasure(word))
    {
        fields.measure = word;
        rest = std::min(text.find_first_not_of(' ', rest + word.length()), text.length());
    }
    fields.text = text.Mid(rest);
    // "2 cloves": a measure alone is what the line names.
    if (fields.text.empty())
        std::swap(fields.text, fields.measure);
}

void CMasterCookReader::ReadDirection(const wxString& line)
{
    if (IsIngredientColumnRule(line))
    {
        // The column rule of a further ingredient list.
        m_state = State::Ingredients;
        return;
    }
    if (line.Contains(L"- - - - - - - - - - "))
    {
        m_directions.AddParagraphBreak();
        return;
    }
    if (m_layout.dropsFooterLines && Trimmed(line).StartsWith(L"**") &&
        (line.Contains(L"** This recipe can be pasted ") || line.Contains(L"Windows recipe software")))
        return;
    wxString text = line;
    m_directions.AddLine(text.Trim(true));
}

void CMasterCookReader::CompleteRecipe()
{
    m_recipe.Instructions = m_directions.Text();
    if (!NothingRead(m_recipe))
    {
        if (m_tooManyLines)
            m_onMessage(TooManyLinesMessage(m_recipe.Title));
        m_recipe.RecipeID = -1;
        m_onRecipe(m_recipe);
    }
    StartRecipe();
}

namespace
{

CImportSummary ImportLayout(const CMasterCookLayout& layout, CRecipeDB& box, const CTextSource& source,
                            IImportProgress& progress, CUserPrompt& prompt, const CFillRows& measures,
                            const CReadLimits& limits, int batchSize)
{
    const MeasureLookup isKnownMeasure = [&measures](const wxString& measure)
    { return CIngredientLine::IsKnownMeasure(measure, measures); };
    return RunTextImport(
        box, source, progress, prompt,
        [&](RecipeHandler onRecipe, MessageHandler onMessage)
        {
            return std::make_unique<CMasterCookReader>(layout, std::move(onRecipe), std::move(onMessage),
                                                       isKnownMeasure);
        },
        limits, batchSize);
}

} // namespace

CImportSummary ImportMasterCookText(CRecipeDB& box, const CTextSource& source, IImportProgress& progress,
                                    CUserPrompt& prompt, const CFillRows& measures, const CReadLimits& limits,
                                    int batchSize)
{
    return ImportLayout(CMasterCookLayout::MasterCook(), box, source, progress, prompt, measures, limits,
                        batchSize);
}

CImportSummary ImportMasterCookStyleText(CRecipeDB& box, const CTextSource& source, IImportProgress& progress,
                                         CUserPrompt& prompt, const CFillRows& measures,
                                         const CReadLimits& limits, int batchSize)
{
    return ImportLayout(CMasterCookLayout::PanlarkStyle(), box, source, progress, prompt, measures, limits,
                        batchSize);
}

} // namespace panlark
