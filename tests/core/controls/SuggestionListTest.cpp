/*
 * Exercises the suggestions offered for a text field as a plain model without a window. The search
 * list is given by the caller or read from a folder. TextChanged receives the text and the caret
 * and picks the entries to display, and HandleKey moves through them, hides them or opens them.
 * Its outcome tells whether the key was used and whether an entry was taken, and carries the
 * resulting edit. The mode decides which part of the text is completed and what a folder listing
 * leaves out.
 */
#include "core/controls/SuggestionList.h"

#include "support/EditStatePrinter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/filename.h>

namespace suggestion_list_test
{

using panlark::CEditState;
using panlark::CSuggestionList;
using Strings = std::vector<wxString>;

namespace
{

// The field as it stands after typing: the caret is behind the last character and nothing is
// selected.
CEditState Typed(const wxString& text)
{
    const long end = static_cast<long>(text.length());
    return CEditState{text, end, end};
}

// A folder with two subfolders, a file and hidden entries of both kinds.
class CListedFolder
{
public:
    CListedFolder()
    {
        wxFileName::Mkdir(dir.File("Documents"));
        wxFileName::Mkdir(dir.File("Downloads"));
        wxFileName::Mkdir(dir.File(".cache"));
        dir.Write("notes.txt", "n");
        dir.Write(".profile", "p");
    }
    // The slash at the end lets the tests append a name directly.
    wxString Folder() const { return dir.PathText() + "/"; }

