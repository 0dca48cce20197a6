#include "core/exchange/ImportCommands.h"

#include "core/exchange/ImportFixture.h"
#include "core/xml/Markup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace pkx_import_test
{

namespace
{

using Answer = CUserPrompt::Answer;
using Kind = panlark::test::CScriptedPrompt::Kind;

// The box joins a recipe's categories last one first, so they load in the reverse order.
std::vector<wxString> AsLoaded(std::vector<wxString> names)
{
    std::reverse(names.begin(), names.end());
    return names;
}

class PkxImport : public panlark::test::ImportFixture
{
protected:
    static CRecipe Recipe(const wxString& title)
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.Instructions = "Mix everything for " + title + " and bake it until golden.";
        recipe.Ingredients.AddLine(false, "", "c", "flour", "sifted", 2.0, -1, 0.0, -1, false);
        recipe.Categories.Add("Baking");
        return recipe;
    }

    wxString WriteFile(const wxString& name, const wxString& document)
    {
        const wxString path = temp.File(name);
        EXPECT_TRUE(panlark::WriteMarkupFile(document, path));
        return path;
    }

    // The recipe of that title as the box gives it back.
    CRecipe Stored(const wxString& title)
    {
        CRecipeDB& box = context.RecipeBox();
        const int id = box.QueryInteger("SELECT RecipeID FROM Recipes WHERE Title = ?", {title}, -1);
        CRecipe recipe;
        EXPECT_EQ(box.LoadRecipe(id, recipe), 1) << title;
        box.LoadIngredientLines(id, recipe.Ingredients);
        box.LoadCategories(id, recipe.Categories);
        return recipe;
    }

    wxString Titles(CRecipeDB& box)
    {
        return box.GetScalarString(
            "SELECT group_concat(Title, ',') FROM (SELECT Title FROM Recipes ORDER BY RecipeID)");
    }
};

TEST_F(PkxImport, CollectionStoresAllButTheDuplicateAndReportsIt)
{
    CRecipe existing = Recipe("Rye Bread");
    ASSERT_EQ(existing.SaveNew(context.RecipeBox()), 0);
    const wxString path =
        WriteFile("three.pkx", "<PKX>\r\n" + Recipe("Oat Bread").ToXml() + Recipe("Rye Bread").ToXml() +
                                   Recipe("Corn Bread").ToXml() + "</PKX>\r\n");
    prompt.ExpectProgress().ExpectReport("2 recipes were imported from three.pkx.");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false), 0);

    EXPECT_EQ(Titles(context.RecipeBox()), "Rye Bread,Oat Bread,Corn Bread");
    ASSERT_TRUE(prompt.LastReport());
    EXPECT_EQ(prompt.LastReport()->lines, std::vector<wxString>{"Duplicate found: Rye Bread.  Not added."});
    EXPECT_EQ(hooks.calls, std::vector<wxString>{"ImportComplete"});
    EXPECT_EQ(prompt.ProgressMessages(), std::vector<wxString>{"Duplicate found: Rye Bread.  Not added."});
    EXPECT_EQ(prompt.ProgressTexts(),
              (std::vector<wxString>{"Importing Oat Bread", "Importing Rye Bread", "Importing Corn Bread"}));
    EXPECT_TRUE(prompt.Texts(Kind::Message).empty());
    // The lines and categories came along.
    const int corn =
        context.RecipeBox().GetScalarInt("SELECT RecipeID FROM Recipes WHERE Title = 'Corn Bread'");
    CIngredientCollection lines;
    EXPECT_EQ(context.RecipeBox().LoadIngredientLines(corn, lines), 1);
    EXPECT_EQ(lines[0].PrepNotes, "sifted");
}

TEST_F(PkxImport, CollectionCutInsideItsThirdRecipeKeepsTheFirstTwoAndReportsTheRest)
{
    const wxString whole = "<PKX>\r\n" + Recipe("Oat Bread").ToXml() + Recipe("Rye Bread").ToXml() +
                           Recipe("Corn Bread").ToXml() + "</PKX>\r\n";
    const size_t cut = whole.find("<INSTRUCTIONS>", whole.find("Corn Bread"));
    ASSERT_NE(cut, wxString::npos);
    const wxString path = WriteFile("cut.pkx", whole.Left(cut));
    prompt.ExpectProgress().ExpectReport("2 recipes were imported from cut.pkx.");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false), 0);
    EXPECT_EQ(Titles(context.RecipeBox()), "Oat Bread,Rye Bread");
    EXPECT_EQ(prompt.LastReport()->lines,
              std::vector<wxString>{"The file ends part-way through Corn Bread.  Not added."});
}

