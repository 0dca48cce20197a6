/*
 * Exercises an image button as check box, flat button, menu button and link button, and two
 * coloured controls beside it. Some tests hand made-up events straight to the control, which needs
 * no real pointer or focus; the menu, link and hover tests use a simulated user and wait for the
 * result, because real input arrives through the event loop. Callbacks record what they receive in
 * local variables, which are compared afterwards.
 */
#include "TestPaths.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ColorEdit.h"
#include "ui/controls/ColorStatic.h"
#include "ui/controls/ResourceArt.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace button_s_t_ui_test
{

namespace
{

using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

// The menu test reads 0 as "nothing chosen yet", so these ids must not be 0.
constexpr int kSoup = 7001;
constexpr int kSalad = 7002;

// Gives a test a shown frame for as long as the object lives. The controls are created as children
// of the frame, which deletes them, so tests hold plain pointers and never delete them.
struct Host
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
    Host()
    {
        frame->Show();
        panlark::test::PumpEvents(30);
    }
    // Destroy leaves the deletion of a top-level window to the toolkit, which waits until pending
    // events are dealt with; that is why the frame is on the heap.
    ~Host() { frame->Destroy(); }
};

// A real click on the middle of a window, as the user gives it.
void ClickOn(wxWindow* window)
{
    // A failed click is recorded but does not stop the calling test, which goes on to its own
    // checks.
    EXPECT_TRUE(panlark::test::CSimulatedUser().Click(window));
}

} // namespace

