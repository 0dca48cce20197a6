#pragma once

#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/view/TabWebView.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/utils.h>

namespace panlark::test
{

// The main window started as a new user starts it (a home of its own, the first data folder made
// from the program's own), shown at a fixed size, for the tests of its View tab.
class CStartedMainWindowTest : public testing::Test
{
protected:
    CStartedMainWindowTest()
    {
        // The test display has no GL: the browser draws in software.
        wxSetEnv("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
        frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
        EXPECT_TRUE(frame->OnInitDialog());
        frame->Restore();
        frame->SetSize(1200, 850);
        PumpEvents(100);
    }
    ~CStartedMainWindowTest() override
    {
        if (frame) // a test that closed the window has set it to null
            frame->Destroy();
        PumpEvents(100);
    }

    CAppContext& Context() { return frame->GetContext(); }
    CTabWebView* WebView() { return frame->GetWebView(); }
    wxString Source() { return WebView()->GetHtmlCtrl()->GetSource(); }
    // Whether the page shown comes to hold the text (within 20 seconds).
    bool PageShows(const wxString& text)
    {
        return WaitFor([&] { return Source().Contains(text); });
    }

    CNewUserHome home;
    CScriptedPrompt prompt;
    CLarderonDlg* frame = new CLarderonDlg();
};

} // namespace panlark::test
