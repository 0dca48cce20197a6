/*
 * Picks the folder a question opens in and keeps the last folder chosen under a text key. FileKind
 * and FolderKind build those keys, Remember stores under them, and For looks them up. Whatever For
 * picks passes through NearestExistingFolder, so a deleted folder still leads somewhere near.
 */
#include "core/prompt/StartFolders.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace panlark
{

wxString CStartFolders::For(const wxString& kind, const wxString& named, const wxString& fallback) const
{
    if (!named.empty())
        return NearestExistingFolder(named);
    if (const auto last = m_last.find(kind); last != m_last.end())
        return NearestExistingFolder(last->second);
    return NearestExistingFolder(fallback);
}

void CStartFolders::Remember(const wxString& kind, const wxString& folder)
{
    // An empty folder leaves the earlier entry standing.
    if (!folder.empty())
        m_last[kind] = folder;
}

wxString CStartFolders::FileKind(const wxString& wildcard)
{
    // Empty fields are kept, so a blank description cannot shift the pattern out of second place.
    wxStringTokenizer parts(wildcard, "|", wxTOKEN_RET_EMPTY_ALL);
    const wxString description = parts.GetNextToken();
    // A bare pattern has no description before it.
    const wxString pattern = parts.HasMoreTokens() ? parts.GetNextToken() : description;
    return "file:" + pattern.Lower();
}

wxString CStartFolders::FolderKind(const wxString& title)
{
    return "folder:" + title;
}

wxString NearestExistingFolder(const wxString& path)
{
    if (path.empty())
        return wxString();
    wxFileName folder = wxFileName::DirName(path);
    folder.MakeAbsolute();
    // With only "/a" existing, "/a/b/c" loses "c", then "b", and gives "/a".
    while (!folder.DirExists())
    {
        // Nothing is left to remove here, so this return ends the loop.
        if (folder.GetDirCount() == 0)
            return wxFileName::DirExists(folder.GetPath()) ? folder.GetPath() : wxString();
        folder.RemoveLastDir();
    }
    wxString found = folder.GetPath();
    return found.empty() ? wxString(wxFileName::GetPathSeparator()) : found;
}

} // namespace panlark
