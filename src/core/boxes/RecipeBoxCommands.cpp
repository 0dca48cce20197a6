#include "core/boxes/RecipeBoxCommands.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/boxes/BoxCheckedWhole.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/DataBackup.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/db/SideFiles.h"
#include "core/edit/NutrientLinker.h"
#include "core/files/FileInfo.h"
#include "core/files/FileInfoArray.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/BoxCheck.h"
#include "core/recipebox/BoxSalvage.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/recipebox/TableDef.h"
#include "core/settings/RegistryValues.h"
#include "core/settings/SettingNames.h"

#include <wx/filename.h>

#include <filesystem>
#include <system_error>
#include <vector>

using panlark::Trimmed;

namespace
{

// The host the open-failure message sends the user to for help.
const char* const kSupportSiteHost = "www.panlark.example";

// What a salvage that did not end leaves of its new box's folder (made by it, or a leftover that
// held only a partial box): nothing. Whatever else is found there stays.
void RemoveSalvageFolder(const wxString& folder, const wxString& box)
{
    std::error_code error;
    panlark::RemoveLeftoverPartial(box, error);
    std::filesystem::remove(panlark::ToFsPath(box), error);
    panlark::RemoveSideFiles(box, error);
    std::filesystem::remove_all(panlark::ToFsPath(panlark::JoinPath(folder, "Pictures")), error);
    std::filesystem::remove(panlark::ToFsPath(folder), error);
}

// The salvage's word on the pictures that could not be copied beside the new box (a line each, the
// file and the cause); empty when every one was.
wxString PicturesNotCopiedText(const wxString& pictures, const std::vector<wxString>& failures)
{
    if (failures.empty())
        return wxString();
    constexpr size_t kShown = 5;
    wxString text = "\n\nSome pictures could not be copied into " + pictures +
                    "; their recipes show none until they are put there:";
    for (size_t i = 0; i < failures.size() && i < kShown; ++i)
        text += "\n" + failures[i];
    if (failures.size() > kShown)
        text += wxString::Format("\n... and %zu more.", failures.size() - kShown);
    return text;
}

// The Pictures folder beside a box file.
wxString PicturesFolderOf(const wxString& boxPath)
{
    return panlark::JoinPath(wxFileName(boxPath).GetPath(), "Pictures");
}

} // namespace

