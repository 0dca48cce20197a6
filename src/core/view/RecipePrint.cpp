#include "core/recipe/Recipe.h"

#include "core/files/HtmlText.h"
#include "core/recipe/Amount.h"
#include "core/recipe/Utils.h"

#include <initializer_list>

using panlark::Trimmed;

// The two printed cards differ in a few sizes only: the large card writes font size 2 where the
// small one writes 1, is 575 wide instead of 483, and has its own row limits and a few tags of its
// own (kept as the cards have always been written, "<//font>" included: browsers skip them).

namespace
{

using panlark::EscapeHtml;

// The bullet before each ingredient.
const wxString kBullet = wxString::FromUTF8("\xE2\x80\xA2");
// A line of directions breaks once it is longer than this.
constexpr size_t kWrapLength = 70;

struct CardLayout
{
    int rowCountAtIngredients; // rows the card head counts for
    int rowLimit;              // a new card after the row that goes past it
    int rowsPerCard;           // the card is filled up to this many rows
    int cardsPerPage;          // a page break after this many cards
};

constexpr CardLayout kSmall{6, 20, 21, 3};
constexpr CardLayout kLarge{3, 19, 19, 2};

const CardLayout& LayoutOf(bool large)
{
    return large ? kLarge : kSmall;
}

// How a card is written: its layout, and where its pictures are.
struct CardStyle
{
    bool large;
    // The address the pictures' names are put after ("file:///.../images/"); "" for bare names.
    const wxString& pictures;
};

// One of the small card's fixed texts, in the style asked for. Only the fixed texts name
// pictures, so a recipe's own text that reads "src=" is never taken for one.
wxString Fixed(const CardStyle& style, const char* smallText)
{
    wxString text(smallText);
    if (style.large)
    {
        text.Replace("size=1", "size=2");
        text.Replace("width=483", "width=575");
    }
    if (!style.pictures.empty())
        text.Replace("src=", "src=" + style.pictures);
    return text;
}

void Append(wxString& html, const CardStyle& style, std::initializer_list<const char*> smallTexts)
{
    for (const char* text : smallTexts)
        html += Fixed(style, text);
}

} // namespace

void CRecipe::WrapText(const wxString& text, std::vector<wxString>& lines)
{
    wxString line;
    for (const wxUniChar c : text)
    {
        if (c == '\r')
            continue;
        if (c == '\n')
        {
            lines.push_back(line);
            line.clear();
            continue;
        }
        const bool longAlready = line.length() > kWrapLength;
        line += c;
        if (longAlready && (c == ' ' || c == ';' || c == ',' || c == '.' || c == '-'))
        {
            lines.push_back(line);
            line.clear();
        }
    }
    line.Trim(true).Trim(false);
    if (!line.empty())
        lines.push_back(line);
}

wxString CRecipe::ToPrintHtmlSmall(const panlark::CLineDisplay& display, const wxString& pictures)
{
    return ToPrintHtml(false, display, pictures);
}

wxString CRecipe::ToPrintHtmlLarge(const panlark::CLineDisplay& display, const wxString& pictures)
{
    return ToPrintHtml(true, display, pictures);
}

wxString CRecipe::BeginPrintCardSmall(const wxString& pictures)
{
    return BeginPrintCard(false, pictures);
}

wxString CRecipe::BeginPrintCardLarge(const wxString& pictures)
{
    return BeginPrintCard(true, pictures);
}

wxString CRecipe::EndPrintCardSmall(const wxString& pictures)
{
    return EndPrintCard(false, pictures);
}

wxString CRecipe::EndPrintCardLarge(const wxString& pictures)
{
    return EndPrintCard(true, pictures);
}

void CRecipe::PrintRowStep(bool large, const wxString& pictures, wxString& html)
{
    if (++m_printRowCount > LayoutOf(large).rowLimit)
        html += EndPrintCard(large, pictures) + BeginPrintCard(large, pictures);
}

