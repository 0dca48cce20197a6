#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/db/DbTransaction.h"
#include "core/exchange/ImportFromCRB.h"
#include "core/support/NutrientTestSupport.h"

#include <functional>
#include <map>
#include <optional>

// A recipe copied or moved into another box, or imported from one, arrives as its box stores it:
// every row, every column, every link, whatever the recipe loader would make of them for the screen.
namespace recipes_travel_whole_copy_test
{

using panlark::JoinPath;
using panlark::test::CDataFolder;
using panlark::test::Rows;
namespace schema = panlark::box_schema;

namespace
{

// The columns of a table, each as "typeof:quote" (a number and a text of the same look differ),
// but those left out.
wxString Rendered(std::span<const panlark::CColumnDef> columns,
                  std::initializer_list<std::string_view> leftOut, const char* prefix = "")
{
    wxString list;
    for (const panlark::CColumnDef& column : columns)
    {
        if (std::find(leftOut.begin(), leftOut.end(), column.name) != leftOut.end())
            continue;
        const wxString name = prefix + wxString::FromAscii(column.name.data(), column.name.size());
        list += (list.empty() ? "" : " || '|' || ") + ("typeof(" + name + ") || ':' || quote(" + name + ")");
    }
    return list;
}

// A recipe of a box as it stores it, its ids aside: its row, then each line in order with its
// links (each link also saying whether it names the line's recipe).
std::vector<wxString> Stored(const wxString& boxPath, int recipeId)
{
    const wxString row = "SELECT " + Rendered(schema::kRecipes, {"RecipeID", "LastViewed"}) +
                         " FROM Recipes WHERE RecipeID = ?";
    const wxString lines =
        "SELECT " + Rendered(schema::kIngredientLines, {"IngredientLinesID", "RecipeID"}, "l.") +
        " || ' links ' || ifnull((SELECT group_concat(link, ';') FROM (SELECT " +
        Rendered(schema::kIngredientLinesNutrients,
                 {"IngredientLinesNutrientsID", "IngredientLinesID", "RecipeID"}, "n.") +
        " || '|' || (n.RecipeID IS l.RecipeID) AS link FROM IngredientLinesNutrients n WHERE "
        "n.IngredientLinesID "
        "= l.IngredientLinesID ORDER BY n.IngredientLinesNutrientsID)), '') FROM IngredientLines l WHERE "
        "l.RecipeID = ? ORDER BY l.LineOrder, l.IngredientLinesID";
    std::vector<wxString> stored = Rows(boxPath, row.utf8_str(), {recipeId});
    for (const wxString& line : Rows(boxPath, lines.utf8_str(), {recipeId}))
        stored.push_back(line);
    return stored;
}

// Every recipe of a box by title, as it stores it.
std::map<wxString, std::vector<wxString>> StoredByTitle(const wxString& boxPath)
{
    std::map<wxString, std::vector<wxString>> recipes;
    for (const wxString& row : Rows(boxPath, "SELECT RecipeID || '|' || Title FROM Recipes"))
        recipes[row.AfterFirst('|')] = Stored(boxPath, static_cast<int>(wxAtol(row.BeforeFirst('|'))));
    return recipes;
}

// Writes recipes into a box row by row, as a cook's typing and linking leave them: quantities in
// words and ranges in TextQty, lines past the record's 400, several links to a line.
class CBoxWriter
{
public:
    explicit CBoxWriter(const wxString& path)
    {
        m_box.SetDatabasePath(path);
        EXPECT_TRUE(m_box.Open(m_box.GetConnectionString()));
        EXPECT_TRUE(m_writing.emplace(m_box).IsActive());
    }
    ~CBoxWriter() { EXPECT_TRUE(m_writing->Commit()); }

