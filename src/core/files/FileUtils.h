#pragma once

#include <wx/string.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <utility>

// Path tests, folder creation and the copy, rename and delete of files and folder trees.
//
// There is no shell here: nothing asks for confirmation and nothing goes to a wastebasket. The
// noConfirm arguments are kept for the callers, who all either pass TRUE or ask the user first;
// every operation behaves as if the user had confirmed it. Wildcards ("*", "?") are allowed in the
// last part of a source path only and match file names regardless of letter case.

// Creates one folder (its parent must exist). True when it was created.
bool CreateFolder(const wxString& path);

// What a path or pattern matches: 0 nothing, 1 only folders ("." and ".." count as folders),
// 2 at least one entry that is not a folder.
int GetPathMatchKind(const wxString& pathOrPattern);

// Copies files and folders. A pattern copies every match into the folder `to` (made when
// missing). A folder copies to `to`: made as its copy when missing, merged into when it is a
// folder already. A file copies into `to` when that is a folder, else to the path `to`. Existing
// files are replaced and missing parent folders are made. True when everything was copied.
bool ShellCopy(const wxString& from, const wxString& to, bool noConfirm);

// As ShellCopy for files only: folders that match are left out, and a source that matches only
// folders fails at once.
bool ShellCopyFiles(const wxString& from, const wxString& to, bool noConfirm);

// Renames one file or folder. Fails when the source matches only folders, when it holds a
// wildcard, and when something exists at `to` already (so a rename never destroys a file).
bool ShellRenameFiles(const wxString& from, const wxString& to, bool noConfirm);

// Deletes every file (never a folder) that the path or pattern matches. Fails without touching
// anything when only folders match, and when nothing matches.
bool ShellDeleteFiles(const wxString& pathOrPattern, bool noConfirm);

// Deletes a file or a folder with everything below it. The process's current folder is not
// changed: this platform lets a process stay in a deleted folder.
bool ShellDeleteTree(const wxString& path, bool noConfirm);

// True when the path lies strictly inside the folder: it begins with the folder followed by a
// separator. Letter case counts where the file system's does (see panlark::SamePath).
bool IsPathInsideFolder(const wxString& folder, const wxString& path);

// Asks the user for a folder through the user prompt, starting in startFolder or the nearest
// existing folder above it; "<nofolder>" when the user cancels.
wxString BrowseForFolder(const wxString& title, const wxString& startFolder);

// True when the path names an existing entry that is not a folder.
bool FileExists(const wxString& path);

namespace panlark
{

// wxString and std::filesystem paths, through the file-name encoding in both directions so
// that names that are not valid UTF-8 survive the trip.
std::filesystem::path ToFsPath(const wxString& path);
wxString FromFsPath(const std::filesystem::path& path);

// folder/name with the platform's separator; a trailing separator on the folder is not doubled.
wxString JoinPath(const wxString& folder, const wxString& name);

// True when the name matches a wildcard mask ("*.crb"), without regard to letter case.
bool MatchesMask(const wxString& name, const wxString& mask);

// True when the text holds a wildcard character.
bool HasWildcard(const wxString& text);

// A picture file name as a box stores it names a file of that box's Pictures folder only when it is
// a plain file name: not empty, not "." or "..", no path separator (either slash) and no zero
// character, at which a path would end.
bool IsPlainFileName(const wxString& name);

// Path equality as the file system sees it: exact on Linux, letter case ignored on Windows.
bool SamePath(const wxString& a, const wxString& b);

// True when both paths name one file on disk, however they reach it (symbolic links, "..", a
// second hard link); paths of which one does not exist compare by SamePath after resolving what
// exists of them.
bool SameFile(const wxString& a, const wxString& b);

// A range of byte offsets in a file: [first, end).
using ByteRange = std::pair<std::size_t, std::size_t>;

// True when the two regular files hold the same bytes, except that bytes at the offsets of
// `mayDiffer` are not compared; false when either cannot be read.
bool SameFileBytes(const wxString& a, const wxString& b, std::span<const ByteRange> mayDiffer = {});

} // namespace panlark
