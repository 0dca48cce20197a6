/*
 * Fills a scratch box with seven recipes when a test is constructed, on top of the data folder its
 * base class provides. A test hands a RecipeListQuery to Titles, which runs it on that box and
 * turns the ids into titles, so expectations can be written as names in list order.
 */
#pragma once

#include "core/boxes/DataFolderFixture.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"

#include <vector>

namespace panlark::test
{

// A box of recipes carrying tags (the custom tag "My Party" among them, "Desserts" beside
// "Dessert"), with cuisines and main ingredients, and no RecipeCategories rows; beside it a data
// folder whose context gives the keyword list and the prompt.
class CSearchPagesTest : public CDataFolderTest
{
protected:
    struct Recipe
    {
        int id;
        const char* title;
        bool marked;
        int color;
        const char* tags;
        const char* cuisine;
        const char* mainIngredient;
        std::vector<wxString> lines;
    };

    CSearchPagesTest()
    {
        // Words recur across fields so that a search of one field can be told from another: "Apple
        // Water" has Apples as main ingredient but no ingredient lines, while "Fruit Salad" has
        // apple in a line and not in its title.
        const Recipe recipes[] = {
            {1,
             "Apple Pie",
             false,
             2,
             "|Dessert|@Favorite|Baking",
             "American",
             "Apples",
             {"Apples", "Flour"}},
            {2, "Brownies", false, 0, "|Desserts|Low Fat", "American", "Chocolate", {"Cocoa"}},
            {3, "Chili", false, 1, "|Main Dish|My Party|Low Fat", "Tex-Mex", "Beef", {"Beef", "Beans"}},
            {4,
             "Fruit Salad",
             true,
             3,
             "|Dessert|Low Cal|Low Fat|Salads|My Party",
             "Jamie's Kitchen",
             "Apples",
             {"Green apple", "Melon"}},
            {5,
             "Melon Cup",
             false,
             0,
             "|Dessert|Low Cal|Low Fat|Salads",
             "Jamie's Kitchen",
             "Melon",
             {"Melon"}},
            {6, "Apple Water", false, 0, "|Drinks", "Jamie's Kitchen", "Apples", {}},
            {7, "Torte", false, 1, "|Dessert", "Austrian", "Nuts", {"Hazelnuts"}},
        };
        // Line ids run on across the recipes: Apple Pie takes 1 and 2, Brownies 3.
        int lineId = 0;
        for (const Recipe& r : recipes)
        {
            EXPECT_EQ(
                scratch.box.Execute("INSERT INTO Recipes (RecipeID, Title, Marked, Color, AllCategoriesText, "
                                    "Cuisine, PrimaryIngredient) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                    {r.id, r.title, r.marked, r.color, r.tags, r.cuisine, r.mainIngredient}),
                1);
            for (const wxString& name : r.lines)
                AddLine(scratch.box, ++lineId, r.id, name);
        }
        // Guards the premise that tags exist only in AllCategoriesText, so a query reading
        // RecipeCategories would find none.
        EXPECT_EQ(scratch.box.GetScalarInt("SELECT Count(*) FROM RecipeCategories"), 0);
    }

    // The titles a query lists, in its order.
    std::vector<wxString> Titles(const RecipeListQuery& query)
    {
        std::vector<wxString> titles;
        // One lookup per id keeps the order of the query, which a single select over all ids would
        // not.
        for (const int id : Ids(scratch.box, query.sql, query.params))
            titles.push_back(
                scratch.box.GetScalarString("SELECT Title FROM Recipes WHERE RecipeID = ?", {id}));
        return titles;
    }

    CScratchBox scratch;
};

} // namespace panlark::test
