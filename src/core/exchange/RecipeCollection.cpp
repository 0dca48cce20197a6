#include "core/exchange/RecipeCollection.h"

#include "core/exchange/TextImport.h"
#include "core/prompt/MessageValue.h"
#include "core/recipe/Recipe.h"
#include "core/xml/Markup.h"
#include "core/xml/XmlText.h"

#include <algorithm>

namespace panlark
{

namespace
{

// Where the next start tag of the element begins: "<NAME>", "<NAME/>" or "<NAME" and attributes.
size_t FindStartTag(const wxString& text, const wxString& name, size_t from)
{
    const wxString open = "<" + name;
    for (size_t at = text.find(open, from); at != wxString::npos; at = text.find(open, at + 1))
    {
        const size_t after = at + open.length();
        if (after < text.length() && (text[after] == '>' || text[after] == '/' || text[after] == ' ' ||
                                      text[after] == '\t' || text[after] == '\r' || text[after] == '\n'))
            return at;
    }
    return wxString::npos;
}

} // namespace

bool IsRecipeCollection(const wxString& text)
{
    CMarkup xml;
    if (xml.SetDoc(text))
        return xml.FindElem("PKX");
    // A document that is not whole (a file cut off): its first element decides.
    size_t at = 0;
    for (;;)
    {
        at = text.find('<', at);
        if (at == wxString::npos)
            return false;
        if (text.compare(at, 2, "<?") == 0)
            at = text.find("?>", at);
        else if (text.compare(at, 4, "<!--") == 0)
            at = text.find("-->", at);
        else if (text.compare(at, 2, "<!") == 0)
            at = text.find('>', at);
        else
            return FindStartTag(text, "PKX", at) == at;
        if (at == wxString::npos)
            return false;
    }
}

namespace
{

// Where a piece lies in the collection's text; its text is copied only when it is read.
struct CPieceSpan
{
    size_t start;
    size_t length;
    bool complete;
};

std::vector<CPieceSpan> FindPieces(const wxString& text)
{
    const wxString close = "</RECIPE>";
    std::vector<CPieceSpan> pieces;
    size_t start = FindStartTag(text, "RECIPE", 0);
    while (start != wxString::npos)
    {
        const size_t closing = text.find(close, start);
        if (closing == wxString::npos)
        {
            pieces.push_back({start, text.length() - start, false});
            break;
        }
        const size_t end = closing + close.length();
        pieces.push_back({start, end - start, true});
        start = FindStartTag(text, "RECIPE", end);
    }
    return pieces;
}

wxString PieceTitle(const wxString& text, const CPieceSpan& piece)
{
    return RecipeTitleForMessage(text, piece.start, piece.length);
}

} // namespace

std::vector<CRecipePiece> SplitRecipeCollection(const wxString& text)
{
    std::vector<CRecipePiece> pieces;
    for (const CPieceSpan& piece : FindPieces(text))
        pieces.push_back({piece.start, text.substr(piece.start, piece.length), piece.complete});
    return pieces;
}

wxString FirstTitle(const wxString& text)
{
    const size_t open = FindStartTag(text, "TITLE", 0);
    const size_t begin = open == wxString::npos ? wxString::npos : text.find('>', open);
    if (begin == wxString::npos)
        return wxString();
    const size_t end = text.find('<', begin + 1);
    // Its character references read as the reader reads them.
    wxString title = ResolvedXmlText(
        text.Mid(begin + 1, end == wxString::npos ? wxString::npos : end - begin - 1).utf8_string());
    return title.Trim(true).Trim(false);
}

wxString RecipeTitleForMessage(const wxString& text, size_t start, size_t length)
{
    constexpr size_t kLooked = kMessageValueLength * 64;
    if (start >= text.length())
        return wxString();
    return MessageValue(FirstTitle(text.substr(start, std::min({length, kLooked, text.length() - start}))));
}

void ReadRecipeCollection(const wxString& text, std::size_t maxRecipeBytes,
                          const std::function<void(CRecipe& recipe, int percent)>& onRecipe,
                          const std::function<void(const wxString& text)>& onMessage)
{
    for (const CPieceSpan& span : FindPieces(text))
    {
        if (!span.complete)
        {
            const wxString title = PieceTitle(text, span);
            onMessage(title.empty()
                          ? wxString("The file ends part-way through a recipe.  Not added.")
                          : wxString::Format("The file ends part-way through %s.  Not added.", title));
            break;
        }
        // Refused before its text is copied or parsed.
        if (span.length > maxRecipeBytes)
        {
            onMessage(RecipeTooLongMessage(PieceTitle(text, span), maxRecipeBytes));
            continue;
        }
        const wxString piece = text.substr(span.start, span.length);
        // A piece that is no document is said in the list; no empty record is stored.
        CMarkup piecesDocument;
        CRecipe recipe;
        recipe.RecipeID = -1;
        std::vector<wxString> notes;
        if (!piecesDocument.SetDoc(piece) || recipe.FromXml(piece, &notes) != 0)
        {
            const wxString title = PieceTitle(text, span);
            onMessage(wxString::Format("Could not read the recipe %s.  Not added.",
                                       title.empty() ? wxString("without a title") : title));
            continue;
        }
        for (const wxString& note : notes)
            onMessage(note);
        const size_t next = text.find("<RECIPE", span.start + span.length);
        onRecipe(recipe, next == wxString::npos ? 0 : static_cast<int>(next * 100 / text.length()));
    }
}

} // namespace panlark
