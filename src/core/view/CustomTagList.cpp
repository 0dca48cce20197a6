/*
 * Holds the custom tags as a sorted list in memory and mirrors it into the settings' ck slots.
 * LoadFromSettings fills the list; Add and Delete change it and then call Store, which rewrites
 * every slot and saves. Load first: the constructor leaves the list empty, so an Add before
 * loading would replace the stored tags with the new one alone.
 */
#include "core/view/CustomTagList.h"

#include "core/db/CaseFolding.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Utils.h"

#include <algorithm>

namespace panlark
{

namespace
{

// The order of the list, letter case aside (in every alphabet, as the user reads it).
bool TagBefore(const wxString& a, const wxString& b)
{
    return CompareFolded(a, b) < 0;
}

bool SameTag(const wxString& a, const wxString& b)
{
    return SameFolded(a, b);
}

} // namespace

CCustomTagList::CCustomTagList(CApplicationSettings& settings, CUserPrompt& prompt)
    : m_settings(settings), m_prompt(prompt)
{
}

void CCustomTagList::LoadFromSettings()
{
    m_tags.clear();
    for (const wxString& stored : m_settings.ck)
    {
        const wxString tag = Trimmed(stored);
        if (!tag.empty())
            m_tags.push_back(tag);
    }
    // Add searches this order by halves, so the list must be sorted with the same TagBefore that
    // it uses.
    std::ranges::stable_sort(m_tags, TagBefore);
}

bool CCustomTagList::CanAdd() const
{
    // The entry is tested untrimmed, so blanks alone enable the button; Add then answers
    // NothingTyped.
    return !m_entry.empty() && m_tags.size() <= static_cast<size_t>(kMaxTags);
}

CCustomTagList::AddResult CCustomTagList::Add()
{
    const wxString text = Trimmed(m_entry);
    if (text.empty())
        return AddResult::NothingTyped;
    // The limit is tested before the duplicate search, so in a full list even a tag already there
    // is answered with Full.
    if (m_tags.size() >= static_cast<size_t>(kMaxTags))
    {
        m_prompt.Message("You have reached the maximum number of custom tags.  Please delete one first.",
                         CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
        return AddResult::Full;
    }
    // From here on the entry is emptied whatever the outcome; the trimmed copy in text serves the
    // search, the message and the insertion.
    m_entry.clear();
    if (Find(text) >= 0)
    {
        m_prompt.Message("You've already added '" + text + "' to your custom tag list.",
                         CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
        return AddResult::AlreadyThere;
    }
    m_tags.insert(std::ranges::upper_bound(m_tags, text, TagBefore), text);
    Store();
    return AddResult::Added;
}

bool CCustomTagList::Delete(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_tags.size())
    {
        m_prompt.Message("No item selected.", CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                         CUserPrompt::Icon::Warning);
        return false;
    }
    m_tags.erase(m_tags.begin() + index);
    Store();
    return true;
}

int CCustomTagList::Find(const wxString& text) const
{
    const auto found = std::ranges::find_if(m_tags, [&](const wxString& tag) { return SameTag(tag, text); });
    return found == m_tags.end() ? -1 : static_cast<int>(found - m_tags.begin());
}

void CCustomTagList::Store()
{
    // With three tags, slots 0 to 2 take them and the others become empty, so a deleted tag leaves
    // no copy behind in a later slot.
    for (size_t i = 0; i < m_settings.ck.size(); ++i)
        m_settings.ck[i] = i < m_tags.size() ? m_tags[i] : wxString();
    m_settings.SaveCustomTags();
}

} // namespace panlark
