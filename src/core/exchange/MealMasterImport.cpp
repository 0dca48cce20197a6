#include "core/exchange/MealMasterImport.h"

#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/TextFileLines.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"

#include <algorithm>

wxString TitleCase(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    bool startOfWord = true;
    for (const wxUniChar c : text)
    {
        result += startOfWord ? wxToupper(c) : wxTolower(c);
        startOfWord = c == ' ';
    }
    return result;
}

void SplitNameAndPrep(const wxString& text, wxString* name, wxString* prep)
{
    name->clear();
    prep->clear();
    wxString source = text;
    source.Replace(L"--", L";");
    source.Trim(true).Trim(false);

    const size_t separator = source.StartsWith(L"-") ? 0 : source.find_first_of(L",;(");
    *name = source.Left(separator == wxString::npos ? source.length() : separator);
    name->Trim(true).Trim(false);
    if (separator != wxString::npos)
    {
        for (const wxUniChar c : source.Mid(separator))
            if (c != ')' && c != ',' && c != ';' && c != '(')
                *prep += c;
        prep->Trim(true).Trim(false);
    }
    if (name->empty() && !prep->empty())
        std::swap(*name, *prep);
}

wxString ColumnSlice(const wxString& text, int from, int to)
{
    const int end = std::min(to, static_cast<int>(text.length()));
    from = std::max(from, 0);
    if (from >= end)
        return wxString();
    return text.Mid(static_cast<size_t>(from), static_cast<size_t>(end - from));
}

