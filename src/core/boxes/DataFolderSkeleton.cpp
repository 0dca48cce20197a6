#include "core/boxes/DataFolderSkeleton.h"

#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"

#include <wx/filename.h>

#include <filesystem>

namespace panlark
{

namespace
{

namespace fs = std::filesystem;

bool HoldsSupportDatabase(const fs::path& skeleton)
{
    std::error_code error;
    return fs::is_regular_file(skeleton / kDataSubfolder / kSupportDatabaseFileName, error);
}

// Copies the skeleton's folders and files. Folders are made fresh rather than copied with their
// attributes, and files get write permission for their owner: an installed skeleton may be
// read-only, the user's copy must not be.
void CopyTree(const fs::path& from, const fs::path& to, std::error_code& error)
{
    if (!fs::create_directory(to, error) && !error)
        error = std::make_error_code(std::errc::file_exists);
    if (error)
        return;
    fs::recursive_directory_iterator it(from, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        const fs::path target = to / fs::relative(it->path(), from, error);
        if (!error && it->is_directory(error))
            fs::create_directory(target, error);
        else if (!error && CopyFileBytes(FromFsPath(it->path()), FromFsPath(target), error))
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                            error);
        if (error)
            return;
    }
}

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

wxString FindSkeletonDataFolder(const wxString& programPath)
{
    const fs::path programFolder = ToFsPath(programPath).parent_path();
    for (const fs::path& candidate :
         {programFolder / kSkeletonFolderName, programFolder.parent_path() / kInstalledSkeletonPath})
        if (HoldsSupportDatabase(candidate))
            return FromFsPath(candidate.lexically_normal());
    return wxString();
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
    if (skeletonFolder.empty() || !HoldsSupportDatabase(skeleton))
        return Fail(errorText, "The program's new data folder was not found at \"" + skeletonFolder + "\".");

    if (!target.parent_path().empty())
    {
        fs::create_directories(target.parent_path(), error);
        if (error)
            return Fail(errorText, "Could not create the folder \"" + FromFsPath(target.parent_path()) +
                                       "\": " + WriteFailureCause(error) + ".");
    }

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

} // namespace panlark
