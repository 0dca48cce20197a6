#include "core/db/DbTestSupport.h"
#include "support/ScriptedPrompt.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/WxUserPrompt.h"
#include "ui/controls/DBListBox.h"
#include "ui/controls/RecipeToolTipWindow.h"
#include "ui/controls/ResourceArt.h"
#include "ui/controls/SimpleMesssageBoxDlg.h"
#include "ui/controls/TitleTip.h"
#include "ui/controls/ZQHListCtrl.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace small_windows_ui_test
{

using panlark::test::CScriptedPrompt;

namespace
{

// A shown frame with a text box that has the focus; destroyed at the end of the test.
struct Frame
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Small windows", wxPoint(620, 580), wxSize(640, 420));
    wxPanel* panel = new wxPanel(frame);
    wxTextCtrl* text = new wxTextCtrl(panel, wxID_ANY, wxString(), wxPoint(20, 330), wxSize(300, -1));

    Frame()
    {
        frame->Show();
        frame->Raise();
        EXPECT_TRUE(panlark::test::WaitFor([this] { return frame->IsShownOnScreen(); }, 10000));
        // The tests that type check that the text box has it.
        text->SetFocus();
        panlark::test::WaitFor([this] { return wxWindow::FindFocus() == text; }, 5000);
    }
    ~Frame()
    {
        frame->Destroy();
        panlark::test::PumpEvents(50);
    }

    // Types the keys as the user would, with the pointer low on the frame, away from the tips, once
    // the text box has the focus; every key reaches it.
    void Type(const char* keys) const
    {
        panlark::test::CSimulatedUser user;
        EXPECT_TRUE(user.MoveTo(frame->ClientToScreen(wxPoint(600, 370))));
        EXPECT_TRUE(user.TypeKeys(text, keys));
    }
};

// The gold of the star pictures, in an image.
int GoldPixels(const wxImage& image, const wxRect& rect)
{
    int count = 0;
    for (int y = std::max(0, rect.y); y < std::min(image.GetHeight(), rect.GetBottom() + 1); ++y)
        for (int x = std::max(0, rect.x); x < std::min(image.GetWidth(), rect.GetRight() + 1); ++x)
            if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 130 && image.GetBlue(x, y) < 120)
                ++count;
    return count;
}

} // namespace

TEST(SmallWindows, RecipeTipTakesNoFocus)
{
    Frame window;
    auto* tip = new CRecipeToolTipWindow(window.panel);
    EXPECT_EQ(tip->SetText("Apple Pie\nDinner, 2 servings"), 0);
    tip->Position(window.frame->ClientToScreen(wxPoint(20, 20)), wxSize(0, 0));
    tip->Show();
    EXPECT_TRUE(panlark::test::WaitFor([tip] { return tip->IsShownOnScreen(); }, 10000));
    EXPECT_EQ(tip->GetText(), "Apple Pie\nDinner, 2 servings");
    EXPECT_EQ(tip->GetSize(), window.panel->ConvertDialogToPixels(wxSize(218, 223)));
    EXPECT_EQ(tip->GetBackgroundColour(), wxColour(255, 255, 235));
    EXPECT_EQ(tip->FindWindow(CRecipeToolTipWindow::IDC_TEXT)->GetForegroundColour(), *wxBLACK);

    // The tip is up, and the keys typed still reach the frame's text box.
    window.Type("abc");
    EXPECT_EQ(window.text->GetValue(), "abc");
    EXPECT_EQ(wxWindow::FindFocus(), window.text);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_TRUE(panlark::test::SaveScreenshot(tip, PANLARK_BINARY_DIR "/recipe-tip.png"));
}

TEST(SmallWindows, MessageBoxPlaysItsSoundUnlessBlank)
{
    Frame window;
    for (const wxString& sound : {wxString("MALLETG"), wxString("  ")})
    {
        wxString text, played = "<not shown>";
        panlark::test::CModalDialogAnswers dialogs;
        dialogs.Expect("Import Complete",
                       [&](wxDialog& dialog)
                       {
                           text =
                               static_cast<wxStaticText*>(dialog.FindWindow(CSimpleMesssageBoxDlg::IDC_TEXT))
                                   ->GetLabelText();
                           played = static_cast<CSimpleMesssageBoxDlg&>(dialog).GetSoundPlayed();
                           panlark::test::CModalDialogAnswers::Press(dialog, wxID_OK);
                       });
        // As the single-recipe import shows its end.
        CWxUserPrompt prompt;
        EXPECT_EQ(prompt.MessageWithSound("** Pie ** has been imported.", "Import Complete", sound),
                  CUserPrompt::Answer::Ok);
        dialogs.VerifyAllMet();
        EXPECT_EQ(text, "** Pie ** has been imported.");
        EXPECT_EQ(played, sound == "MALLETG" ? "MALLETG" : "") << "sound \"" << sound << "\"";
    }
}

