#pragma once

#include <wx/string.h>

#include <vector>

// The program's command line split into words. On this platform the shell splits it (a quoted path
// arrives whole, its quotes gone), so the words come in as the program received them; word 0 is the
// program's own path. At most kMaxArgs words are kept.
class CCmdLineArgs
{
public:
    static constexpr int kMaxArgs = 100;

    // switchChars: the characters that open a switch (start-up passes "-/").
    CCmdLineArgs(const wxString& switchChars, const std::vector<wxString>& words);
    CCmdLineArgs(const wxString& switchChars, int argc, const wxString* argv);

    int GetArgCount() const { return static_cast<int>(m_args.size()); }
    // The word at index, "" outside 0 to count - 1; with joinRest every later word follows, each
    // after one space.
    wxString GetArg(int index, bool joinRest = false) const;
    // The leading number of GetArg(index), 0 when it has none.
    int GetArgInt(int index) const;
    // The words joined by single spaces.
    wxString GetFullCommandLine() const;

    // True when the word begins with a switch character; an empty word counts as a switch.
    bool IsSwitch(const wxString& word) const;
    // The first word after word 0 that is not a switch; 0 when there is none.
    int GetFirstParamIndex() const;
    // The index (1 or more) of the first switch word matching the name, 0 when none does or the
    // name is empty. The name may carry its switch character; a "*" in it makes it a prefix. A
    // switch matches when the text after its switch character equals the name, or begins with it
    // for a prefix name and for every word from the first switch word holding ":" on.
    int FindSwitch(wxString name, bool caseSensitive) const;
    // For the switch FindSwitch finds: the text after its first ":", else the next word when that
    // is no switch, else defaultText.
    wxString GetSwitchValue(const wxString& name, const wxString& defaultText, bool caseSensitive) const;
    // The words after word 0 that are no switches, joined by single spaces; stopAtSwitch stops at
    // the first switch, firstOnly gives the first such word alone.
    wxString JoinParams(bool stopAtSwitch, bool firstOnly) const;
    wxString GetFirstParam() const { return JoinParams(false, true); }
    // With no word after word 0, defaultWhenNoArgs; otherwise whether word 1 is "-?", "/?" or "?".
    bool IsHelpRequested(bool defaultWhenNoArgs) const;

private:
    wxString m_switchChars;
    std::vector<wxString> m_args;
};

namespace panlark
{

// The one file the command line may name, routed by its extension (letter case ignored): an
// exchange file to import at start, the recipe box to open first, or a shopping list to open. The
// path keeps its letter case and is made absolute against the current folder, so that a box
// remembered in the settings is found again from anywhere.
struct CCommandLineFiles
{
    wxString exchangeFile; // .pkx
    bool importExchangeFile = false;
    wxString recipeBox;    // .crb
    wxString shoppingList; // .pks

    bool operator==(const CCommandLineFiles&) const = default;
    // The one path of these that is set; empty when none is.
    wxString Path() const;
};

// Only word 1 is looked at; a word of any other kind, and a second file, are ignored.
CCommandLineFiles ReadCommandLineFiles(const CCmdLineArgs& args);
// The same for one word: the file it names, routed by its extension.
CCommandLineFiles RouteCommandLineFile(const wxString& word);

} // namespace panlark
