/*
 * Types into a completion box and checks the proposed word, the selected part of it and the marked
 * row of the candidate list. A proposal is put into the text with its untyped tail selected;
 * Ctrl+Space replaces it with the next candidate, Tab accepts it, and a click picks a row
 * directly. The steps share one box, so the later positions count the text already accepted.
 */
#include "ui/controls/AutocomplectionCtrl.h"

#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

namespace autocomplection_ctrl_ui_test
{

namespace
{

// Holds both ends of a selection so that one comparison checks them together.
struct Selection
{
    long from = 0;
    long to = 0;
    bool operator==(const Selection&) const = default;
};

Selection SelectionOf(const wxTextCtrl& text)
{
    Selection selection;
    text.GetSelection(&selection.from, &selection.to);
    return selection;
}

TEST(CompletionEdit, CtrlSpaceCyclesCandidates)
{
    wxFrame frame(nullptr, wxID_ANY, "completion", wxDefaultPosition, wxSize(400, 300));
    frame.CreateStatusBar(2);
    // Kept so that the last line can put it back; the frame set in its place is a local of this
    // test.
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(&frame);
    auto* box = new CAutocomplectionCtrl(&frame, wxID_ANY);
    box->AddWord("apricot");
    box->AddWord("apple");
    frame.Show();
    box->SetFocus();
    panlark::test::PointAt(&frame);

    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.TypeKeys(box, "ap"));
    panlark::test::RunEventLoop(200);
    EXPECT_EQ(box->GetValue(), "apple");
    // Two letters were typed and "apple" has five, so the tail "ple" is selected. It comes first
    // although "apricot" was added first.
    EXPECT_EQ(SelectionOf(*box), (Selection{2, 5}));
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(0), "a") << "the word before the last key";
    wxVListBox* list = box->GetCandidateList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 2u);
    EXPECT_EQ(list->GetSelection(), 0);

    ASSERT_TRUE(user.PressIn(box, WXK_SPACE, wxMOD_CONTROL));
    panlark::test::RunEventLoop(200);
    EXPECT_EQ(box->GetValue(), "apricot");
    EXPECT_EQ(SelectionOf(*box), (Selection{2, 7}));
    ASSERT_NE(box->GetCandidateList(), nullptr);
    EXPECT_EQ(box->GetCandidateList()->GetSelection(), 1);

    // The second candidate was the last, so this press wraps round to the first.
    ASSERT_TRUE(user.PressIn(box, WXK_SPACE, wxMOD_CONTROL));
    panlark::test::RunEventLoop(200);
    EXPECT_EQ(box->GetValue(), "apple");
    EXPECT_EQ(SelectionOf(*box), (Selection{2, 5}));
    EXPECT_EQ(wxWindow::FindFocus(), box) << "the list never takes the focus";

    ASSERT_TRUE(user.PressIn(box, WXK_TAB));
    ASSERT_TRUE(user.TypeKeys(box, " x"));
    panlark::test::RunEventLoop(200);
    EXPECT_EQ(box->GetValue(), "apple x") << "Tab takes the proposal";
    EXPECT_EQ(box->GetCandidateList(), nullptr);

    // A click on a candidate puts it in; the keys stay in the box.
    ASSERT_TRUE(user.TypeKeys(box, " ap"));
    panlark::test::RunEventLoop(200);
    list = box->GetCandidateList();
    ASSERT_NE(list, nullptr);
    // Row 1 is the second candidate, "apricot"; the list was fetched again because Tab had left
    // the box without one.
    ASSERT_TRUE(user.ClickAt(list, list->ClientToScreen(wxPoint(10, list->GetItemRect(1).GetY() + 3))));
    panlark::test::RunEventLoop(200);
    EXPECT_EQ(box->GetValue(), "apple x apricot");
    // "apple x " takes 8 characters and the typed "ap" ends at 10; the completed word ends at 15.
    EXPECT_EQ(SelectionOf(*box), (Selection{10, 15}));
    EXPECT_EQ(wxWindow::FindFocus(), box);

    wxTheApp->SetTopWindow(previousTop);
}

} // namespace

} // namespace autocomplection_ctrl_ui_test
