/*
 * Drives the calendar page and the add-to-calendar dialog with simulated mouse and key input, then
 * compares what the controls show with what the RecipeList table holds. The fixture starts the
 * program, brings the page up and offers helpers that write plan rows, read back bold days and
 * meal lists, and turn a date into a click. Rows written straight to the table go round the page,
 * so a test has to change the month or the day before it reads the controls. Dates are worked out
 * from today, so the tests run in whatever month it is.
 */
#include "core/app/AppContext.h"
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/db/DbValue.h"
#include "core/recipe/Recipe.h"
#include "core/support/MealPlanWindow.h"
#include "support/NewUserProgram.h"
#include "support/ResultRowClicks.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/plan/AddToCalendarDlg.h"
#include "ui/plan/TabPlan.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/RecipeDragDrop.h"
#include "ui/view/ResultsTabPage.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/calctrl.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace meal_calendar_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;

namespace
{

// The program started for a new user, showing the Calendar view; closed at the end.
class MealCalendarWindow : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    // The pages start-up shows would take the Calendar view away should they load late.
    MealCalendarWindow() : CNewUserProgramTest(true)
    {
        // Without a frame the constructor can only stop early; each test begins with its own
        // assertion on frame, which reports the failed start.
        if (!frame)
            return;
        // The recipe tabs report their first page once start-up settles, which shows them again: the
        // Calendar view is chosen until it stays.
        bool shown = false;
        // An attempt counts only if the page is still on screen after another half second of
        // events, so a tab that takes over in that time causes the view to be chosen again, ten
        // times at most.
        for (int attempt = 0; attempt < 10 && !shown; ++attempt)
        {
            frame->SelectView(3);
            panlark::test::WaitFor([this] { return page().IsShownOnScreen(); }, 5000);
            RunEventLoop(500);
            shown = page().IsShownOnScreen();
        }
        EXPECT_TRUE(shown);
        panlark::test::PointAt(frame);
    }
    // These accessors dereference without a check, so they may be called only once frame is known
    // to be set.
    CTabPlan& page() const { return *frame->GetPlanTab(); }
    wxGenericCalendarCtrl& calendar() const { return *page().GetCalendar(); }
    CSupportDB& support() const { return frame->GetContext().Support(); }

    // A day of the month shown now, or of the month after it.
    static wxDateTime ThisMonth(int day) { return wxDateTime(day, Today().GetMonth(), Today().GetYear()); }
    static wxDateTime NextMonth(int day)
    {
        // Stepping from the first of the month avoids landing on a day the next month lacks, and
        // in December it carries the year over as well. The day passed in must exist in that next
        // month.
        const wxDateTime first = ThisMonth(1) + wxDateSpan::Month();
        return wxDateTime(day, first.GetMonth(), first.GetYear());
    }
    static wxDateTime Today() { return wxDateTime::Today(); }

    // Writes one row straight to the table under the next free id. A row with notes gets recipe id
    // 0 and any other row gets 1; the scale is fixed at 1 with the text "4 Servings", which the
    // meal lists later show in brackets.
    void Plan(const wxDateTime& day, int meal, const wxString& title, int color = 0, bool marked = false,
              const wxString& notes = wxString())
    {
        EXPECT_EQ(support().Execute(
                      "INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, Notes, "
                      "Title, CookbookFile, Marked, Color, ScaleToMake, ScaleToMakeText) VALUES (?, ?, "
                      "?, ?, ?, ?, 'box.crb', ?, ?, 1, '4 Servings')",
                      {support().GetMaxId("RecipeList", "RecipeListID") + 1, CDbValue::Date(day), meal,
                       notes.empty() ? 1 : 0, notes, title, marked, color}),
                  1);
    }

    // The days of the month shown whose attribute is a bold font.
    std::vector<int> BoldDays() const
    {
        std::vector<int> days;
        // Attributes are kept by day number up to 31 whatever the length of the month, and a day
        // without one gives null.
        for (size_t day = 1; day <= 31; ++day)
        {
            const wxCalendarDateAttr* attr = calendar().GetAttr(day);
            if (attr && attr->HasFont() && attr->GetFont().GetWeight() == wxFONTWEIGHT_BOLD)
                days.push_back(static_cast<int>(day));
        }
        return days;
    }
    // A meal list's rows as "title|scale|image".
    std::vector<wxString> Rows(int list) const
    {
        wxListCtrl* control = page().GetMealList(list);
        std::vector<wxString> rows;
        for (long item = 0; item < control->GetItemCount(); ++item)
        {
            // The row's picture is not part of its text, so it is asked for separately with the
            // image mask.
            wxListItem info;
            info.SetId(item);
            info.SetMask(wxLIST_MASK_IMAGE);
            control->GetItem(info);
            rows.push_back(wxString::Format("%s|%s|%d", control->GetItemText(item, 0),
                                            control->GetItemText(item, 1), info.GetImage()));
        }
        return rows;
    }

