/*
 * Fills the list of file records from a folder tree and finds the place of a new record in it.
 * AddDir takes a listing of one folder from ListFolder, goes through the subfolders first by
 * calling itself, then through the files that pass the mask, and hands the records to AddFileInfo,
 * which searches the list from its start and inserts. The abort flag and the counter belong to the
 * caller and are passed down the recursion, so another thread can stop the scan or follow it.
 */
#include "core/files/FileInfoArray.h"

#include "core/files/FileUtils.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{

struct Entry
{
    wxString name;
    bool isFolder = false;
    bool isLink = false;
};

// The entries of a folder, sorted by name so that a scan's order of arrival does not depend on
// the order the file system happens to list them in.
std::vector<Entry> ListFolder(const wxString& folder)
{
    std::vector<Entry> entries;
    std::error_code error;
    // A folder that cannot be opened sets the error at once and gives an empty list; an error
    // while stepping ends the list early.
    for (fs::directory_iterator it(panlark::ToFsPath(folder), error), end; !error && it != end;
         it.increment(error))
    {
        // Kept apart from the loop's error, so that an entry whose status cannot be read counts as
        // a plain file instead of ending the listing.
        std::error_code statusError;
        Entry entry;
        entry.name = panlark::FromFsPath(it->path().filename());
        entry.isFolder = it->is_directory(statusError);
        entry.isLink = it->is_symlink(statusError);
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

bool Aborted(const std::atomic<bool>* abort)
{
    return abort && abort->load();
}

} // namespace

int CFileInfoArray::AddDir(const wxString& folder, const wxString& mask, bool recurse, int addMode,
                           bool includeFolders, const std::atomic<bool>* abort,
                           std::atomic<uint32_t>* counter)
{
    int added = 0;
    const std::vector<Entry> entries = ListFolder(folder);

    for (const Entry& entry : entries)
    {
        if (!entry.isFolder)
            continue;
        CFileInfo info;
        if (includeFolders && info.Create(folder, entry.name, 0))
        {
            AddFileInfo(info, addMode);
            ++added;
            if (counter)
                ++*counter;
        }
        // A link may lead back up the tree; entering it could never end.
        if (recurse && !entry.isLink)
            added += AddDir(panlark::JoinPath(folder, entry.name), mask, recurse, addMode, includeFolders,
                            abort, counter);
        // A nested call returns just a count, so the levels above it test the flag again in order
        // to stop too.
        if (Aborted(abort))
            break;
    }

    if (Aborted(abort))
        return added;

    for (const Entry& entry : entries)
    {
        CFileInfo info;
        if (entry.isFolder || !panlark::MatchesMask(entry.name, mask) || !info.Create(folder, entry.name, 0))
            continue;
        AddFileInfo(info, addMode);
        ++added;
        if (counter)
            ++*counter;
        if (Aborted(abort))
            break;
    }
    return added;
}

int CFileInfoArray::AddFileInfo(const CFileInfo& info, int addMode)
{
    auto stopsAt = [&](const CFileInfo& present)
    {
        switch (addMode)
        {
        case AddBySizeAscending:
            return present.GetLength() >= info.GetLength();
        case AddBySizeDescending:
            return present.GetLength() <= info.GetLength();
        case AddByPathAscending:
            return present.GetFilePath().compare(info.GetFilePath()) >= 0;
        case AddByPathDescending:
            return present.GetFilePath().compare(info.GetFilePath()) <= 0;
        default:
            return false;
        }
    };
    // Equal keys go in front: with sizes 10, 20, 30 a new 20 in ascending mode stops at index 1,
    // before the old 20. The order holds only while the same mode is used throughout.
    auto position = std::find_if(m_items.begin(), m_items.end(), stopsAt);
    position = m_items.insert(position, info);
    return static_cast<int>(position - m_items.begin());
}
