#include "core/app/AppContext.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/edit/MeasureWeight.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/RecipeDB.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace recipe_record_test
{

using panlark::test::CScratchBox;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;

namespace
{

// A full record: a quote in the title, a heading and two lines, two categories.
CRecipe SampleRecipe()
{
    CRecipe recipe;
    recipe.Title = "Mom's \"Sunday\" Apple Pie";
    recipe.SubHead = "with a lattice top";
    recipe.Instructions = "Heat the oven to 425 F. Roll out the pastry, fill it with the apples and bake.";
    recipe.YieldText = "1 pie";
    recipe.YieldNumber = 8.0;
    recipe.YieldUnit = "Servings";
    recipe.Notes = "Best the day after.";
    recipe.PrimaryIngredient = "Fruit";
    recipe.Cuisine = "American";
    // Tests expect Color 0 in the row of a recipe saved with this 0, and Color 1 for one saved
    // with 4711.
    recipe.UniqueID = 0;
    recipe.Source = "Grandmother's card box";
    // The four ratings are exact in binary and need at most two decimals, so they come back from
    // the box unchanged and can be compared with EXPECT_EQ.
    recipe.TasteRating = 4.5;
    recipe.EffortRating = 2.0;
    recipe.AppearanceRating = 3.25;
    recipe.AffordableRating = 5.0;
    recipe.ActiveMinutes = 30;
    recipe.TotalMinutes = 95;
    recipe.AllIngredientsText = "apples flour butter";
    // The 9:30 is there to be lost: a save keeps the day only, so the loaded value is midnight of
    // 14 March 2024.
    recipe.LastViewed = wxDateTime(14, wxDateTime::Mar, 2024, 9, 30);
    recipe.ScaleMultiple = 2.0;
    recipe.PictureFile1 = "apple pie.jpg";
    // Tests rely on the order of these lines: index 1 must be the apples, whose name the duplicate
    // cases change, and the sugar must come third for the trigger that refuses it after two stored
    // lines.
    recipe.Ingredients.AddLine(true, "", "", "For the filling", "", 0.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "lb", "apples", "peeled and sliced", 2.5, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "c", "sugar", "", 0.75, 0, 0.0, -1, false);
    recipe.Categories.Add("Dessert");
    recipe.Categories.Add("@Favorite");
    return recipe;
}

// The table name is pasted into the SQL unquoted, so it must be a plain table name.
int Count(CRecipeDB& box, const char* table)
{
    return box.GetScalarInt(wxString("SELECT count(*) FROM ") + table);
}

} // namespace

TEST(RecipeRecord, ConstructionAndResetGiveTheirValues)
{
    // A newly built record differs from a reset one: its id is 0 and its yield empty, where Reset
    // gives -1 and "1 Serving".
    CRecipe recipe;
    EXPECT_EQ(recipe.RecipeID, 0);
    EXPECT_EQ(recipe.YieldText, "");
    EXPECT_EQ(recipe.YieldNumber, 0.0);
    EXPECT_EQ(recipe.ScaleMultiple, 0.0);
    EXPECT_TRUE(recipe.LastViewed.IsValid());
    EXPECT_EQ(recipe.Nutrition.Energ_Kcal, 0.0);

    // Fill the record with values unlike the reset ones, so that each check below can tell a
    // cleared field from a kept one.
    recipe = SampleRecipe();
    recipe.RecipeID = 12;
    recipe.PictureAddress = "http://example.invalid/pie.jpg";
    recipe.RecipeBoxFile = "/boxes/a.crb";
    recipe.AllCategoriesText = "|x";
    recipe.NutritionLog = "log";
    recipe.Reset();
    EXPECT_EQ(recipe.RecipeID, -1);
    EXPECT_EQ(recipe.Title, "");
    EXPECT_EQ(recipe.YieldText, "1 Serving");
    EXPECT_EQ(recipe.YieldNumber, 1.0);
    EXPECT_EQ(recipe.YieldUnit, "Serving");
    EXPECT_EQ(recipe.TasteRating, 0.0);
    EXPECT_EQ(recipe.Source, "");
    EXPECT_EQ(recipe.PictureFile1, "");
    EXPECT_EQ(recipe.NutritionLog, "");
    EXPECT_EQ(recipe.Ingredients.GetCount(), 0);
    EXPECT_EQ(recipe.Categories.GetCount(), 0);
    EXPECT_EQ(recipe.Nutrition.GmWt_Desc1, "whole");
    // Kept through a reset.
    EXPECT_EQ(recipe.PictureAddress, "http://example.invalid/pie.jpg");
    // A record used again after Reset carries these values on until a load or an assignment
    // replaces them.
    EXPECT_EQ(recipe.RecipeBoxFile, "/boxes/a.crb");
    EXPECT_EQ(recipe.ScaleMultiple, 2.0);
    EXPECT_EQ(recipe.ActiveMinutes, 30);
    EXPECT_EQ(recipe.TotalMinutes, 95);
    EXPECT_EQ(recipe.AllIngredientsText, "apples flour butter");
    EXPECT_EQ(recipe.AllCategoriesText, "|x");
    EXPECT_EQ(recipe.LastViewed, wxDateTime(14, wxDateTime::Mar, 2024, 9, 30));
}

TEST(RecipeRecord, ARecipeIsSavedAndLoadedBackFieldForField)
{
    CScratchBox scratch;
    CRecipe saved = SampleRecipe();
    // SaveNew answers 0 on success and writes the new id into the record; on failure the message
    // shows the box's own error text.
    ASSERT_EQ(saved.SaveNew(scratch.box), 0) << scratch.box.GetLastErrorText();
    EXPECT_EQ(saved.RecipeID, 1);
    EXPECT_EQ(saved.Title, "Mom's \"Sunday\" Apple Pie") << "the record keeps its texts as they were";

    // The record is put together by three calls: LoadRecipe for the recipe's row, then one call
    // each for the lines and the categories, which answer how many they loaded.
    CRecipe loaded;
    ASSERT_EQ(scratch.box.LoadRecipe(1, loaded), 1);
    ASSERT_EQ(scratch.box.LoadIngredientLines(1, loaded.Ingredients), 3);
    ASSERT_EQ(scratch.box.LoadCategories(1, loaded.Categories), 2);
    EXPECT_EQ(loaded.Title, saved.Title);
    EXPECT_EQ(loaded.SubHead, saved.SubHead);
    EXPECT_EQ(loaded.Instructions, saved.Instructions);
    EXPECT_EQ(loaded.YieldText, saved.YieldText);
    EXPECT_EQ(loaded.YieldNumber, saved.YieldNumber);
    EXPECT_EQ(loaded.YieldUnit, saved.YieldUnit);
    EXPECT_EQ(loaded.Notes, saved.Notes);
    EXPECT_EQ(loaded.PrimaryIngredient, saved.PrimaryIngredient);
    EXPECT_EQ(loaded.Cuisine, saved.Cuisine);
    EXPECT_EQ(loaded.UniqueID, saved.UniqueID);
    EXPECT_EQ(loaded.Source, saved.Source);
    EXPECT_EQ(loaded.TasteRating, saved.TasteRating);
    EXPECT_EQ(loaded.EffortRating, saved.EffortRating);
    EXPECT_EQ(loaded.AppearanceRating, saved.AppearanceRating);
    EXPECT_EQ(loaded.AffordableRating, saved.AffordableRating);
    EXPECT_EQ(loaded.ActiveMinutes, saved.ActiveMinutes);
    EXPECT_EQ(loaded.TotalMinutes, saved.TotalMinutes);
    EXPECT_EQ(loaded.AllIngredientsText, saved.AllIngredientsText);
    // Compared with a literal, since the sample never sets this text: each category is written
    // with a bar before it, in the order in which the list is loaded.
    EXPECT_EQ(loaded.AllCategoriesText, "|@Favorite|Dessert");
    EXPECT_EQ(loaded.LastViewed, wxDateTime(14, wxDateTime::Mar, 2024))
        << "the date is stored without its time";
    EXPECT_EQ(loaded.ScaleMultiple, saved.ScaleMultiple);
    EXPECT_EQ(loaded.PictureFile1, saved.PictureFile1);

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const CIngredientLine& a = saved.Ingredients[i];
        const CIngredientLine& b = loaded.Ingredients[i];
        EXPECT_EQ(b.bHeading, a.bHeading);
        EXPECT_EQ(b.TextQty, a.TextQty);
        EXPECT_EQ(b.DblQty, a.DblQty);
        EXPECT_EQ(b.Measure, a.Measure);
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ(b.PrepNotes, a.PrepNotes);
        EXPECT_EQ(b.LineOrder, a.LineOrder);
        // Line ids start at 1 in an empty box, so the line at index 0 has id 1 and the one at
        // index 2 has id 3.
        EXPECT_EQ(b.IngredientLinesID, i + 1);
    }
    // The stored order of the categories is reversed by each save and load, as it always was.
    EXPECT_EQ(loaded.Categories.Names(), (std::vector<wxString>{"@Favorite", "Dessert"}));
}

