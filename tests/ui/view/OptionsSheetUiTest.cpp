/*
 * Opens the options sheet through the main window's commands and checks what its pages show, store
 * at once, store on OK or drop on Cancel. A test first queues an answer for the dialog, then calls
 * Run(), which sends the command; the answer works the pages while the sheet is open and ends by
 * pressing OK or Cancel. Afterwards the test reads the settings, the settings file, the support
 * database or the main window's menus and boxes. Questions and messages go to a scripted prompt,
 * which also shows when the program said nothing.
 */
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/view/ResultsFilter.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/CoolBtn.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/DefineNewIngredientDialog.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/view/OptionsSheet.h"
#include "ui/view/PropPageGeneral.h"
#include "ui/view/PropPageHTMLSettings.h"
#include "ui/view/PropPageIngredients.h"
#include "ui/view/PropPageMyCustomKeywords.h"
#include "ui/view/PropPageOutgoing.h"
#include "ui/view/PropPageUtilities.h"
#include "ui/view/ResultsTabPage.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace options_sheet_ui_test
{

namespace cmd = panlark::cmd;
using panlark::test::CModalDialogAnswers;

namespace
{

// The main window started for a new user; the options sheet is opened through its commands.
class OptionsSheet : public testing::Test
{
protected:
    // The frame is null when the start failed. Destroy() on a top-level window puts off the
    // deletion until events are handled, so the pump lets the window go while the home, prompt and
    // dialog answers, destroyed after this body, still exist.
    ~OptionsSheet() override
    {
        if (frame)
            frame->Destroy();
        panlark::test::PumpEvents(50);
    }

    // Sends a command as its menu item would and returns after the dialogs it opened are closed.
    // Queue the answers with dialogs.Expect() first; one that was not used fails the test here.
    void Run(int command)
    {
        wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
        frame->ProcessWindowEvent(event);
        dialogs.VerifyAllMet();
    }
    CApplicationSettings& Settings() { return frame->GetContext().Settings(); }

    // The cast to a reference throws std::bad_cast when the dialog is no options sheet, so a wrong
    // dialog cannot pass for one.
    static COptionsSheet& Sheet(wxDialog& dialog) { return dynamic_cast<COptionsSheet&>(dialog); }
    // SetValue() on a check box sends no event, so the click is sent by hand for the page's
    // handler to run. It is sent even when the box already had that state.
    static void Click(wxCheckBox* box, bool checked)
    {
        box->SetValue(checked);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(checked ? 1 : 0);
        box->ProcessWindowEvent(click);
    }
    // Runs the button's handler directly, without pointer or focus; what the handler does is done
    // when this returns.
    static void Click(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    // Members are built in this order and destroyed in reverse: the new user's home and the
    // scripted prompt are there before the window starts.
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    CModalDialogAnswers dialogs;
    // Starts the program as the last step of building the fixture. It may be null, which is why
    // the tests begin with ASSERT_TRUE(frame).
    CLarderonDlg* frame = panlark::test::StartMainWindow();
};

// The page files of the program's private temporary folder.
size_t PageFileCount()
{
    wxArrayString files;
    // Without wxDIR_DIRS the search stays in the folder itself and does not go into subfolders.
    // Names that do not begin with "plk", such as "other.txt", are not counted.
    return wxDir::GetAllFiles(panlark::GetPrivateTempFolder(), &files, "plk*", wxDIR_FILES);
}

// The texts of a combo box's items.
std::vector<wxString> Items(const wxItemContainer& box)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < box.GetCount(); ++i)
        items.push_back(box.GetString(i));
    return items;
}

bool HoldsItem(const wxItemContainer& box, const wxString& text)
{
    // Compares the whole text with its case, so a box holding just "Grandma's butter" does not
    // hold "butter".
    return box.FindString(text, true) != wxNOT_FOUND;
}

// What a box that fills later holds once the user reaches it.
bool HoldsItem(CComboCompletion& box, const wxString& text)
{
    box.FillNow();
    // The cast picks the overload for plain item containers; without it this function would call
    // itself without end.
    return HoldsItem(static_cast<const wxItemContainer&>(box), text);
}

// The row of the list whose first column is the text; -1 when none.
long FindRow(wxListCtrl* list, const wxString& text)
{
    // The match is exact, so "butter" does not stop at a row reading "peanut butter". Of equal
    // rows the first is returned.
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row) == text)
            return row;
    return -1;
}

