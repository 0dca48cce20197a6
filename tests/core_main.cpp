#include <gmock/gmock.h>
#include <wx/init.h>

#include <clocale>

// The core's tests run with wxBase initialised and no display.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}