    // Clicks the middle of a day's cell of the month shown, and waits until the calendar has taken
    // the click: the day chosen and the focus on the calendar.
    void ClickDay(const wxDateTime& day)
    {
        // The control is probed every 3 pixels and the matching points are averaged, which gives
        // the middle of the cell: hits at x 30, 33 and 36 give 33. The date is compared as well as
        // the hit kind, since each cell answers as a day.
        const wxSize size = calendar().GetClientSize();
        wxPoint sum;
        int hits = 0;
        for (int y = 0; y < size.y; y += 3)
            for (int x = 0; x < size.x; x += 3)
            {
                wxDateTime at;
                if (calendar().HitTest(wxPoint(x, y), &at) == wxCAL_HITTEST_DAY && at.IsSameDate(day))
                {
                    sum += wxPoint(x, y);
                    ++hits;
                }
            }
        // This also keeps the division below from running with no hits. A failed assertion leaves
        // only this helper; the calling test goes on.
        ASSERT_GT(hits, 0) << day.FormatISODate();
        ASSERT_TRUE(ClickAt(&calendar(), calendar().ClientToScreen(wxPoint(sum.x / hits, sum.y / hits))));
        EXPECT_TRUE(
            panlark::test::WaitFor([this, day] { return calendar().GetDate().IsSameDate(day); }, 5000))
            << "the click chose " << day.FormatISODate();
        EXPECT_TRUE(WaitForFocus(&calendar())) << "the click took the focus to the calendar";
        RunEventLoop(50);
    }
    // The calendar given the focus, and a key pressed there, once the toolkit says it has it.
    void PressInCalendar(int key)
    {
        calendar().SetFocus();
        PressIn(&calendar(), key);
    }
};

using MealCalendar = MealCalendarWindow;
using MealPlanDialogs = MealCalendarWindow;

} // namespace

// Dinner is planned before breakfast, and a row of the next month is mixed in, so the checks show
// that meals and months are told apart by the stored values and not by the order of insertion.
TEST_F(MealCalendar, DayShowsItsMealsAndBoldDays)
{
    ASSERT_TRUE(frame);
    EXPECT_TRUE(BoldDays().empty());
    // The month's last day, 28 to 31, is planned too, so the marking is checked up to the end of
    // the month.
    const int last = ThisMonth(1).GetLastMonthDay().GetDay();
    Plan(ThisMonth(3), panlark::kDinner, "Roast", 2, true);
    Plan(ThisMonth(3), panlark::kBreakfast, "Oats");
    Plan(ThisMonth(3), panlark::kDayNotes, "", 0, false, "Guests at 7");
    Plan(ThisMonth(20), panlark::kDayNotes, "", 0, false, "Market day");
    Plan(ThisMonth(last), panlark::kLunch, "Soup");
    Plan(NextMonth(2), panlark::kSnack, "Figs");

    // A month change marks the month shown: the next one, then this one again.
    PressInCalendar(WXK_PAGEDOWN);
    // The wait's result is not used, because the assertion after it reports the month that was
    // reached.
    panlark::test::WaitFor([this] { return calendar().GetDate().GetMonth() == NextMonth(1).GetMonth(); },
                           5000);
    ASSERT_EQ(calendar().GetDate().GetMonth(), NextMonth(1).GetMonth());
    // Days 3 and 20 must not stay bold here: marks of the month left behind have to be cleared.
    EXPECT_EQ(BoldDays(), std::vector<int>{2});
    PressInCalendar(WXK_PAGEUP);
    panlark::test::WaitFor([this] { return calendar().GetDate().GetMonth() == ThisMonth(1).GetMonth(); },
                           5000);
    ASSERT_EQ(calendar().GetDate().GetMonth(), ThisMonth(1).GetMonth());
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(BoldDays(), (std::vector<int>{3, 20, last}));

    ClickDay(ThisMonth(3));
    EXPECT_EQ(page().GetHeading()->GetLabel(), ThisMonth(3).Format("%A, %B %d"));
    // Breakfast is list 0, lunch 1, dinner 2 and snack 3. The plain row shows picture 0, while the
    // marked one with color 2 shows picture 9.
    EXPECT_EQ(Rows(0), std::vector<wxString>{"Oats|[4 Servings]|0"});
    EXPECT_TRUE(Rows(1).empty());
    EXPECT_EQ(Rows(2), std::vector<wxString>{"Roast|[4 Servings]|9"});
    EXPECT_TRUE(Rows(3).empty());
    // The day's notes are a RecipeList row too, yet they go to the notes box and add nothing to a
    // meal list.
    EXPECT_EQ(page().GetNotesBox()->GetValue(), "Guests at 7");
    EXPECT_EQ(page().GetMealList(0)->GetColumnWidth(0), 150);
    panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/meal-calendar.png");

    ClickDay(ThisMonth(20));
    EXPECT_EQ(page().GetNotesBox()->GetValue(), "Market day");
    // This day has notes only, so the meals shown for the 3rd must be gone from each list.
    for (int list = 0; list < panlark::kMealListCount; ++list)
        EXPECT_TRUE(Rows(list).empty());
}

