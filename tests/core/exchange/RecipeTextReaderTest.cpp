/*
 * Checks that recipe text written by the copy command can be read back, and what the reader makes
 * of a block that mail or a cook has altered. Recipes are built in memory, turned into text by
 * BuildCopyRecipeText or ToClipboardText, split into lines, changed where a test needs it and read
 * again. ReadLines hands the lines straight to the reader; the tests of whole imports write them
 * to a temporary file, run ImportExportedText and load the stored recipe by its title. Where saved
 * originals are needed as a source, they sit in a separate box, because an import refuses recipes
 * its own box already holds.
 */
#include "core/exchange/RecipeTextReader.h"
#include "core/edit/MeasureWeight.h"
#include "core/exchange/ClipboardImport.h"
#include "core/exchange/CopyRecipeText.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/RecipeTextBlock.h"
#include "core/exchange/SampleRecipes.h"
#include "core/exchange/TextImportTestSupport.h"
#include "core/recipe/Amount.h"
#include "core/recipe/Quantity.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/settings/RecipeSite.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace recipe_text_reader_test
{

// The program's own recipe text blocks read back, as the copy command writes them and as they
// come back from mail.
namespace
{

using panlark::CRecipeTextReader;
using panlark::test::TextRead;

// Supplies what the tests use without declaring it: context with the box that is imported into,
// temp for the text files, and prompt, which keeps the progress texts and messages an import
// shows. The derived class adds nothing but the suite name.
class RecipeTextReader : public panlark::test::ImportFixture
{
};

// Runs the lines through a reader with no box and no file in between, so a test sees the recipes
// and messages as the reader hands them over. The reader is built inside the lambda because it
// takes its two handlers at construction, and ReadTextLines supplies those.
TextRead ReadLines(const std::vector<wxString>& lines)
{
    return panlark::test::ReadTextLines(
        [](panlark::RecipeHandler onRecipe, panlark::MessageHandler onMessage)
        {
            return std::make_unique<CRecipeTextReader>(std::move(onRecipe), std::move(onMessage),
                                                       panlark::test::ShippedMeasures());
        },
        lines);
}

// Cuts at each \n and drops one \r before it, so CRLF and bare LF text give the same lines. The
// escape character is set to '\0' because with wxSplit's default a backslash before a line break
// would keep two lines together. Text that ends in a line break yields an empty last entry.
std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        lines.push_back(line.EndsWith("\r") ? line.Left(line.length() - 1) : line);
    return lines;
}

// Writes UTF-8 with a CRLF after each line, the last one too, so entry i of the vector is line i +
// 1 of the file. The tests that expect a line number in a message or cancel at a line rely on
// this.
std::string Joined(const std::vector<wxString>& lines)
{
    std::string text;
    for (const wxString& line : lines)
        text += line.utf8_string() + "\r\n";
    return text;
}

// Sorted, so that comparing the categories of two recipes does not depend on the order in which
// they were added or loaded. withoutTags drops the names beginning with "@", which a copied block
// leaves out.
std::vector<wxString> SortedNames(const CCategoryCollection& categories, bool withoutTags)
{
    std::vector<wxString> names;
    for (const wxString& name : categories.Names())
        if (!withoutTags || !name.StartsWith("@"))
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Fetches a stored recipe with its parts: the record, its ingredient lines and its categories come
// from separate calls. The check is an EXPECT because gtest's ASSERT macros return without a value
// and cannot stand in a function that returns a recipe. The title should occur once in the box, or
// the lookup does not say which recipe is meant.
CRecipe LoadByTitle(CRecipeDB& box, const wxString& title)
{
    CRecipe recipe;
    recipe.RecipeID = box.GetScalarInt("SELECT RecipeID FROM Recipes WHERE Title = ?", {title});
    EXPECT_EQ(box.LoadRecipe(recipe.RecipeID, recipe), 1) << title;
    box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
    box.LoadCategories(recipe.RecipeID, recipe.Categories);
    return recipe;
}

// Three recipes copied as the copy command copies them, quoted in a mail reply, imported and read
// back: every field a block carries comes back.
TEST_F(RecipeTextReader, CopiedRecipesQuotedInMailReadBackFieldForField)
{
    // The originals live in a box of their own. Saved in the box that is imported into, they would
    // be refused as duplicates.
    panlark::test::CScratchBox source;
    std::vector<CRecipe> written;
    // A heading, a note, an "@" tag, a single line break, a scale, a metric line and the web-site
    // id 12345.
    CRecipe tea = panlark::test::TeaAndToast();
    tea.Source = "Aunt May";
    // The blanks at both ends do not survive the trip; the sub-heading is compared trimmed further
    // down.
    tea.SubHead = "  A quick one  ";
    tea.ScaleMultiple = 1.5;
    tea.Instructions = "Toast the bread until golden and butter it while it is still hot.\r\nPour the tea.";
    // 250.4 g times the scale of 1.5 is 375.6, a decimal that has to survive being written as text
    // and read again.
    tea.Ingredients.AddLine(false, "", "g", "sugar", "", 250.4, -1, 0.0, -1, true);
    written.push_back(tea);
    CRecipe soup;
    soup.Title = "Lentil Soup";
    soup.Source = "Kitchen Notebook";
    soup.YieldNumber = 6;
    soup.Cuisine = "Indian";
    soup.PrimaryIngredient = "Lentils";
    // Holds both kinds of break, an empty line between paragraphs and a single line break. The
    // instructions are compared as a whole, so each must come back as it was.
    soup.Instructions = "Rinse the lentils.\r\n\r\nSimmer them for 30 minutes.\r\nSeason to taste.";
    soup.Ingredients.AddLine(false, "", "cups", "red lentils", "rinsed", 1.5, -1, 0.0, -1, false);
    soup.Ingredients.AddLine(true, "", "", "To serve", "", 0.0, -1, 0.0, -1, false);
    soup.Ingredients.AddLine(false, "", "", "lemon wedges", "", 4.0, -1, 0.0, -1, false);
    soup.Categories.Add("Soups");
    soup.Categories.Add("Vegetarian");
    // This name is expected to be missing after the import, while the two plain categories come
    // back.
    soup.Categories.Add("@Try Soon!");
    written.push_back(soup);
    CRecipe toast;
    toast.Title = "Plain Toast";
    toast.YieldNumber = 1;
    toast.Instructions = "Toast the bread.";
    toast.Ingredients.AddLine(false, "", "", "bread", "", 1.0, -1, 0.0, -1, false);
    written.push_back(toast);
    std::vector<int> ids;
    for (CRecipe& recipe : written)
    {
        recipe.RecipeID = -1;
        ASSERT_EQ(recipe.SaveNew(source.box), 0);
        // SaveNew fills in RecipeID, so the id is noted after the save and not before.
        ids.push_back(recipe.RecipeID);
    }
    // The callback turns a row of the selection into its record: it sets the id, loads the recipe
    // and says whether that worked. A row it answers with false gives no block.
    const wxString copied = panlark::BuildCopyRecipeText(
        ids.size(),
        [&](size_t row, CRecipe& record)
        {
            record.RecipeID = ids[row];
            return source.box.LoadRecipe(ids[row], record) == 1;
        },
        source.box, panlark::CRecipeSite());
    // The empty lines get the mark as well, so the reader has to recognise "> " as an empty line
    // of the block.
    std::vector<wxString> quoted;
    for (const wxString& line : SplitLines(copied))
        quoted.push_back("> " + line);

    prompt.ExpectProgress();
    panlark::CImportProgress progress(prompt);
    const panlark::CImportSummary summary =
        panlark::ImportExportedText(context.RecipeBox(), temp.Write("reply.txt", Joined(quoted)), progress,
                                    prompt, panlark::test::ShippedMeasures());
    EXPECT_EQ(summary.imported, 3);
    // Calling front() on an empty list would be undefined, but gtest evaluates the streamed part
    // only after the check has failed, and then there is a message to show.
    EXPECT_TRUE(prompt.ProgressMessages().empty()) << prompt.ProgressMessages().front();
    EXPECT_EQ(prompt.ProgressTexts(), (std::vector<wxString>{"Tea & Toast", "Lentil Soup", "Plain Toast"}));

    for (int id : ids)
    {
        // The comparison uses the recipe as the source box stores it and not the record in
        // written, so a change made by saving is not put down to the reader.
        CRecipe sent;
        ASSERT_EQ(source.box.LoadRecipe(id, sent), 1);
        source.box.LoadIngredientLines(id, sent.Ingredients);
        source.box.LoadCategories(id, sent.Categories);
        SCOPED_TRACE(sent.Title);
        const CRecipe back = LoadByTitle(context.RecipeBox(), sent.Title);
        // Trim changes the string it is called on, hence the copy. The argument true trims the
        // right end and false the left.
        EXPECT_EQ(back.SubHead, wxString(sent.SubHead).Trim(true).Trim(false));
        EXPECT_EQ(back.Source, sent.Source);
        // A block gives the yield already multiplied by the scale, so the imported recipe holds
        // the product: a yield of 4 at a scale of 1.5 would come back as "6 Servings".
        const double yield = sent.YieldNumber * sent.ScaleMultiple;
        EXPECT_DOUBLE_EQ(back.YieldNumber, yield);
        EXPECT_EQ(back.YieldText, FormatFraction(yield, 16) + " Servings");
        EXPECT_EQ(back.Cuisine, sent.Cuisine);
        EXPECT_EQ(back.PrimaryIngredient, sent.PrimaryIngredient);
        // The right side leaves the tags out and the left side does not, so a tag that slipped
        // into the block would make the two lists differ.
        EXPECT_EQ(SortedNames(back.Categories, false), SortedNames(sent.Categories, true));
        // Ends the test when the counts differ, so that the loop below does not index past the
        // lines that were read.
        ASSERT_EQ(back.Ingredients.GetCount(), sent.Ingredients.GetCount());
        for (int i = 0; i < sent.Ingredients.GetCount(); ++i)
        {
            const CIngredientLine& line = sent.Ingredients[i];
            EXPECT_EQ(back.Ingredients[i].bHeading, line.bHeading);
            EXPECT_EQ(back.Ingredients[i].Name, line.Name);
            EXPECT_EQ(back.Ingredients[i].Measure, line.Measure);
            EXPECT_EQ(back.Ingredients[i].PrepNotes, line.PrepNotes);
            // The expected amount goes the same way as the one in the block: scaled, written as
            // text and read back as a number. That allows for whatever the written form rounds
            // off.
            EXPECT_EQ(back.Ingredients[i].DblQty,
                      panlark::AmountValue(CRecipe::FormatScaledQuantity(line, sent.ScaleMultiple)));
        }
        EXPECT_EQ(back.Instructions, sent.Instructions);
        EXPECT_EQ(back.UniqueID, sent.UniqueID);
        // Not in a block: notes, ratings, times.
        EXPECT_EQ(back.Notes, "");
        EXPECT_EQ(back.TasteRating, 0.0);
        EXPECT_EQ(back.ActiveMinutes, 0);
    }
}

// Every amount a cook writes and every unit the program writes or weighs, copied as Edit > Copy
// recipe text copies them and read back by each reader of pasted text: the block's own reader (the
// clipboard's import and the text import) and Screen Import's marked ingredients. Each line comes
// back with its amount (its number, a range's or words' text), its unit and its name.
TEST_F(RecipeTextReader, EveryAmountAndUnitTheProgramWritesReadsBack)
{
    // One ingredient line as a cook types it. The expected kind and value are taken from reading
    // the amount with CAmount, so what the test fixes is that the trip through the block changes
    // neither.
    struct Line
    {
        wxString amount;
        wxString measure;
        wxString name;
    };
    // Sets close spellings side by side: 1-1/2 with a hyphen, with blanks round it and with an en
    // dash, a one-half sign, a comma before one digit and before three, ranges, and plain words.
    // In "1 (15 oz)" the bracket belongs to the amount, and "can" alone is the unit.
    std::vector<Line> lines = {
        {"2", "dl", "stock"},
        {"1/3", "dl", "stock"},
        {"1 1/2", "dl", "stock"},
        {"1-1/2", "dl", "stock"},
        {"1 - 1/2", "dl", "stock"},
        {L"1 \u2013 1/2", "dl", "stock"},
        {"0.35", "dl", "stock"},
        {L"1\u00BD", "dl", "stock"},
        {"1,5", "dl", "stock"},
        {"1,000", "g", "flour"},
        {"1 1/2-2", "dl", "stock"},
        {"1/2 - 1", "dl", "stock"},
        {"1 - 2", "dl", "stock"},
        {"1 to 1/2", "dl", "stock"},
        {"2 or 3", "", "eggs"},
        {"about 1/2", "c", "cream"},
        {"a pinch", "", "pepper"},
        {"to taste", "", "parsley"},
        {"1 (15 oz)", "can", "tomatoes"},
        {"2 (14.5-ounce)", "cans", "tomatoes"},
        {"1", "cl", "garlic"},
    };
    // Takes the units from the program's own list, so a unit added there is tested without a
    // change here.
    for (const wxString& measure : panlark::MeasuresWrittenOrWeighed())
        lines.push_back({"2", measure, "stock"});
    // All the lines go into a single recipe, so together they must not exceed what one recipe can
    // hold. New rows in the table use up this room.
    ASSERT_LE(lines.size(), static_cast<size_t>(CIngredientCollection::kMaxLines));

    // The lines as the entry row stores them: the text of a range or words as typed, a number's
    // in the program's notation.
    panlark::test::CScratchBox source;
    CRecipe written;
    written.Title = "Everything Stew";
    written.RecipeID = -1;
    for (const Line& line : lines)
    {
        // AddLine takes a plain number, which cannot carry "2 or 3" or "a pinch", so
        // KeepWrittenAmount hands the amount to the line afterwards. AddLine returns the number of
        // lines, which makes count - 1 the index of the new one.
        const panlark::CAmount amount = panlark::CAmount::Read(line.amount);
        const int count = written.Ingredients.AddLine(false, "", line.measure, line.name, "", amount.Value(),
                                                      -1, 0.0, -1, false);
        written.Ingredients[count - 1].KeepWrittenAmount(amount);
    }
    ASSERT_EQ(written.SaveNew(source.box), 0);
    const int id = written.RecipeID;
    const wxString copied = panlark::BuildCopyRecipeText(
        1,
        [&](size_t, CRecipe& record)
        {
            record.RecipeID = id;
            return source.box.LoadRecipe(id, record) == 1;
        },
        source.box, panlark::CRecipeSite());
    const std::vector<wxString> copiedLines = SplitLines(copied);

    // Shared by both ways of reading back. The ASSERT inside it leaves just this lambda, so a
    // wrong count from the first reader does not keep the second from being tried.
    const auto expectLines = [&](const CIngredientCollection& back, const char* reader)
    {
        SCOPED_TRACE(reader);
        ASSERT_EQ(back.GetCount(), static_cast<int>(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i)
        {
            const Line& line = lines[i];
            SCOPED_TRACE(line.amount + " " + line.measure + " " + line.name);
            const panlark::CAmount amount = panlark::CAmount::Read(line.amount);
            const CIngredientLine& read = back[static_cast<int>(i)];
            // The stored text is read once more because DblQty alone cannot tell a range or words
            // from a plain number.
            EXPECT_EQ(panlark::CAmount::Read(read.TextQty).GetKind(), amount.GetKind());
            EXPECT_NEAR(read.DblQty, amount.Value(), 1e-9);
            // A range or words must come back letter for letter. A plain number may return in
            // another spelling than the one typed, so its kind and value are enough.
            if (amount.KeepsItsText())
            {
                EXPECT_EQ(read.TextQty, line.amount);
            }
            EXPECT_EQ(read.Measure, line.measure);
            EXPECT_EQ(read.Name, line.name);
            EXPECT_EQ(read.PrepNotes, "");
        }
    };

    prompt.ExpectProgress();
    panlark::CImportProgress progress(prompt);
    const panlark::CImportSummary summary =
        panlark::ImportExportedText(context.RecipeBox(), temp.Write("copied.txt", Joined(copiedLines)),
                                    progress, prompt, panlark::test::ShippedMeasures());
    ASSERT_EQ(summary.imported, 1);
    expectLines(LoadByTitle(context.RecipeBox(), "Everything Stew").Ingredients, "the recipe text import");

    // Screen Import: the block's ingredient lines marked as the ingredients.
    const auto first =
        std::find(copiedLines.begin(), copiedLines.end(), panlark::recipe_text::kIngredientsHeading);
    // The loop below starts at first + 1, which needs the heading to have been found.
    ASSERT_NE(first, copiedLines.end());
    wxString marked;
    // An empty line closes the ingredients in a block, so marked ends up with the lines between
    // the heading and that empty line.
    for (auto line = first + 1; line != copiedLines.end() && !line->empty(); ++line)
        marked << *line << "\n";
    // The first field is the title and the second the marked ingredients; the others stay empty.
    const CRecipe pasted = panlark::BuildMarkedRecipe({"Everything Stew", marked, "", "", "", "", "", ""},
                                                      panlark::test::ShippedMeasures());
    expectLines(pasted.Ingredients, "Screen Import");
}

// One block changed the way a mail or a cook changes it, and what the reader makes of it.
TEST_F(RecipeTextReader, EdgesOfTheBlock)
{
    CRecipe curry;
    curry.Title = "Green Curry";
    // Comes out in the block as "1 1/2", so the reader has to put a whole number and a fraction
    // together.
    curry.YieldNumber = 1.5;
    curry.ScaleMultiple = 1.0;
    curry.Cuisine = "Indian";
    curry.PrimaryIngredient = "Chicken";
    curry.Instructions = "Fry the paste.\r\nAdd the coconut milk.";
    curry.Ingredients.AddLine(false, "", "tablespoons", "curry paste", "", 2.0, -1, 0.0, -1, false);
    curry.Ingredients.AddLine(false, "", "cups", "coconut milk", "", 1.0, -1, 0.0, -1, false);
    curry.Categories.Add("Curries");
    const std::vector<wxString> block = SplitLines(curry.ToClipboardText(panlark::CRecipeSite()));
    // Gives the index of the first line that begins with start, looked up in the unchanged block.
    // A case can use it on its copy because it does so before its one change has moved any line.
    // The text must occur in the block: otherwise the index is one past the end. The title cannot
    // be found by its first word, since blanks are written before it to centre it.
    const auto lineWith = [&](const wxString& start)
    {
        return std::find_if(block.begin(), block.end(),
                            [&](const wxString& line) { return line.StartsWith(start); }) -
               block.begin();
    };

    // One alteration of the block: change edits a copy, check looks at the recipe that was read,
    // and messages lists what the reader must report. Where messages is left out it is empty, and
    // the case then demands that the reader reports nothing.
    struct Case
    {
        const char* what;
        std::function<void(std::vector<wxString>&)> change;
        std::function<void(const CRecipe&)> check;
        std::vector<const char*> messages{};
    };
    const Case cases[] = {
        {"1 1/2 servings", [](std::vector<wxString>&) {},
         [](const CRecipe& r)
         {
             // The unaltered block, as the measure for the cases after it. The serving size is
             // kept in three forms: the number 1.5, the text with its fraction, and the unit.
             EXPECT_DOUBLE_EQ(r.YieldNumber, 1.5);
             EXPECT_EQ(r.YieldText, "1 1/2 Servings");
             EXPECT_EQ(r.YieldUnit, "Servings");
             EXPECT_EQ(r.Title, "Green Curry");
             EXPECT_EQ(r.Categories.Names(), std::vector<wxString>{"Curries"});
             EXPECT_EQ(r.Instructions, "Fry the paste.\r\nAdd the coconut milk.");
             // The recipe was given no web-site id, so the block names none and the field stays 0.
             EXPECT_EQ(r.UniqueID, 0);
         }},
        {"a quoted cuisine line without a blank",
         [&](std::vector<wxString>& lines) { lines[lineWith("Cuisine")] = ">Cuisine: Thai"; },
         [](const CRecipe& r) { EXPECT_EQ(r.Cuisine, "Thai"); }},
        {"quoted twice, empty lines quoted without a blank",
         [](std::vector<wxString>& lines)
         {
             // An empty line becomes "> >" with nothing after the second mark, so the reader must
             // also accept a mark that no blank follows.
             for (wxString& line : lines)
                 line = line.empty() ? wxString("> >") : "> > " + line;
         },
         [](const CRecipe& r)
         {
             EXPECT_EQ(r.Title, "Green Curry");
             EXPECT_EQ(r.Ingredients.GetCount(), 2);
             EXPECT_EQ(r.Instructions, "Fry the paste.\r\nAdd the coconut milk.");
         }},
        {"an empty line after the serving size",
         [&](std::vector<wxString>& lines) { lines.insert(lines.begin() + lineWith("Serving") + 1, ""); },
         [](const CRecipe& r)
         {
             // An empty line within the head must not end it, because the cuisine and the main
             // ingredient come after it here.
             EXPECT_EQ(r.Cuisine, "Indian");
             EXPECT_EQ(r.PrimaryIngredient, "Chicken");
             EXPECT_EQ(r.Ingredients.GetCount(), 2);
             EXPECT_EQ(r.Instructions, "Fry the paste.\r\nAdd the coconut milk.");
         }},
        {"the serving size of a recipe without a yield",
         [&](std::vector<wxString>& lines) { lines[lineWith("Serving")] = "Serving Size: "; },
         [](const CRecipe& r)
         {
             // A label with nothing behind it means that there is no yield: the number is 0 and
             // the text empty, not "0 Servings".
             EXPECT_DOUBLE_EQ(r.YieldNumber, 0.0);
             EXPECT_EQ(r.YieldText, "");
             EXPECT_EQ(r.Source, "");
             EXPECT_EQ(r.Cuisine, "Indian");
         }},
        {"a sub-heading that begins as a head line does",
         [&](std::vector<wxString>& lines)
         { lines.insert(lines.begin() + lineWith("Recipe By"), "Serving ideas: rice"); },
         [](const CRecipe& r)
         {
             // The place decides and not the wording: a line between the title and Recipe By is
             // the sub-heading even though it begins with "Serving". The real serving size further
             // down is still found.
             EXPECT_EQ(r.SubHead, "Serving ideas: rice");
             EXPECT_EQ(r.YieldText, "1 1/2 Servings");
         }},
        {"no Recipe By line",
         [&](std::vector<wxString>& lines) { lines.erase(lines.begin() + lineWith("Recipe By")); },
         [](const CRecipe& r)
         {
             // With Recipe By gone, the serving size is the next head line after the title and
             // must not be taken for a sub-heading.
             EXPECT_EQ(r.SubHead, "");
             EXPECT_DOUBLE_EQ(r.YieldNumber, 1.5);
             EXPECT_EQ(r.Cuisine, "Indian");
             EXPECT_EQ(r.Ingredients.GetCount(), 2);
         }},
        {"a line of blanks among the ingredients",
         [&](std::vector<wxString>& lines)
         { lines.insert(lines.begin() + lineWith("2 tablespoons") + 1, "   "); },
         [](const CRecipe& r) { EXPECT_EQ(r.Ingredients.GetCount(), 2); }},
        {"the cook's own starred line",
         [&](std::vector<wxString>& lines)
         { lines.insert(lines.begin() + lineWith("Fry the paste."), "** Wear gloves for the chillies **"); },
         [](const CRecipe& r)
         {
             // Two stars at the start do not make a line part of the footer, so it stays the first
             // line of the instructions.
             EXPECT_EQ(r.Instructions,
                       "** Wear gloves for the chillies **\r\nFry the paste.\r\nAdd the coconut milk.");
         }},
        {"a direction holding the header's marks",
         [&](std::vector<wxString>& lines)
         { lines.insert(lines.begin() + lineWith("Add the coconut"), "Exported curries -= keep =- well."); },
         [](const CRecipe& r)
         {
             // The marks of the header do not begin a new recipe when they stand in the middle of
             // a direction.
             EXPECT_EQ(r.Instructions,
                       "Fry the paste.\r\nExported curries -= keep =- well.\r\nAdd the coconut milk.");
         }},
        {"a separator of dashes among the instructions",
         [&](std::vector<wxString>& lines)
         { lines.insert(lines.begin() + lineWith("Add the coconut"), wxString('-', 40)); },
         [](const CRecipe& r)
         {
             // A row of dashes ends neither the instructions nor the recipe; the line after it
             // still belongs to both.
             EXPECT_EQ(r.Ingredients.GetCount(), 2);
             EXPECT_EQ(r.Instructions,
                       "Fry the paste.\r\n" + wxString('-', 40) + "\r\nAdd the coconut milk.");
         }},
        {"a signature and a pasted MasterCook recipe after the footer",
         [](std::vector<wxString>& lines)
         {
             // The footer ends the recipe. The text added after it holds a title and a Recipe By
             // line of another export, which would show up as a second recipe or as this one's
             // source if they were read.
             lines.insert(lines.end(), {"", "-- ", "Aunt May", "Sent from my kitchen", "",
                                        "                     *  Exported from  MasterCook  *", "", "Stew",
                                        "Recipe By     : Oma"});
         },
         [](const CRecipe& r)
         {
             EXPECT_EQ(r.Instructions, "Fry the paste.\r\nAdd the coconut milk.");
             EXPECT_EQ(r.Source, "");
         }},
        {"the web-site id of another site's address",
         [&](std::vector<wxString>& lines)
         {
             // The number is taken from behind "ID=", whatever site is named in front of it.
             lines[lineWith("** This recipe")] = "** This recipe can be pasted into Panlark without "
                                                 "retyping. www.elsewhere.example ID= 77 **";
         },
         [](const CRecipe& r) { EXPECT_EQ(r.UniqueID, 77); }},
        {"a web-site id out of range",
         [&](std::vector<wxString>& lines)
         {
             // 1e999 is more than a double can hold, which ends near 1.8e308. The recipe itself is
             // kept with an id of 0, and the message names both the recipe and the rejected id.
             lines[lineWith("** This recipe")] = "** This recipe can be pasted into Panlark without "
                                                 "retyping. www.panlark.example ID= 1e999 **";
         },
         [](const CRecipe& r) { EXPECT_EQ(r.UniqueID, 0); },
         {"Green Curry: the web-site id 1e999 is out of range; not kept."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so that no case sees the change of another and the indexes
        // from lineWith still fit.
        std::vector<wxString> lines = block;
        c.change(lines);
        const TextRead read = ReadLines(lines);
        // Each altered block must give one recipe, neither lost nor split in two. The ASSERT also
        // guards the access to recipes[0] on the next line.
        ASSERT_EQ(read.recipes.size(), 1u);
        c.check(read.recipes[0]);
        EXPECT_EQ(read.messages, std::vector<wxString>(c.messages.begin(), c.messages.end()));
    }
}

// A recipe already in the box is reported and the next one is still read.
TEST_F(RecipeTextReader, DuplicateIsReportedAndTheNextRecipeRead)
{
    CRecipe tea;
    tea.Title = "Iced Tea";
    tea.Instructions = "Brew and chill.";
    tea.RecipeID = -1;
    // Saved in the very box that is imported into, so that the first block of the text meets its
    // own recipe there.
    ASSERT_EQ(tea.SaveNew(context.RecipeBox()), 0);
    CRecipe lemonade;
    lemonade.Title = "Lemonade";
    lemonade.Instructions = "Squeeze and stir.";
    const wxString text = tea.ToClipboardText(panlark::CRecipeSite()) + "\r\n\r\n\r\n" +
                          lemonade.ToClipboardText(panlark::CRecipeSite());

    prompt.ExpectProgress();
    panlark::CImportProgress progress(prompt);
    const panlark::CImportSummary summary =
        panlark::ImportExportedText(context.RecipeBox(), temp.Write("two.txt", text.utf8_string()), progress,
                                    prompt, panlark::test::ShippedMeasures());
    EXPECT_EQ(summary.imported, 1);
    EXPECT_EQ(summary.refused, 1);
    EXPECT_EQ(prompt.ProgressMessages(), std::vector<wxString>{"Duplicate found: Iced Tea.  Not added."});
    // The two are the Iced Tea saved at the start and the imported Lemonade; the refused block
    // added nothing.
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 2);
    EXPECT_EQ(LoadByTitle(context.RecipeBox(), "Lemonade").Instructions, "Squeeze and stir.");
}

// A line past the line limit is told as the recipe's it belongs to: the title line names the
// recipe it begins.
TEST_F(RecipeTextReader, CutLineIsNamedWithTheRecipeItBelongsTo)
{
    CRecipe tea;
    tea.Title = "Iced Tea";
    tea.Instructions = "Brew and chill.";
    CRecipe lemonade;
    lemonade.Title = "Lemonade";
    lemonade.Instructions = "Squeeze and stir.";
    // Its size tells where the second block begins in lines, so the search for the second title
    // can start past the first block.
    const std::vector<wxString> first = SplitLines(tea.ToClipboardText(panlark::CRecipeSite()));
    std::vector<wxString> lines = first;
    for (const wxString& line : SplitLines(lemonade.ToClipboardText(panlark::CRecipeSite())))
        lines.push_back(line);
    const auto lineOf = [&](const wxString& text, size_t from)
    {
        return static_cast<int>(std::find_if(lines.begin() + from, lines.end(),
                                             [&](const wxString& l) { return l.Contains(text); }) -
                                lines.begin()) +
               1;
    };
    const int chill = lineOf("Brew and chill.", 0);
    const int title = lineOf("Lemonade", first.size());
    // The title is the harder of the two places: at that line the second block has begun, but its
    // recipe has no name yet, and the message must still say Lemonade and not Iced Tea.
    const std::pair<int, wxString> cases[] = {{chill, "Iced Tea"}, {title, "Lemonade"}};
    panlark::CReadLimits limits;
    // The longest line in these two blocks is the last one, with 74 characters. A limit of 80
    // therefore cuts just the line that is lengthened below, and one message is expected.
    limits.lineBytes = 80;
    for (const auto& [line, recipe] : cases)
    {
        SCOPED_TRACE(line);
        std::vector<wxString> cut = lines;
        // Lemonade is centred behind 31 blanks and ends in column 39, so after 90 more blanks the
        // x stands in column 130, well past the limit. What is cut off is blanks and the x, and
        // the title comes through whole.
        cut[line - 1] += wxString(90, ' ') + "x";
        // A new box for each case; in a shared one the second import would find both recipes as
        // duplicates.
        panlark::test::CScratchBox scratch;
        prompt.ExpectProgress();
        panlark::CImportProgress progress(prompt);
        panlark::ImportExportedText(scratch.box, temp.Write("cut.txt", Joined(cut)), progress, prompt,
                                    panlark::test::ShippedMeasures(), limits);
        EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Title, ',') FROM Recipes"),
                  "Iced Tea,Lemonade");
        EXPECT_EQ(progress.Messages(),
                  std::vector<wxString>{wxString::Format(
                      "%s: line %d is longer than 80 bytes; it was cut there.", recipe, line)});
    }
}

// Cancel while the ingredients are read stores the recipe with what was read of it.
TEST_F(RecipeTextReader, CancelInTheIngredientsStoresWhatWasRead)
{
    CRecipe cake;
    cake.Title = "Sponge Cake";
    cake.Instructions = "Whisk and bake.";
    cake.Ingredients.AddLine(false, "", "", "eggs", "", 4.0, -1, 0.0, -1, false);
    cake.Ingredients.AddLine(false, "", "cups", "flour", "", 1.0, -1, 0.0, -1, false);
    const std::vector<wxString> lines = SplitLines(cake.ToClipboardText(panlark::CRecipeSite()));
    const auto flour =
        std::find_if(lines.begin(), lines.end(), [](const wxString& l) { return l.Contains("flour"); });
    ASSERT_NE(flour, lines.end());

    // Lines are counted from 1 here, hence the + 1. The cancel comes at the flour line, when the
    // eggs have been read.
    panlark::test::CCancelAtLine progress(static_cast<int>(flour - lines.begin()) + 1);
    const panlark::CImportSummary summary =
        panlark::ImportExportedText(context.RecipeBox(), temp.Write("cake.txt", Joined(lines)), progress,
                                    prompt, panlark::test::ShippedMeasures());
    // Being cancelled does not keep the unfinished recipe from being stored and counted as
    // imported.
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(summary.imported, 1);
    const CRecipe stored = LoadByTitle(context.RecipeBox(), "Sponge Cake");
    EXPECT_EQ(panlark::test::LineTexts(stored), std::vector<wxString>{"4||eggs|"});
    // The instructions stand after the ingredients in a block, so the cancel came before they were
    // reached.
    EXPECT_EQ(stored.Instructions, "");
}

} // namespace

} // namespace recipe_text_reader_test