    int Recipe(const wxString& title)
    {
        const int id = Next("Recipes", "RecipeID");
        Run("INSERT INTO Recipes (RecipeID, Title, Instructions) VALUES (?, ?, 'Cook it.')", {id, title});
        return id;
    }
    // A line of the recipe; its id.
    int Line(int recipeId, int order, const CDbValue& textQty, double dblQty, const wxString& measure,
             const wxString& name, const wxString& prepNotes = wxString(), bool heading = false)
    {
        const int id = Next("IngredientLines", "IngredientLinesID");
        Run("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, bHeading, TextQty, DblQty, "
            "Measure, Name, PrepNotes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, recipeId, order, heading, textQty, dblQty, measure, name, prepNotes});
        return id;
    }
    void Link(int lineId, int nutrientId, const CDbValue& grams)
    {
        Run("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
            "NutrientID, "
            "BaseRecipeGramWeight, RecipeID) SELECT ?, ?, ?, ?, RecipeID FROM IngredientLines WHERE "
            "IngredientLinesID = ?",
            {Next("IngredientLinesNutrients", "IngredientLinesNutrientsID"), lineId, nutrientId, grams,
             lineId});
    }
    void Run(const wxString& sql, const CDbParams& params = {})
    {
        EXPECT_EQ(m_box.Execute(sql, params), 1) << sql << "\n" << m_box.GetLastErrorText();
    }
    CRecipeDB& Box() { return m_box; }

private:
    int Next(const char* table, const char* column)
    {
        return static_cast<int>(m_box.QueryInteger(
            "SELECT ifnull(max(" + wxString(column) + "), 0) + 1 FROM " + wxString(table), {}, -1));
    }

    CRecipeDB m_box;
    // The rows go in together: a commit for each would take longer than the test.
    std::optional<CDbTransaction> m_writing;
};

// The recipes of the cases, one each: words, a range, 450 lines, two links on a line, a heading,
// a picture, every column set.
void WriteCases(const wxString& path)
{
    CBoxWriter box(path);
    int id = box.Recipe("Words");
    box.Line(id, 1, "a pinch", 0.0, "", "salt");
    box.Line(id, 2, "about 1/2", 0.5, "c", "milk");
    box.Line(id, 3, "2 or 3", 2.0, "", "eggs", "beaten");

    id = box.Recipe("Range");
    box.Line(id, 1, "1 1/2-2", 1.5, "c", "chicken broth");

    id = box.Recipe("Long");
    for (int order = 1; order <= 450; ++order)
        box.Line(id, order, "1", 1.0, "g", wxString::Format("spice %d", order));

    id = box.Recipe("Two links");
    const int broth = box.Line(id, 1, "2", 2.0, "c", "chicken broth");
    box.Link(broth, 6172, 488.0);
    box.Link(broth, 6080, nullptr);
    box.Link(box.Line(id, 2, "1", 1.0, "", "onion", "chopped"), 11282, 110.0);

    id = box.Recipe("Heading");
    box.Line(id, 1, "", 0.0, "", "For the sauce", "", true);
    box.Line(id, 2, "1/3", 0.333333333, "c", "cream");

    id = box.Recipe("Picture");
    box.Run("UPDATE Recipes SET PictureFile1 = 'pie.jpg' WHERE RecipeID = ?", {id});
    box.Line(id, 1, "1", 1.0, "", "pie crust");

    id = box.Recipe("Every column");
    box.Run(
        "UPDATE Recipes SET Instructions = 'Brown.' || char(13, 10) || 'Simmer.', YieldText = '6 bowls', "
        "YieldUnit = 'bowls', YieldNumber = 6.5, SubHead = 'Cr' || char(232) || 'me', Notes = 'Old', "
        "PrimaryIngredient = 'Lamb', Cuisine = 'Irish', UniqueID = 2147483647, Color = 3, Source = 'Gran', "
        "TasteRating = 4.5, EffortRating = 2.25, AppearanceRating = 3.125, AffordableRating = 1, "
        "ActiveMinutes = 25, TotalMinutes = 1440, AllIngredientsText = 'butter', AllCategoriesText = "
        "'|Soup|@Try Soon!', LastViewed = '2021-03-04 10:00:00', ScaleMultiple = 2.5, Marked = 1 WHERE "
        "RecipeID = ?",
        {id});
    box.Link(box.Line(id, 20, "3/4", 0.123456789012, "tbsp", "butter", "softened"), 1001, 12.345678901);
}

// The USDA foods the cases link to, in the data folder's nutrient table: an import carries links to
// the foods it holds.
void AddLinkedFoods(CDataFolder& folder)
{
    for (int food : {1001, 6080, 6172, 6173, 11282})
        panlark::test::InsertFood(folder.context.Support(), food, wxString::Format("FOOD %d", food));
}

// The box of the cases and an empty one beside it, in a data folder of their own.
struct CTwoBoxes
{
    CTwoBoxes()
    {
        source = folder.MakeBox("Family/Family.crb");
        target = folder.MakeBox("Soups/Soups.crb");
        WriteCases(source);
        AddLinkedFoods(folder);
        folder.temp.Write("My Panlark Recipes/Rbox/Family/Pictures/pie.jpg", "the pie");
        commands.RefreshRecipeBoxLists();
        folder.hooks.calls.clear();
    }

