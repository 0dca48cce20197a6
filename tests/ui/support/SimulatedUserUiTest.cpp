#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace simulated_user_ui_test
{

using panlark::test::CSimulatedUser;
using panlark::test::RunEventLoop;

namespace
{

// Two fields and a button on a frame at a known place, the pointer on the frame and the first
// field given the focus. The display's losing input is played by a sending that sends nothing.
class SimulatedUser : public testing::Test, protected CSimulatedUser
{
protected:
    SimulatedUser()
    {
        auto* panel = new wxPanel(host.frame);
        first = new wxTextCtrl(panel, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(200, -1));
        second = new wxTextCtrl(panel, wxID_ANY, wxString(), wxPoint(10, 60), wxSize(200, -1));
        button = new wxButton(panel, wxID_ANY, "Go", wxPoint(10, 110));
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clicks; });
        panel->SetSize(host.frame->GetClientSize());
        RunEventLoop(100);
        panlark::test::PointAt(host.frame);
        first->SetFocus();
        EXPECT_TRUE(WaitForFocus(first));
    }
    static wxPoint Middle(wxWindow* window)
    {
        return window->GetScreenRect().GetPosition() + window->GetSize() / 2;
    }

    panlark::test::CPlacedFrame host;
    wxTextCtrl* first = nullptr;
    wxTextCtrl* second = nullptr;
    wxButton* button = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(SimulatedUser, InputThatArrivesIsSentOnce)
{
    int sends = 0;
    EXPECT_TRUE(SendKeys("typing", first, 3,
                         [&]
                         {
                             ++sends;
                             keys.Text("abc");
                         }));
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(first->GetValue(), "abc");
    EXPECT_TRUE(Click(button));
    EXPECT_EQ(clicks, 1);
}

// Nothing of the first sendings reached the program: the keys and the click are sent again, and
// the program takes each once.
TEST_F(SimulatedUser, InputTheDisplayLostIsSentAgain)
{
    int sends = 0;
    EXPECT_TRUE(SendKeys("typing", first, 3,
                         [&]
                         {
                             if (++sends == 2)
                                 keys.Text("abc");
                         }));
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(first->GetValue(), "abc");

    sends = 0;
    EXPECT_TRUE(SendPresses(
        "a click on the button", button, 1,
        [&]
        {
            if (++sends == 2)
                keys.MouseClick();
        },
        [&] { return MoveTo(Middle(button)); }));
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SimulatedUser, InputNeverDeliveredFailsAsLostByTheDisplay)
{
    int sends = 0;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(SendKeys("typing", first, 3, [&] { ++sends; })),
                            "the display lost the input: typing");
    EXPECT_EQ(sends, CSimulatedUser::kSends);
}

// Input that reached another window of the program fails the test as it stands: sent again, it
// would reach the program twice.
TEST_F(SimulatedUser, InputThatReachedAnotherWindowIsNotSentAgain)
{
    int sends = 0;
    const auto typeIntoSecond = [&]
    {
        ++sends;
        second->SetFocus();
        WaitForFocus(second);
        keys.Text("abc");
    };
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(SendKeys("typing into the first field", first, 3, typeIntoSecond)),
                            "0 of 3 keys reached wxTextCtrl");
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(second->GetValue(), "abc");

    sends = 0;
    const auto clickSecond = [&]
    {
        ++sends;
        MoveTo(Middle(second));
        keys.MouseClick();
    };
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(SendPresses("a click on the button", button, 1, clickSecond)),
                            "the others went to wxTextCtrl");
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(clicks, 0);
}

// Keys go only to a window that has the focus.
TEST_F(SimulatedUser, KeysWaitForTheFocus)
{
    second->Disable();
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(TypeKeys(second, "abc")),
                            "the keyboard focus never came to wxTextCtrl");
    EXPECT_EQ(first->GetValue(), "") << "no key was sent";
}

// A field that took every key typed and holds another text fails the test as the program's fault.
TEST_F(SimulatedUser, AFieldThatHoldsOtherThanItsKeysFailsTheTypingIntoIt)
{
    first->Bind(wxEVT_TEXT,
                [this](wxCommandEvent& event)
                {
                    event.Skip();
                    first->CallAfter([this] { first->ChangeValue(first->GetValue().Upper()); });
                });
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(TypeInto(first, first, "abc")),
                            "every key reached it, yet it holds \"ABC\"");
    EXPECT_TRUE(TypeInto(second, second, "abc"));
}

} // namespace simulated_user_ui_test