TEST(SmallControls, TitleTipShowsCutOffTextWithoutTakingTheFocus)
{
    Frame window;
    auto* tip = new CTitleTip;
    ASSERT_TRUE(tip->Create(window.panel));
    const wxString text = "A title far too long for the narrow item it belongs to";

    // An item wide enough for its text: no tip.
    tip->Show(wxRect(20, 20, 600, 20), "Short", 2);
    EXPECT_FALSE(tip->IsShown());

    // A cut-off item, while the program has the focus: the tip comes up over it.
    const wxRect item(20, 20, 80, 20);
    ASSERT_EQ(wxWindow::FindFocus(), window.text);
    tip->Show(item, text, 2);
    panlark::test::RunEventLoop(100);
    ASSERT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->GetText(), text);
    EXPECT_EQ(tip->GetTextRect().GetLeft(), window.panel->ClientToScreen(item.GetPosition()).x + 1);
    EXPECT_GT(tip->GetTextRect().width, item.width);
    EXPECT_EQ(wxWindow::FindFocus(), window.text) << "the focus stays";
    EXPECT_TRUE(panlark::test::SaveScreenshot(tip, PANLARK_BINARY_DIR "/title-tip.png"));

    // The pointer on the item keeps it; moved off the item it hides. Keys typed meanwhile reach
    // the text box.
    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.MoveTo(window.panel->ClientToScreen(item.GetPosition()) + wxPoint(10, 10)));
    panlark::test::RunEventLoop(100);
    EXPECT_TRUE(tip->IsShown()) << "still over the item";
    window.Type("x");
    EXPECT_FALSE(tip->IsShown());
    EXPECT_EQ(window.text->GetValue(), "x");
}

TEST(SmallControls, DeleteRefillsTheListBoxAndTellsItsParent)
{
    panlark::test::CScratchDatabase scratch;
    scratch.db.Execute("CREATE TABLE Departments (ID INTEGER PRIMARY KEY, Department TEXT)");
    for (const auto& [id, name] : std::vector<std::pair<int, wxString>>{{4, "Produce"}, {2, "Dairy"}})
        ASSERT_EQ(scratch.db.Execute("INSERT INTO Departments (ID, Department) VALUES (?, ?)", {id, name}),
                  1);

    Frame window;
    auto* list = new CDBListBox(window.panel, wxID_ANY, &scratch.db);
    int refilled = 0;
    window.panel->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++refilled; }, CDBListBox::kRefilledCommand);
    EXPECT_EQ(list->Fill("SELECT ID, Department FROM Departments ORDER BY Department", "ID", "Department"),
              2);
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(0), "Dairy");
    EXPECT_EQ(list->GetItemId(0), 2);
    EXPECT_EQ(list->GetItemId(1), 4);

    // A row added meanwhile shows after Delete, which empties the list and fills it again.
    ASSERT_EQ(scratch.db.Execute("INSERT INTO Departments (ID, Department) VALUES (7, 'Bakery')"), 1);
    wxKeyEvent del(wxEVT_KEY_DOWN);
    del.m_keyCode = WXK_DELETE;
    del.SetEventObject(list);
    list->ProcessWindowEvent(del);
    EXPECT_TRUE(del.GetSkipped()) << "the list handles the key as usual afterwards";
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "Bakery");
    EXPECT_EQ(list->GetItemId(0), 7);
    EXPECT_EQ(refilled, 1);
}

TEST(RatingList, DrawsStarsFromColumnText)
{
    Frame window;
    auto* list = new CZQHListCtrl(window.panel, wxID_ANY, "Recipe", "Rating", "Stars");
    list->SetSize(10, 10, 600, 300);
    // The rating text, and whether it draws stars.
    const std::vector<std::pair<wxString, bool>> rows = {
        {" 4 ", true}, {"4.0", false}, {"6", false}, {"", false}, {"0", false}, {"5", true}, {"x", false}};
    for (const auto& [rating, stars] : rows)
    {
        wxVector<wxVariant> values;
        values.push_back(wxVariant("Recipe rated \"" + rating + "\""));
        values.push_back(wxVariant(rating));
        list->AppendItem(values);
    }
    const wxImage picture = panlark::test::GrabWindow(window.frame);
    ASSERT_TRUE(picture.IsOk());

    const wxPoint origin = window.frame->GetScreenPosition();
    std::vector<int> gold;
    for (size_t row = 0; row < rows.size(); ++row)
    {
        const wxDataViewItem item = list->RowToItem(static_cast<int>(row));
        wxRect cell = list->GetItemRect(item, list->GetColumn(CZQHListCtrl::StarsColumn));
        ASSERT_FALSE(cell.IsEmpty());
        cell.SetPosition(list->GetMainWindow()->ClientToScreen(cell.GetPosition()) - origin);
        gold.push_back(GoldPixels(picture, cell));
    }
    // Four stars are four fifths of five; every other text draws none.
    ASSERT_GT(gold[5], 50) << "five stars for \"5\"";
    EXPECT_NEAR(gold[0] * 5.0 / 4.0, gold[5], gold[5] * 0.1) << "four stars for \" 4 \"";
    for (size_t row = 1; row < rows.size(); ++row)
    {
        if (!rows[row].second)
        {
            EXPECT_EQ(gold[row], 0) << "no stars for \"" << rows[row].first << "\"";
        }
    }
    EXPECT_TRUE(panlark::test::SaveScreenshot(window.frame, PANLARK_BINARY_DIR "/rating-list.png"));

    // Delete says so, then goes on to the list; no row goes.
    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "You pressed the delete key");
    list->SelectRow(0);
    wxKeyEvent del(wxEVT_KEY_DOWN);
    del.m_keyCode = WXK_DELETE;
    del.SetEventObject(list);
    list->ProcessWindowEvent(del);
    EXPECT_TRUE(del.GetSkipped());
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(rows.size()));
}

} // namespace small_windows_ui_test
