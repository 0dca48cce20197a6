/*
 * Checks how the application's settings are loaded, corrected, saved and kept private. Each test
 * plants raw values in a temporary settings file, lets CApplicationSettings load them, and then
 * compares both the object's members and the stored texts, because Load writes some values back at
 * once while others wait for Save. The store is installed for the whole test, so settings objects
 * made one after another stand for successive runs. Passwords take another path, through a fake
 * secret store, and the tests read the file's raw bytes to see that none ends up there.
 */
#include "FakeSecretStore.h"
#include "core/files/FileUtils.h"
#include "core/settings/ApplicationSettings.h"
#include "core/settings/RecipeSite.h"
#include "core/settings/RegistryStore.h"
#include "core/settings/RegistryValues.h"
#include "core/settings/SettingNames.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/stdpaths.h>

#include <functional>

namespace settings_test
{

using panlark::JoinPath;
using panlark::test::CFakeSecretStore;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;

namespace
{

// Gives each test its own settings file, installed as the store, and a secret store held in
// memory. The store outlives the settings objects a test makes, so what one of them writes the
// next one loads.
class Settings : public testing::Test
{
protected:
    Settings() : file(temp.File("panlark.conf")), store(panlark::OpenSettingsFile(file)), scope(*store) {}

    // What the settings file holds for a value; nothing when it holds no such value.
    std::optional<wxString> Stored(const wxString& name)
    {
        // Numbers come back as text too, so a counter of 1 is compared with "1".
        wxString text;
        if (!RegReadString(name, text))
            return std::nullopt;
        return text;
    }

    // Empties the store and commits that. Loops need it between cases, since Load writes paths and
    // the run counter back, and the next case would otherwise start with them.
    void Forget()
    {
        store->DeleteAll();
        panlark::CommitRegistryWrite();
    }