namespace panlark
{

wxString BoxNotFoundText(const wxString& path, const wxString& defaultBoxFolder)
{
    return "The recipe box that Panlark is trying to open:\n\n" + path +
           "\n\nwas not found on this computer.  (Please look closely at the path of the file above.)  "
           "Don't worry, this happens if it is renamed, or if the permissions of its folder do not let "
           "you read it.\n\nPlease choose a recipe box (*.crb) to open on the screen that follows.\n\n"
           "By default, recipe boxes are in " +
           defaultBoxFolder + ".";
}

wxString OpenFailureText(const wxString& path, const wxString& cause)
{
    // A cause the system named is the one told; the guesses are for a failure of no known cause.
    if (!cause.empty())
        return "Sorry, could not open recipe box " + path + ": " + cause + ".";
    return "Sorry, could not open recipe box " + path +
           "\r\n\r\nPossible causes:\r\n\r\n1)  The file may not be a Panlark recipe box, or it cannot "
           "be read (it may be damaged, or its permissions may not let you read it).\r\nPlease see our "
           "FAQ at " +
           kSupportSiteHost +
           ".\r\n\r\n2.  Panlark is looking in the wrong location for your 'My Panlark Recipes' "
           "folder.  This could happen if the folder was moved, or if it belongs to another user and its "
           "permissions do not let you use it.\r\nIn a moment, I'll prompt you to verify that "
           "location.\r\n\r\n3.  You have moved recipe boxes from their normal location or you have "
           "used special characters (e.g., ', /, etc.) in the recipe box names, which is not allowed.";
}

wxString RecipeBoxStatusText(const wxString& path, long count)
{
    if (count < 0)
        return "Recipe Box: " + path + " (the recipe box could not be read)";
    return wxString::Format("Recipe Box: %s (%ld %s)", path, count, count == 1 ? "recipe" : "recipes");
}

wxString IndexProgressText(long long indexed, long long total)
{
    // Thousands set apart as the message is written, whatever the locale.
    const auto grouped = [](long long number)
    {
        wxString digits = wxString::Format("%lld", number);
        for (int at = static_cast<int>(digits.length()) - 3; at > (number < 0 ? 1 : 0); at -= 3)
            digits.insert(static_cast<size_t>(at), ",");
        return digits;
    };
    return "Indexing recipes for search: " + grouped(indexed) + " of " + grouped(total);
}

bool RefuseNewBoxTemplate(CAppContext& context, const wxString& path)
{
    if (!IsNewBoxTemplate(path))
        return false;
    TellUser(context, BoxOpenProblemText(path, BoxOpenProblem::Template));
    return true;
}

void TellUser(CAppContext& context, const wxString& text, const wxString& caption)
{
    context.Prompt().Message(text, caption.empty() ? CAppContext::ProgramTitle() : caption,
                             CUserPrompt::Buttons::Ok, CUserPrompt::Icon::None);
}

bool IsRecipeBox(CADODatabase& box)
{
    return CheckBoxLayout(box) == BoxLayout::Box;
}

BoxLayout LayoutBeforeOpening(const wxString& path)
{
    if (!wxFileName::FileExists(path + "-journal") && !wxFileName::FileExists(path + "-wal"))
        return BoxLayout::Box;
    CADODatabase found;
    found.SetDataSource(path);
    if (!found.OpenAsFound())
        return BoxLayout::Box;
    return CheckBoxLayout(found);
}

bool OpenAsRecipeBox(CRecipeDB& box)
{
    const BoxLayout found = LayoutBeforeOpening(box.GetDatabasePath());
    return found != BoxLayout::NotABox && found != BoxLayout::Newer && box.Open(box.GetConnectionString()) &&
           IsRecipeBox(box);
}

wxString BoxOpenProblemText(const wxString& path, BoxOpenProblem problem)
{
    switch (problem)
    {
    case BoxOpenProblem::NotAFile:
        return "Could not open recipe box " + path + "\n\n" + CheckRegularFile(path);
    case BoxOpenProblem::NotABox:
        return path + " is not a Panlark recipe box: it is another kind of file or database.\n\nIt was not "
                      "opened, and nothing was written to it.";
    case BoxOpenProblem::Newer:
        return "The recipe box " + path +
               " was made by a newer version of Panlark, which keeps recipe boxes in a way this "
               "version does not know.\n\nIt was not opened, and nothing was written to it.  Please "
               "open it with the newer version.";
    case BoxOpenProblem::Damaged:
        return DamagedBoxText(path, DamagedBoxWrites::NotOpened);
    case BoxOpenProblem::Template:
        return path +
               " is the empty recipe box that Panlark copies to make each new box.\n\nIt is not opened "
               "as a recipe box, so that every new box starts empty.  Please choose another recipe box.";
    default:
        return wxString();
    }
}

DamagedBoxWrites WritesToDamagedBox(const CRecipeDB& box)
{
    if (!box.WroteToFile())
        return DamagedBoxWrites::Nothing;
    return box.OwnWritesBegan() ? DamagedBoxWrites::Changes : DamagedBoxWrites::CooksEdits;
}

wxString DamagedBoxText(const wxString& path, DamagedBoxWrites writes)
{
    const wxString damaged = "The recipe box " + path + " is damaged: parts of the file cannot be read.\n\n";
    switch (writes)
    {
    case DamagedBoxWrites::NotOpened:
        return damaged + "It was not opened, and nothing was written to it.";
    case DamagedBoxWrites::Nothing:
        return damaged + "Nothing has been written to it since it was opened, and nothing more will be.";
    case DamagedBoxWrites::CooksEdits:
        return damaged + "The changes you made to it while Panlark checked it were written to it; nothing "
                         "more will be.";
    case DamagedBoxWrites::Changes:
        return damaged + "Changes made to it since it was opened were written to it before the damage was "
                         "found; nothing more will be.";
    }
    return damaged;
}

std::vector<CRecipeBoxMenuItem> RecipeBoxMenuItems(const CFileInfoArray& boxes)
{
    std::vector<CRecipeBoxMenuItem> items;
    for (int i = 0; i < boxes.GetSize(); ++i)
        items.push_back({kFirstRecipeBoxCommand + i, "Open " + boxes[i].GetFileTitle().Upper(), false});
    items.push_back({kRecipeBoxMenuSeparator, wxString(), true});
    return items;
}

std::vector<CRecipeBoxBarItem> RecipeBoxBarItems(const CFileInfoArray& boxes)
{
    std::vector<CRecipeBoxBarItem> items;
    for (const CFileInfo& box : boxes)
        items.push_back({box.GetFileTitle(), kRecipeBoxImage});
    return items;
}

} // namespace panlark

