#include "core/recipe/IngredientParser.h"

#include "core/recipe/Amount.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>

namespace panlark
{
namespace
{

using Text = std::wstring;

// Field limits of an ingredient line as the parser stores it.
constexpr std::size_t kQuantityLimit = 16;
constexpr std::size_t kMeasureLimit = 20;
constexpr std::size_t kNameLimit = 50;
constexpr std::size_t kNoteLimit = 64;
// Longer runs of digits and blanks are no quantity; this keeps the search for one short.
constexpr std::size_t kLongestQuantity = 64;

constexpr wchar_t kEnDash = L'\u2013';
constexpr wchar_t kEmDash = L'\u2014';

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Tabs and the no-break spaces of web pages separate words as a blank does.
bool IsBlankLike(wchar_t c)
{
    return c == L'\t' || c == L'\u00A0' || c == L'\u2007' || c == L'\u2009' || c == L'\u202F';
}

bool IsLineEnd(wchar_t c)
{
    return c == L'\r' || c == L'\n' || c == L'\v';
}

bool IsOpeningBracket(wchar_t c)
{
    return c == L'(' || c == L'[';
}

Text Trim(const Text& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin])))
        ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// Parts longer than their field are cut before they are trimmed.
Text CutAndTrim(const Text& text, std::size_t limit)
{
    return Trim(text.substr(0, limit));
}

// Two pieces of a line as one text with a blank between them, either of them possibly empty.
Text JoinWords(const Text& first, const Text& second)
{
    return Trim(Trim(first) + L' ' + Trim(second));
}

// Vulgar fractions written out ("1½" as "1 1/2") and every blank-like character a blank.
Text PrepareText(const wxString& text)
{
    const Text source = text.ToStdWstring();
    Text prepared;
    prepared.reserve(source.size() + 16);
    for (wchar_t c : source)
    {
        if (const wchar_t* fraction = FractionCharacterText(c))
        {
            if (!prepared.empty() && IsDigit(prepared.back()))
                prepared += L' ';
            prepared += fraction;
        }
        else
        {
            prepared += IsBlankLike(c) ? L' ' : c;
        }
    }
    return prepared;
}

// A list bullet copied with a line ("•", "▢", "- ") is no part of the ingredient.
Text WithoutBullet(const Text& line)
{
    std::size_t start = 0;
    while (start < line.size() && line[start] == L' ')
        ++start;
    if (start == line.size())
        return line;
    const wchar_t c = line[start];
    const bool blankFollows = start + 1 == line.size() || line[start + 1] == L' ';
    const bool bullet = c == L'\u2022' || c == L'\u25E6' || c == L'\u25AA' || c == L'\u25A2' ||
                        ((c == L'-' || c == L'*') && blankFollows);
    return bullet ? line.substr(start + 1) : line;
}

// Reads the digits at position, if any; the position then stands after them.
std::optional<unsigned long long> ReadDigits(const Text& text, std::size_t& position)
{
    const std::size_t start = position;
    unsigned long long value = 0;
    while (position < text.size() && IsDigit(text[position]))
    {
        value = value * 10 + static_cast<unsigned long long>(text[position] - L'0');
        ++position;
    }
    if (position == start)
        return std::nullopt;
    return value;
}

// Where "2 or 3" divides: the offset of " or ", npos when there is none.
std::size_t FindAlternative(const Text& text)
{
    return text.find(L" or ");
}

// A number or a range as an amount reads one ("1 1/2", "1,5", ".5", "2/4", "1-2", "2 to 3"), or two
// numbers with "or" between them ("2 or 3").
bool IsAcceptedQuantity(const Text& piece)
{
    const CAmount amount = CAmount::Read(wxString(piece));
    if (amount.IsQuantity())
        return true;
    const std::size_t alternative = FindAlternative(piece);
    return alternative != Text::npos &&
           CAmount::Read(wxString(piece.substr(0, alternative))).GetKind() == CAmount::Kind::Number &&
           CAmount::Read(wxString(piece.substr(alternative + 4))).GetKind() == CAmount::Kind::Number;
}

