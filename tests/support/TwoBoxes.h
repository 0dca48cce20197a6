#pragma once

#include "core/app/AppContext.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "support/QueryRows.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <map>

namespace panlark::test
{

// Every recipe of a box file by id: its title, read from the file itself.
using BoxTitles = std::map<int, wxString>;

inline BoxTitles TitlesInBox(const wxString& path)
{
    CRecipeDB box;
    box.SetDatabasePath(path);
    EXPECT_TRUE(box.Open(box.GetConnectionString()));
    BoxTitles titles;
    for (const wxString& row : Rows(box, "SELECT RecipeID || '|' || Title FROM Recipes"))
        titles[static_cast<int>(wxAtol(row.BeforeFirst('|')))] = row.AfterFirst('|');
    return titles;
}

// A recipe of that title (four servings, one line of flour) stored in the box.
inline void AddPlainRecipe(CRecipeDB& box, const wxString& title)
{
    CRecipe recipe = FourServings(title);
    recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 0, 0.0, -1, false);
    EXPECT_EQ(recipe.SaveNew(box), 0);
}

// Two boxes for a started program: its open box takes "Apple 1" to "Apple 4", and a second box,
// "Second" beside it, "Bread 1" to "Bread 7", so that every id of the first box is another recipe
// in the second; the box menu and the shortcut bar list both. The second box's path.
inline wxString FillTwoBoxes(CAppContext& app)
{
    for (int i = 1; i <= 4; ++i)
        AddPlainRecipe(app.RecipeBox(), wxString::Format("Apple %d", i));
    const wxString folder = JoinPath(app.Settings().GetRecipeBoxFolder(), "Second");
    EXPECT_TRUE(wxFileName::Mkdir(JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString second = JoinPath(folder, "Second.crb");
    EXPECT_TRUE(CreateRecipeBoxFile(second));
    {
        CRecipeDB box;
        box.SetDatabasePath(second);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        for (int i = 1; i <= 7; ++i)
            AddPlainRecipe(box, wxString::Format("Bread %d", i));
    }
    CRecipeBoxCommands(app).RefreshRecipeBoxLists();
    return second;
}

// The program started for a new user (StartMainWindow, with the pages start-up shows loaded), the
// quick find's fall-back to the web site off, its start box and a second one filled by
// FillTwoBoxes: boxA and boxB take their paths. Null, after a test failure, when start-up ended.
inline CLarderonDlg* StartWithTwoBoxes(wxString& boxA, wxString& boxB)
{
    CLarderonDlg* frame = StartMainWindow(wxSize(1200, 800), true);
    if (!frame)
        return nullptr;
    CAppContext& app = frame->GetContext();
    app.Settings().SWT = false;
    boxA = app.RecipeBox().GetDatabasePath();
    boxB = FillTwoBoxes(app);
    return frame;
}

} // namespace panlark::test
