#pragma once

#include <wx/string.h>

#include <map>

namespace panlark
{

// Where the file and folder questions open. A question opens in the folder its caller names; else
// in the folder last used in this run for that kind of question (a kind of file by its filter's
// first pattern, a folder question by its title); else in the fallback, the data folder. A folder
// that does not exist gives way to the nearest one above it that does. The program keeps one for
// its run (in the main window's context): nothing is stored in the settings.
class CStartFolders
{
public:
    // The folder a question of the kind opens in.
    wxString For(const wxString& kind, const wxString& named, const wxString& fallback) const;
    // The folder the user chose in a question of the kind (for a file: the folder it lies in).
    void Remember(const wxString& kind, const wxString& folder);

    // The kind of a file question: its filter's first pattern, in lower case ("*.crb" for
    // "Recipe Box (*.CRB)|*.CRB").
    static wxString FileKind(const wxString& wildcard);
    // The kind of a folder question: its title.
    static wxString FolderKind(const wxString& title);

private:
    std::map<wxString, wxString> m_last;
};

// The path when it names an existing folder, else the nearest folder above it that exists; "" when
// none does (or the path is empty).
wxString NearestExistingFolder(const wxString& path);

} // namespace panlark
