/*
 * Copies recipes from one recipe box file into the open box through the main window's import
 * command, and checks the result in the database. A source box with three recipes is built, and
 * the open box gets a near-duplicate of one of them. While the command runs, a queued handler
 * works the modal window: it reads the stated rule, ticks all rows but one and presses OK. The
 * counts, titles and report are compared after the command returns.
 */
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxSchema.h"
#include "support/NewUserProgram.h"
#include "support/ScriptedWxPrompt.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/exchange/ImportFromCRBDlg.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

namespace import_from_box_dialog_ui_test
{

// The "Import Recipes" window, opened by the import menu's command with another box chosen.
namespace
{

using panlark::test::CModalDialogAnswers;

// A box of its own in the folder, holding recipes of these titles.
wxString MakeSourceBox(const panlark::test::CTempDir& temp, const std::vector<wxString>& titles)
{
    // The file lies in the caller's temporary folder, so that folder object must outlive every use
    // of the returned path.
    const wxString path = temp.File("Other.crb");
    wxString error;
    // The file has to exist as a recipe box before CRecipeDB can open it and save into it.
    EXPECT_TRUE(panlark::CreateRecipeBoxFile(path, &error)) << error;
    CRecipeDB box;
    box.SetDatabasePath(path);
    EXPECT_TRUE(box.Open(box.GetConnectionString()));
    for (const wxString& title : titles)
    {
        CRecipe recipe;
        recipe.Title = title;
        // The text follows from the title, "Sorrel soup" giving "Stir the Sorrel soup well.", so a
        // test can write a recipe that matches in everything but the title's case.
        recipe.Instructions = "Stir the " + title + " well.";
        EXPECT_EQ(recipe.SaveNew(box), 0);
    }
    return path;
}

// Compares titles byte for byte: COLLATE BINARY overrides any collation the column may have, so
// "sorrel soup" is not counted as "Sorrel soup".
int CountTitled(CRecipeDB& box, const wxString& title)
{
    return box.GetScalarInt("SELECT count(*) FROM Recipes WHERE Title = ? COLLATE BINARY", {title});
}

using ImportFromBoxDialog = panlark::test::CNewUserProgramTest;

TEST_F(ImportFromBoxDialog, SelectAllLessOneCopies)
{
    ASSERT_TRUE(frame);
    panlark::test::CTempDir temp;
    const wxString source = MakeSourceBox(temp, {"Quince jelly", "Rhubarb fool", "Sorrel soup"});
    CAppContext& context = frame->GetContext();
    // The open box holds the soup in other letters: by the rule stated, no copy of it.
    CRecipe soup;
    // The instructions equal those of the source recipe exactly, which leaves the capital S in the
    // title as the difference that must make the import copy it.
    soup.Title = "sorrel soup";
    soup.Instructions = "Stir the Sorrel soup well.";
    ASSERT_EQ(soup.SaveNew(context.RecipeBox()), 0);
    // Counted after the soup is saved, so the difference at the end is made up of imported recipes
    // alone.
    const int before = context.RecipeBox().CountRecipes();

    panlark::test::CScriptedWxPrompt prompt;
    prompt.answers = {CUserPrompt::Answer::Yes};
    prompt.fileToOpen = source;
    prompt.recordReportsOnly = true;
    CModalDialogAnswers dialogs;
    // Filled by the handler while the window is open and compared after the command, when the
    // window is no longer there to ask.
    std::vector<wxString> listed;
    dialogs.Expect("Import Recipes",
                   [&](wxDialog& dialog)
                   {
                       auto& window = dynamic_cast<CImportFromCRBDlg&>(dialog);
                       // The rule it states is the one the copy applies.
                       wxString texts;
                       for (wxWindow* child : dialog.GetChildren())
                           if (auto* label = dynamic_cast<wxStaticText*>(child))
                               texts += label->GetLabelText() + "\n";
                       // The label may be broken into lines, so line breaks become spaces and the
                       // sentence is found wherever it wraps.
                       texts.Replace("\n", " ");
                       EXPECT_TRUE(texts.Contains("Panlark will not import a recipe this recipe box "
                                                  "already holds: one with the same title, instructions, "
                                                  "ingredient lines, notes, tags and other texts, letter "
                                                  "case included,"))
                           << texts;
                       wxListCtrl* list = window.GetRecipeList();
                       for (long row = 0; row < list->GetItemCount(); ++row)
                           listed.push_back(list->GetItemText(row));
                       wxCheckBox* all = window.GetSelectAll();
                       // SetValue sends no event, so the click that makes the window tick its rows
                       // is sent separately below.
                       all->SetValue(true);
                       wxCommandEvent click(wxEVT_CHECKBOX, CImportFromCRBDlg::IDC_SELECT_ALL);
                       click.SetInt(1);
                       click.SetEventObject(all);
                       all->ProcessWindowEvent(click);
                       // Must come after "select all", which would tick the row again. Row 1 is
                       // "Rhubarb fool", leaving rows 0 and 2 ticked.
                       list->CheckItem(1, false);
                       for (long row = 0; row < list->GetItemCount(); ++row)
                           EXPECT_EQ(list->IsItemChecked(row), row != 1) << row;
                       // Gives the window time to paint before its picture is taken.
                       panlark::test::RunEventLoop(100);
                       panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/import-from-box.png");
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    wxCommandEvent command(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::ImportCrb));
    frame->ProcessWindowEvent(command);
    dialogs.VerifyAllMet();

    EXPECT_EQ(listed, (std::vector<wxString>{"Quince jelly", "Rhubarb fool", "Sorrel soup"}));
    CRecipeDB& box = context.RecipeBox();
    // Two of the three are added, the jelly and the soup. A comparison that ignored case would
    // have skipped the soup and added one.
    EXPECT_EQ(box.CountRecipes(), before + 2);
    EXPECT_EQ(CountTitled(box, "Quince jelly"), 1);
    EXPECT_EQ(CountTitled(box, "Rhubarb fool"), 0);
    // The one match is the imported copy, since the lower-case soup saved earlier does not count
    // here.
    EXPECT_EQ(CountTitled(box, "Sorrel soup"), 1);
    // Stops the test here if no report was recorded, as the next line reads the first one.
    ASSERT_EQ(prompt.reports.size(), 1u);
    EXPECT_TRUE(prompt.reports[0].headline.Contains("2 recipes")) << prompt.reports[0].headline;
}

} // namespace

} // namespace import_from_box_dialog_ui_test