TEST(RecipeRecord, SaveNewStoresTheNumbersAsTheyWereAlwaysWritten)
{
    CScratchBox scratch;
    CRecipe recipe = SampleRecipe();
    // Both numbers have more decimals than are stored. The yield is rounded to one, with the half
    // going up (2.25 becomes 2.3), and the taste rating to four (1.23456 becomes 1.2346).
    recipe.YieldNumber = 2.25;
    recipe.TasteRating = 1.23456;
    recipe.Source = wxString('s', 80);
    recipe.UniqueID = 4711;
    ASSERT_EQ(recipe.SaveNew(scratch.box), 0);
    // These queries need no WHERE while the box holds a single recipe; the one after the second
    // save has to name its id.
    EXPECT_DOUBLE_EQ(scratch.box.GetScalarDouble("SELECT YieldNumber FROM Recipes"), 2.3);
    EXPECT_DOUBLE_EQ(scratch.box.GetScalarDouble("SELECT TasteRating FROM Recipes"), 1.2346);
    EXPECT_EQ(scratch.box.GetScalarString("SELECT Source FROM Recipes"), wxString('s', 80)) << "stored whole";
    EXPECT_EQ(scratch.box.GetScalarInt("SELECT Color FROM Recipes"), 1);
    // The column keeps a full date and time text, with the sample's 9:30 replaced by zeros.
    EXPECT_EQ(scratch.box.GetScalarString("SELECT LastViewed FROM Recipes"), "2024-03-14 00:00:00");
    EXPECT_EQ(scratch.box.GetScalarInt("SELECT Marked FROM Recipes"), 0);

    CRecipe unlinked = SampleRecipe();
    // Without a new title this would be refused as a copy of the first recipe, as its instructions
    // and lines are the same.
    unlinked.Title = "Another pie";
    ASSERT_EQ(unlinked.SaveNew(scratch.box), 0);
    EXPECT_EQ(scratch.box.GetScalarInt("SELECT Color FROM Recipes WHERE RecipeID = 2"), 0);
}