// Whether a menu holds an item of that text.
bool Holds(wxMenu& menu, const wxString& text)
{
    // Labels are compared without mnemonics and accelerators. Submenus are not searched, so a
    // caller passes the submenu it means.
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (item->GetItemLabelText() == text)
            return true;
    return false;
}

} // namespace

TEST_F(OptionsSheet, PagesInTreeOrder)
{
    ASSERT_TRUE(frame);
    // Kept so that the test can ask for the opposite value and see that Cancel dropped it,
    // whatever the default is.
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

            // The box is changed but the sheet cancelled, so the setting must read as before once
            // Run() returns.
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
    // A setting from outside the tags page, compared after OK to show that adding a tag leaves it
    // alone.
    const bool longUnits = Settings().UILF;
    // "Customize..." as the recipe context menu offers it.
    const std::unique_ptr<wxMenu> menu = frame->PrepareRecipeContextMenu();
    // FindItem() looks into submenus too, so the command is found although it does not stand at
    // the top level of the menu.
    ASSERT_TRUE(menu->FindItem(panlark::WxIdForCommand(cmd::CustomizeTags)));
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       EXPECT_EQ(Sheet(dialog).GetBookCtrl()->GetSelection(),
                                 COptionsSheet::PageMyCustomTags);
                       CPropPageMyCustomKeywords* page = Sheet(dialog).GetCustomTagsPage();
                       // Add is enabled by the text in the entry: off while it is empty, on once
                       // SetValue() has sent its text event.
                       EXPECT_FALSE(page->GetAddButton()->IsEnabled());
                       page->GetEntry()->SetValue("  Grandma's  ");
                       EXPECT_TRUE(page->GetAddButton()->IsEnabled());
                       // Adding trims the blanks: "  Grandma's  " enters the list as "Grandma's",
                       // and the entry is emptied for the next tag.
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
    // The menu is prepared anew because the first one was built before the tag existed.
    const std::unique_ptr<wxMenu> after = frame->PrepareRecipeContextMenu();
    // The second argument receives the menu that directly holds the item, here the tag submenu,
    // which is the one to search for the new tag.
    ASSERT_TRUE(after->FindItem(panlark::WxIdForCommand(cmd::CustomizeTags), &tags));
    EXPECT_TRUE(Holds(*tags, "Grandma's")) << "in Add Tag";
    EXPECT_TRUE(Holds(frame->GetResultsTabPage()->GetKeywordButton()->GetMenu(), "Grandma's"))
        << "on the keyword button";

    // The page opened by "Customize..." must not stick: the plain Options command starts at
    // General again.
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
    // Set before the sheet opens, so that its page starts with login ticked and SSL off, whatever
    // the defaults are.
    Settings().AuthMode = 3;
    Settings().SSL = false;
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageEmailSetup);
                       CPropPageOutgoing* page = Sheet(dialog).GetOutgoingPage();
                       EXPECT_TRUE(page->GetLoginCheck()->GetValue()) << "AuthMode 3";
                       EXPECT_TRUE(page->GetPasswordEdit()->HasFlag(wxTE_PASSWORD));

                       // Ticking SSL puts 587 in the port field and clearing it puts 25 there. It
                       // is ticked once more before 465 is typed, so that the typed port is the
                       // last change and must survive OK.
                       Click(page->GetSslCheck(), true);
                       EXPECT_EQ(page->GetPortEdit()->GetValue(), "587");
                       Click(page->GetSslCheck(), false);
                       EXPECT_EQ(page->GetPortEdit()->GetValue(), "25");
                       Click(page->GetSslCheck(), true);
                       page->GetPortEdit()->SetValue("465");

                       // Clearing the login box disables both the name and the password field;
                       // ticking it again makes the password field usable for the text set below.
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
    // The window tests meet a desktop without a secret service: the password lasts this run.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not remember your e-mail password");
    Run(cmd::Options);
    // Run() checks the dialog answers but not the prompt, so the expected message is verified
    // separately.
    prompt.VerifyAllMet();
    EXPECT_EQ(Settings().Port, 465);
    EXPECT_TRUE(Settings().SSL);
    EXPECT_EQ(Settings().AuthMode, 3);
    EXPECT_EQ(Settings().SMTPMailServer, "smtp.kitchen.test");
    // The password is kept in memory for this run, while the search of the settings file below
    // must not find it.
    EXPECT_EQ(Settings().UserInfo, "pepper");
    const std::string file = home.SettingsText();
    // Finding the port shows that the file was written, which gives the missing password its
    // meaning.
    EXPECT_NE(file.find("Port=465"), std::string::npos);
    EXPECT_EQ(file.find("pepper"), std::string::npos);
}

