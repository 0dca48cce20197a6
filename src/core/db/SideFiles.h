#pragma once

#include <wx/string.h>

#include <string>

namespace panlark
{

// The files SQLite keeps beside a database file in write-ahead mode, the log (-wal) and the log's
// index (-shm), as they were before the program opened the file. SQLite makes both when it opens a
// file in that mode, and rebuilds the index of one it finds; a connection that wrote nothing puts
// them back, so that a file the program only read is left with what lay beside it.
class CSideFiles
{
public:
    // Nothing noted: PutBack does nothing.
    CSideFiles() = default;
    // Notes the files beside the database file at path, before any connection opens it.
    explicit CSideFiles(const wxString& path);

    // Once every connection of this program to the file has closed: the log's index as it was (none
    // where there was none), and a log made empty by the open gone. Nothing is touched while another
    // program holds the file open (it holds a lock on the index).
    void PutBack() const;

private:
    wxString m_path;
    bool m_noted = false;
    bool m_hadLog = false;
    bool m_hadIndex = false;
    // The index's bytes, when it was not larger than kLargestIndex (it takes 32 KiB for every 4096
    // pages of log): a larger one is left as SQLite rebuilt it.
    bool m_indexKept = false;
    std::string m_index;
};

} // namespace panlark
