// One amount, read one way wherever it is typed or read, and shown, scaled, converted, listed,
// combined, carried and weighed alike wherever the recipe goes: a table of amounts of every kind,
// typed into the entry row, walked through every surface that shows or keeps them.

#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/edit/GramWeightMatch.h"
#include "core/edit/IngredientEntry.h"
#include "core/edit/IngredientGridModel.h"
#include "core/edit/NutrientLinker.h"
#include "core/edit/RecipeEditorFixture.h"
#include "core/exchange/MailMessage.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeTextReader.h"
#include "core/exchange/TextImportTestSupport.h"
#include "core/plan/ChecklistFixture.h"
#include "core/plan/ShoppingChecklist.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/ShownIngredient.h"
#include "core/settings/RecipeSite.h"
#include "core/support/ShoppingList.h"

#include <gtest/gtest.h>

#include "TestPaths.h"

#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <vector>

namespace one_amount_everywhere_test
{

namespace
{

using panlark::CEntryRowTexts;

// One line of the table: what the cook types into the entry row and how the amount reads.
struct CAmountCase
{
    const wchar_t* typed;
    const char* measure;
    const char* name;
    double number;           // the amount's number
    const char* atTwo;       // its text at the scale 2, and what Combine makes of two of it
    const char* metric;      // after the US/metric button towards metric
    const char* metricAtTwo; // that at the scale 2
    const char* us;          // and back towards US
    const char* usAtTwo;     // that at the scale 2
};

// Each kind of amount, with a unit and without, and metric ones.
const std::vector<CAmountCase> kAmounts = {
    {L"1 1/2", "c", "flour", 1.5, "3", "354.9", "709.8", "1 1/2", "3"},
    {L"1/3", "c", "milk", 1.0 / 3.0, "2/3", "78.9", "157.8", "1/3", "2/3"},
    {L"0.35", "c", "oil", 0.35, "7/10", "82.8", "165.6", "0.35", "7/10"},
    {L"1\u00BD", "c", "rice", 1.5, "3", "354.9", "709.8", "1 1/2", "3"},
    {L"\u00BD", "ts", "salt", 0.5, "1", "2.5", "5", "1/2", "1"},
    {L"1,5", "c", "water", 1.5, "3", "354.9", "709.8", "1 1/2", "3"},
    {L"1 1/2-2", "c", "stock", 1.5, "3-4", "354.9-473.2", "709.8-946.4", "1 1/2-2", "3-4"},
    // A hyphen between a whole number and a fraction below one writes one number, not a range.
    {L"1-1/2", "c", "barley", 1.5, "3", "354.9", "709.8", "1 1/2", "3"},
    {L"1 - 1/2", "c", "oats", 1.5, "3", "354.9", "709.8", "1 1/2", "3"},
    {L"2 or 3", "", "eggs", 2.0, "4 or 6", "2 or 3", "4 or 6", "2 or 3", "4 or 6"},
    {L"about 1/2", "c", "cream", 0.5, "about 1", "about 118.3", "about 236.6", "about 1/2", "about 1"},
    {L"a pinch", "", "pepper", 0.0, "a pinch", "a pinch", "a pinch", "a pinch", "a pinch"},
    {L"to taste", "", "parsley", 0.0, "to taste", "to taste", "to taste", "to taste", "to taste"},
    {L"1 (15 oz)", "can", "tomatoes", 1.0, "2 (15 oz)", "1 (15 oz)", "2 (15 oz)", "1 (15 oz)", "2 (15 oz)"},
    {L"8", "fl oz", "rum", 8.0, "16", "236.6", "473.2", "1", "2"},
    {L"0.25", "kg", "beef", 0.25, "0.5", "0.25", "0.5", "0.55", "1 1/10"},
    {L"1.5", "l", "broth", 1.5, "3", "1.5", "3", "6 1/3", "12 2/3"},
};

// The measure after the US/metric button towards metric, and back.
wxString MetricMeasure(const CAmountCase& c)
{
    const wxString measure = c.measure;
    return measure == "c" || measure == "ts" || measure == "fl oz" ? wxString("ml") : measure;
}
wxString UsMeasure(const CAmountCase& c)
{
    const wxString measure = c.measure;
    if (measure == "kg")
        return "lb";
    return measure == "l" || measure == "fl oz" ? wxString("c") : measure;
}

// An amount in words, with numbers or without: never summed.
bool IsWords(const CAmountCase& c)
{
    return wxString(c.typed).find_first_of("abcdefghijklmnopqrstuvwxyz") != wxString::npos;
}

wxString AtScale(const CAmountCase& c, double scale)
{
    return scale == 1.0 ? wxString(c.typed) : wxString(c.atTwo);
}

// The amount and the measure as a line shows them, one blank between.
wxString WithMeasure(const wxString& amount, const wxString& measure)
{
    wxString text = amount + " " + measure;
    return text.Trim(true).Trim(false);
}

class OneAmountEverywhere : public panlark::test::CChecklistTest
{
protected:
    // A recipe whose lines the cook typed into the entry row, the current recipe; its id.
    int TypeRecipe(const wxString& title, const std::vector<CAmountCase>& lines = kAmounts)
    {
        const int id = AddRecipe(title, {});
        Load(id);
        panlark::CIngredientEntry entry(context, window);
        for (const CAmountCase& line : lines)
            EXPECT_EQ(entry.Add(CEntryRowTexts{line.typed, line.measure, line.name, wxString(), false},
                                context.CurrentRecipe().Ingredients.GetCount(), {}, {}),
                      panlark::AddLineResult::Added);
        return id;
    }

