#pragma once

#include "core/files/FileInfo.h"

#include <atomic>
#include <cstdint>
#include <vector>

// A list of file records, filled by folder scans and kept in the order an add mode chooses.
class CFileInfoArray
{
public:
    // Add modes: where AddFileInfo puts a new record. Any other value appends it.
    static constexpr int AddAtEnd = 0;
    static constexpr int AddBySizeAscending = 2;
    static constexpr int AddBySizeDescending = 3;
    static constexpr int AddByPathAscending = 4;
    static constexpr int AddByPathDescending = 5;

    CFileInfoArray() = default;
    virtual ~CFileInfoArray() = default;

    // Adds the files of a folder whose names match the mask (letter case ignored, "*.crb" finds
    // "a.CRB"); with recurse, first those of every subfolder, depth first, so that the deepest
    // matches arrive first. The mask applies to files only: every subfolder is entered, and
    // with includeFolders every subfolder is added as a record of its own. Folders reached
    // through a symbolic link are listed but not entered. The scan stops after the entry at
    // which *abort is found set; *counter is raised once per record added. Returns the number
    // of records added; 0 for a folder that does not exist.
    int AddDir(const wxString& folder, const wxString& mask, bool recurse, int addMode, bool includeFolders,
               const std::atomic<bool>* abort = nullptr, std::atomic<uint32_t>* counter = nullptr);

    // Inserts a copy of the record at the place the add mode chooses, scanning from the start;
    // returns its index. Paths compare as whole texts, letter case counting (upper case first).
    virtual int AddFileInfo(const CFileInfo& info, int addMode);

    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void RemoveAll() { m_items.clear(); }
    const CFileInfo& GetAt(int index) const { return m_items.at(static_cast<size_t>(index)); }
    const CFileInfo& operator[](int index) const { return GetAt(index); }
    std::vector<CFileInfo>::const_iterator begin() const { return m_items.begin(); }
    std::vector<CFileInfo>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<CFileInfo> m_items;
};
