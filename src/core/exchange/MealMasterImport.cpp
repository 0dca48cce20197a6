#include "core/exchange/MealMasterImport.h"

#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/TextFileLines.h"
#include "core/exchange/TextImport.h"
#include "core/prompt/MessageValue.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Amount.h"
#include "core/recipe/LeadingAmount.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unicode/uchar.h>
#include <wx/arrstr.h>
#include <wx/wxcrt.h>

namespace
{

using Text = std::wstring_view;

// What wxString::Trim takes off either end.
bool IsTrimmed(wchar_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

Text TrimView(Text text)
{
    size_t first = 0;
    size_t end = text.size();
    while (first < end && IsTrimmed(text[first]))
        ++first;
    while (end > first && IsTrimmed(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

// Whether the text begins with the prefix, a literal: compared in place, as the short prefixes the
// reader looks for are.
template <size_t N>
bool Begins(Text text, const wchar_t (&prefix)[N])
{
    if (text.size() < N - 1)
        return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (text[i] != prefix[i])
            return false;
    return true;
}

// The first character of the text for which the test holds, from `from` on; npos when none does.
template <typename Test>
size_t FindFirst(Text text, Test test, size_t from = 0)
{
    for (size_t i = from; i < text.size(); ++i)
        if (test(text[i]))
            return i;
    return Text::npos;
}

// Case changes of plain ASCII, most text, without a look-up in the locale's tables; "I" and "i",
// whose cases some locales pair otherwise, go by the locale. Letters beyond ASCII go by Unicode's
// own case pairs: the C library's tables leave "È" alone in the "C" locale.
wchar_t Lower(wchar_t c)
{
    if (c < 0x80 && c != 'I')
        return c >= 'A' && c <= 'Z' ? static_cast<wchar_t>(c + ('a' - 'A')) : c;
    if (c < 0x80)
        return static_cast<wchar_t>(wxTolower(c));
    return static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c)));
}

wchar_t Upper(wchar_t c)
{
    if (c < 0x80 && c != 'i')
        return c >= 'a' && c <= 'z' ? static_cast<wchar_t>(c - ('a' - 'A')) : c;
    if (c < 0x80)
        return static_cast<wchar_t>(wxToupper(c));
    return static_cast<wchar_t>(u_toupper(static_cast<UChar32>(c)));
}

} // namespace

wxString TitleCase(std::wstring_view text)
{
    // A title in mixed case ("BBQ Ribs McDonald's Style") is written as its author meant it.
    bool upper = false;
    bool lower = false;
    for (const wchar_t c : text)
    {
        upper = upper || (c < 0x80 ? c >= 'A' && c <= 'Z' : u_isupper(static_cast<UChar32>(c)));
        lower = lower || (c < 0x80 ? c >= 'a' && c <= 'z' : u_islower(static_cast<UChar32>(c)));
    }
    if (upper && lower)
        return wxString(text.data(), text.size());
    wxString result;
    result.reserve(text.length());
    bool startOfWord = true;
    for (const wchar_t c : text)
    {
        result += startOfWord ? Upper(c) : Lower(c);
        startOfWord = c == ' ';
    }
    return result;
}

namespace
{

bool IsAsciiLetter(wchar_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the word after a comma begins a preparation rather than more of the name: a word that
// begins with "-" (more of the line), a past participle of five letters or more ("diced",
// "softened", not "red"), an adverb in "-ly" ("finely"), or one of the words below.
bool IsPreparationWord(Text word)
{
    if (!word.empty() && word[0] == '-')
        return true;
    std::wstring lowered;
    for (const wchar_t c : word)
    {
        if (!IsAsciiLetter(c))
            break;
        lowered += Lower(c);
    }
    const size_t length = lowered.length();
    if ((length >= 5 && lowered.ends_with(L"ed")) || (length >= 4 && lowered.ends_with(L"ly")))
        return true;
    static const wchar_t* const kWords[] = {L"to",   L"at",     L"about",  L"for",     L"if",    L"as",
                                            L"in",   L"into",   L"with",   L"without", L"plus",  L"each",
                                            L"cut",  L"ground", L"beaten", L"frozen",  L"torn",  L"optional",
                                            L"room", L"cold",   L"hot",    L"warm",    L"cooked"};
    for (const wchar_t* known : kWords)
        if (lowered == known)
            return true;
    return false;
}

// Where the preparation begins and how many characters of marking end the name there: the first
// ";" or "--" (the mark is dropped), "(" (kept: it opens the preparation) or a "," followed by a
// preparation word (dropped). npos when the text has no preparation.
size_t FindPreparation(Text text, size_t& markLength)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (c == ';' || c == '(')
        {
            markLength = c == ';' ? 1 : 0;
            return i;
        }
        if (c == '-' && i + 1 < text.size() && text[i + 1] == '-')
        {
            markLength = 2;
            return i;
        }
        if (c == ',')
        {
            const Text rest = TrimView(text.substr(i + 1));
            if (!rest.empty() && IsPreparationWord(rest.substr(0, std::min(rest.find(' '), rest.size()))))
            {
                markLength = 1;
                return i;
            }
        }
    }
    return Text::npos;
}

} // namespace

