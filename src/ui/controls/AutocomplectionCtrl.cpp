/*
 * Completes words in a multi-line text box, with the candidates in a pop-up near the word. Keys
 * and clicks on the list go through ChangeEdit, which lets the model work on a copy of the edit
 * state, writes the result back and calls SyncList to make the pop-up match. The model's answer,
 * Handled or Default, decides whether the text box still gets the key. The list's contents,
 * selection and scroll position belong to the model; the windows only mirror them and are made
 * when first needed.
 */
#include "ui/controls/AutocomplectionCtrl.h"

#include "ui/controls/EditStateSync.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/vlbox.h>

#include <algorithm>

namespace panlark
{

// The candidate list: the model's items drawn one a row. It never takes the focus, so that the
// keys stay in the text box.
class CCandidateListBox : public wxVListBox
{
public:
    explicit CCandidateListBox(wxWindow* parent) : wxVListBox(parent, CWordCompletion::ListId) {}

    void SetItems(const std::vector<wxString>& items)
    {
        // The texts are stored before the count is set, so that each row the box may ask to draw
        // has one.
        m_items = items;
        SetItemCount(m_items.size());
        RefreshAll();
    }
    wxString GetString(size_t n) const { return n < m_items.size() ? m_items[n] : wxString(); }
    // The 4 extra pixels leave 2 above and 2 below the centred text. SyncList uses the same height
    // to size the pop-up.
    int RowHeight() const { return GetCharHeight() + 4; }

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                       : wxSYS_COLOUR_LISTBOXTEXT));
        dc.DrawText(m_items[n], rect.x + 2, rect.y + (rect.height - dc.GetCharHeight()) / 2);
    }
    wxCoord OnMeasureItem(size_t) const override { return RowHeight(); }

private:
    std::vector<wxString> m_items;
};

} // namespace panlark

using panlark::CEditState;
using panlark::CWordCompletion;

namespace
{

// In pixels, whatever the length of the words.
constexpr int kListWidth = 100;

} // namespace

CAutocomplectionCtrl::CAutocomplectionCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style | wxTE_MULTILINE | wxTE_RICH2)
{
    Bind(wxEVT_CHAR, &CAutocomplectionCtrl::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CAutocomplectionCtrl::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &CAutocomplectionCtrl::OnMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CAutocomplectionCtrl::OnMouseDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CAutocomplectionCtrl::OnDoubleClick, this);
    Bind(wxEVT_MOUSEWHEEL, &CAutocomplectionCtrl::OnMouseWheel, this);
    Bind(wxEVT_KILL_FOCUS, &CAutocomplectionCtrl::OnKillFocus, this);
}

CAutocomplectionCtrl::~CAutocomplectionCtrl()
{
    // The list box is the pop-up's child and goes with it.
    if (m_popup)
        m_popup->Destroy();
}

void CAutocomplectionCtrl::GetWords(wxArrayString& words) const
{
    words.clear();
    for (const wxString& word : m_model.Words())
        words.push_back(word);
}

void CAutocomplectionCtrl::SetShowList(bool show)
{
    m_model.SetShowList(show);
    SyncList();
}

void CAutocomplectionCtrl::SetCompletionEnabled(bool enabled)
{
    m_model.SetCompletionEnabled(enabled);
    SyncList();
}

void CAutocomplectionCtrl::HideList()
{
    m_model.HideList();
    SyncList();
    Refresh();
}

// The result is always true, so it does not tell whether there is a word at the caret.
bool CAutocomplectionCtrl::GetCurrentWord(wxString& word) const
{
    word = CWordCompletion::GetCurrentWord(panlark::ReadEditState(*this));
    return true;
}

void CAutocomplectionCtrl::ShowCompletion(bool advance)
{
    ChangeEdit(
        [this, advance](CEditState& edit)
        {
            m_model.ShowCompletion(edit, advance);
            // Required by ChangeEdit's signature; no key is waiting for the answer here.
            return CWordCompletion::Next::Handled;
        });
}

// The control stays untouched until change has returned, and WriteEditState then gets the states
// before and after. SyncList must follow the write, because it looks up the anchor's place in the
// control's new text.
CWordCompletion::Next
CAutocomplectionCtrl::ChangeEdit(const std::function<CWordCompletion::Next(CEditState&)>& change)
{
    const CEditState before = panlark::ReadEditState(*this);
    CEditState after = before;
    const CWordCompletion::Next next = change(after);
    panlark::WriteEditState(*this, before, after);
    SyncList();
    return next;
}

wxVListBox* CAutocomplectionCtrl::GetCandidateList() const
{
    return m_popup && m_popup->IsShown() ? m_list : nullptr;
}