TEST_F(PkxImport, RecipeElementWithAttributesIsRead)
{
    wxString first = Recipe("Oat Bread").ToXml();
    first.Replace("<RECIPE>", "<RECIPE id=\"7\" source=\"club\">");
    const wxString path = WriteFile("attributes.pkx", "<PKX version=\"2\">\r\n" + first +
                                                          Recipe("Rye Bread").ToXml() + "</PKX>");
    prompt.ExpectProgress().ExpectReport("2 recipes were imported from attributes.pkx.");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false), 0);
    EXPECT_EQ(Titles(context.RecipeBox()), "Oat Bread,Rye Bread");
    EXPECT_TRUE(prompt.LastReport()->lines.empty());
}

TEST_F(PkxImport, SingleRecipeEndsWithItsMessage)
{
    // The title as typed, one apostrophe.
    const wxString path = WriteFile("pie.pkx", Recipe("O'Brien's Pie").ToXml());
    prompt.ExpectProgress().ExpectMessage(Answer::Ok);
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false), 0);
    ASSERT_EQ(prompt.Texts(Kind::Message).size(), 1u);
    EXPECT_EQ(prompt.Texts(Kind::Message)[0],
              "** O'Brien's Pie ** has been successfully imported to your recipe box Family.  "
              "You may need to refresh to view it.");
    EXPECT_EQ(prompt.AllShown().back().caption, "Import Complete");
    EXPECT_EQ(prompt.AllShown().back().sound, "MALLETG");
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 1);

    // The same file again: it exists, nothing is stored.
    prompt.ExpectProgress().ExpectMessage(
        Answer::Ok, "** O'Brien's Pie ** already exists in this recipe box.  Import cancelled.");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false), 0);
    EXPECT_EQ(prompt.AllShown().back().caption, "Import Cancelled");
    EXPECT_EQ(prompt.AllShown().back().sound, "MALLETG");
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 1);
}

// A recipe of the box sent out as a file and read back is the recipe the box holds, although the
// file is read with LFs where the box's instructions have CR LFs (as imported recipes have them).
TEST_F(PkxImport, ARecipeOfTheBoxReadBackFromItsFileIsADuplicate)
{
    CRecipe existing = Recipe("Rye Bread");
    existing.Instructions = "Mix the flours.\r\nKnead for ten minutes.\r\n\r\nBake for an hour.";
    ASSERT_EQ(existing.SaveNew(context.RecipeBox()), 0);
    const CRecipe stored = Stored("Rye Bread");
    prompt.ExpectProgress().ExpectMessage(
        Answer::Ok, "** Rye Bread ** already exists in this recipe box.  Import cancelled.");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(WriteFile("rye.pkx", stored.ToXml()), false),
              0);
    prompt.ExpectProgress().ExpectReport();
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(
                  WriteFile("rye-collection.pkx", "<PKX>\r\n" + stored.ToXml() + "</PKX>\r\n"), false),
              0);
    EXPECT_EQ(prompt.LastReport()->lines, std::vector<wxString>{"Duplicate found: Rye Bread.  Not added."});
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 1);
}

// Texts longer than the box keeps are said in the closing message as every import says them: the
// recipe, the field and the text; a line that fits is not named.
TEST_F(PkxImport, SingleRecipeSaysWhichIngredientTextsTheBoxCut)
{
    CRecipe recipe = Recipe("Long Lines Stew");
    const wxString name('n', 51);
    const wxString measure('m', 21);
    const wxString note('p', 65);
    recipe.Ingredients.AddLine(false, "", measure, name, note, 2.0, -1, 0.0, -1, false);
    const wxString path = WriteFile("stew.pkx", recipe.ToXml());
    prompt.ExpectProgress().ExpectMessage(Answer::Ok);
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false), 0);
    ASSERT_EQ(prompt.Texts(Kind::Message).size(), 1u);
    EXPECT_EQ(prompt.Texts(Kind::Message)[0],
              "** Long Lines Stew ** has been successfully imported to your recipe box Family.  You may "
              "need to refresh to view it.\n\nLong Lines Stew: the ingredient unit \"" +
                  measure + "\" was cut to 20 characters.\n\nLong Lines Stew: the ingredient name \"" + name +
                  "\" was cut to 50 characters.\n\nLong Lines Stew: the ingredient preparation note \"" +
                  note + "\" was cut to 64 characters.");
    EXPECT_EQ(context.RecipeBox().GetScalarString("SELECT Name FROM IngredientLines WHERE Measure LIKE 'm%'"),
              name.Left(50));
}

