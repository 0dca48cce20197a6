#include "core/boxes/DataBackup.h"

#include "core/app/AppContext.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/ADODatabase.h"
#include "core/db/SqliteSupport.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/recipebox/BoxCheck.h"
#include "core/settings/RegistryValues.h"
#include "core/settings/SettingNames.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

using panlark::FromFsPath;
using panlark::ToFsPath;

namespace
{

// True when `path` is `folder` or lies below it, both as the file system resolves them (links and
// ".." followed).
bool IsSameOrInside(const fs::path& folder, const fs::path& path)
{
    std::error_code error;
    const wxString resolvedFolder = FromFsPath(fs::weakly_canonical(folder, error));
    const wxString resolvedPath = FromFsPath(fs::weakly_canonical(path, error));
    return panlark::SamePath(resolvedFolder, resolvedPath) ||
           IsPathInsideFolder(resolvedFolder, resolvedPath);
}

bool HasExtension(const fs::path& path, const char* extension)
{
    return FromFsPath(path.extension()).CmpNoCase(extension) == 0;
}

bool IsDatabaseFile(const fs::path& path)
{
    return HasExtension(path, ".crb") || HasExtension(path, ".csy");
}

// The journals SQLite keeps beside a database: a copy of one beside the backup's database would be
// played back into it.
bool IsDatabaseJournal(const fs::path& path)
{
    const wxString name = FromFsPath(path.filename()).Lower();
    return std::any_of(std::begin(panlark::kSideFileEndings), std::end(panlark::kSideFileEndings),
                       [&name](const char* ending) { return name.EndsWith(ending); });
}

enum class DatabaseCopy
{
    Copied,
    NotADatabase,
    Damaged,
    Failed
};

// Copies a database through SQLite's backup, all pages in one step. The copy is checked whole before
// it takes its place: one found damaged leaves what the target held as it was (Damaged, with the
// first of SQLite's findings as the cause). Otherwise cause says why it failed.
DatabaseCopy CopyDatabase(const fs::path& from, const fs::path& to, wxString& cause)
{
    sqlite3* source = nullptr;
    int result =
        sqlite3_open_v2(FromFsPath(from).utf8_string().c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
    bool damaged = false;
    if (result == SQLITE_OK)
    {
        // The program's own connections may be writing; wait for them as they wait for each other.
        sqlite3_busy_timeout(source, 5000);
        // The copy holds the pages the backup read, as one read transaction saw them: checked, it says
        // whether the file was whole, whatever was written to it since.
        const auto whole = [&damaged](const wxString& partial, wxString& why)
        {
            const std::atomic<bool> stop{false};
            const panlark::CBoxCheckResult check = panlark::CheckBoxWhole(partial, stop);
            if (check.verdict == panlark::CBoxCheckResult::Verdict::Whole)
                return true;
            damaged = check.verdict == panlark::CBoxCheckResult::Verdict::Damaged;
            why = damaged ? check.findings.BeforeFirst('\n') : wxString("its copy could not be checked");
            return false;
        };
        result = panlark::BackupDatabaseInto(source, FromFsPath(to), &cause, whole);
        // A file SQLite finds damaged as it copies it is damaged as much as one the check finds so.
        if (result != SQLITE_DONE && CADODatabase::IsDamageCode(static_cast<unsigned long>(result)) &&
            (result & 0xFF) != SQLITE_NOTADB)
            damaged = true;
    }
    else
        cause = wxString::FromUTF8(sqlite3_errstr(result));
    sqlite3_close(source);
    if (result == SQLITE_DONE)
        return DatabaseCopy::Copied;
    if (damaged)
        return DatabaseCopy::Damaged;
    return (result & 0xFF) == SQLITE_NOTADB ? DatabaseCopy::NotADatabase : DatabaseCopy::Failed;
}

// Whether a database SQLite can read lies at the path.
bool BackupTargetHoldsDatabase(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    CADODatabase copy;
    return copy.OpenReadOnly(CADODatabase::ConnectionStringFor(FromFsPath(path)));
}

// Copies one entry of the folder to `to`; empty when it was copied, else why not for the report.
wxString CopyEntry(const fs::directory_entry& entry, const fs::path& to)
{
    std::error_code error;
    // A link is followed to what it names: a copy of the link would hold nothing once that moves.
    if (entry.is_symlink(error))
    {
        const fs::file_status named = fs::status(entry.path(), error);
        if (fs::is_directory(named))
            return "a link to a folder, which was not copied";
        if (!fs::is_regular_file(named))
            return "a link to nothing that can be copied, which was not copied";
    }
    else if (entry.is_directory(error))
        return fs::create_directories(to, error) || fs::is_directory(to, error)
                   ? wxString()
                   : panlark::WriteFailureCause(error);
    if (IsDatabaseJournal(entry.path()))
        return wxString();
    if (IsDatabaseFile(entry.path()))
    {
        // A copy the backup holds may be the only whole one left: a damaged file never takes its place.
        const wxString kept = BackupTargetHoldsDatabase(to) ? " The backup keeps the copy of it that it held."
                                                            : wxString(" The backup holds no copy of it.");
        wxString cause;
        switch (CopyDatabase(entry.path(), to, cause))
        {
        case DatabaseCopy::Copied:
            return wxString();
        case DatabaseCopy::Damaged:
            return "it is damaged, and was not copied (" + cause + ")." + kept;
        case DatabaseCopy::Failed:
            return cause;
        case DatabaseCopy::NotADatabase:
            // Any other file of that name is copied as it is, but never over a database.
            if (BackupTargetHoldsDatabase(to))
                return "Panlark cannot read it as a database (it may be damaged), and it was not copied." +
                       kept;
            break;
        }
    }
    if (panlark::CopyFileWhole(FromFsPath(entry.path()), FromFsPath(to), error))
        return wxString();
    return panlark::PlacementFailureCause(FromFsPath(to), error);
}

// The message of a backup with the report's lines after it.
wxString WithReport(const wxString& text, const std::vector<wxString>& report)
{
    if (report.empty())
        return text;
    wxString lines;
    for (const wxString& line : report)
        lines += "\n" + line;
    return text + "\n" + lines;
}

} // namespace

namespace panlark
{

bool IsBackupDue(int runCount)
{
    return runCount > 1 && runCount % 98 == 0;
}

bool BackupFolder(const wxString& from, const wxString& to, std::vector<wxString>* report)
{
    const fs::path source = ToFsPath(from);
    const fs::path target = ToFsPath(to);
    std::error_code error;
    if (!fs::is_directory(source, error) || IsSameOrInside(source, target) || IsSameOrInside(target, source))
        return false;
    fs::create_directories(target, error);
    if (!fs::is_directory(target, error))
        return false;

    bool ok = true;
    fs::recursive_directory_iterator it(source, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error))
    {
        // What a write stopped half way left behind is nothing to keep.
        if (FromFsPath(it->path().filename()).EndsWith(kPartialSuffix))
        {
            it.disable_recursion_pending();
            continue;
        }
        const wxString failure = CopyEntry(*it, target / it->path().lexically_relative(source));
        if (failure.empty())
            continue;
        ok = false;
        if (report)
            report->push_back(FromFsPath(it->path()) + ": " + failure);
    }
    return ok && !error;
}

wxString BackupSucceededText(const wxString& target)
{
    return "Success!  Panlark's files have been backed up to " + target +
           ".   We also strongly suggest you make occasional backup copies of this to removable media, "
           "like a USB stick or an external disk.";
}

} // namespace panlark

