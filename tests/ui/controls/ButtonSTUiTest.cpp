#include "support/UiTestHelpers.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ColorEdit.h"
#include "ui/controls/ColorStatic.h"
#include "ui/controls/ResourceArt.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace button_s_t_ui_test
{

namespace
{

struct Host
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
    Host()
    {
        frame->Show();
        panlark::test::PumpEvents(30);
    }
    ~Host() { frame->Destroy(); }
};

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
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { clicks += event.GetId() == 1319; });
    EXPECT_EQ(button->GetCheck(), 0);
    EXPECT_FALSE(button->ShowsFirstImage()) << "unchecked shows the second image";

    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    button->ProcessWindowEvent(space);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetCheck(), 1);
    EXPECT_TRUE(button->ShowsFirstImage()) << "checked draws pressed, with the first image";

    button->SetCheck(0);
    EXPECT_EQ(button->GetCheck(), 0);
    button->SetCheckBoxMode(false);
    button->SetCheck(1);
    EXPECT_EQ(button->GetCheck(), 0) << "only check-box buttons take a check";

    // Setters refuse what is out of range.
    EXPECT_EQ(button->SetImageAlignment(4), CButtonST::BadAlignment);
    EXPECT_EQ(button->SetPressedOffsetStyle(2), CButtonST::BadPressedStyle);
    EXPECT_EQ(button->SetColor(6, *wxRED), CButtonST::BadColorIndex);
    EXPECT_EQ(button->ShiftColor(0, 256), CButtonST::BadArgument);
    EXPECT_EQ(button->SetBitmaps(999999, wxNullColour), CButtonST::BadImage);
    EXPECT_FALSE(button->GetImage(0).IsOk()) << "a failed setter leaves no images";

    button->SetColor(CButtonST::HotBackground, wxColour(200, 50, 50));
    button->ShiftColor(CButtonST::HotBackground, 100);
    wxColour shifted;
    button->GetColor(CButtonST::HotBackground, &shifted);
    EXPECT_EQ(shifted, wxColour(255, 105, 105));
    button->ResetColors();
    button->GetColor(CButtonST::NormalBackground, &shifted);
    EXPECT_EQ(shifted, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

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

} // namespace button_s_t_ui_test