// The user name and password can be typed as soon as the page opens, whether the login box is
// ticked or not; clicking the box then enables or disables them.
TEST_F(OptionsSheet, EmailSetupOpensWithItsLoginBoxesEnabled)
{
    ASSERT_TRUE(frame);
    // Mode 0 opens the page with the login box clear and mode 3 with it ticked; the two fields
    // must be enabled in both cases.
    for (const int16_t authMode : {int16_t{0}, int16_t{3}})
    {
        Settings().AuthMode = authMode;
        dialogs.Expect("Options",
                       [&](wxDialog& dialog)
                       {
                           Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageEmailSetup);
                           CPropPageOutgoing* page = Sheet(dialog).GetOutgoingPage();
                           EXPECT_EQ(page->GetLoginCheck()->GetValue(), authMode != 0);
                           EXPECT_TRUE(page->GetUserNameEdit()->IsEnabled()) << authMode;
                           EXPECT_TRUE(page->GetPasswordEdit()->IsEnabled()) << authMode;
                           // In mode 0 the box is already clear, yet the click event is still sent
                           // and must disable the fields. The state thus follows the click, not
                           // the way the page opened.
                           Click(page->GetLoginCheck(), false);
                           EXPECT_FALSE(page->GetUserNameEdit()->IsEnabled());
                           // Cancel keeps this pass from storing anything that the next one would
                           // start from.
                           CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                       });
        Run(cmd::Options);
    }
}

