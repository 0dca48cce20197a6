#include "core/recipe/LeadingAmount.h"

#include <wx/wxcrt.h>

#include <vector>

namespace panlark
{

namespace
{

// "1 1/2 to 2 1/2": the most words an amount of a number or a range takes.
constexpr std::size_t kMostLeadingAmountWords = 5;

// Blanks, tabs and the no-break spaces of web pages part words, as they do within an amount.
bool PartsLeadingAmountWords(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == wxUniChar(0x00A0) || c == wxUniChar(0x2009) ||
           c == wxUniChar(0x202F);
}

// The length of the number a word opens with where a word follows it with no blank between
// ("6servings", "1½cups", "10oz"), as an ingredient line parts "2cups flour"; 0 for none.
std::size_t NumberJoinedToAWord(const wxString& text, std::size_t start)
{
    std::size_t at = start;
    while (at < text.length())
    {
        const wxUniChar c = text[at];
        if ((c >= '0' && c <= '9') || c == '/' || c == '.' || c == ',' ||
            (c.GetValue() < 0x10000 && FractionCharacterText(static_cast<wchar_t>(c.GetValue()))))
            ++at;
        else
            break;
    }
    if (at == start || at == text.length() || !wxIsalpha(text[at]))
        return 0;
    // The word after it is a word, not a number written with an exponent ("1e999").
    for (std::size_t next = at; next < text.length() && !PartsLeadingAmountWords(text[next]); ++next)
        if (wxIsdigit(text[next]))
            return 0;
    return at - start;
}

} // namespace

CLeadingAmount ReadLeadingAmount(const wxString& text)
{
    const std::size_t length = text.length();
    std::size_t start = 0;
    while (start < length && PartsLeadingAmountWords(text[start]))
        ++start;
    // Where each of the first words ends.
    std::vector<std::size_t> wordEnds;
    for (std::size_t at = start; at < length && wordEnds.size() < kMostLeadingAmountWords;)
    {
        while (at < length && !PartsLeadingAmountWords(text[at]))
            ++at;
        wordEnds.push_back(at);
        while (at < length && PartsLeadingAmountWords(text[at]))
            ++at;
    }
    CLeadingAmount read;
    std::size_t restStart = start;
    for (auto end = wordEnds.rbegin(); end != wordEnds.rend(); ++end)
    {
        CAmount amount = CAmount::Read(text.Mid(start, *end - start));
        if (amount.IsQuantity())
        {
            read.amount = std::move(amount);
            restStart = *end;
            break;
        }
    }
    if (read.amount.GetKind() == CAmount::Kind::None)
    {
        if (const std::size_t joined = NumberJoinedToAWord(text, start))
        {
            CAmount amount = CAmount::Read(text.Mid(start, joined));
            if (amount.GetKind() == CAmount::Kind::Number)
            {
                read.amount = std::move(amount);
                restStart = start + joined;
            }
        }
    }
    while (restStart < length && PartsLeadingAmountWords(text[restStart]))
        ++restStart;
    std::size_t restEnd = length;
    while (restEnd > restStart && PartsLeadingAmountWords(text[restEnd - 1]))
        --restEnd;
    read.rest = text.Mid(restStart, restEnd - restStart);
    return read;
}

} // namespace panlark
