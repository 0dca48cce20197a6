#include "core/edit/NutrientEditorModel.h"

#include "core/recipebox/BoxTestSupport.h"
#include "core/support/FillRowValues.h"
#include "core/support/NutrientTestSupport.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <vector>

namespace nutrient_editor_model_test
{

using panlark::CCommonUnitTexts;
using panlark::CDefinedIngredient;
using panlark::CNutrientEditorModel;
using panlark::test::CScriptedPrompt;
using panlark::test::InsertFood;
using panlark::test::Texts;
using Answer = CUserPrompt::Answer;
using Result = CNutrientEditorModel::NewOrSaveResult;

namespace
{

// Edit numbers as GetText and SetText take them. These three are literals of the test; the four
// after them come from the model and follow it if it is renumbered.
constexpr int kCalories = 1228;
constexpr int kSodium = 1035;
constexpr int kTotalFat = 1022;
constexpr int kTotalCarbs = CNutrientEditorModel::kTotalCarbsEdit;
constexpr int kFiber = CNutrientEditorModel::kFiberEdit;
constexpr int kSugars = CNutrientEditorModel::kSugarsEdit;
constexpr int kName = CNutrientEditorModel::kNameEdit;

// The two dialogs of the editor, answered as the test says. The new-ingredient answer stores its
// keyword in the ingredient master as the real dialog does.
struct CScriptedDialogs : panlark::INutrientEditorDialogs
{
    explicit CScriptedDialogs(CSupportDB& support) : support(support) {}

    std::optional<CDefinedIngredient> DefineNewIngredient(const wxString& name, const wxString& unit) override
    {
        // Recorded before the answer is looked at, so a cancelled dialog appears in the list too.
        asked.push_back("define '" + name + "' '" + unit + "'");
        if (!keyword)
            return std::nullopt;
        // The keyword is handed back exactly as scripted, blanks and excess length included;
        // trimming and cutting are left to the model.
        return CDefinedIngredient{*keyword, support.SetIngredientMasterEntry(*keyword, 0, "Baking", unit)};
    }
    std::optional<CCommonUnitTexts> ModifyCommonUnits(const wxString& name,
                                                      const CCommonUnitTexts& texts) override
    {
        asked.push_back("units '" + name + "'");
        // Kept even when the dialog is cancelled, so a test can check what the model offered. The
        // scripted answer is not used up: later calls get the same one until the test changes it.
        given = texts;
        return units;
    }

    CSupportDB& support;
    std::optional<wxString> keyword;       // nothing: the define dialog is cancelled
    std::optional<CCommonUnitTexts> units; // nothing: the units dialog is cancelled
    CCommonUnitTexts given;
    std::vector<wxString> asked;
};

struct NutrientEditorModel : testing::Test
{
    // The order of these members matters: the model and the dialogs are built from the database
    // and the prompt, which therefore have to be constructed first and destroyed last.
    panlark::test::CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    CScriptedPrompt prompt;
    CNutrientEditorModel model{support, &prompt};
    CScriptedDialogs dialogs{support};