TEST(RecipeRecord, OnlyAWholeCopyIsRefusedAsADuplicateAndNamedInTheProgressList)
{
    CScratchBox scratch;
    CRecipe original = SampleRecipe();
    // The percent sign matters: in an SQL LIKE pattern it would match any text, and the underscore
    // in one of the candidates any single character.
    original.Instructions = "Mix 100% of the flour with the butter; then chill.";
    ASSERT_EQ(original.SaveNew(scratch.box), 0);
    // A second stored recipe, with very short instructions, for the candidates that are titled
    // like it.
    CRecipe shortOne = SampleRecipe();
    shortOne.Title = "Toast";
    shortOne.Instructions = "Toast the bread.";
    ASSERT_EQ(shortOne.SaveNew(scratch.box), 0);

    struct Case
    {
        const char* title;
        const char* instructions;
        const char* changedLineName; // the second line's name, when not the sample's
        bool duplicate;
    };
    // The rows run in order against one box, and a candidate that is not a duplicate stays stored,
    // so later rows are compared with it as well. Five of the eight are stored, which takes the
    // box from 2 recipes to 7.
    const Case cases[] = {
        // Same title, whole instructions and lines, letter case aside: a copy.
        {"MOM'S \"SUNDAY\" APPLE PIE", "mix 100% OF THE FLOUR with the butter; then chill.", nullptr, true},
        // The instructions only begin alike.
        {"Mom's \"Sunday\" Apple Pie", "Mix 100% of the flour with the butter; then chill. Bake.", nullptr,
         false},
        // Wildcards match only themselves.
        {"Mom's \"Sunday\" Apple Pie", "Mix 100_ of the flour with the butter; then chill.", nullptr, false},
        // One ingredient line differs: another recipe, though title and instructions are the same.
        {"Mom's \"Sunday\" Apple Pie", "Mix 100% of the flour with the butter; then chill.", "pears", false},
        {"Mom's \"Sunday\" Apple Pie", "Mix 100% of the flour with the butter; then chill.", "APPLES", true},
        // Short instructions no longer leave the title alone to decide.
        {"toast", "Toast the bread.", nullptr, true},
        {"Toast", "", nullptr, false},
        {"Toast too", "Toast the bread.", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title + wxString(" / ") + c.instructions);
        CScriptedPrompt prompt;
        if (c.duplicate)
            prompt.ExpectProgress();
        auto progress = c.duplicate ? prompt.BeginProgress("Import Recipes...", "", 10, true) : nullptr;
        // The callback uses the progress object without a check, and that is null for rows that
        // are not duplicates. It may therefore be handed to SaveNew only when a duplicate is
        // expected; the other rows pass an empty ProgressLine.
        const CRecipe::ProgressLine line = [&](const wxString& text) { progress->Update(1, text); };

        CRecipe candidate = SampleRecipe();
        candidate.Title = c.title;
        candidate.Instructions = c.instructions;
        if (c.changedLineName)
            candidate.Ingredients[1].Name = c.changedLineName;
        const int before = scratch.box.CountRecipes();
        const int result = candidate.SaveNew(scratch.box, c.duplicate ? line : CRecipe::ProgressLine());
        if (c.duplicate)
        {
            // The same -1 is returned when the box refuses a row, so the result alone does not
            // tell a duplicate from a failed save.
            EXPECT_EQ(result, -1);
            EXPECT_EQ(scratch.box.CountRecipes(), before);
            EXPECT_EQ(candidate.RecipeID, 0) << "the record is left as it was";
            EXPECT_EQ(prompt.ProgressTexts(),
                      std::vector<wxString>{"Duplicate found: " + wxString(c.title) + ".  Not added."});
        }
        else
        {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(scratch.box.CountRecipes(), before + 1);
        }
    }
}

