// Archives as people wrote them arrive whole: each row imports one small file of
// tests/fixtures/<format>/archive through the import command into a new box and reads every
// recipe back from the box, field by field.

#include "core/db/ADORecordset.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include "TestPaths.h"
#include <functional>

namespace archive_fidelity_test
{

namespace
{

using panlark::test::CScriptedPrompt;

// One archive file and the whole text its import must leave. The three fields are plain pointers
// to literals, and adjacent literals join: a comma dropped between two fields still compiles, but
// shifts the fields and leaves the last one null.
struct Row
{
    // The rule of the format that the file exercises. It is printed only with a failure, through
    // SCOPED_TRACE, so it should read as the rule that was broken.
    const char* caption;
    const char* file;     // under tests/fixtures/<format>/archive
    // Check reads it as UTF-8. The line ends that Dump writes are a bare "\n", while those inside
    // instructions stand as the box holds them, "\r\n" in the rows with ruled lines.
    const char* expected; // every recipe of the box as Dump writes it, in the order stored
};

// Check drives a row from file to comparison, and Dump turns the box into one text, so that a lost
// line, a shifted field or a surplus recipe shows up as a difference in a single string.
class ArchiveFidelity : public panlark::test::ImportFixture
{
protected:
    // A recipe a paragraph: the title, "yield: text|number|unit", "categories: a,b" (sorted), a line per
    // ingredient ("quantity|unit|name|preparation", a heading as "[name]"), then the instructions
    // and the notes when there are any.
    wxString Dump()
    {
        // Asked of the context on each call, because Check opens another box before each row.
        CRecipeDB& box = context.RecipeBox();
        wxString all;
        CADORecordset ids(&box);
        // The order is part of the result: a file with several recipes must give them in the order
        // of the expected text, which only a sorted query guarantees.
        EXPECT_TRUE(ids.Open("SELECT RecipeID FROM Recipes ORDER BY RecipeID"));
        for (; !ids.IsEof(); ids.MoveNext())
        {
            int id = 0;
            ids.GetFieldValue(0, id);
            // A new recipe for each ID, so that no ingredient or category of the one before can
            // stay in the collections filled below.
            CRecipe recipe;
            // This call must find exactly one recipe. The ingredients and categories come from
            // calls of their own, whose results are not tested here: what they fail to load is
            // missing from the text and fails the comparison instead.
            EXPECT_EQ(box.LoadRecipe(id, recipe), 1);
            box.LoadIngredientLines(id, recipe.Ingredients);
            box.LoadCategories(id, recipe.Categories);
            wxString text = recipe.Title + "\n";
            // Text, number and unit are written side by side because they can differ. "%g" drops
            // trailing zeros, so 4.0 shows as "4" and 1.5 as "1.5". It keeps six digits, so "1/3
            // cup|0.3|cup" says that the number held is 0.3; a full third would show as 0.333333.
            text << "yield: " << recipe.YieldText << "|" << wxString::Format("%g", recipe.YieldNumber) << "|"
                 << recipe.YieldUnit << "\n";
            // LoadCategories need not return the names in the order they were stored
            // (TagsDialogModelTest reads them back reversed), so they are sorted in a copy and the
            // expected text lists them alphabetically.
            wxArrayString categories(recipe.Categories.Names().size(), recipe.Categories.Names().data());
            categories.Sort();
            // The '\0' turns off wxJoin's escaping, which would otherwise put a backslash before a
            // comma inside a name. With no categories the line is still written and ends in the
            // blank after the colon, as the MasterCook rows expect.
            text << "categories: " << wxJoin(categories, ',', '\0') << "\n";
            // The quantity is the text, not DblQty, so "1 1/2" has to arrive as written. Empty
            // fields keep their bars: salt with neither amount nor unit nor preparation is
            // "||Salt|", which shows a name that slipped into the wrong field.
            for (const CIngredientLine& line : recipe.Ingredients.Lines())
                text << (line.bHeading
                             ? "[" + line.Name + "]"
                             : line.TextQty + "|" + line.Measure + "|" + line.Name + "|" + line.PrepNotes)
                     << "\n";
            // Left out when empty, so an expected text without this label also states that nothing
            // landed in the instructions.
            if (!recipe.Instructions.empty())
                text << "instructions: " << recipe.Instructions << "\n";
            // The same holds for notes: "Fruit Punch" has them because its second yield, 2.5
            // liters, is kept there beside the 8 servings.
            if (!recipe.Notes.empty())
                text << "notes: " << recipe.Notes << "\n";
            // Each recipe's text ends in a line end already, so one more gives the empty line
            // between two recipes, and none stands before the first. A box without recipes gives
            // an empty string.
            all << (all.empty() ? "" : "\n") << text;
        }
        return all;
    }