    // Lists every food and shows the one of that id.
    void Show(int id)
    {
        // A failed assertion here or below ends only this helper, not the test that called it. The
        // click at the end counts as choosing another food, so a change still pending would be
        // saved with its notice.
        ASSERT_GE(model.FillAllEntries(), 0) << support.GetLastErrorText();
        for (size_t row = 0; row < model.Entries().size(); ++row)
            if (model.Entries()[row].id == id)
                return model.OnListClick(static_cast<int>(row));
        FAIL() << "no food " << id;
    }
    // Reads the record from the database rather than from the model, so a value that was only
    // typed does not show up here.
    CNutritionInfo Stored(int id)
    {
        CNutritionInfo record;
        record.NutrientID = 0;
        EXPECT_EQ(support.LoadNutrientRecord(id, &record), 0);
        return record;
    }
    // Gives a single integer, which is a count in most queries but an id in one of them.
    int Rows(const wxString& sql, const CDbParams& params = {}) { return support.GetIntValue(sql, params); }
};

} // namespace

TEST_F(NutrientEditorModel, ShowsValuesPerServingAndStoresOnlyWhatWasTyped)
{
    struct Case
    {
        const char* what;
        double gram1, gram2; // 0: no such measure
        int size;            // chosen after loading; -1 keeps the first
        std::vector<wxString> sizes;
        // Grams of the chosen measure divided by 100, or 1 without any weight. 240 g gives 2.4,
        // and 52 x 2.4 = 124.8 is shown as 125; 30 g gives 0.3, and 15.6 is shown as 16.
        double factor;
        const char* calories; // 52 kcal per 100 g, shown
    };
    const Case cases[] = {
        {"first measure", 240, 0, -1, {"1 cup=240g"}, 2.4, "125"},
        {"no weights: per 100 g", 0, 0, -1, {}, 1.0, "52"},
        {"only a second measure", 0, 30, -1, {"1 oz=30g"}, 0.3, "16"},
        {"second of two chosen", 240, 30, 1, {"1 cup=240g", "1 oz=30g"}, 0.3, "16"},
    };
    int id = 1000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ++id;
        // Sodium and Vit_C have fractions so that a save which wrote back rounded texts, instead
        // of only the edited field, would be noticed.
        InsertFood(support, id, "MILK",
                   {{"Energ_Kcal", 52},
                    {"Sodium", 0.4},
                    {"Vit_C", 1.23},
                    {"Refuse_Pct", 12},
                    {"GmWt_1", c.gram1},
                    {"GmWt_2", c.gram2}});
        // Both descriptions are set in every case, also where the weight is 0. The sizes expected
        // below thus show that a description without a weight offers no size.
        ASSERT_EQ(
            support.Execute(
                "UPDATE Nutrients SET GmWt_Desc1 = '1 cup', GmWt_Desc2 = '1 oz' WHERE NutrientID = ?", {id}),
            1);
        Show(id);
        if (c.size >= 0)
            model.OnSizeChanged(c.size);
        EXPECT_EQ(model.Sizes(), c.sizes);
        EXPECT_DOUBLE_EQ(model.Factor(), c.factor);
        EXPECT_EQ(model.GetText(kCalories), c.calories);
        EXPECT_EQ(model.GetText(1071), "12") << "the refuse percentage is not per serving";
        EXPECT_EQ(model.NewOrSaveLabel(), "&New");

        model.SetText(kCalories, "130");
        EXPECT_EQ(model.NewOrSaveLabel(), "&Save");
        EXPECT_EQ(model.OnNewOrSave(dialogs), Result::Saved);
        EXPECT_EQ(model.NewOrSaveLabel(), "&New");
        const CNutritionInfo stored = Stored(id);
        // The typed figure is for the serving and is divided back: 130 for 240 g is stored as
        // about 54.17 per 100 g.
        EXPECT_DOUBLE_EQ(*stored.Energ_Kcal, 130 / c.factor);
        EXPECT_DOUBLE_EQ(*stored.Sodium, 0.4) << "an untouched value keeps its precision";
        EXPECT_DOUBLE_EQ(*stored.Vit_C, 1.23);
        EXPECT_EQ(*stored.Refuse_Pct, 12);
    }
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(NutrientEditorModel, UnknownValuesShowEmptyAndAnUnreadableTextCountsAsZero)
{
    // No measure is given, so the factor is 1 and texts equal stored values. The calories are a
    // known 0, whereas fat and carbohydrates are left out and so unknown.
    InsertFood(support, 2000, "SALT", {{"Energ_Kcal", 0}, {"Sodium", 38758}, {"Protein", 0.5}});
    Show(2000);
    EXPECT_EQ(model.GetText(kSodium), "38758");
    EXPECT_EQ(model.GetText(kTotalFat), "") << "unknown";
    // Both derived fields stay empty when the value they start from is unknown; a 0 would claim
    // knowledge the record lacks.
    EXPECT_EQ(model.GetText(CNutrientEditorModel::kCalsFromFatEdit), "");
    EXPECT_EQ(model.GetText(CNutrientEditorModel::kOtherCarbsEdit), "");

    model.SetText(kSodium, "abc");
    EXPECT_EQ(model.OnNewOrSave(dialogs), Result::Saved);
    const CNutritionInfo stored = Stored(2000);
    EXPECT_EQ(stored.Sodium, 0.0);
    EXPECT_EQ(stored.Protein, 0.5);
    EXPECT_FALSE(stored.Tot_Lipid) << "still unknown";
}

TEST_F(NutrientEditorModel, OtherCarbsAndCaloriesFromFat)
{
    InsertFood(support, 3000, "CEREAL", {{"Carbohydrt", 20}, {"TotalSugars", 5}, {"Fiber_TD", 3}});
    Show(3000);
    EXPECT_EQ(model.GetText(CNutrientEditorModel::kOtherCarbsEdit), "15") << "afresh: sugars taken off";
    for (int edit : {kTotalCarbs, kFiber, kSugars})
    {
        // Putting the same text back is enough to count as typing. The first pass moves the result
        // from 20 - 5 = 15 to 20 - 5 - 3 = 12, and the other two check that each field uses the
        // same sum.
        model.SetText(edit, model.GetText(edit));
        EXPECT_EQ(model.GetText(CNutrientEditorModel::kOtherCarbsEdit), "12")
            << "typing: fibre taken off too";
    }
    // 20 - 30 - 3 would be -13. This edit also leaves a change pending.
    model.SetText(kSugars, "30");
    EXPECT_EQ(model.GetText(CNutrientEditorModel::kOtherCarbsEdit), "0") << "never below 0";

    struct Case
    {
        double fat, calories;
        const char* fromFat;
    };
    const Case cases[] = {
        {10, 50, "50"},  // capped at the calories
        {10, 200, "88"}, // 10 x 8.78125
        {0, 50, "0"},
    };
    int id = 3100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fromFat);
        InsertFood(support, ++id, "OIL", {{"Tot_Lipid", c.fat}, {"Energ_Kcal", c.calories}});
        // Stores the sugars typed above without a notice; otherwise Show's click would raise one
        // that this test does not script.
        model.SavePendingChange(false);
        Show(id);
        EXPECT_EQ(model.GetText(CNutrientEditorModel::kCalsFromFatEdit), c.fromFat);
    }
}

