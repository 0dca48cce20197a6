/*
 * Checks the list of custom tags: text is set as the entry, Add trims it and puts it in sorted
 * order, and the tags are written at once to the fifty numbered values of the settings file. The
 * tests compare three places that must agree after a change: the list shown, the ck array of the
 * settings, and what is read back from the file. Refusals are told through a scripted prompt, so
 * an expected message has to be set before the call that causes it.
 */
#include "core/view/CustomTagList.h"
#include "core/settings/RegistryStore.h"
#include "core/settings/RegistryValues.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/config.h>

#include <algorithm>
#include <memory>

namespace custom_tag_list_test
{

using panlark::CCustomTagList;
using Added = CCustomTagList::AddResult;
using panlark::test::CScriptedPrompt;
using testing::ElementsAre;

namespace
{

const wxString kFullMessage = "You have reached the maximum number of custom tags.  Please delete one first.";

class CustomTagList : public testing::Test
{
protected:
    CustomTagList() : store(panlark::OpenSettingsFile(temp.File("panlark.conf"))), scope(*store) {}

    Added Type(const wxString& text)
    {
        tags.SetEntry(text);
        return tags.Add();
    }
    // Tags "tag 01" ... in the list's order.
    void Fill(int count)
    {
        // Two digits with a leading zero make the alphabetical order equal to the numerical one,
        // so "tag 25" is sure to lie at index 24.
        for (int i = 1; i <= count; ++i)
            ASSERT_EQ(Type(wxString::Format("tag %02d", i)), Added::Added);
    }
    // What the settings file holds for ck1 ... ck50.
    std::vector<wxString> Stored()
    {
        std::vector<wxString> stored;
        // The stored names count from 1 while the ck array counts from 0: ck[0] corresponds to
        // "ck1".
        for (int number = 1; number <= CCustomTagList::kMaxTags; ++number)
        {
            wxString text;
            RegReadString(wxString::Format("ck%d", number), text);
            stored.push_back(text);
        }
        return stored;
    }

    // The order of these members matters: the store is opened on a file in the temporary folder,
    // the scope refers to the store, and the tag list to the settings and the prompt. Members are
    // destroyed in reverse, so each outlives what uses it.
    panlark::test::CTempDir temp;
    std::unique_ptr<wxConfigBase> store;
    panlark::CScopedRegistryStore scope;
    CScriptedPrompt prompt;
    CApplicationSettings settings;
    CCustomTagList tags{settings, prompt};
};

} // namespace

TEST_F(CustomTagList, TheListShowsTheStoredTagsTrimmedInItsOrder)
{
    settings.ck[0] = "weeknight";
    settings.ck[3] = "  Apple pie ";
    settings.ck[7] = "   ";
    settings.ck[49] = "@Mine";
    settings.ck[20] = "banana";
    tags.LoadFromSettings();
    // Five places were set, but the one holding only spaces is passed over. Gaps and positions in
    // the array have no influence on the order shown.
    EXPECT_THAT(tags.Tags(), ElementsAre("@Mine", "Apple pie", "banana", "weeknight"));
    EXPECT_EQ(settings.ck[3], "  Apple pie ") << "nothing stored by opening the page";
}

TEST_F(CustomTagList, AnAddedTagIsTrimmedSortedAndStoredAtOnce)
{
    // An entry of spaces alone is passed over without a message, unlike a duplicate or a full
    // list.
    EXPECT_EQ(Type("   "), Added::NothingTyped);
    EXPECT_TRUE(prompt.AllShown().empty());
    EXPECT_EQ(Type("  zucchini  "), Added::Added);
    EXPECT_EQ(Type("Brunch"), Added::Added);
    EXPECT_EQ(Type("apple"), Added::Added);
    EXPECT_EQ(tags.GetEntry(), "");
    EXPECT_THAT(tags.Tags(), ElementsAre("apple", "Brunch", "zucchini"));
    // Written without any save of the settings, so that a cancelled sheet keeps them.
    const std::vector<wxString> stored = Stored();
    // The fourth value shows that the places after the last tag are stored empty.
    EXPECT_THAT(std::vector<wxString>(stored.begin(), stored.begin() + 4),
                ElementsAre("apple", "Brunch", "zucchini", ""));
}

TEST_F(CustomTagList, ATagThatReadsTheSameIsRefused)
{
    struct Case
    {
        const char* stored;
        const char* typed;
    } const cases[] = {
        {"Salt", "salt"},
        {"Crème", "CRÈME"},
        {"σαλάτα", "ΣΑΛΆΤΑ"},
        {"Dinner", " dinner "},
    };
    for (const Case& c : cases)
    {
        // Empties the places first, so that each case is tested against its one stored tag and not
        // those of earlier cases.
        settings.ck = {};
        settings.ck[0] = wxString::FromUTF8(c.stored);
        tags.LoadFromSettings();
        prompt.ExpectMessage(CScriptedPrompt::Answer::Ok, "You've already added '" +
                                                              wxString::FromUTF8(c.typed).Trim().Trim(false) +
                                                              "' to your custom tag list.");
        EXPECT_EQ(Type(wxString::FromUTF8(c.typed)), Added::AlreadyThere) << c.typed;
        // A refused duplicate clears the entry, whereas a tag refused because the list is full
        // stays there to be added after a deletion.
        EXPECT_EQ(tags.GetEntry(), "");
        EXPECT_EQ(tags.Tags().size(), 1u);
        prompt.VerifyAllMet();
    }
}

TEST_F(CustomTagList, TheFiftiethTagIsTakenTheFiftyFirstRefusedWithItsTextKept)
{
    Fill(49);
    tags.SetEntry("tag 50");
    EXPECT_TRUE(tags.CanAdd());
    EXPECT_EQ(tags.Add(), Added::Added);
    EXPECT_EQ(Stored().back(), "tag 50");

    prompt.ExpectMessage(CScriptedPrompt::Answer::Ok, kFullMessage);
    EXPECT_EQ(Type("one more"), Added::Full);
    EXPECT_EQ(tags.GetEntry(), "one more");
    EXPECT_EQ(tags.Tags().size(), 50u);
    EXPECT_EQ(tags.Find("one more"), -1);
}

TEST_F(CustomTagList, DeletingMovesTheLaterTagsUp)
{
    Fill(50);
    ASSERT_TRUE(tags.Delete(24)); // "tag 25"
    std::vector<wxString> expected;
    for (int i = 1; i <= 50; ++i)
        if (i != 25)
            expected.push_back(wxString::Format("tag %02d", i));
    // Taking out "tag 25" leaves 49 tags; the emptied fiftieth place must be written too, or the
    // file would keep "tag 50" twice.
    expected.push_back("");
    EXPECT_EQ(Stored(), expected);
    EXPECT_TRUE(std::ranges::equal(settings.ck, expected));

    prompt.ExpectMessage(CScriptedPrompt::Answer::Ok, "No item selected.");
    // An index of -1 means no selection: it is answered with the message, and nothing is removed.
    EXPECT_FALSE(tags.Delete(-1));
    EXPECT_EQ(tags.Tags().size(), 49u);
}

} // namespace custom_tag_list_test
