#pragma once

#include "core/settings/RegistryStore.h"
#include "support/TempDir.h"

#include <wx/config.h>

#include <map>
#include <memory>
#include <string>

namespace panlark::test
{

// A new user's home for the length of a test: HOME and the XDG folders point into a fresh folder,
// with a settings file of its own (the settings the program reads and writes); the test program's
// own come back afterwards. A second start of the program in the same home is the same user
// starting it again.
class CNewUserHome
{
public:
    CNewUserHome();
    ~CNewUserHome();
    CNewUserHome(const CNewUserHome&) = delete;
    CNewUserHome& operator=(const CNewUserHome&) = delete;

    wxString SettingsFile() const { return m_home.File(".config/panlark/panlark.conf"); }
    std::string SettingsText() const { return ReadBytes(SettingsFile()); }

private:
    CTempDir m_home;
    std::unique_ptr<wxConfigBase> m_store;
    CScopedRegistryStore m_scope;
    std::map<const char*, std::string> m_saved;
};

} // namespace panlark::test