bool CRecipeBoxCommands::OpenRecipeBox(wxString path)
{
    // Refused before anything changes: nothing is wrong with the data folder, and the box open
    // stays open.
    CApplicationSettings& settings = m_context.Settings();
    if (panlark::RefuseNewBoxTemplate(m_context, path))
    {
        // The settings name the box open, whatever the Open dialog put there.
        if (m_context.RecipeBox().IsOpen())
            settings.CookbookPath = m_context.RecipeBox().GetDatabasePath();
        return false;
    }
    CRecipeDB& box = m_context.RecipeBox();
    // The box the program is on, which it stays on when the new one cannot be opened.
    const wxString previous = box.IsOpen() ? box.GetDatabasePath() : wxString();
    // What was typed belongs to the recipe shown, which only its own box takes.
    m_context.Hooks().StoreTypedText();
    if (box.IsOpen())
        box.Close();
    settings.CookbookPath = path;

    if (!FileExists(path))
    {
        if (!LocateRecipeBoxes(path))
            return StayOnBox(previous);
        settings.CookbookPath = path;
    }

    // The box found may have gone while the user read about it.
    bool chosenByUser = false;
    if (!FileExists(path))
    {
        Tell(panlark::BoxNotFoundText(path, panlark::JoinPath(CApplicationSettings::GetDefaultDataFolder(),
                                                              panlark::kRecipeBoxSubfolder)),
             "Recipe box not found");
        if (!ChooseRecipeBoxToOpen())
        {
            // The user gave up: the program ends, and nothing more is asked or stored.
            m_context.Hooks().EndProgram(-1);
            return false;
        }
        path = settings.CookbookPath;
        AskForDataFolder(
            "Please navigate to your 'My Panlark Recipes' folder, double-click on it, and press OK:");
        chosenByUser = true;
    }

    panlark::BoxOpenProblem problem = panlark::BoxOpenProblem::None;
    if (OpenBoxFile(path, &problem, true))
    {
        settings.CookbookPath = path;
        // Only a box that opened becomes the box of the next start.
        if (chosenByUser)
        {
            RememberStartBox(path);
            settings.Save();
        }
        ShowTitle(path);
        return true;
    }

    if (problem == panlark::BoxOpenProblem::Damaged)
    {
        // A salvaged box, opened, takes the damaged one's place; the damaged file stays as it is.
        const wxString salvaged = OfferSalvage(path);
        if (!salvaged.empty() && OpenBoxFile(salvaged))
        {
            settings.CookbookPath = salvaged;
            RememberStartBox(salvaged);
            settings.Save();
            ShowTitle(salvaged);
            RefreshRecipeBoxLists();
            return true;
        }
    }
    else
    {
        const wxString why = panlark::BoxOpenProblemText(path, problem);
        // Only a file SQLite tried to open has a cause of its own; a missing one has none.
        const wxString cause = problem == panlark::BoxOpenProblem::CannotOpen
                                   ? m_context.RecipeBox().GetLastFailureCause()
                                   : wxString();
        Tell(why.empty() ? panlark::OpenFailureText(path, cause) : why);
    }
    const bool chose = ChooseRecipeBoxToOpen();
    const wxString chosen = settings.CookbookPath;
    Tell("Please verify the location of your 'My Panlark Recipes' folder on the next screen.");
    AskForDataFolder("Please find your 'My Panlark Recipes' folder:");

    // The program goes on with a box that works: the one the user chose instead (which becomes the
    // start box), else the one it had. The file that failed is never remembered.
    bool opened = false;
    if (chose && !panlark::SamePath(chosen, path) && OpenBoxFile(chosen))
    {
        settings.CookbookPath = chosen;
        RememberStartBox(chosen);
        ShowTitle(chosen);
        opened = true;
    }
    else
        StayOnBox(previous);
    settings.Save();
    return opened;
}

bool CRecipeBoxCommands::OpenFirstWorkingBox()
{
    CFileInfoArray boxes;
    ScanRecipeBoxFiles(boxes);
    for (const CFileInfo& file : boxes)
    {
        const wxString path = file.GetFilePath();
        if (!OpenBoxFile(path))
            continue;
        m_context.Settings().CookbookPath = path;
        ShowTitle(path);
        return true;
    }
    return false;
}

bool CRecipeBoxCommands::OpenBoxFile(const wxString& path, panlark::BoxOpenProblem* problem, bool lookForRows)
{
    panlark::IMainWindowHooks& hooks = m_context.Hooks();
    panlark::CBoxOpening opening;
    opening.lookForRows = lookForRows;
    opening.checking = [&hooks](bool checking)
    {
        if (!checking)
            return hooks.EndBusyCursor();
        hooks.SetStatusMessage(panlark::kBoxCheckStatusText);
        hooks.BeginBusyCursor();
    };
    CRecipeDB& box = m_context.RecipeBox();
    if (!panlark::OpenRecipeBoxFile(box, path, problem, opening))
        return false;
    // The box the window works on has its recipes left pending indexed beside it once it is known
    // whole: at once when it is the file last found whole, unchanged since, else once its check
    // beside the window has found it so.
    box.BuildIndexInBackground();
    if (panlark::IsBoxKnownWhole(path))
        box.TakeAsWhole();
    else if (!box.IsKnownWhole())
        box.CheckWholeInBackground();
    return true;
}

