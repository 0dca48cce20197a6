#include "core/edit/IngredientDetailsModel.h"

#include "core/edit/NewIngredientModel.h"
#include "core/edit/RecipeEditorFixture.h"
#include "core/recipe/Recipe.h"

#include <algorithm>

using panlark::CIngredientDetailsModel;
using panlark::CStoredIngredient;

namespace panlark::test
{

// The details dialog's window: the define-new-ingredient dialog answered as the test chose (the
// entry stored under defineAs through the dialog's own model, or "Don't Save"), every call
// recorded.
class CDetailsWindowRecorder : public IIngredientDetailsWindow
{
public:
    explicit CDetailsWindowRecorder(CAppContext& context) : m_context(context) {}

    std::optional<CStoredIngredient> DefineNewIngredient(const wxString& name, const wxString& unit,
                                                         bool ownedByDetails) override
    {
        calls.push_back(wxString::Format("DefineNewIngredient %s|%s|%d", name, unit, ownedByDetails));
        if (!defineAs)
            return std::nullopt;
        CNewIngredientModel model(m_context, name, unit);
        const std::optional<int> id = model.Remember(*defineAs, "Produce", "");
        EXPECT_TRUE(id);
        return CStoredIngredient{id.value_or(-1), model.Name()};
    }
    void AddNewMeasure(const wxString& ingredient, const wxString& unit, double grams) override
    {
        calls.push_back(wxString::Format("AddNewMeasure %s|%s|%g", ingredient, unit, grams));
    }
    void IngredientLinesReloaded() override { ++reloads; }
    void RefillIngredientGrid() override { calls.push_back("RefillIngredientGrid"); }
    void CloseDialog(int result) override { calls.push_back(wxString::Format("CloseDialog %d", result)); }

    std::optional<wxString> defineAs;
    std::vector<wxString> calls;
    int reloads = 0;

private:
    CAppContext& m_context;
};

// Pie ("2 c flour", "1/2 ts salt") in a box, and foods with their portions, the ingredient master
// naming flour, salt and baker's chocolate.
class CIngredientDetailsTest : public CRecipeEditorTest
{
protected:
    CIngredientDetailsTest()
    {
        const CFood foods[] = {
            {1, "Wheat flour, white", "1 cup", 125.0, "", 0.0},
            {2, "Salt, table", "1 tsp", 6.0, "", 0.0},
            {3, "Chocolate, baking", "1 square", 29.0, "1 oz", 28.35},
            {4, "Garlic, raw", "1 cup", 136.0, "", 0.0},
            {5, "Mystery meat", "", 0.0, "", 0.0},
        };
        for (const CFood& food : foods)
            AddFood(food);
        AddMasterName(11, "flour", 1);
        AddMasterName(12, "salt", 2);
        AddMasterName(13, "baker's chocolate", 3);
        flourLine = Line(0).IngredientLinesID;
        saltLine = Line(1).IngredientLinesID;
    }

    CIngredientLine& Line(int index) { return context.CurrentRecipe().Ingredients[index]; }
    // Pie's stored lines in their order: "TextQty|Measure|Name|PrepNotes".
    std::vector<wxString> StoredLines()
    {
        return Rows(context.RecipeBox(),
                    "SELECT TextQty, Measure, Name, PrepNotes FROM IngredientLines WHERE RecipeID = 1 "
                    "ORDER BY LineOrder, IngredientLinesID");
    }
    // The stored links of a line: "NutrientID|grams" each.
    std::vector<wxString> StoredLinks(int lineId)
    {
        return Rows(context.RecipeBox(),
                    "SELECT NutrientID, BaseRecipeGramWeight FROM IngredientLinesNutrients "
                    "WHERE IngredientLinesID = ? ORDER BY IngredientLinesNutrientsID",
                    {lineId});
    }
    std::vector<wxString> MasterEntries()
    {
        return Rows(context.Support(),
                    "SELECT KeywordText, NutrientID FROM IngredientMasterTable ORDER BY ID");
    }
    std::vector<wxString> Equivalents()
    {
        return Rows(context.Support(), "SELECT IngredientMasterTableID, UnitOfMeasure, GramsInOneUnit FROM "
                                       "IngredientEquivalents ORDER BY ID");
    }
    // The dialog opened on a line, as the grid's double click opens it.
    CIngredientDetailsModel& Open(int lineId)
    {
        model.emplace(context, window, lineId);
        model->Start();
        return *model;
    }
    // The user renames the line and leaves the name box.
    void Rename(const wxString& name)
    {
        model->SetName(name);
        model->FindNutrientForName(name);
    }
    int MeasureIndex(const wxString& text)
    {
        const auto& measures = model->Shown().measures;
        const auto at =
            std::find_if(measures.begin(), measures.end(), [&](const auto& m) { return m.text == text; });
        EXPECT_NE(at, measures.end()) << text;
        return static_cast<int>(at - measures.begin());
    }