// A recipe with every field the file carries filled goes out through the writer and comes back
// through the import whole.
TEST_F(PkxImport, ARecipeWrittenToAFileComesBackWhole)
{
    CRecipe written;
    written.Title = wxString::FromUTF8("Zoë's \"Best\" <Pie> & @Home €5");
    written.YieldNumber = 6.5;
    written.Instructions =
        wxString::FromUTF8("Heat to < 200 & > 150 °C.\n\n  Mail me @ home; it's \"done\".\n\tServe ⅓.");
    written.Cuisine = "Tex <Mex> & more";
    written.PrimaryIngredient = "Ham @ 20%";
    written.YieldText = "6 1/2 \"big\" pies";
    written.YieldUnit = "pie's";
    written.SubHead = wxString::FromUTF8("“Quoted” – dashes…");
    written.Notes = wxString::FromUTF8("Crème brûlée ⅓ & ½ 🍰");
    written.TasteRating = 5.0;
    written.EffortRating = 1.0;
    written.AppearanceRating = 3.0;
    written.AffordableRating = 4.0;
    written.ActiveMinutes = 20;
    written.TotalMinutes = 6000;
    written.UniqueID = 2147483647L;
    written.Ingredients.AddLine(true, "", "", "For the <crust> & filling", "", 0.0, -1, 0.0, -1, false);
    written.Ingredients.AddLine(false, "", "c & <b>", "Mom's \"special\" mix @ 5", "sifted & cold > 4", 1.75,
                                -1, 210.5, 20081, false);
    written.Ingredients.AddLine(false, "", "g", wxString::FromUTF8("crème fraîche"), "", 113.0, -1, 113.0, -1,
                                true);
    written.Ingredients.AddLine(false, "", "tsp", "salt", "", 0.3333, -1, 0.0, -1, false);
    written.Categories.Add("@Favorite");
    written.Categories.Add("Pies & <Tarts>");
    written.Categories.Add(wxString::FromUTF8("Crème"));
    written.Categories.Add("Mom's");

    const wxString path = temp.File("whole.pkx");
    ASSERT_TRUE(panlark::WriteMarkupFile(written.ToXml(), path));
    prompt.ExpectProgress().ExpectMessage(Answer::Ok);
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false), 0);

    const CRecipe read = Stored(written.Title);
    EXPECT_EQ(read.Instructions, written.Instructions);
    for (auto field : {&CRecipe::Cuisine, &CRecipe::PrimaryIngredient, &CRecipe::YieldText,
                       &CRecipe::YieldUnit, &CRecipe::SubHead, &CRecipe::Notes})
        EXPECT_EQ(read.*field, written.*field);
    for (auto field : {&CRecipe::YieldNumber, &CRecipe::TasteRating, &CRecipe::EffortRating,
                       &CRecipe::AppearanceRating, &CRecipe::AffordableRating})
        EXPECT_DOUBLE_EQ(read.*field, written.*field);
    EXPECT_EQ(read.ActiveMinutes, written.ActiveMinutes);
    EXPECT_EQ(read.TotalMinutes, written.TotalMinutes);
    EXPECT_EQ(read.UniqueID, written.UniqueID);
    EXPECT_EQ(read.Categories.Names(), AsLoaded(written.Categories.Names()));
    ASSERT_EQ(read.Ingredients.GetCount(), written.Ingredients.GetCount());
    for (int i = 0; i < read.Ingredients.GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        const CIngredientLine& a = read.Ingredients[i];
        const CIngredientLine& b = written.Ingredients[i];
        EXPECT_EQ(a.bHeading, b.bHeading);
        EXPECT_EQ(a.TextQty, b.TextQty);
        EXPECT_EQ(a.Measure, b.Measure);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.PrepNotes, b.PrepNotes);
        EXPECT_DOUBLE_EQ(a.DblQty, b.DblQty);
        EXPECT_EQ(a.LineOrder, i + 1);
        EXPECT_EQ(a.bMetric, b.bMetric);
    }
}

TEST_F(PkxImport, DecliningTheQuestionImportsNothing)
{
    const wxString path = WriteFile("pie.pkx", Recipe("Apple Pie").ToXml());
    prompt.ExpectMessage(Answer::Cancel, "Would you like to import " + path + " into your recipe box?");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, true), -1);
    EXPECT_EQ(prompt.AllShown()[0].caption, "Import Recipe into Panlark");
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 0);
}

TEST_F(PkxImport, UnreadableFileStoresNoEmptyRecipe)
{
    const wxString path = temp.Write("broken.pkx", "<RECIPE><TITLE>Half");
    prompt.ExpectProgress().ExpectMessage(Answer::Ok, "Could not read Panlark Recipe.");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false), 0);
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 0);
}

