#pragma once

#include <string>
#include <sys/types.h>

namespace panlark::test
{

// An X server (Xvfb) of this test program's own, on a display number the server picks itself, so
// that window tests run side by side: each has its own pointer, focus and clipboard. DISPLAY points
// at it for the object's life. The server ends with the object, or with this process if it dies.
class CPrivateDisplay
{
public:
    CPrivateDisplay();
    ~CPrivateDisplay();
    CPrivateDisplay(const CPrivateDisplay&) = delete;
    CPrivateDisplay& operator=(const CPrivateDisplay&) = delete;

    // Empty once the server runs; otherwise why it did not start.
    const std::string& Error() const { return m_error; }

private:
    pid_t m_server = -1;
    std::string m_error;
};

} // namespace panlark::test
