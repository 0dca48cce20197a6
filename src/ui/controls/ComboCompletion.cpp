#include "ui/controls/ComboCompletion.h"

#include <wx/ctrlsub.h>

CComboCompletion::CComboCompletion(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxComboBox(parent, id, value, pos, size, 0, nullptr, (style & ~wxCB_READONLY) | wxCB_DROPDOWN)
{
    Bind(wxEVT_KEY_DOWN, &CComboCompletion::OnKeyDown, this);
    Bind(wxEVT_TEXT, &CComboCompletion::OnText, this);
}

void CComboCompletion::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    m_completion.KeyPressed(key == WXK_BACK || key == WXK_DELETE || key == WXK_NUMPAD_DELETE);
    event.Skip();
}

void CComboCompletion::OnText(wxCommandEvent& event)
{
    event.Skip();
    // The toolkit is still inside the edit that sent this: complete once it is done with it.
    if (m_completing || m_pending || !m_completion.IsEnabled())
        return;
    m_pending = true;
    CallAfter(
        [this]
        {
            m_pending = false;
            CompleteEdit();
        });
}

void CComboCompletion::CompleteEdit()
{
    if (!m_completion.IsEnabled())
        return;
    panlark::CEditState typed;
    typed.text = GetValue();
    GetSelection(&typed.from, &typed.to);
    std::vector<wxString> items;
    for (unsigned i = 0; i < GetCount(); ++i)
        items.push_back(GetString(i));
    const panlark::CEditState completed = m_completion.Complete(items, typed);
    if (completed == typed)
        return;
    m_completing = true;
    if (completed.text != typed.text)
        ChangeValue(completed.text);
    SetSelection(completed.from, completed.to);
    m_completing = false;
}

int CopyComboContents(const wxItemContainer& source, wxItemContainer& target)
{
    target.Clear();
    for (unsigned i = 0; i < source.GetCount(); ++i)
    {
        const int index = target.Append(source.GetString(i));
        if (source.HasClientUntypedData())
            target.SetClientData(index, source.GetClientData(i));
    }
    return 0;
}