// Typing alone stores nothing; choosing another day is what writes the notes, and what removes
// their row when the box was emptied.
TEST_F(MealCalendar, NotesFollowTheirDay)
{
    ASSERT_TRUE(frame);
    ClickDay(ThisMonth(10));
    ASSERT_TRUE(
        ClickAt(page().GetNotesBox(), page().GetNotesBox()->GetScreenRect().GetPosition() + wxPoint(20, 10)));
    ASSERT_TRUE(TypeKeys(page().GetNotesBox(), "pick up bread"));
    EXPECT_EQ(page().GetNotesBox()->GetValue(), "pick up bread");
    EXPECT_TRUE(BoldDays().empty()) << "nothing is stored while typing";

    // Another day clicked: the notes belong to the day they were typed on.
    ClickDay(ThisMonth(11));
    // Joins the day's notes with the number of notes rows in the whole table. "pick up bread|1"
    // thus shows that no second row was written for another day, and "|0" that the row was deleted
    // and not merely blanked.
    auto notesOf = [this](const wxDateTime& day)
    {
        return support().GetDayNotes(day) + "|" +
               wxString::Format(
                   "%ld", support().GetLongValue("SELECT Count(*) FROM RecipeList WHERE MealNumber = 9"));
    };
    EXPECT_EQ(notesOf(ThisMonth(10)), "pick up bread|1");
    // The box must be empty for the 11th, or the text of the 10th would be stored there on the
    // next change of day.
    EXPECT_EQ(page().GetNotesBox()->GetValue(), "");
    EXPECT_EQ(BoldDays(), std::vector<int>{10});

    // Emptied and left, the day keeps no notes row.
    ClickDay(ThisMonth(10));
    EXPECT_EQ(page().GetNotesBox()->GetValue(), "pick up bread");
    page().GetNotesBox()->SetFocus();
    ASSERT_TRUE(WaitForFocus(page().GetNotesBox()));
    page().GetNotesBox()->SelectAll();
    ASSERT_TRUE(PressIn(page().GetNotesBox(), WXK_DELETE));
    EXPECT_TRUE(page().GetNotesBox()->IsEmpty());
    // Leaving the 10th is the step that applies the emptied box.
    ClickDay(ThisMonth(11));
    EXPECT_EQ(notesOf(ThisMonth(10)), "|0");
    EXPECT_TRUE(BoldDays().empty());
}

