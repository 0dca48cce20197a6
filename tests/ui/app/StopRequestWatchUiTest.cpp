#include "support/UiTestHelpers.h"
#include "ui/app/StopRequestWatch.h"

#include <gtest/gtest.h>

#include <csignal>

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

} // namespace stop_request_watch_ui_test
