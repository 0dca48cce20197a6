/*
 * Holds the program's version as texts and as numbers. Create copies the compiled-in text and lets
 * VersionParts cut it into four numbers, which the getters read through Part with its index check;
 * before Create they give zeros and empty texts.
 */
#include "core/files/FileVersionInfo.h"

#include <wx/tokenzr.h>

namespace
{

// "1.2.3" as the four parts of a version, the major part last.
std::array<uint16_t, 4> VersionParts(const wxString& text)
{
    std::array<uint16_t, 4> parts{};
    wxStringTokenizer tokens(text, ".");
    // Filled from the top down: "1.2.3" puts 1 at index 3, 2 at index 2 and 3 at index 1, and
    // index 0 stays zero.
    for (int index = 3; index >= 0 && tokens.HasMoreTokens(); --index)
    {
        unsigned long number = 0;
        // A part that is no number or is above 65535 stays zero but keeps its place.
        if (tokens.GetNextToken().ToCULong(&number) && number <= 0xFFFF)
            parts[static_cast<size_t>(index)] = static_cast<uint16_t>(number);
    }
    return parts;
}

unsigned Part(const std::array<uint16_t, 4>& parts, int index)
{
    return index >= 0 && index < 4 ? parts[static_cast<size_t>(index)] : 0;
}

} // namespace

CFileVersionInfo::CFileVersionInfo()
{
    // Inside a constructor this runs this class's own Reset, not an override in a derived class.
    Reset();
}

void CFileVersionInfo::Reset()
{
    m_fileParts.fill(0);
    m_productParts.fill(0);
    m_fileVersion.clear();
    m_productVersion.clear();
    m_legalCopyright.clear();
}

bool CFileVersionInfo::Create()
{
    Reset();
    m_fileVersion = PANLARK_VERSION;
    m_productVersion = PANLARK_VERSION;
    m_fileParts = VersionParts(m_fileVersion);
    m_productParts = VersionParts(m_productVersion);
    m_legalCopyright = "Copyright (C) Quillharbor";
    return true;
}

unsigned CFileVersionInfo::GetFileVersionPart(int index) const
{
    return Part(m_fileParts, index);
}

unsigned CFileVersionInfo::GetProductVersionPart(int index) const
{
    return Part(m_productParts, index);
}
