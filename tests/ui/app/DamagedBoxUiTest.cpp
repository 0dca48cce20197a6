#include "core/app/CommandIds.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "support/BoxDamage.h"
#include "support/NewUserHome.h"
#include "support/ResultRowClicks.h"
#include "support/ScriptedWxPrompt.h"
#include "support/SimulatedUser.h"
#include "support/SupportDamage.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/app/StopRequestWatch.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <set>

namespace damaged_box_ui_test
{

using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

// A box "Family" of 3000 recipes in the data folder, three pages of its recipes overwritten as a
// failing disk would; its path, empty when it could not be made so.
wxString MakeDamagedFamily(CAppContext& app)
{
    const wxString folder = panlark::JoinPath(app.Settings().GetRecipeBoxFolder(), "Family");
    const wxString path = panlark::JoinPath(folder, "Family.crb");
    if (!wxFileName::Mkdir(panlark::JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
        !panlark::CreateRecipeBoxFile(path))
        return wxString();
    panlark::test::MakeFullBox(path, 3000);
    return panlark::test::OverwriteThreePagesOf(path, "Recipes") ? path : wxString();
}

// The cook opens a box of 3000 recipes with three pages of its recipes overwritten: it opens as
// whole, is checked beside the window, and the cook is told what was found and offered the
// salvage (declined here). A click on a recipe then shows it, and nothing of it is written into
// the damaged file: it stays byte for byte as it was, also once the program has closed.
TEST(DamageFoundAndSaved, ADamagedBoxOpenedAndClickedIsToldAndLeftAsItWas)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedWxPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
    ASSERT_TRUE(frame);
    CAppContext& app = frame->GetContext();
    const wxString path = MakeDamagedFamily(app);
    ASSERT_FALSE(path.empty());
    const std::string bytes = panlark::test::ReadBytes(path);

    // Open, as the cook chooses the file in the Open dialog.
    prompt.fileToOpen = path;
    prompt.answers = {CUserPrompt::Answer::No};
    const size_t shownBefore = prompt.messages.size();
    panlark::test::SendCommand(*frame, panlark::cmd::BrowseRecipeBox);
    ASSERT_TRUE(panlark::SamePath(app.RecipeBox().GetDatabasePath(), path)) << "it opens as whole";
    ASSERT_TRUE(WaitFor([&] { return prompt.messages.size() > shownBefore; }, 60000)) << "the cook is told";
    const wxString told = prompt.messages[shownBefore];
    EXPECT_TRUE(told.StartsWith("The recipe box " + path + " is damaged")) << told;
    EXPECT_TRUE(told.Contains("What Panlark found:\n")) << told;
    EXPECT_TRUE(told.Contains("Shall Panlark copy every recipe it can still read into a new recipe box?"))
        << told;
    EXPECT_TRUE(panlark::SamePath(app.RecipeBox().GetDatabasePath(), path)) << "declined, the box stays open";

    // The cook clicks a recipe of the list.
    frame->SelectView(1);
    CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    ASSERT_TRUE(WaitFor([&] { return list.RowCount() > 0; }));
    int row = 0;
    while (row < list.RowCount() && list.GetRow(row).recipeId > 100)
        ++row;
    ASSERT_LT(row, list.RowCount());
    const wxString title = list.GetRow(row).title;
    panlark::test::PointAt(frame);
    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.ClickAt(&list, panlark::test::ResultRowPoint(list, row)));
    EXPECT_TRUE(WaitFor([&] { return app.CurrentRecipe().Title == title; }, 5000)) << "the recipe is shown";
    RunEventLoop(200);
    EXPECT_EQ(prompt.messages.size(), shownBefore + 1) << "told once";
    EXPECT_TRUE(panlark::test::ReadBytes(path) == bytes) << "nothing was written into the damaged box";

    frame->Close();
    RunEventLoop(200);
    EXPECT_TRUE(panlark::test::ReadBytes(path) == bytes) << "nor at the close";
}

