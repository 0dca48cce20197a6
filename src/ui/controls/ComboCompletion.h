#pragma once

#include "core/controls/Completion.h"
#include "core/support/FillRow.h"

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/odcombo.h>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

class wxItemContainer;

namespace panlark
{

// A drop-down combo box (Combo: the native one, or the owner-drawn one, which takes thousands of
// items at once) whose edit field completes what the user types with the first list item beginning
// with it, the completed tail selected so that typing on replaces it (CCompletion decides).
// Delete and Backspace switch completion off until the next key.
template <class Combo>
class TCompletingCombo : public Combo
{
public:
    template <class... Args>
    explicit TCompletingCombo(Args&&... args) : Combo(std::forward<Args>(args)...)
    {
        this->Bind(wxEVT_KEY_DOWN, &TCompletingCombo::OnKeyDown, this);
        this->Bind(wxEVT_TEXT, &TCompletingCombo::OnText, this);
        this->Bind(wxEVT_SET_FOCUS, &TCompletingCombo::OnReached, this);
        this->Bind(wxEVT_COMBOBOX_DROPDOWN, &TCompletingCombo::OnReached, this);
        this->Bind(wxEVT_IDLE, &TCompletingCombo::OnIdle, this);
    }

    // Empties the list and gives it these items later: a share at each idle turn, and all that
    // are left at once when the user reaches the box (focus, a key, the drop-down) or FillNow is
    // called. The toolkit inserts items one at a time, so a long list (every ingredient keyword)
    // filled at once holds up whatever shows next. The edit field keeps its text.
    void SetItemsLater(std::vector<wxString> items)
    {
        const wxString shown = this->GetValue();
        this->Clear();
        this->ChangeValue(shown);
        m_later = std::move(items);
        m_laterNext = 0;
    }

    // The rows' texts, later.
    void SetItemsLater(const CFillRows& rows)
    {
        std::vector<wxString> texts;
        texts.reserve(rows.size());
        for (const CFillRow& row : rows)
            texts.push_back(row.text);
        SetItemsLater(std::move(texts));
    }

    // Puts every item still waiting into the list now.
    void FillNow() { AppendLater(m_later.size()); }

    // Completes the edit field as it stands now, as an edit by the user does.
    void CompleteEdit()
    {
        if (!m_completion.IsEnabled())
            return;
        FillNow();
        CEditState typed;
        typed.text = this->GetValue();
        this->GetSelection(&typed.from, &typed.to);
        std::vector<wxString> items;
        items.reserve(this->GetCount());
        for (unsigned i = 0; i < this->GetCount(); ++i)
            items.push_back(this->GetString(i));
        const CEditState completed = m_completion.Complete(items, typed);
        if (completed == typed)
            return;
        m_completing = true;
        if (completed.text != typed.text)
            this->ChangeValue(completed.text);
        this->SetSelection(completed.from, completed.to);
        if constexpr (std::is_base_of_v<wxOwnerDrawnComboBox, Combo>)
        {
            // The owner-drawn list does not follow its edit field: the item the field names is
            // chosen, as the native box does.
            if (const int item = this->FindString(completed.text, true); item != wxNOT_FOUND)
                this->GetVListBoxComboPopup()->SetSelection(item);
        }
        m_completing = false;
    }

    bool IsCompletionEnabled() const { return m_completion.IsEnabled(); }
    // A box of units keeps the case typed (CCompletion::KeepTypedCase).
    void KeepTypedCase(bool keep) { m_completion.KeepTypedCase(keep); }
    // The chosen item's text, not the selected part of the edit field.
    wxString GetStringSelection() const { return wxItemContainerImmutable::GetStringSelection(); }

private:
    // Items put into the list at one idle turn.
    static constexpr size_t kIdleShare = 64;

    void AppendLater(size_t count)
    {
        if (m_laterNext >= m_later.size())
            return;
        const size_t end = std::min(m_later.size(), m_laterNext + count);
        wxArrayString share;
        share.reserve(end - m_laterNext);
        for (size_t i = m_laterNext; i < end; ++i)
            share.push_back(m_later[i]);
        this->Append(share);
        m_laterNext = end;
        if (m_laterNext == m_later.size())
        {
            m_later.clear();
            m_laterNext = 0;
        }
    }

    void OnReached(wxEvent& event)
    {
        FillNow();
        event.Skip();
    }

    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        if (m_later.empty())
            return;
        AppendLater(kIdleShare);
        if (!m_later.empty())
            event.RequestMore();
    }

    void OnKeyDown(wxKeyEvent& event)
    {
        FillNow();
        const int key = event.GetKeyCode();
        m_completion.KeyPressed(key == WXK_BACK || key == WXK_DELETE || key == WXK_NUMPAD_DELETE);
        event.Skip();
    }

    void OnText(wxCommandEvent& event)
    {
        event.Skip();
        // The toolkit is still inside the edit that sent this: complete once it is done with it.
        if (m_completing || m_pending || !m_completion.IsEnabled())
            return;
        m_pending = true;
        this->CallAfter(
            [this]
            {
                m_pending = false;
                CompleteEdit();
            });
    }

    CCompletion m_completion;
    std::vector<wxString> m_later;
    size_t m_laterNext = 0;
    bool m_completing = false;
    bool m_pending = false;
};

} // namespace panlark

// The native drop-down combo box with completion.
class CComboCompletion : public panlark::TCompletingCombo<wxComboBox>
{
public:
    CComboCompletion(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = 0);
};

// Empties the target and gives it the source's items in order, each with its item data (the ids
// the fills store). Returns 0.
int CopyComboContents(const wxItemContainer& source, wxItemContainer& target);
