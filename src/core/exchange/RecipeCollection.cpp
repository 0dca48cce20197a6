#include "core/exchange/RecipeCollection.h"

#include "core/xml/Markup.h"

namespace panlark
{

bool IsRecipeCollection(const wxString& text)
{
    CMarkup xml;
    return xml.SetDoc(text) && xml.FindElem("PKX");
}

std::vector<CRecipePiece> SplitRecipeCollection(const wxString& text)
{
    const wxString open = "<RECIPE>";
    const wxString close = "</RECIPE>";
    std::vector<CRecipePiece> pieces;
    size_t start = text.find(open);
    while (start != wxString::npos)
    {
        const size_t closing = text.find(close, start + open.length());
        if (closing == wxString::npos)
        {
            pieces.push_back({start, open});
            break;
        }
        const size_t end = closing + close.length();
        pieces.push_back({start, text.substr(start, end - start)});
        start = text.find(open, end);
    }
    return pieces;
}

} // namespace panlark
