#pragma once

#include "core/files/ReadLimits.h"
#include "core/support/FillRow.h"
#include "core/support/ShoppingListLine.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <utility>
#include <vector>

class CIngredientLine;
class CPage;
class CSupportDB;

// The working shopping list as the program last loaded it from the support database's
// ShoppingList table, which is the master copy: every change is written to the table, then the
// list is refilled from it (CSupportDB::LoadShoppingList, LoadConsolidatedShoppingList). The
// list holds at most kMaxLines lines; clearing and refilling reuse the lines already made.
class CShoppingList
{
public:
    static constexpr int kMaxLines = 10000;

    // Empties the list (not the table). Returns 0.
    int Clear();

    // Appends a line and returns the line count. The item is trimmed; an empty item with a
    // quantity above 0 takes the (trimmed) notes as its item, the notes then empty. The quantity
    // text is textQty as written where that says the quantity (AmountOfText) or is in words; else
    // it is made from the quantity as the program writes an amount in the unit ("0" for 0). A full
    // list drops the line and returns kMaxLines.
    int AddLine(int shoppingListId, double qtyToBuy, wxString unitOfMeasure, wxString itemName, wxString dept,
                wxString notes, wxString recipeTitle, int ingredientLineId, int recipeId,
                wxString cookbookFile, int ingredientMasterId, wxString textQty, int marked);

    int GetCount() const { return m_count; }
    // Line index, 0-based, below GetCount().
    const CShoppingListLine& GetLine(int index) const { return m_lines[static_cast<size_t>(index)]; }

    // --- Renderings ---------------------------------------------------------------------------

    // Whether a quantity text says the quantity to buy: in words ("a pinch", "2 or 3"), or a number
    // or a range whose (first) amount is the quantity, to the nine decimals the table keeps it to.
    static bool AmountOfText(const wxString& textQty, double qtyToBuy);
    // What a quantity typed on the shopping-list page is stored as: its number (CAmount) and its
    // text, a number written as a fraction of at most 32nds (empty for 0), a range or words as
    // typed ("2-3", "a few").
    static std::pair<double, wxString> TypedQuantity(const wxString& typed);
    // What a recipe's line at a scale is bought as: its number and its text. The text is its amount
    // at the scale as the recipe's pages show it (ScaledAmountText). Where that is the cook's own
    // text ("1/3-1/2", "about 1/2"), the number is the one the text says, so that a number stored
    // rounded (0.3333 from an exchange file) never takes the text's place; else it is the line's
    // number times the scale.
    static std::pair<double, wxString> RecipeLineQuantity(const CIngredientLine& line, double scale);
    // The number a list file's line is kept with: the file keeps it to six decimals, so where the
    // line's text says it to those ("1/3" beside 0.333333), the text's own number; else the file's.
    static double FileQuantity(const wxString& textQty, double fileQty);
    // The number a row of the table is kept with: the table's, but where an earlier version stored
    // the row when "1 - 1/2" read as a range and kept its first end (1), the number its text says
    // now (CAmount::StoredNumber).
    static double TableQuantity(const wxString& textQty, double tableQty);
    // A line's quantity as the grid, the HTML table, the print and the web site show it: its
    // quantity text; empty for none.
    static wxString ShownQuantity(const CShoppingListLine& line);

    // Replaces the rows by one per line for the shopping-list grid, which is emptied before they
    // go in: the shown quantity, image 17, the line's ShoppingListID as id, sub-items unit, item,
    // notes and department. The line count.
    int FillListCtrl(panlark::CFillRows& rows) const;

    // The list as an HTML table of items and departments for the print pages and the web site.
    // Lines with no quantity, item or notes are left out; the texts are HTML-escaped.
    wxString ToHtmlTable() const;

    // The list on a printed page (core/exchange/ShoppingListPrint.cpp): "Shopping List" centred in
    // 24 points, then a line for each line of the list, its shown quantity, the unit, the item,
    // two blanks and the department. No command prints it. Returns 0.
    int Print(CPage& page) const;

    // The list as the recipe web site takes it: root ShoppingList, one ShoppingListLine per line
    // with TextAmt, ItemName, Dept, DateAdded (today in the user's short date form), Notes and
    // RecipeTitle, the texts through XmlEscape.
    wxString ToWebXml(const wxDateTime& today = wxDateTime::Today()) const;

    // The site's escaping: "'" becomes "~quote", then "&", ">" and "<" their entities (double
    // quotes stay).
    static wxString XmlEscape(const wxString& text);

    // --- The shopping-list file (.pks) --------------------------------------------------------

    // The file's document: root SHOPPINGLIST, SAVEDATE (today in the user's short date form),
    // then thirteen elements per line with the list tilde codes in its texts.
    wxString ToFileXml(const wxDateTime& today = wxDateTime::Today()) const;

    // Writes the file's document, replacing the file whole only once the new one is written. On
    // failure the user is told "Could not create file in " and the path, and the result is false.
    bool SaveToFile(const wxString& path, const wxDateTime& today = wxDateTime::Today()) const;

    // Adds every line of a shopping-list file's text to this list and to the table, in one
    // transaction, each under a new row id. A box path of the file is kept only when it names a
    // .crb file inside recipeBoxFolder; otherwise the line keeps its texts but names no box.
    // A number the line cannot hold (an id or MARKED that is not a whole number of an int, a
    // quantity of a billion or more either way) reads as 0, and one warning names each.
    // A line with a text longer than maxTextBytes (a recipe's limit: no list line is longer than
    // a recipe) is not added, and the same warning names it.
    // The number of lines read; -1, after telling the user "Could not read Panlark Shopping
    // List.", when the text is no shopping-list document, and -1 when the table cannot be
    // written (nothing is added then).
    int LoadFromFile(const wxString& text, CSupportDB& support, const wxString& recipeBoxFolder,
                     std::size_t maxTextBytes = panlark::kReadLimits.recipeBytes);
    // Whether the text is a shopping-list document, as LoadFromFile reads it.
    static bool IsFileDocument(const wxString& text);
    // Tells the user "Could not read Panlark Shopping List.".
    static void ReportUnreadableFile();

private:
    std::vector<CShoppingListLine> m_lines; // never shrinks: lines past m_count wait for reuse
    int m_count = 0;
};
