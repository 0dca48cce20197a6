#pragma once

#include <wx/string.h>

#include <vector>

class CAppContext;

namespace panlark
{

// Closing the program offers a backup when the run counter is a multiple of 98 above 1: at 98,
// 196, 294 ...
bool IsBackupDue(int runCount);

// Copies the folder `from` to the folder `to` (made when missing; files of the same names
// replaced, others left). Recipe boxes and the support database (.crb, .csy) are copied through
// SQLite's backup, which reads them whole in one read transaction, so a copy is never caught
// halfway through a write; their journals stay behind. Each file is written beside its place and
// then takes it; a database's copy only once it is found whole, so that a damaged file never takes
// the place of the copy a backup holds, perhaps the only whole one left. A .crb or .csy file that
// is no database is copied as it is, but never over a database. A link to a file is copied as the
// file it names, so that the backup holds it once the original moves; a link to a folder or to
// nothing is not copied. False when anything could not be copied, and at once when either folder
// lies inside the other. Each file that could not be copied, with its cause (a damaged file with
// what was found), and each link left out goes into `report` (when given), a line each.
bool BackupFolder(const wxString& from, const wxString& to, std::vector<wxString>* report = nullptr);

// The message after a backup into the target folder went well.
wxString BackupSucceededText(const wxString& target);

} // namespace panlark

// The backup of the data folder's Data and Rbox folders into a folder the user picks, and the offer
// of one when the program closes. Questions and messages go to the context's prompt.
class CDataBackup
{
public:
    explicit CDataBackup(CAppContext& context) : m_context(context) {}

    // Asks for the target folder and copies Data and Rbox into it, telling the user how it went.
    // A target inside the data folder is refused before anything is copied. Returns 0.
    int Backup();

    // When the settings' run counter says a backup is due, asks whether to make one and makes it on
    // Yes. Returns 0.
    int OfferBackup();

private:
    CAppContext& m_context;
};
