#include "core/app/CommandIds.h"
#include "core/app/HelpBook.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/view/ResultsTabPage.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

namespace help_window_ui_test
{

using panlark::test::CScriptedPrompt;
namespace cmd = panlark::cmd;

namespace
{

// The main window of a program built in the build tree, shown; destroyed at the end of the test
// with its help viewer.
struct MainWindow
{
    CLarderonDlg* frame = new CLarderonDlg();

    explicit MainWindow(const wxString& programPath = PANLARK_BINARY_DIR "/panlark")
    {
        frame->SetProgramPath(programPath);
        frame->SelectRecipesView();
        frame->FinishInitialisation();
        frame->Show();
        frame->Restore();
        frame->SetSize(1000, 700);
        panlark::test::PumpEvents(100);
    }
    ~MainWindow()
    {
        frame->Destroy();
        panlark::test::PumpEvents(50);
    }
    CLarderonDlg* operator->() const { return frame; }

    void Command(int command) const
    {
        panlark::test::SendCommand(*frame, command);
        panlark::test::PumpEvents(100);
    }
};

wxHtmlHelpWindow* HelpWindow(const CLarderonDlg* frame)
{
    wxHtmlHelpController* controller = frame->GetHelp().GetController();
    return controller ? controller->GetHelpWindow() : nullptr;
}

// The first window of that kind among the window's descendants.
template <typename T>
T* FindChild(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = FindChild<T>(child))
            return found;
    }
    return nullptr;
}

// The viewer's selected tab: "Contents", "Index" or "Search".
wxString SelectedTab(wxHtmlHelpWindow* help)
{
    wxNotebook* tabs = help ? FindChild<wxNotebook>(help) : nullptr;
    return tabs && tabs->GetSelection() != wxNOT_FOUND ? tabs->GetPageText(tabs->GetSelection()) : wxString();
}

wxString OpenedPage(wxHtmlHelpWindow* help)
{
    return help ? help->GetHtmlWindow()->GetOpenedPage() : wxString();
}

} // namespace

TEST(HelpWindow, F1OpensContents)
{
    MainWindow window;
    ASSERT_EQ(window->GetHelp().GetController(), nullptr) << "the book is read on first use";

    // F1 pressed while the result list has the focus reaches the window's key hook first, as the
    // toolkit delivers it.
    window->GetResultsTabPage()->SetFocus();
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(window->GetResultsTabPage());
    window->ProcessWindowEvent(f1);
    panlark::test::WaitFor(
        [&] { return HelpWindow(window.frame) && HelpWindow(window.frame)->IsShownOnScreen(); }, 5000);

    wxHtmlHelpWindow* help = HelpWindow(window.frame);
    ASSERT_TRUE(help) << "F1 opened the help";
    EXPECT_TRUE(window->GetHelp().GetController()->GetFrame()->IsShown());
    EXPECT_EQ(SelectedTab(help), "Contents");
    EXPECT_TRUE(OpenedPage(help).EndsWith("Welcome.htm")) << OpenedPage(help);
    const wxString shown = help->GetHtmlWindow()->ToText();
    EXPECT_TRUE(shown.Contains("Welcome to Panlark")) << shown;
    EXPECT_FALSE(shown.Contains("<h1>")) << "shown as a page, not as its source";
    EXPECT_TRUE(panlark::test::SaveScreenshot(window->GetHelp().GetController()->GetFrame(),
                                              PANLARK_BINARY_DIR "/help-contents.png"));
}

TEST(HelpWindow, IndexAndTheSearchForRecipe)
{
    MainWindow window;
    window.Command(cmd::HelpIndex);
    wxHtmlHelpWindow* help = HelpWindow(window.frame);
    ASSERT_TRUE(help);
    EXPECT_EQ(SelectedTab(help), "Index");

    window.Command(cmd::HelpSearch);
    EXPECT_EQ(SelectedTab(help), "Search");
    // The pages that speak of recipes are listed; the first of them is shown.
    wxNotebook* tabs = FindChild<wxNotebook>(help);
    ASSERT_TRUE(tabs);
    wxListBox* found = FindChild<wxListBox>(tabs->GetCurrentPage());
    ASSERT_TRUE(found);
    EXPECT_GT(found->GetCount(), 3u);
    EXPECT_TRUE(OpenedPage(help).EndsWith(".htm")) << OpenedPage(help);
}

// The quick find's "&Help" opens its topic through the window's topic opener, as the ingredient
// dialog's help opens its own.
TEST(HelpWindow, QuickFindHelpOpensFindTopic)
{
    MainWindow window;
    window->ShowHelpTopic(panlark::kFindRecipesHelpTopic);
    panlark::test::PumpEvents(100);
    wxHtmlHelpWindow* help = HelpWindow(window.frame);
    ASSERT_TRUE(help);
    EXPECT_TRUE(window->GetHelp().GetController()->GetFrame()->IsShown());
    EXPECT_TRUE(OpenedPage(help).EndsWith("Getting_Started_With_Panlark/Find_Recipes.htm"))
        << OpenedPage(help);
    EXPECT_TRUE(help->GetHtmlWindow()->ToText().Contains("The quick find"));

    window->ShowHelpTopic(panlark::kNutritionHelpTopic);
    panlark::test::PumpEvents(100);
    EXPECT_TRUE(OpenedPage(help).EndsWith("#zip:Nutritional_Information.htm")) << OpenedPage(help);
}

TEST(HelpWindow, MissingBookIsReported)
{
    panlark::test::CTempDir elsewhere;
    MainWindow window(elsewhere.File("panlark"));
    CScriptedPrompt prompt;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "The help file \"panlark_html_help.htb\" was not found");
    window.Command(cmd::HelpContents);
    EXPECT_EQ(window->GetHelp().GetController(), nullptr);
}

} // namespace help_window_ui_test
