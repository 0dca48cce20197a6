// The recipe's themed page: CRecipe::ToHtml and CRecipe::WriteHtmlFile.

#include "core/recipe/Recipe.h"

#include "core/app/AppContext.h"
#include "core/exchange/TextLayout.h"
#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/files/TextFiles.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipebox/RecipeDB.h"
#include "core/settings/RecipeSite.h"
#include "core/view/PictureInfo.h"
#include "core/view/RecipeDisplay.h"
#include <wx/filefn.h>

namespace
{

using panlark::EscapeHtml;
using panlark::JoinPath;

// Pictures wider than this are shown at this width.
constexpr int kLargestPictureWidth = 400;

const wxString kLocalPageMark = "<!--@ZVLOCAL-->";

wxString IdText(long id)
{
    return wxString::Format("%ld", id);
}

// A stored text as the page shows it: doubled apostrophes made single (texts of earlier days
// were stored with them), then escaped with its line ends as breaks.
wxString PageText(wxString text)
{
    text.Replace("''", "'");
    return panlark::EscapeHtmlLines(text);
}

// The argument of an application link: percent-encoded, so that blanks, quotes and parentheses
// cannot end the link or its attribute early. The link handler decodes it, as it must anyway
// for what the browser itself encodes.
wxString LinkArgument(const wxString& value)
{
    return panlark::PercentEncode(value, "@,");
}

// An address relative to the published page: the folder and file name, each part encoded.
wxString RelativeUrl(const wxString& folder, const wxString& name)
{
    wxString url = panlark::PercentEncode(folder, "/");
    if (!url.empty() && !url.EndsWith("/"))
        url += "/";
    return url + panlark::PercentEncode(name, "");
}

wxString SiteRecipeAddress(const panlark::CRecipeSite& site, long uniqueId)
{
    return site.Address() + "/recipe/" + IdText(uniqueId);
}

// What the web site and publishing add after the instructions: the rate-it or variation
// paragraph of a recipe the site holds, and the published page's footer.
wxString WebSiteParagraphs(const panlark::CRecipeSite& site, long uniqueId, bool published, bool forPosting)
{
    const wxString host = site.HostText();
    wxString paragraphs;
    if (uniqueId > 0)
    {
        const wxString number = IdText(uniqueId);
        if (published)
            paragraphs += "<BR><BR>A variation on this recipe is also hosted on <a href='" + site.Address() +
                          "?refer=htmpublish'>" + EscapeHtml(site.name) + "</A> as recipe number <a href='" +
                          SiteRecipeAddress(site, uniqueId) + "'><B>" + number + "</B></A>.";
        else if (!forPosting)
            paragraphs += "<BR><BR>After you've made this recipe, please rate it on " + host +
                          "!  The <B>Panlark ID</B> is: <a href='" + SiteRecipeAddress(site, uniqueId) +
                          "'><B>" + number + "</B></a>.";
    }
    // The footer closes its small type again, so the rest of the page keeps its own.
    if (published)
        paragraphs +=
            "<BR><BR><FONT SIZE=-2>This recipe published with <A href='" + site.Address() +
            "'>Panlark</A>, and can be imported instantly by Panlark users.  Find more recipes at <A "
            "href='" +
            site.Address() + "'><U>" + host + "</U></A>.<BR><A href='" + site.Address() +
            "'><img src='images/recipefrompanlark.gif' BORDER=0></A></FONT>";
    return paragraphs;
}

// The exchange document inside the page's comment. The comment must not end before its end
// mark, and the importer reads the document with an XML parser, so each "--" becomes "-&#45;":
// the parser turns the reference back into "-" (the document only ever holds "--" in its texts
// and attribute values, where references are read).
wxString CommentSafeXml(const wxString& xml)
{
    wxString safe;
    safe.reserve(xml.length());
    for (size_t i = 0; i < xml.length(); ++i)
    {
        safe += xml[i];
        if (xml[i] == '-' && i + 1 < xml.length() && xml[i + 1] == '-')
        {
            safe += "&#45;";
            ++i;
        }
    }
    return safe;
}

// A picture file name is a plain name in the box's Pictures folder; anything that would lead
// out of it is no picture of this recipe.
bool IsPlainFileName(const wxString& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == wxString::npos;
}

} // namespace

