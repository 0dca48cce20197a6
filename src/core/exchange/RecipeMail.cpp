// The recipe e-mail: CRecipe::BuildMailKitMessage, BuildSmtpMessage, AppendToSmtpMessage and
// RenderMailPage.

#include "core/recipe/Recipe.h"

#include "core/app/AppContext.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/MailMessage.h"
#include "core/exchange/TextLayout.h"
#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/files/PartialFile.h"
#include "core/files/TextFiles.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"
#include "core/support/RecipeFileName.h"
#include "core/view/RecipeDisplay.h"
#include "core/xml/Markup.h"

#include <wx/wxcrt.h>

using panlark::Trimmed;

namespace
{

using panlark::CMailMessage;
using panlark::EscapeHtml;
using panlark::JoinPath;

// The program's badge under each recipe of a message for several recipes.
const wxString kFooterContentId = "FTR";
// The width of the plain-text alternative's lines.
constexpr int kPlainTextWidth = 80;

wxString ImagesFolder(const CApplicationSettings& settings)
{
    return JoinPath(JoinPath(settings.GetDataFolder(), "htm"), "images");
}

// The attachment's name: the title's "\", "/", ".", ":", "*", "%" and blanks made "_", then made
// a plain file name (no other character a file system refuses, never empty), then ".pkx".
wxString AttachmentName(const wxString& title)
{
    wxString name = title;
    for (const wxUniChar c : {'\\', '/', '.', ':', '*', '%', ' '})
        name.Replace(wxString(c), "_");
    return panlark::RecipeFileName(name, ".pkx");
}

panlark::CLineDisplay LineDisplay(const CApplicationSettings& settings)
{
    return {settings.Metric, settings.UILF};
}

// The theme's ornaments, named "@ZV_THEMEPATH@" and their file name, travel as inline parts of
// the message; one that is not in the themes folder is left out.
wxString WithThemeOrnaments(const wxString& page, const wxString& themesFolder, CMailMessage& email)
{
    const wxString mark = "@ZV_THEMEPATH@";
    wxString result;
    size_t from = 0;
    for (size_t at = page.find(mark); at != wxString::npos; at = page.find(mark, from))
    {
        result += page.Mid(from, at - from);
        size_t end = at + mark.length();
        while (end < page.length() &&
               (wxIsalnum(page[end]) || page[end] == '-' || page[end] == '_' || page[end] == '.'))
            ++end;
        const wxString name = page.Mid(at + mark.length(), end - at - mark.length());
        const wxString path = JoinPath(themesFolder, name);
        if (!name.empty() && panlark::IsPlainFileName(name) && FileExists(path))
        {
            email.AddRelatedFile(path, wxString(), name);
            result += "cid:" + name;
        }
        from = end;
    }
    return result + page.Mid(from);
}

// The recipe as its reader receives it in the attached exchange file: without the sender's own
// tags (names beginning with "@"), and with the source, which the file has no place of its own
// for, at the end of the notes.
CRecipe SharedCopy(const CRecipe& recipe)
{
    CRecipe shared = recipe;
    shared.Categories.Clear();
    for (const wxString& name : recipe.Categories.Names())
        if (!Trimmed(name).StartsWith("@"))
            shared.Categories.Add(name);
    const wxString source = Trimmed(recipe.Source);
    if (!source.empty())
        shared.Notes += (Trimmed(shared.Notes).empty() ? "" : "\r\n\r\n") + wxString("Source: ") + source;
    return shared;
}

// The filled page of one recipe; its stars and picture become inline parts of the message.
wxString MailPage(CAppContext& app, CRecipe& recipe, CMailMessage& email, bool includeNutrition)
{
    CApplicationSettings& settings = app.Settings();
    const wxString page = panlark::RecipeThemeTemplate(app, settings.HTMLStyle);

    const wxString yieldLine = panlark::YieldLineHtml(recipe);

    // The stars go with every message, also for a rating of 0, which shows none.
    const wxString rating = panlark::FormatFixed(recipe.TasteRating, 0);
    const wxString stars = JoinPath(ImagesFolder(settings), "star" + rating + ".gif");
    wxString ratingTag;
    if (FileExists(stars))
    {
        const wxString id = email.AddRelatedFile(stars, "image/gif");
        if (rating != "0")
            ratingTag = "<IMG SRC='cid:" + id + "' BORDER=0>";
    }

    // The user's own tags (names holding "@") stay private. The program's own links would lead
    // nowhere in a mail program: the keywords are plain text.
    wxString keywords;
    for (const wxString& name : recipe.Categories.Names())
        if (!name.Contains("@"))
            keywords += EscapeHtml(name) + "&nbsp;&nbsp; ";

    // Only a file of the box's own Pictures folder is sent, and only when it is there.
    recipe.PictureFile1.Trim(true).Trim(false);
    wxString pictureTag;
    if (panlark::IsPlainFileName(recipe.PictureFile1))
    {
        const wxString picture = JoinPath(app.RecipeBox().GetPicturesFolder(), recipe.PictureFile1);
        if (FileExists(picture))
            pictureTag = "<IMG SRC='cid:" + email.AddRelatedFile(picture) + "'>";
    }

    wxString ingredients;
    for (const panlark::CShownIngredient& line :
         panlark::ShownIngredients(recipe.Ingredients, recipe.ScaleMultiple, LineDisplay(settings)))
        ingredients += line.PageHtml() + "<BR>\n";
    ingredients += "</FONT>";

    wxString facts;
    wxString log;
    if (includeNutrition)
        panlark::RecipeNutritionHtml(app, recipe, facts, log);

    const wxString filled = panlark::FillPlaceholders(
        page, {
                  {L"@ZV_YIELDTEXT@", yieldLine},
                  {L"@ZV_CUISINE@", EscapeHtml(recipe.Cuisine)},
                  {L"@ZV_SUBHEAD@", EscapeHtml(recipe.SubHead)},
                  {L"@ZV_SOURCE@", EscapeHtml(recipe.Source)},
                  {L"@ZV_MAINING@", EscapeHtml(recipe.PrimaryIngredient)},
                  {L"@ZV_RECIPETITLE@", EscapeHtml(recipe.Title)},
                  {L"@ZV_RATINGIMG@", ratingTag},
                  {L"@ZV_INSTRUCTIONS@", panlark::EscapeHtmlLines(recipe.Instructions)},
                  {L"@ZV_KEYWORDS@", keywords},
                  {L"@ZV_NOTES@", panlark::EscapeHtmlLines(recipe.Notes)},
                  {L"@ZV_PICTURE1@", pictureTag},
                  {L"@ZV_INGREDIENTTABLE@", ingredients},
                  {L"@ZV_NUTRITIONFACTS@", facts},
                  {L"@ZV_NUTRITIONLOG@", log},
              });
    return WithThemeOrnaments(filled, settings.GetThemesFolder(), email);
}

// Writes the recipe's exchange file to the private temporary folder and attaches its bytes.
void AttachExchangeFile(CAppContext& app, const CRecipe& recipe, CMailMessage& email)
{
    const wxString name = AttachmentName(recipe.Title);
    const wxString folder = panlark::GetPrivateTempFolder();
    std::string bytes = panlark::MarkupFileBytes(SharedCopy(recipe).ToXml());
    int failure = 0;
    if (folder.empty() || !panlark::WritePrivateFile(JoinPath(folder, name), bytes, failure))
    {
        app.Prompt().Message(
            panlark::WithWriteFailureCause("Could not create temporary file in " + folder, failure),
            CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok, CUserPrompt::Icon::None);
        return;
    }
    email.AddAttachment(name, std::move(bytes));
}

// The badge under a recipe of a message for several recipes, linking to the recipe web site.
wxString MailFooter(CAppContext& app, CMailMessage& message)
{
    const wxString badge = JoinPath(ImagesFolder(app.Settings()), "recipefrompanlark.gif");
    if (!FileExists(badge))
        return {};
    message.AddRelatedFile(badge, "image/gif", kFooterContentId);
    return "<BR><BR><A href='" + EscapeHtml(app.Settings().SiteBase) + "'><img src='cid:" + kFooterContentId +
           "' BORDER=0></A>";
}

} // namespace

