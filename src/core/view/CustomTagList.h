#pragma once

#include "core/settings/ApplicationSettings.h"

#include <wx/string.h>

#include <vector>

class CUserPrompt;

namespace panlark
{

// The user's own tags as the My Custom Tags options page keeps them: at most 50 texts, in the
// order the page's list shows them (every letter folded, as the user reads them), with the text
// being typed. Every change is stored in the settings' ck1 ... ck50 and written at once, whatever
// becomes of the options sheet.
class CCustomTagList
{
public:
    static constexpr int kMaxTags = CApplicationSettings::kCustomTagCount;

    CCustomTagList(CApplicationSettings& settings, CUserPrompt& prompt);

    // The settings' tags, each trimmed, the empty ones left out, in the list's order. Nothing is
    // stored.
    void LoadFromSettings();

    const std::vector<wxString>& Tags() const { return m_tags; }

    // The entry text, as typed.
    const wxString& GetEntry() const { return m_entry; }
    void SetEntry(const wxString& text) { m_entry = text; }
    // Whether "Add" is enabled: some text typed, and the list not over its limit (a full list
    // still takes the click, to say why nothing is added).
    bool CanAdd() const;

    enum class AddResult
    {
        NothingTyped, // the entry is empty once trimmed: nothing happens
        Full,         // refused with a message; the entry keeps its text
        AlreadyThere, // refused with a message; the entry is emptied
        Added         // in its place in the list, stored; the entry is emptied
    };
    // Adds the entry text, trimmed.
    AddResult Add();

    // Deletes the tag at the index and stores the list; with no such tag (-1: nothing selected)
    // says "No item selected." and returns false.
    bool Delete(int index);

    // The index of the tag that reads as the text, letter case aside; -1 when there is none.
    int Find(const wxString& text) const;

private:
    // The list into ck1 ... ck(n), the rest emptied, then written.
    void Store();

    CApplicationSettings& m_settings;
    CUserPrompt& m_prompt;
    std::vector<wxString> m_tags;
    wxString m_entry;
};

} // namespace panlark
