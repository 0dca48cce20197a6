#pragma once

#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"

#include <gtest/gtest.h>

namespace panlark::test
{

// The program started as it starts for a new user (a home of its own, the program's first data
// folder), with a scripted prompt that fails the test on any message nobody expected; destroyed at
// the end of the test. The frame is null, after a test failure, when start-up ended. A test that
// chooses another view than the first waits for the pages start-up shows (WaitForStartupPages).
class CNewUserProgramTest : public testing::Test
{
protected:
    explicit CNewUserProgramTest(bool waitForStartupPages = false)
        : frame(StartMainWindow(wxSize(1200, 800), waitForStartupPages))
    {
    }
    ~CNewUserProgramTest() override
    {
        if (frame)
            frame->Destroy();
        PumpEvents(50);
    }

    CNewUserHome home;
    CScriptedPrompt prompt;
    CLarderonDlg* frame;
};

} // namespace panlark::test