    // The stored lines of a recipe as "TextQty|DblQty|Measure", in order.
    std::vector<wxString> Stored(int recipeId)
    {
        return panlark::test::Rows(context.RecipeBox(),
                                   "SELECT TextQty || '|' || printf('%.4f', DblQty) || '|' || Measure FROM "
                                   "IngredientLines WHERE RecipeID = ? ORDER BY LineOrder",
                                   {recipeId});
    }

    // The shopping list table as item -> "TextQty|QtyToBuy", the quantity to four decimals.
    std::map<wxString, wxString> Bought()
    {
        std::map<wxString, wxString> bought;
        for (const wxString& row :
             Query("SELECT ItemName || '|' || TextQty || '|' || printf('%.4f', QtyToBuy) FROM ShoppingList"))
            bought[row.BeforeFirst('|')] = row.AfterFirst('|');
        return bought;
    }

    void ClearList() { ASSERT_EQ(context.Support().Execute("DELETE FROM ShoppingList"), 1); }

    panlark::test::CEditorWindowRecorder window;
    panlark::CShoppingChecklist checklist{context};
};

wxString Number(double value)
{
    return wxString::Format("%.4f", value);
}

// The lines Screen Import takes out of a pasted text, each as "TextQty|Measure|Name|PrepNotes".
std::vector<wxString> Pasted(const wxString& text)
{
    CIngredientCollection parsed;
    parsed.ParseText(text, panlark::test::ShippedMeasures());
    std::vector<wxString> read;
    for (const CIngredientLine& line : parsed.Lines())
        read.push_back(line.TextQty + "|" + line.Measure + "|" + line.Name + "|" + line.PrepNotes);
    return read;
}

} // namespace

// Runs of blanks read as one, as a page shows them.
wxString OneBlank(wxString text)
{
    while (text.Replace("  ", " ") > 0)
    {
    }
    return text;
}

// The grid's Q and Scaled columns, the View tab, the printed card, the mail and the recipe text
// show each amount as typed at the scale of 1, and its numbers doubled at 2.
TEST_F(OneAmountEverywhere, EveryPageShowsTheAmountAtTheScale)
{
    // The pages are made of the program's themes.
    namespace fs = std::filesystem;
    fs::copy(fs::path(PANLARK_SOURCE_DIR) / "resources" / "themes",
             panlark::ToFsPath(panlark::JoinPath(dataFolder, "themes")), fs::copy_options::recursive);
    TypeRecipe("Stew");
    CRecipe& recipe = context.CurrentRecipe();
    ASSERT_EQ(recipe.Ingredients.GetCount(), static_cast<int>(kAmounts.size()));
    for (const double scale : {1.0, 2.0})
    {
        recipe.ScaleMultiple = scale;
        panlark::CFillRows rows;
        CRecipeDB::FillIngredientNutritionList(recipe, rows);
        const std::vector<panlark::CShownIngredient> view =
            panlark::ShownIngredients(recipe.Ingredients, scale, {});
        const wxString pages[] = {
            OneBlank(recipe.ToHtml(context, 0, false, 1, 0, true, "", false, false, false, false)),
            OneBlank(recipe.ToPrintHtmlLarge()),
            OneBlank(recipe.RenderMailPage(context, false)),
        };
        panlark::CMailMessage message;
        recipe.BuildSmtpMessage(context, "Hi", message, false);
        const wxString mailText = message.TextBody();
        CRecipe copied = recipe;
        const wxString block = copied.ToClipboardText(panlark::CRecipeSite());
        for (size_t i = 0; i < kAmounts.size(); ++i)
        {
            const CAmountCase& c = kAmounts[i];
            const wxString shown = AtScale(c, scale);
            SCOPED_TRACE(wxString(c.typed) + " " + c.measure + wxString::Format(" at the scale %g", scale));
            EXPECT_EQ(rows[i].subItems[0], wxString(c.typed)) << "the grid's Q column";
            EXPECT_EQ(rows[i].subItems[4], WithMeasure(shown, c.measure)) << "the grid's Scaled column";
            EXPECT_EQ(view[i].quantity, shown) << "the View tab";
            // The pages write the measure in agreement with the amount ("2 cans").
            const wxString line = WithMeasure(shown, view[i].measure) + " " + c.name;
            for (const wxString& page : pages)
                EXPECT_TRUE(page.Contains(line)) << "the View tab, the printed card and the mail page";
            EXPECT_TRUE(mailText.Contains(line)) << "the mail";
            EXPECT_TRUE(block.Contains("\r\n" + WithMeasure(shown, c.measure) + " " + c.name + " \r\n"))
                << "the recipe text";
        }
    }
}

// The pages write a measure in the number a range goes up to: "1-2 cans", "1/2-1 cup".
TEST_F(OneAmountEverywhere, ARangeTakesTheMeasureOfItsUpperEnd)
{
    TypeRecipe("Chilli", {{L"1-2", "can", "beans", 1, "", "", "", "", ""},
                          {L"1/2-1", "c", "stock", 0.5, "", "", "", "", ""},
                          {L"1/2-1 1/2", "c", "rice", 0.5, "", "", "", "", ""}});
    std::vector<wxString> measures;
    for (const panlark::CShownIngredient& line :
         panlark::ShownIngredients(context.CurrentRecipe().Ingredients, 1.0, {false, true}))
        measures.push_back(line.quantity + " " + line.measure);
    EXPECT_EQ(measures, (std::vector<wxString>{"1-2 cans", "1/2-1 cup", "1/2-1 1/2 cups"}));
}

// The Add to Shopping List dialog and the list from the meal plan list each amount as the recipe
// shows it, and store it with its number at the scale; the list's grid, its print, the posted list
// and its saved file show and keep that amount.
TEST_F(OneAmountEverywhere, TheShoppingListShowsAndKeepsTheAmount)
{
    const int id = TypeRecipe("Stew");
    for (const double scale : {1.0, 2.0})
    {
        const std::vector<panlark::CIngredientListRow> rows =
            panlark::CShoppingChecklist::FillChecklist(context.CurrentRecipe(), scale);
        ASSERT_EQ(rows.size(), kAmounts.size());
        for (const bool fromPlan : {false, true})
        {
            ClearList();
            if (fromPlan)
                ASSERT_EQ(
                    context.Support().AddRecipeToShoppingList(id, box, scale, context.IngredientKeywords()),
                    0);
            else
                checklist.AddToShoppingList(context.CurrentRecipe(), rows, std::nullopt);
            std::map<wxString, wxString> bought = Bought();

            CShoppingList& list = context.ShoppingList();
            ASSERT_GE(context.Support().LoadShoppingList(list), 0);
            panlark::CFillRows grid;
            list.FillListCtrl(grid);
            std::map<wxString, wxString> gridQuantity;
            for (const panlark::CFillRow& row : grid)
                gridQuantity[row.subItems[1]] = row.text;
            const wxString printed = list.ToHtmlTable();
            const wxString posted = list.ToWebXml();
            const wxString file = list.ToFileXml();

            ClearList();
            CShoppingList read;
            ASSERT_EQ(read.LoadFromFile(file, context.Support(), recipeBoxFolder),
                      static_cast<int>(kAmounts.size()));
            std::map<wxString, wxString> saved;
            for (int i = 0; i < read.GetCount(); ++i)
                saved[read.GetLine(i).ItemName] =
                    CShoppingList::ShownQuantity(read.GetLine(i)) + "|" + Number(read.GetLine(i).QtyToBuy);

            for (size_t i = 0; i < kAmounts.size(); ++i)
            {
                const CAmountCase& c = kAmounts[i];
                const wxString shown = AtScale(c, scale);
                SCOPED_TRACE(wxString(c.typed) + " " + c.measure +
                             wxString::Format(" at the scale %g", scale) +
                             (fromPlan ? " from the meal plan" : " from the dialog"));
                const wxString kept = shown + "|" + Number(c.number * scale);
                EXPECT_EQ(rows[i].quantity, shown) << "the dialog's Qty column";
                EXPECT_EQ(bought[c.name], kept) << "the table";
                EXPECT_EQ(gridQuantity[c.name], shown) << "the list's grid";
                const wxString amount = WithMeasure(shown, c.measure);
                EXPECT_TRUE(printed.Contains("(" + amount + ")")) << "the printed list";
                EXPECT_TRUE(posted.Contains("<TextAmt>" + amount + "</TextAmt>")) << "the posted list";
                EXPECT_EQ(saved[c.name], kept) << "the saved list read back";
            }
        }
    }
}

// Combine adds the numbers of one unit, and ranges end by end with a number or a range, and the
// numbers of one size in brackets ("2 (15 oz)"); any other amount in words is never summed but stays
// a row of its own under the item, with its notes.
TEST_F(OneAmountEverywhere, CombineAddsNumbersAndRangesAndKeepsWordsApart)
{
    const int stew = TypeRecipe("Stew");
    const int soup = TypeRecipe("Soup", {{L"2", "c", "stock", 2.0, "4", "", "", "", ""}});
    ASSERT_EQ(context.RecipeBox().Execute("UPDATE IngredientLines SET PrepNotes = 'fresh' WHERE RecipeID = ? "
                                          "AND Name IN ('pepper', 'flour')",
                                          {stew}),
              1);
    for (const int id : {stew, stew, soup})
        ASSERT_EQ(context.Support().AddRecipeToShoppingList(id, box, 1.0, context.IngredientKeywords()), 0);

    CShoppingList& list = context.ShoppingList();
    ASSERT_GE(context.Support().LoadConsolidatedShoppingList(list), 0);
    std::map<wxString, std::vector<wxString>> combined;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CShoppingListLine& line = list.GetLine(i);
        combined[line.ItemName].push_back(CShoppingList::ShownQuantity(line) + "|" + line.Notes);
    }
    for (const CAmountCase& c : kAmounts)
    {
        SCOPED_TRACE(wxString(c.typed) + " " + c.measure);
        const wxString notes = wxString(c.name) == "pepper" || wxString(c.name) == "flour" ? "fresh" : "";
        std::vector<wxString> expected;
        if (wxString(c.name) == "stock")
            expected = {"5-6|"}; // 1 1/2-2 twice and 2
        else if (IsWords(c) && !wxString(c.typed).Contains("("))
            expected = {wxString(c.typed) + "|" + notes, wxString(c.typed) + "|" + notes};
        else
            expected = {wxString(c.atTwo) + "|" + notes};
        EXPECT_EQ(combined[c.name], expected);
    }
}