namespace
{

// Whether the file starts as every SQLite database does: one that does not is no box at all,
// where one that does but cannot be read is a damaged box.
bool HasDatabaseHeader(const wxString& path)
{
    static const char header[] = "SQLite format 3";
    std::string bytes;
    bool cut = false;
    wxString error;
    return panlark::ReadFileBytesUpTo(path, sizeof header, bytes, cut, error) &&
           bytes == std::string(header, sizeof header);
}

panlark::BoxOpenProblem CheckBoxFile(CRecipeDB& box, const wxString& path, bool lookForRows)
{
    using panlark::BoxOpenProblem;
    if (!wxFileName::Exists(path))
        return BoxOpenProblem::Missing;
    if (panlark::IsNewBoxTemplate(path))
        return BoxOpenProblem::Template;
    // Only a file: SQLite would wait on a pipe for ever and read a device as an empty database.
    if (!panlark::CheckRegularFile(path).empty())
        return BoxOpenProblem::NotAFile;
    // Another program's file is left as it was found, with the journal it keeps beside it.
    const panlark::BoxLayout found = panlark::LayoutBeforeOpening(path);
    if (found == panlark::BoxLayout::NotABox)
        return BoxOpenProblem::NotABox;
    if (found == panlark::BoxLayout::Newer)
        return BoxOpenProblem::Newer;
    if (!box.Open())
    {
        if (!CADODatabase::IsDamageCode(box.GetLastError()))
            return BoxOpenProblem::CannotOpen;
        // A box whose header was overwritten still holds its recipes on its other pages.
        return HasDatabaseHeader(path) || (lookForRows && panlark::HoldsRecipeBoxRows(path))
                   ? BoxOpenProblem::Damaged
                   : BoxOpenProblem::NotABox;
    }
    switch (panlark::CheckBoxLayout(box))
    {
    case panlark::BoxLayout::Box:
        return BoxOpenProblem::None;
    case panlark::BoxLayout::Newer:
        return BoxOpenProblem::Newer;
    case panlark::BoxLayout::Damaged:
        return BoxOpenProblem::Damaged;
    default:
        return BoxOpenProblem::NotABox;
    }
}

} // namespace

bool panlark::OpenRecipeBoxFile(CRecipeDB& box, const wxString& path, BoxOpenProblem* problem,
                                const CBoxOpening& opening)
{
    if (box.IsOpen())
        box.Close();
    box.SetDatabasePath(path);
    box.GetConnectionString();
    // Before SQLite opens the file: it may make files beside it that were not there.
    if (opening.onlyConnection)
        box.NoteSideFiles();
    BoxOpenProblem found = CheckBoxFile(box, path, opening.lookForRows);
    // An older box is read by this program's queries only once upgraded, which it is once it is
    // known whole: the copy the upgrade keeps is the file as it was.
    if (found == BoxOpenProblem::None && panlark::SchemaGeneration(box) < panlark::kBoxSchemaGeneration)
    {
        if (opening.checking)
            opening.checking(true);
        const std::atomic<bool> stop{false};
        const panlark::CBoxCheckResult check = panlark::CheckBoxWhole(path, stop);
        if (opening.checking)
            opening.checking(false);
        if (check.verdict == panlark::CBoxCheckResult::Verdict::Damaged)
        {
            box.NoteDamage(check.findings);
            found = BoxOpenProblem::Damaged;
        }
        // A box that cannot be written cannot be upgraded, and so not read.
        else if (check.verdict != panlark::CBoxCheckResult::Verdict::Whole || !panlark::UpgradeRecipeBox(box))
            found = BoxOpenProblem::CannotOpen;
        else
            box.TakeAsWhole();
    }
    if (problem)
        *problem = found;
    if (found != BoxOpenProblem::None)
    {
        box.Close();
        return false;
    }
    return true;
}

bool CRecipeBoxCommands::StayOnBox(const wxString& previous)
{
    CApplicationSettings& settings = m_context.Settings();
    if (!previous.empty() && OpenBoxFile(previous))
    {
        settings.CookbookPath = previous;
        ShowTitle(previous);
    }
    return false;
}

void CRecipeBoxCommands::ShowTitle(const wxString& path)
{
    // The name as the disk spells it; empty when the file cannot be found.
    CFileInfo file;
    file.Create(path, 0);
    m_context.Hooks().SetTitle(CAppContext::ProgramTitle() + " [ " + file.GetFileName() + " ]");
    // The status bar names the same box, with its count.
    UpdateRecipeCount();
}

bool CRecipeBoxCommands::LocateRecipeBoxes(wxString& path)
{
    CApplicationSettings& settings = m_context.Settings();
    // A cancelled folder question left no data folder; search the usual one (for this run only).
    if (settings.MyPanlarkRecipes.Contains(CUserPrompt::NoFolder()))
        settings.MyPanlarkRecipes = CApplicationSettings::GetDefaultDataFolder();

    // Only the recipe-box folder: the new-box template in the Data folder is not a box to use.
    CFileInfoArray found;
    ScanRecipeBoxFiles(found);
    if (found.IsEmpty())
    {
        Tell(
            "No recipe boxes with extension *.CRB were found on your PC.  We suggest you reinstall Panlark.");
        return false;
    }
    const wxString other = found[0].GetFilePath();
    Tell("The recipe box " + path +
         " was not found\nbut Panlark found other recipe boxes on your PC.\n\nSwitching to " + other);
    path = other;
    return true;
}

