#pragma once

#include "support/TempDir.h"

namespace panlark::test
{

// Points HOME and the XDG folders at a temporary folder for the life of the test program, and the
// session bus nowhere, so that no test reads or writes the real user's settings, secrets or
// documents: every test meets a desktop without a secret service.
class CIsolatedHome
{
public:
    CIsolatedHome();
    const CTempDir& Dir() const { return m_dir; }

private:
    CTempDir m_dir;
};

} // namespace panlark::test