    // Each member is built from those above it: the file's path needs the folder, the store the
    // path and the scope the store. Keep this order.
    CTempDir temp;
    wxString file;
    std::unique_ptr<wxConfigBase> store;
    panlark::CScopedRegistryStore scope;
    CFakeSecretStore secrets;
};

} // namespace

TEST_F(Settings, FirstStartWritesBackWhatItSettles)
{
    CApplicationSettings settings(&secrets);
    settings.Load();

    const wxString dataFolder = CApplicationSettings::GetDefaultDataFolder();
    EXPECT_TRUE(dataFolder.EndsWith("/My Panlark Recipes"));
    EXPECT_EQ(settings.MyPanlarkRecipes, dataFolder);
    // Both cookbook paths start as the same box, Rbox/standard/standard.crb under the data folder.
    const wxString box = JoinPath(JoinPath(JoinPath(dataFolder, "Rbox"), "standard"), "standard.crb");
    EXPECT_EQ(settings.CookbookPath, box);
    EXPECT_EQ(settings.StartCookbook, box);
    EXPECT_EQ(settings.SystemDatabasePath, JoinPath(JoinPath(dataFolder, "Data"), "system.mdw"));
    EXPECT_EQ(settings.PalmDir, JoinPath(JoinPath(dataFolder, "Data"), "Palm"));

    // Written back at once: the three paths and the run counter; the data folder waits for Save.
    EXPECT_EQ(Stored("CookbookPath"), box);
    EXPECT_EQ(Stored("StartCookbook"), box);
    EXPECT_EQ(Stored("SystemDatabasePath"), settings.SystemDatabasePath);
    // The member keeps the count that was read, while the file already holds one more: the first
    // run has 0 and stores 1, the second has 1 and stores 2.
    EXPECT_EQ(settings.RC, 0);
    EXPECT_EQ(Stored("RC"), "1");
    EXPECT_EQ(Stored("MyPanlarkRecipes"), std::nullopt);
    EXPECT_EQ(Stored("PalmDir"), std::nullopt);

    EXPECT_TRUE(settings.SoundsUI);
    EXPECT_TRUE(settings.StartupSound);
    EXPECT_TRUE(settings.bPageBreak);
    EXPECT_TRUE(settings.UILF);
    EXPECT_TRUE(settings.WOnline);
    // Unlike the flags above, remembering the password is off until the user asks for it.
    EXPECT_FALSE(settings.KeepPW);
    EXPECT_EQ(settings.Port, 25);
    EXPECT_EQ(settings.FilterDlgX, 200);
    EXPECT_EQ(settings.FilterDlgY, 100);
    // Defaults differ from column to column, and a plain 0 is one of them.
    EXPECT_EQ(settings.iColMPBrkName, 150);
    EXPECT_EQ(settings.iColMPSnaScale, 90);
    EXPECT_EQ(settings.iColIngW1, 0);
    EXPECT_EQ(settings.DZL, 2);
    EXPECT_FALSE(settings.dtLastChecked.IsValid());
    // Only the ends are compared here, because the part between comes from the site's address,
    // which has its own test below.
    EXPECT_TRUE(settings.URL1.StartsWith("http://"));
    EXPECT_TRUE(settings.URL1.EndsWith("/recipes"));
    EXPECT_FALSE(settings.URL5.empty());
    // The tags are indexed from 0, so this is the fiftieth and last.
    EXPECT_EQ(settings.ck[49], "");

    CApplicationSettings secondRun(&secrets);
    secondRun.Load();
    EXPECT_EQ(secondRun.RC, 1);
    EXPECT_EQ(Stored("RC"), "2");
}

TEST_F(Settings, StoredNumbersFollowTheLoadRules)
{
    using Get = std::function<int(const CApplicationSettings&)>;
    // One raw number planted under a name, and what the loaded member must then be. The member is
    // read through a function because the fields differ in type and are all compared as int.
    struct Case
    {
        const char* name;
        uint32_t stored;
        Get member;
        int expected;
    };
    const Get port = [](const CApplicationSettings& s) { return s.Port; };
    const Get filterX = [](const CApplicationSettings& s) { return s.FilterDlgX; };
    // The rules differ by setting. Port turns both 0 and -5 into 25, while FilterDlgX replaces 0
    // but keeps -3. A column width of -1 or 0 gives way to its default, yet DZL keeps a stored 0
    // although its default is 2. AuthMode takes the low 16 bits as a signed number: 65535 becomes
    // -1, and 0x10003, which is 65536 + 3, becomes 3.
    const Case cases[] = {
        {"Port", 0, port, 25},
        {"Port", static_cast<uint32_t>(-5), port, 25},
        {"Port", 587, port, 587},
        {"FilterDlgX", 0, filterX, 200},
        {"FilterDlgX", static_cast<uint32_t>(-3), filterX, -3}, // only 0 is replaced
        {"iColMPBrkName", static_cast<uint32_t>(-1), [](auto& s) { return s.iColMPBrkName; }, 150},
        {"iColMPDinScale", 0, [](auto& s) { return s.iColMPDinScale; }, 90},
        {"iColMPDinScale", 120, [](auto& s) { return s.iColMPDinScale; }, 120},
        {"AuthMode", 65535, [](auto& s) { return int{s.AuthMode}; }, -1},
        {"AuthMode", 0x10003, [](auto& s) { return int{s.AuthMode}; }, 3},
        {"TipToShowNext", 65535, [](auto& s) { return s.TipToShowNext; }, -1},
        {"DZL", 0, [](auto& s) { return s.DZL; }, 0},
        // Flags: some are on only when exactly 1, the others when not 0.
        {"SSL", 2, [](auto& s) { return int{s.SSL}; }, 0},
        {"SSL", 1, [](auto& s) { return int{s.SSL}; }, 1},
        {"SoundsUI", 2, [](auto& s) { return int{s.SoundsUI}; }, 0},
        {"StartupSound", 2, [](auto& s) { return int{s.StartupSound}; }, 0},
        {"bPageBreak", 2, [](auto& s) { return int{s.bPageBreak}; }, 1},
        {"UILF", 2, [](auto& s) { return int{s.UILF}; }, 1},
        {"UILF", 0, [](auto& s) { return int{s.UILF}; }, 0},
        {"KeepPW", 2, [](auto& s) { return int{s.KeepPW}; }, 1},
        {"nutri", 5, [](auto& s) { return int{s.nutri}; }, 1},
    };
    for (const Case& c : cases)
    {
        // Several cases share a name, and Load has written values of its own, so each case starts
        // from an empty store.
        Forget();
        RegWriteDword(c.name, c.stored);
        CApplicationSettings settings;
        settings.Load();
        EXPECT_EQ(c.member(settings), c.expected) << c.name << " stored as " << c.stored;
    }
}

TEST_F(Settings, TextsAreTrimmedAndBlankAddressesTakeTheirDefault)
{
    // Blanks and tabs at both ends go before the value is used, so the folders formed from it
    // below have none in the middle of their paths.
    RegWriteString("MyPanlarkRecipes", "  /data/Recipes \t");
    // Three blanks trim to nothing, which counts as no address and brings the default.
    RegWriteString("URL1", "   ");
    RegWriteString("URL2", " http://mine.example/ ");
    // The start cookbook has a path of its own and keeps it, while CookbookPath, not stored here,
    // is formed from the data folder.
    RegWriteString("StartCookbook", " /data/Recipes/Rbox/Soups/Soups.crb ");

    CApplicationSettings settings;
    settings.Load();
    EXPECT_EQ(settings.MyPanlarkRecipes, "/data/Recipes");
    EXPECT_EQ(settings.GetDataFolder(), "/data/Recipes/Data");
    EXPECT_EQ(settings.GetRecipeBoxFolder(), "/data/Recipes/Rbox");
    EXPECT_EQ(settings.GetThemesFolder(), "/data/Recipes/themes");
    EXPECT_EQ(settings.CookbookPath, "/data/Recipes/Rbox/standard/standard.crb");
    EXPECT_EQ(settings.StartCookbook, "/data/Recipes/Rbox/Soups/Soups.crb");
    EXPECT_TRUE(settings.URL1.EndsWith("/recipes"));
    EXPECT_EQ(settings.URL2, "http://mine.example/");
}

// An empty data-folder value is no folder: it takes the default as a missing value does, with the
// paths formed from it, rather than ending the program without a word.
TEST_F(Settings, AnEmptyDataFolderIsTheDefault)
{
    // The second value is empty only after trimming, so trimming has to come before the test for
    // emptiness.
    for (const char* stored : {"", "   "})
    {
        SCOPED_TRACE(wxString::Format("'%s'", stored));
        Forget();
        RegWriteString("MyPanlarkRecipes", stored);
        CApplicationSettings settings;
        settings.Load();

        const wxString folder = CApplicationSettings::GetDefaultDataFolder();
        EXPECT_FALSE(settings.IsDataFolderEmpty());
        EXPECT_EQ(settings.MyPanlarkRecipes, folder);
        EXPECT_EQ(settings.CookbookPath,
                  JoinPath(JoinPath(JoinPath(folder, "Rbox"), "standard"), "standard.crb"));
        // The paths must be written back from the default folder, not from the empty text, which
        // would leave them starting at the root.
        EXPECT_EQ(Stored("CookbookPath"), settings.CookbookPath);
        EXPECT_EQ(Stored("StartCookbook"), settings.CookbookPath);
    }
}

TEST_F(Settings, NoFolderAsksForTheDataFolder)
{
    // The marker stands for a folder still to be chosen, and Load answers it by asking the user.
    RegWriteString("MyPanlarkRecipes", "<nofolder>");
    // This path starts with the marker too, so it has to be formed again from the chosen folder.
    // The capital in "System.mdw" tells the two apart: the result ends in "system.mdw", so the old
    // ending was not just carried over.
    RegWriteString("SystemDatabasePath", "<nofolder>/Data/System.mdw");
    const wxString found = temp.File("Found Recipes");
    // An empty support.csy is enough: the file has to be there, its content is not looked at.
    temp.Write("Found Recipes/Data/support.csy", "");
    {
        // Load is not handed the prompt, so the prompt must exist, with its answer queued, before
        // Load runs.
        CScriptedPrompt prompt;
        prompt.ExpectFolder(found);
        CApplicationSettings settings;
        settings.Load();
        EXPECT_EQ(prompt.AllShown()[0].caption, "Please locate the folder 'My Panlark Recipes':");
        EXPECT_EQ(settings.MyPanlarkRecipes, found);
        EXPECT_EQ(settings.SystemDatabasePath, found + "/Data/system.mdw");
        EXPECT_EQ(Stored("SystemDatabasePath"), settings.SystemDatabasePath);
        // The chosen folder reaches the file with the next Save only.
        EXPECT_EQ(Stored("MyPanlarkRecipes"), "<nofolder>");
        settings.Save();
        EXPECT_EQ(Stored("MyPanlarkRecipes"), found);
    }

    // Cancelled, or a folder without the program's data (with which the start would fail): the
    // default folder, which a start makes when it is missing.
    const wxString fallback = CApplicationSettings::GetDefaultDataFolder();
    const wxString empty = temp.File("Empty");
    // This folder holds a file but no Data/support.csy, so choosing it must be refused.
    temp.Write("Empty/notes.txt", "");
    for (const wxString& answer : {CUserPrompt::NoFolder(), empty})
    {
        SCOPED_TRACE(answer);
        // The block above saved the folder it found, so the marker is put back to make Load ask
        // again.
        RegWriteString("MyPanlarkRecipes", "<nofolder>");
        CScriptedPrompt prompt;
        // The message names the reason first, a cancelled choice or a folder without data, and
        // both end with the default folder that is used instead.
        prompt.ExpectFolder(answer).ExpectMessage(
            CUserPrompt::Answer::Ok,
            (answer == empty ? "The folder " + empty +
                                   " does not hold Panlark's data: its Data folder has no "
                                   "support.csy."
                             : wxString("Operation cancelled.")) +
                "  Defaulting to " + fallback);
        CApplicationSettings settings;
        settings.Load();
        // Fails if the folder question or the message did not come, which the settings alone would
        // not show.
        prompt.VerifyAllMet();
        EXPECT_EQ(settings.MyPanlarkRecipes, fallback);
    }
}

TEST_F(Settings, SaveAndLoadGiveBackTheSameSettings)
{
    // Starting from a loaded object gives the members not set below their proper defaults, so Save
    // writes no unset values.
    CApplicationSettings saved;
    saved.Load();
    saved.SMTPMailServer = "smtp.example.org";
    saved.EmailAddr = wxString::FromUTF8("J\xC3\xBCrgen <j@example.org>");
    saved.UserName = "juergen";
    saved.AuthMode = -1;
    saved.SSL = true;
    saved.Port = 587;
    saved.iColIngW3 = 77;
    saved.iColSLW5 = 55;
    saved.iColMPLunScale = 33;
    saved.Metric = true;
    saved.SoundsUI = false;
    saved.HTMLStyle = 5;
    saved.URL3 = "http://three.example/";
    saved.MyPanlarkRecipes = "/data/Recipes";
    saved.MobileDir = "/media/handheld/Panlark";
    saved.PicturePath = "/data/Recipes/Rbox/standard/Pictures";
    saved.ck[0] = "Quick";
    saved.ck[49] = "Last tag";
    // The time of day is set on purpose: only month, day and year are stored, so the date comes
    // back as midnight. The leap day shows that the three parts return in the right places.
    saved.dtLastChecked = wxDateTime(29, wxDateTime::Feb, 2024, 13, 30);
    // Save must leave this out. The file keeps the 1 written by the first Load, and the second
    // Load reads that 1.
    saved.RC = 40;
    saved.Save();
    EXPECT_EQ(Stored("RC"), "1") << "the run counter is written by Load alone";
    // Negative numbers are stored with their sign, not as 4294967295.
    EXPECT_EQ(Stored("AuthMode"), "-1");
    // Names count from 1 and the array from 0, so ck[49] is stored as ck50.
    EXPECT_EQ(Stored("ck50"), "Last tag");

    CApplicationSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.SMTPMailServer, saved.SMTPMailServer);
    EXPECT_EQ(loaded.EmailAddr, saved.EmailAddr);
    EXPECT_EQ(loaded.UserName, saved.UserName);
    EXPECT_EQ(loaded.AuthMode, -1);
    EXPECT_TRUE(loaded.SSL);
    EXPECT_EQ(loaded.Port, 587);
    EXPECT_EQ(loaded.iColIngW3, 77);
    EXPECT_EQ(loaded.iColSLW5, 55);
    EXPECT_EQ(loaded.iColMPLunScale, 33);
    EXPECT_TRUE(loaded.Metric);
    EXPECT_FALSE(loaded.SoundsUI);
    EXPECT_EQ(loaded.HTMLStyle, 5);
    EXPECT_EQ(loaded.URL3, "http://three.example/");
    EXPECT_EQ(loaded.MyPanlarkRecipes, "/data/Recipes");
    EXPECT_EQ(loaded.MobileDir, "/media/handheld/Panlark");
    EXPECT_EQ(loaded.PicturePath, saved.PicturePath);
    EXPECT_EQ(loaded.ck[0], "Quick");
    // A tag that was never set must stay empty and not take over its neighbour's text.
    EXPECT_EQ(loaded.ck[1], "");
    EXPECT_EQ(loaded.ck[49], "Last tag");
    EXPECT_EQ(loaded.dtLastChecked, wxDateTime(29, wxDateTime::Feb, 2024));
    EXPECT_EQ(loaded.RC, 1);

