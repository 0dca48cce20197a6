/*
 * Joins a text box or combo box to a suggestion model and the pop-up that shows it. Typing and
 * keys reach the model through handlers bound on the control; what the model decides is written
 * back to the control, m_list->Sync() makes the pop-up follow, and the parent is told with
 * EVT_ACEDIT_NOTIFY. Init has to succeed before entries are accepted. The link ends in Detach or
 * OnDestroy, whichever comes first, and m_initialised keeps the other from undoing it twice.
 */
#include "ui/controls/ACEdit.h"

#include "ui/controls/ACListWnd.h"
#include "ui/controls/EditStateSync.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>

using panlark::CSuggestionList;

wxDEFINE_EVENT(EVT_ACEDIT_NOTIFY, wxCommandEvent);

// m_entry is null when the control has no text entry interface; Init then refuses it.
CACEdit::CACEdit(wxWindow* control) : m_control(control), m_entry(dynamic_cast<wxTextEntry*>(control))
{
}

CACEdit::~CACEdit()
{
    Detach();
}

void CACEdit::Detach()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CACEdit::OnAppActivate, this);
    if (!m_control)
        return;
    m_control->Unbind(wxEVT_TEXT, &CACEdit::OnText, this);
    m_control->Unbind(wxEVT_CHAR_HOOK, &CACEdit::OnCharHook, this);
    m_control->Unbind(wxEVT_KILL_FOCUS, &CACEdit::OnKillFocus, this);
    m_control->Unbind(wxEVT_COMBOBOX_DROPDOWN, &CACEdit::OnDropDown, this);
    m_control->Unbind(wxEVT_DESTROY, &CACEdit::OnDestroy, this);
    // The control lives on in this case, and its child list would too, still referring to this
    // object and its model.
    if (m_list)
        m_list->Destroy();
    m_list = nullptr;
}

void CACEdit::Init()
{
    if (m_initialised || !m_control)
        return;
    m_combo = dynamic_cast<wxComboBox*>(m_control);
    if (m_combo)
        m_type = 2;
    else if (dynamic_cast<wxTextCtrl*>(m_control))
        m_type = 1;
    if (m_type < 0 || !m_entry)
        return;

    m_initialised = true;
    m_list = new CACListWnd(m_control, *this, m_model);
    m_control->Bind(wxEVT_TEXT, &CACEdit::OnText, this);
    m_control->Bind(wxEVT_CHAR_HOOK, &CACEdit::OnCharHook, this);
    m_control->Bind(wxEVT_KILL_FOCUS, &CACEdit::OnKillFocus, this);
    m_control->Bind(wxEVT_COMBOBOX_DROPDOWN, &CACEdit::OnDropDown, this);
    m_control->Bind(wxEVT_DESTROY, &CACEdit::OnDestroy, this);
    if (wxTheApp)
        wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CACEdit::OnAppActivate, this);
}

void CACEdit::SetMode(unsigned mode)
{
    // The kind is unknown until Init has run. A control that is neither kind stays at -1, so each
    // call tries again and binds nothing.
    if (m_type < 0)
        Init();
    m_model.SetMode(mode);
}

void CACEdit::SetSearchList(const std::vector<wxString>& texts)
{
    if (!m_initialised)
        return;
    m_model.SetSearchList(texts);
    m_list->Sync();
}

// There is no Sync here, unlike in SetSearchList, so adding many entries in a row does not redraw
// the pop-up each time.
void CACEdit::AddSearchString(const wxString& text)
{
    if (m_initialised)
        m_model.AddSearchString(text);
}

void CACEdit::RemoveSearchAll()
{
    if (!m_initialised)
        return;
    m_model.RemoveSearchAll();
    m_list->Sync();
}

void CACEdit::SetStartDirectory(const wxString& folder)
{
    wxBusyCursor wait;
    m_model.SetStartDirectory(folder);
}

int CACEdit::AddString(const wxString& text)
{
    return m_combo ? m_combo->Append(text) : -1;
}

int CACEdit::SetDroppedWidth(int)
{
    return -1;
}

int CACEdit::FindString(int start, const wxString& text) const
{
    if (!m_combo)
        return -1;
    const wxString lower = text.Lower();
    const int count = static_cast<int>(m_combo->GetCount());
    // A start of 2 begins at item 3, and anything below -1 is treated as -1. The search does not
    // wrap round to earlier items, and an empty text matches the first item looked at.
    for (int i = std::max(start + 1, 0); i < count; ++i)
    {
        if (m_combo->GetString(i).Lower().StartsWith(lower))
            return i;
    }
    return -1;
}