int CRecipeBoxCommands::UpdateRecipeCount()
{
    const long count = CSupportDB::GetLongValue(
        m_context.RecipeBox(), "SELECT Count(Recipes.RecipeID) AS CountOfRecipeID FROM Recipes");
    m_context.SetRecipeCount(static_cast<int>(count));
    m_context.Hooks().SetStatusMessage(
        panlark::RecipeBoxStatusText(m_context.Settings().CookbookPath, count));
    return 0;
}

wxString CRecipeBoxCommands::OfferSalvage(const wxString& path, const wxString& found,
                                          panlark::DamagedBoxWrites writes)
{
    wxString backup;
    RegReadString(LoadSettingName(IDS_LastBackupFolder), backup);
    const wxString where = backup.empty() ? wxString("Panlark has made no backup of your recipe boxes yet.")
                                          : "Your latest backup of your recipe boxes is in " +
                                                panlark::JoinPath(backup, panlark::kRecipeBoxSubfolder) +
                                                "; the copy of this box there may be whole.";
    if (m_context.Prompt().Message(panlark::DamagedBoxText(path, writes) +
                                       (found.empty() ? wxString() : "\n\nWhat Panlark found:\n" + found) +
                                       "\n\n" + where +
                                       "\n\nShall Panlark copy every recipe it can still read into a new "
                                       "recipe box?",
                                   CAppContext::ProgramTitle(), CUserPrompt::Buttons::YesNo,
                                   CUserPrompt::Icon::Warning) != CUserPrompt::Answer::Yes)
        return wxString();

    // A box of its own beside the damaged one's folder, with a copy of its pictures. A folder of the
    // name that holds no box, only what a salvage stopped half way left there, is taken again.
    const wxFileName damaged(path);
    const wxString parent = wxFileName(damaged.GetPath()).GetPath();
    wxString name = damaged.GetName() + " salvaged";
    for (int n = 2;
         wxFileName::Exists(panlark::JoinPath(parent, name)) &&
         !panlark::HoldsOnlyLeftoverOf(panlark::JoinPath(parent, name),
                                       panlark::JoinPath(panlark::JoinPath(parent, name), name + ".crb"));
         ++n)
        name = wxString::Format("%s salvaged %d", damaged.GetName(), n);
    const wxString folder = panlark::JoinPath(parent, name);
    const wxString target = panlark::JoinPath(folder, name + ".crb");
    wxString error;
    int saved = -1;
    bool cancelled = false;
    panlark::CSalvageReport report;
    std::vector<wxString> picturesNotCopied;
    {
        panlark::CBusyCursor busy(m_context.Hooks());
        const std::unique_ptr<CProgressSink> progress = m_context.Prompt().BeginProgress(
            CAppContext::ProgramTitle(), "Reading what can still be read of " + path + "...", 100, true);
        // Read by a connection of its own, which may make files beside a box in write-ahead mode: the
        // box open in the window puts them back once it closes, any other is put back now.
        CRecipeDB& open = m_context.RecipeBox();
        const bool openHere = open.IsOpen() && panlark::SamePath(open.GetDatabasePath(), path);
        const panlark::CSideFiles beside = openHere ? panlark::CSideFiles() : panlark::CSideFiles(path);
        std::error_code made;
        std::filesystem::create_directories(panlark::ToFsPath(folder), made);
        if (!made && panlark::RemoveLeftoverPartial(target, made))
        {
            // Category entries made again take their ids from the support data's categories.
            panlark::CFillRows categories;
            m_context.Support().FillCategoryList(categories);
            saved = panlark::SalvageRecipeBox(path, target, &error, &report, progress.get(), categories);
            beside.PutBack();
            if (saved >= 0 && wxFileName::DirExists(PicturesFolderOf(path)))
            {
                if (!panlark::BackupFolder(PicturesFolderOf(path), PicturesFolderOf(target),
                                           &picturesNotCopied) &&
                    picturesNotCopied.empty())
                    picturesNotCopied.push_back(PicturesFolderOf(path));
            }
            else if (saved >= 0)
                wxFileName::Mkdir(PicturesFolderOf(target));
            // A stop asked for while the pictures were copied comes before anything is opened.
            cancelled = progress && (progress->WasCancelled() || (saved >= 0 && !progress->Update(100)));
        }
        else
            error = panlark::WriteFailureCause(made);
    }
    if (saved < 0 || cancelled)
    {
        // Nothing of the new box stays: no cut box, no copy of the pictures, no folder.
        RemoveSalvageFolder(folder, target);
        if (!cancelled)
            Tell("Could not make a new recipe box in " + folder + ": " + error +
                 ".\n\nNothing was kept of it; the damaged box was left as it was.");
        return wxString();
    }
    // A salvage in part says so, table by table: a recipe may have come without its lines.
    const wxString left =
        writes == panlark::DamagedBoxWrites::CooksEdits
            ? "The damaged box keeps the changes you made to it while Panlark checked it, and nothing more."
        : writes == panlark::DamagedBoxWrites::Changes
            ? "The damaged box keeps the changes written to it before the damage was found, and nothing more."
            : "The damaged box was left as it was.";
    Tell(wxString::Format("%d %s saved into the new recipe box %s.  ", saved,
                          saved == 1 ? "recipe was" : "recipes were", target) +
         left +
         (report.IsWhole()
              ? "\n\nEverything the damaged box held was saved:\n"
              : "\n\nSome of what the damaged box held could not be read, and is missing from the new "
                "one:\n") +
         panlark::SalvageReportText(report) +
         PicturesNotCopiedText(PicturesFolderOf(target), picturesNotCopied));
    return target;
}