    // Each row's file imported by the command into a box of its own.
    void Check(const char* format, const std::function<void(const wxString& path)>& import,
               std::initializer_list<Row> rows)
    {
        // A failed ASSERT below returns from Check, so the remaining rows are not run; a failed
        // EXPECT lets them go on.
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.caption);
            // This must succeed before the import runs, or the file would not go into an empty box
            // and Dump would show other recipes too. The number makes the names Archive1, Archive2
            // and so on.
            ASSERT_TRUE(OpenNewBox(wxString::Format("Archive%d", ++m_boxes)));
            // Scripted before the import, which is to show its progress and then a report.
            prompt.ExpectProgress().ExpectReport();
            import(wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/" + format + "/archive/" + row.file);
            // Fails the row when the import ended without showing one of the two.
            prompt.VerifyAllMet();
            // Tested first because the next line reads through it.
            ASSERT_TRUE(prompt.LastReport());
            // The report must hold no lines at all: a row fails on any message, even when every
            // recipe arrived as expected.
            EXPECT_EQ(prompt.LastReport()->lines, std::vector<wxString>{}) << "the import's messages";
            EXPECT_EQ(Dump(), wxString::FromUTF8(row.expected));
        }
    }

    // Counts the boxes opened within one test. GoogleTest builds a new fixture object for each
    // TEST_F, so every test starts again at Archive1.
    int m_boxes = 0;
};

// Text is compared blank for blank: the row with box-drawn rules expects the two blanks before
// "Brown" and between "until" and "tender" to survive, and spells the non-breaking space as an
// escape so that it can be told from an ordinary one. Rows with several recipes in one file also
// prove where the importer parts them.
TEST_F(ArchiveFidelity, MealMaster)
{
    // The command object is made anew for each file, after Check has opened that row's box. Check
    // calls the lambda only while it runs, so capturing this is enough.
    Check("mealmaster",
          [this](const wxString& path) { CImportCommands(context).ImportMealMasterWithProgress(path); },
          {
              {"a name that begins with \"-\" after an amount and a unit is an ingredient of its own",
               "dash-name.mmf",
               "Chicken Soup\nyield: 4 servings|4|servings\ncategories: Soups\n1|lb|Chicken wings|\n"
               "1/2|c|Chicken stock|\n1||Onion|chopped\ninstructions: Simmer for an hour.\n"},
              {"a preparation that only a continuation gives has no blank in front", "continued-note.mmf",
               "Spinach Salad\nyield: 2 servings|2|servings\ncategories: Salads\n"
               "1|lb|Spinach|washed and dried\n2|tb|Olive oil|\ninstructions: Toss.\n"},
              {"amounts in nine columns, units in columns 11-12, names from column "
               "14, two empty lines "
               "under the header",
               "wide-columns.mmf",
               "Quick Ginger Chicken\nyield: 4 Servings|4|Servings\ncategories: "
               "Chicken,Chinese\n"
               "4||Chicken breasts|skinned\n3|TB|Cornstarch|\n1 "
               "1/2|ts|Sugar|\n1/4|c|Soy sauce|\n||Salt|\n"
               "instructions: Cut the chicken into strips.\n"},
              {"each recipe in its own layout, with headings of either style and a \"-\" "
               "continuation in the wide one",
               "mixed-layouts.mmf",
               "Lemon Tart\nyield: 8 servings|8|servings\ncategories: Desserts,Pies\n[PASTRY]\n"
               "1 1/2|c|Flour|\n1/2|c|Butter|cold and cut into small pieces to be rubbed into the flour\n"
               "[FILLING]\n3||Eggs|\n1|c|Sugar|\ninstructions: Bake the pastry blind, fill and bake at "
               "325F.\n\n"
               "Pea Soup\nyield: 4 servings|4|servings\ncategories: Soups\n[SOUP]\n1|lb|Split peas|\n"
               "2|qt|Water|\ninstructions: Simmer for two hours.\n"},
              {"\":\" in the amount columns of the wide layout continues the line "
               "before",
               "wide-colon-continuation.mmf",
               "Ginger Chicken\nyield: 4 Servings|4|Servings\ncategories: Chicken\n"
               "4||Chicken breasts|skinned and boned\n3|TB|Cornstarch|\n"
               "instructions: Toss the chicken with the cornstarch.\n"},
              {"\".\" in the amount columns of the usual layout continues the line "
               "before",
               "dot-continuation.mmf",
               "Bean Soup\nyield: 6 servings|6|servings\ncategories: Soups\n"
               "1|lb|Navy beans|soaked overnight\n2|qt|Water|\n"
               "instructions: Simmer the beans in the water.\n"},
              {"any number of empty lines under the header", "empty-lines-after-header.mmf",
               "Plain Rice\nyield: 4 servings|4|servings\ncategories: Side "
               "dishes\n1|c|Rice|\n2|c|Water|\n"
               "instructions: Simmer for twenty minutes.\n"},
              {"code page 437: box-drawn rules, degrees, a half and the PC's "
               "non-breaking space",
               "cp437-box-drawing.mmf",
               "Pot Roast\nyield: 6 servings|6|servings\ncategories: "
               "Beef\n3|lb|Beef chuck roast|\n"
               "2||Onions|sliced\ninstructions: "
               "────────────────────────────────────────────────────────────\r\n"
               "  Brown the roast. Bake at 350°F for 2½ hours, until  tender. Let "
               "stand 10\u00A0minutes.\r\n"
               "────────────────────────────────────────────────────────────\n"},
              {"code page 850: the letters code page 437 lacks", "cp850-letters.mmf",
               "Feijão Com Limões\nyield: 4 servings|4|servings\ncategories: "
               "Beans\n2|c|Feijão preto|\n"
               "2||Limões|\ninstructions: Cozinhe a 180°C por ¾ de hora.\n"},
              {"Windows-1252 stays Windows-1252", "cp1252-letters.mmf",
               "Café Brûlé\nyield: 4 servings|4|servings\ncategories: "
               "Desserts\n2|c|Crème fraîche|\n"
               "1/2|c|Sugar|\ninstructions: Don’t boil; bake at 325°F for ½ "
               "hour.\n"},
              {"an archive of code page 437 joined with a recipe written on Windows: that recipe's "
               "own bytes are read in Windows-1252; a letter that reads alike in both keeps 437",
               "joined-code-pages.mmf",
               "Pot Roast\nyield: 6 servings|6|servings\ncategories: Beef\n3|lb|Beef chuck roast|\n"
               "2||Onions|sliced\ninstructions: Brown the roast. Bake at 350°F for 2 hours and serve with "
               "café au lait.\r\n────────────────────────────────────────\r\n"
               "╒══════════════════════════════════════╕\n\n"
               "Crème Brûlée\nyield: 4 servings|4|servings\ncategories: Desserts\n2|c|Heavy cream|\n"
               "1/2|c|Sugar|\ninstructions: Bake at 325°F for ½ hour and chill the crème overnight.\n\n"
               "Apfelkuchen\nyield: 8 servings|8|servings\ncategories: Desserts\n4||Apples|sliced\n"
               "instructions: The cake of the bakery on the Hauptstraße.\n"},
              {"\"-\" lines with no line before them to continue are ingredients of their own, in the "
               "amount field or at the text, under a heading or not",
               "dash-list.mmf",
               "Honey Walnuts\nyield: 4 servings|4|servings\ncategories: Snacks\n||walnuts|\n||honey|\n"
               "||salt|to taste\ninstructions: Toss the walnuts with the honey and salt, and roast them.\n\n"
               "Trail Mix\nyield: 6 servings|6|servings\ncategories: Snacks\n[MIX]\n||peanuts|\n"
               "||raisins, golden|\ninstructions: Mix everything.\n"},
              {"\".\" where the ingredient text begins continues the line before, in either column",
               "text-column-dots.mmf",
               "Almond Green Beans\nyield: 4 servings|4|servings\ncategories: Vegetables\n"
               "1|lb|Green beans|\n1/2|c|Sliced almonds|toasted and chopped\n2|tb|Butter|\n"
               "instructions: Toss the beans with the butter and the almonds.\n\n"
               "Spiced Walnuts\nyield: 4 servings|4|servings\ncategories: Snacks\n1|c|Walnuts|toasted\n"
               "1|ts|Cinnamon|\n2|tb|Honey|warmed\n1|pn|Salt|\n"
               "instructions: Toss the walnuts with the honey and the spices.\n"},
              {"a Ctrl+Z inside the title is dropped and the title kept whole; one before the next "
               "part's header line still parts the two",
               "ctrlz-in-title.mmf",
               "Apple Crumble\nyield: 6 servings|6|servings\ncategories: Desserts\n6||Apples|sliced\n"
               "1|c|Flour|\ninstructions: Bake until golden.\n\n"
               "Rice Pudding\nyield: 4 servings|4|servings\ncategories: Desserts\n1|c|Rice|\n1|qt|Milk|\n"
               "instructions: Simmer until thick.\n"},
              {"printer codes after an end mark: the recipe after them is read", "printer-codes.mmf",
               "Oat Porridge\nyield: 4 servings|4|servings\ncategories: Breakfast\n1|c|Rolled oats|\n"
               "2|c|Water|\ninstructions: Simmer for five minutes.\n\n"
               "Green Salad\nyield: 4 servings|4|servings\ncategories: Salads\n1|hd|Lettuce|\n"
               "3|tb|Vinaigrette|\ninstructions: Toss the lettuce with the dressing.\n"},
          });
}

// Yield text and number are tested apart: "0.3 pounds" and "1/3 cup" share the number 0.3 but keep
// their own text. In the inch-mark rows, a mark inside a name must not cut it short: celery, in 2"
// lengths stays whole in the name with no preparation, while cut in 1" pieces arrives as the
// preparation of the carrots.
TEST_F(ArchiveFidelity, MasterCookXml)
{
    // "mx2" names the fixture folder, so the first row reads
    // tests/fixtures/mx2/archive/yield-numbers.mx2.
    Check(
        "mx2", [this](const wxString& path) { CImportCommands(context).ImportMasterCookXml(path, false); },
        {
            {"yields written as the program writes a quantity", "yield-numbers.mx2",
             "Banana Bread\nyield: 2 loaves|2|loaves\ncategories: \n\n"
             "Hot Cocoa\nyield: 1 1/2 cups|1.5|cups\ncategories: \n\n"
             "Smoked Ham\nyield: 0.3 pounds|0.3|pounds\ncategories: \n\n"
             "Pesto\nyield: 1/3 cup|0.3|cup\ncategories: \n\n"
             "Fruit Punch\nyield: 8 Servings|8|Servings\ncategories: \nnotes: "
             "Yield: 2.5 liters\n"},
            {"inch marks inside attribute values: a title, a unit-less line, several in one recipe; "
             "and one in a preparation's text",
             "inch-marks.mx2",
             "8\" Round Layer Cake\nyield: 12 Servings|12|Servings\ncategories: \n2||round cake pans, 8\"|\n"
             "2|cups|flour|\ninstructions: Bake in the pans for 30 minutes.\n\n"
             "Celery Boats\nyield: 4 Servings|4|Servings\ncategories: \n3||celery, in 2\" lengths|\n"
             "4|ounces|cream cheese|softened\n2|slices|bacon, cut in 1/2\" pieces|\n"
             "instructions: Fill the celery with the cheese and top with the bacon.\n\n"
             "Glazed Carrots\nyield: 4 Servings|4|Servings\ncategories: \n1|pounds|carrots|cut in 1\" "
             "pieces\n"
             "2|tablespoons|butter|\ninstructions: Cook the carrots in the butter until glazed.\n"},
        });
}

} // namespace

} // namespace archive_fidelity_test
