/*
 * Checks the diagnostics log both as the file WriteDiagnosticsLog leaves in the user's folder and
 * as the text DiagnosticsLogText builds from settings, a date and a version. The first test fills
 * the settings, writes the log and compares its bytes with a text put together by hand. The second
 * calls the text function directly with default settings.
 */
#include "core/boxes/DiagnosticsLog.h"

#include "core/files/FileUtils.h"
#include "core/files/FileVersionInfo.h"
#include "core/settings/ApplicationSettings.h"
#include "core/settings/RegistryStore.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace diagnostics_log_test
{

using panlark::JoinPath;

namespace
{

namespace fs = std::filesystem;

TEST(DiagnosticsLog, IsWrittenToTheUsersOwnFolderWhenTheDataFolderDoesNotExist)
{
    panlark::test::CScriptedPrompt prompt; // nothing may be asked or told
    panlark::test::CTempDir temp;
    CApplicationSettings settings;
    // The folder is named but not made here; a check after the write shows that logging did not
    // create it either.
    settings.MyPanlarkRecipes = temp.File("no such folder");
    settings.CookbookPath = JoinPath(settings.GetRecipeBoxFolder(), "Soups/Soups.crb");
    settings.StartCookbook = settings.CookbookPath;
    settings.MobileDir = "/media/handheld";
    // The value holds a null character between /palm and dir. The log is expected to drop that one
    // character and keep what follows, giving /palmdir rather than a path cut off at /palm.
    settings.PalmDir = wxString("/palm") + wxUniChar(0) + "dir";
    settings.SystemDatabasePath = JoinPath(settings.GetDataFolder(), "system.mdw");
    settings.WOnline = true;
    settings.UserName = "cook";
    // The expected text has no line for the user name or this value, and the raw bytes are
    // searched for its start as well.
    settings.UserInfo = "s3cret-pw";
    // With the user's folder gone, the write can succeed only by making it again.
    fs::remove_all(panlark::ToFsPath(panlark::UserDataFolder()));

    EXPECT_EQ(panlark::WriteDiagnosticsLog(settings), 0);

    EXPECT_EQ(panlark::DiagnosticsLogPath(), JoinPath(panlark::UserDataFolder(), "panlarklog.txt"));
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(settings.MyPanlarkRecipes)));
    const std::string bytes = panlark::test::ReadBytes(panlark::DiagnosticsLogPath());
    CFileVersionInfo version;
    ASSERT_TRUE(version.Create());
    const wxString expected = "Panlark Log File Created:   " + wxDateTime::Today().FormatDate() +
                              "\r\n"
                              "PANLARK VERSION:     " +
                              version.GetProductVersion() +
                              "\r\n"
                              "\r\n"
                              "Application Settings\r\n"
                              "\r\n"
                              "Cookbookpath=" +
                              settings.CookbookPath +
                              "\r\n"
                              "\r\n"
                              "MyPanlarkRecipes=" +
                              settings.MyPanlarkRecipes +
                              "\r\n"
                              "\r\n"
                              "MobileDir=/media/handheld\r\n"
                              "\r\n"
                              "PalmDir=/palmdir\r\n"
                              "\r\n"
                              "StartCookbook=" +
                              settings.StartCookbook +
                              "\r\n"
                              "\r\n"
                              "SystemDatabasePath=" +
                              settings.SystemDatabasePath +
                              "\r\n"
                              "\r\n"
                              "Welcome page is loaded online (WOnline=1)\r\n";
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so the comparison also
    // covers the file's encoding.
    EXPECT_EQ(wxString::FromUTF8(bytes), expected);
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);

    // An earlier log is replaced.
    settings.WOnline = false;
    panlark::WriteDiagnosticsLog(settings);
    EXPECT_TRUE(wxString::FromUTF8(panlark::test::ReadBytes(panlark::DiagnosticsLogPath()))
                    .EndsWith("Welcome page is loaded locally (WOnline=0)\r\n"));
}

TEST(DiagnosticsLog, WithoutAVersionOrPathsEveryLineIsStillThere)
{
    const CApplicationSettings settings;
    // The expected text formats this same date, so the locale's date format does not matter.
    const wxDateTime created(5, wxDateTime::Mar, 2024);
    // An empty version drops the whole PANLARK VERSION line but not the blank line after it. An
    // empty path keeps its key and equals sign.
    EXPECT_EQ(panlark::DiagnosticsLogText(settings, created, wxString()),
              "Panlark Log File Created:   " + created.FormatDate() +
                  "\r\n"
                  "\r\n"
                  "Application Settings\r\n\r\n"
                  "Cookbookpath=\r\n\r\n"
                  "MyPanlarkRecipes=\r\n\r\n"
                  "MobileDir=\r\n\r\n"
                  "PalmDir=\r\n\r\n"
                  "StartCookbook=\r\n\r\n"
                  "SystemDatabasePath=\r\n\r\n"
                  "Welcome page is loaded locally (WOnline=0)\r\n");
}

} // namespace

} // namespace diagnostics_log_test
