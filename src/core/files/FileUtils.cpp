/*
 * Tests paths and masks, and copies, renames and deletes files and folder trees. A source text is
 * first told apart by HasWildcard: a pattern is split into folder and mask and listed by
 * MatchingEntries, a plain path is used as it stands. The operations restricted to files ask
 * GetPathMatchKind beforehand and go on only when it answers 2. File system errors are taken
 * through std::error_code and come back as false, or as a shorter or empty list. An operation on
 * several matches goes on after a failure and reports it at the end, so false can mean that part
 * of the work was done.
 */
#include "core/files/FileUtils.h"

#include "core/prompt/StartFolders.h"
#include "core/prompt/UserPrompt.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace panlark
{

fs::path ToFsPath(const wxString& path)
{
    return fs::path(std::string(path.fn_str()));
}

wxString FromFsPath(const fs::path& path)
{
    return wxString(path.native().c_str(), *wxConvFileName);
}

wxString JoinPath(const wxString& folder, const wxString& name)
{
    if (folder.empty())
        return name;
    // The path operator drops the folder when the name is itself absolute: "/a" and "/b" give
    // "/b".
    return FromFsPath(ToFsPath(folder) / ToFsPath(name));
}

bool MatchesMask(const wxString& name, const wxString& mask)
{
    const wxString lowerName = name.Lower();
    const wxString lowerMask = mask.Lower();
    // The last argument takes away the special role of a leading dot, so "*" also matches ".name".
    if (wxMatchWild(lowerMask, lowerName, false))
        return true;
    // As on the platform the masks come from, a trailing ".*" also matches a name without any
    // extension, so "*.*" matches every name.
    return lowerMask.EndsWith(".*") && wxMatchWild(lowerMask.Left(lowerMask.length() - 2), lowerName, false);
}

bool HasWildcard(const wxString& text)
{
    return text.find_first_of("*?") != wxString::npos;
}

bool IsPlainFileName(const wxString& name)
{
    // Both slashes are listed besides the platform's own separators, so a name such as "a\b" is
    // refused even where the backslash is an ordinary character.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(wxFileName::GetPathSeparators() + "/\\" + wxUniChar(0)) == wxString::npos;
}

bool SamePath(const wxString& a, const wxString& b)
{
#ifdef __WINDOWS__
    return a.CmpNoCase(b) == 0;
#else
    return a == b;
#endif
}

bool SameFile(const wxString& a, const wxString& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    const fs::path first = ToFsPath(a);
    const fs::path second = ToFsPath(b);
    // This compares what the paths lead to, not their texts. If it reports an error, as it does
    // when neither path exists, the resolved texts decide instead.
    const bool same = fs::equivalent(first, second, error);
    if (!error)
        return same;
    // Resolves the leading part that exists and tidies the rest as text, so a file that is yet to
    // be made can still be compared.
    const fs::path firstResolved = fs::weakly_canonical(first, error);
    if (error)
        return SamePath(a, b);
    const fs::path secondResolved = fs::weakly_canonical(second, error);
    if (error)
        return SamePath(a, b);
    return SamePath(FromFsPath(firstResolved), FromFsPath(secondResolved));
}

bool SameFileBytes(const wxString& a, const wxString& b, std::span<const ByteRange> mayDiffer)
{
    std::error_code error;
    const fs::path first = ToFsPath(a), second = ToFsPath(b);
    if (!fs::is_regular_file(first, error) || !fs::is_regular_file(second, error))
        return false;
    const auto size = fs::file_size(first, error);
    // The last test of the error belongs to the second file_size call, which has overwritten the
    // result of the first.
    if (error || size != fs::file_size(second, error) || error)
        return false;
    std::ifstream one(first, std::ios::binary), other(second, std::ios::binary);
    std::vector<char> bufferOne(1 << 16), bufferOther(1 << 16);
    // Two empty files never enter the loop and count as equal. A file of 100000 bytes is compared
    // as blocks of 65536 and 34464 bytes.
    for (std::size_t offset = 0; offset < size;)
    {
        const auto length =
            static_cast<std::streamsize>(std::min<std::uintmax_t>(bufferOne.size(), size - offset));
        if (!one.read(bufferOne.data(), length) || !other.read(bufferOther.data(), length))
            return false;
        // The ranges are offsets in the file and are cut to the current block: [65530, 65540)
        // covers indexes 65530 to 65535 of the first block and 0 to 3 of the second. Copying the
        // other file's bytes over them makes them equal for the comparison below.
        for (const auto& [from, to] : mayDiffer)
            for (std::size_t i = std::max(from, offset); i < std::min<std::size_t>(to, offset + length); ++i)
                bufferOne[i - offset] = bufferOther[i - offset];
        if (!std::equal(bufferOne.begin(), bufferOne.begin() + length, bufferOther.begin()))
            return false;
        offset += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace panlark

namespace
{

using panlark::FromFsPath;
using panlark::ToFsPath;

bool IsSeparator(wxUniChar c)
{
    return wxFileName::GetPathSeparators().Find(c) != wxNOT_FOUND;
}

// A pattern split into the folder it searches and the mask of names.
struct Pattern
{
    fs::path folder;
    wxString mask;
};

Pattern SplitPattern(const wxString& pattern)
{
    fs::path path = ToFsPath(pattern);
    fs::path folder = path.parent_path();
    return {folder.empty() ? fs::path(".") : folder, FromFsPath(path.filename())};
}

// The entries of the pattern's folder whose names match its mask ("." and ".." are not listed).
std::vector<fs::directory_entry> MatchingEntries(const Pattern& pattern)
{
    // The whole list is gathered before it is returned, so callers can delete or add entries
    // without disturbing a running iteration.
    std::vector<fs::directory_entry> matches;
    std::error_code error;
    for (fs::directory_iterator it(pattern.folder, error), end; !error && it != end; it.increment(error))
        if (panlark::MatchesMask(FromFsPath(it->path().filename()), pattern.mask))
            matches.push_back(*it);
    return matches;
}

// Follows symbolic links, so a link to a folder counts as a folder; an error counts as no.
bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// Looks at the name itself without following a link, so a link whose target is gone still exists
// here, unlike in FileExists.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Makes the folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const fs::path& folder)
{
    // The parent of a bare file name is empty and stands for the current folder, so there is
    // nothing to make.
    if (folder.empty())
        return true;
    std::error_code error;
    fs::create_directories(folder, error);
    // The result of create_directories is no use here, since it is also false when the folder was
    // there already.
    return IsFolder(folder);
}

// True when `inner` is `outer` or lies below it, both taken as they are on disk.
bool IsSameOrInside(const fs::path& outer, const fs::path& inner)
{
    std::error_code error;
    // Links and ".." are resolved first because IsPathInsideFolder compares plain text. The inner
    // path need not exist yet.
    const wxString a = FromFsPath(fs::weakly_canonical(outer, error));
    if (error)
        return false;
    const wxString b = FromFsPath(fs::weakly_canonical(inner, error));
    if (error)
        return false;
    return panlark::SamePath(a, b) || IsPathInsideFolder(a, b);
}

bool CopyFile(const fs::path& from, const fs::path& to)
{
    // A folder, or a path that ends with a separator, receives the file under its own name.
    fs::path target = IsFolder(to) || to.filename().empty() ? to / from.filename() : to;
    if (!MakeFolders(target.parent_path()))
        return false;
    std::error_code error;
    // Copying a file onto itself is an error to copy_file, so it returns false and the file stays
    // as it is.
    fs::copy_file(from, target, fs::copy_options::overwrite_existing, error);
    return !error;
}

bool CopyFolder(const fs::path& from, const fs::path& to)
{
    // A copy into the folder itself would never end.
    if (IsSameOrInside(from, to))
        return false;
    if (Exists(to) && !IsFolder(to))
        return false;
    // The copy below makes the last folder of the path but not its parents.
    if (!MakeFolders(to.parent_path()))
        return false;
    std::error_code error;
    // Symbolic links inside the tree are copied as links, so the copy does not follow them out of
    // the tree or round in a circle.
    fs::copy(from, to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing |
                 fs::copy_options::copy_symlinks,
             error);
    return !error;
}

bool CopyEntries(const wxString& from, const wxString& to, bool filesOnly)
{
    const fs::path target = ToFsPath(to);
    if (panlark::HasWildcard(from))
    {
        std::vector<fs::directory_entry> matches = MatchingEntries(SplitPattern(from));
        if (matches.empty() || !MakeFolders(target))
            return false;
        // The copy stands to the left of "&& ok" below, so it still runs after an earlier failure.
        bool ok = true;
        for (const fs::directory_entry& entry : matches)
        {
            if (IsFolder(entry.path()))
            {
                if (!filesOnly)
                    ok = CopyFolder(entry.path(), target / entry.path().filename()) && ok;
            }
            else
                ok = CopyFile(entry.path(), target / entry.path().filename()) && ok;
        }
        return ok;
    }

    const fs::path source = ToFsPath(from);
    if (!Exists(source))
        return false;
    if (IsFolder(source))
        return !filesOnly && CopyFolder(source, target);
    return CopyFile(source, target);
}

} // namespace

bool CreateFolder(const wxString& path)
{
    std::error_code error;
    // Also false, without an error, when the folder exists already.
    return fs::create_directory(ToFsPath(path), error);
}

int GetPathMatchKind(const wxString& pathOrPattern)
{
    if (!panlark::HasWildcard(pathOrPattern))
    {
        const fs::path path = ToFsPath(pathOrPattern);
        if (!Exists(path))
            return 0;
        return IsFolder(path) ? 1 : 2;
    }

    const Pattern pattern = SplitPattern(pathOrPattern);
    if (!IsFolder(pattern.folder))
        return 0;
    // The listing leaves out "." and "..", so they are tested here: "*" gives 1 even in an empty
    // folder, while "*.crb" without a match gives 0.
    int kind = panlark::MatchesMask(".", pattern.mask) || panlark::MatchesMask("..", pattern.mask) ? 1 : 0;
    for (const fs::directory_entry& entry : MatchingEntries(pattern))
    {
        // One entry that is not a folder settles the answer, whatever else matches.
        if (!IsFolder(entry.path()))
            return 2;
        kind = 1;
    }
    return kind;
}

bool ShellCopy(const wxString& from, const wxString& to, bool)
{
    return CopyEntries(from, to, false);
}

bool ShellCopyFiles(const wxString& from, const wxString& to, bool)
{
    if (GetPathMatchKind(from) != 2)
        return false;
    return CopyEntries(from, to, true);
}

bool ShellRenameFiles(const wxString& from, const wxString& to, bool)
{
    if (panlark::HasWildcard(from) || GetPathMatchKind(from) != 2)
        return false;
    const fs::path target = ToFsPath(to);
    // The test must come before the rename, which would replace an existing file without asking.
    if (Exists(target))
        return false;
    std::error_code error;
    fs::rename(ToFsPath(from), target, error);
    return !error;
}

bool ShellDeleteFiles(const wxString& pathOrPattern, bool)
{
    if (GetPathMatchKind(pathOrPattern) != 2)
        return false;
    std::error_code error;
    if (!panlark::HasWildcard(pathOrPattern))
        return fs::remove(ToFsPath(pathOrPattern), error) && !error;

    bool ok = true;
    for (const fs::directory_entry& entry : MatchingEntries(SplitPattern(pathOrPattern)))
        if (!IsFolder(entry.path()))
            ok = fs::remove(entry.path(), error) && !error && ok;
    return ok;
}

bool ShellDeleteTree(const wxString& path, bool)
{
    // Targets are collected for both kinds of source, so that no match at all can be told from a
    // failed removal.
    std::vector<fs::path> targets;
    if (panlark::HasWildcard(path))
    {
        for (const fs::directory_entry& entry : MatchingEntries(SplitPattern(path)))
            targets.push_back(entry.path());
    }
    else if (Exists(ToFsPath(path)))
        targets.push_back(ToFsPath(path));
    if (targets.empty())
        return false;

    bool ok = true;
    for (const fs::path& target : targets)
    {
        std::error_code error;
        // A target that is a symbolic link is removed itself, not what it points to.
        fs::remove_all(target, error);
        ok = ok && !error;
    }
    return ok;
}

bool IsPathInsideFolder(const wxString& folder, const wxString& path)
{
    wxString base = folder;
    while (!base.empty() && IsSeparator(base.Last()))
        base.RemoveLast();
    // The path needs room for a separator and at least one more character. With the folder
    // "/data/" the base is "/data", length 5: "/data/a" passes, "/data/" is too short, and
    // "/database" fails below because its character 5 is no separator. The root "/" leaves an
    // empty base, so "/a" lies inside it.
    if (base.length() + 2 > path.length())
        return false;
    return panlark::SamePath(path.Left(base.length()), base) && IsSeparator(path[base.length()]);
}

wxString BrowseForFolder(const wxString& title, const wxString& startFolder)
{
    return CUserPrompt::Get().BrowseForFolder(title, panlark::NearestExistingFolder(startFolder));
}

bool FileExists(const wxString& path)
{
    std::error_code error;
    // Follows links, so a link whose target is gone does not exist here.
    const fs::file_status status = fs::status(ToFsPath(path), error);
    return fs::exists(status) && !fs::is_directory(status);
}