int CACEdit::SelectString(int start, const wxString& text)
{
    const int index = FindString(start, text);
    // An index of 0 or more also proves that m_combo is set, because FindString gives -1 without
    // one.
    if (index >= 0)
        m_combo->SetSelection(index);
    return index;
}

void CACEdit::ShowDropDown(bool show)
{
    if (!m_combo)
        return;
    if (show)
        m_combo->Popup();
    else
        m_combo->Dismiss();
}

void CACEdit::ResetContent()
{
    if (m_combo)
        m_combo->Clear();
}

int CACEdit::GetCurSel() const
{
    return m_combo ? m_combo->GetSelection() : -1;
}

// On failure text is left as it was. An empty item gives 0, so test for a negative result, not for
// zero.
int CACEdit::GetLBText(int index, wxString& text) const
{
    if (!m_combo || index < 0 || index >= static_cast<int>(m_combo->GetCount()))
        return -1;
    text = m_combo->GetString(index);
    return static_cast<int>(text.length());
}

void CACEdit::Notify(int what)
{
    wxWindow* parent = m_control ? m_control->GetParent() : nullptr;
    if (!parent)
        return;
    wxCommandEvent event(EVT_ACEDIT_NOTIFY, m_control->GetId());
    event.SetEventObject(m_control);
    event.SetInt(what);
    // The parent's handlers run before ProcessEvent returns, which is why OnText and Apply notify
    // last, with the list already in step.
    parent->GetEventHandler()->ProcessEvent(event);
}

void CACEdit::OnText(wxCommandEvent& event)
{
    event.Skip();
    // Text written by Apply must not be searched for again or reported as NotifyChanged, as if the
    // user had typed it.
    if (m_busy)
        return;
    const unsigned mode = m_model.GetMode();
    {
        // Reading a folder may take a moment.
        std::optional<wxBusyCursor> wait;
        // Only these two modes read folders. The enclosing block takes the busy cursor away before
        // the list is shown and the parent is told.
        if (mode & (CSuggestionList::ModePath | CSuggestionList::ModeFileNames))
            wait.emplace();
        m_model.TextChanged(m_entry->GetValue(), m_entry->GetInsertionPoint());
    }
    m_list->Sync();
    Notify(CSuggestionList::NotifyChanged);
}

void CACEdit::OnCharHook(wxKeyEvent& event)
{
    // Keys the list uses never reach the control (nor the dialog, for Escape and Enter).
    const auto outcome = m_model.HandleKey(event.GetKeyCode(), panlark::ReadEditState(*m_entry));
    if (!outcome.handled)
    {
        // An unused key goes on to the control; if it changes the text, the change comes back
        // through OnText.
        event.Skip();
        return;
    }
    Apply(outcome);
}

void CACEdit::TakeSelectedEntry()
{
    if (m_initialised)
        Apply(m_model.TakeSelected(panlark::ReadEditState(*m_entry)));
}

void CACEdit::Apply(const CSuggestionList::CKeyOutcome& outcome)
{
    // A key can be handled without an entry being taken; then the control's text stays and only
    // the list is updated.
    if (outcome.taken)
    {
        m_busy = true;
        m_entry->ChangeValue(outcome.edit.text);
        // The selection is set after the text because replacing the text moves the caret.
        m_entry->SetSelection(outcome.edit.from, outcome.edit.to);
        if (auto* text = dynamic_cast<wxTextCtrl*>(m_control))
        {
            // ChangeValue marks the control as unmodified, but a taken entry is an edit by the
            // user.
            text->MarkDirty();
            // A one-line box shows its caret itself; there, moving to it would drop the selection.
            if (text->IsMultiLine())
                text->ShowPosition(outcome.edit.to);
        }
        m_busy = false;
    }
    m_list->Sync();
    if (outcome.taken)
        Notify(CSuggestionList::NotifyTaken);
}

void CACEdit::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    m_model.Hide();
    m_list->Sync();
}

void CACEdit::OnDropDown(wxCommandEvent& event)
{
    event.Skip();
    // The combo box's own drop-down opens where the suggestions are, so the two must not show
    // together.
    m_model.Hide();
    m_list->Sync();
}

void CACEdit::OnAppActivate(wxActivateEvent& event)
{
    event.Skip();
    // Only leaving the program matters; the pop-up would otherwise stay on screen while another
    // program is in front.
    if (event.GetActive() || !m_list)
        return;
    m_model.Hide();
    m_list->Sync();
}

void CACEdit::OnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events of child windows travel up to the control as well, and those must not end the
    // link.
    if (event.GetEventObject() != m_control)
        return;
    // The list is the control's child and goes with it.
    m_list = nullptr;
    // The handlers on the control vanish with it, but the application object lives on and would
    // keep calling this one.
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CACEdit::OnAppActivate, this);
    m_initialised = false;
    m_control = nullptr;
}
