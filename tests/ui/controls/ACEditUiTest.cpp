/*
 * Attaches a suggestion list to an edit control and checks the text, the focus, the list and the
 * notifications as a simulated user types, presses arrow keys, clicks and moves the window. The
 * first test is one continuous session: later steps start from the text and list state that
 * earlier ones left, so a step moved or removed changes what follows. The second test shows no
 * window and calls the combo box pass-throughs directly, on a combo box and on a plain text
 * control.
 */
#include "ui/controls/ACEdit.h"

#include "ui/controls/ACListWnd.h"

#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace a_c_edit_ui_test
{

using panlark::CSuggestionList;

namespace
{

TEST(SuggestionList, ArrowKeysTakeAnEntry)
{
    wxFrame frame(nullptr, wxID_ANY, "suggestions", wxPoint(50, 50), wxSize(400, 300));
    auto* panel = new wxPanel(&frame);
    auto* text = new wxTextCtrl(panel, 2001, wxString(), wxPoint(10, 10), wxSize(200, -1));
    std::vector<int> told;
    // The handler sits on the edit's parent, so the codes gathered here also show that the
    // notification goes there under the edit's own id.
    panel->Bind(EVT_ACEDIT_NOTIFY,
                [&told](wxCommandEvent& event)
                {
                    EXPECT_EQ(event.GetId(), 2001);
                    told.push_back(event.GetInt());
                });
    // Declared after the frame, so it is destroyed before the frame takes the text control with
    // it.
    CACEdit suggestions(text);
    suggestions.SetMode(CSuggestionList::ModeWholeText);
    EXPECT_EQ(suggestions.GetControlType(), 1);
    suggestions.SetSearchList({"Banana", "apricot", "Apple"});
    frame.Show();
    text->SetFocus();
    panlark::test::PointAt(&frame);

    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.TypeKeys(text, "ap"));
    panlark::test::RunEventLoop(200);
    CACListWnd* list = suggestions.GetListWnd();
    ASSERT_TRUE(list->IsShown());
    // Both words match whatever their case, and they come out sorted although they were set in the
    // other order.
    EXPECT_EQ(suggestions.GetModel().GetDisplayList(), (std::vector<wxString>{"Apple", "apricot"}));
    // One notification for each of the two letters typed.
    EXPECT_EQ(told, (std::vector<int>{CSuggestionList::NotifyChanged, CSuggestionList::NotifyChanged}));

    ASSERT_TRUE(user.PressIn(text, WXK_DOWN));
    panlark::test::RunEventLoop(200);
    EXPECT_EQ(text->GetValue(), "Apple");
    EXPECT_EQ(text->GetInsertionPoint(), 5);
    EXPECT_TRUE(text->IsModified());
    EXPECT_EQ(told.back(), CSuggestionList::NotifyTaken);
    // Down left the first of two rows selected, so Up wraps round to the second.
    ASSERT_TRUE(user.PressIn(text, WXK_UP));
    panlark::test::RunEventLoop(200);
    EXPECT_EQ(text->GetValue(), "apricot") << "Up on the first entry selects the last";
    EXPECT_EQ(wxWindow::FindFocus(), text) << "the keys stay in the edit";

    // A click on a row takes it; the list goes a moment later.
    ASSERT_TRUE(user.ClickAt(list, list->ClientToScreen(wxPoint(10, list->GetItemHeight() / 2 + 1))));
    // The click fell half a row down, inside the first row, so "Apple" replaces "apricot".
    panlark::test::RunEventLoop(100);
    EXPECT_EQ(text->GetValue(), "Apple");
    panlark::test::RunEventLoop(CACListWnd::HideAfterClickMs + 200);
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), text);

    // Escape hides a shown list and goes no further.
    ASSERT_TRUE(user.PressIn(text, WXK_BACK));
    // Backspace leaves "Appl", which still matches "Apple", so the hidden list comes back.
    panlark::test::RunEventLoop(200);
    ASSERT_TRUE(list->IsShown());
    ASSERT_TRUE(user.PressIn(text, WXK_ESCAPE));
    panlark::test::RunEventLoop(200);
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(text->GetValue(), "Appl");

    // Moving the window hides the list at the next check.
    ASSERT_TRUE(user.PressIn(text, 'e'));
    panlark::test::RunEventLoop(200);
    ASSERT_TRUE(list->IsShown());
    frame.Move(frame.GetPosition() + wxPoint(30, 30));
    // Three periods leave room for a check to fall after the move.
    panlark::test::RunEventLoop(3 * CACListWnd::CheckPeriodMs);
    EXPECT_FALSE(list->IsShown());
}

TEST(SuggestionList, ComboBoxPassThroughsWorkOnlyOnComboBoxes)
{
    wxFrame frame(nullptr, wxID_ANY, "suggestions");
    auto* combo = new wxComboBox(&frame, wxID_ANY);
    auto* text = new wxTextCtrl(&frame, wxID_ANY);
    CACEdit onCombo(combo);
    CACEdit onText(text);
    onCombo.SetMode();
    onText.SetMode();
    EXPECT_EQ(onCombo.GetControlType(), 2);
    EXPECT_EQ(onText.GetControlType(), 1);

    EXPECT_EQ(onCombo.AddString("Salt"), 0);
    EXPECT_EQ(onCombo.AddString("Sugar"), 1);
    EXPECT_EQ(onCombo.FindString(-1, "su"), 1);
    // Both items begin with "s"; a search that wrapped round would return 0.
    EXPECT_EQ(onCombo.FindString(1, "s"), -1) << "only items after the start";
    EXPECT_EQ(onCombo.SelectString(-1, "SA"), 0);
    EXPECT_EQ(onCombo.GetCurSel(), 0);
    wxString item;
    // The return value is the length of the text, 5 for "Sugar"; the text itself comes back
    // through the second argument.
    EXPECT_EQ(onCombo.GetLBText(1, item), 5);
    EXPECT_EQ(item, "Sugar");
    onCombo.ResetContent();
    EXPECT_EQ(combo->GetCount(), 0u);

    EXPECT_EQ(onText.AddString("Salt"), -1);
    EXPECT_EQ(onText.FindString(-1, "s"), -1);
    EXPECT_EQ(onText.GetCurSel(), -1);
    EXPECT_EQ(onText.GetLBText(0, item), -1);
}

} // namespace

} // namespace a_c_edit_ui_test