namespace panlark
{

const wxString& RecipeThemeTemplate(CAppContext& app, int theme)
{
    CTemplateCache& cache = app.Templates();
    if (cache.RecipeThemeNumber != theme)
    {
        // A theme that cannot be read is reported once; the page keeps the text read before.
        ReadWholeFile(
            JoinPath(app.Settings().GetThemesFolder(), wxString::Format("recipetheme%d.htm", theme)),
            cache.RecipeTheme);
        cache.RecipeThemeNumber = theme;
    }
    return cache.RecipeTheme;
}

void RecipeNutritionHtml(CAppContext& app, CRecipe& recipe, wxString& facts, wxString& log)
{
    CRecipeDB& box = app.RecipeBox();
    box.ComputeNutrition(recipe, app.Support());
    facts.clear();
    // Only the pages build a recipe's log; a recipe loaded for mail or print has none, and the box
    // tells whether any of its lines is linked: a label of zeros is no label.
    const bool nothingLinked =
        recipe.NutritionLog.empty()
            ? box.GetScalarInt(
                  "SELECT count(*) FROM IngredientLines INNER JOIN IngredientLinesNutrients ON "
                  "IngredientLines.IngredientLinesID = IngredientLinesNutrients.IngredientLinesID "
                  "WHERE IngredientLines.RecipeID = ?",
                  {recipe.RecipeID}) == 0
            : recipe.NutritionLog.StartsWith("Get");
    if (nothingLinked)
        log = "(No nutrition information defined for this recipe.)";
    else
    {
        facts =
            recipe.Nutrition.BuildFactsHtml(recipe.YieldUnit, recipe.YieldNumber,
                                            app.Templates().NutritionFacts, app.Settings().GetThemesFolder());
        log = EscapeHtmlLines(recipe.NutritionLog);
    }
}

} // namespace panlark

