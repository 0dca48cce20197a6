#pragma once

#include "core/controls/SuggestionList.h"

#include <vector>
#include <wx/event.h>

class CACListWnd;
class wxComboBox;
class wxTextEntry;
class wxWindow;

// Sent to the control's parent by CACEdit: the id is the control's, GetInt() says what happened
// (panlark::CSuggestionList::NotifyChanged after every change of the text by the user,
// NotifyTaken after an entry was taken from the list).
wxDECLARE_EVENT(EVT_ACEDIT_NOTIFY, wxCommandEvent);

// Gives an existing text box or combo box with an edit field a suggestion list: as the user types,
// the entries that begin with the text (or the word at the caret, or the typed path's folder
// listing, as the mode says) show in a pop-up under the control (CACListWnd), which the arrow keys
// and the mouse choose from while the keys stay in the control. The owner keeps this object for
// as long as the control lives; it stops working when the control is destroyed.
class CACEdit : public wxEvtHandler
{
public:
    explicit CACEdit(wxWindow* control);
    ~CACEdit() override;
    CACEdit(const CACEdit&) = delete;
    CACEdit& operator=(const CACEdit&) = delete;

    // Creates the list and learns the control's kind: 1 a text box, 2 a combo box, -1 neither (the
    // list then stays unused). SetMode runs it when needed.
    void Init();
    int GetControlType() const { return m_type; }

    // panlark::CSuggestionList mode flags; the default is ModeWholeText.
    void SetMode(unsigned mode = panlark::CSuggestionList::ModeWholeText);
    // The entries to offer; the three do nothing before Init.
    void SetSearchList(const std::vector<wxString>& texts);
    void AddSearchString(const wxString& text);
    void RemoveSearchAll();
    // With ModeFileNames, offers the names in the folder.
    void SetStartDirectory(const wxString& folder);

    // Combo box pass-throughs: -1 (or nothing) for a text box.
    int AddString(const wxString& text);
    // The drop-down's width cannot be set on this platform: -1.
    int SetDroppedWidth(int width);
    // The first item after start (-1: from the first) that begins with text, letter case ignored.
    int FindString(int start, const wxString& text) const;
    // Selects what FindString finds; returns its index.
    int SelectString(int start, const wxString& text);
    void ShowDropDown(bool show = true);
    void ResetContent();
    int GetCurSel() const;
    // Puts item index in text; returns its length, or -1.
    int GetLBText(int index, wxString& text) const;

    CACListWnd* GetListWnd() const { return m_list; }
    const panlark::CSuggestionList& GetModel() const { return m_model; }
    panlark::CSuggestionList& GetModel() { return m_model; }
    // The entry selected in the list (clicked) goes into the control.
    void TakeSelectedEntry();

private:
    void OnText(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnAppActivate(wxActivateEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);

    void Apply(const panlark::CSuggestionList::CKeyOutcome& outcome);
    void Notify(int what);
    void Detach();

    wxWindow* m_control;
    wxTextEntry* m_entry;
    wxComboBox* m_combo = nullptr;
    CACListWnd* m_list = nullptr;
    panlark::CSuggestionList m_model;
    int m_type = -1;
    bool m_initialised = false;
    // The control's text is being set by this object: its change events are not the user's.
    bool m_busy = false;
};