    // Public, so that a test can add entries after the list has read the folder.
    panlark::test::CTempDir dir;
};

TEST(SuggestionList, TypedTextShowsTheEntriesItBeginsSortedWithoutCase)
{
    CSuggestionList list;
    list.SetSearchList({"Banana", "apricot", "Apple"});
    list.TextChanged("ap", 2);
    EXPECT_TRUE(list.IsShown());
    // The search list was given unsorted, and the display list is sorted without case. Banana does
    // not begin with "ap" and is left out.
    EXPECT_EQ(list.GetDisplayList(), (Strings{"Apple", "apricot"}));

    list.TextChanged("apr", 3);
    EXPECT_EQ(list.GetDisplayList(), (Strings{"apricot"}));
    list.TextChanged("apx", 3);
    EXPECT_FALSE(list.IsShown()) << "nothing matches";
    list.TextChanged("", 0);
    EXPECT_FALSE(list.IsShown()) << "an empty field offers nothing";

    list.AddSearchString("Apex");
    list.TextChanged("ap", 2);
    EXPECT_EQ(list.GetDisplayList(), (Strings{"Apex", "Apple", "apricot"}));
    // The index refers to the search list, where Apex was added behind three entries. In the
    // display list it would be 0. Unlike the matching of typed text, this search respects case.
    EXPECT_EQ(list.FindStringExact(-1, "Apex"), 3);
    EXPECT_EQ(list.FindStringExact(-1, "apex"), -1);
    list.RemoveSearchAll();
    EXPECT_FALSE(list.IsShown());
    EXPECT_TRUE(list.GetSearchList().empty());
}

TEST(SuggestionList, DownInAnEmptyFieldOpensTheWholeListOnlyWithOpenOnKey)
{
    // Both values are cast to unsigned so that the braces hold a single type to loop over.
    for (const unsigned mode :
         {unsigned(CSuggestionList::ModeOpenOnKey), unsigned(CSuggestionList::ModeWholeText)})
    {
        CSuggestionList list;
        list.SetMode(mode);
        list.SetSearchList({"b", "a", "c"});
        const auto outcome = list.HandleKey(WXK_DOWN, Typed(""));
        const bool opens = mode == CSuggestionList::ModeOpenOnKey;
        EXPECT_EQ(outcome.handled, opens) << mode;
        // Opening the list selects no entry yet, so the field keeps its text.
        EXPECT_FALSE(outcome.taken);
        EXPECT_EQ(list.IsShown(), opens) << mode;
        if (opens)
        {
            EXPECT_EQ(list.GetMode(), 0x11u) << "it completes the whole text too";
            EXPECT_EQ(list.GetDisplayList(), (Strings{"a", "b", "c"}));
        }
    }
}

TEST(SuggestionList, ArrowKeysMoveTheSelectionRoundAndTakeTheEntry)
{
    CSuggestionList list;
    list.SetSearchList({"Apple", "apricot", "apron", "avocado"});
    // Apple, apricot and apron match and get the indexes 0 to 2; avocado does not.
    list.TextChanged("ap", 2);

    auto outcome = list.HandleKey(WXK_UP, Typed("ap"));
    EXPECT_EQ(list.GetSelection(), 2) << "Up with nothing selected goes round to the last entry";
    EXPECT_TRUE(outcome.handled);
    EXPECT_TRUE(outcome.taken);
    EXPECT_EQ(outcome.edit, Typed("apron"));
    // The edit now reads "apron", but the keys still move among the three entries found for "ap".
    outcome = list.HandleKey(WXK_DOWN, outcome.edit);
    EXPECT_EQ(outcome.edit, Typed("Apple")) << "and Down from the last to the first";
    outcome = list.HandleKey(WXK_UP, outcome.edit);
    EXPECT_EQ(outcome.edit, Typed("apron")) << "Up on the first selects the last";

    list.SetVisibleCount(2);
    // With two rows in view and entry 2 selected, the top row has to be 1.
    EXPECT_EQ(list.GetTopIndex(), 1) << "the selection stays in view";
    EXPECT_EQ(list.HandleKey(WXK_HOME, outcome.edit).edit, Typed("Apple"));
    EXPECT_EQ(list.GetTopIndex(), 0);
    // From here on the same older edit is passed each time. The keys count from the list's own
    // selection, not from the text.
    EXPECT_EQ(list.HandleKey(WXK_PAGEDOWN, outcome.edit).edit, Typed("apron"));
    EXPECT_EQ(list.HandleKey(WXK_PAGEUP, outcome.edit).edit, Typed("Apple"));
    EXPECT_EQ(list.HandleKey(WXK_END, outcome.edit).edit, Typed("apron"));

    // The first Escape hides the list and is used up by that; the second finds nothing to hide.
    EXPECT_TRUE(list.HandleKey(WXK_ESCAPE, outcome.edit).handled);
    EXPECT_FALSE(list.IsShown());
    EXPECT_FALSE(list.HandleKey(WXK_ESCAPE, outcome.edit).handled)
        << "a hidden list leaves Escape to the window";
    EXPECT_FALSE(list.HandleKey(WXK_DOWN, outcome.edit).handled);
}

TEST(SuggestionList, AWordAtTheCaretIsCompletedBetweenTheSeparators)
{
    CSuggestionList list;
    list.SetMode(CSuggestionList::ModePath);
    // The later mode replaces the path mode, so entries come from the search list and not from a
    // folder.
    list.SetMode(CSuggestionList::ModeWord);
    list.SetSearchList({"apple", "pear"});
    // Caret 4 stands behind "ap", and the slashes on both sides bound the word.
    list.TextChanged("x/ap/y", 4);
    EXPECT_EQ(list.GetDisplayList(), (Strings{"apple"}));
    const auto outcome = list.HandleKey(WXK_DOWN, CEditState{"x/ap/y", 4, 4});
    // The word at 2 to 4 gives way to the five letters of apple, which are left selected from 2 to
    // 7. The rest, "/y", is kept.
    EXPECT_EQ(outcome.edit, (CEditState{"x/apple/y", 2, 7}));
}

TEST(SuggestionList, AFolderTakenInPathModeLosesItsTrailingSlash)
{
    CListedFolder folder;
    CSuggestionList list;
    list.SetMode(CSuggestionList::ModePath);
    // No search list is set here: in path mode the folder is read from the typed text itself.
    list.TextChanged(folder.Folder(), folder.Folder().length());
    EXPECT_EQ(list.GetDisplayList(), (Strings{folder.Folder() + "Documents/", folder.Folder() + "Downloads/",
                                              folder.Folder() + "notes.txt"}));

    const wxString typed = folder.Folder() + "do";
    list.TextChanged(typed, typed.length());
    EXPECT_EQ(list.GetDisplayList().size(), 2u) << "letter case ignored";
    const auto outcome = list.HandleKey(WXK_DOWN, Typed(typed));
    EXPECT_EQ(outcome.edit, Typed(folder.Folder() + "Documents"));

    // The text is the same as before, so only the caret position hides the list.
    list.TextChanged(typed, 2);
    EXPECT_FALSE(list.IsShown()) << "only with the caret at the end";
}

TEST(SuggestionList, AListingLeavesOutDotEntriesAndWhatTheModeSays)
{
    CListedFolder folder;
    const wxString at = folder.Folder();
    struct Case
    {
        unsigned mode;
        Strings expected;
    };
    const Case cases[] = {
        {CSuggestionList::ModePath, {at + "Documents/", at + "Downloads/", at + "notes.txt"}},
        {CSuggestionList::ModePath | CSuggestionList::ModeNoFolders, {at + "notes.txt"}},
        {CSuggestionList::ModePath | CSuggestionList::ModeNoFiles, {at + "Documents/", at + "Downloads/"}},
        {CSuggestionList::ModeFileNames, {"Documents/", "Downloads/", "notes.txt"}},
    };
    for (const Case& c : cases)
    {
        // A new list for each case, because a list does not read the folder it read last a second
        // time.
        CSuggestionList list;
        list.SetMode(c.mode);
        // The path names a file, and the folder that holds it is listed.
        list.ReadDirectory(at + "notes.txt");
        Strings listed = list.GetSearchList();
        // The order of a raw listing is not part of the check, so a copy is sorted first.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.expected) << c.mode;
    }

    // The same folder is read once; another one again.
    CSuggestionList list;
    list.SetMode(CSuggestionList::ModeFileNames);
    list.SetStartDirectory(at);
    wxFileName::Mkdir(folder.dir.File("Later"));
    list.ReadDirectory(at);
    // Later was created after the first reading, so a second one would have given 4 entries.
    EXPECT_EQ(list.GetSearchList().size(), 3u);
    list.ReadDirectory(at + "Documents/");
    // Documents is empty, and its listing replaces the old entries instead of adding to them.
    EXPECT_TRUE(list.GetSearchList().empty());
    EXPECT_EQ(list.GetLastFolder(), at + "Documents/");
}

} // namespace

} // namespace suggestion_list_test
