/*
 * Exercises the ingredient grid's model without a real grid control: filling rows from the recipe,
 * committing edited cells, appending and deleting lines, plus the free functions for key
 * navigation, column widths and hex parsing. The model keeps its own rows beside the recipe in
 * context and the lines in the box, so tests compare these copies after a change and again after a
 * refused one. Window records the follow-up calls, and prompt supplies the scripted answers.
 */
#include "core/edit/IngredientGridModel.h"

#include "core/edit/RecipeEditorFixture.h"

namespace ingredient_grid_model_test
{

using panlark::CGridMove;
using panlark::CIngredientGridModel;
using panlark::GridKey;
using Kind = panlark::CGridMove::Kind;

namespace
{

// Pie's grid: line 1 "2 c flour", line 2 "1/2 ts salt".
class IngredientGridModel : public panlark::test::CRecipeEditorTest
{
protected:
    // The model shows rows only once filled, so every test starts from Pie's two lines already
    // loaded.
    IngredientGridModel() { grid.Fill(); }

    wxString Line(int lineId, const char* columns = "TextQty, DblQty, Measure, Name, PrepNotes")
    {
        const auto rows = panlark::test::Rows(
            boxPath,
            (wxString("SELECT ") + columns + " FROM IngredientLines WHERE IngredientLinesID = ?").c_str(),
            {lineId});
        // The marker tells a deleted line from one whose selected columns are all empty.
        return rows.empty() ? wxString("(none)") : rows.front();
    }
    // Counts by line id, so links left behind by a deleted line would still show up.
    int Links(int lineId)
    {
        return context.RecipeBox().GetScalarInt(
            "SELECT count(*) FROM IngredientLinesNutrients WHERE IngredientLinesID = ?", {lineId});
    }

    CIngredientGridModel grid{context, window};
};

} // namespace

TEST_F(IngredientGridModel, RowsAreTheRecipesLinesAsStored)
{
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Rows()[0].id, 1);
    EXPECT_EQ(grid.Rows()[0].image, 15) << "not linked";
    EXPECT_EQ(grid.CellText(0, 1), "2");
    EXPECT_EQ(grid.CellText(0, 2), "c");
    EXPECT_EQ(grid.CellText(1, 3), "salt");
    EXPECT_EQ(grid.CellText(1, 1), "1/2");
    EXPECT_EQ(grid.CellText(0, 0), "");
    // A row past the end gives an empty text, just like column 0, which has no text of its own.
    EXPECT_EQ(grid.CellText(5, 1), "");
}