void SplitNameAndPrep(std::wstring_view text, wxString* name, wxString* prep)
{
    name->clear();
    prep->clear();
    const Text source = TrimView(text);
    size_t markLength = 0;
    // A text that begins with "-" is more of a line before: it is kept whole.
    const size_t separator =
        !source.empty() && source[0] == '-' ? Text::npos : FindPreparation(source, markLength);
    const Text nameText = TrimView(source.substr(0, separator));
    name->assign(nameText.data(), nameText.size());
    if (separator != Text::npos)
    {
        const Text prepText = TrimView(source.substr(separator + markLength));
        prep->assign(prepText.data(), prepText.size());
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

} // namespace

// Where the fields of an ingredient line stand: an amount field, a blank, a unit field of two, a
// blank, then the text up to the column's width.
struct CMealMasterReader::Columns
{
    size_t amountWidth;
    size_t textColumn;
    size_t columnWidth;
    size_t TextWidth() const { return columnWidth - textColumn + 1; }
};

namespace
{

using Columns = CMealMasterReader::Columns;

// The layout MealMaster writes: an amount field of seven characters and the text in a field of 28,
// which makes a column 39 characters wide.
constexpr Columns kUsualColumns{7, 11, 39};
// The layout of other exporters: the amount right-aligned in nine characters, the unit in columns
// 11-12 and the text from column 14.
constexpr Columns kWideColumns{9, 13, 41};
// Where a text of more than `width` characters is cut: at the last blank that leaves at most
// `width` before it; a single word longer than that is cut at the width.
size_t WordCut(const wxString& text, size_t width)
{
    const size_t blank = text.find_last_of(' ', width);
    return blank != wxString::npos && blank > 0 ? blank : width;
}

// Keeps a line's name and note within the widths the record stores, at words: the name's end
// moves to the front of the note; the note's end, which no field holds, is returned.
wxString FitNameAndNote(wxString& name, wxString& note)
{
    if (name.length() > CIngredientCollection::kNameWidth)
    {
        const size_t cut = WordCut(name, CIngredientCollection::kNameWidth);
        const wxString moved = Trimmed(name.Mid(cut));
        name = Trimmed(name.Left(cut));
        note = note.empty() ? moved : moved + " " + note;
    }
    if (note.length() <= CIngredientCollection::kPrepNotesWidth)
        return wxString();
    const size_t cut = WordCut(note, CIngredientCollection::kPrepNotesWidth);
    const wxString rest = Trimmed(note.Mid(cut));
    note = Trimmed(note.Left(cut));
    return rest;
}

// Where a right-hand column may begin: no file puts it nearer the left edge or further right.
constexpr size_t kFirstRightColumn = 20;
constexpr size_t kLastRightColumn = 64;

// Lines are read as views of the line being read; only the texts a recipe keeps become strings.
wxString ToString(Text text)
{
    return wxString(text.data(), text.size());
}

// The characters from `from` on (at most count of them); none when the text is shorter.
Text Slice(Text text, size_t from, size_t count = Text::npos)
{
    return from >= text.size() ? Text() : text.substr(from, count);
}

bool IsDigit(wchar_t c)
{
    return c >= '0' && c <= '9';
}

bool IsBlankLine(Text line)
{
    return FindFirst(line, [](wchar_t c) { return c != ' ' && c != '\t'; }) == Text::npos;
}

bool StartsWithRule(Text line)
{
    return Begins(line, L"MMMMM") || Begins(line, L"-----");
}

// Whether the text holds the word, letters compared in lower case.
bool ContainsLowered(Text text, Text word)
{
    if (word.size() > text.size())
        return false;
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
    {
        size_t i = 0;
        while (i < word.size() && Lower(text[at + i]) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

// The line that opens a recipe in every export: "MMMMM----- Recipe via Meal-Master (tm) v8.05",
// "---------- Recipe via Meal-Master (tm) v7.07" and the like.
bool IsRecipeHeader(Text line)
{
    return StartsWithRule(line) && ContainsLowered(line, L"meal-master");
}

// The words of a heading: "MMMMM-----FILLING-----" gives FILLING, "----- TO SERVE -----" gives
// TO SERVE; "" for a line of rules alone.
Text HeadingWords(Text text)
{
    size_t begin = text.find_first_not_of(' ');
    if (begin == Text::npos)
        return Text();
    if (Begins(text.substr(begin), L"MMMMM"))
        begin += 5;
    while (begin < text.length() && (text[begin] == '-' || text[begin] == ' '))
        ++begin;
    size_t end = text.length();
    while (end > begin && (text[end - 1] == '-' || text[end - 1] == ' '))
        --end;
    return Slice(text, begin, end - begin);
}

// A heading standing in an ingredient column: its words between rules ("----FILLING----").
bool IsColumnHeading(Text text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == Text::npos || last < first + 6)
        return false;
    const Text rest = text.substr(first);
    const bool opens = Begins(rest, L"---") || Begins(rest, L"MMMMM-");
    return opens && text.substr(last - 2, 3) == L"---" && !HeadingWords(text).empty();
}

// Whether text[from, to) is one amount as a cook writes a number (CAmount): a whole number, a
// fraction, a whole number and a fraction, a decimal (a point or a decimal comma), a fraction
// character.
std::optional<double> AmountAt(Text text, size_t from, size_t to)
{
    // "5." is the end of a sentence, not a decimal.
    if (to <= from || text[to - 1] == '.')
        return std::nullopt;
    return panlark::NumberAlone(text.substr(from, to - from));
}

// The amount field's text, trimmed: empty, an amount, or a range of two joined by a hyphen or a
// dash ("1-2", "1/2-1", "1/2 \u2013 1"), each read once. Its value is the amount's as it reads
// ("1-1/2" is one and a half), which must be above 0; textKept tells a range or words, which the
// line keeps as written.
bool ReadAmount(Text text, double& value, bool& textKept)
{
    const size_t dash = text.find_first_of(L"-\u2013\u2014");
    if (dash == Text::npos)
    {
        const std::optional<double> number = AmountAt(text, 0, text.length());
        value = number.value_or(0.0);
        textKept = false;
        return number && value > 0;
    }
    if (!AmountAt(text, 0, dash) || !AmountAt(text, dash + 1, text.length()))
        return false;
    const panlark::CAmount amount = panlark::CAmount::Read(wxString(text.data(), text.length()));
    value = amount.Value();
    textKept = amount.KeepsItsText();
    return value > 0;
}

bool IsUnitCharacter(wchar_t c)
{
    return c == ' ' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c > 0x7F && wxIsalpha(c));
}

// The places where a right-hand column is looked for, the most common first: just after a
// column's width.
std::vector<size_t> RightColumnsNear(size_t columnWidth)
{
    std::vector<size_t> order;
    for (size_t step = 0; order.size() < kLastRightColumn - kFirstRightColumn + 1; ++step)
        for (const size_t column : {columnWidth + 1 + step, columnWidth - step})
            if (column >= kFirstRightColumn && column <= kLastRightColumn &&
                std::find(order.begin(), order.end(), column) == order.end())
                order.push_back(column);
    return order;
}

const std::vector<size_t>& RightColumnCandidates(const Columns& columns)
{
    static const std::vector<size_t> usual = RightColumnsNear(kUsualColumns.columnWidth);
    static const std::vector<size_t> wide = RightColumnsNear(kWideColumns.columnWidth);
    return columns.columnWidth == kUsualColumns.columnWidth ? usual : wide;
}

// Whether the line could begin with an ingredient entry: an amount field, or a heading.
bool CouldStartWithEntry(Text line, const Columns& columns)
{
    if (Begins(line, L"MMMMM-") || Begins(line, L"---"))
        return true;
    const size_t length = std::min(line.length(), columns.amountWidth);
    for (size_t i = 0; i < length; ++i)
    {
        const wchar_t c = line[i];
        if (!(panlark::IsQuantityCharacter(c) || c == ' '))
            return false;
    }
    return line.length() <= columns.amountWidth || line[columns.amountWidth] == ' ';
}

// Whether an ingredient text opens with a continuation mark of other exporters: ":" or "." alone,
// or followed by a blank.
bool IsTextContinuationMark(Text text)
{
    return !text.empty() && (text[0] == '.' || text[0] == ':') && (text.size() == 1 || text[1] == ' ');
}

// Where a continuation mark of other exporters stands, ":" or "." alone in the amount field; npos
// when the field holds anything else.
size_t ContinuationMark(Text text, const Columns& columns)
{
    const size_t fieldEnd = std::min(text.length(), columns.amountWidth);
    size_t mark = Text::npos;
    for (size_t i = 0; i < fieldEnd; ++i)
    {
        if (text[i] == ' ')
            continue;
        if (mark != Text::npos || (text[i] != ':' && text[i] != '.'))
            return Text::npos;
        mark = i;
    }
    return mark;
}

} // namespace

// One entry of an ingredient column, as the layout shows it: views of the line being read.
struct CMealMasterReader::Entry
{
    enum class Kind
    {
        None, // not an ingredient entry: direction text
        Blank,
        Ingredient,
        Continuation,
        Heading
    };
    Kind kind = Kind::None;
    Text quantityText;
    double quantity = 0.0;
    bool quantityTextKept = false; // a range or words
    Text unit;
    Text text;      // the ingredient text, a continuation's text after the "-", a heading's words
    size_t end = 0; // where the text ends, counted from the column's start
};

namespace
{

using Entry = CMealMasterReader::Entry;

// Reads the text of one column (or of a whole line) against the ingredient layout.
Entry ParseEntry(Text text, const Columns& columns)
{
    Entry entry;
    const size_t first = text.find_first_not_of(' ');
    if (first == Text::npos)
    {
        entry.kind = Entry::Kind::Blank;
        return entry;
    }
    if ((text[first] == '-' || text[first] == 'M') && IsColumnHeading(text))
    {
        entry.kind = Entry::Kind::Heading;
        entry.text = HeadingWords(text);
        return entry;
    }
    const size_t length = text.length();
    const size_t amountWidth = columns.amountWidth;
    const size_t textColumn = columns.textColumn;
    // A "-" line written from the amount field's last column on, short enough for the ingredient
    // field ("      -walnuts"): a line of its own or more of the one before, as at the text column.
    if (text[first] == '-' && first + 1 >= amountWidth && first + 1 < textColumn && first + 1 < length &&
        u_isalnum(static_cast<UChar32>(text[first + 1])))
    {
        entry.end = text.find_last_not_of(' ') + 1;
        if (entry.end > columns.columnWidth)
            return entry;
        entry.kind = Entry::Kind::Continuation;
        entry.text = TrimView(text.substr(first + 1, entry.end - first - 1));
        return entry;
    }
    const bool marked = ContinuationMark(text, columns) != Text::npos;
    const size_t fieldEnd = marked ? 0 : std::min(length, amountWidth);
    size_t amountStart = Text::npos;
    size_t amountEnd = 0;
    for (size_t i = 0; i < fieldEnd; ++i)
    {
        const wchar_t c = text[i];
        if (c == ' ')
            continue;
        if (!panlark::IsQuantityCharacter(c))
            return entry;
        amountStart = std::min(amountStart, i);
        amountEnd = i + 1;
    }
    if (length > amountWidth && text[amountWidth] != ' ')
        return entry;
    if (amountStart != Text::npos)
    {
        entry.quantityText = text.substr(amountStart, amountEnd - amountStart);
        if (!ReadAmount(entry.quantityText, entry.quantity, entry.quantityTextKept))
            return entry;
    }
    const size_t unitEnd = std::min(length, textColumn - 1);
    size_t unitStart = Text::npos;
    size_t unitLast = 0;
    for (size_t i = amountWidth + 1; i < unitEnd; ++i)
    {
        if (!IsUnitCharacter(text[i]))
            return entry;
        if (text[i] != ' ')
        {
            unitStart = std::min(unitStart, i);
            unitLast = i + 1;
        }
    }
    // The text begins in its own column, or one earlier after a one-letter unit; a longer indent
    // makes the line direction text.
    if (length > textColumn - 1 && text[textColumn - 1] != ' ' && text[textColumn - 2] != ' ')
        return entry;
    if (unitStart != Text::npos)
        entry.unit = text.substr(unitStart, unitLast - unitStart);
    const size_t start = length > textColumn - 1 ? text.find_first_not_of(' ', textColumn - 1) : Text::npos;
    if (start != Text::npos && start > textColumn)
        return entry;
    if (start != Text::npos)
    {
        entry.end = text.find_last_not_of(' ') + 1;
        entry.text = text.substr(start, entry.end - start);
    }
    // An amount with neither unit nor text ("  1998.") is no ingredient.
    if (entry.text.empty() && entry.unit.empty())
        return entry;
    // ":" or "." in the amount field, with no unit: more of the line before.
    if (marked)
    {
        if (!entry.unit.empty())
            return entry;
        entry.kind = Entry::Kind::Continuation;
        return entry;
    }
    // The same marks where the text begins, with a blank after them (".  toasted and chopped").
    if (entry.quantityText.empty() && entry.unit.empty() && IsTextContinuationMark(entry.text))
    {
        entry.kind = Entry::Kind::Continuation;
        entry.text = TrimView(entry.text.substr(1));
        return entry;
    }
    if (!entry.text.empty() && entry.text[0] == '-')
    {
        // Only a line without amount and unit continues the one before. With them, the "-" opens
        // the name of an ingredient of its own ("  1/2 c  -Chicken stock").
        const Text rest = TrimView(entry.text.substr(1));
        if (entry.quantityText.empty() && entry.unit.empty())
        {
            entry.kind = Entry::Kind::Continuation;
            entry.text = rest;
            return entry;
        }
        if (!rest.empty())
            entry.text = rest;
    }
    entry.kind = Entry::Kind::Ingredient;
    return entry;
}

// The layout a line shows by where its amount and unit stand; none when it shows neither or
// either.
const Columns* ColumnsShownBy(Text line)
{
    if (StartsWithRule(line))
        return nullptr;
    const auto shows = [line](const Columns& columns)
    {
        const Entry entry = ParseEntry(line, columns);
        return entry.kind == Entry::Kind::Ingredient && (!entry.quantityText.empty() || !entry.unit.empty());
    };
    const bool usual = shows(kUsualColumns);
    if (usual == shows(kWideColumns))
        return nullptr;
    return usual ? &kUsualColumns : &kWideColumns;
}

// A line drawn as a rule: five signs or more, and no letter or digit.
bool IsDrawnRule(Text line)
{
    size_t signs = 0;
    for (const wchar_t c : line)
    {
        if (c == ' ' || c == '\t')
            continue;
        if (c < 0x80 ? IsDigit(c) || IsAsciiLetter(c) : u_isalnum(static_cast<UChar32>(c)))
            return false;
        ++signs;
    }
    return signs >= 5;
}

// The footer: rules, "M" and blanks alone (and white space at either end).
bool IsFooter(Text line)
{
    return StartsWithRule(line) &&
           FindFirst(line, [](wchar_t c) { return c != '-' && c != 'M' && !IsTrimmed(c); }) == Text::npos;
}

} // namespace

CMealMasterReader::CMealMasterReader(RecipeHandler onRecipe, MessageHandler onMessage)
    : m_onRecipe(std::move(onRecipe)), m_onMessage(std::move(onMessage)), m_columns(&kUsualColumns)
{
}

bool CMealMasterReader::ReadLine(Text line)
{
    // MealMaster 8 writes the empty lines of a recipe as one blank: blanks alone are an empty line.
    if (IsBlankLine(line))
    {
        if (m_state == State::Body && !m_columnsKnown && !m_waiting.empty())
            m_waiting.emplace_back();
        else if (m_state == State::Body)
            ReadEmptyBodyLine();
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
    // Every record starts as a new one; the clock a new record reads is read once per run.
    m_recipe = m_blank;
    m_recipe.RecipeID = -1;
    m_directions.clear();
    m_left.clear();
    m_right.clear();
    m_rightColumn = wxString::npos;
    m_columns = &kUsualColumns;
    m_columnsKnown = false;
    m_waiting.clear();
    m_inDirections = false;
    m_directionsStarted = false;
    m_headingPending = false;
    m_pendingHeading.clear();
    m_lastEnd = 0;
    m_lastListed = false;
    m_tooManyLines = false;
    m_movedToNotes.clear();
}

bool CMealMasterReader::ReadTitle(Text line)
{
    // MealMaster indents its labels; copies that lost the indentation keep "Title:" first.
    const size_t label = line.find(L"Title");
    if (label == Text::npos || (label < 1 && !Begins(line, L"Title:")))
        return false;
    StartRecipe();
    m_recipe.Title = TitleCase(TrimView(Slice(line, label + 6)));
    m_state = State::Categories;
    return true;
}

void CMealMasterReader::ReadCategories(Text line)
{
    const size_t label = line.find(L"Categories");
    if (label != Text::npos)
    {
        // Every "," parts two categories; an empty list has none.
        Text list = TrimView(Slice(line, label + 11));
        wxArrayString left;
        for (size_t i = 0; !list.empty(); ++i)
        {
            const size_t comma = list.find(',');
            const Text piece = list.substr(0, comma);
            if (i < 5)
                m_recipe.Categories.Add(ToString(piece));
            else if (!TrimView(piece).empty())
                left.Add(ToString(TrimView(piece)));
            // A "," at the end parts off an empty category, which adds nothing.
            if (comma == Text::npos)
                break;
            list = list.substr(comma + 1);
        }
        if (!left.empty())
            m_onMessage(wxString::Format("%s: only five categories are kept; %s not added.",
                                         MessageValue(m_recipe.Title),
                                         MessageValue(wxJoin(left, ',', '\0'))));
    }
    else
    {
        // A recipe without a categories line: this is its yield line, or already its body.
        ReadYield(line);
        return;
    }
    m_state = State::Yield;
}

void CMealMasterReader::ReadYield(Text line)
{
    m_state = State::Body;
    // Only a yield line gives the yield: without one, the line is the first of the body.
    const bool servings = line.find(L"Servings:") != Text::npos;
    if (!servings && line.find(L"Yield:") == Text::npos)
    {
        ReadBody(line);
        return;
    }
    const size_t first = FindFirst(line, [](wchar_t c)
                                   { return IsDigit(c) || c == '.' || panlark::FractionCharacterText(c); });
    if (first == Text::npos || first < 1)
        return;
    const wxString yield = ToString(line.substr(first));
    m_recipe.YieldText = yield;
    // The amount as an ingredient line's reads ("1-1/2 cups" is one and a half cups, "8 -10
    // servings" a range from 8), then the unit: the word after it.
    panlark::CLeadingAmount read = panlark::ReadLeadingAmount(yield);
    wxString quantity = read.amount.Text();
    if (read.amount.GetKind() == panlark::CAmount::Kind::None)
    {
        // No amount ("1e999 servings"): the first word stands in its place, to be named.
        quantity = read.rest.BeforeFirst(' ');
        read.rest = Trimmed(read.rest.AfterFirst(' '));
    }
    if (const std::optional<double> number = ReadQuantityInRange(quantity))
        m_recipe.YieldNumber = *number;
    else
        m_onMessage(wxString::Format("%s: the yield %s is out of range; no number kept.",
                                     MessageValue(m_recipe.Title), MessageValue(quantity)));
    m_recipe.YieldUnit = read.rest.BeforeFirst(' ');
    // "Servings: 6" counts servings, as the other readers store them ("Servings: 4 bowls" says its
    // unit).
    if (servings && m_recipe.YieldUnit.empty())
    {
        m_recipe.YieldUnit = "Servings";
        m_recipe.YieldText += " Servings";
    }
}

void CMealMasterReader::ReadEmptyBodyLine()
{
    FlushIngredients();
    m_directions += L"\r\n";
}

bool CMealMasterReader::KnowColumns(Text line)
{
    const Columns* shown = ColumnsShownBy(line);
    if (!shown && !IsFooter(line))
    {
        m_waiting.emplace_back(line);
        return false;
    }
    // A recipe whose lines never showed their layout is in MealMaster's own.
    m_columns = shown ? shown : &kUsualColumns;
    m_columnsKnown = true;
    std::vector<std::wstring> waiting;
    waiting.swap(m_waiting);
    for (const std::wstring& waited : waiting)
    {
        if (waited.empty())
            ReadEmptyBodyLine();
        else
            ReadBody(waited);
    }
    return true;
}

void CMealMasterReader::ReadBody(Text line)
{
    // The lines before the first that shows where this recipe's amounts and units stand wait
    // for it.
    if (!m_columnsKnown && !KnowColumns(line))
        return;
    if (StartsWithRule(line))
    {
        if (ReadColumns(line))
            return;
        if (IsFooter(line))
            EndRecipe();
        else
            AddHeading(HeadingWords(line));
        return;
    }
    if (ReadColumns(line))
        return;

    const Entry entry = ParseEntry(line, *m_columns);
    switch (entry.kind)
    {
    case Entry::Kind::Heading:
        AddHeading(entry.text);
        return;
    case Entry::Kind::Continuation:
        if (m_inDirections)
            break;
        PlacePendingHeading(true);
        Continue(entry.text, entry.end, Column::Left);
        return;
    case Entry::Kind::Ingredient:
        // Text without amount and unit is an ingredient only among the ingredients, and only when
        // it fits the ingredient field: otherwise it is an indented direction.
        if (entry.quantityText.empty() && entry.unit.empty() &&
            (m_inDirections || entry.text.length() > m_columns->TextWidth()))
            break;
        PlacePendingHeading(true);
        m_inDirections = false;
        AddEntry(entry, Column::Left);
        return;
    case Entry::Kind::None:
    case Entry::Kind::Blank:
        break;
    }
    AddDirection(line);
}

size_t CMealMasterReader::FindRightColumn(Text line, Entry& left, Entry& right) const
{
    const Columns& columns = *m_columns;
    const size_t amountWidth = columns.amountWidth;
    const size_t textColumn = columns.textColumn;
    const size_t length = line.length();
    if (length < kFirstRightColumn + textColumn || !CouldStartWithEntry(line, columns))
        return Text::npos;
    // Where this recipe's rows put the right column, any entry may stand there.
    if (m_rightColumn != Text::npos && m_rightColumn < length && line[m_rightColumn - 1] == ' ')
    {
        right = ParseEntry(line.substr(m_rightColumn), columns);
        if (right.kind != Entry::Kind::None && right.kind != Entry::Kind::Blank)
        {
            left = ParseEntry(line.substr(0, m_rightColumn), columns);
            if (left.kind != Entry::Kind::None)
                return m_rightColumn;
        }
    }
    // Elsewhere only an amount or a heading shows where a second column begins.
    for (const size_t column : RightColumnCandidates(columns))
    {
        if (column + amountWidth >= length || line[column - 1] != ' ')
            continue;
        const wchar_t last = line[column + amountWidth - 1];
        const bool amount =
            (IsDigit(last) || panlark::FractionCharacterText(last)) && line[column + amountWidth] == ' ';
        const bool heading = line[column] == '-' && line.substr(column, 3) == L"---";
        // The right column's first line may continue the left column's last ingredient.
        const bool continuation =
            column + textColumn < length &&
            (line[column + textColumn] == '-' || IsTextContinuationMark(line.substr(column + textColumn))) &&
            IsBlankLine(line.substr(column, textColumn));
        // An entry of text alone ("Salt") shows its column only by where its text begins: it is
        // believed at the usual columns alone, after a gap that holds the empty amount and unit.
        const bool textAlone = !continuation && column >= columns.columnWidth &&
                               column <= columns.columnWidth + 2 && column + textColumn < length &&
                               line[column + textColumn] != ' ' &&
                               IsBlankLine(line.substr(column - 1, textColumn + 1));
        if (!amount && !heading && !continuation && !textAlone)
            continue;
        right = ParseEntry(line.substr(column), columns);
        const bool fits = heading        ? right.kind == Entry::Kind::Heading
                          : continuation ? right.kind == Entry::Kind::Continuation
                          : textAlone ? right.kind == Entry::Kind::Ingredient && right.quantityText.empty() &&
                                            right.unit.empty() && right.text.length() <= columns.TextWidth()
                                      : right.kind == Entry::Kind::Ingredient && !right.quantityText.empty();
        if (!fits)
            continue;
        left = ParseEntry(line.substr(0, column), columns);
        if (left.kind != Entry::Kind::None && left.kind != Entry::Kind::Blank)
            return column;
    }
    return Text::npos;
}

bool CMealMasterReader::ReadColumns(Text line)
{
    Entry left;
    Entry right;
    const size_t column = FindRightColumn(line, left, right);
    if (column == Text::npos)
        return false;
    if (m_rightColumn == Text::npos)
        m_rightColumn = column;
    PlacePendingHeading(true);
    m_inDirections = false;
    if (left.kind != Entry::Kind::Blank)
        AddEntry(left, Column::Left);
    AddEntry(right, Column::Right);
    return true;
}

void CMealMasterReader::AddEntry(const Entry& entry, Column column)
{
    std::vector<Pending>& lines = column == Column::Left ? m_left : m_right;
    // Filled where it stands: a copy would copy each of its texts.
    switch (entry.kind)
    {
    case Entry::Kind::Heading:
    {
        Pending& line = lines.emplace_back();
        line.heading = true;
        line.name = ToString(entry.text);
        return;
    }
    case Entry::Kind::Continuation:
        Continue(entry.text, entry.end, column);
        return;
    case Entry::Kind::Ingredient:
        break;
    case Entry::Kind::None:
    case Entry::Kind::Blank:
        return;
    }
    Pending& line = lines.emplace_back();
    SplitNameAndPrep(entry.text, &line.name, &line.note);
    // "salt, -to taste": the note's own "-" marks it as more of the line, which it already is.
    if (line.note.StartsWith(L"-"))
        line.note = Trimmed(line.note.Mid(1));
    if (entry.unit == Text(L"T", 1))
        line.unit = L"tablespoon";
    else if (entry.unit == Text(L"t", 1))
        line.unit = L"teaspoon";
    else
        line.unit = ToString(entry.unit);
    line.quantityText = ToString(entry.quantityText);
    line.quantity = entry.quantity;
    line.quantityTextKept = entry.quantityTextKept;
    line.text = ToString(entry.text);
    line.end = entry.end;
}

void CMealMasterReader::Continue(Text text, size_t end, Column column)
{
    std::vector<Pending>& lines = column == Column::Left ? m_left : m_right;
    if (!lines.empty() && (lines.back().heading || lines.back().listed))
    {
        AddListed(text, end, lines);
        return;
    }
    if (!lines.empty())
    {
        Pending& last = lines.back();
        const wxString overflow = AppendContinuation(text, end, last.name, last.note, last.text, last.end);
        for (Pending& line : OverflowLines(overflow))
            lines.push_back(std::move(line));
        return;
    }
    // The top of the right column continues the left column's last line, known once the block
    // ends: it waits in its place.
    if (column == Column::Right && lines.empty() && !m_left.empty())
    {
        Pending& line = lines.emplace_back();
        line.continuation = true;
        line.text = ToString(text);
        line.end = end;
        return;
    }
    if (lines.empty() && m_left.empty() && m_right.empty() && ContinueLastAdded(text, end))
        return;
    AddListed(text, end, lines);
}

wxString CMealMasterReader::AppendContinuation(Text text, size_t end, wxString& name, wxString& note,
                                               wxString& raw, size_t& lastEnd) const
{
    // A lone "-" adds nothing.
    if (text.empty())
        return wxString();
    // The text continues the name when the name filled its line: the continuation's first word
    // would not have fitted after it. Otherwise it is more of the note.
    const size_t firstWord = std::min(text.find(' '), text.length());
    raw += ' ';
    raw.append(text.data(), text.size());
    if (note.empty() && !name.empty() && lastEnd + 1 + firstWord > m_columns->columnWidth)
        SplitNameAndPrep(raw, &name, &note);
    else
    {
        if (!note.empty())
            note += ' ';
        note.append(text.data(), text.size());
    }
    lastEnd = end;
    return FitNameAndNote(name, note);
}

std::vector<CMealMasterReader::Pending> CMealMasterReader::OverflowLines(wxString text)
{
    if (text.length() > kMovedText)
    {
        const size_t cut = WordCut(text, kMovedText);
        m_movedToNotes += (m_movedToNotes.empty() ? L"" : L"\r\n") + Trimmed(text.Mid(cut));
        text = Trimmed(text.Left(cut));
        m_onMessage(wxString::Format("%s: an ingredient line ran on past %d characters; the rest was put "
                                     "in the notes.",
                                     MessageValue(m_recipe.Title), static_cast<int>(kMovedText)));
    }
    std::vector<Pending> lines;
    while (!text.empty())
    {
        Pending& line = lines.emplace_back();
        line.text = text;
        line.name = text;
        // More text after it continues its name, as it continued the line before.
        line.end = m_columns->columnWidth;
        text = FitNameAndNote(line.name, line.note);
    }
    return lines;
}

bool CMealMasterReader::ContinueLastAdded(Text text, size_t end)
{
    const int count = m_recipe.Ingredients.GetCount();
    if (count == 0 || m_recipe.Ingredients[count - 1].bHeading || m_lastListed)
        return false;
    CIngredientLine& last = m_recipe.Ingredients[count - 1];
    const wxString overflow = AppendContinuation(text, end, last.Name, last.PrepNotes, m_lastText, m_lastEnd);
    for (const Pending& line : OverflowLines(overflow))
        AddIngredient(line);
    return true;
}

void CMealMasterReader::AddListed(Text text, size_t end, std::vector<Pending>& lines)
{
    // A lone "-" adds nothing.
    if (text.empty())
        return;
    Pending& line = lines.emplace_back();
    line.listed = true;
    SplitNameAndPrep(text, &line.name, &line.note);
    line.text = ToString(text);
    line.end = end;
}

void CMealMasterReader::AddHeading(Text text)
{
    FlushIngredients();
    PlacePendingHeading(!m_directionsStarted);
    m_pendingHeading.assign(text.data(), text.size());
    m_headingPending = true;
    m_inDirections = false;
}

void CMealMasterReader::PlacePendingHeading(bool amongIngredients)
{
    if (!m_headingPending)
        return;
    m_headingPending = false;
    if (amongIngredients)
    {
        FlushIngredients();
        Pending heading;
        heading.heading = true;
        heading.name = m_pendingHeading;
        AddIngredient(heading);
        return;
    }
    if (!m_directions.empty() && !m_directions.EndsWith(L"\r\n"))
        m_directions += L"\r\n";
    m_directions += m_pendingHeading + L"\r\n";
    m_directionsStarted = true;
}

void CMealMasterReader::AddDirection(Text line)
{
    PlacePendingHeading(false);
    FlushIngredients();
    m_inDirections = true;
    m_directionsStarted = true;
    const size_t indent = line.find_first_not_of(' ');
    // A rule drawn across the directions ("────", "* * * * *") stands on a line of its own.
    if (IsDrawnRule(line))
    {
        if (!m_directions.empty() && !m_directions.EndsWith(L"\r\n"))
            m_directions += L"\r\n";
        const Text rule = TrimView(line);
        m_directions.append(rule.data(), rule.size());
        m_directions += L"\r\n";
        return;
    }
    // A line that begins with ":" begins a new line of the directions.
    if (indent <= 2 && line[indent] == ':')
    {
        if (!m_directions.empty() && !m_directions.EndsWith(L"\r\n"))
            m_directions += L"\r\n";
        const Text rest = line.substr(indent + 1);
        m_directions.append(rest.data(), rest.size());
        return;
    }
    // Direction lines join as they stand: their own leading blanks keep the words apart. A line
    // that has none still must not run into the word before it; a long indent counts as the
    // usual two blanks.
    if (indent > 2)
    {
        const Text rest = line.substr(indent);
        m_directions += L"  ";
        m_directions.append(rest.data(), rest.size());
        return;
    }
    if (!m_directions.empty() && !wxIsspace(m_directions.Last()) && indent == 0)
        m_directions += ' ';
    m_directions.append(line.data(), line.size());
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
    if (line.continuation)
    {
        const Text text(line.text.wc_str(), line.text.length());
        if (!ContinueLastAdded(text, line.end))
        {
            std::vector<Pending> listed;
            AddListed(text, line.end, listed);
            for (const Pending& item : listed)
                AddIngredient(item);
        }
        return;
    }
    if (m_recipe.Ingredients.GetCount() >= CIngredientCollection::kMaxLines)
    {
        m_tooManyLines = true;
        return;
    }
    m_lastEnd = line.heading ? 0 : line.end;
    m_lastText = line.text;
    m_lastListed = line.listed;
    if (line.heading)
    {
        m_recipe.Ingredients.AddLine(true, wxString(), wxString(), line.name, wxString(), 0.0, -1, 0.0, 0,
                                     false);
        return;
    }
    // Files use a handful of units; knowing each once keeps long files fast.
    auto metric = m_metricUnits.find(line.unit);
    if (metric == m_metricUnits.end())
        metric = m_metricUnits.emplace(line.unit, IsMetricMeasure(line.unit)).first;
    const int count = m_recipe.Ingredients.AddLine(false, line.quantityText, line.unit, line.name, line.note,
                                                   line.quantity, -1, 0.0, 0, metric->second);
    // A range keeps its words; the number is its first amount.
    if (line.quantityTextKept)
        m_recipe.Ingredients[count - 1].TextQty = line.quantityText;
}

void CMealMasterReader::EndRecipe()
{
    PlacePendingHeading(!m_directionsStarted);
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
            if (const std::optional<long> id = ReadRecipeId(value))
                m_recipe.UniqueID = *id;
            else
                m_onMessage(wxString::Format("%s: the UniqueID %s is out of range; not kept.",
                                             MessageValue(m_recipe.Title), MessageValue(Trimmed(value))));
            break;
        }
        lastClose = found ? std::max(lastClose, close) : close;
        found = true;
    }
    m_recipe.Instructions = found ? directions.Mid(lastClose + 1) : directions;
    if (!m_movedToNotes.empty())
        m_recipe.Notes += (m_recipe.Notes.empty() ? L"" : L"\r\n\r\n") + m_movedToNotes;

    if (m_tooManyLines)
        m_onMessage(TooManyLinesMessage(m_recipe.Title));
    m_recipe.RecipeID = -1;
    m_onRecipe(m_recipe);
}

void CMealMasterReader::DropRecipe(const wxString& reason)
{
    m_onMessage(wxString::Format(reason, MessageValue(m_recipe.Title)));
    Abandon();
}

void CMealMasterReader::Abandon()
{
    m_state = State::Title;
    m_waiting.clear();
    m_directions.clear();
    m_left.clear();
    m_right.clear();
    m_headingPending = false;
}

namespace
{

// The MealMaster reader in the text import's run: Cancel drops the recipe being read.
class CMealMasterTextReader : public ITextRecipeReader
{
public:
    CMealMasterTextReader(RecipeHandler onRecipe, MessageHandler onMessage)
        : m_reader(std::move(onRecipe), std::move(onMessage))
    {
    }
    bool ReadLine(std::wstring_view line) override { return m_reader.ReadLine(line); }
    void Finish(bool cancelled) override
    {
        if (!cancelled)
            m_reader.Finish();
    }
    void Abandon() override { m_reader.Abandon(); }
    const CRecipe& Current() const override { return m_reader.Current(); }
    bool InRecipe() const override { return m_reader.GetState() != CMealMasterReader::State::Title; }

private:
    CMealMasterReader m_reader;
};

} // namespace

std::unique_ptr<ITextRecipeReader>
MakeMealMasterTextReader(std::function<void(CRecipe& recipe)> onRecipe,
                         std::function<void(const wxString& text)> onMessage)
{
    return std::make_unique<CMealMasterTextReader>(std::move(onRecipe), std::move(onMessage));
}

CImportSummary ImportMealMaster(CRecipeDB& box, const wxString& path, IImportProgress& progress,
                                CUserPrompt& prompt, const CReadLimits& limits, int batchSize)
{
    return RunTextImport(
        box, path, progress, prompt,
        [](RecipeHandler onRecipe, MessageHandler onMessage)
        { return MakeMealMasterTextReader(std::move(onRecipe), std::move(onMessage)); },
        limits, batchSize, CancelledRecipe::Dropped);
}

} // namespace panlark
