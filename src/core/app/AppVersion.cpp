/*
 * Takes version parts 3, 2 and 1 as major, minor and third; a failed Create leaves all three 0.
 */
#include "core/app/AppVersion.h"

#include "core/files/FileVersionInfo.h"

CAppVersion::CAppVersion()
{
    CFileVersionInfo version;
    if (!version.Create())
        return;
    m_nMajor = static_cast<int>(version.GetFileVersionPart(3));
    m_nMinor = static_cast<int>(version.GetFileVersionPart(2));
    m_nThird = static_cast<int>(version.GetFileVersionPart(1));
}
