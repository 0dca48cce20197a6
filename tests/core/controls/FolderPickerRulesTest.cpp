/*
 * Runs the folder picker's rules against a real temporary folder and compares the edit state, the
 * folder shown and the messages asked. The fixture fills and opens that folder. The tests then
 * either pass characters, Enter and Open to the picker, or call the static completion, filter and
 * listing functions directly. Where a question or report is expected, its answer is queued on a
 * scripted prompt before the call that asks, and the recorded texts are compared afterwards.
 */
#include "core/controls/FolderPickerRules.h"

#include "support/EditStatePrinter.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace folder_picker_rules_test
{

using panlark::CEditState;
using panlark::CFolderEntry;
using panlark::CFolderFilter;
using panlark::CFolderPickerRules;
using panlark::test::CScriptedPrompt;
using Answer = ::CUserPrompt::Answer;

namespace
{

// From and to are both the text length, so the caret stands at the end and nothing is selected:
// "doc" gives {"doc", 3, 3}.
CEditState Typed(const wxString& text)
{
    const long end = static_cast<long>(text.length());
    return CEditState{text, end, end};
}

// A picker showing a folder with Documents, Downloads, Music, music-old and a file.
class FolderPickerRules : public testing::Test
{
protected:
    // The picker starts with an empty text and opens the folder only after the entries exist.
    // GoogleTest builds a new fixture for each test, so folders made by one test do not reach
    // another.
    FolderPickerRules() : picker(wxString())
    {
        for (const char* name : {"Documents", "Downloads", "Music", "music-old"})
            wxFileName::Mkdir(dir.File(name));
        dir.Write("notes.txt", "n");
        picker.OpenFolder(dir.PathText());
    }

    // At("") ends in a slash, which is the form GetFolder returns.
    wxString At(const wxString& relative) const { return dir.PathText() + "/" + relative; }
    void Type(const wxString& characters)
    {
        for (const wxUniChar c : characters)
            picker.OnChar(c);
    }

    panlark::test::CTempDir dir;
    CFolderPickerRules picker;
};

TEST_F(FolderPickerRules, TheOnlyMatchingSubfolderCompletesAsSpelledOnDisk)
{
    EXPECT_EQ(picker.GetEdit(), Typed(At(""))) << "the edit shows the folder shown";
    struct Case
    {
        const char* typed;
        std::optional<CEditState> completed; // relative to the folder
    };
    // Positions count from the start of the name: "doc" has 3 letters and "Documents" 9, so the
    // proposed rest is selected from 3 to 9.
    const Case cases[] = {
        {"doc", CEditState{"Documents", 3, 9}}, // the typed letters take the name's spelling
        {"DOCU", CEditState{"Documents", 4, 9}},
        {"do", std::nullopt},          // Documents and Downloads
        {"mu", std::nullopt},          // Music and music-old
        {"no", std::nullopt},          // a file is no folder
        {"Documents/x", std::nullopt}, // nothing below
    };
    for (const Case& c : cases)
    {
        // A full path must ignore the folder passed beside it, while a bare name is looked up in
        // that folder. Both ways have to agree on whether there is a completion.
        const auto completed = CFolderPickerRules::CompleteFolderName(Typed(At(c.typed)), "/unused");
        const auto relative = CFolderPickerRules::CompleteFolderName(Typed(c.typed), dir.PathText());
        ASSERT_EQ(completed.has_value(), c.completed.has_value()) << c.typed;
        ASSERT_EQ(relative.has_value(), c.completed.has_value()) << c.typed;
        if (!c.completed)
            continue;
        // The full path puts the folder and its slash before the name. With a prefix of 10
        // characters, the selection 3 to 9 becomes 13 to 19.
        const long shift = static_cast<long>(At("").length());
        EXPECT_EQ(*completed,
                  (CEditState{At(c.completed->text), c.completed->from + shift, c.completed->to + shift}));
        EXPECT_EQ(*relative, *c.completed);
    }

    // Typed into the edit: completion runs as the letters come, and a "/" opens the folder.
    Type("d");
    // One letter fits both Documents and Downloads, so nothing is added until "oc" leaves a single
    // match.
    EXPECT_EQ(picker.GetEdit(), Typed(At("d")));
    Type("oc");
    EXPECT_EQ(picker.GetEdit(), (CEditState{At("Documents"), static_cast<long>(At("Doc").length()),
                                            static_cast<long>(At("Documents").length())}));
    picker.SetEdit(Typed(At("Music")));
    Type("/");
    EXPECT_EQ(picker.GetFolder(), At("Music/"));
    EXPECT_EQ(picker.GetEdit(), Typed(At("Music/")));
    Type("\b");
    EXPECT_EQ(picker.GetEdit(), Typed(At("Music"))) << "Backspace completes nothing";
}

TEST_F(FolderPickerRules, AMissingChainIsAskedOnceAndCreatedWhole)
{
    CScriptedPrompt prompt;
    prompt.ExpectMessage(Answer::No);
    // None of the three levels exists, yet one answer is queued for the whole chain.
    picker.SetEdit(Typed(At("a/b/c/")));
    picker.OnEnter();
    EXPECT_FALSE(wxDirExists(At("a")));
    EXPECT_EQ(picker.GetFolder(), At(""));

    prompt.ExpectMessage(Answer::Yes);
    // The refused question left the text in the edit, so Enter can ask about the same path again.
    picker.OnEnter();
    EXPECT_TRUE(wxDirExists(At("a/b/c")));
    EXPECT_EQ(picker.GetFolder(), At("a/b/c/"));
    EXPECT_EQ(picker.GetEdit(), Typed(At("a/b/c/")));
    const auto texts = prompt.Texts(CScriptedPrompt::Kind::Message);
    ASSERT_EQ(texts.size(), 2u);
    // The question names the path without its trailing slash.
    EXPECT_EQ(texts[1], At("a/b/c") + "\nThis folder does not exist.\n\nDo you want to create it?");
    EXPECT_EQ(prompt.AllShown()[1].buttons, ::CUserPrompt::Buttons::YesNo);

    // Enter on what exists goes there; a name is taken below the folder shown.
    picker.SetEdit(Typed(".."));
    // ".." is resolved against the folder shown, so a/b/c/ becomes a/b/.
    picker.OnEnter();
    EXPECT_EQ(picker.GetFolder(), At("a/b/"));
    picker.SetEdit(Typed("c"));
    picker.OnEnter();
    EXPECT_EQ(picker.GetFolder(), At("a/b/c/"));
    EXPECT_EQ(picker.GetEdit(), Typed(At("a/b/c/")));
}

TEST_F(FolderPickerRules, OpenTakesFoldersAndRefusesFiles)
{
    CScriptedPrompt prompt;
    prompt.ExpectMessage(Answer::Ok);
    picker.SetEdit(Typed(At("notes.txt")));
    // A path that names a file shows one message, and OnOpen returns false.
    EXPECT_FALSE(picker.OnOpen());
    ASSERT_EQ(prompt.Texts(CScriptedPrompt::Kind::Message),
              std::vector<wxString>{At("notes.txt") + "\nThis is a file not a directory."});

    picker.SetEdit(Typed(""));
    EXPECT_TRUE(picker.OnOpen()) << "an empty text takes the folder shown";
    EXPECT_EQ(picker.GetFolder(), At(""));
    picker.SetEdit(Typed("Music/"));
    EXPECT_TRUE(picker.OnOpen());
    EXPECT_EQ(picker.GetFolder(), At("Music/"));
    // A text that begins with a slash is taken from the root, not below Music, the folder shown at
    // this point.
    picker.SetEdit(Typed("/"));
    EXPECT_TRUE(picker.OnOpen());
    EXPECT_EQ(picker.GetFolder(), "/");

    prompt.ExpectMessage(Answer::Yes, "This folder does not exist.");
    picker.SetEdit(Typed(At("new/one")));
    EXPECT_TRUE(picker.OnOpen());
    EXPECT_EQ(picker.GetFolder(), At("new/one/"));
}

TEST_F(FolderPickerRules, AFolderThatCannotBeCreatedIsReported)
{
    CScriptedPrompt prompt;
    // Each attempt shows two messages in this order: the question, answered Yes, and then the
    // report of the failure, answered Ok. The folder cannot be made because notes.txt in its path
    // is a file.
    prompt.ExpectMessage(Answer::Yes).ExpectMessage(Answer::Ok);
    picker.SetEdit(Typed(At("notes.txt/sub")));
    picker.OnEnter();
    prompt.ExpectMessage(Answer::Yes).ExpectMessage(Answer::Ok);
    EXPECT_FALSE(picker.OnOpen());
    const auto texts = prompt.Texts(CScriptedPrompt::Kind::Message);
    // Texts 0 and 2 are the questions, 1 and 3 the reports. Enter and Open word the report
    // differently.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], "You do not have permission or\notherwise cannot create this folder.");
    EXPECT_EQ(texts[3], "You do not have permission\nto create this folder.");
    EXPECT_EQ(picker.GetFolder(), At(""));
}

TEST_F(FolderPickerRules, TheListingShowsFoldersThenTheFilesOfTheFilter)
{
    EXPECT_EQ(CFolderPickerRules::Filters(""),
              (std::vector<CFolderFilter>{{"Show Folders Only", "."}, {"All Files (*.*)", "*.*"}}));
    // A filter given by the caller takes the place of "All Files", while "Show Folders Only" stays
    // first. The closing bar adds no empty third filter.
    EXPECT_EQ(CFolderPickerRules::Filters("Text (*.txt)|*.txt;*.text|"),
              (std::vector<CFolderFilter>{{"Show Folders Only", "."}, {"Text (*.txt)", "*.txt;*.text"}}));

    // Neither dot entry appears in the expected lists below, not even for "*.*".
    wxFileName::Mkdir(dir.File(".hidden"));
    dir.Write(".profile", "p");
    dir.Write("README", "r");
    const std::vector<CFolderEntry> folders{
        {"Documents", true}, {"Downloads", true}, {"Music", true}, {"music-old", true}};
    EXPECT_EQ(CFolderPickerRules::List(dir.PathText(), "."), folders);
    auto all = folders;
    all.push_back({"notes.txt", false});
    // README follows notes.txt because case is ignored in sorting; by character code the capital R
    // would come first. It has no dot in its name, and "*.*" lists it all the same.
    all.push_back({"README", false});
    EXPECT_EQ(CFolderPickerRules::List(dir.PathText(), "*.*"), all);
    all = folders;
    all.push_back({"notes.txt", false});
    EXPECT_EQ(CFolderPickerRules::List(dir.PathText(), "*.TXT"), all) << "letter case ignored";
}

} // namespace

} // namespace folder_picker_rules_test
