/*
 * Opens the main frame, checks its title and closes it.
 */
#include "app/LarderonDlg.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/weakref.h>

TEST(Startup, MainFrameOpensAndCloses)
{
    // The weak reference turns null when the frame is deleted, which the last check reads.
    wxWeakRef<CLarderonDlg> frame(new CLarderonDlg());
    frame->Show();
    panlark::test::PumpEvents(100);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Panlark");

    EXPECT_TRUE(frame->Close());
    panlark::test::PumpEvents(100);
    EXPECT_FALSE(frame) << "closing the window destroys it";
}