// The exchange file (also what the handheld folder and the mail attach), the recipe text pasted
// back and a copy into another box carry each amount.
TEST_F(OneAmountEverywhere, FilesAndCopiesCarryTheAmount)
{
    const int id = TypeRecipe("Stew");
    CRecipe& recipe = context.CurrentRecipe();
    const std::vector<wxString> typed = Stored(id);

    CRecipe read;
    ASSERT_EQ(read.FromXml(recipe.ToXml()), 0);
    read.Title = "Stew from its file";
    ASSERT_EQ(read.SaveNew(context.RecipeBox()), 0);
    EXPECT_EQ(Stored(read.RecipeID), typed) << "the exchange file";

    recipe.ScaleMultiple = 2.0;
    CRecipe copied = recipe;
    const wxString block = copied.ToClipboardText(panlark::CRecipeSite());
    std::vector<wxString> lines;
    for (const wxString& line : wxSplit(block, '\n'))
        lines.push_back(wxString(line).Trim());
    const panlark::test::TextRead pasted = panlark::test::ReadTextLines(
        [](panlark::RecipeHandler onRecipe, panlark::MessageHandler onMessage)
        {
            return std::make_unique<panlark::CRecipeTextReader>(std::move(onRecipe), std::move(onMessage),
                                                                panlark::test::ShippedMeasures());
        },
        lines);
    ASSERT_EQ(pasted.recipes.size(), 1u);
    const CIngredientCollection& back = pasted.recipes[0].Ingredients;
    ASSERT_EQ(back.GetCount(), static_cast<int>(kAmounts.size()));
    for (size_t i = 0; i < kAmounts.size(); ++i)
    {
        const CAmountCase& c = kAmounts[i];
        SCOPED_TRACE(wxString(c.typed) + " " + c.measure + " pasted back at the scale 2");
        const CIngredientLine& line = back[static_cast<int>(i)];
        EXPECT_NEAR(line.DblQty, 2 * c.number, 1e-9);
        EXPECT_EQ(line.Measure, c.measure);
        EXPECT_EQ(line.Name, c.name);
        EXPECT_EQ(line.PrepNotes, "");
        // A size in brackets stays with the amount, as the recipe keeps it.
        if (IsWords(c) || wxString(c.atTwo).Contains("-"))
        {
            EXPECT_EQ(line.TextQty, c.atTwo);
        }
    }

    const wxString target = MakeBox("soups/soups.crb");
    CRecipeBoxCommands(context).RefreshRecipeBoxLists();
    prompt.ExpectRecipeBox(target);
    ASSERT_EQ(CRecipeTransfer(context).OnCopyRecipesToBox({{id, box, 0, false}}), 1);
    prompt.VerifyAllMet();
    CRecipeDB other;
    other.SetDatabasePath(target);
    ASSERT_TRUE(other.Open(other.GetConnectionString()));
    EXPECT_EQ(panlark::test::Rows(other,
                                  "SELECT TextQty || '|' || printf('%.4f', DblQty) || '|' || Measure FROM "
                                  "IngredientLines ORDER BY LineOrder"),
              typed)
        << "a copy in another box";
}

