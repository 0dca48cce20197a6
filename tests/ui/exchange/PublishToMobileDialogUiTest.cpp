/*
 * Runs the dialog that publishes selected recipes for mobile devices and checks the folders and
 * files it writes, the settings it keeps and the web pages its buttons open. The base fixture
 * supplies the context, a scripted prompt, recorded hooks and a temporary folder. Each test fills
 * in the settings first and then calls InitDialog, because the dialog takes its starting values
 * from them. Pressing OK writes one tree below the typed folder and another in the Palm folder.
 */
#include "core/exchange/PublishingFixture.h"
#include "core/settings/RegistryValues.h"
#include "core/settings/SettingNames.h"
#include "support/UiTestHelpers.h"
#include "ui/controls/ButtonST.h"
#include "ui/exchange/PublishToMobileDlg.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace publish_to_mobile_dialog_ui_test
{

using panlark::JoinPath;

namespace
{

class PublishToMobileDialog : public panlark::test::CPublishingTest
{
};

// Starts with one device button on and the other off, swaps them and types a new folder, so that
// each value checked after OK differs from the one at the start.
TEST_F(PublishToMobileDialog, OkWritesBothTrees)
{
    CApplicationSettings& settings = context.Settings();
    settings.MobileDir = temp.File("sync");
    settings.PalmDir = temp.File("palm");
    settings.SPalm = false;
    settings.SWin = true;
    // The title holds characters that the file name below changes: the colon becomes a blank, the
    // slash a hyphen, and the apostrophe is dropped, giving "Soup  A-B Moms" with two blanks.
    CRecipe pie = Recipe("Soup: A/B Mom's");
    const std::vector<panlark::CSelectedRecipe> rows = {Add(family, pie)};

    CPublishToMobileDlg dialog(nullptr, context, rows);
    // Called by hand because the dialog is not shown here, and showing is what would normally
    // start it.
    dialog.InitDialog();
    // The dialog's start makes the two folders and shows the mobile one, every box ticked.
    EXPECT_TRUE(wxFileName::DirExists(temp.File("sync")));
    EXPECT_TRUE(wxFileName::DirExists(temp.File("palm")));
    EXPECT_EQ(dialog.m_folderEdit->GetValue(), temp.File("sync"));
    for (wxCheckBox* box :
         {dialog.m_clearFirst, dialog.m_selectedRecipes, dialog.m_shoppingList, dialog.m_mealPlan})
        EXPECT_TRUE(box->GetValue()) << box->GetLabel();
    EXPECT_FALSE(dialog.m_markedRecipes->IsShown());
    EXPECT_EQ(dialog.m_palmButton->GetCheck(), 0);
    EXPECT_EQ(dialog.m_windowsMobileButton->GetCheck(), 1);
    EXPECT_TRUE(dialog.m_palmButton->GetImage(0).IsOk());

    // ChangeValue sends no change event, so the new path has to be picked up from the field when
    // OK is pressed.
    dialog.m_folderEdit->ChangeValue(temp.File("Typed/Sync"));
    dialog.m_palmButton->SetCheck(1);
    dialog.m_windowsMobileButton->SetCheck(0);
    panlark::test::CModalDialogAnswers::Press(dialog, wxID_OK);

    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // The mobile files lie in a PANLARK folder below the typed one, the Palm files directly in
    // theirs.
    for (const wxString& root : {temp.File("Typed/Sync/PANLARK"), temp.File("palm")})
    {
        EXPECT_TRUE(wxFileName::FileExists(JoinPath(root, "recipes/Soup  A-B Moms.pkx"))) << root;
        EXPECT_TRUE(wxFileName::FileExists(JoinPath(root, "ilist.xml"))) << root;
        EXPECT_TRUE(wxFileName::FileExists(JoinPath(root, "Shopping Lists/My Current List.pks"))) << root;
    }
    EXPECT_TRUE(settings.SPalm);
    EXPECT_FALSE(settings.SWin);
    EXPECT_EQ(settings.MobileDir, temp.File("Typed/Sync"));
    // Saved before the Palm tree was written.
    EXPECT_EQ(GetRegistryInt(IDS_SPalm, 7), 1u);
    EXPECT_EQ(GetRegistryInt(IDS_SWin, 7), 0u);
}

// The handlers are called directly and the hooks record the addresses. The last part has the
// folder prompt answered and checks where the picked path goes.
TEST_F(PublishToMobileDialog, TheSoftwareAndDeviceButtonsOpenTheSitesPagesInTheUsersBrowser)
{
    context.Settings().SiteBase = "http://recipes.test";
    context.Settings().MobileDir = temp.File("sync");
    CPublishToMobileDlg dialog(nullptr, context, {});
    dialog.InitDialog();
    dialog.OnMobileSoftware();
    dialog.OnDeviceStore();
    // Compares the whole list, so an extra call or a different order fails too.
    EXPECT_EQ(hooks.CallsStartingWith("OpenInUserBrowser"),
              (std::vector<wxString>{"OpenInUserBrowser http://recipes.test/software",
                                     "OpenInUserBrowser http://recipes.test/devices"}));

    prompt.ExpectFolder(temp.File("picked"));
    dialog.OnBrowseFolder();
    prompt.VerifyAllMet();
    EXPECT_EQ(dialog.m_folderEdit->GetValue(), temp.File("picked"));
    // A picked folder reaches the settings at once, without OK.
    EXPECT_EQ(context.Settings().MobileDir, temp.File("picked"));

    dialog.Show();
    panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/publish-to-mobile.png");
}

} // namespace

} // namespace publish_to_mobile_dialog_ui_test