std::size_t SkipBlanks(const Text& text, std::size_t position)
{
    while (position < text.size() && text[position] == L' ')
        ++position;
    return position;
}

// "1-1/2", an older way of writing one and a half, in the program's notation: a whole number
// joined by a hyphen to a fraction below one, blanks beside the hyphen or not ("1 - 1/2"), as an
// amount reads it (CAmount).
Text WithMixedNumberHyphen(const Text& quantity)
{
    std::size_t position = 0;
    const auto whole = ReadDigits(quantity, position);
    const std::size_t wholeEnd = position;
    position = SkipBlanks(quantity, position);
    if (!whole || *whole == 0 || position == quantity.size() || quantity[position] != L'-')
        return quantity;
    const std::size_t fraction = position = SkipBlanks(quantity, position + 1);
    const auto numerator = ReadDigits(quantity, position);
    if (!numerator || position == quantity.size() || quantity[position] != L'/')
        return quantity;
    ++position;
    const auto denominator = ReadDigits(quantity, position);
    if (!denominator || position != quantity.size() || *numerator >= *denominator)
        return quantity;
    return quantity.substr(0, wholeEnd) + L' ' + quantity.substr(fraction);
}

// The length of what joins two numbers ("-", a dash, "to" or "or") at position i of a line whose
// quantity so far is one number and goes on with another number after it; 0 when there is none.
// The separator is kept as written but for a dash, which is written "-", so that "1 \u2013 1/2" is
// one and a half as "1 - 1/2" is.
std::size_t RangeSeparatorLength(const Text& line, std::size_t i, const Text& quantity)
{
    const Text before = Trim(quantity);
    const bool joined = quantity.find(L'-') != Text::npos || quantity.find(L" to ") != Text::npos ||
                        FindAlternative(quantity) != Text::npos;
    if (before.empty() || !IsDigit(before.back()) || joined)
        return 0;
    std::size_t length = 0;
    if (line[i] == L'-' || line[i] == kEnDash || line[i] == kEmDash)
        length = 1;
    else if ((line.compare(i, 3, L"to ") == 0 || line.compare(i, 3, L"or ") == 0) && quantity.back() == L' ')
        length = 2;
    std::size_t next = i + length;
    while (next < line.size() && line[next] == L' ')
        ++next;
    return length != 0 && next < line.size() && IsDigit(line[next]) ? length : 0;
}

// The close of a bracket opened at position open, or npos when the line does not close it.
std::size_t ClosingBracket(const Text& line, std::size_t open)
{
    return line.find(line[open] == L'(' ? L')' : L']', open + 1);
}

// Whether a bracketed text holds a number: then, right after an amount, it is the amount's size
// ("1 (15 oz) can tomatoes"), as an amount reads it.
bool IsSizeInBrackets(const Text& bracketed)
{
    return std::any_of(bracketed.begin(), bracketed.end(), [](wchar_t c) { return IsDigit(c); });
}

// The four parts of a line as the scan collects them, a size in brackets right after the amount,
// and a bracketed remark that came before the name ("3/4 cup (1 1/2 sticks) butter"), which
// belongs to the note.
struct LineParts
{
    Text quantity;
    Text measure;
    Text name;
    Text notes;
    Text size;
    Text earlyNote;
};

