#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/recipebox/BoxSchema.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/RecipeTabNotes.h"
#include "ui/view/RecipeTabNutrition.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/StartedMainWindow.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace recipe_pages_ui_test
{

using panlark::JoinPath;
namespace cmd = panlark::cmd;

namespace
{

constexpr int kTestFood = 99901; // a food of 300 kcal and 10 g of fat in 100 g

// The started main window with a box of its own open and listed by title: "Apple Pie" (1, four
// servings of flour, tagged "Baking") and "Bean Soup" (2, two servings of beans). Every line has a
// name. The support database knows the test food; no line is linked to it yet.
class CRecipePagesTest : public panlark::test::CStartedMainWindowTest
{
protected:
    CRecipePagesTest()
    {
        box = JoinPath(JoinPath(Context().Settings().GetRecipeBoxFolder(), "pages"), "pages.crb");
        // Tests run one after another in one program find the last one's box and food.
        ShellDeleteTree(wxFileName(box).GetPath(), true);
        Context().Support().Execute("DELETE FROM Nutrients WHERE NutrientID = ?", {kTestFood});
        EXPECT_TRUE(wxFileName::Mkdir(wxFileName(box).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        wxString error;
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(box, &error)) << error;
        CRecipeDB db;
        db.SetDatabasePath(box);
        EXPECT_TRUE(db.Open(db.GetConnectionString()));
        for (const auto& [title, yield, ingredient] :
             {std::tuple{"Apple Pie", 4.0, "flour"}, std::tuple{"Bean Soup", 2.0, "beans"}})
        {
            CRecipe recipe;
            recipe.Title = title;
            recipe.YieldNumber = yield;
            recipe.YieldUnit = "servings";
            recipe.Instructions = "Cook it.";
            recipe.Notes = "Old notes";
            recipe.Ingredients.AddLine(false, "", "c", ingredient, "", 2.0, 0, 0.0, -1, false);
            recipe.Categories.Add("Baking");
            EXPECT_EQ(recipe.SaveNew(db), 0);
        }
        EXPECT_EQ(Context().Support().Execute(
                      "INSERT INTO Nutrients (NutrientID, Shrt_Desc, Energ_Kcal, Tot_Lipid) "
                      "VALUES (?, 'TEST FOOD', 300, 10)",
                      {kTestFood}),
                  1);
        EXPECT_TRUE(CRecipeBoxCommands(Context()).OpenRecipeBox(box));
        Results()->GetList()->Clear();
        Results()->ShowAllByTitle();
        ShowRow(0);
    }

    CResultsTabPage* Results() { return frame->GetResultsTabPage(); }
    CRecipeTabNotes* Notes() { return frame->GetNotesTab(); }
    CRecipeTabNutrition* Nutrition() { return frame->GetNutritionTab(); }

    // The row selected alone and its recipe shown, as a click on it does.
    void ShowRow(int row)
    {
        Results()->GetList()->UnselectAll();
        Results()->GetList()->SelectRow(row);
        frame->ShowResultRowRecipe(row);
        panlark::test::PumpEvents(50);
    }

    // The user picks a recipe tab.
    void SelectTab(int tab)
    {
        frame->GetRecipeTabs()->SetSelection(static_cast<size_t>(tab));
        panlark::test::PumpEvents(50);
    }

    static void Press(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        panlark::test::PumpEvents(50);
    }

    // Text typed into a box. The focus stays where it is: taking it would take it from the windows
    // of the tests that run beside this one on the display.
    static void Type(wxTextCtrl* box, const wxString& text)
    {
        box->SetInsertionPointEnd();
        box->WriteText(text);
    }

    wxString Stored(const wxString& column, int recipeId)
    {
        CRecipeDB db;
        db.SetDatabasePath(box);
        EXPECT_TRUE(db.Open(db.GetConnectionString()));
        return db.GetScalarString("SELECT " + column + " FROM Recipes WHERE RecipeID = ?", {recipeId});
    }

    wxString box;
};

class NotesPage : public CRecipePagesTest
{
};

class NutritionPage : public CRecipePagesTest
{
};

class RecipeTags : public CRecipePagesTest
{
};

} // namespace

TEST_F(NotesPage, TypedNotesStoredWhenTheViewChanges)
{
    SelectTab(CLarderonDlg::TabNotes);
    EXPECT_EQ(Notes()->GetNotesBox()->GetValue(), "Old notes");
    Type(Notes()->GetNotesBox(), " and new ones");
    // The user goes to the Shopping view.
    frame->SelectView(2);
    EXPECT_EQ(Stored("Notes", 1), "Old notes and new ones");

    // Typed, then the next recipe shown: the text is the first recipe's, not the next one's.
    frame->SelectView(1);
    SelectTab(CLarderonDlg::TabNotes);
    Type(Notes()->GetSubHeadBox(), "Mom's best");
    frame->OnNextRecipe();
    EXPECT_EQ(Stored("SubHead", 1), "Mom's best");
    EXPECT_EQ(Stored("SubHead", 2), "");
    EXPECT_EQ(Notes()->GetSubHeadBox()->GetValue(), "");
    EXPECT_EQ(frame->GetCurrentRecipeID(), 2);

    // Typed, then the window closed.
    Type(Notes()->GetNotesBox(), "!");
    frame->Close(true);
    frame = nullptr;
    panlark::test::PumpEvents(100);
    EXPECT_EQ(Stored("Notes", 2), "Old notes!");
}

TEST_F(NotesPage, BrowsedPictureIsScaledAndShown)
{
    // The fixture: a 1200 x 800 JPEG.
    wxInitAllImageHandlers();
    wxImage photo(1200, 800);
    photo.SetRGB(wxRect(0, 0, 1200, 800), 190, 90, 40);
    const wxString chosen = JoinPath(wxFileName(box).GetPath(), "photo.jpg");
    ASSERT_TRUE(photo.SaveFile(chosen, wxBITMAP_TYPE_JPEG));

    SelectTab(CLarderonDlg::TabNotes);
    prompt.ExpectOpenFile(chosen);
    Press(Notes()->GetBrowseButton());

    const wxString stored = JoinPath(JoinPath(wxFileName(box).GetPath(), "Pictures"), "1_Apple_Pie.jpg");
    wxImage kept;
    ASSERT_TRUE(kept.LoadFile(stored, wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(kept.GetSize(), wxSize(300, 200));
    EXPECT_EQ(Notes()->GetPictureNameBox()->GetValue(), "1_Apple_Pie.jpg");
    EXPECT_EQ(Stored("PictureFile1", 1), "1_Apple_Pie.jpg");

    // The View tab renders the recipe again, with its picture.
    SelectTab(CLarderonDlg::TabView);
    EXPECT_TRUE(PageShows("1_Apple_Pie.jpg"));
    EXPECT_TRUE(
        panlark::test::SaveWebPageScreenshot(Source(), panlark::FileUrl(wxFileName(box).GetPath()) + "/",
                                             wxSize(700, 600), PANLARK_BINARY_DIR "/notes-picture-view.png"));
    SelectTab(CLarderonDlg::TabNotes);
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/notes-page.png"));
}

TEST_F(NutritionPage, AnalyzeShowsPerServingFigures)
{
    SelectTab(CLarderonDlg::TabNutrition);
    wxTextCtrl* calories = Nutrition()->GetValueBox(panlark::kFigCalories);
    EXPECT_EQ(calories->GetValue(), "0%/0");
    EXPECT_TRUE(Nutrition()->GetLogBox()->GetValue().Contains("Get the nutritional content"));

    // The flour is linked to 400 g of the test food (1200 kcal), then Analyze.
    CRecipeDB& db = Context().RecipeBox();
    const int line = db.GetScalarInt("SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = 1");
    ASSERT_EQ(
        db.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                   "NutrientID, BaseRecipeGramWeight) VALUES (1, ?, ?, 400)",
                   {line, kTestFood}),
        1);
    Press(Nutrition()->GetAnalyzeButton());
    EXPECT_EQ(Nutrition()->GetServingBox()->GetStringSelection(), "1 serving");
    EXPECT_EQ(calories->GetValue(), "15%/300");
    EXPECT_EQ(Nutrition()->GetValueBox(panlark::kFigCaloriesFromFat)->GetValue(), "88");
    EXPECT_EQ(Nutrition()->GetWeightLabel()->GetLabel(), "400g, or 100g for each serving");

    // The whole recipe.
    wxChoice* serving = Nutrition()->GetServingBox();
    serving->SetStringSelection("4 servings (recipe)");
    wxCommandEvent chosen(wxEVT_CHOICE, serving->GetId());
    chosen.SetEventObject(serving);
    serving->ProcessWindowEvent(chosen);
    EXPECT_EQ(calories->GetValue(), "60%/1200");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/nutrition-page.png"));
}

// A line linked to its food whose measure nothing weighs (its weight stored as unknown) adds
// nothing to the totals, and the page's log names it.
TEST_F(NutritionPage, AnUnweighedLineIsNamedAndLeftOut)
{
    CRecipeDB& db = Context().RecipeBox();
    const int line = db.GetScalarInt("SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = 1");
    ASSERT_EQ(
        db.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                   "NutrientID, BaseRecipeGramWeight) VALUES (1, ?, ?, NULL)",
                   {line, kTestFood}),
        1);
    // The Nutrition tab clicked as the user does: the recipe's lines are read again and weighed.
    // The window may still be settling its layout on a busy display: the tab is found where it
    // lies now, and clicked again should the first click have landed before it moved.
    wxNotebook* tabs = frame->GetRecipeTabs();
    const auto tabPoint = [tabs]
    {
        wxPoint onTab(-1, 16);
        for (int x = 0; x < tabs->GetSize().x && onTab.x < 0; x += 4)
            if (tabs->HitTest(wxPoint(x, onTab.y)) == CLarderonDlg::TabNutrition)
                onTab.x = x + 20;
        return tabs->ClientToScreen(onTab);
    };
    panlark::test::CSimulatedUser user;
    for (int attempt = 0; attempt < 3 && !Nutrition()->IsShownOnScreen(); ++attempt)
    {
        panlark::test::RunEventLoop(400);
        const wxPoint onTab = tabPoint();
        ASSERT_GE(tabs->ScreenToClient(onTab).x, 0) << "no Nutrition tab along the top";
        ASSERT_TRUE(user.ClickAt(tabs, onTab));
        if (!panlark::test::WaitFor([&] { return Nutrition()->IsShownOnScreen(); }, 2000))
        {
            ASSERT_NE(tabPoint(), onTab) << "the click reached the Nutrition tab, which stayed where it was";
        }
    }
    ASSERT_TRUE(Nutrition()->IsShownOnScreen());
    EXPECT_TRUE(panlark::test::WaitFor(
        [&]
        {
            return Nutrition()->GetLogBox()->GetValue().Contains(
                "Could not weigh 2 c flour; it is left out of the totals");
        },
        3000))
        << Nutrition()->GetLogBox()->GetValue();
    EXPECT_EQ(Nutrition()->GetValueBox(panlark::kFigCalories)->GetValue(), "0%/0");
    EXPECT_EQ(Nutrition()->GetWeightLabel()->GetLabel(), "0g, or 0g for each serving");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/nutrition-page-unweighed.png"));
}

TEST_F(RecipeTags, AddTagMenuTagsTheSelectedRows)
{
    CDBResultCtrl* list = Results()->GetList();
    list->SelectRow(1);
    SelectTab(CLarderonDlg::TabNotes);

    // "Add Tag" > "Salads" of the recipe context menu.
    const std::unique_ptr<wxMenu> menu = frame->PrepareRecipeContextMenu();
    wxMenu* tags = nullptr;
    const wxMenuItem* salads = menu->FindItem(menu->FindItem("Salads"), &tags);
    ASSERT_TRUE(salads);
    EXPECT_EQ(salads->GetId(), panlark::WxIdForCommand(cmd::TagSalads));
    wxCommandEvent command(wxEVT_MENU, salads->GetId());
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    panlark::test::PumpEvents(50);

    EXPECT_EQ(Stored("AllCategoriesText", 1), "|Salads|Baking");
    EXPECT_EQ(Stored("AllCategoriesText", 2), "|Salads|Baking");
    wxListCtrl* tagList = Notes()->GetTagList();
    ASSERT_EQ(tagList->GetItemCount(), 2);
    EXPECT_EQ(tagList->GetItemText(0), "Salads");
    EXPECT_EQ(tagList->GetItemText(1), "Baking");
}

} // namespace recipe_pages_ui_test