int CDataBackup::Backup()
{
    const wxString target = m_context.BrowseForFolder("Please select a backup folder location:");
    if (target == CUserPrompt::NoFolder())
        return 0;
    const wxString dataFolder = m_context.Settings().MyPanlarkRecipes;
    // Such a backup would copy itself, and a lost data folder would take its backup along.
    if (IsSameOrInside(ToFsPath(dataFolder), ToFsPath(target)))
    {
        panlark::TellUser(m_context,
                          "Please choose a backup folder outside your 'My Panlark Recipes' folder:\n\n" +
                              dataFolder);
        return 0;
    }

    const CApplicationSettings& settings = m_context.Settings();
    bool dataCopied = false;
    bool boxesCopied = false;
    std::vector<wxString> dataReport;
    std::vector<wxString> boxesReport;
    {
        panlark::CBusyCursor busy(m_context.Hooks());
        dataCopied = panlark::BackupFolder(settings.GetDataFolder(),
                                           panlark::JoinPath(target, panlark::kDataSubfolder), &dataReport);
        if (!dataCopied)
            panlark::TellUser(
                m_context,
                WithReport("Could not backup of \\Data directory.  Please make a backup manually of the "
                           "\\Data directory.",
                           dataReport));
        boxesCopied =
            panlark::BackupFolder(settings.GetRecipeBoxFolder(),
                                  panlark::JoinPath(target, panlark::kRecipeBoxSubfolder), &boxesReport);
    }
    // Where a damaged box's copy is looked for.
    if (boxesCopied)
        RegWriteString(LoadSettingName(IDS_LastBackupFolder), target);
    if (dataCopied && boxesCopied)
        panlark::TellUser(m_context, panlark::BackupSucceededText(target));
    else if (!boxesCopied)
        panlark::TellUser(m_context, WithReport("Could not backup of \\RBox directory.  Please make a backup "
                                                "manually of the \\RBox directory.",
                                                boxesReport));
    return 0;
}

int CDataBackup::OfferBackup()
{
    if (panlark::IsBackupDue(m_context.Settings().RC) &&
        m_context.Prompt().Message("Would you like to make a backup copy of your Panlark recipe data now?",
                                   "Time for a backup?", CUserPrompt::Buttons::YesNo,
                                   CUserPrompt::Icon::Question) == CUserPrompt::Answer::Yes)
        Backup();
    return 0;
}
