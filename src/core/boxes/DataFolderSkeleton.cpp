#include "core/boxes/DataFolderSkeleton.h"

#include "core/files/FileUtils.h"

#include <filesystem>
#include <random>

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

// A name beside the target that nothing else uses.
fs::path UnusedSibling(const fs::path& target)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        fs::path candidate = target;
        candidate += ".new-" + std::to_string(random());
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error)))
            return candidate;
    }
    return {};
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
        else if (!error && fs::copy_file(it->path(), target, error))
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
                                       "\": " + wxString::FromUTF8(error.message()));
    }

    const fs::path partial = UnusedSibling(target);
    if (partial.empty())
        return Fail(errorText, "Could not find a free name beside \"" + dataFolder + "\".");
    CopyTree(skeleton, partial, error);
    if (!error)
        fs::rename(partial, target, error);
    if (error)
    {
        const wxString reason = wxString::FromUTF8(error.message());
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return Fail(errorText, "Could not create the data folder \"" + dataFolder + "\": " + reason);
    }
    return EDataFolderSetup::Created;
}

} // namespace panlark