    CDetailsWindowRecorder window{context};
    std::optional<CIngredientDetailsModel> model;
    int flourLine = 0;
    int saltLine = 0;
};

} // namespace panlark::test

namespace
{

using IngredientDetails = panlark::test::CIngredientDetailsTest;

TEST_F(IngredientDetails, NewLineGoesAfterTheLastLine)
{
    // Orders with gaps, as an imported box may have: the count of lines would fall between them.
    ASSERT_EQ(context.RecipeBox().Execute("UPDATE IngredientLines SET LineOrder = LineOrder * 10 + 10"), 1);
    Open(-1);
    const int newId = model->LineId();
    EXPECT_GT(newId, saltLine);
    EXPECT_EQ(StoredLines(), (std::vector<wxString>{"2|c|flour|", "1/2|ts|salt|", "|||"}));
    ASSERT_EQ(context.CurrentRecipe().Ingredients.GetCount(), 3);
    EXPECT_EQ(Line(2).IngredientLinesID, newId);
    EXPECT_EQ(model->Shown().name, "");
    EXPECT_TRUE(model->Shown().nutrients.empty());
    EXPECT_TRUE(model->Shown().previousEnabled);
    EXPECT_FALSE(model->Shown().nextEnabled);

    model->SetQuantityText("3");
    model->SetName("eggs");
    model->OnDone();
    EXPECT_EQ(StoredLines().back(), "3||eggs|");
    EXPECT_EQ(window.calls.back(), "CloseDialog 1");
}

TEST_F(IngredientDetails, EmptiedNameDeletesTheLine)
{
    enum class Button
    {
        Done,
        Previous,
        Next
    };
    for (Button button : {Button::Done, Button::Previous, Button::Next})
    {
        SCOPED_TRACE(static_cast<int>(button));
        Open(saltLine);
        model->SetName("  ");
        window.calls.clear();
        if (button == Button::Previous)
        {
            // The line saved is gone, so it has no line before it.
            prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Ingredient line was not found");
            model->OnPrevious();
        }
        else if (button == Button::Next)
            model->OnNext();
        else
            model->OnDone();
        prompt.VerifyAllMet();
        EXPECT_EQ(StoredLines(), (std::vector<wxString>{"2|c|flour|"}));
        EXPECT_EQ(context.CurrentRecipe().Ingredients.GetCount(), 1);
        EXPECT_EQ(window.calls.front(), "CloseDialog 1");
        // Back to two lines for the next button.
        ASSERT_EQ(context.RecipeBox().Execute(
                      "INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, "
                      "TextQty, Measure, Name) VALUES (?, 1, 5, '1/2', 'ts', 'salt')",
                      {saltLine}),
                  1);
        context.RecipeBox().LoadIngredientLines(1, context.CurrentRecipe().Ingredients);
    }
}

// A line the current recipe lacks (here Tart's first line, while Pie is shown) opens empty: no
// button writes the empty fields over it, deletes it, or changes its links.
TEST_F(IngredientDetails, ALineTheRecipeLacksIsNeverWritten)
{
    const int tartLine = context.RecipeBox().GetScalarInt(
        "SELECT min(IngredientLinesID) FROM IngredientLines WHERE RecipeID = 2");
    ASSERT_GT(tartLine, saltLine);
    CIngredientLine tart;
    tart.IngredientLinesID = tartLine;
    ASSERT_EQ(tart.SaveNutrientLink(context.RecipeBox(), 2, 6.0), 0);
    const auto tartRows = [this, tartLine]
    {
        return panlark::test::Rows(context.RecipeBox(),
                                   "SELECT TextQty, Measure, Name, PrepNotes, RecipeID FROM IngredientLines "
                                   "WHERE IngredientLinesID = ?",
                                   {tartLine});
    };
    const std::vector<wxString> before = tartRows();
    ASSERT_EQ(before.size(), 1u);

    for (const auto& press : std::vector<void (CIngredientDetailsModel::*)()>{
             &CIngredientDetailsModel::OnUnlink, &CIngredientDetailsModel::OnLink,
             &CIngredientDetailsModel::OnNext, &CIngredientDetailsModel::OnDone})
    {
        Open(tartLine);
        EXPECT_EQ(model->Shown().name, "");
        EXPECT_FALSE(model->IsLineShown());
        // Whatever the user types and chooses meanwhile.
        model->SetQuantityText("1");
        model->SetUnitText("cup");
        Rename("flour");
        ((*model).*press)();
        EXPECT_EQ(tartRows(), before);
        EXPECT_EQ(StoredLinks(tartLine), (std::vector<wxString>{"2|6."}));
        EXPECT_EQ(StoredLines(), (std::vector<wxString>{"2|c|flour|", "1/2|ts|salt|"}));
    }
    // Previous tells that the line is not the recipe's, as before.
    Open(tartLine);
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Ingredient line was not found");
    model->OnPrevious();
    prompt.VerifyAllMet();
    EXPECT_EQ(tartRows(), before);
}

TEST_F(IngredientDetails, PreviousAndNextSaveAndStopAtTheEnds)
{
    Open(flourLine);
    EXPECT_FALSE(model->Shown().previousEnabled);
    EXPECT_TRUE(model->Shown().nextEnabled);
    // The box keeps 20 characters of a unit: the line shows and stores that much.
    model->SetQuantityText("2 1/2");
    model->SetUnitText("heaped cups, well sifted");
    model->SetPrepNotes("sifted");
    model->OnNext();
    EXPECT_EQ(StoredLines().front(), "2 1/2|heaped cups, well si|flour|sifted");
    EXPECT_DOUBLE_EQ(Line(0).DblQty, 2.5);
    EXPECT_EQ(model->LineId(), saltLine);
    EXPECT_EQ(model->Shown().name, "salt");
    EXPECT_EQ(model->Shown().quantityAndUnit, "1/2 ts");
    EXPECT_TRUE(model->Shown().previousEnabled);
    EXPECT_FALSE(model->Shown().nextEnabled);

    model->SetHeading(true);
    model->OnNext();
    EXPECT_EQ(model->LineId(), saltLine);
    EXPECT_FALSE(model->Shown().nextEnabled);
    EXPECT_TRUE(Line(1).bHeading);

    model->OnPrevious();
    EXPECT_EQ(model->LineId(), flourLine);
    EXPECT_EQ(model->Shown().unit, "heaped cups, well si");
    EXPECT_EQ(model->Shown().prepNotes, "sifted");
    EXPECT_FALSE(model->Shown().previousEnabled);
    EXPECT_TRUE(model->Shown().nextEnabled);
    model->OnPrevious();
    EXPECT_EQ(model->LineId(), flourLine);

    // A box that refuses the change: the user is told, and the dialog shows what the box holds.
    MakeBoxReadOnly();
    model->SetQuantityText("9");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not be saved");
    model->OnNext();
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not be saved");
    model->OnPrevious();
    prompt.VerifyAllMet();
    EXPECT_EQ(model->Shown().quantity, "2 1/2");
}

TEST_F(IngredientDetails, LinkedLineShowsItsStoredGrams)
{
    ASSERT_EQ(Line(0).SaveNutrientLink(context.RecipeBox(), 1, 262.4), 0);
    context.RecipeBox().LoadIngredientLines(1, context.CurrentRecipe().Ingredients);
    Open(flourLine);
    const panlark::CIngredientDetailsState& shown = model->Shown();
    EXPECT_EQ(shown.linkState, "LINKED");
    EXPECT_EQ(shown.gramsText, "262");
    ASSERT_EQ(shown.nutrients.size(), 1u);
    EXPECT_EQ(shown.nutrients[0].text, "Wheat flour, white");
    EXPECT_EQ(shown.nutrientSelection, -1);
    EXPECT_TRUE(shown.measures.empty());
    EXPECT_TRUE(shown.unlinkEnabled);
    EXPECT_FALSE(shown.linkEnabled);

    // Choosing its food weighs the line anew; it stays linked.
    model->SelectNutrient(0);
    EXPECT_EQ(shown.numberText, "2.000");
    EXPECT_EQ(shown.gramsText, "250");
    EXPECT_EQ(shown.linkState, "LINKED");
    EXPECT_FALSE(shown.linkEnabled);
}
// Leaving a linked line (Done, Previous, Next, New+) stores its new amount, and its grams follow:
// a new number in proportion, a new unit weighed again against its food, a new name keeping the
// food the dialog shows linked; a figure linked in the same visit stays.
TEST_F(IngredientDetails, ALinkedLinesGramsFollowItsNewAmount)
{
    using Button = void (CIngredientDetailsModel::*)();
    const Button done = &CIngredientDetailsModel::OnDone;
    const Button next = &CIngredientDetailsModel::OnNext;
    struct Case
    {
        const char* what;
        Button button; // the button that leaves the line
        const char* quantity;
        const char* unit;
        const char* name;
        bool linkFirst;   // the cook links the line, weighed for the new amount, before leaving it
        const char* link; // flour's stored link afterwards, "" for none
    };
    const Case cases[] = {
        {"Done", done, "3", "c", "flour", false, "1|393.75"},
        {"Previous", &CIngredientDetailsModel::OnPrevious, "4", "c", "flour", false, "1|525"},
        {"Next", next, "1", "c", "flour", false, "1|131.25"},
        {"New+", &CIngredientDetailsModel::OnNewLine, "1 1/2", "c", "flour", false, "1|196.875"},
        {"words with a number", done, "about 4", "c", "flour", false, "1|525"},
        {"a range of the same number", done, "2-3", "c", "flour", false, "1|262.5"},
        {"unit", done, "2", "tbsp", "flour", false, "1|15.625"},
        // A new name keeps the food: Link and Unlink beside it are the cook's to change it.
        {"name", next, "2", "c", "stardust", false, "1|262.5"},
        {"a name of another food", done, "2", "c", "salt", false, "1|262.5"},
        {"name and number", done, "3", "c", "sifted flour", false, "1|393.75"},
        {"name and unit", done, "2", "tbsp", "sifted flour", false, "1|15.625"},
        {"converted to metric", done, "473.2", "ml", "flour", false, "1|262.5"},
        {"linked in the same visit", done, "3", "c", "flour", true, "1|375"},
        {"linked, then Next", next, "3", "c", "flour", true, "1|375"},
    };
    CRecipeDB& box = context.RecipeBox();
    const auto FlourLink = [&]
    {
        const std::vector<wxString> links = panlark::test::Rows(
            box,
            "SELECT NutrientID || '|' || printf('%g', BaseRecipeGramWeight) FROM IngredientLinesNutrients "
            "WHERE IngredientLinesID = ?",
            {flourLine});
        return links.empty() ? wxString() : links.front();
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(box.Execute("DELETE FROM IngredientLines WHERE RecipeID = 1 AND IngredientLinesID > ?",
                              {saltLine}),
                  1);
        ASSERT_EQ(box.Execute("UPDATE IngredientLines SET TextQty = '2', DblQty = 2, Measure = 'c', "
                              "Name = 'flour' WHERE IngredientLinesID = ?",
                              {flourLine}),
                  1);
        ASSERT_EQ(Line(0).SaveNutrientLink(box, 1, 262.5), 0);
        box.LoadIngredientLines(1, context.CurrentRecipe().Ingredients);

        Open(flourLine);
        model->SetQuantityText(c.quantity);
        model->SetUnitText(c.unit);
        if (wxString(c.name) != "flour")
            Rename(c.name);
        if (c.linkFirst)
        {
            model->SelectNutrient(0);
            model->OnLink();
        }
        ((*model).*c.button)();
        EXPECT_EQ(FlourLink(), c.link);
        const wxString shown = Line(0).NutrientID > 0 ? wxString::Format("%d|%g", Line(0).NutrientID,
                                                                         Line(0).BaseRecipeGramWeight)
                                                      : wxString();
        EXPECT_EQ(shown, c.link) << "the current recipe holds what the box holds";
    }

    // Linked in an earlier visit: the figure is the old amount's, and follows the new one.
    model->OnPrevious();
    ASSERT_EQ(model->LineId(), flourLine);
    model->SetQuantityText("6");
    model->OnDone();
    EXPECT_EQ(FlourLink(), "1|750");
    // A line without a link stays so: Link is the cook's to press.
    Open(saltLine);
    model->SetQuantityText("1");
    model->OnDone();
    EXPECT_EQ(StoredLinks(saltLine), std::vector<wxString>{});
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(IngredientDetails, LinkStoresTheGramsShown)
{
    context.Settings().SoundsUI = true;
    Open(flourLine);
    const panlark::CIngredientDetailsState& shown = model->Shown();
    // The master names flour's food: it is chosen and 2 cups are counted in its cups.
    EXPECT_EQ(shown.searchText, "Wheat flour, white");
    EXPECT_EQ(shown.numberText, "2.000");
    EXPECT_EQ(shown.gramsText, "250");
    EXPECT_TRUE(shown.linkEnabled);
    EXPECT_FALSE(shown.unlinkEnabled);

    model->SetNumberText("2 1/2");
    EXPECT_EQ(shown.gramsText, "313");
    model->SetNumberText("0");
    EXPECT_FALSE(shown.linkEnabled);
    model->SetNumberText("2.1");
    model->OnLink();
    EXPECT_EQ(StoredLinks(flourLine), std::vector<wxString>{"1|263."});
    EXPECT_EQ(Line(0).NutrientID, 1);
    EXPECT_EQ(shown.linkState, "LINKED");
    EXPECT_FALSE(shown.linkEnabled);
    EXPECT_TRUE(shown.unlinkEnabled);
    EXPECT_EQ(window.calls, std::vector<wxString>{"RefillIngredientGrid"});
    EXPECT_NE(std::find(hooks.calls.begin(), hooks.calls.end(), "PlaySound MALLETG"), hooks.calls.end());

    // Without a weight shown there is nothing to link: a food with no portions, a unit it
    // cannot count.
    model->SetSearchText("mystery");
    model->OnFind();
    model->SelectNutrient(0);
    EXPECT_EQ(shown.gramsText, "n/a");
    EXPECT_FALSE(shown.linkEnabled);
    model->OnLink();
    EXPECT_EQ(StoredLinks(flourLine), std::vector<wxString>{"1|263."});
}

TEST_F(IngredientDetails, IngredientTheMasterLacks)
{
    // The user renames the salt line to garlic, chooses its food, weighs it by hand and links it.
    auto linkGarlic = [&](const wxString& quantity, const wxString& unit)
    {
        Open(saltLine);
        model->SetQuantityText(quantity);
        model->SetUnitText(unit);
        Rename("garlic");
        ASSERT_EQ(model->Shown().nutrients.size(), 1u);
        model->SelectNutrient(0);
        EXPECT_FALSE(model->IsMeasureResolved());
        model->SelectMeasure(MeasureIndex("1 gram"));
        model->SetNumberText("12");
        window.calls.clear();
        model->OnLink();
        EXPECT_EQ(StoredLinks(saltLine), std::vector<wxString>{"4|12."});
        EXPECT_EQ(model->Shown().linkState, "LINKED");
    };

    // "Don't Save" keeps the link and the master as it was.
    linkGarlic("3", "clove");
    EXPECT_EQ(window.calls,
              (std::vector<wxString>{"RefillIngredientGrid", "DefineNewIngredient garlic|clove|0"}));
    EXPECT_EQ(MasterEntries().size(), 3u);

    // Remembered under the line's name (letter case aside): one entry, its food the link's, and
    // the new-measure dialog proposes what one clove weighs.
    window.defineAs = "Garlic";
    linkGarlic("3", "clove");
    EXPECT_EQ(window.calls.back(), "AddNewMeasure garlic|clove|4");
    EXPECT_EQ(MasterEntries().back(), "Garlic|4");
    EXPECT_EQ(MasterEntries().size(), 4u);

    // Remembered under another name: the line's own name gets an entry too, and a line without a
    // unit stores the grams of one item on the entry stored, asking nothing.
    window.defineAs = "Garlic bulb";
    ASSERT_EQ(context.Support().Execute("DELETE FROM IngredientMasterTable WHERE ID > 13"), 1);
    hooks.calls.clear();
    linkGarlic("3", "");
    EXPECT_EQ(window.calls.back(), "DefineNewIngredient garlic||0");
    const std::vector<wxString> entries = MasterEntries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[3], "Garlic bulb|0");
    EXPECT_EQ(entries[4], "garlic|4");
    const long bulbId = context.Support().GetLongValue(
        "SELECT ID FROM IngredientMasterTable WHERE KeywordText = ?", {"Garlic bulb"});
    EXPECT_EQ(Equivalents(), std::vector<wxString>{wxString::Format("%ld||4.", bulbId)});
    const panlark::CFillRows& keywords = context.IngredientKeywords();
    EXPECT_TRUE(
        std::any_of(keywords.begin(), keywords.end(), [](const auto& k) { return k.text == "garlic"; }));
    EXPECT_NE(std::find(hooks.calls.begin(), hooks.calls.end(), "IngredientListsChanged"), hooks.calls.end());

    // A quantity of 0 says nothing of one unit's weight: no measure is stored or proposed.
    ASSERT_EQ(context.Support().Execute("DELETE FROM IngredientEquivalents"), 1);
    for (const char* unit : {"", "clove"})
    {
        linkGarlic("0", unit);
        EXPECT_EQ(window.calls, std::vector<wxString>{"RefillIngredientGrid"});
        EXPECT_TRUE(Equivalents().empty());
    }
}

TEST_F(IngredientDetails, UnlinkRemovesEveryLinkRow)
{
    CRecipeDB& box = context.RecipeBox();
    for (int id : {7, 8})
        ASSERT_EQ(box.Execute(
                      "INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, IngredientLinesID, "
                      "NutrientID, BaseRecipeGramWeight) VALUES (?, ?, 1, 100)",
                      {id, flourLine}),
                  1);
    box.LoadIngredientLines(1, context.CurrentRecipe().Ingredients);
    Open(flourLine);
    EXPECT_EQ(model->Shown().linkState, "LINKED");
    model->OnUnlink();
    EXPECT_TRUE(StoredLinks(flourLine).empty());
    EXPECT_LE(Line(0).NutrientID, 0);
    // Shown unlinked, its food found again by its name.
    EXPECT_EQ(model->Shown().linkState, "UNLINKED");
    EXPECT_EQ(model->Shown().gramsText, "250");
    EXPECT_TRUE(model->Shown().linkEnabled);
    EXPECT_FALSE(model->Shown().unlinkEnabled);
}

TEST_F(IngredientDetails, TypedNamesAreData)
{
    // An apostrophe is part of the name: the master's entry is found and its food linked.
    Open(saltLine);
    model->SetUnitText("oz");
    model->SetQuantityText("2");
    Rename("baker's chocolate");
    EXPECT_EQ(model->Shown().searchText, "Chocolate, baking");
    EXPECT_EQ(model->Shown().measures[static_cast<size_t>(model->Shown().measureSelection)].text, "1 oz");
    EXPECT_EQ(model->Shown().gramsText, "57");
    ASSERT_EQ(context.Support().Execute("UPDATE IngredientMasterTable SET NutrientID = 0 WHERE ID = 13"), 1);
    model->OnLink();
    model->OnDone();
    EXPECT_EQ(StoredLinks(saltLine), std::vector<wxString>{"3|57."});
    EXPECT_EQ(StoredLines().back(), "2|oz|baker's chocolate|");
    EXPECT_EQ(MasterEntries()[2], "baker's chocolate|3");
    EXPECT_TRUE(std::find(window.calls.begin(), window.calls.end(),
                          "DefineNewIngredient baker's chocolate|oz|0") == window.calls.end());

    // "%" and "_" match only themselves: "%" begins no keyword, so the foods are searched, and
    // it lies in no keyword, so flour's own measures are not listed.
    ASSERT_EQ(context.Support().SetGramsInOneUnit(11, "scoop", 40.0), 0);
    Open(flourLine);
    Rename("%");
    EXPECT_TRUE(model->Shown().nutrients.empty());
    model->SetSearchText("flour");
    model->OnFind();
    model->SelectNutrient(0);
    EXPECT_EQ(model->Shown().measures.size(), 2u);
    model->SetName("flo");
    model->SelectNutrient(0);
    EXPECT_EQ(model->Shown().measures.back().text, "1 scoop = 40 grams");
}

// An unlinked line is offered the food of its name's own master entry, letters folded, though
// entries that begin with the name or hold it come before it; without one, the food of the first
// entry that begins with the name. The measures listed are those of the same entry. Link then
// stores the food offered and leaves every other entry's food alone.
TEST_F(IngredientDetails, AnUnlinkedLineIsOfferedItsOwnNamesFood)
{
    const CFood foods[] = {
        {6, "Peas, edible-podded, raw", "1 cup", 63.0, "", 0.0},
        {7, "Sugars, granulated", "1 cup", 200.0, "1 tsp", 4.2},
        {8, "Butter, salted", "1 tbsp", 14.2, "", 0.0},
        {9, "Cheese, cream", "1 tbsp", 14.5, "", 0.0},
        {10, "Cream, creme fraiche", "1 tbsp", 15.0, "", 0.0},
        {20, "Cream, fluid, heavy whipping", "1 tbsp", 15.0, "", 0.0},
    };
    for (const CFood& food : foods)
        AddFood(food);
    // Earlier ids than the names they begin with or hold, as in the shipped master.
    AddMasterName(1, "sugar snap peas", 6);
    AddMasterName(2, "salted butter", 8);
    AddMasterName(3, "cream cheese", 9);
    AddMasterName(4, "crème fraîche légère", 20);
    AddMasterName(21, "sugar", 7);
    AddMasterName(22, "cream", 0);
    AddMasterName(23, "Crème Fraîche", 10);
    ASSERT_EQ(context.Support().SetGramsInOneUnit(1, "handful", 30.0), 0);
    ASSERT_EQ(context.Support().SetGramsInOneUnit(21, "cube", 4.0), 0);
    ASSERT_EQ(context.Support().SetGramsInOneUnit(12, "spoonful", 6.0), 0);

    struct Case
    {
        const char* name;
        const char* offered;  // the food chosen for the line, "" for none
        const char* measures; // the entry's own measures listed once a food is chosen
    };
    const Case cases[] = {
        {"sugar", "Sugars, granulated", "1 cube = 4 grams"},
        {"salt", "Salt, table", "1 spoonful = 6 grams"},
        {"SUGAR", "Sugars, granulated", "1 cube = 4 grams"},
        {" sugar ", "Sugars, granulated", "1 cube = 4 grams"},
        {"CRÈME FRAÎCHE", "Cream, creme fraiche", ""},
        // No entry of its own: the first that begins with the name, as always.
        {"sug", "Peas, edible-podded, raw", "1 handful = 30 grams"},
        {"salte", "Butter, salted", ""},
        // Its own entry names no food: the foods are searched, none of another entry taken.
        {"cream", "", ""},
        // No entry begins with it: searched; the measures of the first entry that holds it.
        {"snap peas", "", "1 handful = 30 grams"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(saltLine);
        Rename(wxString::FromUTF8(c.name));
        const panlark::CIngredientDetailsState& shown = model->Shown();
        const int chosen = shown.nutrientSelection;
        EXPECT_EQ(chosen >= 0 ? shown.nutrients[static_cast<size_t>(chosen)].text : wxString(), c.offered);
        if (chosen < 0)
        {
            ASSERT_FALSE(shown.nutrients.empty()) << "the foods searched by the name's words";
            model->SelectNutrient(0);
        }
        wxString own;
        for (const panlark::CMeasureChoice& measure : shown.measures)
            if (measure.text.Contains(" = "))
                own << (own.empty() ? "" : ", ") << measure.text;
        EXPECT_EQ(own, c.measures);
    }

    // Link stores the food offered; the entries keep their foods.
    const std::vector<wxString> entries = MasterEntries();
    Open(saltLine);
    EXPECT_EQ(model->Shown().gramsText, "3");
    model->OnLink();
    EXPECT_EQ(StoredLinks(saltLine), std::vector<wxString>{"2|3."});
    Open(flourLine);
    Rename("sugar");
    EXPECT_EQ(model->Shown().gramsText, "400");
    model->OnLink();
    EXPECT_EQ(StoredLinks(flourLine), std::vector<wxString>{"7|400."});
    EXPECT_EQ(MasterEntries(), entries);
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(IngredientDetails, EditMeasuresNeedsTheIngredientRemembered)
{
    Open(saltLine);
    Rename("garlic");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                         "Panlark cannot define a new measure for garlic, until you add it to the ingredient "
                         "database.");
    model->OnEditMeasures();
    prompt.VerifyAllMet();
    EXPECT_EQ(window.calls, std::vector<wxString>{"DefineNewIngredient garlic|ts|1"});

    window.calls.clear();
    window.defineAs = "garlic";
    model->OnEditMeasures();
    EXPECT_EQ(window.calls,
              (std::vector<wxString>{"DefineNewIngredient garlic|ts|1", "AddNewMeasure garlic|ts|0"}));
}

} // namespace