int CRecipe::BuildMailKitMessage(CAppContext& app, const wxString& messageText, CMailMessage& email,
                                 bool includeNutrition)
{
    const wxString page = MailPage(app, *this, email, includeNutrition);
    email.SetHtmlBody(panlark::EscapeHtmlLines(messageText, "<br/>") + "<br/><br/>" + page);
    AttachExchangeFile(app, *this, email);
    return 0;
}

int CRecipe::BuildSmtpMessage(CAppContext& app, const wxString& messageText, CMailMessage& message,
                              bool includeNutrition)
{
    message.SetHtmlBody(panlark::EscapeHtmlLines(messageText, "<BR/>") + "<br/><br/>");
    message.SetTextBody(messageText + "\n\n");
    return AppendToSmtpMessage(app, message, includeNutrition);
}

int CRecipe::AppendToSmtpMessage(CAppContext& app, CMailMessage& message, bool includeNutrition)
{
    const wxString page = MailPage(app, *this, message, includeNutrition);
    message.SetHtmlBody(message.HtmlBody() + page + MailFooter(app, message));
    message.SetTextBody(message.TextBody() +
                        SharedCopy(*this).ToPlainText(kPlainTextWidth, LineDisplay(app.Settings())) + "\n\n");
    AttachExchangeFile(app, *this, message);
    return 0;
}

wxString CRecipe::RenderMailPage(CAppContext& app, bool includeNutrition)
{
    CMailMessage discarded;
    return MailPage(app, *this, discarded, includeNutrition);
}
