/*
 * Completes words in a text box from a sorted list that grows by learning from what is typed or
 * double-clicked. OnChar and OnKeyDown take an event, change the edit state they are given and say
 * whether the text box still has to act. Both lead to ShowCompletion, which asks FindCandidates
 * for the words beginning with the text before the caret, inserts the rest of one as the selection
 * and rebuilds the list. The selection itself remembers which proposal is showing, so the next
 * search starts from it. Insertion and lookup rely on one comparison, so its case mode must not
 * change while words are stored.
 */
#include "core/controls/WordCompletion.h"

#include "core/controls/ListKeys.h"

#include <wx/defs.h>
#include <wx/wxcrt.h>

#include <algorithm>

namespace panlark
{

namespace
{

bool IsEnter(wxUniChar character)
{
    return character == '\r' || character == '\n';
}

} // namespace

int CWordCompletion::Compare(const wxString& a, const wxString& b) const
{
    return m_caseSensitive ? a.Cmp(b) : a.CmpNoCase(b);
}

// Cuts the word to the prefix's length first, so "panel" against "pan" gives 0. A word shorter
// than the prefix is compared whole and cannot match.
int CWordCompletion::ComparePrefix(const wxString& word, const wxString& prefix) const
{
    return Compare(word.Left(prefix.length()), prefix);
}

int CWordCompletion::AddWord(const wxString& word)
{
    if (word.empty())
        return 0;
    // The first stored word not less than the new one is either its duplicate or the place where
    // inserting keeps the order, so a single comparison settles both.
    const auto at =
        std::lower_bound(m_words.begin(), m_words.end(), word,
                         [this](const wxString& a, const wxString& b) { return Compare(a, b) < 0; });
    if (at != m_words.end() && Compare(*at, word) == 0)
        return 0;
    m_words.insert(at, word);
    return 1;
}

bool CWordCompletion::ContainsWord(const wxString& word) const
{
    return std::binary_search(m_words.begin(), m_words.end(), word,
                              [this](const wxString& a, const wxString& b) { return Compare(a, b) < 0; });
}

void CWordCompletion::SetShowList(bool show)
{
    m_showList = show;
    if (!show)
        HideList();
}

void CWordCompletion::SetCompletionEnabled(bool enabled)
{
    m_completionEnabled = enabled;
    if (!enabled)
        HideList();
}

void CWordCompletion::HideList()
{
    // A fresh list resets items, selection and scroll position together. The edit state is not
    // touched, so a proposal still selected there stays until the caller removes or accepts it.
    m_list = CCandidateList();
    m_completionShown = false;
}

wxString CWordCompletion::GetCurrentWord(const CEditState& edit)
{
    const size_t caret = static_cast<size_t>(std::clamp(edit.from, 0L, edit.Length()));
    size_t start = caret;
    // Only spaces and line ends stop the walk; tabs and punctuation belong to the word, so "(pan"
    // is returned with its parenthesis.
    while (start > 0 && edit.text[start - 1] != ' ' && !IsEnter(edit.text[start - 1]))
        --start;
    return edit.text.Mid(start, caret - start);
}

// An empty word is a prefix of everything, so it makes the whole list candidates.
CWordCompletion::CCandidates CWordCompletion::FindCandidates(const wxString& word,
                                                             const wxString& selected) const
{
    CCandidates result;
    // Any word that begins with the typed one, then back to the first of them.
    long low = 0;
    // Signed, because an empty list gives -1 here and the loop must then not run.
    long high = static_cast<long>(m_words.size()) - 1;
    long found = -1;
    while (low <= high && found < 0)
    {
        const long middle = (low + high) / 2;
        const int order = ComparePrefix(m_words[middle], word);
        if (order == 0)
            found = middle;
        else if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    if (found < 0)
        return result;
    while (found > 0 && ComparePrefix(m_words[found - 1], word) == 0)
        --found;

    const wxString* greater = nullptr;
    const wxString* smaller = nullptr;
    for (size_t i = static_cast<size_t>(found); i < m_words.size(); ++i)
    {
        if (ComparePrefix(m_words[i], word) != 0)
            continue;
        result.words.push_back(m_words[i]);
        // The first greater tail is the nearest one in list order, so later words are only
        // collected. With "panel" and "pantry" after "pan", nothing selected proposes "el", "el"
        // leads to "try", and "try" finds nothing greater and wraps to "el".
        if (greater)
            continue;
        const int order = Compare(m_words[i].Mid(word.length()), selected);
        if (order > 0)
            greater = &m_words[i];
        else if (order < 0 && !smaller)
            smaller = &m_words[i];
    }
    if (greater)
        result.proposal = greater->Mid(word.length());
    else if (smaller)
        result.proposal = smaller->Mid(word.length());
    else if (result.words.size() > 1)
        result.proposal = result.words.front();
    return result;
}

void CWordCompletion::ShowCompletion(CEditState& edit, bool advance)
{
    const wxString word = GetCurrentWord(edit);
    const wxString selected = edit.from < edit.to ? edit.Selected() : wxString();
    CCandidates candidates = FindCandidates(word, selected);
    const wxString proposal = advance ? candidates.proposal : selected;
    m_completionShown = true;

    if (candidates.words.empty())
    {
        // Nothing to insert; the list (when up) scrolls to where the word would stand.
        if (m_list.exists)
        {
            m_list.selection = -1;
            const auto after =
                std::find_if(m_list.items.begin(), m_list.items.end(),
                             [&word](const wxString& item) { return item.CmpNoCase(word) > 0; });
            if (after != m_list.items.end())
                m_list.top = static_cast<int>(after - m_list.items.begin());
        }
        return;
    }

    // Without advance this puts the selected text back unchanged, which still refreshes the list
    // for a word whose length has changed.
    edit.ReplaceSelection(proposal, true);
    if (!m_showList)
        return;

    m_list.exists = true;
    m_list.items = m_listAllWords ? m_words : std::move(candidates.words);
    // Needed even for sorted input: a case-sensitive word list does not have the case-blind order
    // the list shows.
    std::stable_sort(m_list.items.begin(), m_list.items.end(),
                     [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
    // Three items give 4 rows, 3 of them visible; twelve items are capped at 10 rows, 9 visible.
    m_list.rows = std::min(static_cast<int>(m_list.items.size()) + 1, MaxListRows);
    // Counts back from the start of the selected proposal: with it at 7 and a word of 3 letters,
    // the word starts at 4.
    m_list.anchor = edit.from - static_cast<long>(word.length());
    m_list.selection = -1;
    m_list.top = 0;

    // The item that reads as the word with the proposal: the first that begins so, case ignored.
    const wxString chosen = (word + proposal).Lower();
    const auto match =
        std::find_if(m_list.items.begin(), m_list.items.end(),
                     [&chosen](const wxString& item) { return item.Lower().StartsWith(chosen); });
    if (match != m_list.items.end())
        SelectListItem(static_cast<int>(match - m_list.items.begin()));
}

void CWordCompletion::SelectListItem(int index)
{
    m_list.selection = index;
    // Scrolls no further than needed to bring the item into view: with 9 visible rows and top 0,
    // index 12 moves top to 4, showing 4 to 12.
    const int visible = m_list.VisibleRows();
    if (index < m_list.top)
        m_list.top = index;
    else if (index >= m_list.top + visible)
        m_list.top = index - visible + 1;
}

void CWordCompletion::MoveListSelection(int key)
{
    const int count = static_cast<int>(m_list.items.size());
    if (count == 0)
        return;
    SelectListItem(NextListIndex(key, m_list.selection, count, m_list.VisibleRows(), false));
}

CWordCompletion::Next CWordCompletion::OnChar(CEditState& edit, wxUniChar character, bool control,
                                              wxString* statusWord)
{
    // Read before any edit, so it lacks the character being typed. The first letter of a word
    // therefore finds it empty and brings up no proposal.
    const wxString word = GetCurrentWord(edit);
    if (statusWord)
        *statusWord = word;

    // Completion switched off offers nothing, not even the list of the word so far. A proposal
    // already shown stays as the user sees it: the character below takes it or narrows it.
    const bool endsWord = character == '\b' || character == ' ' || character == '\t' || IsEnter(character);
    if (!word.empty() && !endsWord && m_completionEnabled)
    {
        if (!m_completionShown)
            ShowCompletion(edit, true);
    }
    else
        HideList();
    if (!m_completionEnabled)
        return Next::Default;

    if (character == ' ' && control)
    {
        // HideList above left the selection in the edit state, so pressing Ctrl+Space again moves
        // on to the next candidate.
        ShowCompletion(edit, true);
        return Next::Handled;
    }
    if (m_completionShown)
    {
        m_completionShown = false;
        if (wxIsalpha(character))
        {
            // The letter must replace the proposal first, because ShowCompletion reads the word
            // back from the text.
            edit.ReplaceSelection(wxString(character), false);
            ShowCompletion(edit, true);
            return Next::Handled;
        }
        // Any other character takes the proposal and follows it.
        edit.CollapseToEnd();
        HideList();
        return Next::Default;
    }
    if (character == ' ' && m_learnOnSpace)
    {
        // Trims non-letters from both ends but keeps those inside: "(pan)," is learnt as "pan",
        // while "(a)" leaves one letter and is skipped.
        size_t first = 0;
        size_t last = word.length();
        while (first < last && !wxIsalpha(word[first]))
            ++first;
        while (last > first && !wxIsalpha(word[last - 1]))
            --last;
        if (last - first >= 2)
            AddWord(word.Mid(first, last - first));
    }
    m_completionShown = false;
    return Next::Default;
}

CWordCompletion::Next CWordCompletion::OnKeyDown(CEditState& edit, int key, bool control)
{
    if (!m_list.exists)
        return Next::Default;
    switch (key)
    {
    case WXK_TAB:
        edit.CollapseToEnd();
        HideList();
        return Next::Handled;
    case WXK_ESCAPE:
    case WXK_DELETE:
        HideList();
        edit.ReplaceSelection(wxString(), false);
        return Next::Handled;
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_END:
    case WXK_HOME:
    case WXK_UP:
    case WXK_DOWN:
    {
        // A key that leaves the selection where it was must not rewrite the text.
        const int before = m_list.selection;
        MoveListSelection(key);
        if (m_list.selection != before)
            OnListSelChange(edit, m_list.selection);
        return Next::Handled;
    }
    case WXK_LEFT:
        if (GetCurrentWord(edit).empty())
        {
            edit.ReplaceSelection(wxString(), false);
            HideList();
            return Next::Handled;
        }
        // Moves the last letter of the word into the selection without changing the text: "pan"
        // with "el" selected becomes "pa" with "nel" selected, and the candidates widen to match
        // "pa".
        --edit.from;
        ShowCompletion(edit, false);
        return Next::Handled;
    case WXK_RIGHT:
        if (control)
        {
            edit.CollapseToEnd();
            HideList();
            return Next::Handled;
        }
        if (edit.from < edit.Length())
            ++edit.from;
        // With nothing selected, moving the start would pass the end, so the end is pulled along.
        edit.to = std::max(edit.to, edit.from);
        ShowCompletion(edit, false);
        return Next::Handled;
    default:
        return Next::Default;
    }
}

void CWordCompletion::OnListSelChange(CEditState& edit, int index)
{
    if (index < 0 || index >= static_cast<int>(m_list.items.size()))
        return;
    m_list.selection = index;
    const wxString word = GetCurrentWord(edit);
    // Only the tail is inserted, so the letters already typed keep their case: "PAN" with the item
    // "panel" becomes "PANel".
    edit.ReplaceSelection(m_list.items[index].Mid(word.length()), true);
}

void CWordCompletion::ScrollList(int rows)
{
    if (!m_list.exists)
        return;
    // The highest top that still fills the view: 12 items with 9 visible stop at 3. The floor of 0
    // keeps the clamp's range valid for short lists.
    const int last = std::max(0, static_cast<int>(m_list.items.size()) - m_list.VisibleRows());
    m_list.top = std::clamp(m_list.top + rows, 0, last);
}

void CWordCompletion::OnDoubleClick(const wxString& selected)
{
    if (!m_learnOnDoubleClick)
        return;
    wxString word = selected;
    // Strips the end only, so "pan) =" becomes "pan". If nothing remains, AddWord ignores the
    // empty word.
    while (!word.empty() && wxString(" ()=").Find(word.Last()) != wxNOT_FOUND)
        word.RemoveLast();
    AddWord(word);
}

} // namespace panlark