    // A date never set is written as -1 three times and reads back as no date.
    loaded.dtLastChecked = wxDateTime();
    loaded.Save();
    EXPECT_EQ(Stored("iLastCheckedMonth"), "-1");
    EXPECT_EQ(Stored("iLastCheckedDay"), "-1");
    EXPECT_EQ(Stored("iLastCheckedYear"), "-1");
    CApplicationSettings again;
    again.Load();
    EXPECT_FALSE(again.dtLastChecked.IsValid());
}

// The stored form moves each UTF-8 byte, so that every character comes back, those above 255
// too; the stored form never holds a character 0, which would end a registry text.
TEST(ShiftText, MovesTheUtf8BytesAndGivesEveryCharacterBack)
{
    // Together these cover characters of one, two, three and four UTF-8 bytes. "~" is 126 and
    // becomes 133, so even plain ASCII can leave the ASCII range.
    const wxString texts[] = {
        "",
        "smtp.example.org",
        "cook~chef@kitchen.test",                               // "~" moves past 127
        wxString::FromUTF8("J\xC3\xBCrgen"),                    // a character below 256
        wxString::FromUTF8("\xE6\x96\x99\xE7\x90\x86.example"), // characters above 255
        wxString::FromUTF8("\xF0\x9F\x8D\xB2 soup"),            // a character above 0xFFFF
        wxString::FromUTF8("\xF4\x8F\xBF\xBF"),                 // the last character there is
    };
    for (const wxString& text : texts)
    {
        const wxString stored = CApplicationSettings::ShiftText(text, 7);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        // Stops the test here when the lengths differ, since the loop below indexes both texts
        // with the same i.
        ASSERT_EQ(stored.length(), utf8.length()) << "one character a byte";
        for (size_t i = 0; i < utf8.length(); ++i)
        {
            const unsigned code = stored[i].GetValue();
            // The byte 0xC3 is 195 and becomes 202. Only 249 would wrap round to 0, and UTF-8 uses
            // no byte above 0xF4, which is 244, so a 0 cannot arise.
            EXPECT_EQ(code, (static_cast<unsigned char>(utf8.data()[i]) + 7u) % 256u);
            EXPECT_NE(code, 0u);
        }
        EXPECT_EQ(CApplicationSettings::ShiftText(stored, -7), text);
    }
    EXPECT_EQ(CApplicationSettings::ShiftText("abc", 7), "hij");
    EXPECT_EQ(CApplicationSettings::ShiftText("hij", -7), "abc");
    // A shift of 0 changes nothing, so the same call can serve texts stored plain.
    EXPECT_EQ(CApplicationSettings::ShiftText("abc", 0), "abc");
    // A stored form that gives no UTF-8 back reads as empty, as an unreadable value does.
    EXPECT_EQ(CApplicationSettings::ShiftText(wxString(wxUniChar(0xCAu)), -7), "");
}