TEST_F(OptionsSheet, ThemePreviewFollowsTheChoice)
{
    ASSERT_TRUE(frame);
    // Turns off accelerated compositing in WebKitGTK, the engine behind the preview; set before
    // the sheet is opened.
    wxSetEnv("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
    // A theme other than the first, so that the selection shown must come from the settings: 5
    // selects "5 :Elegant".
    Settings().HTMLStyle = 5;
    // The starting value is kept so that the test can flip it and hold with either default.
    const bool pageBreak = Settings().bPageBreak;
    dialogs.Expect(
        "Options",
        [&](wxDialog& dialog)
        {
            Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageRecipeThemes);
            CPropPageHTMLSettings* page = Sheet(dialog).GetThemesPage();
            CComboCompletion* box = page->GetThemeBox();
            EXPECT_EQ(Items(*box),
                      (std::vector<wxString>{"0 :Default", "1 :Red Bar", "2 :Light Blue", "3 :Centered",
                                             "4 :Compact", "5 :Elegant", "6 :Courier", "7 :Light Green"}));
            EXPECT_EQ(box->GetStringSelection(), "5 :Elegant");
            // The preview loads its page while events run, so the test waits for the mark of the
            // theme in its source: "pl-t5" for theme 5, "pl-t2" after the change to 2.
            EXPECT_TRUE(
                panlark::test::WaitFor([&] { return page->GetPreview()->GetSource().Contains("pl-t5"); }));
            // The preview loads its page from a file on disk; the utilities test counts such page
            // files.
            EXPECT_TRUE(page->GetPreview()->GetLastRequestedAddress().StartsWith("file:"));

            box->SetSelection(2);
            // SetSelection() on a combo box sends no event, so the choice is announced by hand,
            // with the index as the event's number; otherwise the preview would keep the old
            // theme.
            wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
            chosen.SetEventObject(box);
            chosen.SetInt(2);
            box->ProcessWindowEvent(chosen);
            EXPECT_TRUE(
                panlark::test::WaitFor([&] { return page->GetPreview()->GetSource().Contains("pl-t2"); }));
            EXPECT_EQ(page->GetPageBreakCheck()->GetValue(), pageBreak);
            Click(page->GetPageBreakCheck(), !pageBreak);
            EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/options-themes.png"));
            CModalDialogAnswers::Press(dialog, wxID_CANCEL);
        });
    Run(cmd::Options);
    // Cancel keeps the theme; the page break was stored at once.
    EXPECT_EQ(Settings().HTMLStyle, 5);
    EXPECT_EQ(Settings().bPageBreak, !pageBreak);
    const std::string file = home.SettingsText();
    // The file must hold the flipped value: with a page break at the start the click stores
    // "bPageBreak=0", without one "bPageBreak=1".
    EXPECT_NE(file.find(pageBreak ? "bPageBreak=0" : "bPageBreak=1"), std::string::npos);

    // A second opening shows that the pages start from what was stored: the old theme, but the new
    // page break.
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       EXPECT_EQ(Sheet(dialog).GetThemesPage()->GetThemeBox()->GetStringSelection(),
                                 "5 :Elegant");
                       EXPECT_EQ(Sheet(dialog).GetThemesPage()->GetPageBreakCheck()->GetValue(), !pageBreak);
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    Run(cmd::Options);
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(OptionsSheet, UtilitiesCleanTempFilesAtOnce)
{
    ASSERT_TRUE(frame);
    // A file of the folder that is no page file stays.
    const wxString other = panlark::JoinPath(panlark::GetPrivateTempFolder(), "other.txt");
    // The temporary file object closes at the end of this statement, so the text is on disk before
    // the sheet is opened.
    ASSERT_TRUE(wxFFile(other, "w").Write("kept"));
    dialogs.Expect(
        "Options",
        [&](wxDialog& dialog)
        {
            Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageUtilities);
            // The theme preview has shown the recipe through a page file.
            EXPECT_GT(PageFileCount(), 0u);
            EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/options-utilities.png"));
            // The files must be gone right after the click, while the sheet is still open, so the
            // Cancel below cannot bring them back.
            Click(Sheet(dialog).GetUtilitiesPage()->GetCleanTempButton());
            EXPECT_EQ(PageFileCount(), 0u);
            EXPECT_TRUE(prompt.AllShown().empty()) << "no question, no closing message";

            // The other "Go" asks first; declined, nothing more is said.
            prompt.ExpectMessage(CUserPrompt::Answer::Cancel, "eliminate duplicate nutrition linkings");
            Click(Sheet(dialog).GetUtilitiesPage()->GetRemoveDuplicatesButton());
            // Checked inside the answer, so that the question is tied to this click and not to the
            // closing of the sheet.
            prompt.VerifyAllMet();
            CModalDialogAnswers::Press(dialog, wxID_CANCEL);
        });
    Run(cmd::Options);
    EXPECT_TRUE(wxFileExists(other));
    // The one message is the declined question; cleaning up added none.
    EXPECT_EQ(prompt.AllShown().size(), 1u);
}

