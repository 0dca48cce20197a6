/*
 * Keeps the shopping list in memory, makes each line's quantity number and quantity text agree,
 * and renders the lines as grid rows, HTML and XML. The static quantity functions settle the
 * number first: some work out what a typed or recipe amount is stored as, others give back the
 * exact number that a file or the table had rounded. AddLine then decides whether the text may
 * stand beside that number. The renderings read the lines below m_count and change nothing, and
 * nothing here writes to the database.
 */
#include "core/support/ShoppingList.h"

#include "core/files/HtmlText.h"
#include "core/recipe/Amount.h"
#include "core/recipe/IngredientLine.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/Utils.h"
#include "core/xml/Markup.h"

#include <algorithm>
#include <cmath>

using panlark::Trimmed;

using panlark::EscapeHtml;

namespace
{

// The image of a line in the shopping-list grid's image list.
constexpr int kLineImage = 17;

// An amount that says a number: a number, a range, or words holding one ("about 1/2").
bool SaysANumber(const panlark::CAmount& amount)
{
    return amount.IsQuantity() || amount.GetKind() == panlark::CAmount::Kind::WordsWithNumbers;
}

} // namespace

int CShoppingList::Clear()
{
    // The old lines keep their contents until AddLine overwrites them from the front, so nothing
    // may read past m_count.
    m_count = 0;
    return 0;
}

int CShoppingList::AddLine(int shoppingListId, double qtyToBuy, wxString unitOfMeasure, wxString itemName,
                           wxString dept, wxString notes, wxString recipeTitle, int ingredientLineId,
                           int recipeId, wxString cookbookFile, int ingredientMasterId, wxString textQty,
                           int marked)
{
    itemName = Trimmed(itemName);
    // An ingredient line with only a preparation note still names something to buy.
    if (itemName.empty())
    {
        // With a quantity of 0 the notes stay where they are and the line is added with an empty
        // item.
        notes = Trimmed(notes);
        if (!notes.empty() && qtyToBuy > 0.0)
        {
            itemName = notes;
            notes.clear();
        }
    }
    if (m_count >= kMaxLines)
        return m_count;
    // A new line is made only when no earlier one is free for reuse. A reused line still holds its
    // old values, so every field must be assigned below; a field added to the class needs its
    // assignment here too.
    if (static_cast<size_t>(m_count) == m_lines.size())
        m_lines.emplace_back();
    CShoppingListLine& line = m_lines[static_cast<size_t>(m_count)];
    line.ShoppingListID = shoppingListId;
    line.QtyToBuy = qtyToBuy;
    line.UnitOfMeasure = std::move(unitOfMeasure);
    line.ItemName = std::move(itemName);
    line.Dept = std::move(dept);
    line.Notes = std::move(notes);
    line.RecipeTitle = std::move(recipeTitle);
    line.IngredientLineID = ingredientLineId;
    line.RecipeID = recipeId;
    line.CookbookFile = std::move(cookbookFile);
    line.IngredientMasterID = ingredientMasterId;
    // A text that contradicts the number loses to it: "2" beside 3 is replaced by the text for 3.
    // The unit is read from the line because the parameter has been moved from by now.
    if (AmountOfText(textQty, qtyToBuy))
        line.TextQty = panlark::Trimmed(textQty);
    else if (qtyToBuy == 0.0)
        line.TextQty = "0";
    else
        line.TextQty = panlark::AmountNumberText(
            qtyToBuy, panlark::NumberStyleFor(line.UnitOfMeasure, IsMetricMeasure(line.UnitOfMeasure)));
    line.Marked = marked;
    return ++m_count;
}

bool CShoppingList::AmountOfText(const wxString& textQty, double qtyToBuy)
{
    // Words pass without a look at the number. For the rest the tolerance grows with the quantity:
    // it is 5e-9 up to 1 and 5e-6 at 1000. So "1/3" stands beside 0.333333333, but not beside
    // 0.3333, which is off by about 3e-5.
    const panlark::CAmount amount = panlark::CAmount::Read(textQty);
    return amount.IsWords() || (amount.IsQuantity() && std::fabs(amount.Value() - qtyToBuy) <=
                                                           5e-9 * std::max(1.0, std::fabs(qtyToBuy)));
}

std::pair<double, wxString> CShoppingList::TypedQuantity(const wxString& typed)
{
    const panlark::CAmount amount = panlark::CAmount::Read(typed);
    // Only a plain number is rewritten, so 0.5 becomes "1/2"; ranges and words keep the text that
    // CAmount holds.
    if (amount.GetKind() != panlark::CAmount::Kind::Number)
        return {amount.Value(), amount.Text()};
    const wxString fraction = Trimmed(FormatFraction(amount.Value(), 32));
    return {amount.Value(), fraction == "0" ? wxString() : fraction};
}

std::pair<double, wxString> CShoppingList::RecipeLineQuantity(const CIngredientLine& line, double scale)
{
    const wxString text = panlark::ScaledAmountText(line, scale);
    const panlark::CAmount amount = panlark::CAmount::Read(text);
    // Both conditions are needed: words without a number, such as "a pinch", have none to give, so
    // the line's own number is scaled instead. The text returned is the same either way.
    if (panlark::ShowsWrittenAmount(line) && SaysANumber(amount))
        return {amount.Value(), text};
    return {line.DblQty * scale, text};
}

