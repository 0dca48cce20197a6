// Commands of the main window that used to report success, or nothing, when the data went
// elsewhere or nowhere, and a dialog that read itself after it was gone; driven through the real
// window and read back from the box.

#include "core/app/CommandIds.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/exchange/ImportCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxSchema.h"
#include "core/xml/Markup.h"
#include "support/EditTabWindow.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"
#include "ui/edit/ScaleDialog.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/FilterDialog.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/SimpleFindDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace told_the_truth_ui_test
{

namespace
{

using panlark::JoinPath;
using panlark::test::CModalDialogAnswers;
using panlark::test::CScriptedPrompt;
using Answer = CUserPrompt::Answer;

// The program's messages run an event loop while they are shown, as a message box does: windows
// destroyed before are then deleted.
class CMessageLoopPrompt : public CScriptedPrompt
{
public:
    Answer Message(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) override
    {
        panlark::test::PumpEvents(50);
        return CScriptedPrompt::Message(text, caption, buttons, icon);
    }
};

// The main window started as a new user starts it, in a home of its own, with a recipe of its own
// (Pie, 4 servings) in its first box.
class ToldTheTruth : public panlark::test::CEditTabWindowTest
{
protected:
    ToldTheTruth()
    {
        frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
        if (frame)
            pie = AddRecipe("Pie", "Mix and bake.");
    }

    CAppContext& Context() { return frame->GetContext(); }

    int AddRecipe(const wxString& title, const wxString& instructions)
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.Instructions = instructions;
        recipe.YieldNumber = 4;
        recipe.YieldUnit = "servings";
        recipe.ScaleMultiple = 1;
        recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
        EXPECT_EQ(recipe.SaveNew(Context().RecipeBox()), 0);
        return recipe.RecipeID;
    }
    wxString StoredOf(const char* column, int recipeId)
    {
        return Context().RecipeBox().GetScalarString(
            wxString("SELECT ") + column + " FROM Recipes WHERE RecipeID = ?", {recipeId});
    }

    panlark::test::CTempDir files;
    int pie = 0;
};

TEST_F(ToldTheTruth, AScaleThatIsNoNumberIsRefusedWithAMessage)
{
    ASSERT_TRUE(frame);
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, pie));
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Pie",
        [](wxDialog& dialog)
        {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDialog::kYieldEdit))->ChangeValue("six");
            CModalDialogAnswers::Press(dialog, wxID_OK);
            // Refused, the dialog is still there to be corrected or cancelled.
            EXPECT_TRUE(dialog.IsModal());
            if (dialog.IsModal())
                CModalDialogAnswers::Press(dialog, wxID_CANCEL);
        });
    prompt.ExpectMessage(Answer::Ok, "as a number");
    panlark::test::SendCommand(*frame, panlark::cmd::ResizeRecipe);
    panlark::test::RunEventLoop(200);
    dialogs.VerifyAllMet();
    prompt.VerifyAllMet();
    EXPECT_DOUBLE_EQ(
        Context().RecipeBox().GetScalarDouble("SELECT ScaleMultiple FROM Recipes WHERE RecipeID = ?", {pie}),
        1.0);
}

