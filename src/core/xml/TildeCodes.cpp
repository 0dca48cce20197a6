#include "core/xml/TildeCodes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace
{

struct TildeReplacement
{
    std::wstring_view from;
    std::wstring_view to;
};

// Every `from` in the text becomes `to`, left to right, the replacements not looked at again.
void ReplaceEveryTildeStep(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The steps are made one after the other on the whole text. Texts and codes are wide, so that no
// step converts a narrow text through the locale; a text that holds nothing a step replaces (most
// of them) comes back as it is.
wxString ReplaceTildeStepsInOrder(const wxString& text, std::initializer_list<TildeReplacement> steps)
{
    const std::wstring_view view(text.wc_str(), text.length());
    // One look for the characters the steps begin with, then one for each step.
    wchar_t firsts[8];
    size_t count = 0;
    bool allFirsts = true;
    for (const TildeReplacement& step : steps)
    {
        if (std::wstring_view(firsts, count).find(step.from[0]) != std::wstring_view::npos)
            continue;
        if (count == std::size(firsts))
        {
            allFirsts = false;
            break;
        }
        firsts[count++] = step.from[0];
    }
    if (allFirsts && view.find_first_of(std::wstring_view(firsts, count)) == std::wstring_view::npos)
        return text;
    if (std::none_of(steps.begin(), steps.end(),
                     [&view](const TildeReplacement& step) { return view.find(step.from) != view.npos; }))
        return text;
    std::wstring replaced(view);
    for (const TildeReplacement& step : steps)
        ReplaceEveryTildeStep(replaced, step.from, step.to);
    return wxString(replaced);
}

} // namespace

namespace panlark
{

wxString EncodeRecipeTildeCodes(const wxString& text)
{
    return ReplaceTildeStepsInOrder(text, {{L"<", L"~~lt"}, {L"@", L"~~at;"}, {L"&", L"~~amp"}});
}

wxString EncodeAmpersandTildeCode(const wxString& text)
{
    return ReplaceTildeStepsInOrder(text, {{L"&", L"~~amp"}});
}

wxString DecodeRecipeTildeCodes(const wxString& text)
{
    return ReplaceTildeStepsInOrder(text, {{L"~quote", L"'"},
                                           {L"~~amp", L"&"},
                                           {L"~doublequote", L"\""},
                                           {L"~~at;", L"@"},
                                           {L"~~lt", L"<"},
                                           {L"''", L"'"}});
}

wxString EncodeListTildeCodes(const wxString& text)
{
    return ReplaceTildeStepsInOrder(
        text, {{L"'", L"~quote"}, {L"\"", L"~doublequote"}, {L"@", L"~~at;"}, {L"<", L"~~lt"}});
}

wxString DecodeListTildeCodes(const wxString& text)
{
    return ReplaceTildeStepsInOrder(
        text,
        {{L"~quote", L"'"}, {L"~doublequote", L"\""}, {L"~~at;", L"@"}, {L"~~lt", L"<"}, {L"''", L"'"}});
}

} // namespace panlark