// withQuantity: the line's amount was read before it, and the scan begins with the measure.
LineParts ScanLine(const Text& line, bool withQuantity)
{
    enum class State
    {
        Quantity,
        Measure,
        Name,
        Notes
    };
    State state = withQuantity ? State::Measure : State::Quantity;
    LineParts parts;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const wchar_t c = line[i];
        if (state == State::Quantity)
        {
            if (IsDigit(c) || c == L'/' || c == L' ' || c == L'.')
            {
                parts.quantity += c;
                continue;
            }
            if (const std::size_t length = RangeSeparatorLength(line, i, parts.quantity))
            {
                parts.quantity += length == 1 ? Text(L"-") : line.substr(i, length);
                i += length - 1;
                continue;
            }
            // A decimal comma: "1,5".
            if (c == L',' && !parts.quantity.empty() && IsDigit(parts.quantity.back()) &&
                i + 1 < line.size() && IsDigit(line[i + 1]))
            {
                parts.quantity += c;
                continue;
            }
            state = State::Measure;
        }
        if (state == State::Measure)
        {
            // A comma ends the first word as it ends the name: "Salt, to taste", "2 eggs, beaten".
            if (c == L',' || c == L';')
            {
                state = State::Notes;
                continue;
            }
            if (c != L' ')
            {
                const std::size_t close =
                    parts.measure.empty() && parts.earlyNote.empty() && IsOpeningBracket(c)
                        ? ClosingBracket(line, i)
                        : Text::npos;
                if (close != Text::npos)
                {
                    const Text bracketed = line.substr(i, close - i + 1);
                    const bool afterAmount = withQuantity || !Trim(parts.quantity).empty();
                    if (afterAmount && parts.size.empty() && IsSizeInBrackets(bracketed))
                        parts.size = bracketed;
                    else
                        parts.earlyNote = bracketed;
                    for (i = close; i + 1 < line.size() && line[i + 1] == L' ';)
                        ++i;
                }
                else
                {
                    parts.measure += c;
                }
                continue;
            }
            state = State::Name;
        }
        if (state == State::Name)
        {
            if (c == L',' || c == L';')
            {
                state = State::Notes;
                continue;
            }
            if (!IsOpeningBracket(c))
            {
                parts.name += c;
                continue;
            }
            const std::size_t close =
                Trim(parts.name).empty() && parts.earlyNote.empty() ? ClosingBracket(line, i) : Text::npos;
            if (close != Text::npos)
            {
                parts.earlyNote = line.substr(i, close - i + 1);
                i = close;
                continue;
            }
            state = State::Notes;
        }
        parts.notes += c;
    }
    return parts;
}

Text JoinNotes(const Text& earlyNote, const Text& notes)
{
    const Text later = Trim(notes);
    if (earlyNote.empty() || later.empty())
        return earlyNote.empty() ? notes : earlyNote;
    return earlyNote + (IsOpeningBracket(later.front()) ? L" " : L", ") + later;
}

Text WithoutMarkers(Text text)
{
    for (std::size_t marker = text.find(L"~~"); marker != Text::npos; marker = text.find(L"~~", marker))
        text.erase(marker, 2);
    return text;
}

Text Lower(const Text& text)
{
    Text lower = text;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower;
}

// Where the words of a text begin after `count` words from `from`; npos when it has fewer.
std::size_t AfterWords(const Text& text, std::size_t from, int count)
{
    std::size_t at = from;
    for (int i = 0; i < count; ++i)
    {
        at = text.find_first_not_of(L' ', at);
        if (at == Text::npos)
            return Text::npos;
        at = text.find(L' ', at);
        if (at == Text::npos)
            return Text::npos;
    }
    return text.find_first_not_of(L' ', at);
}

// The words of an amount that opens a line, and where the rest of the line begins.
struct LeadingWords
{
    Text words;
    std::size_t rest = 0;
};

// Words that come before an amount's number ("about 1/2", "up to 2").
std::optional<LeadingWords> LeadingQualifier(const Text& line)
{
    static const wchar_t* const qualifiers[] = {L"about",  L"approx.", L"approx",  L"around",   L"roughly",
                                                L"scant",  L"heaping", L"heaped",  L"generous", L"nearly",
                                                L"almost", L"up to",   L"at least"};
    const Text lower = Lower(line);
    for (const wchar_t* qualifier : qualifiers)
    {
        const Text words = qualifier;
        const int count = words.find(L' ') == Text::npos ? 1 : 2;
        const std::size_t rest = AfterWords(line, 0, count);
        if (lower.compare(0, words.size(), words) == 0 && lower.size() > words.size() &&
            lower[words.size()] == L' ' && rest != Text::npos && (IsDigit(line[rest]) || line[rest] == L'.'))
            return LeadingWords{line.substr(0, words.size()), rest};
    }
    return std::nullopt;
}

