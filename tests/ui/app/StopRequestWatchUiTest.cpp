#include "support/UiTestHelpers.h"
#include "ui/app/StopRequestWatch.h"
#include "ui/app/WxUserPrompt.h"
#include "ui/exchange/ImportProgressDlg.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace stop_request_watch_ui_test
{

using panlark::test::RunEventLoop;

// A stop asked for from outside reaches the event loop on its own, with nothing else happening
// in the program, once per batch of signals; after the watch ends, nothing is noted any more.
TEST(StopRequestWatch, ASignalReachesTheLoopWithoutAnyOtherEvent)
{
    int stops = 0;
    {
        CStopRequestWatch watch([&stops] { ++stops; });
        RunEventLoop(300);
        EXPECT_EQ(stops, 0);

        std::raise(SIGTERM);
        RunEventLoop(600);
        EXPECT_EQ(stops, 1);

        std::raise(SIGINT);
        std::raise(SIGHUP);
        RunEventLoop(600);
        EXPECT_EQ(stops, 2);
    }
    // The default handling is back: SIGTERM would end the test program, so only the handler's
    // state is looked at.
    struct sigaction current = {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

// A long operation that shows its progress hears a stop between two of its steps, even before the
// loop's next turn; the watch then cancels it as its Cancel would, and waits for it to end before
// the program is stopped. The window's progress of an operation that may be cancelled (an import
// too) says so at its next step; one that may not goes on.
TEST(StopRequestWatch, AStopCancelsALongOperationAndWaitsForItsEnd)
{
    int stops = 0;
    int cancels = 0;
    CStopRequestWatch watch([&stops] { ++stops; });
    CWxUserPrompt prompt;
    {
        CWatchedOperation operation([&cancels] { ++cancels; });
        const std::unique_ptr<CProgressSink> cancellable =
            prompt.BeginProgress("Panlark", "Working...", 100, true);
        const std::unique_ptr<CProgressSink> uncancellable =
            prompt.BeginProgress("Panlark", "Working...", 100, false);
        const std::unique_ptr<CProgressSink> import = panlark::BeginImportProgressWindow(nullptr);
        EXPECT_TRUE(cancellable->Update(1));
        EXPECT_FALSE(CWatchedOperation::StopAsked());

        std::raise(SIGTERM);
        EXPECT_TRUE(CWatchedOperation::StopAsked()) << "heard between two steps";
        EXPECT_FALSE(cancellable->Update(2));
        EXPECT_TRUE(cancellable->WasCancelled());
        EXPECT_TRUE(uncancellable->Update(2));
        EXPECT_FALSE(import->Update(2, "Apple Crisp")) << "an import stops at its next recipe";
        RunEventLoop(600);
        EXPECT_GE(cancels, 1) << "cancelled as its Cancel would";
        EXPECT_EQ(stops, 0) << "the stop waits for the operations to end";
    }
    RunEventLoop(600);
    EXPECT_EQ(stops, 1);
}

} // namespace stop_request_watch_ui_test
