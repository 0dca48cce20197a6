#include "core/xml/TildeCodes.h"

#include <initializer_list>

namespace
{

struct Replacement
{
    const char* from;
    const char* to;
};

wxString ReplaceInOrder(wxString text, std::initializer_list<Replacement> steps)
{
    for (const Replacement& step : steps)
        text.Replace(step.from, step.to);
    return text;
}

} // namespace

namespace panlark
{

wxString EncodeRecipeTildeCodes(const wxString& text)
{
    return ReplaceInOrder(text, {{"<", "~~lt"}, {"@", "~~at;"}, {"&", "~~amp"}});
}

wxString EncodeAmpersandTildeCode(const wxString& text)
{
    return ReplaceInOrder(text, {{"&", "~~amp"}});
}

wxString DecodeRecipeTildeCodes(const wxString& text)
{
    return ReplaceInOrder(text, {{"~quote", "'"},
                                 {"~~amp", "&"},
                                 {"~doublequote", "\""},
                                 {"~~at;", "@"},
                                 {"~~lt", "<"},
                                 {"''", "'"}});
}

wxString EncodeListTildeCodes(const wxString& text)
{
    return ReplaceInOrder(text, {{"'", "~quote"}, {"\"", "~doublequote"}, {"@", "~~at;"}, {"<", "~~lt"}});
}

wxString DecodeListTildeCodes(const wxString& text)
{
    return ReplaceInOrder(
        text, {{"~quote", "'"}, {"~doublequote", "\""}, {"~~at;", "@"}, {"~~lt", "<"}, {"''", "'"}});
}

} // namespace panlark