// The US/metric button turns the numbers of each amount, a range end by end and the numbers within
// words, into the simplest cook's amount within 2% (metric with one decimal), storing the number the
// text says; words without a number stay. A metric recipe comes back from its first round trip
// within 2%, and a second round trip changes nothing.
TEST_F(OneAmountEverywhere, TheConversionTurnsTheNumbersOfTheAmount)
{
    const int id = TypeRecipe("Stew");
    for (const bool towardsMetric : {true, false})
    {
        CRecipe& recipe = context.CurrentRecipe();
        ASSERT_EQ(recipe.Ingredients.ConvertUnits(context.RecipeBox(), towardsMetric), 0);
        ASSERT_EQ(context.RecipeBox().LoadIngredientLines(id, recipe.Ingredients),
                  static_cast<int>(kAmounts.size()));
        recipe.ScaleMultiple = 2.0;
        panlark::CFillRows rows;
        CRecipeDB::FillIngredientNutritionList(recipe, rows);
        const std::vector<wxString> stored = Stored(id);
        ClearList();
        ASSERT_EQ(context.Support().AddRecipeToShoppingList(id, box, 2.0, context.IngredientKeywords()), 0);
        std::map<wxString, wxString> bought = Bought();
        for (size_t i = 0; i < kAmounts.size(); ++i)
        {
            const CAmountCase& c = kAmounts[i];
            SCOPED_TRACE(wxString(c.typed) + " " + c.measure +
                         (towardsMetric ? " towards metric" : " and back"));
            const wxString text = towardsMetric ? c.metric : c.us;
            const wxString measure = towardsMetric ? MetricMeasure(c) : UsMeasure(c);
            ASSERT_EQ(stored[i].BeforeFirst('|'), text);
            EXPECT_EQ(stored[i].AfterLast('|'), measure);
            // Every page doubles that amount.
            const wxString doubled = towardsMetric ? c.metricAtTwo : c.usAtTwo;
            EXPECT_EQ(rows[i].subItems[4], WithMeasure(doubled, measure));
            EXPECT_EQ(bought[c.name].BeforeFirst('|'), doubled);
        }
    }
    EXPECT_EQ(Stored(id)[0], "1 1/2|1.5000|c");
    EXPECT_EQ(Stored(id)[1], "1/3|0.3333|c");

    // A metric recipe: to US units and back, twice.
    struct CTrip
    {
        const wchar_t* typed;
        const char* measure;
        double number;
        const char* us;     // the text and measure after the first trip to US units
        const char* metric; // and after the first trip back
    };
    const CTrip trips[] = {
        {L"250", "g", 250, "0.55|lb", "249.5|g"},
        {L"150", "g", 150, "5 1/4|oz", "148.8|g"},
        {L"1000", "g", 1000, "2 3/16|lb", "992.2|g"},
        {L"500", "ml", 500, "2 1/8|c", "502.8|ml"},
        {L"20", "ml", 20, "1 1/3|tb", "19.7|ml"},
        {L"5", "ml", 5, "1|ts", "4.9|ml"},
        {L"73.9", "ml", 73.9, "5/16|c", "73.9|ml"},
        // A cook's amount that comes back as the very amount converted is taken before a coarser
        // one within 2% (4 1/3 c, 8 1/3 c), which the next trip would make coarser still.
        {L"1000", "ml", 1000, "4 1/4|c", "1005.5|ml"},
        {L"1951.9", "ml", 1951.9, "8 1/4|c", "1951.9|ml"},
        // Two decimals that would come back within 2% of a cook's amount (1.21 lb as 548.8 g, 1.02 oz
        // as 28.9 g) give way to the nearest that come back as themselves.
        {L"550", "g", 550, "1.22|lb", "553.4|g"},
        {L"29", "g", 29, "1.03|oz", "29.2|g"},
    };
    std::vector<CAmountCase> metric;
    for (const CTrip& trip : trips)
        metric.push_back({trip.typed, trip.measure, "x", trip.number, "", "", "", "", ""});
    const int metricId = TypeRecipe("Soup", metric);
    std::vector<std::vector<wxString>> texts;
    for (int trip = 0; trip < 2; ++trip)
        for (const bool towardsMetric : {false, true})
        {
            CRecipe& recipe = context.CurrentRecipe();
            ASSERT_EQ(recipe.Ingredients.ConvertUnits(context.RecipeBox(), towardsMetric), 0);
            context.RecipeBox().LoadIngredientLines(metricId, recipe.Ingredients);
            std::vector<wxString> stored;
            for (const wxString& row : Stored(metricId))
                stored.push_back(row.BeforeFirst('|') + "|" + row.AfterLast('|'));
            texts.push_back(stored);
        }
    ASSERT_EQ(texts[0].size(), std::size(trips));
    for (size_t i = 0; i < std::size(trips); ++i)
    {
        SCOPED_TRACE(wxString(trips[i].typed) + " " + trips[i].measure);
        EXPECT_EQ(texts[0][i], trips[i].us);
        EXPECT_EQ(texts[1][i], trips[i].metric);
        EXPECT_LE(std::fabs(wxAtof(texts[1][i].BeforeFirst('|')) - trips[i].number), 0.02 * trips[i].number);
        EXPECT_EQ(texts[2][i], texts[0][i]) << "a second trip changes nothing";
        EXPECT_EQ(texts[3][i], texts[1][i]) << "a second trip changes nothing";
    }
}