TEST(ButtonST, CheckBoxModeImagesAndClicks)
{
    Host host;
    auto* button = new CButtonST(host.frame, 1319, "Metric");
    button->SetCheckBoxMode(true);
    EXPECT_EQ(button->SetBitmaps(panlark::bmp::ExpandShowList, wxColour(236, 233, 216), CButtonST::GreyCopy,
                                 wxNullColour),
              CButtonST::Done);
    ASSERT_TRUE(button->GetImage(1).IsOk()) << "a grey copy of the first image";

    int clicks = 0;
    // The comparison adds 1 only when the event carries the button's own id, so a click under
    // another id would leave the count at 0.
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { clicks += event.GetId() == 1319; });
    EXPECT_EQ(button->GetCheck(), 0);
    EXPECT_FALSE(button->ShowsFirstImage()) << "unchecked shows the second image";

    // One Space key press both toggles the check and sends the click. It is handed to the button
    // directly, so the focus does not matter.
    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    button->ProcessWindowEvent(space);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetCheck(), 1);
    EXPECT_TRUE(button->ShowsFirstImage()) << "checked draws pressed, with the first image";

    button->SetCheck(0);
    EXPECT_EQ(button->GetCheck(), 0);
    button->SetCheckBoxMode(false);
    // With check-box mode off, this call leaves the state at the 0 set just before.
    button->SetCheck(1);
    EXPECT_EQ(button->GetCheck(), 0) << "only check-box buttons take a check";

    // Setters refuse what is out of range.
    EXPECT_EQ(button->SetImageAlignment(4), CButtonST::BadAlignment);
    EXPECT_EQ(button->SetPressedOffsetStyle(2), CButtonST::BadPressedStyle);
    EXPECT_EQ(button->SetColor(6, *wxRED), CButtonST::BadColorIndex);
    EXPECT_EQ(button->ShiftColor(0, 256), CButtonST::BadArgument);
    // The button still held the images set at the start of the test, so the check below shows that
    // a failed call drops them.
    EXPECT_EQ(button->SetBitmaps(999999, wxNullColour), CButtonST::BadImage);
    EXPECT_FALSE(button->GetImage(0).IsOk()) << "a failed setter leaves no images";

    button->SetColor(CButtonST::HotBackground, wxColour(200, 50, 50));
    button->ShiftColor(CButtonST::HotBackground, 100);
    wxColour shifted;
    button->GetColor(CButtonST::HotBackground, &shifted);
    // The shift is the same for all three parts and is cut to what the brightest can take: red has
    // room for 255 - 200 = 55, so 55 is added instead of 100, and green and blue go from 50 to
    // 105.
    EXPECT_EQ(shifted, wxColour(255, 105, 105));
    button->ResetColors();
    button->GetColor(CButtonST::NormalBackground, &shifted);
    EXPECT_EQ(shifted, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

// The button hovers without a call to SetFlat, so flat is how it starts. The same enter event is
// sent again once it is no longer flat and must then have no effect.
TEST(ButtonST, OnlyFlatButtonsHover)
{
    Host host;
    auto* button = new CButtonST(host.frame, wxID_ANY, "Go", wxPoint(0, 0), wxSize(80, 30));
    panlark::test::PumpEvents(30);
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetPosition(wxPoint(10, 10));
    button->ProcessWindowEvent(enter);
    EXPECT_TRUE(button->IsHovered());
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    button->ProcessWindowEvent(leave);
    EXPECT_FALSE(button->IsHovered());

    button->SetFlat(false);
    button->ProcessWindowEvent(enter);
    EXPECT_FALSE(button->IsHovered());
}

TEST(ColorControls, ColoursAndReadOnly)
{
    Host host;
    auto* edit = new CColorEdit(host.frame, wxID_ANY);
    EXPECT_EQ(edit->GetTextColor(), *wxBLACK);
    // A new edit has the button face as its background; making it writable turns it white.
    EXPECT_EQ(edit->GetBkColor(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    edit->SetReadOnly(false);
    EXPECT_EQ(edit->GetBkColor(), *wxWHITE);
    edit->SetReadOnly(true);
    EXPECT_EQ(edit->GetBkColor(), *wxWHITE) << "read-only keeps the colour it has";
    EXPECT_FALSE(edit->IsEditable());

    auto* label = new CColorStatic(host.frame, wxID_ANY, "x");
    label->SetTextColor(*wxBLUE);
    label->SetBkColor(*wxGREEN);
    EXPECT_EQ(label->GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(label->GetBackgroundColour(), *wxGREEN);
}

// A click on a button with a menu pops the menu up below it, the button drawn pressed meanwhile;
// the item chosen goes to the menu's owner as its command, after the notify target was told.
// Without a menu, a click opens the button's address through the link opener.
TEST(ButtonST, MenuAndLinkOpenOnAClick)
{
    panlark::test::CPlacedFrame host;
    auto* button = new CButtonST(host.frame, wxID_ANY, "Choose", wxPoint(20, 20), wxSize(120, 30));
    auto* menu = new wxMenu;
    menu->Append(kSoup, "Soup");
    menu->Append(kSalad, "Salad");
    ASSERT_EQ(button->AttachMenu(menu, host.frame), CButtonST::Done);

    int chosen = 0;
    host.frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { chosen = event.GetId(); });
    // Told before the menu comes up; the user then takes its first item with the keys.
    bool up = false;
    // Follows this one menu: opening another leaves the flag as it is, and so does closing
    // another.
    host.frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) { up = up || event.GetMenu() == menu; });
    host.frame->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) { up = up && event.GetMenu() != menu; });
    bool pressedWhileUp = false;
    panlark::test::CSimulatedUser user;
    // Set up before the click, because the keys have to go in while the menu is open. The callback
    // returns null until the menu is up, then the menu itself. It also runs at the right moment to
    // see whether the button is drawn pressed, so it records that for the check after the menu has
    // gone.
    const panlark::test::CMenuKeys keys(user, {WXK_DOWN, WXK_RETURN},
                                        [&]() -> wxMenu*
                                        {
                                            if (!up)
                                                return nullptr;
                                            pressedWhileUp = button->IsMenuShown();
                                            return menu;
                                        });
    // A bare event handler, no window, is enough as notify target. The event type is made at run
    // time, so it cannot clash with another.
    wxEvtHandler notified;
    const wxEventTypeTag<wxCommandEvent> notifyType(wxNewEventType());
    const wxMenu* notifiedMenu = nullptr;
    long notifyData = 0;
    notified.Bind(notifyType,
                  [&](wxCommandEvent& event)
                  {
                      notifiedMenu = static_cast<wxMenu*>(event.GetClientData());
                      notifyData = event.GetExtraLong();
                  });
    // The event brings the menu as its client data and this 42 as its extra long.
    button->SetMenuNotify(&notified, notifyType, 42);
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });

    ClickOn(button);
    // The chosen command may arrive after the click has returned, so the test waits for it instead
    // of reading it at once.
    const bool reached = WaitFor([&] { return chosen != 0; }, 3 * panlark::test::CSimulatedUser::kArrivalMs);
    EXPECT_EQ(keys.Failure(), "");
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
    // Takes the place of whatever would open the address, and keeps each address it is given.
    link->SetLinkOpener(
        [&](const wxString& url)
        {
            opened.push_back(url);
            return true;
        });
    // 24 characters and 300 more make 324, of which 259 are kept.
    link->SetLinkUrl("https://recipes.example/" + wxString('x', 300));
    EXPECT_EQ(link->GetLinkUrl().length(), 259u) << "the address is cut to its field";
    // Replaces the cut address, so the click below must open this one, and exactly once.
    link->SetLinkUrl("https://recipes.example/soup");
    ClickOn(link);
    ASSERT_TRUE(WaitFor([&] { return !opened.empty(); }, 3000));
    EXPECT_EQ(opened, std::vector<wxString>{"https://recipes.example/soup"});
    EXPECT_TRUE(panlark::test::SaveScreenshot(host.frame, PANLARK_BINARY_DIR "/menu-and-link-buttons.png"));
}