TEST_F(NutrientEditorModel, APendingChangeIsSavedBeforeAnotherFoodOrSizeAfterTheNotice)
{
    // Weights of 100 g and 200 g make the factors 1 and 2, so a save made with the wrong factor
    // gives a visibly different number.
    InsertFood(support, 4001, "APPLE", {{"Energ_Kcal", 52}, {"GmWt_1", 100}, {"GmWt_2", 200}});
    InsertFood(support, 4002, "BANANA", {{"Energ_Kcal", 89}});
    Show(4001);
    EXPECT_TRUE(prompt.AllShown().empty()) << "nothing changed yet";

    model.SetText(kCalories, "60");
    prompt.ExpectMessage(Answer::Ok, CNutrientEditorModel::kChangedNotice);
    // The save has to come before the factor changes: 60 is stored as 60 / 1 and then shown as 60
    // x 2 = 120. Saved after the switch, it would be stored as 30.
    model.OnSizeChanged(1);
    EXPECT_EQ(*Stored(4001).Energ_Kcal, 60);
    EXPECT_EQ(model.GetText(kCalories), "120") << "the second size";

    model.SetText(kCalories, "100");
    prompt.ExpectMessage(Answer::Ok, CNutrientEditorModel::kChangedNotice);
    // Row 1 is BANANA, as the list is in name order. The pending 100 belongs to APPLE and must be
    // stored there before the record is replaced.
    model.OnListClick(1);
    prompt.VerifyAllMet();
    EXPECT_EQ(prompt.AllShown().back().buttons, CUserPrompt::Buttons::Ok);
    EXPECT_EQ(*Stored(4001).Energ_Kcal, 50) << "100 for 200 g";
    EXPECT_EQ(model.Entry().NutrientID, 4002);
    EXPECT_EQ(model.GetText(kCalories), "89");

    // Leaving quietly (at closing) saves without a word, a name typed too.
    model.SetText(kCalories, "90");
    model.SavePendingChange(false);
    EXPECT_EQ(*Stored(4002).Energ_Kcal, 90);
    EXPECT_FALSE(model.IsModified());
    model.SetText(kName, "BANANA,RIPE");
    model.SavePendingChange(false);
    EXPECT_EQ(Stored(4002).Shrt_Desc, "BANANA,RIPE");
}

