/*
 * Filters a list of entries by what is typed, moves a selection through the matches and works out
 * the field's new text when one is taken. TextChanged picks the text to complete by mode and
 * passes it to FindString, which copies matches from m_search to m_display. HandleKey and
 * TakeSelected both end in Take, which builds the new edit state but leaves setting it to the
 * caller. The selection and top row index m_display, while FindStringExact and GetText work on
 * m_search.
 */
#include "core/controls/SuggestionList.h"

#include "core/controls/ListKeys.h"

#include <wx/defs.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

namespace panlark
{

namespace
{

void SortWithoutCase(std::vector<wxString>& texts)
{
    // The sort is stable, so entries that differ only in letter case keep their order.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
}

} // namespace

void CSuggestionList::SetMode(unsigned mode)
{
    // Opening on a key alone would offer nothing to complete: it completes the whole text too.
    m_mode = mode == ModeOpenOnKey ? (ModeOpenOnKey | ModeWholeText) : mode;
    if (m_mode & ModePath)
        m_separators = "/";
}

void CSuggestionList::SetSearchList(const std::vector<wxString>& texts)
{
    RemoveSearchAll();
    m_search = texts;
    SortWithoutCase(m_search);
}

void CSuggestionList::RemoveSearchAll()
{
    m_search.clear();
    m_display.clear();
    m_shown = false;
    m_selection = -1;
    m_top = 0;
}

void CSuggestionList::SetStartDirectory(const wxString& folder)
{
    if (m_mode & ModeFileNames)
        ReadDirectory(folder);
}

void CSuggestionList::ReadDirectory(const wxString& path)
{
    wxString folder = path;
    // Cuts the path after its last slash: "/home/re" gives "/home/".
    if (!folder.EndsWith("/"))
        folder = path.Left(path.rfind('/') == wxString::npos ? 0 : path.rfind('/') + 1);
    // Only a path without a slash gets here with no ending slash; its folder part is empty and
    // becomes "/".
    if (!folder.EndsWith("/"))
        folder += "/";
    // An empty list is read again even for the same folder, so a folder that could not be opened
    // gets another try.
    if (folder == m_lastFolder && !m_search.empty())
        return;
    m_search.clear();
    m_lastFolder = folder;

    // A folder that cannot be read lists nothing; the toolkit must not report it in a window.
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    // Names come in the order the directory gives them; FindString and CopyList sort the copy that
    // is shown.
    const auto add = [&](int kind, const wxString& ending)
    {
        wxString name;
        for (bool more = dir.GetFirst(&name, wxString(), kind); more; more = dir.GetNext(&name))
            m_search.push_back(((m_mode & ModeFileNames) ? name : folder + name) + ending);
    };
    // Without wxDIR_HIDDEN the names beginning with "." stay out, as hidden entries do.
    if (!(m_mode & ModeNoFolders))
        add(wxDIR_DIRS, "/");
    if (!(m_mode & ModeNoFiles))
        add(wxDIR_FILES, wxString());
}

void CSuggestionList::SetVisibleCount(int rows)
{
    // At least one row is needed: with 0, SelectItem would put the top row just past the
    // selection.
    m_visible = std::max(rows, 1);
    SelectItem(-1);
}

void CSuggestionList::SetTopIndex(int top)
{
    // With 12 entries and 8 rows the last top row is 4; a list that fits stays at 0.
    const int last = std::max(0, static_cast<int>(m_display.size()) - m_visible);
    m_top = std::clamp(top, 0, last);
}

int CSuggestionList::FindString(int start, const wxString& text)
{
    if (start >= static_cast<int>(m_search.size()) || text.empty())
    {
        Hide();
        return -1;
    }
    // The old count is taken before clearing. After a search without matches it is 0, so the next
    // match starts with nothing selected.
    const size_t before = m_display.size();
    m_display.clear();
    const wxString upper = text.Upper();
    for (size_t i = static_cast<size_t>(std::max(start + 1, 0)); i < m_search.size(); ++i)
    {
        if (m_search[i].Upper().StartsWith(upper))
            m_display.push_back(m_search[i]);
    }
    if (m_display.empty())
    {
        Hide();
        return 1;
    }
    m_shown = true;
    // When the count is unchanged the selected index is kept, and it is still within the list.
    if (m_display.size() != before)
        m_selection = -1;
    SortWithoutCase(m_display);
    SetTopIndex(m_top);
    return 0;
}

void CSuggestionList::CopyList()
{
    const size_t before = m_display.size();
    m_display = m_search;
    SortWithoutCase(m_display);
    if (m_display.size() != before)
        m_selection = -1;
    m_shown = !m_display.empty();
    SetTopIndex(m_top);
}

void CSuggestionList::SelectItem(int index)
{
    if (index >= 0 && index < static_cast<int>(m_display.size()))
        m_selection = index;
    if (m_selection < 0)
        return;
    // Scrolls just far enough: with 8 rows from top 0, selecting entry 9 makes 2 the top row, so
    // rows 2 to 9 show.
    if (m_selection < m_top)
        m_top = m_selection;
    else if (m_selection >= m_top + m_visible)
        m_top = m_selection - m_visible + 1;
}

wxString CSuggestionList::SelectKey(int key)
{
    const int count = static_cast<int>(m_display.size());
    if (count == 0)
        return wxString();
    // A page is the number of visible rows, and the selection goes round at both ends. The result
    // lies within the list, so it can index m_display directly.
    SelectItem(NextListIndex(key, m_selection, count, m_visible, true));
    return m_display[m_selection];
}

wxString CSuggestionList::GetString() const
{
    if (m_selection >= 0 && m_selection < static_cast<int>(m_display.size()))
        return m_display[m_selection];
    return m_display.empty() ? wxString() : m_display.front();
}

int CSuggestionList::FindStringExact(int start, const wxString& text) const
{
    for (size_t i = static_cast<size_t>(std::max(start + 1, 0)); i < m_search.size(); ++i)
    {
        if (m_search[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

wxString CSuggestionList::GetText(int index) const
{
    return index >= 0 && index < static_cast<int>(m_search.size()) ? m_search[index] : wxString();
}

std::pair<long, long> CSuggestionList::WordAround(const wxString& text, long caret) const
{
    // With "/" as separator, "soup/stew" and caret 6 give 5 and 9, the word "stew". Without
    // separators the word is the whole text.
    long start = std::clamp(caret, 0L, static_cast<long>(text.length()));
    long end = start;
    while (start > 0 && m_separators.Find(text[start - 1]) == wxNOT_FOUND)
        --start;
    while (end < static_cast<long>(text.length()) && m_separators.Find(text[end]) == wxNOT_FOUND)
        ++end;
    return {start, end};
}

void CSuggestionList::TextChanged(const wxString& text, long caret)
{
    if (m_mode & ModeFileNames)
        FindString(-1, text);
    else if (m_mode & ModePath)
    {
        if (!text.empty() && caret == static_cast<long>(text.length()))
        {
            // The folder is read only when the typed path exists. Typing "/home/" loads its
            // entries, and going on to "/home/re" filters those by their full paths.
            if (wxFileName::Exists(text))
                ReadDirectory(text);
            FindString(-1, text);
        }
        else
            Hide();
    }
    // This and the next test run after the branches above, and each FindString replaces the
    // earlier result, so the last mode that applies decides what is shown.
    if (m_mode & ModeWord)
    {
        const auto [start, end] = WordAround(text, caret);
        FindString(-1, text.Mid(start, end - start));
    }
    if (m_mode & ModeWholeText)
        FindString(-1, text);
}

CSuggestionList::CKeyOutcome CSuggestionList::HandleKey(int key, const CEditState& edit)
{
    CKeyOutcome outcome{false, false, edit};
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        // With the list hidden, Escape and Enter are left to the field.
        outcome.handled = m_shown;
        Hide();
        return outcome;
    }
    if (!IsListKey(key))
        return outcome;
    if (!m_shown)
    {
        if ((m_mode & ModeOpenOnKey) && edit.text.empty())
        {
            CopyList();
            // The opening key moves no selection, and it is not used up when there are no entries
            // to show.
            outcome.handled = m_shown;
        }
        return outcome;
    }
    return Take(SelectKey(key), edit);
}

CSuggestionList::CKeyOutcome CSuggestionList::TakeSelected(const CEditState& edit)
{
    if (!m_shown || m_display.empty())
        return CKeyOutcome{false, false, edit};
    return Take(GetString(), edit);
}

CSuggestionList::CKeyOutcome CSuggestionList::Take(const wxString& entry, const CEditState& edit)
{
    CKeyOutcome outcome{true, true, edit};
    SelectItem(-1);
    if (m_mode & (ModeWholeText | ModePath | ModeFileNames))
    {
        wxString text = entry;
        // "/home/recipes/" is taken as "/home/recipes", while the root "/" stays whole.
        if ((m_mode & ModePath) && text.length() > 1 && text.EndsWith("/"))
            text.RemoveLast();
        const long end = static_cast<long>(text.length());
        outcome.edit = CEditState{text, end, end};
    }
    else if (m_mode & ModeWord)
    {
        // The inserted entry spans from to to, so the next arrow key finds the word again at its
        // end and replaces it.
        const auto [start, end] = WordAround(edit.text, edit.to);
        outcome.edit.text = edit.text.Left(start) + entry + edit.text.Mid(end);
        outcome.edit.from = start;
        outcome.edit.to = start + static_cast<long>(entry.length());
    }
    else
        outcome.taken = false;
    return outcome;
}

} // namespace panlark
