#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/XInfoTip.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <algorithm>
#include <cmath>

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

namespace info_tip_ui_test
{

using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

namespace
{

// Long enough for a tip to come up (half a second after it was asked for).
constexpr int kTipComesUpMs = 800;

// The contrast ratio of two colours, 1 to 21 (4.5 and above reads well).
double ContrastRatio(const wxColour& a, const wxColour& b)
{
    auto luminance = [](const wxColour& colour)
    {
        auto linear = [](unsigned char channel)
        {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) +
               0.0722 * linear(colour.Blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The program's first tip, the grocery tip, is up over the window: the result list under it still
// takes the keys and the clicks the user gives it, as the desktop delivers them.
TEST(InfoTip, NeverTakesTheFocus)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame);
    CDBResultCtrl* list = frame->GetResultsTabPage()->GetList();
    ASSERT_GE(list->RowCount(), 5) << "the first box's recipes";

    frame->GetShortcutBar()->SendItemClick(0, 1); // Shopping
    RunEventLoop(kTipComesUpMs);
    const CXInfoTip& tip = frame->GetInfoTip();
    ASSERT_TRUE(tip.IsShown());
    EXPECT_TRUE(tip.GetText().StartsWith("Create grocery lists by dragging here!"));

    frame->Raise();
    list->SetFocus();
    list->UnselectAll();
    list->SelectRow(0);
    RunEventLoop(200);
    EXPECT_TRUE(tip.IsShown());
    ASSERT_TRUE(frame->IsActive()) << "the window is the one the desktop gives the keys to";

    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.PressIn(list, WXK_DOWN));
    RunEventLoop(150);
    EXPECT_EQ(list->FirstSelectedRow(), 1) << "Down reached the list";

    // A row the balloon does not cover.
    const wxRect balloon = tip.GetWindow()->GetScreenRect();
    int target = -1;
    wxPoint at;
    for (int row = 4; row < list->RowCount() && target < 0; ++row)
    {
        const wxRect cell = list->GetItemRect(list->ItemOfRow(row));
        const wxPoint centre =
            list->GetMainWindow()->ClientToScreen(cell.GetPosition() + wxPoint(60, cell.height / 2));
        if (!balloon.Contains(centre) && list->GetScreenRect().Contains(centre))
        {
            target = row;
            at = centre;
        }
    }
    ASSERT_GE(target, 0);
    ASSERT_TRUE(user.ClickAt(list, at));
    RunEventLoop(100);
    EXPECT_EQ(list->FirstSelectedRow(), target) << "the click reached the list";
    EXPECT_TRUE(frame->IsActive());
    EXPECT_EQ(wxWindow::FindFocus() == list || list->IsDescendant(wxWindow::FindFocus()), true);

    frame->Close(true);
    RunEventLoop(100);
}

// The balloon shows its text in the desktop's tooltip colours, readable: the pixels behind the
// text are the balloon's background colour and the text's own pixels stand out from them. Its size
// and place are those of the balloon: the text with its margins, and the pointer on the spot.
TEST(InfoTip, ReadableInTheDesktopColours)
{
    wxFrame owner(nullptr, wxID_ANY, "Tips", wxPoint(100, 100), wxSize(600, 400));
    owner.Show();
    RunEventLoop(100);
    CXInfoTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    const wxString text = "Create grocery lists by dragging here!\nThe program groups the items by aisle.";
    const wxPoint spot = owner.ClientToScreen(wxPoint(500, 300));
    tip.Show(text, &spot);
    RunEventLoop(100);
    EXPECT_FALSE(tip.IsShown()) << "it comes up half a second after it was asked for";
    RunEventLoop(kTipComesUpMs);
    ASSERT_TRUE(tip.IsShown());
    wxWindow* balloon = tip.GetWindow();

    // The text with 12 pixels on either side and 10 above and below, and 25 of pointer under it;
    // the pointer's tip on the spot.
    wxClientDC measure(balloon);
    measure.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxSize extent = measure.GetMultiLineTextExtent(text);
    const wxSize size = balloon->GetSize();
    EXPECT_EQ(size, extent + wxSize(24, 45));
    EXPECT_EQ(balloon->GetScreenPosition() + wxPoint(size.x - 12, size.y - 10), spot);

    // The test display's theme gives readable tooltip colours: the balloon uses them.
    wxColour back;
    wxColour fore;
    CXInfoTip::GetTipColours(back, fore);
    const wxColour desktopBack = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    const wxColour desktopFore = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    EXPECT_EQ(back.GetRGB(), desktopBack.GetRGB());
    EXPECT_EQ(fore.GetRGB(), desktopFore.GetRGB());

    const wxString shot = PANLARK_BINARY_DIR "/info-tip.png";
    ASSERT_TRUE(panlark::test::SaveScreenshot(balloon, shot));
    wxImage image(shot, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    auto pixel = [&image](int x, int y)
    { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    auto near = [](const wxColour& a, const wxColour& b)
    {
        return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
                   std::abs(a.Blue() - b.Blue()) <=
               12;
    };

    // Behind the text: the margin left of it, and the gap between its lines' letters.
    const wxRect textRect(wxPoint(12, 10), extent);
    EXPECT_TRUE(near(pixel(6, textRect.y + extent.y / 2), back));
    int textPixels = 0;
    double best = 1;
    wxColour brightest = back;
    for (int y = textRect.y; y < textRect.GetBottom(); ++y)
        for (int x = textRect.x; x < textRect.GetRight(); ++x)
        {
            const wxColour p = pixel(x, y);
            if (near(p, back))
                continue;
            ++textPixels;
            if (const double c = ContrastRatio(p, back); c > best)
            {
                best = c;
                brightest = p;
            }
        }
    EXPECT_GT(textPixels, 200) << "the text is drawn";
    EXPECT_GE(best, 4.5) << "the text stands out from what is behind it";
    EXPECT_TRUE(near(brightest, fore)) << "the text is drawn in the text colour";

    // With an icon the balloon grows by the icon and 5 pixels, and is at least as tall as it.
    tip.SetIcon(wxICON_INFORMATION);
    EXPECT_EQ(balloon->GetSize(), extent + wxSize(24 + 32 + 5, 45));
    owner.Destroy();
}

// A window registered with the tip and fed its mouse events shows its tip where the pointer rests
// on it; the tip goes when the pointer moves to a window without one, and a removed tool shows
// nothing.
TEST(InfoTip, ComesUpOverARegisteredWindowAndGoesOnLeave)
{
    panlark::test::CPlacedFrame host;
    auto* left = new wxPanel(host.frame, wxID_ANY, wxPoint(0, 0), wxSize(240, 260));
    auto* right = new wxPanel(host.frame, wxID_ANY, wxPoint(250, 0), wxSize(240, 260));
    CXInfoTip tip;
    ASSERT_TRUE(tip.Create(host.frame));
    tip.AddTool(left, "Drag recipes here", wxICON_INFORMATION);
    tip.AddTool(right, "replaced below");
    tip.RemoveTool(right);
    EXPECT_FALSE(tip.HasTool(right));
    for (wxPanel* panel : {left, right})
        for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN})
            panel->Bind(wxEventTypeTag<wxMouseEvent>(type),
                        [&](wxMouseEvent& event)
                        {
                            tip.RelayEvent(event);
                            event.Skip();
                        });

    panlark::test::CSimulatedUser user;
    const wxPoint onLeft = left->GetScreenRect().GetPosition() + wxPoint(120, 180);
    ASSERT_TRUE(user.MoveTo(onLeft - wxPoint(5, 0)));
    RunEventLoop(50);
    ASSERT_TRUE(user.MoveTo(onLeft));
    ASSERT_TRUE(WaitFor([&] { return tip.IsShown(); }, 3000)) << "the tip of the window under the pointer";
    EXPECT_EQ(tip.GetText(), "Drag recipes here");
    EXPECT_EQ(tip.GetIcon(), wxICON_INFORMATION);
    EXPECT_EQ(tip.GetPoint(), onLeft) << "pointing where the pointer rests";

    ASSERT_TRUE(user.MoveTo(right->GetScreenRect().GetPosition() + wxPoint(120, 180)));
    EXPECT_TRUE(WaitFor([&] { return !tip.IsShown(); }, 2000)) << "gone once the pointer left";
    ASSERT_TRUE(user.MoveTo(right->GetScreenRect().GetPosition() + wxPoint(130, 190)));
    RunEventLoop(900);
    EXPECT_FALSE(tip.IsShown()) << "a removed tool has no tip";

    // A click takes the tip away at once.
    ASSERT_TRUE(user.MoveTo(onLeft + wxPoint(0, 10)));
    ASSERT_TRUE(WaitFor([&] { return tip.IsShown(); }, 3000));
    ASSERT_TRUE(user.SendPresses("a click on the left panel", left, 1, [&] { user.keys.MouseClick(); }));
    EXPECT_TRUE(WaitFor([&] { return !tip.IsShown(); }, 1000));

    // A window that goes leaves the table.
    left->Destroy();
    RunEventLoop(50);
    EXPECT_FALSE(tip.HasTool(left));
}

} // namespace info_tip_ui_test