TEST_F(NutrientEditorModel, RenameIsCutTo50AndKeepsWhatWasTyped)
{
    InsertFood(support, 5000, "BREAD", {{"Energ_Kcal", 250}});
    Show(5000);
    model.SetText(kCalories, "260");
    // The tail differs from the first 50 characters, so a cut at the wrong end would show.
    const wxString sixty = wxString('x', 50) + "0123456789";
    model.SetText(kName, sixty);
    // Leaving the name field stores the name alone and at once. The calories typed before it must
    // neither be lost by the refresh nor count as saved.
    EXPECT_EQ(model.OnNameKillFocus(), 0);
    EXPECT_EQ(Stored(5000).Shrt_Desc, wxString('x', 50));
    EXPECT_EQ(model.GetText(kName), wxString('x', 50));
    EXPECT_EQ(Texts(model.Entries()), (std::vector<wxString>{wxString('x', 50)}));
    EXPECT_EQ(model.GetText(kCalories), "260");
    EXPECT_TRUE(model.IsModified());

    model.SetText(kName, "   ");
    EXPECT_EQ(model.OnNameKillFocus(), 0);
    EXPECT_EQ(model.GetText(kName), wxString('x', 50)) << "a blank name is not stored";
    EXPECT_EQ(Stored(5000).Shrt_Desc, wxString('x', 50));
}

