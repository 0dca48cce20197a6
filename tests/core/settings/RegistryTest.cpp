/*
 * Checks that settings written through the registry-style calls reach a configuration file and
 * come back from it unchanged. The fixture opens a file in a temporary folder and installs it as
 * the store, which the free functions and the value objects then use without being handed it.
 * Tests write through that store and call Reopen, so that later reads rest on what reached the
 * disk.
 */
#include "core/settings/RegistryStore.h"
#include "core/settings/RegistryValues.h"
#include "core/settings/SettingNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/config.h>

#include <filesystem>

namespace registry_test
{

using panlark::test::CTempDir;

namespace
{

// The settings in a file of a temporary folder, installed as the store for the test.
class Registry : public testing::Test
{
protected:
    Registry()
        : file(temp.File("config/panlark/panlark.conf")), store(panlark::OpenSettingsFile(file)),
          scope(*store)
    {
    }

    // Opens the file again, as the next run would.
    void Reopen()
    {
        // The fixture keeps ownership and installs only a raw pointer, so the reopened store must
        // live as long as anything reads through it.
        reopened = panlark::OpenSettingsFile(file);
        panlark::InstallRegistryStore(reopened.get());
    }

    // The order of these members matters: file needs temp, store needs file and scope needs store.
    // Destruction runs backwards, so the scope ends before its store, and the folder goes last.
    CTempDir temp;
    wxString file;
    std::unique_ptr<wxConfigBase> store;
    panlark::CScopedRegistryStore scope;
    std::unique_ptr<wxConfigBase> reopened;
};

} // namespace

TEST_F(Registry, MissingValueGivesTheDefaultAndKeepsIt)
{
    RegistryInt port(IDS_Port);
    EXPECT_EQ(port.Read(25), 25u);
    EXPECT_EQ(port.m_value, 25u);

    RegistryString url(IDS_URL1);
    // This empty default must not be stored, or the next read would return it instead of its own
    // default.
    EXPECT_EQ(url.Read(), "");
    EXPECT_EQ(url.Read("http://x/"), "http://x/");
    EXPECT_EQ(url.m_value, "http://x/");

    wxString text = "unchanged";
    EXPECT_FALSE(RegReadString("NoSuchValue", text));
    EXPECT_EQ(text, "unchanged");
    // Reading creates nothing.
    EXPECT_FALSE(std::filesystem::exists(file.utf8_string()));
}

TEST_F(Registry, ValuesSurviveTheNextRun)
{
    // Each text holds something a line-based settings file could bend: outer blanks, backslashes,
    // quotes, a variable, separators, a line break.
    const wxString texts[] = {
        "",
        "  blanks around  ",
        "C:\\Documents and Settings\\My \"Recipes\"",
        "$HOME/not/expanded",
        "a=b; c",
        "two\nlines",
        wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC"),
        wxString('p', 300), // longer than the old limit of 255: kept whole
    };
    // The last two exceed the signed 32-bit maximum, so they show that no sign or range check gets
    // in the way.
    const uint32_t numbers[] = {0, 1, 65535, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_TRUE(RegWriteString(wxString::Format("Text%zu", i), texts[i]));
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_TRUE(RegWriteDword(wxString::Format("Number%zu", i), numbers[i]));

    Reopen();
    for (size_t i = 0; i < std::size(texts); ++i)
    {
        wxString text;
        EXPECT_TRUE(RegReadString(wxString::Format("Text%zu", i), text));
        EXPECT_EQ(text, texts[i]) << i;
    }
    for (size_t i = 0; i < std::size(numbers); ++i)
    {
        // 12345 is not among the numbers, so a read that sets nothing is noticed.
        uint32_t number = 12345;
        EXPECT_TRUE(RegReadDword(wxString::Format("Number%zu", i), number));
        EXPECT_EQ(number, numbers[i]) << i;
    }
    // A text is not a number.
    uint32_t number = 7;
    EXPECT_FALSE(RegReadDword("Text1", number));
    EXPECT_EQ(number, 7u);
}

TEST_F(Registry, NamesWithABackslashLiveInASubkey)
{
    struct Case
    {
        const char* name;
        const char* keyBefore;
        const char* bare;
        const char* keyAfter;
    };
    const Case cases[] = {
        {"Port", "Software\\Quillharbor\\Panlark", "Port", "Software\\Quillharbor\\Panlark"},
        {"Mail\\Port", "Software\\Quillharbor\\Panlark", "Port", "Software\\Quillharbor\\Panlark\\Mail"},
        {"A\\B\\C", "Key\\", "C", "Key\\A\\B"},
    };
    for (const Case& c : cases)
    {
        // The key is changed in place: "A\B\C" under "Key\" returns "C" and leaves "Key\A\B", with
        // no doubled backslash.
        wxString key = c.keyBefore;
        EXPECT_EQ(SplitRegistryValueName(c.name, key), c.bare) << c.name;
        EXPECT_EQ(key, c.keyAfter) << c.name;
    }

    EXPECT_TRUE(RegWriteDword("Mail\\Port", 587));
    EXPECT_TRUE(RegWriteDword("Port", 25));
    Reopen();
    uint32_t port = 0;
    EXPECT_TRUE(RegReadDword("Mail\\Port", port));
    EXPECT_EQ(port, 587u);
    EXPECT_TRUE(RegReadDword("Port", port));
    EXPECT_EQ(port, 25u);
    EXPECT_TRUE(reopened->HasGroup("/Mail"));
}

TEST_F(Registry, ValueObjectsReadAndWriteByNumber)
{
    // All 32 bits set must read back as -1 once cast to a signed number.
    RegistryInt authMode(IDS_AuthMode, 0xFFFFFFFF);
    authMode.Write();
    RegistryString folder(IDS_MyPanlarkRecipes);
    folder.m_value = "/home/u/My Panlark Recipes";
    folder.Write();

    Reopen();
    EXPECT_EQ(static_cast<int32_t>(GetRegistryInt(IDS_AuthMode, 0)), -1);
    EXPECT_EQ(GetRegistryString(IDS_MyPanlarkRecipes, "default"), "/home/u/My Panlark Recipes");
    EXPECT_EQ(reopened->Read("/MyPanlarkRecipes", wxString()), "/home/u/My Panlark Recipes");

    EXPECT_TRUE(panlark::DeleteRegistryValue("MyPanlarkRecipes"));
    // Deleting a value that is already gone still counts as success.
    EXPECT_TRUE(panlark::DeleteRegistryValue("MyPanlarkRecipes"));
    EXPECT_EQ(GetRegistryString(IDS_MyPanlarkRecipes, "default"), "default");
}

} // namespace registry_test
