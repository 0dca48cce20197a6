#pragma once

#include "core/exchange/MealMasterImport.h"
#include "core/exchange/TextImport.h"
#include "core/files/ReadLimits.h"

#include <wx/string.h>

#include <functional>
#include <optional>

class CAppContext;
class CRecipe;

namespace panlark
{
class CRecipeCollectionFile;
}

// The main window's import commands for exchange files and the text files of recipes, worked on the
// context it owns: the recipes go into the open box, questions and messages to the context's
// prompt, the import window through the prompt's BeginImportProgress, and what the window must
// show to the context's hooks. The main window's members of these names call them.
class CImportCommands
{
public:
    static constexpr const char* kNotImported = "%s was not imported: the recipe box %s could not be opened.";

    explicit CImportCommands(CAppContext& context) : m_context(context) {}

    // Imports every recipe of an exchange file (.pkx): one RECIPE document, or a collection whose
    // top-level PKX element holds several. With ask, the user is asked first. A single recipe
    // ends with a message that it was imported or already exists; a collection ends with its
    // report (CompleteImport): the recipes stored, and its duplicates, unreadable recipes and a
    // recipe the file ends in. -1 when the user declined, else 0
    // (also after a duplicate or a file that cannot be read).
    // A collection is read a recipe at a time (CRecipeCollectionFile), up to limits.fileBytes
    // (the report names the limit), each recipe held to limits.recipeBytes; a single recipe is
    // read as one document, up to limits.documentBytes, and not read past it.
    // imported, when given, tells whether the import ran: a recipe of the file is in the box now,
    // stored or found there already; false when nothing of the file could be read or stored.
    int ImportSingleRecipeFile(const wxString& path, bool ask,
                               const panlark::CReadLimits& limits = panlark::kReadLimits,
                               bool* imported = nullptr);

    // "from Panlark Recipe File (.PKX)": asks for an exchange file and imports it, then shows every
    // recipe of the box, the most recently viewed first.
    void OnImportRecipeFile();

    // The start-up import of an exchange file named on the command line: the user picks the box
    // to import into ("New Recipe Box..." included), which is opened, and the file is imported.
    // When that box cannot be opened nothing is imported and the user is told so. False, after
    // asking the window to end the program, when the user picked no box or the import did not
    // run (the box did not open, or nothing of the file could be read or stored): the program was
    // started for the import alone.
    bool ImportAtStartup(const wxString& path);
    // The same without ending the program: true when a recipe of the file is in the chosen box
    // (stored, or found there already). For a file handed over by another start of the program.
    bool ImportIntoChosenBox(const wxString& path);

    // "from MealMaster (.MMF)": the advice to import into a new box when the open one holds
    // recipes, the file question, and the import.
    void ImportMealMasterFile();
    // The MealMaster file question; "" when the user cancels.
    wxString AskMealMasterFilePath();
    // Imports a MealMaster file in the import window, then counts the box's recipes again and, when
    // the file could be read, ends with the import's report (CompleteImport).
    panlark::CImportSummary ImportMealMasterWithProgress(const wxString& path);

    // "from MasterCook (.MXP)": the advice to import into a new box when the open one holds
    // recipes, the file question, the import, and then, whether a file was chosen or not, every
    // recipe of the box, the most recently viewed first.
    void OnImportMasterCook();
    // The MasterCook file question; "" when the user cancels.
    wxString AskMasterCookFilePath();
    // Import a MasterCook text file, a file in the older layout headed "* Exported from Panlark *",
    // or a file of the program's own recipe text blocks, each in the import window and ending as
    // ImportMealMasterWithProgress does; the report names the source as it names itself.
    panlark::CImportSummary ImportMasterCookTextWithProgress(const panlark::CTextSource& source);
    panlark::CImportSummary ImportMasterCookStyleTextWithProgress(const panlark::CTextSource& source);
    panlark::CImportSummary ImportExportedTextWithProgress(const panlark::CTextSource& source);

    // "from MasterCook (.MX2)": the file question and, when a file was chosen, its import.
    void OnImportMasterCookXml();
    // The MasterCook XML file question; "" when the user cancels.
    wxString AskMasterCookXmlFilePath();
    // Imports a MasterCook XML file: the advice to use a new box, the import window, with confirm
    // the question whether to import the file, the import and its report, then every recipe of the
    // box, the most recently viewed first. -1 when the user declined the import, else 1.
    int ImportMasterCookXml(const wxString& path, bool confirm);
    // "h:mm" as minutes (panlark::ParseElapsedMinutes).
    static int ParseElapsedMinutes(const wxString& text);

    // "from Panlark Recipe Box (.CRB)" up to its window: the question whether to import into the
    // open box, the box file question, and the refusal of the open box itself by whatever path
    // names it. The file to import from; "" when the command ends here.
    wxString AskRecipeBoxToImport();

    // "from Cook'n (.DBF)": nothing is imported here; the message points the user to the site's
    // import tool, whose page the View tab then opens. Its address.
    wxString OnImportCookn();

    // Recommends a new box for a bulk import when the open box holds recipes; on Yes runs the New
    // Recipe Box command. Either answer goes on: the import goes into whichever box is then open.
    void OfferNewRecipeBox();

    // The box chooser's "New Recipe Box...": the New Recipe Box command; the new box's path when
    // it made and opened one. The owner of the context hands this to the window prompt
    // (CWxUserPrompt::SetNewRecipeBoxAction).
    std::optional<wxString> NewRecipeBoxForChooser();

    // Fetches a recipe's picture from the recipe web site into the open box's Pictures folder
    // and names it in the record's PictureFile1 (the record is not stored here). The file is
    // named after the record's id and title ("<id>_<title>.jpg"), under a free name when the
    // folder has a file of that name already, which is never replaced. The address must name
    // the site's host (CMyInternetSession::GetWebFile); a body that is no picture is not kept,
    // and a failed download leaves the record as it was, without a message. Returns 1.
    int DownloadRecipePicture(const wxString& address, CRecipe& recipe);
    // Fetches a picture of the recipe web site, under the same checks, into a file of the private
    // temporary folder: its path when the site sent a picture (the caller deletes the file), else
    // "" with nothing left behind.
    wxString FetchSitePicture(const wxString& address);

private:
    // Imports the recipes of a collection file opened on its head, and ends with the import's report.
    void ImportCollection(panlark::CRecipeCollectionFile& file, const wxString& path,
                          const panlark::CReadLimits& limits, bool& imported);
    // After a recipe of an exchange file was stored (it has its id in the box): its picture from
    // the site, named after that id and recorded in its row. Nothing without a picture address.
    void AddSitePicture(CRecipe& recipe);
    // Runs an import of a text file in the import window, counts the box's recipes again and, when
    // the file could be read, ends with the import's report, which names the source.
    panlark::CImportSummary ImportWithProgress(
        const panlark::CTextSource& source,
        const std::function<panlark::CImportSummary(panlark::IImportProgress& progress)>& import);

    // The New Recipe Box command; true when a new box was made and opened.
    bool RunNewRecipeBoxCommand();

    CAppContext& m_context;
};
