#include "support/IsolatedHome.h"

#include <gmock/gmock.h>
#include <wx/init.h>

#include <clocale>

// The core's tests run with wxBase initialised, no display, and a home folder of their own.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    panlark::test::CIsolatedHome home;
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}
