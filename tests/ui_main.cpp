#include "support/IsolatedHome.h"
#include "support/PrivateDisplay.h"

#include <gmock/gmock.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace
{

// A failed toolkit assertion fails the running test instead of waiting on a dialog nobody answers.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
}

class CUiTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        SetAppName("panlark");
        SetAppDisplayName("Panlark");
        wxSetAssertHandler(FailOnAssert);
        return true;
    }
};

// CTest reports this exit code as a skipped test.
constexpr int kSkipped = 77;

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CUiTestApp);

// The window tests need a display. Under CTest (PANLARK_TEST_XVFB set) each test program starts an
// X server of its own, so that the tests run in parallel; otherwise they use the display they are
// given, and without one they are reported as skipped.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    std::optional<panlark::test::CPrivateDisplay> privateDisplay;
    if (const char* own = std::getenv("PANLARK_TEST_XVFB"); own && *own && std::string(own) != "0")
    {
        privateDisplay.emplace();
        if (!privateDisplay->Error().empty())
        {
            std::cerr << "No X server of its own: " << privateDisplay->Error() << "\n";
            return 1;
        }
    }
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
