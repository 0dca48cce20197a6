/*
 * Lets the text control do its own editing and applies the folder rules afterwards. For a typed
 * key the events come in order: OnKeyDown forgets the previous key, OnChar notes the new one, and
 * OnText passes the changed text to the rules and shows their answer. Enter and Tab are handled in
 * OnChar and never reach the control.
 */
#include "ui/controls/DirEdit.h"

#include "core/controls/FolderPickerRules.h"
#include "ui/controls/DirDialog.h"
#include "ui/controls/EditStateSync.h"

#include <wx/button.h>

CDirEdit::CDirEdit(CDirDialog& dialog, wxWindowID id)
    : wxTextCtrl(&dialog, id, wxString(), wxDefaultPosition, wxDefaultSize,
                 wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB),
      m_dialog(dialog)
{
    Bind(wxEVT_CHAR, &CDirEdit::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CDirEdit::OnKeyDown, this);
    Bind(wxEVT_TEXT, &CDirEdit::OnText, this);
}

void CDirEdit::OnKeyDown(wxKeyEvent& event)
{
    // A key that changed no text would otherwise stay noted, and a later change such as a paste
    // would be taken for typing.
    m_typed.reset();
    if (event.GetKeyCode() == WXK_DELETE && !event.HasAnyModifiers())
        m_typed = WXK_DELETE;
    event.Skip();
}

void CDirEdit::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (event.ControlDown() || event.AltDown())
    {
        event.Skip();
        return;
    }
    if (code == WXK_TAB)
    {
        if (event.ShiftDown())
            Navigate(wxNavigationKeyEvent::IsBackward);
        else
            m_dialog.GetOpenButton()->SetFocus();
        return;
    }
    if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == '\n')
    {
        panlark::CFolderPickerRules& rules = m_dialog.GetRules();
        rules.SetEdit(panlark::ReadEditState(*this));
        rules.OnEnter();
        m_dialog.ShowRulesState();
        return;
    }
    const wxUniChar character = code == WXK_BACK ? wxUniChar('\b') : wxUniChar(event.GetUnicodeKey());
    if (character != '\b' && (character == WXK_NONE || character < 32 || character == WXK_DELETE))
    {
        event.Skip();
        return;
    }
    // The edit inserts the character; the rules follow on the text it then has.
    m_typed = static_cast<int>(character.GetValue());
    event.Skip();
}

void CDirEdit::OnText(wxCommandEvent& event)
{
    event.Skip();
    // Without a noted key the change did not come from typing, so the rules are left out.
    if (m_applying || !m_typed)
        return;
    const int typed = *m_typed;
    m_typed.reset();
    panlark::CFolderPickerRules& rules = m_dialog.GetRules();
    rules.SetEdit(panlark::ReadEditState(*this));
    if (typed == WXK_DELETE)
        rules.AfterDelete();
    else
        rules.AfterTyping(static_cast<wxUniChar>(typed));
    // Showing the rules' state can change the text and raise wxEVT_TEXT again from inside this
    // call; the flag makes that nested event return early.
    m_applying = true;
    m_dialog.ShowRulesState();
    m_applying = false;
}