// The cook's support database has a page of its foods and one of its shopping list overwritten.
// At the next start it is checked beside the window: the cook is told once, whatever the Nutrition
// tab reads after, and an item added to the shopping list is refused with that cause; the file stays
// byte for byte as it was. At the start after, the cook takes the salvage: the new file holds the
// list's readable items, the cook's own food and every food Panlark comes with.
TEST(DamageFoundAndSaved, ADamagedSupportDatabaseIsToldOnceRefusesWritesAndIsSalvaged)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedWxPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
    ASSERT_TRUE(frame);
    const wxString path = panlark::JoinPath(frame->GetContext().Settings().GetDataFolder(), "support.csy");
    const wxString shipped = panlark::JoinPath(
        panlark::JoinPath(panlark::FindSkeletonDataFolder(frame->GetContext().ProgramPath()), "Data"),
        "support.csy");
    frame->Close();
    RunEventLoop(300);
    const panlark::test::CDamagedSupport damaged = panlark::test::DamageSupportLikeADisk(path);
    const std::string bytes = panlark::test::ReadBytes(path);
    prompt.messages.clear();

    prompt.answers = {CUserPrompt::Answer::No};
    frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(WaitFor([&] { return !prompt.messages.empty(); }, 60000)) << "the cook is told";
    EXPECT_TRUE(prompt.messages[0].StartsWith("The support database " + path + " is damaged"))
        << prompt.messages[0];
    EXPECT_TRUE(prompt.messages[0].Contains("the nutrition figures of your recipes")) << prompt.messages[0];

    // A recipe on the Nutrition tab reads the foods.
    frame->SelectView(1);
    CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    ASSERT_TRUE(WaitFor([&] { return list.RowCount() > 0; }));
    const wxString title = list.GetRow(0).title;
    panlark::test::PointAt(frame);
    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.ClickAt(&list, panlark::test::ResultRowPoint(list, 0)));
    ASSERT_TRUE(WaitFor([&] { return frame->GetContext().CurrentRecipe().Title == title; }, 5000));
    ASSERT_TRUE(WaitFor(
        [&]
        {
            if (!frame->GetNutritionPage()->IsShownOnScreen())
                frame->ShowRecipeTab(CLarderonDlg::TabNutrition);
            RunEventLoop(50);
            return frame->GetNutritionPage()->IsShownOnScreen();
        },
        5000));
    RunEventLoop(500);
    EXPECT_EQ(prompt.messages.size(), 1u) << "told once";

    // An item typed on the shopping list.
    frame->SelectView(2);
    CTabShoppingList& shopping = *frame->GetShoppingTab();
    ASSERT_TRUE(WaitFor([&] { return shopping.IsShownOnScreen(); }, 5000));
    ASSERT_TRUE(user.TypeInto(shopping.GetItemBox(), shopping.GetItemBox(), "eggs"));
    ASSERT_TRUE(user.Click(shopping.GetAddButton()));
    ASSERT_TRUE(WaitFor([&] { return prompt.messages.size() > 1; }, 5000)) << "the add is refused";
    EXPECT_EQ(prompt.messages[1],
              "Sorry, the shopping list item could not be saved.\n\nThe support database is "
              "damaged, and nothing more is written to it.");
    frame->Close();
    RunEventLoop(300);
    EXPECT_TRUE(panlark::test::ReadBytes(path) == bytes) << "nothing was written into the damaged file";

    prompt.answers = {CUserPrompt::Answer::Yes};
    frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(WaitFor([&] { return prompt.messages.size() > 3; }, 60000))
        << "told, and the salvage reported";
    EXPECT_TRUE(prompt.messages[2].StartsWith("The support database " + path + " is damaged"));
    EXPECT_TRUE(
        prompt.messages[3].StartsWith("A new support database was made in place of the damaged " + path))
        << prompt.messages[3];
    CSupportDB& support = frame->GetContext().Support();
    ASSERT_TRUE(support.IsOpen());
    EXPECT_EQ(panlark::test::IdsOf(support, "SELECT ShoppingListID FROM ShoppingList"),
              damaged.readableListIds);
    EXPECT_EQ(support.GetStringValue("SELECT Shrt_Desc FROM Nutrients WHERE NutrientID = ?",
                                     {panlark::test::kCooksOwnFood}),
              "Granola of my own");
    CADODatabase original;
    ASSERT_TRUE(original.OpenReadOnly(CADODatabase::ConnectionStringFor(shipped)));
    const std::set<long> shippedFoods = panlark::test::IdsOf(original, "SELECT NutrientID FROM Nutrients");
    const std::set<long> foods = panlark::test::IdsOf(support, "SELECT NutrientID FROM Nutrients");
    EXPECT_TRUE(std::includes(foods.begin(), foods.end(), shippedFoods.begin(), shippedFoods.end()));
    EXPECT_TRUE(panlark::test::ReadBytes(path + ".damaged") == bytes) << "the damaged file is kept";
    frame->Close();
    RunEventLoop(300);
}

