#include "core/boxes/DataFolderSkeleton.h"

#include "core/files/FileUtils.h"
#include "core/files/FolderTurn.h"
#include "core/files/PartialFile.h"
#include "core/support/SupportDB.h"

#include <wx/filename.h>

#include <filesystem>
#include <vector>

namespace panlark
{

namespace
{

namespace fs = std::filesystem;

// Makes the owner's copy writable: an installed skeleton may be read-only, the user's copy must not
// be.
void MakeWritable(const fs::path& file, std::error_code& error)
{
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
}

// Copies the skeleton's folders and files into `to`, which exists, leaving what it has; skip names
// a file left out. Folders are made fresh rather than copied with their attributes.
void CopyMissing(const fs::path& from, const fs::path& to, const fs::path& skip, std::error_code& error)
{
    fs::recursive_directory_iterator it(from, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        const fs::path relative = fs::relative(it->path(), from, error);
        if (error)
            return;
        if (relative == skip)
            continue;
        const fs::path target = to / relative;
        // A name that is not there reads as an error too.
        std::error_code absent;
        if (it->is_directory(error))
            fs::create_directory(target, error);
        else if (!error && !fs::exists(fs::symlink_status(target, absent)))
        {
            // Journals left beside a database that is gone would be played back into the copy.
            RemoveSideFiles(FromFsPath(target));
            if (CopyFileBytes(FromFsPath(it->path()), FromFsPath(target), error))
                MakeWritable(target, error);
        }
        if (error)
            return;
    }
}

// Copies the skeleton's folders and files into a new folder.
void CopyTree(const fs::path& from, const fs::path& to, std::error_code& error)
{
    if (!fs::create_directory(to, error) && !error)
        error = std::make_error_code(std::errc::file_exists);
    if (!error)
        CopyMissing(from, to, fs::path(), error);
}

// Long enough for another start to copy the skeleton on a slow disk.
constexpr int kMakingWait = 60000;

EDataFolderSetup Fail(wxString* errorText, const wxString& text)
{
    if (errorText)
        *errorText = text;
    return EDataFolderSetup::Failed;
}

} // namespace

bool IsNewBoxTemplate(const wxString& path)
{
    return wxFileName(path).GetFullName().CmpNoCase(kNewBoxTemplateFileName) == 0;
}

namespace
{

std::vector<fs::path> SkeletonCandidates(const wxString& programPath)
{
    const fs::path programFolder = ToFsPath(programPath).parent_path();
    return {(programFolder / kSkeletonFolderName).lexically_normal(),
            (programFolder.parent_path() / kInstalledSkeletonPath).lexically_normal()};
}

} // namespace

wxString FindSkeletonDataFolder(const wxString& programPath)
{
    for (const fs::path& candidate : SkeletonCandidates(programPath))
        if (HoldsSupportDatabase(FromFsPath(candidate)))
            return FromFsPath(candidate);
    return wxString();
}

wxString SkeletonNotFoundText(const wxString& programPath)
{
    const std::vector<fs::path> candidates = SkeletonCandidates(programPath);
    return "The program's new data folder was not found at \"" + FromFsPath(candidates[0]) + "\" nor at \"" +
           FromFsPath(candidates[1]) + "\". Please reinstall Panlark.";
}

EDataFolderSetup CreateDataFolderIfMissing(const wxString& dataFolder, const wxString& skeletonFolder,
                                           wxString* errorText)
{
    if (dataFolder.empty())
        return Fail(errorText, "No data folder was given.");
    const fs::path target = ToFsPath(dataFolder);
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error)))
        return EDataFolderSetup::AlreadyThere;

    const fs::path skeleton = ToFsPath(skeletonFolder);
    if (skeletonFolder.empty() || !HoldsSupportDatabase(FromFsPath(skeleton)))
        return Fail(errorText, "The program's new data folder was not found at \"" + skeletonFolder + "\".");

    if (!target.parent_path().empty())
    {
        fs::create_directories(target.parent_path(), error);
        if (error)
            return Fail(errorText, "Could not create the folder \"" + FromFsPath(target.parent_path()) +
                                       "\": " + WriteFailureCause(error) + ".");
    }

    // Two first starts at once (from two sessions, which do not meet before the folder is there)
    // make it one after the other: the second finds it made.
    CFolderTurn turn(FromFsPath(target.parent_path().empty() ? fs::path(".") : target.parent_path()));
    if (turn.IsOpen() && !turn.Take(kMakingWait))
        return Fail(errorText, "Another start of Panlark is still making the data folder \"" + dataFolder +
                                   "\". Please try again in a moment.");
    if (fs::exists(fs::symlink_status(target, error)))
        return EDataFolderSetup::AlreadyThere;

    // A first start that was stopped half way left its copy under the partial name.
    RemoveLeftoverPartial(dataFolder);
    CopyTree(skeleton, ToFsPath(PartialPathOf(dataFolder)), error);
    if (error)
    {
        RemoveLeftoverPartial(dataFolder);
        return Fail(errorText, "Could not create the data folder \"" + dataFolder +
                                   "\": " + WriteFailureCause(error) + ".");
    }
    if (!PutPartialInPlace(dataFolder, error))
        return Fail(errorText, "Could not create the data folder \"" + dataFolder +
                                   "\": " + WriteFailureCause(error) + ".");
    return EDataFolderSetup::Created;
}

EDataFolderSetup CompleteDataFolder(const wxString& dataFolder, const wxString& skeletonFolder,
                                    wxString* errorText)
{
    const fs::path target = ToFsPath(dataFolder);
    const fs::path skeleton = ToFsPath(skeletonFolder);
    std::error_code error;
    if (dataFolder.empty() || !fs::is_directory(target, error))
        return Fail(errorText, "The folder \"" + dataFolder + "\" was not found.");
    if (skeletonFolder.empty() || !HoldsSupportDatabase(FromFsPath(skeleton)))
        return Fail(errorText, "The program's new data folder was not found at \"" + skeletonFolder + "\".");

    const fs::path support = fs::path(kDataSubfolder) / kSupportDatabaseFileName;
    CopyMissing(skeleton, target, support, error);
    // The support database is there whole or not at all: the program takes a data folder with one
    // for its own.
    if (!error && !HoldsSupportDatabase(FromFsPath(target)))
    {
        if (CopyFileWhole(FromFsPath(skeleton / support), FromFsPath(target / support), error))
            MakeWritable(target / support, error);
    }
    if (error)
        return Fail(errorText, "Could not make a data folder in \"" + dataFolder +
                                   "\": " + WriteFailureCause(error) + ".");
    return EDataFolderSetup::Created;
}

} // namespace panlark
