/*
 * Asks the user for a file, brings its recipes into the open recipe box and tells how that went.
 * Exchange files go through ImportSingleRecipeFile, which hands a collection to ImportCollection;
 * text files and MasterCook XML go through ImportWithProgress, which takes the format's reader as
 * a callback. The box is looked up in the context when an import runs, so a question that may open
 * another box has to come before it. A site picture is fetched only once its recipe is stored,
 * because the file name and the row update need the recipe's id.
 */
#include "core/exchange/ImportCommands.h"

#include "core/app/AppContext.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeBoxManagement.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/ImportReport.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MyInternetSession.h"
#include "core/exchange/NutrientLinkRule.h"
#include "core/exchange/RecipeCollection.h"
#include "core/exchange/RecipeTextReader.h"
#include "core/exchange/SiteAddresses.h"
#include "core/exchange/TextImport.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/files/TextFiles.h"
#include "core/prompt/MessageValue.h"
#include "core/recipe/Utils.h"
#include "core/support/RecipeFileName.h"
#include "core/view/PictureInfo.h"
#include "core/xml/Markup.h"
#include <wx/filefn.h>
#include <wx/filename.h>

#include <filesystem>
#include <system_error>

using panlark::Trimmed;

namespace
{

// Caption of the closing messages, for failures as well as for successes.
const wxString kImportComplete = "Import Complete";
const wxString kImportCancelled = "Import Cancelled";
const wxString kImportCompleteSound = "MALLETG";
// The name the program's own transfers give themselves.
const wxString kSiteAgent = "panlark";

} // namespace