    // Every recipe of the source box, selected as the result list gives them.
    std::vector<panlark::CSelectedRecipe> AllSelected()
    {
        std::vector<panlark::CSelectedRecipe> rows;
        for (const wxString& row :
             Rows(source, "SELECT RecipeID, Color, Marked FROM Recipes ORDER BY RecipeID"))
        {
            const wxArrayString values = wxSplit(row, '|');
            rows.push_back({static_cast<int>(wxAtol(values[0])), source, static_cast<int>(wxAtol(values[1])),
                            values[2] == "T"});
        }
        return rows;
    }

    // Copy, Move or the import of every recipe of the source into the target.
    void Carry(const wxString& how)
    {
        if (how == "import")
        {
            ASSERT_TRUE(commands.OpenRecipeBox(target));
            CImportFromCRB import(folder.context, source);
            ASSERT_EQ(import.OpenSourceBox(source), 0);
            import.FillRecipeList();
            import.SetAllChecked(true);
            folder.prompt.ExpectProgress().ExpectReport();
            import.CopyCheckedRecipes();
        }
        else
        {
            ASSERT_TRUE(commands.OpenRecipeBox(source));
            folder.prompt.ExpectRecipeBox(target);
            const std::vector<panlark::CSelectedRecipe> rows = AllSelected();
            CRecipeTransfer transfer(folder.context);
            EXPECT_EQ(how == "move" ? transfer.OnMoveRecipesToBox(rows) : transfer.OnCopyRecipesToBox(rows),
                      static_cast<int>(rows.size()));
        }
        folder.prompt.VerifyAllMet();
    }