// A line's weight is its amount's number times what one of its unit weighs: the number of a
// fraction character, a decimal comma, a range or words is weighed as the pages show it.
TEST_F(OneAmountEverywhere, TheNutritionWeightFollowsTheAmount)
{
    ASSERT_EQ(context.Support().Execute("INSERT INTO Nutrients (NutrientID, Shrt_Desc, GmWt_1, GmWt_Desc1) "
                                        "VALUES (1, 'FOOD', 100, '1 cup')"),
              1);
    int master = 100;
    for (const CAmountCase& c : kAmounts)
        ASSERT_EQ(context.Support().Execute(
                      "INSERT INTO IngredientMasterTable (ID, KeywordText, NutrientID) VALUES (?, ?, 1)",
                      {++master, c.name}),
                  1);
    const int id = TypeRecipe("Stew");
    const std::vector<wxString> weights = panlark::test::Rows(
        context.RecipeBox(),
        "SELECT Name || '|' || printf('%.1f', BaseRecipeGramWeight) FROM IngredientLines JOIN "
        "IngredientLinesNutrients USING (IngredientLinesID) WHERE IngredientLines.RecipeID = ? AND Measure = "
        "'c' ORDER BY "
        "LineOrder",
        {id});
    std::vector<wxString> expected;
    for (const CAmountCase& c : kAmounts)
        if (wxString(c.measure) == "c")
            expected.push_back(wxString(c.name) + "|" + wxString::Format("%.1f", 100 * c.number));
    EXPECT_EQ(weights, expected);
}

