/*
 * Cuts the tip table into lines, keeps those before the marker and fills in the site name; two
 * separate functions step an index round the tips as a ring.
 */
#include "core/app/TipsStringArray.h"

#include <wx/tokenzr.h>

namespace panlark
{
// The tip table the build copies in from resources/tips.txt.
extern const char* const kTipTable;
} // namespace panlark

CTipsStringArray::CTipsStringArray(const wxString& siteName)
    : CTipsStringArray(wxString::FromUTF8(panlark::kTipTable), siteName)
{
}

CTipsStringArray::CTipsStringArray(const wxString& table, const wxString& siteName)
{
    wxStringTokenizer lines(table, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens())
    {
        wxString tip = lines.GetNextToken();
        if (tip.EndsWith("\r"))
            tip.RemoveLast();
        if (tip == LastTipMarker())
            break;
        // A table ending in a line break yields one last empty token, dropped here; empty lines
        // further up stay as empty tips.
        if (tip.empty() && !lines.HasMoreTokens())
            break; // the table's final line break
        tip.Replace("@SITENAME@", siteName);
        m_tips.push_back(tip);
    }
    m_nTipCount = GetSize();
}

wxString CTipsStringArray::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_tips[static_cast<size_t>(index)] : wxString();
}

namespace panlark
{

int NextTipIndex(int index, int tipCount)
{
    if (tipCount <= 0)
        return 0;
    // Of 5 tips, 3 gives 4, while 4, -1 and 9 give 0.
    return index >= 0 && index < tipCount - 1 ? index + 1 : 0;
}

int PreviousTipIndex(int index, int tipCount)
{
    if (tipCount <= 0)
        return 0;
    // Of 5 tips, 0 and 9 both give 4.
    return index > 0 && index < tipCount ? index - 1 : tipCount - 1;
}

} // namespace panlark