double CShoppingList::FileQuantity(const wxString& textQty, double fileQty)
{
    // Half the last of the six decimals, and what a double adds to it.
    constexpr double kSixDecimals = 5e-7 + 1e-12;
    // This must run before AddLine, whose check is stricter. "1/3" beside 0.333333 is off by
    // 3.3e-7: within the tolerance here, but beyond the 5e-9 of AmountOfText, so without the exact
    // third the text would not be kept. "1/3" beside 0.5 disagrees, and 0.5 stays.
    const panlark::CAmount amount = panlark::CAmount::Read(textQty);
    if (!SaysANumber(amount))
        return fileQty;
    // A list written when "1 - 1/2" read as a range holds its first end, 1: the text stands.
    const bool textSaysIt =
        std::fabs(amount.Value() - fileQty) <= kSixDecimals || amount.StoredNumber(fileQty, kSixDecimals);
    return textSaysIt ? amount.Value() : fileQty;
}

double CShoppingList::TableQuantity(const wxString& textQty, double tableQty)
{
    // Half the last of the nine decimals the table keeps, and what a double adds to it.
    constexpr double kNineDecimals = 5e-10 + 1e-12;
    // The tolerance matches the nine decimals that InsertShoppingListItem rounds to; if one
    // changes, so must the other. Where the text gives no stored number, the table's stands.
    return panlark::CAmount::Read(textQty).StoredNumber(tableQty, kNineDecimals).value_or(tableQty);
}

wxString CShoppingList::ShownQuantity(const CShoppingListLine& line)
{
    // AddLine writes "0" for a quantity of 0 without a usable text; it is shown as a blank.
    return line.TextQty == "0" ? wxString() : line.TextQty;
}

int CShoppingList::FillListCtrl(panlark::CFillRows& rows) const
{
    rows.clear();
    for (int i = 0; i < m_count; ++i)
    {
        const CShoppingListLine& line = GetLine(i);
        rows.push_back({ShownQuantity(line),
                        line.ShoppingListID,
                        kLineImage,
                        {line.UnitOfMeasure, line.ItemName, line.Notes, line.Dept}});
    }
    return m_count;
}

wxString CShoppingList::ToHtmlTable() const
{
    wxString html =
        "<table border=0 cellpadding=1 cellspacing=0><tr><td bgcolor=#000084 width=60%>"
        "&nbsp;&nbsp;&nbsp;&nbsp;<U><B><font color=#FFFFFF face=verdana>Item</FONT></B></U></td>"
        "<td bgcolor=#000084 width=40%><U><B><font color=#FFFFFF  face=verdana>Dept</font></B></U>"
        "</td></tr>";
    bool firstRow = true;
    for (int i = 0; i < m_count; ++i)
    {
        const CShoppingListLine& line = GetLine(i);
        const wxString quantity = ShownQuantity(line);
        // The unit does not count, so a line with nothing but a unit is left out. The test comes
        // before the colour is switched, so that lines left out do not disturb the alternation.
        if (Trimmed(quantity + line.ItemName + line.Notes).empty())
            continue;
        // Rows alternate their colour; the spacing of the first is as the pages always had it.
        const wxString colour = firstRow ? " bgcolor = #FFFFFF" : " bgcolor=#F0FAFF";
        firstRow = !firstRow;
        html += "<TR><TD " + colour + "><FONT SIZE=-1  face=verdana>___ " + EscapeHtml(line.ItemName) +
                "&nbsp;<i>" + EscapeHtml(line.Notes) + "</i>&nbsp;&nbsp;";
        // Trimming drops the blank when the quantity or the unit is missing, and with both missing
        // the brackets go too.
        const wxString amount = Trimmed(quantity + " " + line.UnitOfMeasure);
        html += amount.empty() ? wxString("</FONT></TD>") : "(" + EscapeHtml(amount) + ")</FONT></TD>";
        html +=
            "<TD" + colour + "><FONT SIZE=-1  face=verdana>" + EscapeHtml(line.Dept) + "</FONT></TD> </TR>";
    }
    return html + "</TABLE>";
}

wxString CShoppingList::XmlEscape(const wxString& text)
{
    wxString escaped = text;
    escaped.Replace("'", "~quote");
    // The ampersand must be replaced before the angle brackets, or those of their entities would
    // be escaped again: "<" would end as "&amp;lt;".
    escaped.Replace("&", "&amp;");
    escaped.Replace(">", "&gt;");
    escaped.Replace("<", "&lt;");
    return escaped;
}

wxString CShoppingList::ToWebXml(const wxDateTime& today) const
{
    // Every line gets this one date, the day of the export; the list does not record when a line
    // was added.
    const wxString dateAdded = today.FormatDate();
    CMarkup xml;
    xml.AddElem("ShoppingList");
    // From here on, AddElem puts each line inside the root, and AddChildElem puts the fields
    // inside the line just added.
    xml.IntoElem();
    for (int i = 0; i < m_count; ++i)
    {
        const CShoppingListLine& line = GetLine(i);
        xml.AddElem("ShoppingListLine");
        xml.AddChildElem("TextAmt", XmlEscape(Trimmed(line.TextQty + " " + line.UnitOfMeasure)));
        xml.AddChildElem("ItemName", XmlEscape(line.ItemName));
        xml.AddChildElem("Dept", XmlEscape(line.Dept));
        xml.AddChildElem("DateAdded", dateAdded);
        xml.AddChildElem("Notes", XmlEscape(line.Notes));
        xml.AddChildElem("RecipeTitle", XmlEscape(line.RecipeTitle));
    }
    xml.OutOfElem();
    return xml.GetDoc();
}
