#include "core/app/StartupTestSupport.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/files/FileInfoArray.h"
#include "core/view/GeneralOptions.h"

namespace template_box_test
{

using panlark::JoinPath;
using panlark::test::CScriptedPrompt;
using Answer = CUserPrompt::Answer;

namespace
{

// A data folder with its new-box template, its start box and a second box, Family.
struct CTemplateFolder : panlark::test::CStartupData
{
    CTemplateFolder()
    {
        templatePath = JoinPath(JoinPath(dataFolder, "Data"), panlark::kNewBoxTemplateFileName);
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(templatePath));
        family = JoinPath(JoinPath(JoinPath(dataFolder, "Rbox"), "Family"), "Family.crb");
        EXPECT_TRUE(wxFileName::Mkdir(wxFileName(family).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(family));
        templateBytes = panlark::test::ReadBytes(templatePath);
    }

    wxString templatePath;
    wxString family;
    std::string templateBytes;
};

const wxString kRefused = "is the empty recipe box that Panlark copies to make each new box";

} // namespace

// However the template is named as a box (the Open dialog, the command line, the start box, the
// box list, the options' start box, a copy's target), it is refused and stays as it was.
TEST(NothingLostAtTheEdges, TheNewBoxTemplateIsNeverOpenedAsABox)
{
    CTemplateFolder folder;
    CAppContext& context = folder.context;
    CScriptedPrompt& prompt = folder.prompt;

    // The start box setting names it: the first box that works opens, and becomes the start box, so
    // that the refusal is told once.
    RegWriteString("StartCookbook", folder.templatePath);
    {
        panlark::test::CStartupWindowRecorder window(folder.hooks);
        panlark::CStartupSequence sequence(context, window);
        prompt.ExpectMessage(Answer::Ok, folder.templatePath + " " + kRefused);
        ASSERT_TRUE(sequence.Run());
        prompt.VerifyAllMet();
    }
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), folder.family);
    EXPECT_EQ(folder.Saved("StartCookbook"), folder.family);

    // The box list leaves out a copy of it put among the boxes.
    const wxString copy = JoinPath(JoinPath(JoinPath(folder.dataFolder, "Rbox"), "Copied"),
                                   wxString(panlark::kNewBoxTemplateFileName).Upper());
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(copy).GetPath()));
    ASSERT_TRUE(wxCopyFile(folder.templatePath, copy));
    CRecipeBoxCommands commands(context);
    CFileInfoArray boxes;
    commands.ScanRecipeBoxFiles(boxes);
    std::vector<wxString> listed;
    for (const CFileInfo& box : boxes)
        listed.push_back(box.GetFilePath());
    EXPECT_EQ(listed, (std::vector<wxString>{folder.family, folder.boxPath}));

    // The Open dialog: refused, and the box open stays open.
    for (const wxString& chosen : {folder.templatePath, copy})
    {
        prompt.ExpectOpenFile(chosen).ExpectMessage(Answer::Ok, chosen + " " + kRefused);
        commands.OnOpenRecipeBox();
        prompt.VerifyAllMet();
        EXPECT_EQ(context.RecipeBox().GetDatabasePath(), folder.family);
        EXPECT_TRUE(context.RecipeBox().IsOpen());
        EXPECT_EQ(context.Settings().CookbookPath, folder.family) << "nothing names it, not for a moment";
    }

    // The options' start box keeps the box it had.
    panlark::CGeneralOptions options;
    options.LoadFromSettings(context.Settings());
    prompt.ExpectOpenFile(folder.templatePath).ExpectMessage(Answer::Ok, kRefused);
    options.BrowseStartupBox(context);
    prompt.VerifyAllMet();
    EXPECT_EQ(options.StartCookbook, folder.family);

    // A copy or move into it.
    prompt.ExpectRecipeBox(folder.templatePath).ExpectMessage(Answer::Ok, kRefused);
    EXPECT_EQ(CRecipeTransfer(context).OnCopyRecipesToBox({{1, folder.family, 0, false}}), -1);
    prompt.VerifyAllMet();

    EXPECT_EQ(panlark::test::ReadBytes(folder.templatePath), folder.templateBytes) << "nothing written to it";
}

// The command line's box file is the template: the start box opens instead, which stays the start
// box.
TEST(NothingLostAtTheEdges, TheNewBoxTemplateOnTheCommandLineIsRefused)
{
    CTemplateFolder folder;
    folder.context.WindowState().m_strCmdLineRecipeBox = folder.templatePath;
    panlark::test::CStartupWindowRecorder window(folder.hooks);
    panlark::CStartupSequence sequence(folder.context, window);
    folder.prompt.ExpectMessage(Answer::Ok, kRefused);
    ASSERT_TRUE(sequence.Run());
    folder.prompt.VerifyAllMet();
    EXPECT_EQ(folder.context.RecipeBox().GetDatabasePath(), folder.family) << "the first box that works";
    EXPECT_EQ(folder.Saved("StartCookbook"), folder.boxPath) << "the start box is left as it was";
    EXPECT_EQ(panlark::test::ReadBytes(folder.templatePath), folder.templateBytes);
}

} // namespace template_box_test
