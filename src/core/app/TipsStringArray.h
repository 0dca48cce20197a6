#pragma once

#include <wx/string.h>

#include <vector>

// The tips of the recipe-box information dialog, in order. The program carries them as a table
// of strings, one after the other from string 5000, ending at the marker "***LAST TIP***" (which
// is not kept); "@SITENAME@" in a tip stands for the recipe web site's display name.
class CTipsStringArray
{
public:
    // The program's own tips (resources/tips.txt, built into the program).
    explicit CTipsStringArray(const wxString& siteName);
    // The tips of a table of that form, one a line; a table without the marker ends at its last
    // line.
    CTipsStringArray(const wxString& table, const wxString& siteName);

    int GetSize() const { return static_cast<int>(m_tips.size()); }
    // The tip at the index; empty outside 0 to GetSize() - 1.
    wxString GetAt(int index) const;

    static constexpr int kFirstTipId = 5000;
    static wxString LastTipMarker() { return "***LAST TIP***"; }

    // The string id of the first tip and the number of tips.
    int m_nFirstTipId = kFirstTipId;
    int m_nTipCount = 0;

private:
    std::vector<wxString> m_tips;
};

namespace panlark
{

// The tip after the index, the first after the last; the first for an index outside the tips
// (a stored index from another version). 0 when there are no tips.
int NextTipIndex(int index, int tipCount);
// The tip before the index, the last before the first; the last for an index outside the tips.
int PreviousTipIndex(int index, int tipCount);

} // namespace panlark