namespace
{

// The window prompt whose salvage progress, the real one, has a stop from outside asked for (as a
// service manager's SIGTERM asks) at its second step, and is shown on screen at its first.
class CStoppedSalvagePrompt : public panlark::test::CScriptedWxPrompt
{
public:
    std::unique_ptr<CProgressSink> BeginProgress(const wxString& caption, const wxString& text, int range,
                                                 bool canCancel) override
    {
        return std::make_unique<Steps>(*this, CWxUserPrompt::BeginProgress(caption, text, range, canCancel));
    }
    // The progress is showing: the operation has not ended.
    bool running = false;

private:
    class Steps : public CProgressSink
    {
    public:
        Steps(CStoppedSalvagePrompt& owner, std::unique_ptr<CProgressSink> window)
            : m_owner(owner), m_window(std::move(window))
        {
            m_owner.running = true;
        }
        ~Steps() override { m_owner.running = false; }
        void SetRange(int range) override { m_window->SetRange(range); }
        bool Update(int position, const wxString& text) override
        {
            if (++m_steps == 2)
                std::raise(SIGTERM);
            const bool goOn = m_window->Update(position, text);
            if (m_steps == 1)
                for (wxWindow* window : wxTopLevelWindows)
                    if (window->IsShown() && window->GetLabel() == "Panlark" &&
                        window != wxTheApp->GetTopWindow())
                        panlark::test::SaveScreenshot(window, PANLARK_BINARY_DIR "/salvage-progress.png");
            return goOn;
        }
        bool WasCancelled() const override { return m_window->WasCancelled(); }

    private:
        CStoppedSalvagePrompt& m_owner;
        std::unique_ptr<CProgressSink> m_window;
        int m_steps = 0;
    };
};

} // namespace

// A stop from outside while a damaged box is salvaged stops the salvage at its next step, and the
// program is stopped only once the salvage has ended: no new box or folder is left, nothing is
// opened, the start box stays as it was, and the damaged box as it was.
TEST(DamageFoundAndSaved, AStopFromOutsideDuringASalvageLeavesNothingAndOpensNothing)
{
    panlark::test::CNewUserHome home;
    CStoppedSalvagePrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
    ASSERT_TRUE(frame);
    CAppContext& app = frame->GetContext();
    const wxString start = app.Settings().StartCookbook;
    const wxString path = MakeDamagedFamily(app);
    ASSERT_FALSE(path.empty());
    const std::string bytes = panlark::test::ReadBytes(path);

    int stops = 0;
    bool salvageRunningAtTheStop = false;
    CStopRequestWatch watch(
        [&]
        {
            ++stops;
            salvageRunningAtTheStop = prompt.running;
        });
    prompt.fileToOpen = path;
    prompt.answers = {CUserPrompt::Answer::Yes};
    const size_t shownBefore = prompt.messages.size();
    panlark::test::SendCommand(*frame, panlark::cmd::BrowseRecipeBox);
    ASSERT_TRUE(WaitFor([&] { return stops > 0; }, 60000)) << "the program is stopped";
    EXPECT_FALSE(salvageRunningAtTheStop) << "once the salvage has ended";
    ASSERT_GT(prompt.messages.size(), shownBefore);
    EXPECT_TRUE(prompt.messages[shownBefore].StartsWith("The recipe box " + path + " is damaged"));
    EXPECT_EQ(prompt.messages.size(), shownBefore + 1) << "nothing more is told";
    EXPECT_FALSE(
        wxFileName::Exists(panlark::JoinPath(app.Settings().GetRecipeBoxFolder(), "Family salvaged")));
    EXPECT_TRUE(panlark::SamePath(app.RecipeBox().GetDatabasePath(), path)) << "nothing else opened";
    EXPECT_EQ(app.Settings().StartCookbook, start);
    EXPECT_TRUE(panlark::test::ReadBytes(path) == bytes) << "the damaged box as it was";
    frame->Close();
    RunEventLoop(200);
}

} // namespace damaged_box_ui_test