// Columns 1 to 4 are quantity, measure, name and preparation notes. The first three call for a
// relink of the row; notes only mark the view stale.
TEST_F(IngredientGridModel, CommitStoresTheTypedCellAndRelinksTheFirstThreeColumns)
{
    struct Case
    {
        int column;
        wxString initial;
        wxString typed;
        wxString line; // line 1 afterwards: TextQty|DblQty|Measure|Name|PrepNotes
        int command;
        std::vector<wxString> calls;
    };
    const std::vector<Case> cases = {
        {1, "2", "1 1/2", "1 1/2|1.5|c|flour|", 1050, {"RelinkLine 0", "MarkViewStale"}},
        {2, "c", "cups", "1 1/2|1.5|cups|flour|", 1051, {"RelinkLine 0", "MarkViewStale"}},
        {3,
         "flour",
         "baker's chocolate",
         "1 1/2|1.5|cups|baker's chocolate|",
         1052,
         {"RelinkLine 0", "MarkViewStale"}},
        {4, "", "chopped", "1 1/2|1.5|cups|baker's chocolate|chopped", 1053, {"MarkViewStale"}},
        {5, "3", "9", "1 1/2|1.5|cups|baker's chocolate|chopped", 0, {}},
        {3, "baker's chocolate", "baker's chocolate", "1 1/2|1.5|cups|baker's chocolate|chopped", 0, {}},
        // A name is never emptied: the grid asks whether the line goes instead.
        {3, "baker's chocolate", "", "1 1/2|1.5|cups|baker's chocolate|chopped", 0, {}},
        {3, "baker's chocolate", "   ", "1 1/2|1.5|cups|baker's chocolate|chopped", 0, {}},
        // Other cells may be emptied.
        {4, "chopped", "", "1 1/2|1.5|cups|baker's chocolate|", 1053, {"MarkViewStale"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("column %d %s", c.column, c.typed));
        // Recorded calls pile up across commits, so they are cleared to compare only this one's.
        window.calls.clear();
        const panlark::CCellCommit commit = grid.Commit(0, c.column, c.initial, c.typed);
        EXPECT_EQ(commit.stored, c.command != 0);
        // A name of blanks counts as emptied too, hence the strip before the test.
        EXPECT_EQ(commit.emptiedName, c.column == 3 && c.typed.Strip(wxString::both).empty());
        EXPECT_EQ(commit.pageCommand, c.command);
        EXPECT_EQ(Line(1), c.line);
        EXPECT_EQ(window.calls, c.calls);
        if (commit.stored)
        {
            EXPECT_EQ(grid.CellText(0, c.column), c.typed);
        }
    }
    EXPECT_EQ(Line(2), "1/2|0.5|ts|salt|") << "the other line untouched";
    const CIngredientLine& line = context.CurrentRecipe().Ingredients[0];
    EXPECT_EQ(line.TextQty + "|" + line.Measure + "|" + line.Name + "|" + line.PrepNotes,
              "1 1/2|cups|baker's chocolate|");
    EXPECT_DOUBLE_EQ(line.DblQty, 1.5);

    // Comes last because no later commit could succeed. After a refusal the grid and the recipe
    // both keep the old name, and no relink is requested.
    MakeBoxReadOnly();
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not be saved");
    window.calls.clear();
    const panlark::CCellCommit refused = grid.Commit(1, 3, "salt", "pepper");
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(grid.CellText(1, 3), "salt");
    EXPECT_EQ(context.CurrentRecipe().Ingredients[1].Name, "salt");
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(IngredientGridModel, KeysMoveTheEditorAcrossTheEditableCells)
{
    struct Case
    {
        int row;
        int column;
        GridKey key;
        CGridMove move;
    };
    // A grid of 3 rows showing 2 a page.
    const Case cases[] = {
        {1, 2, GridKey::Enter, {Kind::Leave, 1, 2}},    {1, 2, GridKey::Escape, {Kind::Leave, 1, 2}},
        {1, 2, GridKey::Down, {Kind::Cell, 2, 2}},      {2, 2, GridKey::Down, {Kind::AskNewLine, 3, 2}},
        {1, 2, GridKey::Up, {Kind::Cell, 0, 2}},        {0, 2, GridKey::Up, {Kind::Stay, 0, 0}},
        {0, 1, GridKey::Tab, {Kind::Cell, 0, 2}},       {0, 4, GridKey::Tab, {Kind::Cell, 1, 1}},
        {2, 4, GridKey::Tab, {Kind::AskNewLine, 3, 1}}, {1, 3, GridKey::ShiftTab, {Kind::Cell, 1, 2}},
        {1, 1, GridKey::ShiftTab, {Kind::Cell, 0, 4}},  {0, 1, GridKey::ShiftTab, {Kind::Cell, 0, 2}},
        {1, 3, GridKey::CtrlHome, {Kind::Cell, 0, 3}},  {0, 3, GridKey::CtrlEnd, {Kind::Cell, 2, 3}},
        {2, 1, GridKey::PageUp, {Kind::Cell, 0, 1}},    {0, 1, GridKey::PageDown, {Kind::Cell, 2, 1}},
        {2, 1, GridKey::PageDown, {Kind::Cell, 2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panlark::NavigateIngredientGrid(c.row, c.column, c.key, 3, 2), c.move)
            << "row " << c.row << " column " << c.column << " key " << static_cast<int>(c.key);
    // An empty grid has no last row to go to.
    EXPECT_EQ(panlark::NavigateIngredientGrid(0, 1, GridKey::CtrlEnd, 0, 2).kind, Kind::Stay);
}

TEST_F(IngredientGridModel, BlankLineIsAddedLastOnlyWithARecipeShown)
{
    // The returned row is the index of the new line in the grid, 2 after rows 0 and 1, while its
    // id comes from the whole box.
    const int row = grid.AppendBlankLine();
    ASSERT_EQ(row, 2);
    EXPECT_EQ(grid.Rows()[2].id, 7) << "after the six lines of the box";
    EXPECT_EQ(grid.Rows()[2].image, 14);
    EXPECT_EQ(grid.CellText(2, 1), "");
    EXPECT_EQ(Line(7, "RecipeID, LineOrder, Name"), "1|3|") << "one past the last line's order";
    EXPECT_EQ(context.CurrentRecipe().Ingredients.GetCount(), 3);

    // Without a recipe the result is -1, and neither the box nor the grid gains a row. The grid
    // still has 3 rows because resetting the recipe does not refill it.
    context.CurrentRecipe().Reset();
    EXPECT_EQ(grid.AppendBlankLine(), -1);
    EXPECT_EQ(context.RecipeBox().GetScalarInt("SELECT count(*) FROM IngredientLines"), 7);
    EXPECT_EQ(grid.RowCount(), 3);
}

TEST_F(IngredientGridModel, DeleteAsksAndRemovesTheLineWithItsLinks)
{
    // The link is saved first so that the deletion has something to remove besides the line
    // itself.
    CIngredientLine first = context.CurrentRecipe().Ingredients[0];
    ASSERT_EQ(first.SaveNutrientLink(context.RecipeBox(), 20081, 250.0), 0);
    ASSERT_EQ(Links(1), 1);

    prompt.ExpectMessage(CUserPrompt::Answer::No, "Delete?");
    EXPECT_FALSE(grid.DeleteLine(0));
    EXPECT_EQ(Line(1, "Name"), "flour");

    prompt.ExpectMessage(CUserPrompt::Answer::Yes, "Delete?");
    EXPECT_TRUE(grid.DeleteLine(0));
    prompt.VerifyAllMet();
    EXPECT_EQ(prompt.AllShown().back().caption, "Delete");
    EXPECT_EQ(Line(1), "(none)");
    EXPECT_EQ(Links(1), 0);
    ASSERT_EQ(grid.RowCount(), 1);
    // Rows close up after a deletion, so salt moves from row 1 to row 0 and row numbers held from
    // before no longer fit.
    EXPECT_EQ(grid.CellText(0, 3), "salt");
    EXPECT_EQ(context.CurrentRecipe().Ingredients.GetCount(), 1);

    // No row marked: the question, and nothing deleted.
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, "Delete?");
    EXPECT_FALSE(grid.DeleteLine(-1));
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST_F(IngredientGridModel, ColumnWidthsComeFromTheSettingsAboveZero)
{
    CApplicationSettings& settings = context.Settings();
    using Widths = std::array<int, panlark::kIngredientGridColumnCount>;
    EXPECT_EQ(panlark::IngredientGridWidths(settings), (Widths{20, 39, 40, 130, 200, 80}));
    // A width of zero or less is ignored in favour of the default, here 39 for the second column,
    // while 150 is taken as set.
    settings.iColIngW2 = -5;
    settings.iColIngW4 = 150;
    EXPECT_EQ(panlark::IngredientGridWidths(settings), (Widths{20, 39, 40, 150, 200, 80}));
    panlark::StoreIngredientGridWidths(settings, {22, 41, 42, 132, 202, 82});
    EXPECT_EQ(settings.iColIngW1, 22);
    EXPECT_EQ(settings.iColIngW6, 82);
}

// "1a" is 1 * 16 + 10 = 26. Text without hex digits still returns true and sets the value to 0, so
// the result alone does not tell it from a typed 0.
TEST_F(IngredientGridModel, HexNumbersFailOnlyAtTheLargestValue)
{
    std::uint32_t value = 0;
    EXPECT_TRUE(panlark::ParseHexNumber("1a", &value));
    EXPECT_EQ(value, 26u);
    EXPECT_TRUE(panlark::ParseHexNumber("zz", &value));
    EXPECT_EQ(value, 0u);
    EXPECT_FALSE(panlark::ParseHexNumber("FFFFFFFF", &value));
}

} // namespace ingredient_grid_model_test
