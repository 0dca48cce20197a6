#pragma once

#include "core/controls/WordCompletion.h"

#include <wx/arrstr.h>
#include <wx/textctrl.h>

#include <functional>

class wxPopupWindow;
class wxVListBox;

namespace panlark
{
class CCandidateListBox;
}

// A multi-line rich text box for ingredient lines that completes the word before the caret from
// its sorted word list: the rest of the best word is inserted and selected, Ctrl+Space offers the
// next candidate, and a small list under the word (at most 10 rows, a pop-up that never takes the
// focus) shows the candidates; Up, Down, Page Up, Page Down, Home and End choose in it. Tab or
// Ctrl+Right take the proposal, Escape or Delete drop it. The word being typed is shown in the
// first pane of the main window's status bar when it has one (panlark::CWordCompletion decides).
class CAutocomplectionCtrl : public wxTextCtrl
{
public:
    CAutocomplectionCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0);
    ~CAutocomplectionCtrl() override;

    // 1 when the word went into the list; 0 for an empty word or one the list holds already.
    int AddWord(const wxString& word) { return m_model.AddWord(word); }
    bool ContainsWord(const wxString& word) const { return m_model.ContainsWord(word); }
    void ClearWords() { m_model.ClearWords(); }
    // Empties words and copies the word list into it.
    void GetWords(wxArrayString& words) const;

    // Exact or letter-case-blind order and candidates (blind at first); set it before adding words.
    void SetCaseSensitive(bool caseSensitive) { m_model.SetCaseSensitive(caseSensitive); }
    // Switching the list or completion off hides the list.
    void SetShowList(bool show);
    void SetCompletionEnabled(bool enabled);
    // A word typed before a space is learnt (at least two letters, other characters trimmed).
    void SetLearnOnSpace(bool learn) { m_model.SetLearnOnSpace(learn); }
    // A double-clicked word is learnt.
    void SetLearnOnDoubleClick(bool learn) { m_model.SetLearnOnDoubleClick(learn); }
    // The list shows every word, not only the candidates.
    void SetListAllWords(bool all) { m_model.SetListAllWords(all); }

    void HideList();
    // The word before the caret; returns true.
    bool GetCurrentWord(wxString& word) const;
    // Inserts the next proposal (advance) or keeps the selected one, and shows the list.
    void ShowCompletion(bool advance);

    // The candidate list while it is up, else nullptr.
    wxVListBox* GetCandidateList() const;
    const panlark::CWordCompletion& GetModel() const { return m_model; }

private:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnListChosen(int index);

    // Lets the model change the text box's text and selection, then shows them and the list.
    panlark::CWordCompletion::Next
    ChangeEdit(const std::function<panlark::CWordCompletion::Next(panlark::CEditState&)>& change);
    // Shows the candidate list as the model says.
    void SyncList();
    void ShowStatusWord(const wxString& word) const;

    panlark::CWordCompletion m_model;
    wxPopupWindow* m_popup = nullptr;
    panlark::CCandidateListBox* m_list = nullptr;
};
