/*
 * Builds HTML pages by reading a template and replacing its placeholders with texts of the current
 * recipe or the shopping list. Each page function gets its template from ReadPageTemplate,
 * prepares the values and passes both to FillPlaceholders. A template that cannot be read does not
 * stop them: the remaining steps run on an empty text.
 */
#include "core/exchange/PostingPages.h"

#include "core/app/AppContext.h"
#include "core/exchange/SiteAddresses.h"
#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/files/TextFiles.h"
#include "core/recipe/DecimalText.h"

namespace panlark
{

namespace
{

// The template's text; empty when it cannot be read (ReadWholeFile told the user).
wxString ReadPageTemplate(CAppContext& context, const char* fileName)
{
    wxString text;
    if (!ReadWholeFile(JoinPath(context.Settings().GetDataFolder(), fileName), text))
        return {};
    return text;
}

wxString RatingMark(const char* name, double rating)
{
    // The closing dashes belong to the mark so that a rating of 1 cannot match the mark of a 10.
    return "<!--@" + wxString(name) + FormatFixed(rating, 0) + "--";
}

} // namespace

wxString EscapePostedXml(const wxString& xml)
{
    wxString escaped = xml;
    escaped.Replace("'", "~quote");
    // Ampersands must go before the angle brackets; the other way round, the ampersand that begins
    // each new entity would be escaped a second time.
    escaped.Replace("&", "&amp;");
    escaped.Replace(">", "&gt;");
    escaped.Replace("<", "&lt;");
    escaped.Replace("\"", "~doublequote");
    return escaped;
}

wxString RecipePostingPage(CAppContext& context)
{
    const wxString page = ReadPageTemplate(context, kRecipePostingTemplate);
    CRecipe& recipe = context.CurrentRecipe();
    // In the order RenderSelectedRecipes uses, the arguments are layout 0, no nutrition, spare 1,
    // the settings' theme, no links, an empty folder, no copied pictures, not published, for
    // posting, and no embedded XML.
    const wxString html = recipe.ToHtml(context, 0, false, 1, context.Settings().HTMLStyle, false, wxString(),
                                        false, false, true, false);
    // The rendered page goes in as it is, being markup already; the title and the XML are escaped
    // because they have to arrive as text.
    return FillPlaceholders(page, {{L"@RECIPETITLE", EscapeHtml(recipe.Title)},
                                   {L"@RECIPEHTML", html},
                                   {L"@RECIPEXML", EscapePostedXml(recipe.ToXml())},
                                   {L"@PANLARK_COM_ROOT@", SiteBaseOf(context.Settings())}});
}

wxString GroceryPostingPage(CAppContext& context)
{
    const wxString page = ReadPageTemplate(context, kGroceryPostingTemplate);
    const CShoppingList& list = context.ShoppingList();
    wxString xml = list.ToWebXml();
    xml.Replace("\"", "~doublequote");
    return FillPlaceholders(page, {{L"@NUMBEROFITEMSONLIST", wxString::Format("%d", list.GetCount())},
                                   {L"@GROCERYHTML", list.ToHtmlTable()},
                                   {L"@GROCERYXML", xml},
                                   {L"@PANLARK_COM_ROOT@", SiteBaseOf(context.Settings())}});
}

wxString RatingPage(CAppContext& context)
{
    wxString page = ReadPageTemplate(context, kRatingTemplate);
    const CRecipe& recipe = context.CurrentRecipe();
    // The marks are the template's own, replaced before any of the recipe's texts go in.
    page.Replace(RatingMark("TAR", recipe.TasteRating), " selected ");
    // A rating whose mark the template lacks changes nothing, as Replace then finds no match.
    page.Replace(RatingMark("APR", recipe.AppearanceRating), " selected ");
    page.Replace(RatingMark("EAR", recipe.EffortRating), " selected ");
    page.Replace(RatingMark("AFR", recipe.AffordableRating), " selected ");
    return FillPlaceholders(page, {{L"@RECIPETITLE", EscapeHtml(recipe.Title)},
                                   {L"@TEXTNOTES", EscapeHtml(recipe.SubHead)},
                                   {L"@TEXTVARIATIONS", EscapeHtml(recipe.Notes)},
                                   {L"@UNIQUEID", wxString::Format("%ld", recipe.UniqueID)},
                                   {L"@PANLARK_COM_ROOT@", SiteBaseOf(context.Settings())}});
}

} // namespace panlark