// The server, address and login name are stored shifted, with the shift beside them; texts
// stored plain by earlier versions, with no shift beside them, are read as they are and
// stored shifted at the next save.
TEST_F(Settings, MailTextsAreStoredShiftedAndPlainOnesStillRead)
{
    // Mixes a character below 256 with one above it, so the address needs whole UTF-8 and not one
    // byte for each character.
    const wxString address = wxString::FromUTF8("J\xC3\xBCrgen <j@\xE6\x96\x99.example>");
    RegWriteString("SMTPMailServer", "smtp.plain.example");
    RegWriteString("EmailAddr", address);
    RegWriteString("UserName", "juergen");
    CApplicationSettings older;
    older.Load();
    EXPECT_EQ(older.SMTPMailServer, "smtp.plain.example");
    EXPECT_EQ(older.EmailAddr, address);
    EXPECT_EQ(older.UserName, "juergen");
    // Reading a single value follows the same rule as Load: with no shift stored, the text is
    // taken as it is.
    EXPECT_EQ(older.LoadRegistryString(IDS_UserName), "juergen");
    // One stored shift covers all three texts. Were this one shifted alone and the shift noted,
    // the two plain ones would be shifted back on reading and come out wrong; with no shift noted,
    // this one would.
    older.SaveRegistryString(IDS_UserName, "juergen2");
    EXPECT_EQ(Stored("UserName"), "juergen2") << "a text alone keeps its neighbours' form";

    older.UserName = "juergen";
    // Save writes all three texts from the object's members together with the shift, so the file
    // goes from plain to shifted in one step.
    older.Save();
    EXPECT_EQ(Stored("MailTextShift"), "7");
    EXPECT_EQ(Stored("SMTPMailServer"), CApplicationSettings::ShiftText("smtp.plain.example", 7));
    EXPECT_EQ(Stored("EmailAddr"), CApplicationSettings::ShiftText(address, 7));
    EXPECT_EQ(Stored("UserName"), CApplicationSettings::ShiftText("juergen", 7));
    // Reads the file itself and not the store, so the texts must have reached the disk by the end
    // of Save.
    const std::string bytes = panlark::test::ReadBytes(file);
    // The piece of the address is cut between its non-ASCII characters, so the search does not
    // depend on how the file writes those.
    for (const char* plain : {"smtp.plain", "rgen <j@", "juergen"})
        EXPECT_EQ(bytes.find(plain), std::string::npos) << plain << " in\n" << bytes;

    // Read back from the file itself, as the next run reads it: "U" is stored as a backslash and
    // "~" past 127, which the file must keep.
    older.UserName = "Juergen~U";
    older.Save();
    std::unique_ptr<wxConfigBase> reopened = panlark::OpenSettingsFile(file);
    // From here on, Stored and the settings objects use the second store, which knows only what
    // the file holds.
    panlark::CScopedRegistryStore reopenedScope(*reopened);
    CApplicationSettings later;
    later.Load();
    EXPECT_EQ(later.SMTPMailServer, "smtp.plain.example");
    EXPECT_EQ(later.EmailAddr, address);
    EXPECT_EQ(later.UserName, "Juergen~U");
    // The shift is now in the file, so a single write must use it, and a single read must undo it.
    later.SaveRegistryString(IDS_EmailAddr, "new@kitchen.test");
    EXPECT_EQ(Stored("EmailAddr"), CApplicationSettings::ShiftText("new@kitchen.test", 7));
    EXPECT_EQ(later.LoadRegistryString(IDS_EmailAddr), "new@kitchen.test");
}