wxString CRecipe::ToHtml(CAppContext& app, int mode, bool nutrition, int /*spare*/, int theme, bool links,
                         const wxString& folder, bool copyPictures, bool published, bool forPosting,
                         bool embedXml)
{
    CApplicationSettings& settings = app.Settings();
    const panlark::CLineDisplay display{settings.Metric, settings.UILF};
    const bool local = folder.empty();
    // The program's page pictures. A local page names them by their whole address: it is written
    // to the temporary folder, and the box's picture it may show lies elsewhere.
    const wxString images = JoinPath(JoinPath(settings.GetDataFolder(), "htm"), "images");
    if (mode == 1 || mode == 2)
    {
        wxString pictures = local ? panlark::FileUrl(images) : RelativeUrl(folder, wxString());
        if (!pictures.empty() && !pictures.EndsWith("/"))
            pictures += "/";
        return mode == 1 ? ToPrintHtmlSmall(display, pictures) : ToPrintHtmlLarge(display, pictures);
    }

    const wxString themesFolder = settings.GetThemesFolder();
    const wxString page = panlark::RecipeThemeTemplate(app, theme) + kLocalPageMark;

    // The yield line, with the recipe's number on the web site when it has one.
    wxString postedNote;
    if (UniqueID > 0)
        postedNote =
            "&nbsp;&nbsp;&nbsp;&nbsp;posted as <a href=" + SiteRecipeAddress(settings.Site(), UniqueID) +
            ">" + IdText(UniqueID) + "</a>";
    const wxString yieldLine = panlark::YieldLineHtml(*this, postedNote);

    const wxString cuisine =
        links ? "<a href=app:FindCuisine(" + LinkArgument(Cuisine) + ")>" + EscapeHtml(Cuisine) + "</A>"
              : EscapeHtml(Cuisine);
    const wxString mainIngredient = links ? "<a href=app:FindPrimaryIngredient(" +
                                                LinkArgument(PrimaryIngredient) + ")>" +
                                                EscapeHtml(PrimaryIngredient) + "</A>"
                                          : EscapeHtml(PrimaryIngredient);
    const wxString title =
        links ? "<a href=app:FindRecipe(" + IdText(RecipeID) + ")>" + EscapeHtml(Title) + "</A>"
              : EscapeHtml(Title);

    const wxString stars = "star" + panlark::FormatFixed(TasteRating, 0) + ".gif";
    const wxString starUrl = local ? panlark::FileUrl(JoinPath(images, stars)) : RelativeUrl(folder, stars);
    const wxString ratingImage = "<IMG SRC='" + starUrl + "' BORDER=0>";

    // A published page finds the theme's ornaments beside its other pictures, so that the folder
    // still reads well once copied to a web server.
    wxString themePath = local ? panlark::FileUrl(themesFolder) : RelativeUrl(folder, wxString());
    if (!themePath.EndsWith("/"))
        themePath += "/";

    const wxString instructions =
        PageText(Instructions) + WebSiteParagraphs(settings.Site(), UniqueID, published, forPosting);

    wxString keywords;
    for (const wxString& name : Categories.Names())
    {
        if (links)
            keywords += "<a href=\"app:FindKeyword('" + LinkArgument(name) + "')\">" + EscapeHtml(name) +
                        "</A>&nbsp;&nbsp; ";
        else if (!name.empty() && !(forPosting && name.StartsWith("@")))
            keywords += EscapeHtml(name) + " ";
    }

    // The picture, at most 400 pixels wide; its width is that of the box's own file.
    PictureFile1.Trim(true).Trim(false);
    wxString picture;
    if (IsPlainFileName(PictureFile1))
    {
        const wxString boxPicture = JoinPath(app.RecipeBox().GetPicturesFolder(), PictureFile1);
        const wxString url = local ? panlark::FileUrl(boxPicture) : RelativeUrl(folder, PictureFile1);
        picture = app.PictureInfo().PictureWidth(boxPicture) >= kLargestPictureWidth
                      ? "<IMG width=\"400\" SRC='" + url + "'>"
                      : "<IMG SRC='" + url + "'>";
        // Into the folder (made when missing), and only this one file.
        if (!local && copyPictures && !panlark::HasWildcard(PictureFile1) &&
            GetPathMatchKind(boxPicture) == 2)
            ShellCopyFiles(boxPicture,
                           JoinPath(JoinPath(settings.MyPanlarkRecipes, "Publish"), folder) + wxFILE_SEP_PATH,
                           true);
    }

    // The lines as the settings show them; the record keeps what the box holds.
    wxString ingredients;
    for (const panlark::CShownIngredient& line :
         panlark::ShownIngredients(Ingredients, ScaleMultiple, display))
        ingredients += line.PageHtml() + "<BR>\n";
    ingredients += "</FONT>";
    if (embedXml)
        ingredients += "<!--@ZVBEGIN--" + CommentSafeXml(ToXml()) + "@ZVEND-->";

    wxString facts;
    wxString log;
    if (nutrition)
        panlark::RecipeNutritionHtml(app, *this, facts, log);

    return panlark::FillPlaceholders(page, {
                                               {L"@ZV_YIELDTEXT@", yieldLine},
                                               {L"@ZV_CUISINE@", cuisine},
                                               {L"@ZV_SUBHEAD@", PageText(SubHead)},
                                               {L"@ZV_SOURCE@", PageText(Source)},
                                               {L"@ZV_NOTES@", PageText(Notes)},
                                               {L"@ZV_MAINING@", mainIngredient},
                                               {L"@ZV_RECIPETITLE@", title},
                                               {L"@ZV_RATINGIMG@", ratingImage},
                                               {L"@ZV_THEMEPATH@", themePath},
                                               {L"@ZV_INSTRUCTIONS@", instructions},
                                               {L"@ZV_KEYWORDS@", keywords},
                                               {L"@ZV_PICTURE1@", picture},
                                               {L"@ZV_INGREDIENTTABLE@", ingredients},
                                               {L"@ZV_NUTRITIONFACTS@", facts},
                                               {L"@ZV_NUTRITIONLOG@", log},
                                           });
}

int CRecipe::WriteHtmlFile(CAppContext& app, const wxString& path, int /*unused*/, int mode, bool nutrition,
                           int spare, int theme, bool links, const wxString& folder, bool published)
{
    WriteTextFile(ToHtml(app, mode, nutrition, spare, theme, links, folder, true, published, false, true),
                  path);
    return 0;
}
