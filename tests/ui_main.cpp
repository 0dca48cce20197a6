#include "support/IsolatedHome.h"

#include <gmock/gmock.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

namespace
{

class CUiTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        SetAppName("panlark");
        SetAppDisplayName("Panlark");
        return true;
    }
};

// CTest reports this exit code as a skipped test.
constexpr int kSkipped = 77;

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CUiTestApp);

// The window tests need a display (Xvfb in CI). Without one they are reported as skipped.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    panlark::test::CIsolatedHome home;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        return kSkipped;
    if (!wxEntryStart(argc, argv))
        return kSkipped;
    if (!wxTheApp->CallOnInit())
    {
        wxEntryCleanup();
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
