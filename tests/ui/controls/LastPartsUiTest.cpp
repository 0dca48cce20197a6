// The owner-drawn button's menu, link, cursor and fit, the info tip's tool table, and
// the older fill of the recipe pages, driven through real windows and the display's own pointer.
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ResourceArt.h"
#include "ui/controls/XInfoTip.h"
#include "ui/view/RecipeTabNotes.h"
#include "ui/view/RecipeTabNutrition.h"

#include "core/db/ADORecordset.h"

#include "TestPaths.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace last_parts_ui_test
{

using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

namespace
{

constexpr int kSoup = 7001;
constexpr int kSalad = 7002;

// A frame at a known place on the screen, shown and laid out.
struct CHost
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(50, 50), wxSize(500, 300));
    CHost()
    {
        frame->Show();
        frame->Raise();
        RunEventLoop(200);
    }
    ~CHost()
    {
        frame->Destroy();
        RunEventLoop(50);
    }
};

// A real click on the middle of a window, as the user gives it.
void ClickOn(wxWindow* window)
{
    wxUIActionSimulator user;
    user.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    RunEventLoop(100);
    user.MouseClick();
}

} // namespace

// A click on a button with a menu pops the menu up below it, the button drawn pressed meanwhile;
// the item chosen goes to the menu's owner as its command, after the notify target was told.
// Without a menu, a click opens the button's address through the link opener.
TEST(LastParts, ButtonMenuAndLinkOpenOnAClick)
{
    CHost host;
    auto* button = new CButtonST(host.frame, wxID_ANY, "Choose", wxPoint(20, 20), wxSize(120, 30));
    auto* menu = new wxMenu;
    menu->Append(kSoup, "Soup");
    menu->Append(kSalad, "Salad");
    ASSERT_EQ(button->AttachMenu(menu, host.frame), CButtonST::Done);

    int chosen = 0;
    host.frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { chosen = event.GetId(); });
    // Told before the menu comes up; the user then takes its first item with the keys (and,
    // should the keys not reach it, Escape closes it so that the test ends).
    bool pressedWhileUp = false;
    wxTimer keys;
    keys.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  pressedWhileUp = button->IsMenuShown();
                  wxUIActionSimulator user;
                  user.Char(WXK_DOWN);
                  user.Char(WXK_RETURN);
              });
    wxTimer escape;
    escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
    wxEvtHandler notified;
    const wxEventTypeTag<wxCommandEvent> notifyType(wxNewEventType());
    const wxMenu* notifiedMenu = nullptr;
    long notifyData = 0;
    notified.Bind(notifyType,
                  [&](wxCommandEvent& event)
                  {
                      notifiedMenu = static_cast<wxMenu*>(event.GetClientData());
                      notifyData = event.GetExtraLong();
                      keys.StartOnce(400);
                      escape.StartOnce(3000);
                  });
    button->SetMenuNotify(&notified, notifyType, 42);
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });

    ClickOn(button);
    const bool reached = WaitFor([&] { return chosen != 0; }, 5000);
    escape.Stop();
    ASSERT_TRUE(reached) << "no item reached the owner";
    EXPECT_EQ(chosen, kSoup);
    EXPECT_EQ(notifiedMenu, menu);
    EXPECT_EQ(notifyData, 42);
    EXPECT_TRUE(pressedWhileUp) << "the button is drawn pressed while its menu is up";
    EXPECT_FALSE(button->IsMenuShown());
    EXPECT_EQ(clicks, 1) << "the parent hears of the click too";

    // The address, through a link opener that starts no browser.
    auto* link = new CButtonST(host.frame, wxID_ANY, "Site", wxPoint(200, 20), wxSize(120, 30));
    std::vector<wxString> opened;
    link->SetLinkOpener(
        [&](const wxString& url)
        {
            opened.push_back(url);
            return true;
        });
    link->SetLinkUrl("https://recipes.example/" + wxString('x', 300));
    EXPECT_EQ(link->GetLinkUrl().length(), 259u) << "the address is cut to its field";
    link->SetLinkUrl("https://recipes.example/soup");
    ClickOn(link);
    ASSERT_TRUE(WaitFor([&] { return !opened.empty(); }, 3000));
    EXPECT_EQ(opened, std::vector<wxString>{"https://recipes.example/soup"});
    EXPECT_TRUE(panlark::test::SaveScreenshot(host.frame, PANLARK_BINARY_DIR "/menu-and-link-buttons.png"));
}

