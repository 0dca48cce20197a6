/*
 * Builds a short text of the program's version and the paths in the settings, and keeps it in one
 * log file that later notes are added to. The text is put together apart from the writing, with
 * date and version handed in. Writing the log starts the file afresh, so notes added earlier are
 * lost with it.
 */
#include "core/boxes/DiagnosticsLog.h"

#include "core/files/FileUtils.h"
#include "core/files/FileVersionInfo.h"
#include "core/files/TextFiles.h"
#include "core/settings/ApplicationSettings.h"
#include "core/settings/RegistryStore.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{

// A value as the log shows it: a zero character would end the text for many readers.
wxString LogValue(const wxString& value)
{
    wxString shown;
    for (const wxUniChar c : value)
        if (c != 0)
            shown += c;
    return shown;
}

} // namespace

namespace panlark
{

wxString DiagnosticsLogPath()
{
    return JoinPath(UserDataFolder(), "panlarklog.txt");
}

wxString DiagnosticsLogText(const CApplicationSettings& settings, const wxDateTime& created,
                            const wxString& version)
{
    const wxString lineEnd = "\r\n";
    wxString text = "Panlark Log File Created:   " + created.FormatDate() + lineEnd;
    if (!version.empty())
        text += "PANLARK VERSION:     " + LogValue(version) + lineEnd;
    text += lineEnd;
    text += "Application Settings" + lineEnd + lineEnd;
    const std::pair<const char*, const wxString*> paths[] = {
        {"Cookbookpath=", &settings.CookbookPath},   {"MyPanlarkRecipes=", &settings.MyPanlarkRecipes},
        {"MobileDir=", &settings.MobileDir},         {"PalmDir=", &settings.PalmDir},
        {"StartCookbook=", &settings.StartCookbook}, {"SystemDatabasePath=", &settings.SystemDatabasePath},
    };
    // An empty path still gets its line, so the log shows that the setting was blank.
    for (const auto& [name, value] : paths)
        text += name + LogValue(*value) + lineEnd + lineEnd;
    // Without the parentheses the line end would join only the second text, as + binds tighter
    // than ?:.
    text += (settings.WOnline ? "Welcome page is loaded online (WOnline=1)"
                              : "Welcome page is loaded locally (WOnline=0)") +
            lineEnd;
    return text;
}

int WriteDiagnosticsLog(const CApplicationSettings& settings)
{
    CFileVersionInfo version;
    // An empty text here makes the log leave out its version line.
    const wxString versionText = version.Create() ? version.GetProductVersion() : wxString();
    {
        wxLogNull quiet; // the write below reports a folder that could not be made
        wxFileName::Mkdir(UserDataFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    WriteTextFile(DiagnosticsLogText(settings, wxDateTime::Today(), versionText), DiagnosticsLogPath());
    return 0;
}

void AppendDiagnosticsNote(const wxString& note)
{
    // Lasts to the end of the function, so a failed open or write stays quiet too.
    wxLogNull quiet;
    wxFileName::Mkdir(UserDataFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Binary mode keeps Windows from turning the CR LF into CR CR LF.
    wxFFile log(DiagnosticsLogPath(), "ab");
    if (log.IsOpened())
        log.Write(LogValue(note) + "\r\n", wxConvUTF8);
}

} // namespace panlark