// Every place an amount is typed or read gives it the same number, and keeps a range or words as
// written: the entry row, the grid's Q cell, the shopping list's Qty cell and entry, the text that
// Screen Import takes apart, and each reader of recipe files.
TEST_F(OneAmountEverywhere, EveryPlaceTypedOrReadGivesTheSameNumber)
{
    struct Case
    {
        const wchar_t* written;
        double number;
        bool textKept;  // a range or words: kept as written
        bool inColumns; // a number or a range, which MealMaster's amount field holds
        // What Screen Import keeps of a range's text, which writes a dash "-"; nullptr: as written.
        const wchar_t* pasted = nullptr;
    };
    const Case cases[] = {
        {L"1,5", 1.5, false, true},
        {L"1\u00BD", 1.5, false, true},
        {L"\u00BD", 0.5, false, true},
        {L"1,000", 1000, false, true},
        {L"1 1/2-2", 1.5, true, true},
        {L"1-1/2", 1.5, false, true},
        {L"2 or 3", 2, true, false},
        {L"about 1/2", 0.5, true, false},
        {L"a few", 0, true, false},
        // Blanks beside the hyphen still make one mixed number; a fraction first, a whole number
        // after the hyphen or "to" make a range.
        {L"1 - 1/2", 1.5, false, true},
        {L"1 -1/2", 1.5, false, true},
        {L"1- 1/2", 1.5, false, true},
        {L"2 - 3/4", 2.75, false, true},
        {L"1/2 - 1", 0.5, true, true},
        {L"1 - 2", 1, true, true},
        {L"1 to 1/2", 1, true, false},
        // The dashes word processors write for a hyphen read as the hyphen does.
        {L"1 \u2013 1/2", 1.5, false, true},
        {L"1\u20131/2", 1.5, false, true},
        {L"1/2 \u2013 1", 0.5, true, true, L"1/2 - 1"},
        {L"1 \u2013 2", 1, true, true, L"1 - 2"},
    };
    const int id = TypeRecipe("Stew", {});
    panlark::CIngredientGridModel cells(context, window);
    for (const Case& c : cases)
    {
        const wxString written = c.written;
        SCOPED_TRACE(written);
        const auto expectLine =
            [&](const CIngredientLine& line, const char* where, const wchar_t* kept = nullptr)
        {
            EXPECT_NEAR(line.DblQty, c.number, 1e-9) << where;
            if (c.textKept)
            {
                EXPECT_EQ(line.TextQty, kept ? wxString(kept) : written) << where;
            }
        };
        // A file's one recipe, of one line.
        const auto expectRead = [&](const std::vector<CRecipe>& recipes, const char* where)
        {
            if (recipes.size() == 1 && recipes[0].Ingredients.GetCount() == 1)
                expectLine(recipes[0].Ingredients[0], where);
            else
                ADD_FAILURE() << where << " read no line of one ingredient";
        };

        panlark::CIngredientEntry entry(context, window);
        ASSERT_EQ(entry.Add({written, "c", "flour", "", false},
                            context.CurrentRecipe().Ingredients.GetCount(), {}, {}),
                  panlark::AddLineResult::Added);
        const CIngredientCollection& lines = context.CurrentRecipe().Ingredients;
        expectLine(lines[lines.GetCount() - 1], "the entry row");
        EXPECT_EQ(lines[lines.GetCount() - 1].TextQty, written) << "the entry row";

        const wxString typedStored = Stored(id).back();
        cells.Fill();
        const int row = lines.GetCount() - 1;
        cells.Commit(row, 1, cells.CellText(row, 1), "7");
        cells.Commit(row, 1, "7", written);
        expectLine(context.CurrentRecipe().Ingredients[row], "the grid's Q cell");
        EXPECT_EQ(Stored(id).back(), typedStored) << "the grid's Q cell";

        ClearList();
        ASSERT_TRUE(page.AddItem("thing", written, "c"));
        EXPECT_NEAR(CRecipeDB::GetScalarDouble(context.Support(), "SELECT QtyToBuy FROM ShoppingList"),
                    c.number, 1e-9)
            << "the shopping list's entry";
        ASSERT_EQ(grid.RowCount(), 1);
        grid.Commit(0, 0, "7");
        grid.Commit(0, 0, written);
        EXPECT_NEAR(CRecipeDB::GetScalarDouble(context.Support(), "SELECT QtyToBuy FROM ShoppingList"),
                    c.number, 1e-9)
            << "the shopping list's Qty cell";
        if (c.textKept)
        {
            EXPECT_EQ(grid.CellText(0, 0), written) << "the shopping list's Qty cell";
            EXPECT_EQ(Query("SELECT TextQty FROM ShoppingList"), std::vector<wxString>{written});
        }

        CIngredientCollection parsed;
        ASSERT_EQ(parsed.ParseText(written + " c flour", panlark::test::ShippedMeasures()), 1);
        expectLine(parsed[0], "Screen Import", c.pasted);
        EXPECT_EQ(parsed[0].Measure, "c") << "Screen Import";
        EXPECT_EQ(parsed[0].Name, "flour") << "Screen Import";

        panlark::test::TextRead xml;
        panlark::ReadMasterCookXml(
            "<mx2><RcpE name=\"Pie\"><IngR name=\"flour\" unit=\"cups\" qty=\"" + written.utf8_string() +
                "\"/></RcpE></mx2>",
            [&](CRecipe& recipe, int) { xml.recipes.push_back(recipe); },
            [&](const wxString& text) { xml.messages.push_back(text); });
        expectRead(xml.recipes, "MasterCook XML");

        // MasterCook's Amount column, eight wide, holds any amount: a number, a range, words.
        if (written.length() <= 8)
        {
            const panlark::test::TextRead mxp = panlark::test::ReadTextLines(
                [](panlark::RecipeHandler onRecipe, panlark::MessageHandler onMessage)
                {
                    return std::make_unique<panlark::CMasterCookReader>(
                        panlark::CMasterCookLayout::MasterCook(), std::move(onRecipe), std::move(onMessage),
                        panlark::test::IsShippedMeasure);
                },
                {"                     *  Exported from  MasterCook  *", "", "                         Pie",
                 "", "", "  Amount  Measure       Ingredient -- Preparation Method",
                 "--------  ------------  --------------------------------",
                 wxString(' ', 8 - written.length()) + written + "  cups          flour", "", "Bake."});
            expectRead(mxp.recipes, "MasterCook text");
            if (mxp.recipes.size() == 1 && mxp.recipes[0].Ingredients.GetCount() == 1)
            {
                EXPECT_EQ(mxp.recipes[0].Ingredients[0].Measure, "cups") << "MasterCook text";
                EXPECT_EQ(mxp.recipes[0].Ingredients[0].Name, "flour") << "MasterCook text";
            }
        }

        if (!c.inColumns)
            continue;
        std::vector<CRecipe> mmf;
        panlark::CMealMasterReader mealMaster([&](CRecipe& recipe) { mmf.push_back(recipe); },
                                              [](const wxString&) {});
        for (const wxString& line :
             {wxString("MMMMM----- Recipe via Meal-Master (tm) v8.05"), wxString(" "),
              wxString("      Title: Pie"), wxString(" Categories: Pies"), wxString("      Yield: 1 pie"),
              wxString(" "), wxString(' ', 7 - std::min<size_t>(7, written.length())) + written + " c  Flour",
              wxString(" "), wxString("Bake."), wxString(" "), wxString("MMMMM")})
            mealMaster.ReadLine(line);
        mealMaster.Finish();
        expectRead(mmf, "MealMaster");
    }

    // Words that open a pasted line are its amount, not its name, and an "of" after the amount or
    // its measure is neither.
    EXPECT_EQ(
        Pasted(
            "a pinch of salt\r2 or 3 eggs\rabout 1/2 c sugar\r1,5 c flour\rPinch of nutmeg\r1 cup of milk"),
        (std::vector<wxString>{"a pinch||salt|", "2 or 3||eggs|", "about 1/2|c|sugar|", "1,5|c|flour|",
                               "Pinch||nutmeg|", "1|cup|milk|"}));
    // A mixed number joined by a hyphen is written in the program's notation, as typed ranges are not.
    EXPECT_EQ(Pasted("1 - 1/2 c flour\r1 -1/2 c oats\r1- 1/2 c rice\r1 - 2 c milk"),
              (std::vector<wxString>{"1 1/2|c|flour|", "1 1/2|c|oats|", "1 1/2|c|rice|", "1 - 2|c|milk|"}));
}