TEST_F(OptionsSheet, LeavingIngredientsRefreshesTheLists)
{
    ASSERT_TRUE(frame);
    CSupportDB& support = frame->GetContext().Support();
    // The boxes belong to the main window and outlast the sheet, so the same pointers serve to
    // check the lists after each change.
    CComboCompletion* editorBox = frame->GetRecipeEditTab()->GetIngredientBox();
    CComboCompletion* shoppingBox = frame->GetShoppingTab()->GetItemBox();
    // The ID is read before the edits as the reference for the keyword lookup; 0 or less would
    // mean there is no such entry to compare with.
    const int peanutButter =
        support.GetIntValue("SELECT ID FROM IngredientMasterTable WHERE KeywordText = 'peanut butter'");
    ASSERT_GT(peanutButter, 0);
    // Declared outside the answer because the second opening compares its own row count with this
    // one.
    size_t rows = 0;
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageIngredients);
                       CPropPageIngredients* page = Sheet(dialog).GetIngredientsPage();
                       wxListCtrl* list = page->GetList();
                       rows = static_cast<size_t>(list->GetItemCount());
                       const long row = FindRow(list, "butter");
                       ASSERT_GE(row, 0);
                       list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                       EXPECT_EQ(page->GetNameEdit()->GetValue(), "butter");
                       // Selecting a row fills the fields but leaves Save disabled; it comes on
                       // once a field differs.
                       EXPECT_FALSE(page->GetSaveButton()->IsEnabled());
                       page->GetNameEdit()->SetValue("Grandma's butter");
                       page->GetDepartmentBox()->SetValue("Dairy Case");
                       EXPECT_TRUE(page->GetSaveButton()->IsEnabled());
                       Click(page->GetSaveButton());
                       // Saving renames the entry in place: the same row index shows the new name
                       // and, in column 2, the new department. The fields are then emptied and
                       // Save is off again.
                       EXPECT_EQ(list->GetItemText(row), "Grandma's butter");
                       EXPECT_EQ(list->GetItemText(row, 2), "Dairy Case");
                       EXPECT_EQ(page->GetNameEdit()->GetValue(), "");
                       EXPECT_FALSE(page->GetSaveButton()->IsEnabled());
                       EXPECT_TRUE(panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR
                                                                 "/options-ingredients.png"));

                       // Another page: the main window's lists are read again, longest first.
                       Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageGeneral);
                       // Both boxes fill late, so HoldsItem() makes them fill first. The old name
                       // must be gone, as the entry was renamed and not copied.
                       EXPECT_TRUE(HoldsItem(*editorBox, "Grandma's butter"));
                       EXPECT_FALSE(HoldsItem(*editorBox, "butter"));
                       EXPECT_TRUE(HoldsItem(*shoppingBox, "Grandma's butter"));
                       wxString dept;
                       // The line must still lead to the "peanut butter" entry after the keywords
                       // have been read again, not to another butter.
                       EXPECT_EQ(support.LookupIngredientMaster("2 T peanut butter", dept,
                                                                frame->GetContext().IngredientKeywords()),
                                 peanutButter);
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    Run(cmd::Options);
    // The rename must also be in the table, as exactly one entry with both new values. The doubled
    // quote is SQL's way of writing one quote inside a text.
    EXPECT_EQ(
        support.GetRecordCount("SELECT * FROM IngredientMasterTable WHERE KeywordText = 'Grandma''s butter' "
                               "AND StdDeptName = 'Dairy Case'"),
        1);

    // Unchanged on the page, the master changed behind it; "New" and "Del" on the way.
    ASSERT_GT(support.SetIngredientMasterEntry("pink peppercorns", 0, "Spices", "jar"), 0);
    // Two dialogs are queued for one Run(): the sheet, and the question that "New" leads to. Both
    // must have been answered when it returns.
    dialogs
        .Expect("Options",
                [&](wxDialog& dialog)
                {
                    Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageIngredients);
                    CPropPageIngredients* page = Sheet(dialog).GetIngredientsPage();
                    wxListCtrl* list = page->GetList();
                    // The rename kept the count, so the one extra row is the entry just added
                    // straight to the database.
                    EXPECT_EQ(static_cast<size_t>(list->GetItemCount()), rows + 1);
                    // The open page does not take in the new ingredient: the count stays at rows +
                    // 1 and "pecan pieces" is not found until the sheet is opened again.
                    Click(page->GetNewButton());
                    EXPECT_EQ(static_cast<size_t>(list->GetItemCount()), rows + 1) << "after New";
                    EXPECT_EQ(FindRow(list, "pecan pieces"), -1);

                    const long row = FindRow(list, "walnuts");
                    ASSERT_GE(row, 0);
                    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                    // Deleting acts at once: the row and its table entry are gone before OK is
                    // pressed.
                    Click(page->GetDeleteButton());
                    EXPECT_EQ(FindRow(list, "walnuts"), -1);
                    EXPECT_EQ(support.GetRecordCount(
                                  "SELECT * FROM IngredientMasterTable WHERE KeywordText = 'walnuts'"),
                              0);
                    CModalDialogAnswers::Press(dialog, wxID_OK);
                })
        .Expect("Remember this new ingredient for future recipes?",
                [](wxDialog& dialog)
                {
                    // The field is found by its window ID, and the cast gives null if that window
                    // is no text field.
                    auto* name =
                        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDefineNewIngredientDialog::kNameEdit));
                    ASSERT_TRUE(name);
                    EXPECT_EQ(name->GetValue(), "");
                    name->SetValue("pecan pieces");
                    CModalDialogAnswers::Press(dialog, wxID_OK);
                });
    Run(cmd::Options);
    // Here the page was left by OK and not by changing to another page; the main window's boxes
    // must be read again all the same.
    EXPECT_TRUE(HoldsItem(*editorBox, "pink peppercorns"));
    EXPECT_TRUE(HoldsItem(*shoppingBox, "pink peppercorns"));
    EXPECT_FALSE(HoldsItem(*shoppingBox, "walnuts"));
    EXPECT_TRUE(prompt.AllShown().empty()) << "Del asks nothing";

    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       // The ingredients page is not selected first: its list is filled even while
                       // General is showing.
                       wxListCtrl* list = Sheet(dialog).GetIngredientsPage()->GetList();
                       EXPECT_GE(FindRow(list, "pecan pieces"), 0) << "on the page made again";
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    Run(cmd::Options);
}