bool CRecipeBoxCommands::ChooseRecipeBoxToOpen()
{
    const std::optional<wxString> chosen =
        m_context.ChooseFileToOpen("Open a Recipe Box (.CRB)", "Panlark Recipe Box (*.CRB)|*.CRB");
    if (!chosen)
        return false;
    m_context.Settings().CookbookPath = *chosen;
    return true;
}

wxString CRecipeBoxCommands::PromptForRecipeBoxFile()
{
    return m_context
        .ChooseFileToOpen("Panlark Recipe Box (.CRB)", "Panlark Recipe Box (.crb)|*.crb",
                          m_context.Settings().GetRecipeBoxFolder(), "untitled.crb")
        .value_or(wxString());
}

int CRecipeBoxCommands::ScanRecipeBoxFiles(CFileInfoArray& list)
{
    CFileInfoArray found;
    found.AddDir(m_context.Settings().GetRecipeBoxFolder(), "*.CRB", true, CFileInfoArray::AddByPathAscending,
                 false);
    // A copy of the new-box template put among the boxes is still no box to open, and a box in a
    // copy that a kill stopped half way (a folder's partial copy) no box at all.
    for (const CFileInfo& file : found)
        if (!panlark::IsNewBoxTemplate(file.GetFilePath()) &&
            !panlark::IsInsidePartialCopy(file.GetFilePath()))
            list.AddFileInfo(file, CFileInfoArray::AddByPathAscending);
    return 0;
}

int CRecipeBoxCommands::AddRecipeBoxMenuItems()
{
    m_context.Hooks().InsertRecipeBoxMenuItems(panlark::RecipeBoxMenuItems(m_context.RecipeBoxFiles()));
    return 0;
}

int CRecipeBoxCommands::RefreshRecipeBoxLists()
{
    CFileInfoArray& boxes = m_context.RecipeBoxFiles();
    std::vector<int> oldItems;
    for (int i = 0; i < boxes.GetSize(); ++i)
        oldItems.push_back(panlark::kFirstRecipeBoxCommand + i);
    oldItems.push_back(panlark::kRecipeBoxMenuSeparator);
    m_context.Hooks().RemoveMenuItems(oldItems);

    boxes.RemoveAll();
    ScanRecipeBoxFiles(boxes);
    AddRecipeBoxMenuItems();
    m_context.Hooks().FillRecipeBoxGroup(panlark::RecipeBoxBarItems(boxes));
    return 0;
}

void CRecipeBoxCommands::OnOpenRecipeBox()
{
    if (ChooseRecipeBoxToOpen())
        OpenGivenRecipeBox(m_context.Settings().CookbookPath);
    else
        ShowOpenedBox();
}

void CRecipeBoxCommands::OpenGivenRecipeBox(const wxString& path)
{
    OpenRecipeBox(path);
    m_context.Hooks().ClearResultList();
    ShowOpenedBox();
}

void CRecipeBoxCommands::ShowOpenedBox()
{
    panlark::IMainWindowHooks& hooks = m_context.Hooks();
    m_context.CurrentRecipe().Reset();
    m_context.CurrentRecipe().RecipeID = -1;
    hooks.ShowRecipe();
    hooks.ApplyFilters();
    UpdateRecipeCount();
}

bool CRecipeBoxCommands::TellFoundDamage()
{
    CRecipeDB& box = m_context.RecipeBox();
    if (!box.IsOpen() || !box.FoundDamage())
        return false;
    wxString& told = m_context.WindowState().m_strDamagedBoxTold;
    const wxString path = box.GetDatabasePath();
    if (told == path)
        return false;
    told = path;
    // Nothing more is built into it; the salvage reads the file as it is.
    box.Indexer().Stop();
    const wxString salvaged = OfferSalvage(path, box.DamageFound(), panlark::WritesToDamagedBox(box));
    if (salvaged.empty() || !OpenRecipeBox(salvaged))
        return true;
    RememberStartBox(salvaged);
    m_context.Settings().Save();
    m_context.CurrentRecipe().Reset();
    m_context.CurrentRecipe().RecipeID = -1;
    panlark::IMainWindowHooks& hooks = m_context.Hooks();
    hooks.ClearResultList();
    hooks.ShowAllByRecency();
    hooks.ShowRecipe();
    UpdateRecipeCount();
    RefreshRecipeBoxLists();
    return true;
}