namespace panlark
{

namespace
{

// Where the right-hand column of a two-column ingredient list begins: the left column is 39
// characters wide (quantity 7, blank, unit 2, blank, ingredient 28) and a blank follows it.
constexpr size_t kRightColumn = 40;

wxString Trimmed(wxString text)
{
    text.Trim(true).Trim(false);
    return text;
}

bool IsBlankLine(const wxString& line)
{
    return line.find_first_not_of(L" \t") == wxString::npos;
}

bool StartsWithRule(const wxString& line)
{
    return line.compare(0, 5, L"MMMMM") == 0 || line.compare(0, 5, L"-----") == 0;
}

// The line that opens a recipe in every export: "MMMMM----- Recipe via Meal-Master (tm) v8.05",
// "---------- Recipe via Meal-Master (tm) v7.07" and the like.
bool IsRecipeHeader(const wxString& line)
{
    return StartsWithRule(line) && line.Lower().Contains("meal-master");
}

// A title label after the indentation every export gives it, as "      Title: ...".
bool IsIndentedTitleLine(const wxString& line)
{
    const size_t first = line.find_first_not_of(' ');
    return first != wxString::npos && first >= 1 && line.compare(first, 6, L"Title:") == 0;
}

// The quantity columns of an ingredient line: only digits, "/", "." and blanks, giving no
// quantity or one above 0. The quantity text, trimmed, when they do.
bool ReadQuantityColumns(const wxString& text, wxString& quantity)
{
    const wxString head = ColumnSlice(text, 0, 7);
    for (const wxUniChar c : head)
        if (!(c == ' ' || c == '/' || c == '.' || (c >= '0' && c <= '9')))
            return false;
    quantity = Trimmed(head);
    return quantity.empty() || ParseQuantity(quantity) > 0;
}

// Whether the text from column 40 on is an ingredient of the right-hand column, laid out as the
// left one: the quantity right-aligned in its seven columns, blanks around the two unit letters,
// and the ingredient starting in its own column.
bool IsRightColumn(const wxString& right)
{
    if (right.length() < 12 || right[7] != ' ' || right[10] != ' ' || right[11] == ' ')
        return false;
    for (size_t i : {size_t(8), size_t(9)})
        if (!(right[i] == ' ' || wxIsalpha(right[i])))
            return false;
    wxString quantity;
    if (!ReadQuantityColumns(right, quantity))
        return false;
    return quantity.empty() || right[6] != ' ';
}

bool IsSimpleFraction(const wxString& word)
{
    const size_t slash = word.find('/');
    if (slash == wxString::npos || slash == 0 || slash + 1 == word.length())
        return false;
    return std::all_of(word.begin(), word.end(),
                       [](wxUniChar c) { return c == '/' || (c >= '0' && c <= '9'); });
}

} // namespace

CMealMasterReader::CMealMasterReader(RecipeHandler onRecipe, MessageHandler onMessage)
    : m_onRecipe(std::move(onRecipe)), m_onMessage(std::move(onMessage))
{
}

bool CMealMasterReader::ReadLine(const wxString& line)
{
    // MealMaster 8 writes the empty lines of a recipe as one blank: blanks alone are an empty line.
    if (IsBlankLine(line))
    {
        if (m_state == State::Body)
        {
            FlushIngredients();
            m_directions += L"\r\n";
        }
        return false;
    }
    // A recipe whose footer is missing ends where the next one begins, and is not kept.
    if (m_state != State::Title && IsRecipeHeader(line))
    {
        DropRecipe("No end line found for %s.  Not added.");
        return false;
    }

    switch (m_state)
    {
    case State::Title:
        return ReadTitle(line);
    case State::Categories:
        ReadCategories(line);
        return false;
    case State::Yield:
        ReadYield(line);
        return false;
    case State::Body:
        if (IsIndentedTitleLine(line))
        {
            DropRecipe("No end line found for %s.  Not added.");
            return ReadTitle(line);
        }
        ReadBody(line);
        return false;
    }
    return false;
}

void CMealMasterReader::Finish()
{
    if (m_state != State::Title)
        DropRecipe("No end line found for %s.  Not added.");
}

void CMealMasterReader::StartRecipe()
{
    m_recipe = CRecipe();
    m_recipe.RecipeID = -1;
    m_directions.clear();
    m_left.clear();
    m_right.clear();
    m_tooManyLines = false;
}

bool CMealMasterReader::ReadTitle(const wxString& line)
{
    // MealMaster indents its labels; copies that lost the indentation keep "Title:" first.
    const size_t label = line.find("Title");
    if (label == wxString::npos || (label < 1 && !line.StartsWith("Title:")))
        return false;
    StartRecipe();
    m_recipe.Title = TitleCase(Trimmed(line.Mid(label + 6)));
    m_state = State::Categories;
    return true;
}

void CMealMasterReader::ReadCategories(const wxString& line)
{
    const size_t label = line.find("Categories");
    if (label != wxString::npos)
    {
        const wxArrayString pieces = wxSplit(Trimmed(line.Mid(label + 11)), ',', '\0');
        for (size_t i = 0; i < pieces.size() && i < 5; ++i)
            m_recipe.Categories.Add(pieces[i]);
    }
    else if (line.Contains("Yield:") || line.Contains("Servings:"))
    {
        // A recipe without a categories line: this is its yield line, not the categories'.
        ReadYield(line);
        return;
    }
    m_state = State::Yield;
}

void CMealMasterReader::ReadYield(const wxString& line)
{
    m_state = State::Body;
    const size_t first = line.find_first_of("0123456789.");
    if (first == wxString::npos || first < 1)
        return;
    m_recipe.YieldText = line.Mid(first);
    std::vector<wxString> words;
    for (const wxString& word : wxSplit(Trimmed(m_recipe.YieldText), ' ', '\0'))
        if (!word.empty())
            words.push_back(word);
    // "1 1/2 cups" is one and a half cups: the fraction belongs to the number.
    size_t unitWord = 1;
    wxString quantity = words.empty() ? wxString() : words[0];
    if (words.size() > 1 && IsSimpleFraction(words[1]) && !words[0].Contains("/"))
    {
        quantity += " " + words[1];
        unitWord = 2;
    }
    m_recipe.YieldNumber = ParseQuantity(quantity);
    m_recipe.YieldUnit = words.size() > unitWord ? words[unitWord] : wxString();
}

void CMealMasterReader::ReadBody(const wxString& line)
{
    if (StartsWithRule(line))
    {
        FlushIngredients();
        wxString rest = line;
        rest.Replace("-", "");
        rest.Replace("M", "");
        rest.Replace(" ", "");
        if (Trimmed(rest).empty())
            EndRecipe();
        // Otherwise a section heading ("MMMMM-----FILLING-----"), which is not kept.
        return;
    }

    if (line.length() > kRightColumn + 11 && line[kRightColumn - 1] == ' ')
    {
        const wxString right = line.Mid(kRightColumn);
        const wxString left = line.Left(kRightColumn - 1);
        wxString quantity;
        if (IsRightColumn(right) && (IsBlankLine(left) || ReadQuantityColumns(left, quantity)))
        {
            if (!IsBlankLine(left))
                ReadIngredient(left, Column::Left);
            ReadIngredient(right, Column::Right);
            return;
        }
    }
    if (ReadIngredient(line, Column::Left))
        return;

    FlushIngredients();
    // Direction lines join as they stand: their own leading blanks keep the words apart. A line
    // that has none still must not run into the word before it.
    if (!m_directions.empty() && !wxIsspace(m_directions.Last()) && !wxIsspace(line[0]))
        m_directions += ' ';
    m_directions += line;
}

bool CMealMasterReader::ReadIngredient(const wxString& text, Column column)
{
    wxString quantity;
    if (!ReadQuantityColumns(text, quantity))
        return false;
    wxString unit = Trimmed(ColumnSlice(text, 8, 10));
    const wxString ingredient = text.length() > 10 ? Trimmed(text.Mid(10)) : wxString();
    if (quantity.empty() && unit.empty() && ingredient.empty())
        return true;
    if (ingredient.StartsWith(L"-"))
    {
        Continue(ingredient.Mid(1), column);
        return true;
    }
    Pending line;
    SplitNameAndPrep(ingredient, &line.name, &line.note);
    if (line.note.StartsWith(L"-"))
    {
        Continue(line.note.Mid(1), column);
        return true;
    }
    if (unit == L"T")
        unit = "tablespoon";
    else if (unit == L"t")
        unit = "teaspoon";
    line.quantityText = quantity;
    line.unit = unit;
    (column == Column::Left ? m_left : m_right).push_back(std::move(line));
    return true;
}

void CMealMasterReader::Continue(const wxString& note, Column column)
{
    std::vector<Pending>& lines = column == Column::Right && !m_right.empty() ? m_right : m_left;
    if (lines.empty())
    {
        m_recipe.Ingredients.AppendToLastNotes(note);
        return;
    }
    lines.back().note += L" " + Trimmed(note);
}

void CMealMasterReader::FlushIngredients()
{
    // Two columns are read down the left one first, then down the right one.
    for (const Pending& line : m_left)
        AddIngredient(line);
    for (const Pending& line : m_right)
        AddIngredient(line);
    m_left.clear();
    m_right.clear();
}

void CMealMasterReader::AddIngredient(const Pending& line)
{
    if (m_recipe.Ingredients.GetCount() >= CIngredientCollection::kMaxLines)
    {
        m_tooManyLines = true;
        return;
    }
    // Files use a handful of units; knowing each once keeps long files fast.
    auto metric = m_metricUnits.find(line.unit);
    if (metric == m_metricUnits.end())
        metric = m_metricUnits.emplace(line.unit, IsMetricMeasure(line.unit)).first;
    m_recipe.Ingredients.AddLine(false, line.quantityText, line.unit, line.name, line.note,
                                 ParseQuantity(line.quantityText), -1, 0.0, 0, metric->second);
}

void CMealMasterReader::EndRecipe()
{
    FlushIngredients();
    m_state = State::Title;
    const wxString directions = Trimmed(m_directions);
    m_recipe.Notes.clear();

    struct Field
    {
        const wchar_t* label;
        size_t valueOffset; // from the "[" to the value, the blank after the colon included
        int which;
    };
    static const Field fields[] = {
        {L"[Note:", 7, 0}, {L"[Main Ingredient:", 18, 1}, {L"[Cuisine:", 10, 2}, {L"[UniqueID:", 11, 3}};
    bool found = false;
    size_t lastClose = 0;
    for (const Field& field : fields)
    {
        const size_t start = directions.find(field.label);
        if (start == wxString::npos)
            continue;
        const size_t close = directions.find(L']', start);
        if (close == wxString::npos)
        {
            DropRecipe("Unclosed bracket in %s.  Not added.");
            return;
        }
        const size_t valueStart = start + field.valueOffset;
        const wxString value =
            close > valueStart ? directions.Mid(valueStart, close - valueStart) : wxString();
        switch (field.which)
        {
        case 0:
            m_recipe.Notes = value;
            break;
        case 1:
            m_recipe.PrimaryIngredient = value;
            break;
        case 2:
            m_recipe.Cuisine = value;
            break;
        default:
            m_recipe.UniqueID = static_cast<long>(ParseQuantity(value));
            break;
        }
        lastClose = found ? std::max(lastClose, close) : close;
        found = true;
    }
    m_recipe.Instructions = found ? directions.Mid(lastClose + 1) : directions;

    if (m_tooManyLines)
        m_onMessage(wxString::Format("%s has more than %d ingredient lines.  The rest were not added.",
                                     m_recipe.Title, CIngredientCollection::kMaxLines));
    m_recipe.RecipeID = -1;
    m_onRecipe(m_recipe);
}

void CMealMasterReader::DropRecipe(const wxString& reason)
{
    m_onMessage(wxString::Format(reason, m_recipe.Title));
    m_state = State::Title;
    m_directions.clear();
    m_left.clear();
    m_right.clear();
}

CImportSummary ImportMealMaster(CRecipeDB& box, const wxString& path, IImportProgress& progress,
                                CUserPrompt& prompt)
{
    CImportSummary summary;
    if (path.empty())
        return summary;
    CTextFileLines file;
    if (!file.Open(path))
    {
        progress.Hide();
        prompt.Message(wxString::Format("Failed to open %s", path), CUserPrompt::DefaultCaption(),
                       CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Error);
        return summary;
    }
    wxString line;
    if (!file.Next(line))
    {
        summary.result = -1;
        return summary;
    }

    CImportBatch batch(box, progress);
    CMealMasterReader reader([&](CRecipe& recipe) { batch.Store(recipe); },
                             [&](const wxString& text) { progress.AddMessage(text); });
    do
    {
        if (progress.StopRequested(file.Percent()))
        {
            summary.cancelled = true;
            break;
        }
        if (reader.ReadLine(line))
            progress.ShowRecipe(reader.Current().Title, file.Percent());
    } while (file.Next(line));
    if (!summary.cancelled)
        reader.Finish();

    batch.Commit();
    summary.imported = batch.Imported();
    summary.refused = batch.Refused();
    return summary;
}

} // namespace panlark
