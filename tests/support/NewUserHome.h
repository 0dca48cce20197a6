#pragma once

#include "core/settings/RegistryStore.h"
#include "support/TempDir.h"

#include <wx/config.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace panlark::test
{

// A new user's home for the length of a test: HOME and the XDG folders point into a fresh
// folder (or the one given), with a settings file of its own; the test program's own come back
// afterwards.
class CNewUserHome
{
public:
    explicit CNewUserHome(const wxString& home = wxString())
        : m_path(home.empty() ? m_home.PathText() : home), m_store(panlark::OpenSettingsFile(SettingsFile())),
          m_scope(*m_store)
    {
        const std::map<const char*, wxString> folders = {{"HOME", m_path},
                                                         {"XDG_CONFIG_HOME", File(".config")},
                                                         {"XDG_DATA_HOME", File(".local/share")},
                                                         {"XDG_CACHE_HOME", File(".cache")}};
        for (const auto& [name, value] : folders)
        {
            const char* old = std::getenv(name);
            m_saved[name] = old ? old : "";
            setenv(name, value.utf8_str(), 1);
        }
    }
    ~CNewUserHome()
    {
        for (const auto& [name, value] : m_saved)
            setenv(name, value.c_str(), 1);
    }
    CNewUserHome(const CNewUserHome&) = delete;
    CNewUserHome& operator=(const CNewUserHome&) = delete;

    // A path inside the home (nothing is created).
    wxString File(const wxString& relative) const { return m_path + "/" + relative; }
    wxString SettingsFile() const { return File(".config/panlark/panlark.conf"); }
    std::string SettingsText() const { return ReadBytes(SettingsFile()); }

private:
    CTempDir m_home;
    wxString m_path;
    std::unique_ptr<wxConfigBase> m_store;
    panlark::CScopedRegistryStore m_scope;
    std::map<const char*, std::string> m_saved;
};

} // namespace panlark::test
