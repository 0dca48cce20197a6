/*
 * Publishes selected recipes as a folder of static web pages with an index. PublishToHtml drives
 * it: it copies the shared pictures, asks about the nutrition box, writes a page for each recipe
 * that loads while collecting the list of links, and puts that list into the index template.
 * PublishedPageFileName supplies both the file name and the link target, so the two agree. The
 * index is written last and then opened in the browser.
 */
#include "core/exchange/HtmlPublishing.h"

#include "core/app/AppContext.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/files/TextFiles.h"
#include "core/support/RecipeFileName.h"

#include <wx/filename.h>

namespace
{

using panlark::JoinPath;

const wxString kTocPlaceholder = "@ZV_RECIPE_TOC@";
const wxString kIndexFileName = "recipe_index.htm";
const wxString kIndexTemplateFileName = "recipe_index_template.htm";
// The pages name their pictures "images/...", and a web server's file names are case-sensitive.
const wxString kImagesFolderName = "images";

// Takes the characters one at a time over the whole text. The replacement must not hold a
// character that comes later in the list, or it would be replaced in turn.
void Replace(wxString& text, const wxString& characters, const wxString& with)
{
    for (wxUniChar c : characters)
        text.Replace(wxString(c), with);
}

} // namespace

wxString MakeFileNameFromTitle(const wxString& title)
{
    wxString name = title;
    Replace(name, " /.!,", "_");
    return name;
}

namespace panlark
{

wxString PublishedPageFileName(const wxString& title, long recipeId)
{
    wxString name = MakeFileNameFromTitle(title);
    // For example, the title Mom's "Best" Pie: No. 1 arrives here as Mom's_"Best"_Pie:_No__1 and
    // leaves the next two steps as Mom_s_Best_Pie__No__1.
    Replace(name, "':*", "_");
    name.Replace("\"", "");
    // The id stays whole however long the title: it keeps two recipes of one title apart.
    return RecipeFileName(name, wxString()) + wxString::Format("_%ld.htm", recipeId);
}

wxString CHtmlPublishing::PublishFolder() const
{
    return JoinPath(m_app.Settings().MyPanlarkRecipes, "Publish");
}

// With HTMLStyle 3 the second copy takes theme3-*.gif; the hyphen keeps the files of a theme 30
// out.
void CHtmlPublishing::CopyPagePictures(const wxString& imagesFolder)
{
    const CApplicationSettings& settings = m_app.Settings();
    ShellCopy(JoinPath(JoinPath(settings.GetDataFolder(), "htm"), kImagesFolderName), imagesFolder, true);
    // The theme's ornaments, which the pages find beside their other pictures.
    ShellCopyFiles(
        JoinPath(settings.GetThemesFolder(), wxString::Format("theme%d-*.gif", settings.HTMLStyle)),
        imagesFolder, true);
}

void CHtmlPublishing::PublishToHtml(const std::vector<CSelectedRecipe>& rows)
{
    CUserPrompt& prompt = m_app.Prompt();
    if (rows.empty())
    {
        prompt.Info("No recipes selected.  Please select the recipes you'd like to export in the recipe "
                    "results window.");
        return;
    }

    const wxString publish = PublishFolder();
    if (GetPathMatchKind(publish) == 0)
        wxFileName::Mkdir(publish, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CopyPagePictures(JoinPath(publish, kImagesFolderName));

    // Asked once, before the loop, so the answer holds for all pages and no question interrupts
    // the writing.
    const bool nutrition = prompt.AskYesNo(
        "Would you like a nutrition facts box published with these recipes?", "Show nutrition box?");

    wxString toc = "<UL>";
    {
        // The inner block ends the busy cursor before the index is opened and the closing message
        // shown.
        CBusyCursor busy(m_app.Hooks());
        CRecipeBoxCommands boxes(m_app);
        for (const CSelectedRecipe& row : rows)
        {
            CRecipe record;
            if (boxes.LoadRecipeInto(row.recipeId, row.boxFile, false, record) != 0)
                continue;
            // The name is percent-encoded for the address and the title escaped for HTML, as each
            // stands in a different context. An apostrophe in the title cannot end the
            // single-quoted href, because it has become "_" in the name.
            const wxString fileName = PublishedPageFileName(record.Title, record.RecipeID);
            toc +=
                "<LI><a href='" + PercentEncode(fileName, "") + "'>" + EscapeHtml(record.Title) + "</A></LI>";
            // A page that cannot be written is reported by the writer; the others are still written.
            record.WriteHtmlFile(m_app, JoinPath(publish, fileName), 0, 0, nutrition, 0,
                                 m_app.Settings().HTMLStyle, false, kImagesFolderName, true);
        }
    }
    toc += "</UL>";

    // A template that cannot be read is reported by the reader; the index is then the list alone.
    wxString index;
    if (!ReadWholeFile(JoinPath(JoinPath(m_app.Settings().GetDataFolder(), "htm"), kIndexTemplateFileName),
                       index))
        index = kTocPlaceholder;
    // With the placeholder alone as the index, this leaves just the list. If no recipe could be
    // loaded, the list is an empty "<UL></UL>".
    index.Replace(kTocPlaceholder, toc);
    const wxString indexPath = JoinPath(publish, kIndexFileName);
    WriteTextFile(index, indexPath);

    m_app.Hooks().OpenInUserBrowser(FileUrl(indexPath));
    const CRecipeSite site = m_app.Settings().Site();
    prompt.Info(
        "Your recipes can be found in " + publish +
        "\r\n\r\nSimply FTP the contents of this folder and its subfolders to your website, and you're "
        "done!  People who open the pages in Panlark's web view can take a recipe into their own "
        "recipe box with its Import button.\r\n\r\nWhy not tell other cooks about your recipes in the "
        "forums of " +
        site.name + " (" + site.Address() + ")?");
}

} // namespace panlark