wxString CRecipe::ToPrintHtml(bool large, const panlark::CLineDisplay& display, const wxString& pictures)
{
    const CardLayout& layout = LayoutOf(large);
    const CardStyle style{large, pictures};
    wxString html;
    ++m_printCardCount;

    wxString keywords;
    for (const wxString& name : Categories.Names())
        keywords += EscapeHtml(name) + ", ";
    if (keywords.length() >= 2)
        keywords.RemoveLast(2);
    keywords = Trimmed(keywords).empty() ? wxString() : "<u>Keywords</u>: " + keywords + "</FONT>";

    wxString directions = EscapeHtml(Instructions);
    if (!large)
        directions += "\r\n\r\n<i>" + EscapeHtml(Source) + "</i>";
    else if (!Trimmed(Source).empty())
        directions += "\r\nSource: <i>" + EscapeHtml(Source) + "</i>";
    if (!keywords.empty())
        directions += "\r\n\r\n" + keywords;
    m_printLines.clear();
    WrapText(directions, m_printLines);

    // The card's head: the title over a rule.
    const char* headEnd = large ? "<//font><//td>" : "</font></td>";
    const char* headRowEnd = large ? "<//tr>" : "</tr>";
    Append(html, style,
           {"<table cellSpacing=0 cellPadding=0 border=0>", "<tr vAlign=top>",
            "<td width=100%><font face=Verdana size=1>",
            "<table style='border: 1px dashed #C0C0C0' cellSpacing=2 cellPadding=2 width=483>", "<tr>",
            "<td vAlign=top colSpan=2><font face=Verdana size=2>", "<img height=3 src=cleardot.gif width=1>",
            headEnd, headRowEnd, "<tr>",
            "<td hAlign=left style='border-bottom: 1px solid #404040 colSpan=2'>", "<b>",
            "<font face=Verdana color=#C00000>"});
    html += EscapeHtml(Title);
    html += large ? "<//font><//b><//td>" : "</font></b></td>";
    Append(html, style, {headRowEnd, "<td vAlign=top colSpan=2><font face=Verdana size=1>"});
    html += Fixed(style, large ? "<img height=5 src=cleardot.gif width=10><//font><//td>"
                               : "<img height=2 src=cleardot.gif width=10></font></td>");
    html += "</tr>";

    // Yield, cuisine and main ingredient beside the stamp.
    Append(html, style,
           {"<tr vAlign=top>", "<td><span class='print_bodysmall3'><font face=Verdana size=1><b>"});
    wxString cuisine = Cuisine;
    cuisine.Replace("Uncategorized", "");
    // The yield is that of the amounts under it: scaled as an amount is (a range end by end, its
    // words kept), as written at the scale 1.
    const wxString yield =
        ScaleMultiple == 1.0 ? YieldText : panlark::CAmount::Read(YieldText).Scaled(ScaleMultiple, {}).Text();
    html += EscapeHtml(yield) + "</b>&nbsp;&nbsp;" + EscapeHtml(cuisine) + "&nbsp;&nbsp;" +
            EscapeHtml(PrimaryIngredient) + "<//font><//span></td>";
    Append(html, style,
           {"<td align=right>", "<table cellSpacing=0 cellPadding=0 border=0>", "<tr vAlign=top>",
            "<td class=print_bodysmall3><font face=Verdana size=1>", "</font></td>",
            "<td><font face=Verdana size=1>",
            "<img src=panlarkstamp.gif align=top border=0 width=65 height=20></font></td>", "</tr>",
            "</table>", "</td>", "</tr>", "<tr>", "<td vAlign=top colSpan=2><font face=Verdana size=1>",
            "<img height=5 src=cleardot.gif width=1></font></td>", "</tr>"});

    // The ingredients in two columns: the first half of the lines on the left, uncounted.
    Append(html, style,
           {"<tr vAlign=top>", "<td width=100% colSpan=2>",
            "<table cellSpacing=0 cellPadding=0 width=100% border=0>", "<tr vAlign=top>", "<td width=50%>",
            "<table cellSpacing=0 cellPadding=0 width=100% border=0 >", "<tr vAlign=top>",
            "<td class=print_subhd2 height=16><b>",
            "<font face=Verdana size=2 color=#C00000>Ingredients</font></b></td>", "</tr>"});
    m_printRowCount = layout.rowCountAtIngredients;

    const std::vector<panlark::CShownIngredient> shown =
        panlark::ShownIngredients(Ingredients, ScaleMultiple, display);
    const int count = static_cast<int>(shown.size());
    const int half = count / 2;
    auto ingredientRow = [&](const panlark::CShownIngredient& line)
    {
        Append(html, style,
               {"<tr vAlign=top>", "<td class=print_body1 height=8>",
                "<font face=Verdana size=1><span style=color: #999999>"});
        html += kBullet + "&nbsp;</span>" + line.PageHtml() + "</font></td>";
        html += "</tr>";
    };
    for (int i = 0; i < half; ++i)
        ingredientRow(shown[static_cast<size_t>(i)]);
    if (count % 2 != 0)
        Append(html, style,
               {"<tr vAlign=top>", "<td class=print_body1 height=8>",
                "<font face=Verdana size=1><span style=color: #999999>", "&nbsp;</span>&nbsp;</font></td>",
                "</tr>"});
    Append(html, style,
           {"</table>", "</td>", "<td width=50%>", "<table cellSpacing=0 cellPadding=0 width=100% border=0>",
            "<tr vAlign=top>", "<td width=50%>", "<table cellSpacing=0 cellPadding=0 width=100% border=0 >",
            "<tr vAlign=top>", "<td class=print_subhd2 height=8><b>",
            "<font face=Verdana size=1 color=#CC6600>&nbsp;</font></b></td>", "</tr>"});
    for (int i = half; i < count; ++i)
    {
        ingredientRow(shown[static_cast<size_t>(i)]);
        PrintRowStep(large, pictures, html);
    }

    // The directions under their heading, one row per printed line.
    const std::initializer_list<const char*> spacerRow = {
        "<tr>", "<td colSpan=2><font face=Verdana size=1>",
        "<img height=5 src=cleardot.gif width=1></font></td>", "</tr>"};
    Append(html, style, {"</table>", "</td>", "</tr>", "</table>", "</td>", "</tr>"});
    PrintRowStep(large, pictures, html);
    Append(html, style, spacerRow);
    PrintRowStep(large, pictures, html);
    Append(html, style,
           {"<tr vAlign=top>", "<td class=print_subhd2 colSpan=2>",
            "<font face=Verdana size=2 color=#C00000><b>Directions</b></font></td>", "</tr>"});
    PrintRowStep(large, pictures, html);
    Append(html, style, spacerRow);
    PrintRowStep(large, pictures, html);

    // A copy: a new card may begin inside the loop, but the lines are those of this recipe.
    const std::vector<wxString> lines = m_printLines;
    for (const wxString& line : lines)
    {
        const wxString text = Trimmed(line);
        Append(html, style, {"<tr>", "<td class=print_body1 colSpan=2><font face=Verdana size=1>"});
        html += text.empty() ? wxString("&nbsp;") : text;
        Append(html, style, {"</font></td>", "</tr>"});
        PrintRowStep(large, pictures, html);
    }
    html += EndPrintCard(large, pictures) + "</table>";
    return html;
}