// The unit and aisle boxes over the list show a clicked row's texts whole: each is as wide as the
// toolkit needs for its longest item.
TEST_F(OptionsSheet, IngredientBoxesShowTheWholeRow)
{
    ASSERT_TRUE(frame);
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       Sheet(dialog).GetBookCtrl()->SetSelection(COptionsSheet::PageIngredients);
                       CPropPageIngredients* page = Sheet(dialog).GetIngredientsPage();
                       // Gives the page time to be laid out, so that the widths read below are
                       // final.
                       panlark::test::RunEventLoop(300);
                       for (const char* name : {"active dry yeast", "angel hair pasta"})
                       {
                           const long row = FindRow(page->GetList(), name);
                           ASSERT_GE(row, 0) << name;
                           // Selecting the row puts its unit and department into the boxes, as a
                           // user's click on it would.
                           page->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                           // A box passes when its laid-out width is at least its best width; one
                           // that is 90 wide but needs 120 would cut its text and fail.
                           for (CComboCompletion* box : {page->GetUnitBox(), page->GetDepartmentBox()})
                               EXPECT_GE(box->GetSize().x, box->GetBestSize().x)
                                   << name << ": the box of \"" << box->GetValue()
                                   << "\" is narrower than its items";
                       }
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    Run(cmd::Options);
}

} // namespace options_sheet_ui_test
