#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/view/ResultsFilter.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/CoolBtn.h"
#include "ui/view/OptionsSheet.h"
#include "ui/view/PropPageGeneral.h"
#include "ui/view/PropPageMyCustomKeywords.h"
#include "ui/view/PropPageOutgoing.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace cmd = panlark::cmd;
using panlark::test::CModalDialogAnswers;

namespace
{

// The main window started for a new user; the options sheet is opened through its commands.
class OptionsSheet : public testing::Test
{
protected:
    ~OptionsSheet() override
    {
        if (frame)
            frame->Destroy();
        panlark::test::PumpEvents(50);
    }

    void Run(int command)
    {
        wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
        frame->ProcessWindowEvent(event);
        dialogs.VerifyAllMet();
    }
    CApplicationSettings& Settings() { return frame->GetContext().Settings(); }

    static COptionsSheet& Sheet(wxDialog& dialog) { return dynamic_cast<COptionsSheet&>(dialog); }
    static void Click(wxCheckBox* box, bool checked)
    {
        box->SetValue(checked);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(checked ? 1 : 0);
        box->ProcessWindowEvent(click);
    }
    static void Click(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    CModalDialogAnswers dialogs;
    CLarderonDlg* frame = panlark::test::StartMainWindow();
};

// Whether a menu holds an item of that text.
bool Holds(wxMenu& menu, const wxString& text)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (item->GetItemLabelText() == text)
            return true;
    return false;
}

} // namespace

TEST_F(OptionsSheet, PagesInTreeOrder)
{
    ASSERT_TRUE(frame);
    const bool sounds = Settings().SoundsUI;
    dialogs.Expect(
        "Options",
        [&](wxDialog& dialog)
        {
            wxBookCtrlBase* book = Sheet(dialog).GetBookCtrl();
            std::vector<wxString> captions;
            for (size_t i = 0; i < book->GetPageCount(); ++i)
                captions.push_back(book->GetPageText(i));
            EXPECT_EQ(captions, (std::vector<wxString>{"General", "Email Setup", "Recipe Themes",
                                                       "My Custom Tags", "Ingredients", "Utilities"}));
            EXPECT_EQ(book->GetSelection(), 0);
            EXPECT_FALSE(dialog.FindWindow(wxID_HELP));
            EXPECT_TRUE(dialog.FindWindow(wxID_OK) && dialog.FindWindow(wxID_CANCEL));
            EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/options-general.png"));

            Click(Sheet(dialog).GetGeneralPage()->GetSoundsCheck(), !sounds);
            CModalDialogAnswers::Press(dialog, wxID_CANCEL);
        });
    Run(cmd::Options);
    EXPECT_EQ(Settings().SoundsUI, sounds);
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(OptionsSheet, CustomizeOpensMyCustomTags)
{
    ASSERT_TRUE(frame);
    const bool longUnits = Settings().UILF;
    // "Customize..." as the recipe context menu offers it.
    const std::unique_ptr<wxMenu> menu = frame->PrepareRecipeContextMenu();
    ASSERT_TRUE(menu->FindItem(panlark::WxIdForCommand(cmd::CustomizeTags)));
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       EXPECT_EQ(Sheet(dialog).GetBookCtrl()->GetSelection(),
                                 COptionsSheet::PageMyCustomTags);
                       CPropPageMyCustomKeywords* page = Sheet(dialog).GetCustomTagsPage();
                       EXPECT_FALSE(page->GetAddButton()->IsEnabled());
                       page->GetEntry()->SetValue("  Grandma's  ");
                       EXPECT_TRUE(page->GetAddButton()->IsEnabled());
                       Click(page->GetAddButton());
                       EXPECT_EQ(page->GetEntry()->GetValue(), "");
                       EXPECT_EQ(page->GetList()->GetString(0), "Grandma's");
                       EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR
                                                                 "/options-custom-tags.png"));
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    Run(cmd::CustomizeTags);

    EXPECT_EQ(Settings().UILF, longUnits);
    wxMenu* tags = nullptr;
    const std::unique_ptr<wxMenu> after = frame->PrepareRecipeContextMenu();
    ASSERT_TRUE(after->FindItem(panlark::WxIdForCommand(cmd::CustomizeTags), &tags));
    EXPECT_TRUE(Holds(*tags, "Grandma's")) << "in Add Tag";
    EXPECT_TRUE(Holds(frame->GetResultsTabPage()->GetKeywordButton()->GetMenu(), "Grandma's"))
        << "on the keyword button";

    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       EXPECT_EQ(Sheet(dialog).GetBookCtrl()->GetSelection(), COptionsSheet::PageGeneral);
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    Run(cmd::Options);
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(OptionsSheet, UseSslSetsThePort)
{
    ASSERT_TRUE(frame);
    Settings().AuthMode = 3;
    Settings().SSL = false;
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageEmailSetup);
                       CPropPageOutgoing* page = Sheet(dialog).GetOutgoingPage();
                       EXPECT_TRUE(page->GetLoginCheck()->GetValue()) << "AuthMode 3";
                       EXPECT_TRUE(page->GetPasswordEdit()->HasFlag(wxTE_PASSWORD));

                       Click(page->GetSslCheck(), true);
                       EXPECT_EQ(page->GetPortEdit()->GetValue(), "587");
                       Click(page->GetSslCheck(), false);
                       EXPECT_EQ(page->GetPortEdit()->GetValue(), "25");
                       Click(page->GetSslCheck(), true);
                       page->GetPortEdit()->SetValue("465");

                       Click(page->GetLoginCheck(), false);
                       EXPECT_FALSE(page->GetUserNameEdit()->IsEnabled());
                       EXPECT_FALSE(page->GetPasswordEdit()->IsEnabled());
                       Click(page->GetLoginCheck(), true);
                       EXPECT_TRUE(page->GetPasswordEdit()->IsEnabled());
                       page->GetServerEdit()->SetValue("smtp.kitchen.test");
                       page->GetAddressEdit()->SetValue("cook@kitchen.test");
                       page->GetUserNameEdit()->SetValue("cook");
                       page->GetPasswordEdit()->SetValue("pepper");
                       EXPECT_TRUE(
                           panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/options-email.png"));
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    Run(cmd::Options);
    EXPECT_EQ(Settings().Port, 465);
    EXPECT_TRUE(Settings().SSL);
    EXPECT_EQ(Settings().AuthMode, 3);
    EXPECT_EQ(Settings().SMTPMailServer, "smtp.kitchen.test");
    EXPECT_EQ(Settings().UserInfo, "pepper");
    const std::string file = home.SettingsText();
    EXPECT_NE(file.find("Port=465"), std::string::npos);
    EXPECT_EQ(file.find("pepper"), std::string::npos);
}
