#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>

// The program's version: numbers and texts compiled into the program from the build's version,
// for the about box, the start-up screen, the diagnostics log and the web requests.
class CFileVersionInfo
{
public:
    CFileVersionInfo();
    virtual ~CFileVersionInfo() = default;

    // Takes the running program's version. True: the version is always compiled in.
    bool Create();
    // Zeroes the numbers and empties the texts.
    virtual void Reset();

    // One 16-bit part of the version: 3 the major part, 2 the minor, 1 the third, 0 the fourth;
    // 0 for any other index.
    unsigned GetFileVersionPart(int index) const;
    unsigned GetProductVersionPart(int index) const;

    wxString GetFileVersion() const { return m_fileVersion; }
    wxString GetProductVersion() const { return m_productVersion; }
    wxString GetLegalCopyright() const { return m_legalCopyright; }

private:
    // Index 0 holds the fourth part, index 3 the major part.
    std::array<uint16_t, 4> m_fileParts{};
    std::array<uint16_t, 4> m_productParts{};
    wxString m_fileVersion;
    wxString m_productVersion;
    wxString m_legalCopyright;
};