TEST_F(ToldTheTruth, TwoImportedRecipesOfOneTitleKeepTheirOwnPictures)
{
    ASSERT_TRUE(frame);
    panlark::test::CTestHttpServer site;
    Context().Settings().SiteBase = site.BaseUrl();
    const std::string red = panlark::test::JpegBytes(24, 16, wxColour(200, 40, 40));
    const std::string green = panlark::test::JpegBytes(24, 16, wxColour(40, 200, 40));
    site.Serve("/img/red.jpg", panlark::test::CHttpReply::Bytes(red, "image/jpeg"));
    site.Serve("/img/green.jpg", panlark::test::CHttpReply::Bytes(green, "image/jpeg"));
    const auto exchangeFile = [&](const char* name, const wxString& instructions, const char* picture)
    {
        CRecipe recipe;
        recipe.Title = "Tart";
        recipe.Instructions = instructions;
        wxString document = recipe.ToXml();
        document.Replace("</RECIPE>",
                         "<PRIMARYIMAGEURL>" + site.BaseUrl() + picture + "</PRIMARYIMAGEURL>\r\n</RECIPE>");
        const wxString path = files.File(name);
        EXPECT_TRUE(panlark::WriteMarkupFile(document, path));
        return path;
    };
    const wxString redTart = exchangeFile("red.pkx", "A red tart, baked with cherries.", "/img/red.jpg");
    const wxString greenTart =
        exchangeFile("green.pkx", "A green tart, baked with gooseberries.", "/img/green.jpg");
    CImportCommands import(Context());
    const wxString pictures = Context().RecipeBox().GetPicturesFolder();
    const auto pictureOf = [&](const wxString& instructions)
    {
        const wxString name = Context().RecipeBox().GetScalarString(
            "SELECT PictureFile1 FROM Recipes WHERE Instructions = ?", {instructions});
        const int id = Context().RecipeBox().GetScalarInt(
            "SELECT RecipeID FROM Recipes WHERE Instructions = ?", {instructions});
        EXPECT_TRUE(name.StartsWith(wxString::Format("%d_Tart", id))) << name;
        return panlark::test::ReadBytes(JoinPath(pictures, name));
    };

    for (const wxString& file : {redTart, greenTart})
    {
        prompt.ExpectProgress().ExpectMessage(Answer::Ok, "successfully imported");
        EXPECT_EQ(import.ImportSingleRecipeFile(file, false), 0);
    }
    EXPECT_EQ(pictureOf("A red tart, baked with cherries."), red);
    EXPECT_EQ(pictureOf("A green tart, baked with gooseberries."), green);

    // A refused re-import of the green tart, now sent with the red picture, changes no file.
    site.Serve("/img/green.jpg", panlark::test::CHttpReply::Bytes(red, "image/jpeg"));
    prompt.ExpectProgress().ExpectMessage(Answer::Ok, "already exists");
    EXPECT_EQ(import.ImportSingleRecipeFile(greenTart, false), 0);
    prompt.VerifyAllMet();
    EXPECT_EQ(pictureOf("A green tart, baked with gooseberries."), green);
}

// A message shown while the Find Recipes dialog's search runs (here: the start box has gone, and
// the program says which box it opens instead) lets the dialog, destroyed when the search began,
// be deleted; the search goes on without it. Run under the sanitizer build, a read of the dialog
// after that fails the test.
TEST_F(ToldTheTruth, FindRecipesGoesOnAfterAMessageDuringItsSearch)
{
    ASSERT_TRUE(frame);
    const wxString folder = JoinPath(Context().Settings().GetRecipeBoxFolder(), "Party");
    ASSERT_TRUE(wxFileName::Mkdir(JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString party = JoinPath(folder, "Party.crb");
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(party));
    CRecipeBoxCommands(Context()).RefreshRecipeBoxLists();
    Context().Settings().StartCookbook =
        JoinPath(JoinPath(Context().Settings().GetRecipeBoxFolder(), "Gone"), "Gone.crb");

    CModalDialogAnswers answers;
    answers.Expect("Find...", [](wxDialog& dialog)
                   { CModalDialogAnswers::Press(dialog, CSimpleFindDlg::kMoreOptionsId); });
    panlark::test::SendCommand(*frame, panlark::cmd::FindRecipes);
    answers.VerifyAllMet();
    CFilterDialog* dialog = nullptr;
    for (wxWindow* child : frame->GetResultsTabPage()->GetChildren())
        if (auto* found = dynamic_cast<CFilterDialog*>(child))
            dialog = found;
    ASSERT_TRUE(dialog);
    dialog->GetTitleMode()->SetSelection(1); // contains
    dialog->GetTitleBox()->SetValue("pie");
    dialog->GetAllBoxesButton()->SetValue(true);

    CMessageLoopPrompt messages;
    messages.ExpectMessage(Answer::Ok, "was not found");
    CModalDialogAnswers::Press(*dialog, wxID_OK);
    panlark::test::PumpEvents(100);
    messages.VerifyAllMet();
    const CDBResultCtrl* list = frame->GetResultsTabPage()->GetList();
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->GetRow(0).title, "Pie");
}

} // namespace

} // namespace told_the_truth_ui_test
