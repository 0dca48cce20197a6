#pragma once

#include "core/controls/EditState.h"

#include <vector>

namespace panlark
{

// The suggestion list of an edit field or combo box, apart from its windows: the entries it
// offers (a word list, or a folder listing), the matches for what is typed, the selection the
// arrow keys move and the text the field gets when an entry is taken.
class CSuggestionList
{
public:
    // Mode flags.
    enum : unsigned
    {
        // Complete the whole text.
        ModeWholeText = 0x1,
        // Complete the word at the caret (words end at the separators).
        ModeWord = 0x2,
        // Complete paths: the folder of the typed path is listed with full paths.
        ModePath = 0x4,
        // File names: the list holds the bare names read by SetStartDirectory.
        ModeFileNames = 0x8,
        // A navigation key in an empty field opens the whole list.
        ModeOpenOnKey = 0x10,
        // Folder listings leave out folders.
        ModeNoFolders = 0x10000,
        // Folder listings leave out files.
        ModeNoFiles = 0x20000,
    };
    // What the field's parent is told: the text changed, or an entry was taken from the list.
    static constexpr int NotifyChanged = 0x400;
    static constexpr int NotifyTaken = 0x100;
    // Rows shown at most before the list scrolls.
    static constexpr int MaxRows = 8;

    // What a key did.
    struct CKeyOutcome
    {
        // The key was used up; the field must not get it.
        bool handled = false;
        // An entry was taken: the field shows this and the parent is told NotifyTaken.
        bool taken = false;
        CEditState edit;
    };

    void SetMode(unsigned mode);
    unsigned GetMode() const { return m_mode; }
    // The characters that end a word: "/" in path mode, none otherwise.
    const wxString& GetSeparators() const { return m_separators; }

    // Replaces the entries with texts, sorted without letter case.
    void SetSearchList(const std::vector<wxString>& texts);
    void AddSearchString(const wxString& text) { m_search.push_back(text); }
    void RemoveSearchAll();
    // With ModeFileNames, lists the folder's names.
    void SetStartDirectory(const wxString& folder);
    // Lists the folder of path (path itself when it ends in "/") unless it was the last one read
    // and the list holds entries: names beginning with "." are hidden and left out, folders end in
    // "/" and the mode may leave out folders or files.
    void ReadDirectory(const wxString& path);
    const wxString& GetLastFolder() const { return m_lastFolder; }

    const std::vector<wxString>& GetSearchList() const { return m_search; }
    // The entries that match, as shown.
    const std::vector<wxString>& GetDisplayList() const { return m_display; }
    bool IsShown() const { return m_shown; }
    int GetSelection() const { return m_selection; }
    int GetTopIndex() const { return m_top; }
    int GetVisibleCount() const { return m_visible; }
    // The window says how many rows fit; the selection stays in view.
    void SetVisibleCount(int rows);
    void SetTopIndex(int top);
    void Hide() { m_shown = false; }

    // Shows the search-list entries after start (-1: all) that begin with text, letter case
    // ignored, sorted the same way. Hides the list and returns -1 for an empty text or a start
    // beyond the list, hides it and returns 1 when nothing matches, else shows it (0).
    int FindString(int start, const wxString& text);
    // Shows every entry.
    void CopyList();
    // Selects an entry and brings it into view; -1 only brings the selection into view.
    void SelectItem(int index);
    // Moves the selection by a key (WXK_ codes) and returns the entry selected.
    wxString SelectKey(int key);
    // The selected entry, else the first, else nothing.
    wxString GetString() const;
    // The first search-list entry after start equal to text (letter case counts), or -1.
    int FindStringExact(int start, const wxString& text) const;
    wxString GetText(int index) const;

    // The field changed (text and caret, not by the list): filters or hides the list as the mode
    // says. The parent is then told NotifyChanged.
    void TextChanged(const wxString& text, long caret);
    // A key in the field (WXK_ codes).
    CKeyOutcome HandleKey(int key, const CEditState& edit);
    // An entry was clicked in the list: the field takes it.
    CKeyOutcome TakeSelected(const CEditState& edit);

private:
    CKeyOutcome Take(const wxString& entry, const CEditState& edit);
    // The start and end of the word around the caret.
    std::pair<long, long> WordAround(const wxString& text, long caret) const;

    unsigned m_mode = ModeWholeText;
    wxString m_separators;
    wxString m_lastFolder;
    std::vector<wxString> m_search;
    std::vector<wxString> m_display;
    bool m_shown = false;
    int m_selection = -1;
    int m_top = 0;
    int m_visible = MaxRows;
};

} // namespace panlark
