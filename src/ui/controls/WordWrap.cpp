/*
 * Fills each line greedily, measuring the whole joined candidate again for every word.
 */
#include "ui/controls/WordWrap.h"

#include <wx/dc.h>
#include <wx/tokenzr.h>

void AppendWrappedWords(const wxDC& dc, wxStringTokenizer& words, int width, std::vector<wxString>& lines)
{
    wxString line;
    while (words.HasMoreTokens())
    {
        const wxString word = words.GetNextToken();
        const wxString longer = line.empty() ? word : line + " " + word;
        // An empty line takes any word, so a wide first word leaves no blank line.
        if (!line.empty() && dc.GetTextExtent(longer).x > width)
        {
            lines.push_back(line);
            line = word;
        }
        else
            line = longer;
    }
    lines.push_back(line);
}