// An amount in words that opens a line: "a" or "an", with a word that says how much ("a pinch",
// "a few"), "some", "several" or "to taste"; a following "of" belongs to neither the amount nor
// the name.
std::optional<LeadingWords> LeadingWordAmount(const Text& line)
{
    static const wchar_t* const howMuch[] = {L"few",  L"little",  L"couple", L"bit",      L"pinch",
                                             L"dash", L"handful", L"splash", L"sprinkle", L"drizzle",
                                             L"knob", L"squeeze", L"touch",  L"smidgen"};
    const std::size_t second = AfterWords(line, 0, 1);
    if (second == Text::npos)
        return std::nullopt;
    const Text first = Lower(Trim(line.substr(0, second)));
    int words = 0;
    if (first == L"a" || first == L"an")
    {
        words = 1;
        const std::size_t third = AfterWords(line, 0, 2);
        const Text next = Lower(Trim(line.substr(second, third == Text::npos ? Text::npos : third - second)));
        if (third != Text::npos &&
            std::find(std::begin(howMuch), std::end(howMuch), next) != std::end(howMuch))
            words = 2;
    }
    else if (first == L"some" || first == L"several")
        words = 1;
    // "Pinch of salt": the word that says how much, without its "a".
    else if (std::find(std::begin(howMuch), std::end(howMuch), first) != std::end(howMuch) &&
             Lower(line.substr(second, 3)) == L"of ")
        words = 1;
    else if (Lower(line).compare(0, 9, L"to taste ") == 0)
        words = 2;
    if (words == 0)
        return std::nullopt;
    std::size_t rest = AfterWords(line, 0, words);
    if (rest == Text::npos)
        return std::nullopt;
    const Text amount = Trim(line.substr(0, rest));
    if (Lower(line.substr(rest, 3)) == L"of " && AfterWords(line, rest, 1) != Text::npos)
        rest = AfterWords(line, rest, 1);
    return LeadingWords{amount, rest};
}

// A line's parts; wordAmount is an amount in words read before the line, which then opens with
// its measure.
std::optional<CIngredientLine> ReadParts(const Text& line, const Text& wordAmount,
                                         const MeasureLookup& isKnownMeasure)
{
    const LineParts parts = ScanLine(line, !wordAmount.empty());
    if ((wordAmount + Trim(parts.quantity) + Trim(parts.measure) + Trim(parts.name) + Trim(parts.notes) +
         parts.size + parts.earlyNote)
            .empty())
        return std::nullopt;

    // The longest leading piece that reads as a number is the quantity; what follows it belongs to
    // the first word ("2 3-inch sticks": 2, then 3-inch).
    Text quantity = WithMixedNumberHyphen(Trim(parts.quantity));
    Text measure = parts.measure;
    Text size = parts.size;
    Text earlyNote = parts.earlyNote;
    std::size_t length = std::min(quantity.size(), kLongestQuantity);
    while (length > 0 && !IsAcceptedQuantity(quantity.substr(0, length)))
        --length;
    // Brackets that follow no amount read whole are a remark, as any before the name.
    if (wordAmount.empty() && (length == 0 || length < quantity.size()) && !size.empty())
    {
        earlyNote = JoinNotes(size, earlyNote);
        size.clear();
    }
    if (length > 0 && length < quantity.size())
    {
        measure = quantity.substr(length) + measure;
        quantity.resize(length);
    }

    CIngredientLine read;
    read.TextQty = wordAmount.empty() ? CutAndTrim(quantity, kQuantityLimit) : wordAmount;
    if (!size.empty())
        read.TextQty = JoinWords(read.TextQty.ToStdWstring(), size);
    read.DblQty = AmountValue(read.TextQty);
    Text name = CutAndTrim(parts.name, kNameLimit);
    Text notes = CutAndTrim(JoinNotes(earlyNote, parts.notes), kNoteLimit);
    measure = Trim(measure);

    // Without a quantity the first word is no measure. With a note after it, it opens the name
    // ("Fresh parsley, chopped"); without one it is the name and the rest the note ("Salt and
    // pepper to taste").
    if (read.TextQty.empty() && !measure.empty())
    {
        if (!notes.empty())
        {
            name = JoinWords(measure, name);
        }
        else
        {
            notes = name;
            name = measure;
        }
        measure.clear();
        read.DblQty = 0.0;
    }
    // A measure of two words ("fl oz", "fluid ounces") takes the first word of the name with it.
    if (!measure.empty())
    {
        const Text nameWords = Trim(name);
        const std::size_t blank = nameWords.find(L' ');
        const Text twoWords = measure + L' ' + nameWords.substr(0, blank);
        if (!nameWords.empty() && twoWords.size() <= kMeasureLimit && isKnownMeasure(wxString(twoWords)))
        {
            measure = twoWords;
            name = blank == Text::npos ? Text() : Trim(nameWords.substr(blank));
        }
    }
    // An unknown first word is part of the name, whole; after a measure, "of" is neither ("1 cup of
    // sugar").
    if (!measure.empty() && isKnownMeasure(wxString(CutAndTrim(measure, kMeasureLimit))))
    {
        read.Measure = CutAndTrim(measure, kMeasureLimit);
        const Text nameWords = Trim(name);
        if (Lower(nameWords.substr(0, 3)) == L"of " && nameWords.size() > 3)
            name = Trim(nameWords.substr(3));
    }
    else
        name = JoinWords(measure, name);
    read.Name = name;
    read.PrepNotes = notes;

    // A heading keeps every word of its line, without the markers, and the quantity read from it.
    const Text lineText = Trim(line);
    const bool marked = name.find(L"~~") != Text::npos;
    const bool titled =
        read.TextQty.empty() && read.Measure.empty() && !lineText.empty() && lineText.back() == L':';
    if (marked || titled)
    {
        read.bHeading = true;
        read.TextQty.clear();
        read.Measure.clear();
        read.PrepNotes.clear();
        const Text heading = marked ? WithoutMarkers(lineText) : lineText.substr(0, lineText.size() - 1);
        read.Name = CutAndTrim(Trim(heading), kNameLimit);
    }
    return read;
}