TEST_F(PkxImport, CommandAsksForTheFileAndRefillsTheListBeforeItsMessage)
{
    CRecipe recipe = Recipe("Scones");
    recipe.PictureAddress = "   ";
    const wxString path = WriteFile("scones.pkx", recipe.ToXml());
    prompt.ExpectOpenFile(path).ExpectProgress().ExpectMessage(Answer::Ok);
    CImportCommands(context).OnImportRecipeFile();
    EXPECT_EQ(prompt.AllShown()[0].caption, "Panlark Recipe File (.pkx)");
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 1);
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ImportComplete"}));
}

TEST_F(PkxImport, StartupImportGoesIntoTheBoxChosenThroughThePrompt)
{
    const wxString path = WriteFile("scones.pkx", Recipe("Scones").ToXml());
    prompt.ExpectRecipeBox(party).ExpectProgress().ExpectMessage(Answer::Ok);
    EXPECT_TRUE(CImportCommands(context).ImportAtStartup(path));
    EXPECT_EQ(prompt.AllShown()[0].caption, "Import into Recipe Box");
    EXPECT_EQ(prompt.AllShown()[0].text, "Please choose a destination recipe box");
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), party);
    EXPECT_EQ(Titles(context.RecipeBox()), "Scones");

    CRecipeDB familyBox;
    familyBox.SetDatabasePath(family);
    familyBox.GetConnectionString();
    ASSERT_TRUE(familyBox.Open());
    EXPECT_EQ(familyBox.CountRecipes(), 0);
}

TEST_F(PkxImport, ChoosersNewRecipeBoxMakesOpensAndNamesTheBox)
{
    prompt.ExpectBoxName(std::nullopt);
    EXPECT_EQ(CImportCommands(context).NewRecipeBoxForChooser(), std::nullopt);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);

    prompt.ExpectBoxName("Imports");
    const std::optional<wxString> made = CImportCommands(context).NewRecipeBoxForChooser();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->EndsWith("Imports.crb"));
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), *made);
}

TEST_F(PkxImport, StartupImportWithoutABoxEndsTheProgram)
{
    const wxString path = WriteFile("scones.pkx", Recipe("Scones").ToXml());
    prompt.ExpectRecipeBox(std::nullopt);
    EXPECT_FALSE(CImportCommands(context).ImportAtStartup(path));
    EXPECT_EQ(hooks.calls, std::vector<wxString>{"EndProgram"});
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 0);
}

// A start-up import that brings nothing of its file into the box ends the program, which was
// started for that import; one after which the file's recipe is in the box (stored, or found
// there already) goes on in the chosen box.
TEST_F(PkxImport, StartupImportThatBringsNothingEndsTheProgram)
{
    {
        CRecipeDB partyBox;
        partyBox.SetDatabasePath(party);
        partyBox.GetConnectionString();
        ASSERT_TRUE(partyBox.Open());
        CRecipe rye = Recipe("Rye Bread");
        ASSERT_EQ(rye.SaveNew(partyBox), 0);
    }
    struct Case
    {
        const char* what;
        wxString path;
        std::function<void()> expect; // what the user is shown after the box is chosen
        bool goesOn;
    };
    const Case cases[] = {
        {"a file that is not there", temp.File("gone.pkx"), [&] { prompt.ExpectMessage(Answer::Ok); }, false},
        {"no recipe document", WriteFile("words.pkx", "Just a few words, no recipe."),
         [&] { prompt.ExpectProgress().ExpectMessage(Answer::Ok, "Could not read"); }, false},
        {"a collection without a recipe it can read",
         WriteFile("empty.pkx", "<PKX>\r\n<RECIPE>\r\n</PKX>\r\n"),
         [&] { prompt.ExpectProgress().ExpectReport(); }, false},
        {"a recipe the box holds already", WriteFile("rye.pkx", Recipe("Rye Bread").ToXml()),
         [&] { prompt.ExpectProgress().ExpectMessage(Answer::Ok, "already exists"); }, true},
        {"a new recipe", WriteFile("oat.pkx", Recipe("Oat Bread").ToXml()),
         [&] { prompt.ExpectProgress().ExpectMessage(Answer::Ok, "successfully imported"); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hooks.calls.clear();
        prompt.ExpectRecipeBox(party);
        c.expect();
        EXPECT_EQ(CImportCommands(context).ImportAtStartup(c.path), c.goesOn);
        prompt.VerifyAllMet();
        EXPECT_EQ(hooks.CallsStartingWith("EndProgram").size(), c.goesOn ? 0u : 1u);
        EXPECT_EQ(context.RecipeBox().GetDatabasePath(), party);
    }
    EXPECT_EQ(Titles(context.RecipeBox()), "Rye Bread,Oat Bread");
}

} // namespace

} // namespace pkx_import_test
