#include "support/IsolatedHome.h"

#include <cstdlib>
#include <filesystem>

namespace panlark::test
{

CIsolatedHome::CIsolatedHome()
{
    namespace fs = std::filesystem;
    const fs::path home = m_dir.Path();
    for (const char* sub : {".config", ".local/share", ".cache", "Documents"})
        fs::create_directories(home / sub);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    // The desktop's secret service is reached over the session bus: a bus address where no bus
    // listens keeps the real keyring out of reach, so that every test meets a desktop without one.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home / "no-session-bus").string()).c_str(), 1);
}

} // namespace panlark::test
