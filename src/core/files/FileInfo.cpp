/*
 * Fills a record from one status query on a path, and cuts names out of the stored path on
 * request. Both Create forms end in Fill, which sets the members only once the query has
 * succeeded. The name getters do not go back to the disk.
 */
#include "core/files/FileInfo.h"

#include "core/files/FileUtils.h"

#include <wx/filefn.h>
#include <wx/filename.h>

bool CFileInfo::Create(const wxString& folder, const wxString& name, uint32_t userValue)
{
    return Fill(panlark::JoinPath(folder, name), userValue);
}

bool CFileInfo::Create(const wxString& path, uint32_t userValue)
{
    return Fill(path, userValue);
}

bool CFileInfo::Fill(const wxString& path, uint32_t userValue)
{
    wxStructStat status;
    if (wxStat(path, &status) != 0)
        return false;

    m_userValue = userValue;
    m_path = path;
    m_attributes = 0;
    if (S_ISDIR(status.st_mode))
        m_attributes |= AttributeDirectory;
    // Judged by the owner's write permission alone, whoever runs the program.
    if ((status.st_mode & S_IWUSR) == 0)
        m_attributes |= AttributeReadOnly;
    m_size = S_ISDIR(status.st_mode) ? 0 : static_cast<uint64_t>(status.st_size);
    m_created = wxDateTime(status.st_ctime);
    m_accessed = wxDateTime(status.st_atime);
    m_written = wxDateTime(status.st_mtime);
    return true;
}

wxString CFileInfo::NamePart() const
{
    // A path that ends in a separator has an empty name.
    const size_t separator = m_path.find_last_of(wxFileName::GetPathSeparators());
    return separator == wxString::npos ? m_path : m_path.Mid(separator + 1);
}

wxString CFileInfo::GetFileTitle() const
{
    const wxString name = NamePart();
    // The last point divides the name, even a leading one: ".profile" has an empty title and the
    // extension ".profile".
    const size_t point = name.rfind('.');
    return point == wxString::npos ? name : name.Left(point);
}

wxString CFileInfo::GetFileExt() const
{
    const wxString name = NamePart();
    const size_t point = name.rfind('.');
    return point == wxString::npos ? wxString() : name.Mid(point);
}

wxString CFileInfo::GetFileName() const
{
    return NamePart();
}