void CRecipeBoxCommands::OnOpenRecipeBoxMenuItem(int commandId)
{
    const int index = commandId - panlark::kFirstRecipeBoxCommand;
    const CFileInfoArray& boxes = m_context.RecipeBoxFiles();
    if (index < 0 || index >= boxes.GetSize())
        return;
    OpenRecipeBox(boxes[index].GetFilePath());
    m_context.CurrentRecipe().Reset();
    m_context.CurrentRecipe().RecipeID = -1;
    panlark::IMainWindowHooks& hooks = m_context.Hooks();
    hooks.ShowRecipe();
    hooks.ClearResultList();
    hooks.ApplyFilters();
    UpdateRecipeCount();
}

int CRecipeBoxCommands::LoadRecipe(int recipeId, const wxString& boxFile, bool showNotice)
{
    // What was typed belongs to the recipe shown until now.
    m_context.Hooks().StoreTypedText();
    if (m_context.CurrentRecipe().Ingredients.m_needsSave)
        Tell("Old ingredient collection needs saving to DB");
    const int loaded = LoadInto(recipeId, boxFile, m_context.CurrentRecipe(),
                                showNotice ? BoxNotice::Tip : BoxNotice::None, true);
    // A load that switched boxes and then failed leaves no recipe of the box left on the pages.
    if (loaded != 0)
        panlark::LeaveRecipeOfAnotherBox(m_context);
    return loaded;
}

int CRecipeBoxCommands::LoadRecipeInto(int recipeId, const wxString& boxFile, bool showMessage,
                                       CRecipe& target)
{
    const CRecipe& current = m_context.CurrentRecipe();
    if (current.RecipeID >= 0 && current.Ingredients.m_needsSave)
        Tell("Old ingredient collection needs saving to DB");
    return LoadInto(recipeId, boxFile, target, showMessage ? BoxNotice::Message : BoxNotice::None, false);
}

int CRecipeBoxCommands::LoadInto(int recipeId, const wxString& boxFile, CRecipe& target, BoxNotice notice,
                                 bool autoLink)
{
    CRecipeDB& box = m_context.RecipeBox();
    panlark::IMainWindowHooks& hooks = m_context.Hooks();
    if (!panlark::SamePath(Trimmed(box.GetDatabasePath()), Trimmed(boxFile)))
    {
        if (notice == BoxNotice::Message)
            Tell("Changing to recipe box: " + boxFile);
        OpenRecipeBox(boxFile);
        if (notice == BoxNotice::Tip)
            hooks.ShowChangingBoxNotice(boxFile);
        UpdateRecipeCount();
    }

    // Only the row's own box holds its recipe: when the switch settled on another box (or none), the
    // same id there is another recipe, which is neither loaded nor marked as viewed.
    if (!box.IsOpen() || !panlark::SamePath(Trimmed(box.GetDatabasePath()), Trimmed(boxFile)))
    {
        Tell("Could not load recipe.");
        return -1;
    }

    // Read into a copy that takes the record's place only when all of it was read: a failed load
    // leaves the record as it was, never half the old recipe and half the new one.
    CRecipe loaded = target;
    if (box.LoadRecipe(recipeId, loaded) <= 0 || box.LoadIngredientLines(recipeId, loaded.Ingredients) < 0 ||
        box.LoadCategories(recipeId, loaded.Categories) < 0)
    {
        Tell("Could not load recipe.");
        return -1;
    }
    loaded.RecipeID = recipeId;
    target = std::move(loaded);
    // Whether the date could be stored does not matter to the load.
    box.NoteViewed(recipeId, wxDateTime::Today());
    // The lines are linked in the recipe's own box as it is read; the pages show the links when
    // they show the recipe. A box not known whole is only read: the links are made at a later load.
    if (autoLink && m_context.Settings().nutri && box.IsKnownWhole() &&
        panlark::CNutrientLinker(box, m_context.Support())
                .AutoLinkLines(target.Ingredients, panlark::ExistingLinks::Keep) < 0)
        panlark::TellStoreFailure(m_context, panlark::CNutrientLinker::kLinkFailed);
    return 0;
}