std::optional<CIngredientLine> ReadLine(const Text& line, const MeasureLookup& isKnownMeasure)
{
    // An amount may open with words: "about 1/2 c sugar", "a pinch of salt". Headings never do.
    const Text lineText = Trim(line);
    if (!lineText.empty() && lineText.back() != L':' && lineText.find(L"~~") == Text::npos)
    {
        if (const std::optional<LeadingWords> qualifier = LeadingQualifier(lineText))
        {
            std::optional<CIngredientLine> read =
                ReadParts(lineText.substr(qualifier->rest), {}, isKnownMeasure);
            if (read && !read->TextQty.empty())
            {
                read->TextQty = qualifier->words + L" " + read->TextQty;
                return read;
            }
        }
        if (const std::optional<LeadingWords> amount = LeadingWordAmount(lineText))
            return ReadParts(lineText.substr(amount->rest), amount->words, isKnownMeasure);
    }
    return ReadParts(line, {}, isKnownMeasure);
}

} // namespace

std::vector<CIngredientLine> ParseIngredientText(const wxString& text, const MeasureLookup& isKnownMeasure,
                                                 std::size_t maxLines)
{
    const Text prepared = PrepareText(text);
    std::vector<CIngredientLine> lines;
    std::size_t start = 0;
    while (start <= prepared.size() && lines.size() < maxLines)
    {
        std::size_t end = start;
        while (end < prepared.size() && !IsLineEnd(prepared[end]))
            ++end;
        if (auto line = ReadLine(WithoutBullet(prepared.substr(start, end - start)), isKnownMeasure))
            lines.push_back(std::move(*line));
        // CR LF is one line end.
        if (end + 1 < prepared.size() && prepared[end] == L'\r' && prepared[end + 1] == L'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace panlark

int CIngredientCollection::ParseText(const wxString& text, const panlark::CFillRows& measures)
{
    const int before = GetCount();
    const auto room = static_cast<std::size_t>(std::max(0, kMaxLines - before));
    const auto isKnown = [&measures](const wxString& measure)
    { return CIngredientLine::IsKnownMeasure(measure, measures); };
    for (CIngredientLine& line : panlark::ParseIngredientText(text, isKnown, room))
        m_lines.push_back(std::move(line));
    return GetCount() - before;
}