// A line stored while "1 - 1/2" read as a range from 1 holds the number 1 beside that text: the box
// and the exchange file keep the text and give the line the number it reads as now, which every
// page shows; a number that agrees with the text, or that no reading of it gave, is kept.
TEST_F(OneAmountEverywhere, AStoredLineTakesTheNumberItsTextNowReads)
{
    struct Case
    {
        const char* text;
        double stored;
        const char* read;  // the line's text once read
        double number;     // and its number
        const char* atTwo; // what the pages show at the scale 2
    };
    const Case cases[] = {
        {"1 - 1/2", 1, "1 - 1/2", 1.5, "3"},
        {"1 -1/2", 1, "1 -1/2", 1.5, "3"},
        {"1- 1/2", 1, "1- 1/2", 1.5, "3"},
        {"1-1/2", 1, "1-1/2", 1.5, "3"},
        {"2 - 3/4", 2, "2 - 3/4", 2.75, "5 1/2"},
        {"1 - 1/2", 1.5, "1 - 1/2", 1.5, "3"},
        // Ranges keep their first end.
        {"1/2 - 1", 0.5, "1/2 - 1", 0.5, "1 - 2"},
        {"1 - 2", 1, "1 - 2", 1, "2 - 4"},
        {"1 to 1/2", 1, "1 to 1/2", 1, "2 to 1"},
        // A number no reading of the text gives says the amount.
        {"1 - 1/2", 3, "3", 3, "6"},
    };
    std::vector<panlark::test::CTestLine> lines;
    for (size_t i = 0; i < std::size(cases); ++i)
        lines.push_back({cases[i].stored, "c", "oats"});
    const int id = AddRecipe("Porridge", lines);
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(context.RecipeBox().Execute(
                      "UPDATE IngredientLines SET TextQty = ? WHERE RecipeID = ? AND LineOrder = ?",
                      {cases[i].text, id, static_cast<int>(i) + 1}),
                  1);
    CRecipe loaded;
    ASSERT_EQ(context.RecipeBox().LoadRecipe(id, loaded), 1);
    ASSERT_EQ(context.RecipeBox().LoadIngredientLines(id, loaded.Ingredients),
              static_cast<int>(std::size(cases)));

    // The exchange file as a line stored then wrote it: the text beside the number.
    CRecipe written;
    written.Title = "Porridge";
    for (const Case& c : cases)
    {
        const int count =
            written.Ingredients.AddLine(false, "", "c", "oats", "", c.stored, -1, 0.0, -1, false);
        written.Ingredients[count - 1].TextQty = c.text;
    }
    CRecipe read;
    ASSERT_EQ(read.FromXml(written.ToXml()), 0);
    ASSERT_EQ(read.Ingredients.GetCount(), static_cast<int>(std::size(cases)));

    for (const CRecipe* recipe : {&loaded, &read})
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            const Case& c = cases[i];
            SCOPED_TRACE(wxString::Format("%s beside %g %s", c.text, c.stored,
                                          recipe == &loaded ? "in the box" : "in the exchange file"));
            const CIngredientLine& line = recipe->Ingredients[static_cast<int>(i)];
            EXPECT_EQ(line.TextQty, c.read);
            EXPECT_NEAR(line.DblQty, c.number, 1e-9);
            EXPECT_EQ(panlark::ScaledAmountText(line, 1.0), c.read) << "the View tab";
            EXPECT_EQ(panlark::ScaledAmountText(line, 2.0), c.atTwo) << "the View tab at the scale 2";
        }
}

