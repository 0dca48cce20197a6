#pragma once

#include "core/boxes/DataFolderFixture.h"
#include "core/support/MealPlanWindow.h"

#include <vector>

namespace panlark::test
{

// A data folder with an empty meal plan, and ways to plan entries and read the plan back.
class CMealPlanTest : public CDataFolderTest
{
protected:
    // An entry of the plan, stored as the program stores one; its id.
    long AddEntry(const char* day, int meal, int recipeId = 1, const wxString& box = "box.crb",
                  const wxString& title = "Pie", int color = 0, bool marked = false,
                  const wxString& notes = wxString())
    {
        CSupportDB& support = context.Support();
        const long id = support.GetMaxId("RecipeList", "RecipeListID") + 1;
        EXPECT_EQ(support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, "
                                  "Notes, Title, CookbookFile, Marked, Color, ScaleToMake, ScaleToMakeText) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, '4 Servings')",
                                  {id, day, meal, recipeId, notes, title, box, marked, color}),
                  1);
        return id;
    }
    long AddNotes(const char* day, const wxString& notes)
    {
        return AddEntry(day, kDayNotes, 0, "", "", 0, false, notes);
    }

    // The plan by id as "id|day|meal|recipe|marked|notes".
    std::vector<wxString> Plan()
    {
        return Rows(context.Support(),
                    "SELECT RecipeListID, substr(RecipeDate, 1, 10), MealNumber, RecipeID, "
                    "Marked <> 0, Notes FROM RecipeList ORDER BY RecipeListID");
    }

    static wxDateTime Day(int year, wxDateTime::Month month, int day) { return wxDateTime(day, month, year); }
};

} // namespace panlark::test
