#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

// One file or folder found on disk: a plain record, copied by value.
class CFileInfo
{
public:
    // Attribute bits, numbered as the program's files have always numbered them.
    static constexpr uint32_t AttributeReadOnly = 0x01;
    static constexpr uint32_t AttributeDirectory = 0x10;
    // The attributes of a record never filled.
    static constexpr uint32_t AttributesUnknown = 0xFFFFFFFF;

    CFileInfo() = default;

    // Fills the record from one entry of a folder: the path is the folder followed by the name;
    // attributes, size and times are read from disk. False, and the record unchanged, when the
    // entry cannot be found.
    bool Create(const wxString& folder, const wxString& name, uint32_t userValue);
    // Fills the record from the entry at the path when it exists (true); otherwise the record is
    // left as it was (false).
    bool Create(const wxString& path, uint32_t userValue);

    // The name of the path without folder and extension ("a.b" for ".../a.b.crb").
    wxString GetFileTitle() const;
    // The extension with its leading point (".crb"); empty when the name has none.
    wxString GetFileExt() const;
    // The name with its extension, without its folder.
    wxString GetFileName() const;

    const wxString& GetFilePath() const { return m_path; }
    uint32_t GetUserValue() const { return m_userValue; }
    uint32_t GetAttributes() const { return m_attributes; }
    bool IsDirectory() const
    {
        return m_attributes != AttributesUnknown && (m_attributes & AttributeDirectory) != 0;
    }
    // Size in bytes.
    uint64_t GetLength() const { return m_size; }
    // Local times; invalid in a record never filled. On this platform the creation time is the
    // time of the entry's last status change, the nearest it keeps.
    const wxDateTime& GetCreationTime() const { return m_created; }
    const wxDateTime& GetLastAccessTime() const { return m_accessed; }
    const wxDateTime& GetLastWriteTime() const { return m_written; }

private:
    // The path's last part: name and extension.
    wxString NamePart() const;
    bool Fill(const wxString& path, uint32_t userValue);

    uint32_t m_userValue = 0;
    wxString m_path;
    uint32_t m_attributes = AttributesUnknown;
    uint64_t m_size = 0;
    wxDateTime m_created;
    wxDateTime m_accessed;
    wxDateTime m_written;
};
