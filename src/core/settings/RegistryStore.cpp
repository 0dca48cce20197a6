#include "core/settings/RegistryStore.h"

#include "core/files/FileUtils.h"
#include "core/settings/SettingNames.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#ifdef __WINDOWS__
#include <wx/msw/regconf.h>
#endif

namespace panlark
{

namespace
{

wxConfigBase* g_installed = nullptr;
int g_openBatches = 0;

// A settings file that makes its folder when it is first written.
class CSettingsFile : public wxFileConfig
{
public:
    explicit CSettingsFile(const wxString& path)
        : wxFileConfig(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE), m_path(path)
    {
        SetExpandEnvVars(false);
        // The file is the user's alone.
        SetUmask(0077);
    }

    ~CSettingsFile() override
    {
        // The base class would write the file again on its way out, and log a failure.
        Flush();
        DisableAutoSave();
    }
    CSettingsFile(const CSettingsFile&) = delete;
    CSettingsFile& operator=(const CSettingsFile&) = delete;

    bool Flush(bool currentOnly = false) override
    {
        wxLogNull quiet; // a file that cannot be written loses the values silently
        wxFileName::Mkdir(wxFileName(m_path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return wxFileConfig::Flush(currentOnly);
    }

private:
    wxString m_path;
};

std::unique_ptr<wxConfigBase> OpenUserStore()
{
#ifdef __WINDOWS__
    return std::make_unique<wxRegConfig>(kProductName, kVendorName, wxString(), wxString(),
                                         wxCONFIG_USE_LOCAL_FILE);
#else
    return OpenSettingsFile(SettingsFilePath());
#endif
}

// An XDG base folder: the variable when it holds an absolute path, else the folder below home.
wxString XdgFolder(const char* variable, const wxString& belowHome)
{
    wxString value;
    if (wxGetEnv(variable, &value) && wxIsAbsolutePath(value))
        return value;
    return JoinPath(wxGetHomeDir(), belowHome);
}

} // namespace

wxConfigBase& RegistryStore()
{
    if (g_installed)
        return *g_installed;
    static std::unique_ptr<wxConfigBase> own = OpenUserStore();
    return *own;
}

wxConfigBase* InstallRegistryStore(wxConfigBase* store)
{
    wxConfigBase* previous = g_installed;
    g_installed = store;
    return previous;
}

std::unique_ptr<wxConfigBase> OpenSettingsFile(const wxString& path)
{
    wxLogNull quiet; // an unreadable file gives the defaults
    return std::make_unique<CSettingsFile>(path);
}

wxString SettingsFilePath()
{
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return JoinPath(JoinPath(paths.GetUserConfigDir(), "panlark"), "panlark.conf");
}

wxString UserDataFolder()
{
    return JoinPath(XdgFolder("XDG_DATA_HOME", ".local/share"), "panlark");
}

CRegistryWriteBatch::CRegistryWriteBatch()
{
    ++g_openBatches;
}

CRegistryWriteBatch::~CRegistryWriteBatch()
{
    if (--g_openBatches == 0)
        CommitRegistryWrite();
}

bool CommitRegistryWrite()
{
    if (g_openBatches > 0)
        return true;
    wxLogNull quiet;
    return RegistryStore().Flush();
}

} // namespace panlark