bool CRecipeBoxCommands::IsListedRecipeThere(int recipeId, const wxString& boxFile)
{
    const char* const count = "SELECT count(*) FROM Recipes WHERE RecipeID = ?";
    CRecipeDB& open = m_context.RecipeBox();
    int found = 0;
    if (open.IsOpen() && panlark::SamePath(Trimmed(open.GetDatabasePath()), Trimmed(boxFile)))
        found = open.GetScalarInt(count, {recipeId});
    else if (FileExists(boxFile))
    {
        CRecipeDB other;
        other.SetDatabasePath(boxFile);
        // A box that cannot be read says so itself when it is opened.
        if (!panlark::CheckRegularFile(boxFile).empty() || !panlark::OpenAsRecipeBox(other))
            return true;
        found = other.GetScalarInt(count, {recipeId});
    }
    if (found != 0)
        return true;
    Tell(wxString::Format(kListedRecipeGone, boxFile));
    return false;
}

void CRecipeBoxCommands::Tell(const wxString& text, const wxString& caption)
{
    panlark::TellUser(m_context, text, caption);
}

bool CRecipeBoxCommands::AcceptDataFolder(const wxString& folder)
{
    if (HoldsSupportDatabase(folder))
        return true;
    CUserPrompt& prompt = m_context.Prompt();
    wxString why;
    if (prompt.Message(wxString::Format(kNoDataInFolder, folder), CUserPrompt::DefaultCaption(),
                       CUserPrompt::Buttons::YesNo, CUserPrompt::Icon::Question) == CUserPrompt::Answer::Yes)
    {
        const wxString skeleton = panlark::FindSkeletonDataFolder(m_context.ProgramPath());
        if (panlark::CompleteDataFolder(folder, skeleton, &why) == panlark::EDataFolderSetup::Created)
            return true;
        if (skeleton.empty())
            why = panlark::SkeletonNotFoundText(m_context.ProgramPath());
        why += "\n\n";
    }
    Tell(why + wxString::Format(kDataFolderKept, m_context.Settings().MyPanlarkRecipes));
    return false;
}

bool CRecipeBoxCommands::MoveToDataFolder(const wxString& folder)
{
    CApplicationSettings& settings = m_context.Settings();
    panlark::IMainWindowHooks& hooks = m_context.Hooks();
    // What the pages hold goes into the databases it came from.
    hooks.StoreTypedText();
    hooks.ShowSelectedMealPlanDay();

    const wxString old = settings.MyPanlarkRecipes;
    CSupportDB& support = m_context.Support();
    support.Close();
    settings.MyPanlarkRecipes = folder;
    if (!m_context.OpenSupportDatabase())
    {
        const wxString why = support.GetLastErrorText();
        settings.MyPanlarkRecipes = old;
        m_context.OpenSupportDatabase();
        Tell("Sorry, the support database of " + folder + " could not be opened: " + why + "\n\n" +
             wxString::Format(kDataFolderKept, old));
        return false;
    }
    // Kept for the diagnostics log; these boxes have no workgroup file.
    settings.SystemDatabasePath = panlark::JoinPath(settings.GetDataFolder(), "System.mdw");
    // Pages made from the old folder's templates are made again from the new one's.
    m_context.Templates() = CTemplateCache();
    m_context.FillKeywordLists();
    m_context.FillIngredientLists();
    m_context.FillNutrientLists();
    m_context.FillPrepNotes();
    hooks.SupportDatabaseChanged();
    hooks.SettingsChanged();
    RefreshRecipeBoxLists();

    CFileInfoArray& boxes = m_context.RecipeBoxFiles();
    if (boxes.GetSize() == 0)
    {
        m_context.Prompt().Message(kNoRecipeBoxesWarning, CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
        settings.Save();
        return true;
    }
    // The box of the same name, when the new folder has one: a copy of the data folder opens where
    // the cook was.
    const wxString openName = wxFileName(m_context.RecipeBox().GetDatabasePath()).GetFullName();
    wxString next = boxes[0].GetFilePath();
    for (int i = 0; i < boxes.GetSize(); ++i)
        if (boxes[i].GetFileName().CmpNoCase(openName) == 0)
        {
            next = boxes[i].GetFilePath();
            break;
        }
    if (OpenRecipeBox(next))
        RememberStartBox(m_context.RecipeBox().GetDatabasePath());
    hooks.ClearResultList();
    ShowOpenedBox();
    settings.Save();
    return true;
}

void CRecipeBoxCommands::AskForDataFolder(const wxString& title)
{
    CApplicationSettings& settings = m_context.Settings();
    const wxString folder = m_context.BrowseForFolder(title);
    // A cancelled question leaves the folder as it was; so does one without the program's data,
    // which would keep the program from starting next time.
    if (folder == CUserPrompt::NoFolder() || !AcceptDataFolder(folder))
        return;
    settings.MyPanlarkRecipes = folder;
    // Kept for the diagnostics log; these boxes have no workgroup file.
    settings.SystemDatabasePath = panlark::JoinPath(settings.GetDataFolder(), "System.mdw");
}

void CRecipeBoxCommands::RememberStartBox(const wxString& path)
{
    CApplicationSettings& settings = m_context.Settings();
    settings.StartCookbook = path;
    settings.PicturePath = PicturesFolderOf(path);
}