// A fluid ounce is a volume: it converts to millilitres and back to spoons or cups, and Combine
// keeps it apart from an ounce of weight.
TEST_F(OneAmountEverywhere, AFluidOunceIsAVolume)
{
    const int id = TypeRecipe("Punch", {{L"1", "fl oz", "juice", 1, "", "", "", "", ""},
                                        {L"8", "fluid ounces", "cream", 8, "", "", "", "", ""},
                                        {L"1", "oz", "sugar", 1, "", "", "", "", ""}});
    // The shopping list's unit column is short: a fluid ounce keeps its name there, from the dialog
    // and from the meal plan alike.
    for (const bool fromPlan : {false, true})
    {
        ClearList();
        if (fromPlan)
            ASSERT_EQ(context.Support().AddRecipeToShoppingList(id, box, 1.0, context.IngredientKeywords()),
                      0);
        else
            checklist.AddToShoppingList(
                context.CurrentRecipe(),
                panlark::CShoppingChecklist::FillChecklist(context.CurrentRecipe(), 1.0), std::nullopt);
        EXPECT_EQ(
            Query("SELECT TextQty || ' ' || UnitOfMeasure || ' ' || ItemName FROM ShoppingList ORDER BY "
                  "ShoppingListID"),
            (std::vector<wxString>{"1 fl oz juice", "8 fl oz cream", "1 oz sugar"}));
    }

    const std::vector<wxString> measures[] = {{"ml", "ml", "g"}, {"tb", "c", "oz"}};
    for (const bool towardsMetric : {true, false})
    {
        CRecipe& recipe = context.CurrentRecipe();
        ASSERT_EQ(recipe.Ingredients.ConvertUnits(context.RecipeBox(), towardsMetric), 0);
        context.RecipeBox().LoadIngredientLines(id, recipe.Ingredients);
        const std::vector<wxString> stored = Stored(id);
        ASSERT_EQ(stored.size(), 3u);
        const std::vector<wxString>& measure = measures[towardsMetric ? 0 : 1];
        EXPECT_EQ(stored[0], (towardsMetric ? "29.6|29.6000|" : "2|2.0000|") + measure[0]);
        EXPECT_EQ(stored[1], (towardsMetric ? "236.6|236.6000|" : "1|1.0000|") + measure[1]);
        EXPECT_EQ(stored[2], (towardsMetric ? "28.3|28.3000|" : "1|1.0000|") + measure[2]);
    }

    ClearList();
    AddRow(1, 2, "fl oz", "milk", "Dairy");
    AddRow(2, 3, "oz", "milk", "Dairy");
    AddRow(3, 1, "fl oz", "milk", "Dairy");
    CShoppingList& list = context.ShoppingList();
    ASSERT_GE(context.Support().LoadConsolidatedShoppingList(list), 0);
    std::vector<wxString> combined;
    for (int i = 0; i < list.GetCount(); ++i)
        combined.push_back(CShoppingList::ShownQuantity(list.GetLine(i)) + " " +
                           list.GetLine(i).UnitOfMeasure);
    EXPECT_EQ(combined, (std::vector<wxString>{"3 fl oz", "3 oz"}));

    // Pasted, each way of writing it is the line's measure, not a word of its name.
    EXPECT_EQ(Pasted("2 fl oz cream\r1 fl. oz. rum\r8 fluid ounces milk"),
              (std::vector<wxString>{"2|fl oz|cream|", "1|fl. oz.|rum|", "8|fluid ounces|milk|"}));
}

} // namespace one_amount_everywhere_test
