#include "core/exchange/RecipeCollection.h"

#include "core/exchange/TextImport.h"
#include "core/recipe/Recipe.h"
#include "core/xml/Markup.h"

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

std::vector<CRecipePiece> SplitRecipeCollection(const wxString& text)
{
    const wxString close = "</RECIPE>";
    std::vector<CRecipePiece> pieces;
    size_t start = FindStartTag(text, "RECIPE", 0);
    while (start != wxString::npos)
    {
        const size_t closing = text.find(close, start);
        if (closing == wxString::npos)
        {
            pieces.push_back({start, text.substr(start), false});
            break;
        }
        const size_t end = closing + close.length();
        pieces.push_back({start, text.substr(start, end - start), true});
        start = FindStartTag(text, "RECIPE", end);
    }
    return pieces;
}

wxString FirstTitle(const wxString& text)
{
    const size_t open = FindStartTag(text, "TITLE", 0);
    const size_t begin = open == wxString::npos ? wxString::npos : text.find('>', open);
    if (begin == wxString::npos)
        return wxString();
    const size_t end = text.find('<', begin + 1);
    wxString title = text.Mid(begin + 1, end == wxString::npos ? wxString::npos : end - begin - 1);
    // Its character references read as the reader reads them.
    CMarkup xml;
    if (xml.SetDoc("<TITLE>" + title + "</TITLE>") && xml.FindElem("TITLE"))
        title = xml.GetData();
    return title.Trim(true).Trim(false);
}

void ReadRecipeCollection(const wxString& text, std::size_t maxRecipeBytes,
                          const std::function<void(CRecipe& recipe, int percent)>& onRecipe,
                          const std::function<void(const wxString& text)>& onMessage)
{
    for (const CRecipePiece& piece : SplitRecipeCollection(text))
    {
        if (!piece.complete)
        {
            const wxString title = FirstTitle(piece.text);
            onMessage(title.empty()
                          ? wxString("The file ends part-way through a recipe.  Not added.")
                          : wxString::Format("The file ends part-way through %s.  Not added.", title));
            break;
        }
        if (piece.text.length() > maxRecipeBytes)
        {
            onMessage(RecipeTooLongMessage(FirstTitle(piece.text), maxRecipeBytes));
            continue;
        }
        // A piece that is no document is said in the list; no empty record is stored.
        CMarkup piecesDocument;
        CRecipe recipe;
        recipe.RecipeID = -1;
        if (!piecesDocument.SetDoc(piece.text) || recipe.FromXml(piece.text) != 0)
        {
            const wxString title = FirstTitle(piece.text);
            onMessage(wxString::Format("Could not read the recipe %s.  Not added.",
                                       title.empty() ? wxString("without a title") : title));
            continue;
        }
        const size_t next = text.find("<RECIPE", piece.start + piece.text.length());
        onRecipe(recipe, next == wxString::npos ? 0 : static_cast<int>(next * 100 / text.length()));
    }
}

} // namespace panlark
