/*
 * Moves HOME and the XDG folders into a temporary folder while the object lives and puts the
 * earlier values back when it goes.
 */
#include "support/NewUserHome.h"

#include <cstdlib>

namespace panlark::test
{

CNewUserHome::CNewUserHome() : m_store(OpenSettingsFile(SettingsFile())), m_scope(*m_store)
{
    const std::map<const char*, wxString> folders = {{"HOME", m_home.PathText()},
                                                     {"XDG_CONFIG_HOME", m_home.File(".config")},
                                                     {"XDG_DATA_HOME", m_home.File(".local/share")},
                                                     {"XDG_CACHE_HOME", m_home.File(".cache")}};
    for (const auto& [name, value] : folders)
    {
        const char* old = std::getenv(name);
        // Copied as text before setenv replaces the value; an unset variable gives a null pointer
        // and is kept as empty text.
        m_saved[name] = old ? old : "";
        setenv(name, value.utf8_str(), 1);
    }
}

CNewUserHome::~CNewUserHome()
{
    for (const auto& [name, value] : m_saved)
        setenv(name, value.c_str(), 1);
}

} // namespace panlark::test
