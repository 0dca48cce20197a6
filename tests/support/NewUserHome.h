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
// folder, with a settings file of its own; the test program's own come back afterwards.
class CNewUserHome
{
public:
    CNewUserHome() : m_store(panlark::OpenSettingsFile(SettingsFile())), m_scope(*m_store)
    {
        const std::map<const char*, wxString> folders = {{"HOME", m_home.PathText()},
                                                         {"XDG_CONFIG_HOME", m_home.File(".config")},
                                                         {"XDG_DATA_HOME", m_home.File(".local/share")},
                                                         {"XDG_CACHE_HOME", m_home.File(".cache")}};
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

    wxString SettingsFile() const { return m_home.File(".config/panlark/panlark.conf"); }
    std::string SettingsText() const { return ReadBytes(SettingsFile()); }

private:
    CTempDir m_home;
    std::unique_ptr<wxConfigBase> m_store;
    panlark::CScopedRegistryStore m_scope;
    std::map<const char*, std::string> m_saved;
};

} // namespace panlark::test
