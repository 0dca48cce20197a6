/*
 * Sends the five text size commands to the main window as menu events and reads the browser's zoom
 * after each one. The readings are stored by command and compared only at the end.
 */
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/view/TabWebView.h"

#include <gtest/gtest.h>
#include <wx/webview.h>

#include <map>

namespace text_size_ui_test
{

namespace cmd = panlark::cmd;

TEST(TextSize, SmallestEqualsSmaller)
{
    CLarderonDlg* frame = new CLarderonDlg();
    frame->SelectRecipesView();
    frame->FinishInitialisation();
    frame->Show();
    panlark::test::PumpEvents(100);
    wxWebView* browser = frame->GetWebView()->GetHtmlCtrl()->GetBrowser();
    // The loop below uses the browser unchecked, so the test stops here without one.
    ASSERT_TRUE(browser);

    // Each command of View > Text Size, as the menu sends it.
    std::map<int, wxWebViewZoom> zoom;
    std::map<int, float> factor;
    // The order jumps between sizes, so a command that merely stepped from the current size would
    // fail: Smaller follows Largest and must still give SMALL.
    for (int command :
         {cmd::TextSmallest, cmd::TextLargest, cmd::TextSmaller, cmd::TextLarger, cmd::TextMedium})
    {
        wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        panlark::test::PumpEvents(30);
        zoom[command] = browser->GetZoom();
        factor[command] = browser->GetZoomFactor();
    }
    EXPECT_EQ(zoom[cmd::TextLargest], wxWEBVIEW_ZOOM_LARGEST);
    EXPECT_EQ(zoom[cmd::TextLarger], wxWEBVIEW_ZOOM_LARGE);
    EXPECT_EQ(zoom[cmd::TextMedium], wxWEBVIEW_ZOOM_MEDIUM);
    EXPECT_EQ(zoom[cmd::TextSmaller], wxWEBVIEW_ZOOM_SMALL);
    EXPECT_EQ(zoom[cmd::TextSmallest], wxWEBVIEW_ZOOM_SMALL) << "Smallest is Smaller";
    EXPECT_EQ(factor[cmd::TextSmallest], factor[cmd::TextSmaller]);
    // Together these three comparisons require the factors to rise strictly from Smaller to
    // Largest.
    EXPECT_LT(factor[cmd::TextSmaller], factor[cmd::TextMedium]);
    EXPECT_LT(factor[cmd::TextMedium], factor[cmd::TextLarger]);
    EXPECT_LT(factor[cmd::TextLarger], factor[cmd::TextLargest]);

    frame->Destroy();
    panlark::test::PumpEvents(50);
}

} // namespace text_size_ui_test