// The pointer over a button shows the button's own cursor and hovers it; a button fitted to its
// image takes the image's size; the sounds are checked when they are set.
TEST(LastParts, ButtonHoverCursorFitAndSounds)
{
    CHost host;
    auto* button = new CButtonST(host.frame, wxID_ANY, wxString(), wxPoint(20, 20), wxSize(120, 60));
    ASSERT_EQ(button->SetBitmaps(panlark::bmp::ClearList, wxNullColour), CButtonST::Done);
    const wxSize image = button->GetImage(0).GetSize();
    ASSERT_EQ(button->FitToImage(), CButtonST::Done);
    RunEventLoop(100);
    EXPECT_EQ(button->GetSize(), image);

    ASSERT_EQ(button->SetHoverCursor(wxCURSOR_HAND), CButtonST::Done);
    EXPECT_TRUE(button->GetCursor().IsOk());
    EXPECT_TRUE(button->GetCursor().IsSameAs(button->GetHoverCursor()));
    wxUIActionSimulator user;
    user.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(3, 3));
    RunEventLoop(100);
    user.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(5, 5));
    EXPECT_TRUE(WaitFor([&] { return button->IsHovered(); }, 2000));
    user.MouseMove(host.frame->GetScreenRect().GetBottomRight() - wxPoint(20, 20));
    EXPECT_TRUE(WaitFor([&] { return !button->IsHovered(); }, 2000));
    button->SetHoverCursor(wxCURSOR_NONE);
    EXPECT_FALSE(button->GetCursor().IsOk()) << "the default cursor again";

    EXPECT_EQ(button->SetSound("MALLETG", true, true), CButtonST::Done);
    EXPECT_EQ(button->SetSound("/no/such/sound.wav", false, false), CButtonST::BadImage);
    EXPECT_EQ(button->SetSound(wxString(), false, true), CButtonST::Done) << "none";

    // A copy of the parent's pixels is taken only in transparent mode, and only from a drawing.
    wxBitmap parentPixels(200, 100);
    wxMemoryDC drawing(parentPixels);
    EXPECT_EQ(button->CaptureBackground(&drawing), CButtonST::BadArgument);
    button->SetTransparent(true);
    EXPECT_EQ(button->CaptureBackground(nullptr), CButtonST::BadArgument);
    EXPECT_EQ(button->CaptureBackground(&drawing), CButtonST::Done);
}

// A window registered with the tip and fed its mouse events shows its tip where the pointer rests
// on it; the tip goes when the pointer moves to a window without one, and a removed tool shows
// nothing.
TEST(LastParts, InfoTipComesUpOverARegisteredWindowAndGoesOnLeave)
{
    CHost host;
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

    wxUIActionSimulator user;
    const wxPoint onLeft = left->GetScreenRect().GetPosition() + wxPoint(120, 180);
    user.MouseMove(onLeft - wxPoint(5, 0));
    RunEventLoop(50);
    user.MouseMove(onLeft);
    ASSERT_TRUE(WaitFor([&] { return tip.IsShown(); }, 3000)) << "the tip of the window under the pointer";
    EXPECT_EQ(tip.GetText(), "Drag recipes here");
    EXPECT_EQ(tip.GetIcon(), wxICON_INFORMATION);
    EXPECT_EQ(tip.GetPoint(), onLeft) << "pointing where the pointer rests";

    user.MouseMove(right->GetScreenRect().GetPosition() + wxPoint(120, 180));
    EXPECT_TRUE(WaitFor([&] { return !tip.IsShown(); }, 2000)) << "gone once the pointer left";
    user.MouseMove(right->GetScreenRect().GetPosition() + wxPoint(130, 190));
    RunEventLoop(900);
    EXPECT_FALSE(tip.IsShown()) << "a removed tool has no tip";

    // A click takes the tip away at once.
    user.MouseMove(onLeft + wxPoint(0, 10));
    ASSERT_TRUE(WaitFor([&] { return tip.IsShown(); }, 3000));
    user.MouseClick();
    EXPECT_TRUE(WaitFor([&] { return !tip.IsShown(); }, 1000));

    // A window that goes leaves the table.
    left->Destroy();
    RunEventLoop(50);
    EXPECT_FALSE(tip.HasTool(left));
}

// The older fill of the recipe pages writes the title on the notes and nutrition pages and the
// picture's name on the notes page.
TEST(LastParts, DisplayRecipeFillsTheNotesAndNutritionPages)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame);
    CRecipeDB& box = frame->GetContext().RecipeBox();
    const int shown = frame->GetCurrentRecipeID();
    CADORecordset rs(&box);
    ASSERT_TRUE(
        rs.Open("SELECT RecipeID, Title FROM Recipes WHERE RecipeID <> ? ORDER BY RecipeID", {shown}));
    ASSERT_FALSE(rs.IsEof());
    int id = 0;
    wxString title;
    rs.GetFieldValue(0, id);
    rs.GetFieldValue(1, title);
    ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = 'soup.jpg' WHERE RecipeID = ?", {id}), 1);

    frame->DisplayRecipe(id);
    EXPECT_EQ(frame->GetNotesTab()->GetTitleLabel()->GetLabelText(), title);
    EXPECT_EQ(frame->GetNutritionTab()->GetTitleLabel()->GetLabelText(), title);
    EXPECT_EQ(frame->GetNotesTab()->GetPictureNameBox()->GetValue(), "soup.jpg");
    EXPECT_EQ(frame->GetCurrentRecipeID(), id);

    frame->Close(true);
    RunEventLoop(100);
}

} // namespace last_parts_ui_test