// The recipe's own values travel into the plan row: its title, mark and color are copied, and its
// yield is scaled, while meal and day come from the dialog.
TEST_F(MealPlanDialogs, AddToCalendarStoresTheChosenMealAndDay)
{
    ASSERT_TRUE(frame);
    CRecipeDB& box = frame->GetContext().RecipeBox();
    CRecipe loaf;
    loaf.Title = "Rye Loaf";
    loaf.Instructions = "Bake.";
    loaf.YieldNumber = 2;
    loaf.YieldUnit = "Loaves";
    ASSERT_EQ(loaf.SaveNew(box), 0);
    // The yield of 2 Loaves times the multiple 1.5 is what becomes "3 Loaves" in the stored row.
    ASSERT_EQ(box.Execute("UPDATE Recipes SET ScaleMultiple = 1.5, Color = 4, Marked = ? WHERE RecipeID = ?",
                          {true, loaf.RecipeID}),
              1);
    frame->ShowRecipeAloneInResults(loaf.RecipeID);
    RunEventLoop(100);

    const wxDateTime day = ThisMonth(5);
    CModalDialogAnswers dialogs;
    // The answer is set up before the command is sent, because a modal dialog holds the command
    // until it is closed.
    dialogs.Expect("Rye Loaf",
                   [&](wxDialog& dialog)
                   {
                       // The cast to a reference throws if a dialog of another type turns up under
                       // this title.
                       auto& add = dynamic_cast<CAddToCalendarDlg&>(dialog);
                       EXPECT_EQ(add.GetMealBox()->GetStringSelection(), "Dinner");
                       EXPECT_TRUE(add.GetDatePicker()->GetValue().IsSameDate(Today()));
                       add.GetMealBox()->SetSelection(add.GetMealBox()->FindString("Lunch"));
                       add.GetDatePicker()->SetValue(day);
                       panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/add-to-calendar.png");
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    wxCommandEvent command(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::AddToCalendar));
    frame->ProcessWindowEvent(command);
    RunEventLoop(200);
    dialogs.VerifyAllMet();

    // The date is cut to its first ten characters to drop any time part, and the mark is compared
    // with 0 so that it reads as 1. The 3 is the number stored for lunch.
    EXPECT_EQ(support().GetStringValue(
                  "SELECT Title || '|' || substr(RecipeDate, 1, 10) || '|' || MealNumber || '|' "
                  "|| (Marked <> 0) || '|' || Color || '|' || ScaleToMakeText FROM RecipeList"),
              "Rye Loaf|" + day.FormatISODate() + "|3|1|4|3 Loaves");
    // The calendar page marks the day at once.
    EXPECT_EQ(BoldDays(), std::vector<int>{5});
}

// A recipe without a yield has nothing the resize could scale from: dragged onto a meal it is
// planned at once, at scale 1, with no dialog, and the meal shows it without a scale.
TEST_F(MealCalendar, ARecipeWithoutAYieldDroppedOnAMealIsPlanned)
{
    ASSERT_TRUE(frame);
    CRecipe tea;
    tea.Title = "Mint Tea";
    tea.Instructions = "Steep the leaves.";
    // The recipe has an ingredient amount but no yield number or unit, which is the case under
    // test.
    tea.Ingredients.AddLine(false, "", "", "mint sprigs", "", 4.0, 0, 0.0, -1, false);
    ASSERT_EQ(tea.SaveNew(frame->GetContext().RecipeBox()), 0);
    frame->ShowRecipeAloneInResults(tea.RecipeID);
    RunEventLoop(200);
    ASSERT_TRUE(page().IsShownOnScreen());

    CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    wxListCtrl* lunch = page().GetMealList(1);
    CModalDialogAnswers dialogs; // no dialog is expected: any that shows fails the test
    // The drag runs from the first result row to a point 60 pixels into the lunch list at half its
    // height; the condition passed along holds once the program itself sees lunch as the drop
    // target.
    ASSERT_TRUE(Drag(&list, panlark::test::ResultRowPoint(list, 0),
                     lunch->GetScreenRect().GetPosition() + wxPoint(60, lunch->GetSize().y / 2),
                     [&] { return frame->GetRecipeDrag().GetDropTarget() == lunch; }));
    EXPECT_TRUE(panlark::test::WaitFor([&] { return !Rows(1).empty(); }, 5000));
    // Events run on after the row has appeared, so a dialog that opens late is still caught.
    RunEventLoop(300);
    EXPECT_TRUE(dialogs.Shown().empty());

    EXPECT_EQ(Rows(1), std::vector<wxString>{"Mint Tea||0"});
    // The %g format writes the scale 1.0 as "1". The expected text ends in a bar because the scale
    // text is empty; it must not be NULL, since joining with NULL would make the whole result
    // NULL.
    EXPECT_EQ(support().GetStringValue("SELECT substr(RecipeDate, 1, 10) || '|' || MealNumber || '|' || "
                                       "printf('%g', ScaleToMake) || '|' || ScaleToMakeText FROM RecipeList"),
              calendar().GetDate().FormatISODate() + "|3|1|");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/meal-calendar-without-yield.png"));
}

} // namespace meal_calendar_ui_test