void CAutocomplectionCtrl::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    wxUniChar character = event.GetUnicodeKey();
    const bool control = event.ControlDown();
    // Ctrl+Space may arrive as a space or as code 0. It is tested before the branch below, which
    // would pass it on as a shortcut.
    if (control && (code == WXK_SPACE || code == 0))
        character = ' ';
    else if (control || event.AltDown())
    {
        // Shortcuts (copy, paste, select all) are the text box's.
        event.Skip();
        return;
    }
    else if (code == WXK_BACK)
        character = '\b';
    else if (code == WXK_TAB)
        character = '\t';
    else if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER)
        character = '\r';
    else if (character == WXK_NONE || character < 32 || character == WXK_DELETE)
    {
        // Keys without a printable character, such as the arrows, are left to the text box. While
        // a list exists, OnKeyDown has offered them to the model first.
        event.Skip();
        return;
    }

    wxString word;
    const auto next =
        ChangeEdit([&](CEditState& edit) { return m_model.OnChar(edit, character, control, &word); });
    // If the model sets no word, the empty text clears the status field.
    ShowStatusWord(word);
    // The model sees the text as it was before this key. On Default the text box then carries out
    // the key itself.
    if (next == CWordCompletion::Next::Default)
        event.Skip();
}

void CAutocomplectionCtrl::OnKeyDown(wxKeyEvent& event)
{
    if (!m_model.List().exists)
    {
        event.Skip();
        return;
    }
    const auto next = ChangeEdit(
        [&](CEditState& edit) { return m_model.OnKeyDown(edit, event.GetKeyCode(), event.ControlDown()); });
    // A key the model handled is not skipped, so no character event follows and OnChar does not
    // see it a second time.
    if (next == CWordCompletion::Next::Default)
        event.Skip();
}

void CAutocomplectionCtrl::OnMouseDown(wxMouseEvent& event)
{
    // The click may move the caret away from the word the candidates were for.
    HideList();
    event.Skip();
}

void CAutocomplectionCtrl::OnDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    // The text box selects the word once it has handled the click.
    CallAfter(
        [this]
        {
            if (m_model.IsLearnOnDoubleClick())
                m_model.OnDoubleClick(GetStringSelection());
        });
}

void CAutocomplectionCtrl::OnMouseWheel(wxMouseEvent& event)
{
    // While the list exists the wheel scrolls it instead of the text. A zero delta goes to the
    // text box, as it cannot be divided by.
    if (!m_model.List().exists || event.GetWheelDelta() == 0)
    {
        event.Skip();
        return;
    }
    // One notch up, 120 / 120 with 3 lines per action, gives ScrollList(-3), towards the first
    // candidate.
    m_model.ScrollList(-event.GetWheelRotation() / event.GetWheelDelta() * event.GetLinesPerAction());
    SyncList();
}

void CAutocomplectionCtrl::OnKillFocus(wxFocusEvent& event)
{
    HideList();
    event.Skip();
}

void CAutocomplectionCtrl::OnListChosen(int index)
{
    ChangeEdit(
        [this, index](CEditState& edit)
        {
            m_model.OnListSelChange(edit, index);
            return CWordCompletion::Next::Handled;
        });
    // Typing should go on in the text box after a choice made with the mouse.
    SetFocus();
}

void CAutocomplectionCtrl::SyncList()
{
    const panlark::CCandidateList& list = m_model.List();
    if (!list.exists)
    {
        // The pop-up is hidden, not destroyed, so that the next list can use it again.
        if (m_popup && m_popup->IsShown())
            m_popup->Hide();
        return;
    }
    if (!m_popup)
    {
        m_popup = new wxPopupWindow(this, wxBORDER_SIMPLE);
        m_list = new panlark::CCandidateListBox(m_popup);
        m_list->SetFont(GetParent()->GetFont());
        // Only the user's choice sends this event; SetSelection below does not, so syncing the
        // list cannot choose an entry.
        m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { OnListChosen(event.GetSelection()); });
    }
    m_list->SetItems(list.items);
    // The selection has to be a valid row, so it is set after the items.
    m_list->SetSelection(list.selection);
    // A negative top would turn into a huge row number in the cast.
    m_list->ScrollToRow(static_cast<size_t>(std::max(list.top, 0)));

    // Under the word: its first letter's place, moved down by a tenth of the box's height and at
    // least by a line.
    wxPoint at = PositionToCoords(list.anchor);
    // The text box gives wxDefaultPosition when it cannot place the anchor; its top-left corner is
    // used instead.
    if (at == wxDefaultPosition)
        at = wxPoint(0, 0);
    const int rowHeight = m_list->RowHeight();
    // With rows of 20 pixels, a box 300 high moves the list down by 30, while a box 100 high would
    // give only 10 and so uses 20.
    at.y += std::max(GetClientSize().y / 10, rowHeight);
    // The 2 extra pixels make room for the pop-up's border.
    const wxSize size(kListWidth, list.rows * rowHeight + 2);
    m_popup->SetSize(wxRect(ClientToScreen(at), size));
    m_list->SetSize(m_popup->GetClientSize());
    if (!m_popup->IsShown())
        m_popup->Show();
}

void CAutocomplectionCtrl::ShowStatusWord(const wxString& word) const
{
    // The word is shown only if the top window is a frame with a status bar; SetStatusText must
    // not be called on a frame without one.
    auto* frame = dynamic_cast<wxFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (frame && frame->GetStatusBar())
        frame->SetStatusText(word, 0);
}
