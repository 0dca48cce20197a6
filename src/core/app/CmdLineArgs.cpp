/*
 * Answers questions about switches and parameters by walking the stored words, and routes a file
 * named on the command line by its extension. The searches start at index 1, because word 0 is the
 * program's path, and so can return 0 for "not found". GetArg checks the bounds, and IsSwitch
 * decides for the searches which words are switches. The file routing looks at a word's extension
 * only and does not use the switch logic.
 */
#include "core/app/CmdLineArgs.h"

#include <wx/filename.h>

#include <cstdlib>

namespace
{

bool SameText(const wxString& a, const wxString& b, bool caseSensitive)
{
    return caseSensitive ? a == b : a.CmpNoCase(b) == 0;
}

bool BeginsWith(const wxString& text, const wxString& start, bool caseSensitive)
{
    return text.length() >= start.length() && SameText(text.Left(start.length()), start, caseSensitive);
}

} // namespace

CCmdLineArgs::CCmdLineArgs(const wxString& switchChars, const std::vector<wxString>& words)
    : m_switchChars(switchChars)
{
    for (const wxString& word : words)
    {
        // Words past the limit are dropped without notice, so later counts, joins and searches do
        // not see them.
        if (GetArgCount() == kMaxArgs)
            break;
        m_args.push_back(word);
    }
}

// An argc of 0 or less gives an empty list; otherwise argv must point to at least argc strings.
CCmdLineArgs::CCmdLineArgs(const wxString& switchChars, int argc, const wxString* argv)
    : CCmdLineArgs(switchChars, std::vector<wxString>(argv, argv + (argc > 0 ? argc : 0)))
{
}

wxString CCmdLineArgs::GetArg(int index, bool joinRest) const
{
    if (index < 0 || index >= GetArgCount())
        return wxString();
    wxString text = m_args[static_cast<size_t>(index)];
    if (joinRest)
        for (int later = index + 1; later < GetArgCount(); ++later)
            text += " " + m_args[static_cast<size_t>(later)];
    return text;
}

int CCmdLineArgs::GetArgInt(int index) const
{
    return std::atoi(GetArg(index).utf8_str());
}

wxString CCmdLineArgs::GetFullCommandLine() const
{
    return GetArg(0, true);
}

bool CCmdLineArgs::IsSwitch(const wxString& word) const
{
    // The empty test has to come first, since word[0] needs a character to read.
    return word.empty() || m_switchChars.Find(word[0]) != wxNOT_FOUND;
}

int CCmdLineArgs::GetFirstParamIndex() const
{
    for (int index = 1; index < GetArgCount(); ++index)
        if (!IsSwitch(GetArg(index)))
            return index;
    return 0;
}

int CCmdLineArgs::FindSwitch(wxString name, bool caseSensitive) const
{
    bool prefix = false;
    // Replace removes each "*" and returns how many there were, so "f*" becomes the prefix "f".
    if (name.Replace("*", wxString()) > 0)
        prefix = true;
    // One switch character at most is removed: "-out" and "out" search for the same name, while
    // "--out" searches for "-out".
    if (!name.empty() && IsSwitch(name))
        name.Remove(0, 1);
    if (name.empty())
        return 0;
    for (int index = 1; index < GetArgCount(); ++index)
    {
        const wxString word = GetArg(index);
        if (!IsSwitch(word))
            continue;
        // The text of "-out:a.txt" is "out:a.txt", value included, so the name "out" can match it
        // only as a prefix.
        if (word.Contains(":"))
            prefix = true;
        const wxString text = word.Mid(1);
        if (prefix ? BeginsWith(text, name, caseSensitive) : SameText(text, name, caseSensitive))
            return index;
    }
    return 0;
}

wxString CCmdLineArgs::GetSwitchValue(const wxString& name, const wxString& defaultText,
                                      bool caseSensitive) const
{
    const int index = FindSwitch(name, caseSensitive);
    if (index == 0)
        return defaultText;
    const wxString word = GetArg(index);
    // Only the first colon separates, so "-out:C:\x" yields "C:\x". A bare "-out:" yields an empty
    // value, not defaultText.
    if (word.Contains(":"))
        return word.AfterFirst(':');
    if (index + 1 < GetArgCount() && !IsSwitch(GetArg(index + 1)))
        return GetArg(index + 1);
    return defaultText;
}

wxString CCmdLineArgs::JoinParams(bool stopAtSwitch, bool firstOnly) const
{
    wxString joined;
    for (int index = 1; index < GetArgCount(); ++index)
    {
        const wxString word = GetArg(index);
        if (IsSwitch(word))
        {
            if (stopAtSwitch)
                break;
            continue;
        }
        if (firstOnly)
            return word;
        joined += word + " ";
    }
    // Each word brought a space after it; trimming the right end takes off the last one.
    return joined.Trim(true);
}

bool CCmdLineArgs::IsHelpRequested(bool defaultWhenNoArgs) const
{
    if (GetArgCount() < 2)
        return defaultWhenNoArgs;
    const wxString word = GetArg(1);
    return word == "-?" || word == "/?" || word == "?";
}

namespace panlark
{

wxString CCommandLineFiles::Path() const
{
    return !exchangeFile.empty() ? exchangeFile : !recipeBox.empty() ? recipeBox : shoppingList;
}

CCommandLineFiles ReadCommandLineFiles(const CCmdLineArgs& args)
{
    // Without a word 1, GetArg gives an empty string and the result names no file.
    return RouteCommandLineFile(args.GetArg(1));
}

CCommandLineFiles RouteCommandLineFile(const wxString& word)
{
    CCommandLineFiles files;
    if (word.empty())
        return files;
    // The extension alone decides, so "list.pks.crb" is a recipe box and "x.pkx.txt" nothing.
    wxFileName name(word);
    const wxString extension = name.GetExt().Lower();
    name.MakeAbsolute();
    const wxString path = name.GetFullPath();
    if (extension == "pkx")
    {
        files.exchangeFile = path;
        files.importExchangeFile = true;
    }
    else if (extension == "crb")
        files.recipeBox = path;
    else if (extension == "pks")
        files.shoppingList = path;
    return files;
}

} // namespace panlark
