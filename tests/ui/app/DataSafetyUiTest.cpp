// The program as the user starts it leaves what the user did not ask to change alone: the open box,
// the start box, the settings, and the box files the file dialogs list.

#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/app/WxUserPrompt.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/weakref.h>

#include "TestPaths.h"
#include <dlfcn.h>

namespace data_safety_ui_test
{

using panlark::test::CNewUserHome;
using panlark::test::CScriptedPrompt;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

namespace
{

// The program started as the user starts it, in the test's home; null when start-up ended.
CLarderonDlg* StartProgram()
{
    auto* frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
    frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    if (!frame->OnInitDialog())
    {
        frame->Destroy();
        return nullptr;
    }
    panlark::test::PumpEvents(200);
    return frame;
}

// A command as the menu sends it to the window.
void Command(CLarderonDlg* frame, int command)
{
    wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    panlark::test::PumpEvents(100);
}

// File > Exit, through the closing sequence that saves the settings.
void Exit(wxWeakRef<CLarderonDlg>& frame)
{
    Command(frame, cmd::Exit);
    panlark::test::PumpEvents(200);
    EXPECT_FALSE(frame) << "the window went";
}

} // namespace

TEST(DataSafety, NewBoxNeverEmptiesTheOpenBox)
{
    CNewUserHome home;
    CScriptedPrompt prompt;
    wxWeakRef<CLarderonDlg> frame(StartProgram());
    ASSERT_TRUE(frame);
    CAppContext& context = frame->GetContext();
    const wxString standard = context.RecipeBox().GetDatabasePath();
    const int recipes = context.RecipeBox().CountRecipes();
    ASSERT_GT(recipes, 0);

    // File > New Recipe Box with the open box's name: the user is told, nothing is asked or emptied.
    prompt.ExpectBoxName(wxString("standard")).ExpectMessage(Answer::Ok, "is the one open now");
    Command(frame, cmd::NewRecipeBox);
    prompt.VerifyAllMet();
    EXPECT_TRUE(context.RecipeBox().IsOpen());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), standard);
    EXPECT_EQ(context.RecipeBox().CountRecipes(), recipes);
    EXPECT_EQ(frame->GetTitle(), "Panlark [ standard.crb ]");
    Exit(frame);
}

TEST(DataSafety, AFailedOpenLeavesTheStartBoxAlone)
{
    CNewUserHome home;
    CScriptedPrompt prompt;
    panlark::test::CTempDir elsewhere;
    const std::string notes = "These are my notes, not a recipe box.\n";
    const wxString notABox = elsewhere.Write("notes.crb", notes);
    wxString standard;
    {
        wxWeakRef<CLarderonDlg> frame(StartProgram());
        ASSERT_TRUE(frame);
        CAppContext& context = frame->GetContext();
        standard = context.RecipeBox().GetDatabasePath();

        // File > Browse... picks the file; it is no recipe box; the user cancels the chooser that
        // follows and the folder question.
        prompt.ExpectOpenFile(notABox)
            .ExpectMessage(Answer::Ok, notABox + " is not a Panlark recipe box")
            .ExpectOpenFile(std::nullopt)
            .ExpectMessage(Answer::Ok, "Please verify the location")
            .ExpectFolder(CUserPrompt::NoFolder());
        Command(frame, cmd::BrowseRecipeBox);
        prompt.VerifyAllMet();
        EXPECT_TRUE(context.RecipeBox().IsOpen());
        EXPECT_EQ(context.RecipeBox().GetDatabasePath(), standard) << "the program stays on the box it had";
        EXPECT_EQ(frame->GetTitle(), "Panlark [ standard.crb ]");
        EXPECT_GT(context.GetRecipeCount(), 0);
        EXPECT_EQ(panlark::test::ReadBytes(notABox), notes);
        Exit(frame);
    }
    const std::string saved = home.SettingsText();
    EXPECT_NE(saved.find("StartCookbook=" + standard.utf8_string()), std::string::npos) << saved;
    EXPECT_EQ(saved.find("notes.crb"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<nofolder>"), std::string::npos) << saved;

    // Started again, it opens the start box and asks nothing (the prompt fails on any question).
    wxWeakRef<CLarderonDlg> again(StartProgram());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetContext().RecipeBox().GetDatabasePath(), standard);
    EXPECT_EQ(again->GetTitle(), "Panlark [ standard.crb ]");
    Exit(again);
}

// GTK's file chooser, asked as it lists a folder: does the dialog's pattern admit the file name?
// (Its functions are looked up in the running program, which the toolkit already loaded.)
class CGtkFileFilter
{
public:
    CGtkFileFilter()
        : m_getFilter(Lookup<GetFilter>("gtk_file_chooser_get_filter")),
          m_filter(Lookup<Filter>("gtk_file_filter_filter"))
    {
    }
    bool Found() const { return m_getFilter && m_filter; }

    bool Lists(wxFileDialog& dialog, const char* name) const
    {
        void* filter = m_getFilter(dialog.GetHandle());
        if (!filter)
            return false;
        constexpr int kFilename = 1, kDisplayName = 4;
        const Info info{kFilename | kDisplayName, name, nullptr, name, nullptr};
        return m_filter(filter, &info) != 0;
    }

private:
    struct Info
    {
        int contains;
        const char* filename;
        const char* uri;
        const char* displayName;
        const char* mimeType;
    };
    using GetFilter = void* (*)(void*);
    using Filter = int (*)(void*, const Info*);

    template <typename Function>
    static Function Lookup(const char* name)
    {
        return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
    }

    GetFilter m_getFilter;
    Filter m_filter;
};

// Records the file questions' wildcards and answers Cancel.
class CWildcardPrompt : public CScriptedPrompt
{
public:
    std::optional<wxString> ChooseFileToOpen(const wxString&, const wxString& wildcard, const wxString&,
                                             const wxString&) override
    {
        wildcards.push_back(wildcard);
        return std::nullopt;
    }
    std::vector<wxString> wildcards;
};

TEST(DataSafety, BoxFileDialogsListBoxesInAnyLetterCase)
{
    const CGtkFileFilter gtk;
    ASSERT_TRUE(gtk.Found());
    CWildcardPrompt prompt;
    CAppContext context(&prompt);
    CRecipeBoxCommands commands(context);
    commands.ChooseRecipeBoxToOpen();
    commands.PromptForRecipeBoxFile();
    ASSERT_EQ(prompt.wildcards.size(), 2u);

    for (const wxString& wildcard : prompt.wildcards)
    {
        SCOPED_TRACE(wildcard);
        const std::unique_ptr<wxFileDialog> dialog =
            CWxUserPrompt::MakeFileDialog("Open", wildcard, wxString(), wxString(), wxFD_OPEN);
        for (const char* box : {"standard.crb", "OLD.CRB", "Family.Crb"})
            EXPECT_TRUE(gtk.Lists(*dialog, box)) << box;
        EXPECT_FALSE(gtk.Lists(*dialog, "notes.txt"));
        EXPECT_FALSE(gtk.Lists(*dialog, "standard.crb.txt"));
    }
    EXPECT_EQ(panlark::AnyCaseWildcard("Panlark Recipe Box (*.CRB)|*.CRB"),
              "Panlark Recipe Box (*.CRB)|*.[cC][rR][bB]")
        << "the description stays as it is";
}

} // namespace data_safety_ui_test
