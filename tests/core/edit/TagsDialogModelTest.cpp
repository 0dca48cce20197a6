#include "core/edit/TagsDialogModel.h"

#include "core/edit/RecipeEditorFixture.h"

namespace tags_dialog_model_test
{

using panlark::CTagsDialogModel;
using Kind = panlark::test::CScriptedPrompt::Kind;

namespace
{

// Keywords of the four groups and of Other, a custom keyword, three custom tags (one equal to an
// Other keyword), and Pie of the open box current with no names yet.
class TagsDialogModel : public panlark::test::CRecipeEditorTest
{
protected:
    TagsDialogModel()
    {
        CSupportDB& support = context.Support();
        EXPECT_EQ(support.Execute("DELETE FROM Keywords"), 1);
        EXPECT_EQ(support.Execute("INSERT INTO Keywords (ID, Keyword, KeywordGroup) VALUES "
                                  "(1, 'Appetizer', 'Course/Dish'), (2, 'Soup', 'Course/Dish'), "
                                  "(3, 'Baked', 'Preparation Method'), (4, 'Quick', 'Preparation Method'), "
                                  "(5, 'Summer', 'Season/Occasion'), (6, 'Quick', 'Special Considerations'), "
                                  "(7, 'Low Fat', 'Special Considerations'), (8, 'Spicy', 'Other'), "
                                  "(9, 'Kids liked', 'Other'), (10, 'Sunday', 'Custom')"),
                  1);
        context.Settings().ck = {};
        context.Settings().ck[0] = "Leftovers";
        context.Settings().ck[1] = " spicy ";
        context.Settings().ck[4] = "Mystery";
        recipe().Categories.Clear();
    }
    CRecipe& recipe() { return context.CurrentRecipe(); }
    void SetNames(std::initializer_list<const char*> names)
    {
        recipe().Categories.Clear();
        for (const char* name : names)
            recipe().Categories.Add(name);
    }
    // A list as "name" and "[x] name" for checked rows.
    static std::vector<wxString> Shown(const CTagsDialogModel& model, CTagsDialogModel::List list)
    {
        std::vector<wxString> rows;
        for (const panlark::CTagRow& row : model.Rows(list))
            rows.push_back((row.checked ? "[x] " : "") + row.text);
        return rows;
    }
    // The names the box holds for Pie, as the next load reads them.
    std::vector<wxString> StoredNames()
    {
        CCategoryCollection names;
        context.RecipeBox().LoadCategories(1, names);
        return names.Names();
    }
};

} // namespace

TEST_F(TagsDialogModel, OpensWithTheRecipesNamesCheckedWhereTheyStand)
{
    // A course keyword, a special tag and a name no group holds, in this order.
    SetNames({"soup", "@Favorite", "Grandma's"});
    CTagsDialogModel model(context);
    model.Load();

    EXPECT_EQ(Shown(model, CTagsDialogModel::Course), (std::vector<wxString>{"Appetizer", "[x] Soup"}));
    EXPECT_EQ(Shown(model, CTagsDialogModel::Method), (std::vector<wxString>{"Baked", "Quick"}));
    EXPECT_EQ(Shown(model, CTagsDialogModel::Season), (std::vector<wxString>{"Summer"}));
    EXPECT_EQ(Shown(model, CTagsDialogModel::Special), (std::vector<wxString>{"Quick", "Low Fat"}));
    // The unknown name fourth, below "@Favorite"; the custom tags after the group's keywords, the
    // one equal to "Spicy" not twice.
    EXPECT_EQ(Shown(model, CTagsDialogModel::Other),
              (std::vector<wxString>{"@Try Soon!", "@My Diet", "[x] @Favorite", "[x] Grandma's", "Spicy",
                                     "Kids liked", "Leftovers", "Mystery"}));
    EXPECT_EQ(model.FoundFlags(), (std::vector<bool>{true, true, false}));
    ASSERT_EQ(model.OtherBoxItems().size(), context.Lists().m_cboCustomKeywords.size());
}

TEST_F(TagsDialogModel, NamesNoGroupHoldsKeepTheirOrderAfterTheSpecialTagBeforeThem)
{
    SetNames({"First", "@Try Soon!", "Second", "Third", "kids LIKED"});
    CTagsDialogModel model(context);
    model.Load();
    EXPECT_EQ(Shown(model, CTagsDialogModel::Other),
              (std::vector<wxString>{"[x] First", "[x] @Try Soon!", "[x] Second", "[x] Third", "@My Diet",
                                     "@Favorite", "Spicy", "[x] Kids liked", "Leftovers", "Mystery"}));
}

TEST_F(TagsDialogModel, OkStoresTheCheckedNamesOnceListByList)
{
    // "Quick" stands in two lists: checked in both, stored once.
    SetNames({"Baked", "Quick", "Grandma's", "Soup"});
    CTagsDialogModel model(context);
    model.Load();
    EXPECT_EQ(Shown(model, CTagsDialogModel::Special), (std::vector<wxString>{"[x] Quick", "Low Fat"}));
    model.SetChecked(CTagsDialogModel::Season, 0, true);
    model.SetChecked(CTagsDialogModel::Course, 1, false);
    model.AddOtherTag("Mystery");

    EXPECT_EQ(model.Ok(), 0);
    // Course, Other, Method, Season, Special.
    const std::vector<wxString> expected{"Grandma's", "Mystery", "Baked", "Quick", "Summer"};
    EXPECT_EQ(recipe().Categories.Names(), expected);
    EXPECT_EQ(StoredNames(), (std::vector<wxString>{"Summer", "Quick", "Baked", "Mystery", "Grandma's"}));
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ShowRecipe"}));
}

TEST_F(TagsDialogModel, OkKeepsTheFirstFifty)
{
    CTagsDialogModel model(context);
    model.Load();
    for (int i = 1; i <= 60; ++i)
        model.AddOtherTag(wxString::Format("tag %d", i));
    model.SetChecked(CTagsDialogModel::Course, 0, true);
    EXPECT_EQ(model.Ok(), 0);
    ASSERT_EQ(recipe().Categories.GetCount(), 50);
    // The course list first, then Other from its top, where the last tag added stands.
    EXPECT_EQ(recipe().Categories[0], "Appetizer");
    EXPECT_EQ(recipe().Categories[1], "tag 60");
    EXPECT_EQ(recipe().Categories[49], "tag 12");
    EXPECT_EQ(StoredNames().size(), 50u);
}

TEST_F(TagsDialogModel, AddChecksOrInsertsAndCancelLeavesTheRecipe)
{
    SetNames({"Soup"});
    const wxString before =
        context.RecipeBox().GetScalarString("SELECT AllCategoriesText FROM Recipes WHERE RecipeID = 1");
    CTagsDialogModel model(context);
    model.Load();

    bool inserted = true;
    EXPECT_EQ(model.AddOtherTag("  SPICY ", &inserted), 3);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(model.AddOtherTag(" Hot ", &inserted), 0);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(model.AddOtherTag("   ", &inserted), -1);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(Shown(model, CTagsDialogModel::Other).front(), "[x] Hot");
    EXPECT_EQ(Shown(model, CTagsDialogModel::Other)[4], "[x] Spicy");

    // Delete takes a row off the list only.
    model.RemoveOtherRow(0);
    EXPECT_EQ(Shown(model, CTagsDialogModel::Other).front(), "@Try Soon!");

    // Cancel is no Ok: nothing of the dialog reaches the recipe or the box.
    model.AddOtherTag("Cold");
    EXPECT_EQ(recipe().Categories.Names(), (std::vector<wxString>{"Soup"}));
    EXPECT_EQ(context.RecipeBox().GetScalarString("SELECT AllCategoriesText FROM Recipes WHERE RecipeID = 1"),
              before);
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(TagsDialogModel, UnstoredNamesAreReportedAndTheRecipeKeepsItsOwn)
{
    SetNames({"Soup"});
    CTagsDialogModel model(context);
    model.Load();
    model.AddOtherTag("Hot");
    MakeBoxReadOnly();
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not be stored");
    EXPECT_EQ(model.Ok(), -1);
    EXPECT_EQ(recipe().Categories.Names(), (std::vector<wxString>{"Soup"}));
    EXPECT_TRUE(hooks.calls.empty());
}

} // namespace tags_dialog_model_test