// The pointer over a button shows the button's own cursor and hovers it; a button fitted to its
// image takes the image's size; the sounds are checked when they are set.
TEST(ButtonST, HoverCursorFitAndSounds)
{
    panlark::test::CPlacedFrame host;
    auto* button = new CButtonST(host.frame, wxID_ANY, wxString(), wxPoint(20, 20), wxSize(120, 60));
    ASSERT_EQ(button->SetBitmaps(panlark::bmp::ClearList, wxNullColour), CButtonST::Done);
    // Read before the fit, so the button's new size is compared with the image and not with
    // itself. The button was made 120 by 60.
    const wxSize image = button->GetImage(0).GetSize();
    ASSERT_EQ(button->FitToImage(), CButtonST::Done);
    RunEventLoop(100);
    EXPECT_EQ(button->GetSize(), image);

    ASSERT_EQ(button->SetHoverCursor(wxCURSOR_HAND), CButtonST::Done);
    EXPECT_TRUE(button->GetCursor().IsOk());
    EXPECT_TRUE(button->GetCursor().IsSameAs(button->GetHoverCursor()));
    panlark::test::CSimulatedUser user;
    // Two moves, to three and then five pixels inside the corner, so that the pointer also moves
    // while it is over the button.
    ASSERT_TRUE(user.MoveTo(button->GetScreenRect().GetPosition() + wxPoint(3, 3)));
    RunEventLoop(100);
    ASSERT_TRUE(user.MoveTo(button->GetScreenRect().GetPosition() + wxPoint(5, 5)));
    EXPECT_TRUE(WaitFor([&] { return button->IsHovered(); }, 2000));
    // Still inside the frame, 20 pixels from its far corner, but well away from the button near
    // the other one.
    ASSERT_TRUE(user.MoveTo(host.frame->GetScreenRect().GetBottomRight() - wxPoint(20, 20)));
    EXPECT_TRUE(WaitFor([&] { return !button->IsHovered(); }, 2000));
    button->SetHoverCursor(wxCURSOR_NONE);
    EXPECT_FALSE(button->GetCursor().IsOk()) << "the default cursor again";

    EXPECT_EQ(button->SetSound("MALLETG", true, true), CButtonST::Done);
    // A sound file that is not there gives the same result code as an image that is not there.
    EXPECT_EQ(button->SetSound("/no/such/sound.wav", false, false), CButtonST::BadImage);
    EXPECT_EQ(button->SetSound(wxString(), false, true), CButtonST::Done) << "none";

    // A copy of the parent's pixels is taken only in transparent mode, and only from a drawing.
    wxBitmap parentPixels(200, 100);
    // Declared after the bitmap it draws on, so it goes first and lets go of the bitmap before
    // that is destroyed.
    wxMemoryDC drawing(parentPixels);
    EXPECT_EQ(button->CaptureBackground(&drawing), CButtonST::BadArgument);
    button->SetTransparent(true);
    EXPECT_EQ(button->CaptureBackground(nullptr), CButtonST::BadArgument);
    EXPECT_EQ(button->CaptureBackground(&drawing), CButtonST::Done);
}

} // namespace button_s_t_ui_test