TEST(RecipeRecord, NewIdsFollowTheExistingMaximum)
{
    CScratchBox scratch;
    // Execute answers 1 for success, not a count of rows: a two-row insert and a CREATE TRIGGER
    // give 1 in other tests too.
    ASSERT_EQ(scratch.box.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (41, 'old')"), 1);
    ASSERT_EQ(
        scratch.box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID) VALUES (57, 41)"), 1);
    CRecipe recipe = SampleRecipe();
    ASSERT_EQ(recipe.SaveNew(scratch.box), 0);
    EXPECT_EQ(recipe.RecipeID, 42);
    CADORecordset rs(&scratch.box);
    ASSERT_TRUE(rs.Open("SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = 42 ORDER BY 1"));
    std::vector<int> ids;
    // emplace_back returns a reference to the new element, which GetFieldValue fills at once,
    // before the next growth of the vector could move it.
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
        rs.GetFieldValue(0, ids.emplace_back());
    EXPECT_EQ(ids, (std::vector<int>{58, 59, 60}));
}

TEST(RecipeRecord, AFailureInTheMiddleOfASaveLeavesTheBoxAsItWas)
{
    struct Case
    {
        const char* trigger;
    };
    // RAISE(ABORT) undoes only the statement that fired the trigger. Rows written earlier in the
    // same save go away only if SaveNew rolls back its own transaction, which is what the second
    // case depends on.
    const Case cases[] = {
        // The recipe row is refused: no line may be written under its id.
        {"CREATE TRIGGER Refuse BEFORE INSERT ON Recipes BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        // The third line is refused after the row and two lines went in.
        {"CREATE TRIGGER Refuse BEFORE INSERT ON IngredientLines WHEN NEW.Name = 'sugar' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trigger);
        // Each case needs a fresh box, because both triggers have the same name and the counts
        // below start from nothing.
        CScratchBox scratch;
        CRecipe first = SampleRecipe();
        first.Title = "Already here";
        ASSERT_EQ(first.SaveNew(scratch.box), 0);
        // The trigger is created after the first save, since it would refuse that recipe as well.
        ASSERT_EQ(scratch.box.Execute(c.trigger), 1);

        CRecipe recipe = SampleRecipe();
        EXPECT_EQ(recipe.SaveNew(scratch.box), -1);
        EXPECT_EQ(recipe.RecipeID, 0);
        // What remains is the first recipe with its three lines.
        EXPECT_EQ(Count(scratch.box, "Recipes"), 1);
        EXPECT_EQ(Count(scratch.box, "IngredientLines"), 3);
        // A transaction left open here would swallow later saves, which would then nest in it and
        // be lost with it.
        EXPECT_EQ(scratch.box.TransactionDepth(), 0);
    }
}

TEST(RecipeRecord, SaveNewNestsInTheCallersTransaction)
{
    CScratchBox scratch;
    {
        // The outer transaction; leaving its scope without a commit rolls back everything saved
        // inside.
        CDbTransaction batch(scratch.box);
        ASSERT_TRUE(batch.IsActive());
        for (int i = 1; i <= 3; ++i)
        {
            CRecipe recipe = SampleRecipe();
            // Different titles keep the three from being refused as copies of each other.
            recipe.Title = wxString::Format("Pie %d", i);
            ASSERT_EQ(recipe.SaveNew(scratch.box), 0);
            EXPECT_EQ(recipe.RecipeID, i);
        }
        CRecipe duplicate = SampleRecipe();
        duplicate.Title = "Pie 2";
        EXPECT_EQ(duplicate.SaveNew(scratch.box), -1) << "a recipe of the same batch counts";
        // The batch is not committed.
    }
    // Three saves reported success, yet nothing is left: a nested SaveNew does not make its rows
    // permanent by itself.
    EXPECT_EQ(Count(scratch.box, "Recipes"), 0);
    EXPECT_EQ(Count(scratch.box, "IngredientLines"), 0);
}

TEST(RecipeRecord, LoadRecipeReadsScaleZeroAsOneAndLeavesTheRecordOnFailure)
{
    CScratchBox scratch;
    // One row with scale 0 and one with none. LastViewed is not given either, so it is loaded as
    // an invalid date.
    ASSERT_EQ(scratch.box.Execute("INSERT INTO Recipes (RecipeID, Title, ScaleMultiple) VALUES (1, 'a', 0), "
                                  "(2, 'b', NULL)"),
              1);
    for (int id : {1, 2})
    {
        CRecipe recipe;
        ASSERT_EQ(scratch.box.LoadRecipe(id, recipe), 1);
        // A constructed record has scale 0.0, so the 1.0 must come from the load.
        EXPECT_EQ(recipe.ScaleMultiple, 1.0) << id;
        EXPECT_FALSE(recipe.LastViewed.IsValid()) << "never viewed";
    }
    // No recipe 3 exists. The record is filled beforehand so that a failed load that cleared or
    // half filled it would show.
    CRecipe recipe = SampleRecipe();
    EXPECT_EQ(scratch.box.LoadRecipe(3, recipe), -1);
    EXPECT_EQ(recipe.Title, SampleRecipe().Title);
    scratch.box.Close();
    EXPECT_EQ(scratch.box.LoadRecipe(1, recipe), -1) << "a closed box loads nothing";
    EXPECT_EQ(recipe.Title, SampleRecipe().Title);
}

TEST(RecipeRecord, TheContextIsBuiltOnATemporaryDataFolder)
{
    CTempDir home;
    const wxString data = home.File("My Panlark Recipes/Data");
    // wxPATH_MKDIR_FULL creates the missing parents too, so the folder for the box file below
    // exists as well.
    ASSERT_TRUE(wxFileName::Mkdir(data, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(panlark::CreateSupportDatabaseFile(GetSupportDatabasePath(data)));
    {
        // The inner scope ends this connection before the context opens the same file.
        CSupportDB support;
        ASSERT_TRUE(support.OpenSupportDatabase(GetSupportDatabasePath(data)));
        ASSERT_EQ(support.Execute(
                      "INSERT INTO Measures (ID, Measure) VALUES (1, 'tbsp'), (2, 'cup'), (3, 'clove')"),
                  1);
        ASSERT_EQ(support.Execute("INSERT INTO IngredientMasterTable (ID, KeywordText) VALUES (1, 'sugar'), "
                                  "(2, 'brown sugar'), (3, 'egg')"),
                  1);
    }
    const wxString boxPath = home.File("My Panlark Recipes/standard.crb");
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(boxPath));

    // Declared before the context, which keeps using it, so that it is destroyed after it.
    CScriptedPrompt prompt;
    CAppContext context(&prompt);
    EXPECT_EQ(&context.Prompt(), &prompt);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, 0);
    EXPECT_TRUE(context.Templates().NutritionFacts.empty());
    // The data folder is derived from this setting, so it has to be set before
    // OpenSupportDatabase, which takes no path.
    context.Settings().MyPanlarkRecipes = home.File("My Panlark Recipes");
    EXPECT_EQ(context.Settings().GetDataFolder(), data);

    ASSERT_TRUE(context.OpenSupportDatabase());
    std::vector<wxString> measures;
    for (const panlark::CFillRow& row : context.Measures())
        measures.push_back(row.text);
    // The database's measures, and the units the program writes or weighs that it lacks.
    for (const char* measure : {"clove", "cup", "tbsp"})
        EXPECT_EQ(std::count(measures.begin(), measures.end(), measure), 1) << measure;
    for (const wxString& measure : panlark::MeasuresWrittenOrWeighed())
        EXPECT_TRUE(CIngredientLine::IsKnownMeasure(measure, context.Measures())) << measure;
    // Letter case and a closing dot do not matter: "Tbsp." is matched by the stored "tbsp".
    EXPECT_TRUE(CIngredientLine::IsKnownMeasure("Tbsp.", context.Measures()));
    EXPECT_FALSE(CIngredientLine::IsKnownMeasure("sprig", context.Measures()));
    ASSERT_EQ(context.IngredientKeywords().size(), 3u);
    // The order is neither that of insertion nor the alphabet: longer texts come first, "brown
    // sugar", "sugar", "egg", so a scan from the front meets "brown sugar" before the "sugar"
    // inside it.
    EXPECT_EQ(context.IngredientKeywords()[0].text, "brown sugar");
    EXPECT_EQ(context.IngredientKeywords()[0].id, 2);
    EXPECT_EQ(context.IngredientKeywords()[2].text, "egg");

    CRecipeDB& box = context.RecipeBox();
    // The path comes first, as the connection string is asked for after it.
    box.SetDatabasePath(boxPath);
    ASSERT_TRUE(box.Open(box.GetConnectionString()));
    CRecipe& current = context.CurrentRecipe();
    current = SampleRecipe();
    ASSERT_EQ(current.SaveNew(box), 0);
    // Reset empties the lines, so the measure checked at the end can only come from the box.
    current.Reset();
    ASSERT_EQ(box.LoadRecipe(1, current), 1);
    box.LoadIngredientLines(1, current.Ingredients);
    EXPECT_EQ(current.Ingredients[1].Measure, "lb") << "the record holds the box's measure";
}

} // namespace recipe_record_test