wxString CRecipe::EndPrintCard(bool large, const wxString& pictures)
{
    const CardLayout& layout = LayoutOf(large);
    const CardStyle style{large, pictures};
    wxString html;
    for (int row = m_printRowCount; row < layout.rowsPerCard; ++row)
        Append(html, style,
               {"<tr>", "<td class=print_body1 colSpan=2><font face=Verdana size=1>", "&nbsp;</font></td>",
                "</tr>"});
    if (large)
        Append(html, style,
               {"<tr>", "<td colSpan=2><font face=Verdana size=2>",
                "<img height=38 src=cleardot.gif width=1></font></td>", "</tr>"});
    Append(html, style,
           {"</table>", "</td>", "<td><font face=Verdana size=2>",
            "<img height=1 src=cleardot.gif width=15></font></td>", "</tr>", "</table>"});
    if (m_printCardCount >= layout.cardsPerPage)
    {
        html += "<P style='page-break-after:always;'></P>";
        m_printCardCount = 0;
    }
    m_printRowCount = 0;
    return html;
}

wxString CRecipe::BeginPrintCard(bool large, const wxString& pictures)
{
    const CardStyle style{large, pictures};
    ++m_printCardCount;
    wxString html;
    Append(html, style,
           {"</td>", "</tr>", "<tr>", "<td vAlign=top><font face=Verdana size=2>",
            "<img height=10 src=cleardot.gif width=1 border=0></font></td>", "</tr>"});
    if (large)
        Append(html, style,
               {"<tr>", "<td width=100%>", "</td>", "</tr>", "<tr vAlign=top>",
                "<td width=100%><font face=Verdana size=2>",
                "<img style=left: 80%; position: relative; top: 10px src=scissors.gif width=16 height=12>",
                "</font>"});
    Append(html, style,
           {"<table style='border: 1px dashed #C0C0C0' cellSpacing=0 cellPadding=0 width=483>", "<tr>",
            "<td vAlign=top><font face=Verdana size=2>",
            "<img height=1 src=cleardot.gif width=15></font></td>", "<td width=100%>",
            "<table cellSpacing=0 cellPadding=0 width=100% border=0>", "<tr>",
            "<td vAlign=top colSpan=2><font face=Verdana size=2>"});
    html += Fixed(style, large ? "<img height=25 src=cleardot.gif width=1></font></td>"
                               : "<img height=12 src=cleardot.gif width=1></font></td>");
    html += "</tr>";
    return html;
}
