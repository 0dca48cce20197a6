#pragma once

#include <wx/string.h>

#include <system_error>

// A file the program makes from another (a new box from the template, a backup, a box's copy kept
// before an upgrade, a copied picture) is written under its partial name beside its place and
// renamed into place only once it is complete. A kill, a full disk or a read-only folder half way
// then leaves a cut copy under the partial name only, never under the name the program and the
// user look for; the next write of the same file removes it first.
namespace panlark
{

// What the partial name adds to the target's: no name a user gives a box or file ends so, so that
// removing a leftover never takes anything of the user's.
inline constexpr const char* kPartialSuffix = ".panlark-partial";

// The name a file or folder is written under until it is complete: the target's own name with
// kPartialSuffix added, in the same folder, so that the rename stays on one file system.
wxString PartialPathOf(const wxString& target);

// Whether the path lies inside a folder's partial copy.
bool IsInsidePartialCopy(const wxString& path);

// Removes what a write stopped half way left of the target: its partial copy (a file or a folder)
// and the journals SQLite keeps beside a partial database. False, with error saying why, when
// something of it is still there: a copy written there would meet it.
bool RemoveLeftoverPartial(const wxString& target, std::error_code& error);
bool RemoveLeftoverPartial(const wxString& target);

// Whether the folder holds nothing but what a write of the target (a file in that folder) stopped
// half way left: its partial copy and the journals SQLite keeps beside it, or nothing at all. Such
// a folder is the program's own leftover, and may be taken for the same write again.
bool HoldsOnlyLeftoverOf(const wxString& folder, const wxString& target);

// Removes the files SQLite keeps beside a database file (its journal, write-ahead log and shared
// memory). False, with error saying why and failedPath (when given) naming it, when one is still
// there (a folder of that name, a file the system keeps): SQLite would play it back into whatever
// database takes the name, or refuse to open it.
bool RemoveSideFiles(const wxString& dbPath, std::error_code& error, wxString* failedPath = nullptr);
bool RemoveSideFiles(const wxString& dbPath);

// Puts the complete partial copy of the target in its place, replacing what is there, and with a
// file the journals SQLite kept beside the one it replaces. When that fails (a journal among them
// that cannot be removed) the partial copy is removed, what was there stays, and error says why.
bool PutPartialInPlace(const wxString& target, std::error_code& error);

// Why a file could not take its place, for the user: the journal in its way, beside it or beside its
// partial copy, where one is still there; else the cause of the error.
wxString PlacementFailureCause(const wxString& target, const std::error_code& error);

// Writes every byte to the open file descriptor, again after a write cut short; false when a write
// failed, errno then being that write's (ENOSPC for a write that found no room at all).
bool WriteAllBytes(int fd, const char* data, size_t size);

// Copies the bytes of the regular file `from` into a new file `to` (replacing one there), flushed
// to the disk. False with error set to the system's reason (ENOSPC for a full disk, where a copy through
// the kernel may say only EIO); what was written of `to` then stays, for the caller to remove.
bool CopyFileBytes(const wxString& from, const wxString& to, std::error_code& error);

// Copies the file `from` to `to` (its folder must exist) through the partial copy, replacing a
// file at `to`: the copy is there whole or not at all. False with error set when it failed.
bool CopyFileWhole(const wxString& from, const wxString& to, std::error_code& error);

// Why a write failed, in the user's words, where the user can do something about it: "the disk is
// full", "the folder is read-only" ...; the system's own words for any other failure.
wxString WriteFailureCause(const std::error_code& error);

// The same for the number a failed system call left in errno.
wxString WriteFailureCauseOfErrno(int number);

// A message of a failed write ("Could not create file in /x/list.pks") ended with its cause, where
// the system gave one for the error number: ": the disk is full.".
wxString WithWriteFailureCause(const wxString& message, int number);

} // namespace panlark
