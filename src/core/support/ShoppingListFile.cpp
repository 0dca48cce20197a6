// The shopping-list file (.pks): CShoppingList::ToFileXml, SaveToFile and LoadFromFile.

#include "core/support/ShoppingList.h"

#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/prompt/MessageValue.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/DecimalText.h"
#include "core/support/SupportDB.h"
#include "core/xml/Markup.h"
#include "core/xml/MarkupFieldReader.h"
#include "core/xml/TildeCodes.h"

#include <wx/arrstr.h>

#include <filesystem>
#include <system_error>
#include <vector>

using panlark::DecodeListTildeCodes;
using panlark::EncodeListTildeCodes;

namespace
{

wxString IntText(int value)
{
    return wxString::Format("%d", value);
}

// The values of one line as the file holds them: after SHOPPINGLISTID, each is the next element of
// its name, so a line that lacks one takes it from a later line, as files were always read. A
// value not found anywhere after is empty, or 0.
class CLineReader : public CMarkupFieldReader
{
public:
    using CMarkupFieldReader::CMarkupFieldReader;

    wxString Text(const char* name) { return DecodeListTildeCodes(Data(name).value_or(wxString())); }
    int Integer(const char* name)
    {
        int value = 0;
        CMarkupFieldReader::Integer(name, value);
        return value;
    }
    double Number(const char* name)
    {
        double value = 0.0;
        CMarkupFieldReader::Number(name, value);
        return value;
    }
};

// Numbers of the file that a line cannot hold are read as 0, lines too long to hold are left out,
// and character references to no character are read as U+FFFD, but not without a word: one
// message after the file is read names them, line by line (the first few, when a file has many).
void ReportRefused(const std::vector<wxString>& refused, const std::vector<wxString>& leftOut,
                   const panlark::CReplacedReferences& replaced)
{
    constexpr size_t kNamed = 10;
    wxArrayString texts;
    for (const wxString& line : leftOut)
        texts.Add(line);
    for (size_t i = 0; i < refused.size() && i < kNamed; ++i)
        texts.Add(refused[i] + " and was read as 0.");
    if (refused.size() > kNamed)
        texts.Add(
            wxString::Format("%d more numbers were read as 0.", static_cast<int>(refused.size() - kNamed)));
    if (replaced.count > 0)
        texts.Add(panlark::ReplacedReferencesText("The shopping list", replaced));
    if (!texts.empty())
        CUserPrompt::Get().Message(wxJoin(texts, '\n', '\0'), CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
}

// A box path from a file is outside input that later opens a box: it stands only when it names a
// .crb file inside the recipe-box folder (after "..", "." and links are resolved), else no box.
wxString TrustedBoxPath(const wxString& path, const wxString& recipeBoxFolder)
{
    if (path.empty() || recipeBoxFolder.empty())
        return wxString();
    const std::filesystem::path file = panlark::ToFsPath(path);
    if (!file.is_absolute() || !panlark::MatchesMask(panlark::FromFsPath(file.filename()), "*.crb"))
        return wxString();
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
    if (error)
        return wxString();
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(panlark::ToFsPath(recipeBoxFolder), error);
    if (error || !IsPathInsideFolder(panlark::FromFsPath(folder), panlark::FromFsPath(resolved)))
        return wxString();
    return panlark::FromFsPath(resolved);
}

// The document of the text, positioned on its SHOPPINGLIST root; false when it is none.
bool ReadDocument(CMarkup& xml, const wxString& text)
{
    return xml.SetDoc(" " + text) && xml.FindElem("SHOPPINGLIST");
}

} // namespace

wxString CShoppingList::ToFileXml(const wxDateTime& today) const
{
    CMarkup xml;
    xml.AddElem("SHOPPINGLIST");
    xml.AddChildElem("SAVEDATE", today.FormatDate());
    for (int i = 0; i < m_count; ++i)
    {
        const CShoppingListLine& line = GetLine(i);
        xml.AddChildElem("SHOPPINGLISTID", IntText(line.ShoppingListID));
        xml.AddChildElem("QTYTOBUY", panlark::FormatFixed(line.QtyToBuy, 6));
        xml.AddChildElem("UNITOFMEASURE", EncodeListTildeCodes(line.UnitOfMeasure));
        xml.AddChildElem("ITEMNAME", EncodeListTildeCodes(line.ItemName));
        xml.AddChildElem("NOTES", EncodeListTildeCodes(line.Notes));
        xml.AddChildElem("INGREDIENTLINEID", IntText(line.IngredientLineID));
        xml.AddChildElem("RECIPEID", IntText(line.RecipeID));
        xml.AddChildElem("COOKBOOKFILE", EncodeListTildeCodes(line.CookbookFile));
        xml.AddChildElem("RECIPETITLE", EncodeListTildeCodes(line.RecipeTitle));
        xml.AddChildElem("INGREDIENTMASTERID", IntText(line.IngredientMasterID));
        xml.AddChildElem("TEXTQTY", EncodeListTildeCodes(line.TextQty));
        xml.AddChildElem("DEPT", EncodeListTildeCodes(line.Dept));
        xml.AddChildElem("MARKED", IntText(line.Marked));
    }
    return xml.GetDoc();
}

bool CShoppingList::SaveToFile(const wxString& path, const wxDateTime& today) const
{
    return panlark::WriteMarkupFile(ToFileXml(today), path);
}

bool CShoppingList::IsFileDocument(const wxString& text)
{
    CMarkup xml;
    return ReadDocument(xml, text);
}

void CShoppingList::ReportUnreadableFile()
{
    CUserPrompt::Get().Error("Could not read Panlark Shopping List.");
}

int CShoppingList::LoadFromFile(const wxString& text, CSupportDB& support, const wxString& recipeBoxFolder,
                                std::size_t maxTextBytes)
{
    CMarkup xml;
    if (!ReadDocument(xml, text))
    {
        ReportUnreadableFile();
        return -1;
    }
    CDbTransaction transaction(support);
    if (!transaction.IsActive())
        return -1;
    xml.IntoElem();
    xml.FindElem(); // the save date, which nothing uses
    CLineReader read(xml, maxTextBytes);
    int lines = 0;
    int fileLines = 0;
    std::vector<wxString> leftOut;
    // A refused write takes back every line of the file: from the table with the transaction,
    // from the list here.
    const int countBefore = m_count;
    const auto refused = [&]
    {
        m_count = countBefore;
        return -1;
    };
    while (xml.FindElem("SHOPPINGLISTID"))
    {
        ++fileLines;
        const size_t refusedBefore = read.refused.size();
        const int longBefore = read.longTexts;
        const double fileQty = read.Number("QTYTOBUY");
        const wxString unit = read.Text("UNITOFMEASURE");
        const wxString item = read.Text("ITEMNAME");
        const wxString notes = read.Text("NOTES");
        const int lineId = read.Integer("INGREDIENTLINEID");
        const int recipeId = read.Integer("RECIPEID");
        const wxString boxFile = TrustedBoxPath(read.Text("COOKBOOKFILE"), recipeBoxFolder);
        const wxString title = read.Text("RECIPETITLE");
        const int masterId = read.Integer("INGREDIENTMASTERID");
        const wxString textQty = read.Text("TEXTQTY");
        const wxString dept = read.Text("DEPT");
        const int marked = read.Integer("MARKED");
        const double qty = FileQuantity(textQty, fileQty);
        if (read.longTexts > longBefore)
        {
            read.refused.resize(refusedBefore);
            const wxString line =
                item.empty() ? wxString::Format("Line %d", fileLines)
                             : wxString::Format("Line %d, \"%s\"", fileLines, panlark::MessageValue(item));
            leftOut.push_back(line + ": a text is longer than " + panlark::ByteSizeText(maxTextBytes) +
                              "; the line was not added.");
            continue;
        }
        for (size_t i = refusedBefore; i < read.refused.size(); ++i)
            read.refused[i] = wxString::Format("Line %d, \"%s\": %s", fileLines, panlark::MessageValue(item),
                                               read.refused[i]);
        // The file's own ids name rows of another list, and may collide with this one's.
        const long maxId = support.GetMaxId("ShoppingList", "ShoppingListID");
        if (maxId < 0)
            return refused();
        const int id = static_cast<int>(maxId + 1);
        AddLine(id, qty, unit, item, dept, notes, title, lineId, recipeId, boxFile, masterId, textQty,
                marked);
        if (support.InsertShoppingListItem(id, textQty, qty, unit, item, notes, title, lineId, recipeId,
                                           masterId, boxFile, dept) != 0)
            return refused();
        ++lines;
    }
    xml.OutOfElem();
    if (!transaction.Commit())
        return refused();
    ReportRefused(read.refused, leftOut, xml.ReplacedReferences());
    return lines;
}
