#include "core/settings/RegistryValues.h"
#include "core/view/ResultsFilter.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/CoolBtn.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

namespace keyword_menu_ui_test
{

namespace resultcmd = panlark::resultcmd;

namespace
{

// The custom part of the keyword menu, after its fixed items and their separator: "id text" per
// item, "id ---" for a separator.
std::vector<wxString> CustomPart(wxMenu& menu)
{
    std::vector<wxString> items;
    const wxMenuItemList& all = menu.GetMenuItems();
    auto item = all.begin();
    while (item != all.end() && (*item)->GetId() != resultcmd::LastFixedKeyword)
        ++item;
    if (item != all.end())
        ++item;
    if (item != all.end() && (*item)->IsSeparator())
        ++item;
    for (; item != all.end(); ++item)
        items.push_back(wxString::Format("%d ", (*item)->GetId()) +
                        ((*item)->IsSeparator() ? wxString("---") : (*item)->GetItemLabelText()));
    return items;
}

} // namespace

// The user's custom tags are in the keyword menu once the program has started, and follow the
// settings when they change.
TEST(KeywordMenu, CustomTagsAfterStartUp)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    RegWriteString("ck1", "Grandma's");
    RegWriteString("ck2", "   ");
    RegWriteString("ck4", " Weeknight ");
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame);
    CResultsTabPage* page = frame->GetResultsTabPage();
    CCoolBtn* button = page->GetKeywordButton();

    EXPECT_EQ(CustomPart(button->GetMenu()),
              (std::vector<wxString>{"1184 Grandma's", "1187 Weeknight", "1295 ---", "1294 Customize..."}));

    // Choosing a tag lists the recipes that carry it, the quote in it as typed.
    CRecipeDB& box = frame->GetContext().RecipeBox();
    ASSERT_EQ(box.Execute("UPDATE Recipes SET AllCategoriesText = 'Dessert, Grandma''s' WHERE RecipeID = "
                          "(SELECT min(RecipeID) FROM Recipes)"),
              1);
    wxCommandEvent choose(wxEVT_MENU, resultcmd::FirstCustomKeyword);
    choose.SetEventObject(button);
    button->ProcessWindowEvent(choose);
    EXPECT_EQ(button->GetLabel(), "Grandma's");
    EXPECT_EQ(page->GetList()->RowCount(), 1);
    EXPECT_TRUE(prompt.AllShown().empty());

    // Changed settings (as the options sheet leaves them) are taken at once.
    CApplicationSettings& settings = frame->GetContext().Settings();
    settings.ck[0] = "";
    settings.ck[1] = "Soup night";
    frame->GetContext().ApplySettings();
    EXPECT_EQ(CustomPart(button->GetMenu()),
              (std::vector<wxString>{"1185 Soup night", "1187 Weeknight", "1295 ---", "1294 Customize..."}));
    EXPECT_EQ(button->GetLabel(), "Grandma's") << "the caption chosen stays";

    frame->Destroy();
    panlark::test::PumpEvents(50);
}

} // namespace keyword_menu_ui_test