    CDataFolder folder;
    CRecipeBoxCommands commands{folder.context};
    wxString source;
    wxString target;
};

} // namespace

TEST(RecipesTravelWhole, CopyMoveAndImportFromABoxCarryEveryStoredRow)
{
    for (const char* how : {"copy", "move", "import"})
    {
        SCOPED_TRACE(how);
        CTwoBoxes boxes;
        const auto before = StoredByTitle(boxes.source);
        ASSERT_EQ(before.size(), 7u);
        ASSERT_EQ(before.at("Long").size(), 451u);
        boxes.Carry(how);

        const auto after = StoredByTitle(boxes.target);
        for (const auto& [title, rows] : before)
        {
            SCOPED_TRACE(title);
            ASSERT_EQ(after.count(title), 1u);
            EXPECT_EQ(after.at(title), rows);
        }
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(StoredByTitle(boxes.source).size(), wxString(how) == "move" ? 0u : before.size());
        // A copy starts without views in its new box; an import keeps the one the recipe had.
        EXPECT_EQ(Rows(boxes.target, "SELECT LastViewed FROM Recipes WHERE Title = 'Every column'"),
                  (std::vector<wxString>{wxString(how) == "import" ? "2021-03-04 10:00:00" : ""}));
        EXPECT_EQ(panlark::test::ReadBytes(
                      boxes.folder.temp.File("My Panlark Recipes/Rbox/Soups/Pictures/pie.jpg")),
                  "the pie");
    }
}

// The target holds the recipe but for one stored value: it is no copy of it, so the copy and the
// import store it, and a move leaves it whole in the target before the source goes.
TEST(RecipesTravelWhole, ATargetDifferingInOneStoredValueIsNoDuplicate)
{
    struct Case
    {
        const char* name;
        const char* change; // on the target's recipe 1
        bool duplicate;
    };
    const Case cases[] = {
        {"nothing", "", true},
        {"a quantity in words", "UPDATE IngredientLines SET TextQty = 'a dash' WHERE TextQty = 'a pinch'",
         false},
        {"a range's upper end", "UPDATE IngredientLines SET TextQty = '1 1/2-3' WHERE TextQty = '1 1/2-2'",
         false},
        {"a quantity past six decimals",
         "UPDATE IngredientLines SET DblQty = 0.3333333 WHERE TextQty = '1/3'", false},
        {"a line's order", "UPDATE IngredientLines SET LineOrder = 3 WHERE LineOrder = 2", false},
        {"a heading flag", "UPDATE IngredientLines SET bHeading = 0 WHERE bHeading <> 0", false},
        {"a note's letter case", "UPDATE IngredientLines SET PrepNotes = 'Beaten' WHERE PrepNotes = 'beaten'",
         false},
        {"the lines past 400", "DELETE FROM IngredientLines WHERE LineOrder > 1394", false},
        {"a second link", "DELETE FROM IngredientLinesNutrients WHERE NutrientID = 6080", false},
        {"a link's weight",
         "UPDATE IngredientLinesNutrients SET BaseRecipeGramWeight = 488.0000001 WHERE "
         "NutrientID = 6172",
         false},
        {"a link's food", "UPDATE IngredientLinesNutrients SET NutrientID = 6173 WHERE NutrientID = 6172",
         false},
        {"the notes", "UPDATE Recipes SET Notes = 'Old'", false},
    };
    // One recipe with every case of a line: words, a range, many digits, a heading, 450 lines, two
    // links on one line.
    const auto write = [](const wxString& path)
    {
        CBoxWriter box(path);
        const int id = box.Recipe("Soup");
        box.Line(id, 1, "", 0.0, "", "For the soup", "", true);
        box.Line(id, 2, "a pinch", 0.0, "", "salt");
        box.Line(id, 4, "1 1/2-2", 1.5, "c", "broth");
        box.Line(id, 5, "1/3", 0.333333333, "c", "cream");
        box.Line(id, 6, "2 or 3", 2.0, "", "eggs", "beaten");
        const int linked = box.Line(id, 7, "2", 2.0, "c", "chicken broth");
        box.Link(linked, 6172, 488.0);
        box.Link(linked, 6080, nullptr);
        for (int order = 1001; order <= 1444; ++order)
            box.Line(id, order, "1", 1.0, "g", "spice");
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDataFolder folder;
        AddLinkedFoods(folder);
        CRecipeBoxCommands commands(folder.context);
        const wxString source = folder.MakeBox("Family/Family.crb");
        const wxString target = folder.MakeBox("Soups/Soups.crb");
        write(source);
        write(target);
        if (*c.change)
            CBoxWriter(target).Run(c.change);
        commands.RefreshRecipeBoxLists();
        const std::vector<wxString> sourceRows = Stored(source, 1);
        ASSERT_EQ(sourceRows.size(), 451u);
        ASSERT_EQ(Stored(target, 1) != sourceRows, !c.duplicate);

        // The copy and the import leave the source; what they stored goes again before the next.
        for (const char* how : {"copy", "import", "move"})
        {
            SCOPED_TRACE(how);
            if (wxString(how) == "import")
            {
                ASSERT_TRUE(commands.OpenRecipeBox(target));
                CImportFromCRB import(folder.context, source);
                ASSERT_EQ(import.OpenSourceBox(source), 0);
                import.FillRecipeList();
                import.SetAllChecked(true);
                folder.prompt.ExpectProgress().ExpectReport();
                EXPECT_EQ(import.CopyCheckedRecipes(), c.duplicate ? 0 : 1);
                ASSERT_NE(folder.prompt.LastReport(), nullptr);
                EXPECT_EQ(folder.prompt.LastReport()->lines.size(), c.duplicate ? 1u : 0u);
            }
            else
            {
                ASSERT_TRUE(commands.OpenRecipeBox(source));
                folder.prompt.ExpectRecipeBox(target);
                if (c.duplicate && wxString(how) == "copy")
                    folder.prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Nothing was copied");
                CRecipeTransfer transfer(folder.context);
                const std::vector<panlark::CSelectedRecipe> rows = {{1, source, 0, false}};
                EXPECT_EQ(wxString(how) == "move" ? transfer.OnMoveRecipesToBox(rows)
                                                  : transfer.OnCopyRecipesToBox(rows),
                          1);
            }
            folder.prompt.VerifyAllMet();

            const std::vector<wxString> ids = Rows(target, "SELECT RecipeID FROM Recipes ORDER BY RecipeID");
            EXPECT_EQ(ids.size(), c.duplicate ? 1u : 2u);
            // Whatever the target held, it now holds the recipe whole.
            EXPECT_EQ(Stored(target, static_cast<int>(wxAtol(ids.back()))), sourceRows);
            EXPECT_EQ(Rows(source, "SELECT count(*) FROM Recipes"),
                      (std::vector<wxString>{wxString(how) == "move" ? "0" : "1"}));
            if (ids.size() > 1)
            {
                EXPECT_EQ(CBoxWriter(target).Box().DeleteRecipeRows(static_cast<int>(wxAtol(ids.back()))), 0);
            }
        }
    }
}

} // namespace recipes_travel_whole_copy_test