TEST_F(NutrientEditorModel, FindMatchesTheTextAnywhereAndOnlyItself)
{
    InsertFood(support, 11370, "POTATOES,O'BRIEN,FRZ,UNPREP");
    InsertFood(support, 100002, "Yogurt 50% less fat", {}, "0");
    InsertFood(support, 100003, "Yogurt 50 less fat", {}, "0");
    InsertFood(support, 100004, "Oat_bran", {}, "0");
    InsertFood(support, 100005, "Oatsbran", {}, "0");
    struct Case
    {
        const char* text;
        std::vector<wxString> found;
    };
    // Each text would find more if it were taken as a pattern or as SQL: "50%" would also match
    // "Yogurt 50 less fat", "t_b" would match the "tsb" in "Oatsbran", and the quoted OR would
    // list every food. Letter case is ignored, and an empty text lists all foods by name.
    const Case cases[] = {
        {"50%", {"Yogurt 50% less fat"}},
        {"t_b", {"Oat_bran"}},
        {"o'brien", {"POTATOES,O'BRIEN,FRZ,UNPREP"}},
        {"' OR '1'='1", {}},
        {"",
         {"Oat_bran", "Oatsbran", "POTATOES,O'BRIEN,FRZ,UNPREP", "Yogurt 50 less fat",
          "Yogurt 50% less fat"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(model.OnFind(c.text), static_cast<int>(c.found.size()));
        EXPECT_EQ(Texts(model.Entries()), c.found);
    }
}

TEST_F(NutrientEditorModel, CommonUnitsAreStoredAsTheDialogGivesThem)
{
    InsertFood(support, 6000, "FLOUR", {{"Energ_Kcal", 364}, {"GmWt_1", 125}, {"GmWt_2", 7.8}});
    ASSERT_EQ(support.Execute("UPDATE Nutrients SET GmWt_Desc1 = 'cup', GmWt_Desc2 = 'tbsp'"), 1);
    Show(6000);

    // Cancelled: nothing changes.
    EXPECT_EQ(model.OnModifyUnits(dialogs), 0);
    EXPECT_EQ(dialogs.asked, (std::vector<wxString>{"units 'FLOUR'"}));
    EXPECT_EQ(dialogs.given.weight1, "125.0");
    EXPECT_EQ(dialogs.given.weight2, "7.8");
    EXPECT_EQ(Stored(6000).GmWt_1, 125);

    // A fraction of grams, and no second measure; what was typed is saved first.
    model.SetText(kCalories, "400");
    prompt.ExpectMessage(Answer::Ok, CNutrientEditorModel::kChangedNotice);
    // Texts as a user might type them: "1 1/2" is read as 1.5 grams, a blank description is stored
    // as one blank, and an empty weight becomes 0, which removes the second size.
    dialogs.units = CCommonUnitTexts{"teaspoon", "1 1/2", "  ", ""};
    EXPECT_EQ(model.OnModifyUnits(dialogs), 0);
    const CNutritionInfo stored = Stored(6000);
    EXPECT_EQ(stored.GmWt_Desc1, "teaspoon");
    EXPECT_EQ(stored.GmWt_1, 1.5);
    EXPECT_EQ(stored.GmWt_Desc2, " ");
    EXPECT_EQ(stored.GmWt_2, 0.0);
    // The typed 400 was meant for the old cup of 125 g, so it has to be saved before the weights
    // change: 400 / 1.25 = 320 per 100 g.
    EXPECT_DOUBLE_EQ(*stored.Energ_Kcal, 400 / 1.25);
    // Only the label rounds 1.5 g to 2 g. The calories use the exact weight, 320 x 0.015 = 4.8,
    // shown as 5; the rounded weight would give 6.
    EXPECT_EQ(model.Sizes(), (std::vector<wxString>{"teaspoon=2g"}));
    EXPECT_EQ(model.GetText(kCalories), "5") << "shown afresh for the new size";

    // Called again only to see what the dialog is now given; nothing is pending, so no notice is
    // expected.
    model.OnModifyUnits(dialogs);
    EXPECT_EQ(dialogs.given.weight1, "1.5");
    EXPECT_EQ(dialogs.given.weight2, "") << "0 grams is given as an empty text";
}

TEST_F(NutrientEditorModel, NewFoodGetsTheNextCustomIdItsUnitsAndItsLink)
{
    InsertFood(support, 8000, "WATER");

    // Cancelled: nothing is stored, and the units are not asked for.
    EXPECT_EQ(model.OnNewOrSave(dialogs), Result::Nothing);
    EXPECT_EQ(dialogs.asked, (std::vector<wxString>{"define '' 'whole'"}));
    EXPECT_EQ(Rows("SELECT count(*) FROM Nutrients"), 1);

    // 75 letters between blanks: the blanks must go before the cut, or they would use up part of
    // the 70. A new name may thus be longer than a renamed one, which is cut to 50.
    const wxString longName = "  " + wxString('g', 75) + " ";
    dialogs.keyword = longName;
    dialogs.units = CCommonUnitTexts{"cup", "120", "", ""};
    dialogs.asked.clear();
    EXPECT_EQ(model.OnNewOrSave(dialogs), Result::Created);
    // The units dialog already gets the trimmed and cut name, the same one that is stored.
    EXPECT_EQ(dialogs.asked,
              (std::vector<wxString>{"define '' 'whole'", "units '" + wxString('g', 70) + "'"}));
    EXPECT_EQ(model.Entry().NutrientID, 100001);
    // The food is already in the database, but the button offers Save so that the user can go on
    // to type its values.
    EXPECT_EQ(model.NewOrSaveLabel(), "&Save");
    EXPECT_EQ(model.Sizes(), (std::vector<wxString>{"cup=120g"}));
    EXPECT_EQ(support.GetStringValue("SELECT NDB_NO FROM Nutrients WHERE NutrientID = 100001"), "0");
    const CNutritionInfo stored = Stored(100001);
    EXPECT_EQ(stored.Shrt_Desc, wxString('g', 70)) << "trimmed and cut to 70";
    EXPECT_EQ(stored.GmWt_1, 120);
    EXPECT_FALSE(stored.Energ_Kcal) << "a new food's values are unknown";
    // The cancelled attempt left no master entry, so this query can only meet the one made for the
    // new food.
    EXPECT_EQ(Rows("SELECT NutrientID FROM IngredientMasterTable"), 100001) << "the master entry is linked";

    // Its values typed, then saved with the same button.
    model.SetText(kCalories, "240");
    EXPECT_EQ(model.OnNewOrSave(dialogs), Result::Saved);
    // 240 for the cup of 120 g is 240 / 1.2 = 200 per 100 g.
    EXPECT_DOUBLE_EQ(*Stored(100001).Energ_Kcal, 200);
    EXPECT_EQ(model.NewOrSaveLabel(), "&New");

    // The units dialog cancelled: the food is made without measures.
    dialogs.keyword = "cocoa nibs";
    dialogs.units.reset();
    EXPECT_EQ(model.OnNewOrSave(dialogs), Result::Created);
    EXPECT_EQ(model.Entry().NutrientID, 100002);
    EXPECT_TRUE(model.Sizes().empty());
}

TEST_F(NutrientEditorModel, DeleteRefusesShippedFoodsAndNeverGivesAnIdAgain)
{
    InsertFood(support, 9000, "BUTTER");
    // A support database of earlier days, with a custom food made before the largest id was kept.
    ASSERT_EQ(support.Execute("DROP TABLE LargestIdsGiven"), 1);
    InsertFood(support, 100007, "old custom food", {}, "0");
    Show(9000);
    prompt.ExpectMessage(Answer::Ok, CNutrientEditorModel::kShippedNotice);
    EXPECT_EQ(model.OnDelete(), 0);
    prompt.VerifyAllMet();
    EXPECT_EQ(Rows("SELECT count(*) FROM Nutrients WHERE NutrientID = 9000"), 1);

    // A custom food goes at once, without a question; its id is not given again.
    Show(100007);
    EXPECT_EQ(model.OnDelete(), 1);
    EXPECT_EQ(Rows("SELECT count(*) FROM Nutrients WHERE NutrientID = 100007"), 0);
    EXPECT_FALSE(model.HasEntry());
    EXPECT_EQ(model.GetText(kName), "");
    EXPECT_EQ(Texts(model.Entries()), (std::vector<wxString>{"BUTTER"}));
    // The only food left has id 9000, so 100008 can come only from a remembered id. Asking does
    // not use the number up: the next food created still gets it.
    EXPECT_EQ(support.NextCustomNutrientId(), 100008);

    dialogs.keyword = "spelt";
    ASSERT_EQ(model.OnNewOrSave(dialogs), Result::Created);
    EXPECT_EQ(model.Entry().NutrientID, 100008);
    ASSERT_EQ(model.OnDelete(), 1);
    dialogs.keyword = "emmer";
    ASSERT_EQ(model.OnNewOrSave(dialogs), Result::Created);
    EXPECT_EQ(model.Entry().NutrientID, 100009) << "the largest custom food was deleted";
    // This is why ids must not be reused: the entry for "spelt" still names 100008, and a new food
    // given that id would be taken for spelt.
    EXPECT_EQ(Rows("SELECT count(*) FROM IngredientMasterTable WHERE NutrientID = 100008"), 1)
        << "old links stay, naming no food";
}

TEST_F(NutrientEditorModel, ClearForgetsTheValuesOfACustomFoodAfterYes)
{
    InsertFood(support, 100001, "my mix", {{"Energ_Kcal", 300}, {"GmWt_1", 50}}, "0");
    Show(100001);
    // No comes first, so that the later Yes finds the food still complete and its result of 1
    // comes from that answer alone.
    prompt.ExpectMessage(Answer::No, "Clear current nutrition information for this element?");
    EXPECT_EQ(model.OnClear(), 0);
    prompt.ExpectMessage(Answer::Yes, "Clear current nutrition information for this element?");
    EXPECT_EQ(model.OnClear(), 1);
    EXPECT_EQ(prompt.AllShown().back().caption, "Clear Nutrition Information");
    const CNutritionInfo stored = Stored(100001);
    EXPECT_EQ(stored.Shrt_Desc, "my mix");
    EXPECT_FALSE(stored.Energ_Kcal);
    // The weights are forgotten along with the nutrients; the name stays, so the food can still be
    // found and filled in again.
    EXPECT_FALSE(stored.GmWt_1);
    EXPECT_EQ(model.GetText(kCalories), "");
}

} // namespace nutrient_editor_model_test