// Opens the file as a collection first and then takes one of two ways: recipe by recipe through
// ImportCollection, or whole through SaveNewRecipe. Once the question is passed the result is 0 on
// every path, so a caller that needs the outcome has to pass imported. A declined question gives
// -1 with imported left false.
int CImportCommands::ImportSingleRecipeFile(const wxString& path, bool ask,
                                            const panlark::CReadLimits& limits, bool* imported)
{
    bool unasked = false;
    // Without a caller's flag the pointer is turned to a local one, so the code below can write
    // through it unchecked. The flag starts as false, and the early returns for an unread or
    // oversized file rely on that.
    if (!imported)
        imported = &unasked;
    *imported = false;
    CUserPrompt& prompt = m_context.Prompt();
    if (ask && prompt.Message(wxString::Format("Would you like to import %s into your recipe box?", path),
                              "Import Recipe into Panlark", CUserPrompt::Buttons::OkCancel,
                              CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
        return -1;

    {
        // A collection is read from the file a recipe at a time, however large the file.
        panlark::CRecipeCollectionFile file;
        if (!file.Open(path, limits))
        {
            prompt.Error(path + ": " + file.Error(), "Open");
            return 0;
        }
        // For a single recipe the block ends after this test, so the collection reader is
        // destroyed before the same path is read again as one document.
        if (file.IsCollection())
        {
            ImportCollection(file, path, limits, *imported);
            return 0;
        }
    }

    // One recipe is read whole, as one document.
    wxString text;
    bool cut = false;
    panlark::CUnreadTail unread;
    if (!panlark::ReadMarkupFile(path, text, &cut, limits.documentBytes, &unread))
        return 0;
    CRecipeDB& box = m_context.RecipeBox();
    if (cut)
    {
        // A cut text is only the start of a document, so it is refused instead of parsed. This
        // test comes before the recipe's own limit, so the message names the document limit when
        // both are exceeded.
        prompt.Error(path + ": " + panlark::DocumentTooLargeText(limits.documentBytes), "Open");
        return 0;
    }
    // One recipe is held to a recipe's limit before it is parsed.
    if (text.length() > limits.recipeBytes)
    {
        // Nothing is parsed yet, so the title for the message comes from the raw text and not from
        // a CRecipe.
        prompt.Error(panlark::RecipeTooLongMessage(panlark::RecipeTitleForMessage(text), limits.recipeBytes),
                     kImportComplete);
        return 0;
    }
    panlark::CImportProgress progress(prompt);
    CRecipe recipe;
    recipe.RecipeID = -1;
    std::vector<wxString> notes;
    // The notes gathered while parsing are held back until the recipe is stored. A nonzero result
    // ends the import here with imported still false.
    if (recipe.FromXml(text, &notes) != 0)
        return 0;
    progress.ShowRecipe("Importing " + recipe.Title, 75);
    // Taken from the record as it was read, before the save, and shown only if the recipe is
    // stored.
    const std::vector<wxString> cuts = panlark::CutIngredientTexts(recipe);
    bool duplicate = false;
    int unlinked = 0;
    panlark::CNutrientLinkRule links(&m_context.Support());
    // A result of 0 means stored. The duplicate flag is tested apart from it: a recipe the box
    // already holds counts as imported for the caller, yet the user gets the cancelled message.
    const int stored = panlark::SaveNewRecipe(recipe, box, links, progress, duplicate, unlinked);
    *imported = stored == 0 || duplicate;
    if (stored == 0)
        AddSitePicture(recipe);
    progress.ShowRecipe("Importing " + recipe.Title, 100);
    // The window is hidden before one of the three closing messages below is shown.
    progress.Hide();
    if (duplicate)
        prompt.MessageWithSound(
            wxString::Format("** %s ** already exists in this recipe box.  Import cancelled.",
                             panlark::MessageValue(recipe.Title)),
            kImportCancelled, kImportCompleteSound);
    else if (stored == 0)
    {
        m_context.Hooks().ImportComplete();
        // What the box cut is said, as every import says it.
        wxString text = wxString::Format(
            "** %s ** has been successfully imported to your recipe box %s.  You "
            "may need to refresh to view it.",
            panlark::MessageValue(recipe.Title), wxFileName(box.GetDatabasePath()).GetName());
        // Each remark becomes a paragraph of its own in the one message: the reader's notes, the
        // cut texts, the unlinked lines and the unread end of the file.
        for (const wxString& note : notes)
            text += "\n\n" + note;
        for (const wxString& cut : cuts)
            text += "\n\n" + cut;
        if (unlinked > 0)
            text += "\n\n" + panlark::UnlinkedLinesText(unlinked);
        if (unread.bytes > 0)
            text += "\n\n" + panlark::UnreadTailMessage(path, unread);
        prompt.MessageWithSound(text, kImportComplete, kImportCompleteSound);
    }
    else
        prompt.Error(wxString::Format("** %s ** could not be stored in this recipe box%s.",
                                      panlark::MessageValue(recipe.Title), panlark::FailureCauseSuffix(box)),
                     kImportComplete);
    return 0;
}

// Feeds the recipes of an opened collection to one CImportBatch and turns its counts and the
// window's messages into the closing report. The file has to be open already, as
// ImportSingleRecipeFile leaves it.
void CImportCommands::ImportCollection(panlark::CRecipeCollectionFile& file, const wxString& path,
                                       const panlark::CReadLimits& limits, bool& imported)
{
    panlark::CImportReport report;
    report.file = path;
    {
        panlark::CImportProgress progress(m_context.Prompt());
        // The batch keeps a reference to progress, so it is declared after it: locals are
        // destroyed in reverse order, and the batch can still commit and report while it goes.
        panlark::CImportBatch batch(m_context.RecipeBox(), progress, panlark::CImportBatch::kDefaultSize,
                                    &m_context.Support());
        // The first callback gets one recipe at a time with the percentage for the window, the
        // second gets the reader's own messages. Recipes handed over before a failure stay in the
        // batch, so a false result only adds a message and the commit below still runs.
        const bool whole = file.ReadRecipes(
            [&](CRecipe& recipe, int percent)
            {
                progress.ShowRecipe("Importing " + recipe.Title, percent);
                // Only a stored recipe gets its picture; a refused one has no row of its own to
                // name it in.
                if (batch.Store(recipe))
                    AddSitePicture(recipe);
            },
            [&](const wxString& message) { progress.AddMessage(message); });
        if (!whole)
            progress.AddMessage(path + ": " + file.Error());
        if (file.CutAtLimit())
            progress.AddMessage(panlark::FileLimitMessage(path, limits.fileBytes));
        if (file.Unread().bytes > 0)
            progress.AddMessage(panlark::UnreadTailMessage(path, file.Unread()));
        // The last batch is seldom full, so it has to be committed before the counts are read. Of
        // 25000 recipes stored within the batch time, the first 20000 are committed when the batch
        // fills and the other 5000 only here. Commit can also add lines to the message list, so
        // the messages are copied after it.
        batch.Commit();
        // Duplicates count as imported, since those recipes are in the box. A file of three
        // recipes the box already holds gives 0 imported and 3 refused, and the flag is true.
        imported = batch.Imported() > 0 || batch.Refused() > 0;
        report.stored = batch.Imported();
        report.messages = progress.Messages();
    }
    // Called after the block, when the batch and the import window are gone.
    panlark::CompleteImport(m_context, report);
}

void CImportCommands::OnImportRecipeFile()
{
    const std::optional<wxString> path =
        m_context.ChooseFileToOpen("Panlark Recipe File (.pkx)", "Panlark Recipes (.pkx)|*.pkx;*.PKX",
                                   m_context.Settings().MyPanlarkRecipes, wxString());
    // No path means the user cancelled. The file was just picked by hand, so the import does not
    // ask again.
    if (path)
        ImportSingleRecipeFile(*path, false, m_context.ReadLimits());
}

bool CImportCommands::ImportAtStartup(const wxString& path)
{
    if (ImportIntoChosenBox(path))
        return true;
    m_context.Hooks().EndProgram(0);
    return false;
}

// Offers the known boxes, opens the chosen one and imports into it. False covers a cancelled
// choice, a box that did not open and a file that gave no recipe; only ImportAtStartup ends the
// program on it.
bool CImportCommands::ImportIntoChosenBox(const wxString& path)
{
    std::vector<wxString> boxes;
    for (const CFileInfo& box : m_context.RecipeBoxFiles())
        boxes.push_back(box.GetFilePath());
    const std::optional<wxString> chosen = m_context.Prompt().ChooseRecipeBox(
        "Import into Recipe Box", "Please choose a destination recipe box", boxes);
    if (!chosen)
        return false;
    // The recipe goes into the box the user chose or nowhere: a box that failed to open has been
    // reported, and the program stays in whichever box it could open.
    bool imported = false;
    // OpenRecipeBox has to run first, because the path compared next is that of the box it leaves
    // open. A true result with a different box open is still treated as a failure.
    if (!CRecipeBoxCommands(m_context).OpenRecipeBox(*chosen) ||
        !panlark::SamePath(m_context.RecipeBox().GetDatabasePath(), *chosen))
        m_context.Prompt().Error(wxString::Format(kNotImported, path, *chosen), kImportComplete);
    else
        ImportSingleRecipeFile(path, false, m_context.ReadLimits(), &imported);
    return imported;
}

// The offer of a new box comes before the file question, and the import then uses whichever box is
// open. The MasterCook commands keep the same order.
void CImportCommands::ImportMealMasterFile()
{
    OfferNewRecipeBox();
    const wxString path = AskMealMasterFilePath();
    if (!path.empty())
        ImportMealMasterWithProgress(path);
}

wxString CImportCommands::AskMealMasterFilePath()
{
    const std::optional<wxString> path = m_context.ChooseFileToOpen(
        "Import a MealMaster File (.MMF)", "MealMaster File (*.MMF)|*.mmf;*.MMF|All Files (*.*)|*",
        wxString(), wxString());
    return path ? *path : wxString();
}

panlark::CImportSummary CImportCommands::ImportMealMasterWithProgress(const wxString& path)
{
    // The path becomes the CTextSource that names the file in the report. The callback holds it by
    // reference, which works because ImportWithProgress runs the callback before it returns.
    return ImportWithProgress(path,
                              [&](panlark::IImportProgress& progress)
                              {
                                  return panlark::ImportMealMaster(m_context.RecipeBox(), path, progress,
                                                                   m_context.Prompt(),
                                                                   m_context.ReadLimits());
                              });
}

void CImportCommands::OnImportMasterCook()
{
    OfferNewRecipeBox();
    const wxString path = AskMasterCookFilePath();
    if (!path.empty())
        ImportMasterCookTextWithProgress(path);
}

wxString CImportCommands::AskMasterCookFilePath()
{
    const std::optional<wxString> path = m_context.ChooseFileToOpen(
        "Import a MasterCook File (.MXP)", "MasterCook File (*.MXP)|*.mxp;*.MXP|All Files (*.*)|*",
        wxString(), wxString());
    return path ? *path : wxString();
}

// This and the next two methods differ only in the reader they call. Unlike the MealMaster reader,
// these three are also given the context's measures.
panlark::CImportSummary CImportCommands::ImportMasterCookTextWithProgress(const panlark::CTextSource& source)
{
    return ImportWithProgress(source,
                              [&](panlark::IImportProgress& progress)
                              {
                                  return panlark::ImportMasterCookText(
                                      m_context.RecipeBox(), source, progress, m_context.Prompt(),
                                      m_context.Measures(), m_context.ReadLimits());
                              });
}

panlark::CImportSummary
CImportCommands::ImportMasterCookStyleTextWithProgress(const panlark::CTextSource& source)
{
    return ImportWithProgress(source,
                              [&](panlark::IImportProgress& progress)
                              {
                                  return panlark::ImportMasterCookStyleText(
                                      m_context.RecipeBox(), source, progress, m_context.Prompt(),
                                      m_context.Measures(), m_context.ReadLimits());
                              });
}

panlark::CImportSummary CImportCommands::ImportExportedTextWithProgress(const panlark::CTextSource& source)
{
    return ImportWithProgress(source,
                              [&](panlark::IImportProgress& progress)
                              {
                                  return panlark::ImportExportedText(m_context.RecipeBox(), source, progress,
                                                                     m_context.Prompt(), m_context.Measures(),
                                                                     m_context.ReadLimits());
                              });
}

// The shared frame of the text and MasterCook XML imports. The import window lives only for the
// inner block, so its messages are copied into the report before it goes; the count and the
// closing report follow once it is gone.
panlark::CImportSummary CImportCommands::ImportWithProgress(
    const panlark::CTextSource& source,
    const std::function<panlark::CImportSummary(panlark::IImportProgress& progress)>& import)
{
    panlark::CImportSummary summary;
    panlark::CImportReport report;
    report.file = source.path;
    report.from = source.name;
    {
        panlark::CImportProgress progress(m_context.Prompt());
        summary = import(progress);
        report.messages = progress.Messages();
    }
    // Done whether or not the file could be read, as the callback has already worked on the box.
    CRecipeBoxCommands(m_context).UpdateRecipeCount();
    // A file that could not be read has said so; one that could ends with its report.
    if (summary.opened)
    {
        // These figures come from the reader's summary; the messages were taken from the window
        // above.
        report.stored = summary.imported;
        report.cancelled = summary.cancelled;
        panlark::CompleteImport(m_context, report);
    }
    return summary;
}

void CImportCommands::OnImportMasterCookXml()
{
    const wxString path = AskMasterCookXmlFilePath();
    // A path of nothing but blanks is treated like a cancelled question.
    if (!Trimmed(path).empty())
        ImportMasterCookXml(path, false);
}

wxString CImportCommands::AskMasterCookXmlFilePath()
{
    const std::optional<wxString> path = m_context.ChooseFileToOpen(
        "Import a MasterCook File (.MX2)", "MasterCook File (*.MX2)|*.mx2;*.MX2", wxString(), wxString());
    return path ? *path : wxString();
}

// The offer of a new box comes before the confirmation, so a user who then declines may already
// have a new box open.
int CImportCommands::ImportMasterCookXml(const wxString& path, bool confirm)
{
    OfferNewRecipeBox();
    if (confirm && m_context.Prompt().Message(
                       wxString::Format("Would you like to import %s into your recipe box?", path),
                       "Import Recipe into Panlark", CUserPrompt::Buttons::OkCancel,
                       CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
        return -1;
    // The summary is dropped, so the result 1 says that the import was run and not that any recipe
    // was stored. A file that could not be read gives 1 as well.
    ImportWithProgress(path,
                       [&](panlark::IImportProgress& progress)
                       {
                           return panlark::ImportMasterCookXmlFile(m_context.RecipeBox(), path, progress,
                                                                   m_context.Prompt(),
                                                                   m_context.ReadLimits());
                       });
    return 1;
}

int CImportCommands::ParseElapsedMinutes(const wxString& text)
{
    return panlark::ParseElapsedMinutes(text);
}

// Leads through the questions in order and gives an empty path at the first one that ends the
// command: a No, no file chosen, or the open box itself.
wxString CImportCommands::AskRecipeBoxToImport()
{
    if (!m_context.Prompt().AskYesNo(
            "Recipes will be imported into the currently loaded recipe box.\r\n\r\nTip:  To transfer recipes "
            "into another recipe box, first load the recipe box that is to receive the imports, and choose "
            "File / Import.\r\n\r\nContinue?",
            "Import into current recipe box?"))
        return wxString();
    const wxString path = Trimmed(CRecipeBoxCommands(m_context).PromptForRecipeBoxFile());
    if (path.empty())
        return wxString();
    // Source and destination have to be two different files, since the recipes are read from one
    // and written to the other.
    if (panlark::SameFile(path, Trimmed(m_context.RecipeBox().GetDatabasePath())))
    {
        panlark::TellUser(
            m_context,
            "That recipe box is the one you are currently viewing.  Please choose a different file.");
        return wxString();
    }
    return path;
}

wxString CImportCommands::OnImportCookn()
{
    // The message and the View tab use this one address, so they point to the same page.
    const wxString address = panlark::CooknImportAddress(m_context.Settings());
    panlark::TellUser(m_context,
                      CAppContext::ProgramTitle() +
                          " can import Cookn files!\n\nPlease download the Cook'n Import Wizard from " +
                          address);
    // The page of the tool, where the message sends the user.
    m_context.Hooks().NavigateWebView(address, true);
    return address;
}

void CImportCommands::OfferNewRecipeBox()
{
    // An empty box is as good as a new one, so a count of 0 skips the question; a single recipe is
    // enough to ask it.
    if (m_context.RecipeBox().GetScalarInt("Select Count(RecipeID) from Recipes") < 1)
        return;
    if (m_context.Prompt().Message(
            "We strongly recommend you import recipes into a NEW recipe box.  \n\nCreate a "
            "new recipe box?",
            CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::YesNo,
            CUserPrompt::Icon::Error) == CUserPrompt::Answer::Yes)
        RunNewRecipeBoxCommand();
}

// Shared by the advice before an import, which ignores the result, and by the box chooser, which
// needs it.
bool CImportCommands::RunNewRecipeBoxCommand()
{
    return CRecipeBoxManagement(m_context).OnNewRecipeBox();
}

std::optional<wxString> CImportCommands::NewRecipeBoxForChooser()
{
    if (!RunNewRecipeBoxCommand())
        return std::nullopt;
    // After a successful command the open box is the new one, so its path is the answer for the
    // chooser.
    return m_context.RecipeBox().GetDatabasePath();
}

wxString CImportCommands::FetchSitePicture(const wxString& address)
{
    wxString downloaded;
    // 200 is the HTTP status for success; with any other result the caller gets an empty path.
    if (CMyInternetSession::GetWebFile(kSiteAgent, panlark::SiteBaseOf(m_context.Settings()), address,
                                       downloaded, &m_context.TransferPump()) != 200)
        return wxString();
    // What the site sent must be a picture before it goes among the box's pictures.
    if (m_context.PictureInfo().PictureWidth(downloaded) < 0)
    {
        wxRemoveFile(downloaded);
        return wxString();
    }
    return downloaded;
}

// The result is 1 whether or not a picture came. What tells them apart is PictureFile1, which
// changes only after the file is in the Pictures folder.
int CImportCommands::DownloadRecipePicture(const wxString& address, CRecipe& recipe)
{
    const wxString downloaded = FetchSitePicture(address);
    if (downloaded.empty())
        return 1;
    // The file is named after the recipe's id and title, so the recipe must have been given its id
    // in the box before this runs. Recipe 12 with the title Soup asks for 12_Soup.jpg and gets
    // another name if that one is taken.
    const wxString pictures = m_context.RecipeBox().GetPicturesFolder();
    // Beside the pictures already there, never over one of them.
    const wxString name =
        panlark::FreePictureName(pictures, panlark::RecipePictureFileName(recipe.RecipeID, recipe.Title));
    const wxString target = panlark::JoinPath(pictures, name);
    std::error_code error;
    // The error is not looked at here: without the folder the copy below fails, and the record
    // keeps the picture name it had.
    std::filesystem::create_directories(panlark::ToFsPath(pictures), error);
    // The name is built partly from the recipe's title, so the joined path must lie inside the
    // Pictures folder before anything is written.
    if (IsPathInsideFolder(pictures, target) && panlark::CopyFileWhole(downloaded, target, error))
        recipe.PictureFile1 = name;
    // The download is a temporary file and is removed whether or not the copy worked.
    wxRemoveFile(downloaded);
    return 1;
}

void CImportCommands::AddSitePicture(CRecipe& recipe)
{
    if (Trimmed(recipe.PictureAddress).empty())
        return;
    // The earlier name is kept for two uses: an unchanged name afterwards means that no picture
    // came, and it is put back if the row cannot be updated.
    const wxString named = recipe.PictureFile1;
    DownloadRecipePicture(recipe.PictureAddress, recipe);
    if (recipe.PictureFile1 == named)
        return;
    CRecipeDB& box = m_context.RecipeBox();
    // The recipe was stored before its picture was fetched, so its row still has the earlier name
    // and is changed on its own. Any result but 1 takes the new file away again.
    if (box.Execute("UPDATE Recipes SET PictureFile1 = ? WHERE RecipeID = ?",
                    {recipe.PictureFile1, recipe.RecipeID}) != 1)
    {
        // A picture no recipe names is not left behind.
        wxRemoveFile(panlark::JoinPath(box.GetPicturesFolder(), recipe.PictureFile1));
        recipe.PictureFile1 = named;
    }
}
