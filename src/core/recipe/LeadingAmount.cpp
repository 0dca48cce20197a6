#include "core/recipe/LeadingAmount.h"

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
    while (restStart < length && PartsLeadingAmountWords(text[restStart]))
        ++restStart;
    std::size_t restEnd = length;
    while (restEnd > restStart && PartsLeadingAmountWords(text[restEnd - 1]))
        --restEnd;
    read.rest = text.Mid(restStart, restEnd - restStart);
    return read;
}

} // namespace panlark
