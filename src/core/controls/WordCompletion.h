#pragma once

#include "core/controls/EditState.h"

#include <vector>

namespace panlark
{

// The candidate list under the word being completed, as the window must show it.
struct CCandidateList
{
    bool exists = false;
    // In the list's own order: sorted without letter case.
    std::vector<wxString> items;
    int selection = -1;
    // The first item in view.
    int top = 0;
    // The height in rows: the items and one more, at most 10.
    int rows = 0;
    // The character position of the first letter of the word the list belongs to.
    long anchor = 0;

    // The rows wholly in view (the extra row is taken by the border).
    int VisibleRows() const { return rows > 1 ? rows - 1 : 1; }
};

// The word completion of a multi-line text box, apart from its window: a sorted word list, the
// word before the caret, the candidates that begin with it and the proposal (the rest of one
// candidate) that is inserted after the caret and selected so that typing on replaces it. Each
// event takes the edit field as it stands and leaves it as the window must show it; the
// candidate list follows in List().
class CWordCompletion
{
public:
    // The control id of the candidate list.
    static constexpr int ListId = 1304;
    static constexpr int MaxListRows = 10;

    // What the window does with the event after the model: let the text box handle it as it
    // would (insert the character, move the caret), or drop it.
    enum class Next
    {
        Default,
        Handled
    };

    struct CCandidates
    {
        std::vector<wxString> words;
        // The text to insert after the word; empty when there is nothing to propose.
        wxString proposal;
    };

    // 1 when the word went into the list; 0 for an empty word or one the list holds already.
    int AddWord(const wxString& word);
    bool ContainsWord(const wxString& word) const;
    void ClearWords() { m_words.clear(); }
    // Empties words and copies the list into it.
    void GetWords(std::vector<wxString>& words) const { words = m_words; }
    const std::vector<wxString>& Words() const { return m_words; }

    // Switches the order and the candidate test between exact and letter-case-blind comparison.
    // The list keeps its order: call it before adding words.
    void SetCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }
    void SetShowList(bool show);
    void SetCompletionEnabled(bool enabled);
    void SetLearnOnSpace(bool learn) { m_learnOnSpace = learn; }
    void SetLearnOnDoubleClick(bool learn) { m_learnOnDoubleClick = learn; }
    void SetListAllWords(bool all) { m_listAllWords = all; }
    bool IsCaseSensitive() const { return m_caseSensitive; }
    bool IsShowList() const { return m_showList; }
    bool IsCompletionEnabled() const { return m_completionEnabled; }
    bool IsLearnOnSpace() const { return m_learnOnSpace; }
    bool IsLearnOnDoubleClick() const { return m_learnOnDoubleClick; }
    bool IsListAllWords() const { return m_listAllWords; }
    // A proposal is inserted and selected (the list may be up).
    bool IsCompletionShown() const { return m_completionShown; }

    const CCandidateList& List() const { return m_list; }
    void HideList();

    // The word before the caret: from the last space before it on its line (or the line's start)
    // up to the caret.
    static wxString GetCurrentWord(const CEditState& edit);
    // The words that begin with word and the proposal: the first tail that sorts after the
    // selected text, else the first that sorts before it (so that asking again cycles through the
    // candidates), else the first whole candidate when there are several.
    CCandidates FindCandidates(const wxString& word, const wxString& selected) const;
    // Inserts the next proposal (advance) or keeps the selected one, selects it and fills the
    // list with the candidates.
    void ShowCompletion(CEditState& edit, bool advance);

    // A typed character. statusWord receives the word before the caret as it was.
    Next OnChar(CEditState& edit, wxUniChar character, bool control, wxString* statusWord = nullptr);
    // A key pressed while the list is up (WXK_ codes); without a list every key is Default.
    Next OnKeyDown(CEditState& edit, int key, bool control);
    // The user chose a list item: its part after the current word replaces the selection.
    void OnListSelChange(CEditState& edit, int index);
    // The mouse wheel over the text box scrolls the list by rows (negative: up).
    void ScrollList(int rows);
    // A double click selected a word: it is learnt without trailing spaces, parentheses and
    // equals signs when learning on double click is on.
    void OnDoubleClick(const wxString& selected);

private:
    int Compare(const wxString& a, const wxString& b) const;
    int ComparePrefix(const wxString& word, const wxString& prefix) const;
    void SelectListItem(int index);
    void MoveListSelection(int key);

    std::vector<wxString> m_words;
    CCandidateList m_list;
    bool m_completionShown = false;
    bool m_learnOnSpace = false;
    bool m_showList = true;
    bool m_learnOnDoubleClick = false;
    bool m_listAllWords = false;
    bool m_caseSensitive = false;
    bool m_completionEnabled = true;
};

} // namespace panlark