TEST_F(Settings, RememberedPasswordGoesToTheSecretStoreOnly)
{
    // Holds "=", a blank and a non-ASCII character, which must all come back unchanged from the
    // secret store.
    const wxString password = wxString::FromUTF8("s3cr=t p\xC3\xA4ss");
    RegWriteString("UserInfo", "planted by hand"); // no copy may stay in the file
    {
        CApplicationSettings settings(&secrets);
        settings.Load();
        // Load takes the password from the secret store alone, which is still empty here, whatever
        // the file says.
        EXPECT_EQ(settings.UserInfo, "") << "a password in the file is never read";
        settings.UserInfo = password;
        settings.KeepPW = true;
        settings.Save();
    }

    const std::string bytes = panlark::test::ReadBytes(file);
    // The name must be gone as well as the text: Save removes the planted value and does not just
    // blank it.
    EXPECT_EQ(bytes.find("UserInfo"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("s3cr"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("planted"), std::string::npos) << bytes;
    EXPECT_EQ(Stored("KeepPW"), "1");
    // Stops the test when nothing was kept, because begin() of an empty container must not be
    // followed.
    ASSERT_EQ(secrets.secrets.size(), 1u);
    EXPECT_EQ(secrets.secrets.begin()->second, password);

    CApplicationSettings nextRun(&secrets);
    nextRun.Load();
    EXPECT_TRUE(nextRun.KeepPW);
    EXPECT_EQ(nextRun.UserInfo, password);

    // Saving again without a change does not trouble the secret service.
    const int calls = secrets.calls;
    // Password and flag are as they were loaded, so Save has to notice that there is nothing to
    // pass on.
    nextRun.Save();
    EXPECT_EQ(secrets.calls, calls);

    // Unticking "remember" forgets it, and KeepPW stays as the user left it.
    nextRun.KeepPW = false;
    nextRun.Save();
    // Save deletes the kept password when the flag is off, but leaves the member alone, so mail
    // can still be sent during this run.
    EXPECT_TRUE(secrets.secrets.empty());
    EXPECT_EQ(Stored("KeepPW"), "0");
    EXPECT_EQ(nextRun.UserInfo, password) << "still there for this run";

    CApplicationSettings third(&secrets);
    third.Load();
    EXPECT_EQ(third.UserInfo, "");
}

TEST_F(Settings, WithoutSecretServiceThePasswordLastsOneRun)
{
    // The fake now acts as a desktop without a secret service, so a password given to it is not
    // kept.
    secrets.running = false;
    CApplicationSettings settings(&secrets);
    settings.Load();
    settings.UserInfo = "hunter2";
    settings.KeepPW = true;
    settings.Save();
    EXPECT_EQ(settings.UserInfo, "hunter2");
    EXPECT_EQ(panlark::test::ReadBytes(file).find("hunter2"), std::string::npos);

    CApplicationSettings withoutStore;
    withoutStore.Load();
    // Save by itself leaves the flag on when the password could not be kept. KeepPasswordOrSaySo,
    // tested below, is what switches it off.
    EXPECT_TRUE(withoutStore.KeepPW);
    EXPECT_EQ(withoutStore.UserInfo, "");
    withoutStore.UserInfo = "hunter2";
    withoutStore.Save();
    // Writing the single value is a second way to the file, and it must hold the password back
    // just as Save does.
    withoutStore.SaveRegistryString(IDS_UserInfo, "hunter2");
    EXPECT_EQ(panlark::test::ReadBytes(file).find("hunter2"), std::string::npos);
}

// At the OK of a window that chose to remember the password, a secret store that cannot keep
// it is said, and KeepPW goes off with it: the settings never claim a password nobody keeps.
TEST_F(Settings, APasswordThatCannotBeRememberedIsSaidAtOnce)
{
    CScriptedPrompt prompt;
    // One state of the secret store and the user's choice, with whether a message is due and what
    // the file then holds.
    struct Case
    {
        const char* what;
        bool running;
        bool withStore;
        bool keep;
        bool told;
        const char* keptAfter; // KeepPW in the file after the next save
    };
    // A message is due only when the password was to be kept and could not be. With the flag off,
    // nothing is said, whatever the store can do.
    const Case cases[] = {
        {"kept", true, true, true, false, "1"},
        {"no secret service", false, true, true, true, "0"},
        {"no secret store", false, false, true, true, "0"},
        {"not to be remembered", false, true, false, false, "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        secrets.running = c.running;
        CApplicationSettings settings(c.withStore ? &secrets : nullptr);
        settings.Load();
        settings.UserInfo = "hunter2";
        settings.KeepPW = c.keep;
        // The message is queued only where it is due, before the call that shows it.
        if (c.told)
            prompt.ExpectMessage(CUserPrompt::Answer::Ok, "could not remember your e-mail password");
        settings.KeepPasswordOrSaySo(prompt);
        prompt.VerifyAllMet();
        // The flag survives only in the first case. In the next two the message switches it off,
        // and in the last it was never on.
        EXPECT_EQ(settings.KeepPW, c.keep && !c.told);
        EXPECT_EQ(settings.UserInfo, "hunter2") << "still there for this run";
        settings.Save();
        EXPECT_EQ(Stored("KeepPW"), c.keptAfter);
        EXPECT_EQ(panlark::test::ReadBytes(file).find("hunter2"), std::string::npos);
    }
}

TEST_F(Settings, NamesAndNumbers)
{
    EXPECT_EQ(LoadSettingName(IDS_MyPanlarkRecipes), "MyPanlarkRecipes");
    // The plain numbers pin the identifiers down: renumbering a constant would break callers that
    // pass the number.
    EXPECT_EQ(LoadSettingName(161), "MyPanlarkRecipes");
    EXPECT_EQ(LoadSettingName(245), "SSL");
    EXPECT_EQ(LoadSettingName(374), "URL5");
    // A number without a name gives an empty text and no error.
    EXPECT_EQ(LoadSettingName(231), "");
    EXPECT_EQ(LoadSettingName(235), "");
    // Tag numbers run from 1, so number 1 is ck1 and the last is ck50.
    for (int number = 1; number <= CApplicationSettings::kCustomTagCount; ++number)
        EXPECT_EQ(LoadSettingName(CApplicationSettings::CustomTagNameId(number)),
                  wxString::Format("ck%d", number));

    CApplicationSettings settings;
    // The single-value calls write at once. Neither Load nor Save is needed around them.
    settings.SaveRegistryInt(IDS_DRPFmt, 2);
    settings.SaveRegistryString(IDS_ck7, "Party");
    EXPECT_EQ(Stored("DRPFmt"), "2");
    EXPECT_EQ(settings.LoadRegistryString(IDS_ck7), "Party");
    EXPECT_EQ(settings.LoadRegistryString(IDS_ck8), "");

    settings.DetectMobileSyncFolder();
    // The folder is put together from the user's documents folder, and the member is set without a
    // Load.
    EXPECT_EQ(settings.MobileDir, JoinPath(wxStandardPaths::Get().GetDocumentsDir(), "Panlark"));
}

TEST_F(Settings, TheRecipeSiteIsOneAddressWithItsNameAndTheFirstFavouriteFollowsIt)
{
    {
        CApplicationSettings settings;
        settings.Load();
        EXPECT_EQ(settings.SiteBase, "http://www.panlark.example");
        EXPECT_EQ(settings.SiteName, "Panlark Online");
        EXPECT_EQ(settings.URL1, "http://www.panlark.example/recipes");
        settings.Save();
        // The defaults are written out as well, so after one Save the file shows which site is in
        // use.
        EXPECT_EQ(Stored("SiteBase"), "http://www.panlark.example");
        EXPECT_EQ(Stored("SiteName"), "Panlark Online");
    }

    Forget();
    RegWriteString("SiteBase", " https://127.0.0.1:8443/ ");
    RegWriteString("SiteName", "Test Kitchen");
    {
        CApplicationSettings settings;
        settings.Load();
        // Outer blanks and the closing slash go, so that joining "/recipes" gives one slash and
        // not two.
        EXPECT_EQ(settings.SiteBase, "https://127.0.0.1:8443");
        EXPECT_EQ(settings.URL1, "https://127.0.0.1:8443/recipes");
        EXPECT_EQ(settings.Site().Address(), "https://127.0.0.1:8443");
        // The host text leaves out the scheme but keeps the port.
        EXPECT_EQ(settings.Site().HostText(), "127.0.0.1:8443");
        EXPECT_EQ(settings.Site().name, "Test Kitchen");
    }

    // Anything but a scheme, a host and a port is not the site's address.
    const char* const refused[] = {"ftp://site.example",        "http://site.example/recipes",
                                   "http://cook@site.example",  "http://site.example:0",
                                   "http://site.example:99999", "http://:80",
                                   "javascript:alert(1)",       "site.example",
                                   "http://site..example"};
    // Each address breaks one rule: another scheme or none, a path, a user name, a port outside 1
    // to 65535, no host, or an empty part within the host. A refused address is replaced by the
    // default as a whole, not repaired.
    for (const char* address : refused)
    {
        Forget();
        RegWriteString("SiteBase", address);
        CApplicationSettings settings;
        settings.Load();
        EXPECT_EQ(settings.SiteBase, "http://www.panlark.example") << address;
        EXPECT_EQ(settings.Site().Address(), "http://www.panlark.example") << address;
    }
}

} // namespace settings_test
