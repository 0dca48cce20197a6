/*
 * Plays keystrokes into the word completion through a small text box and checks the text, the
 * selection and the list that result. The model works directly on the box's edit and returns
 * Next::Default when the box has to do the typing itself. A proposal is the rest of a word,
 * inserted behind the typed letters and left selected, so the next key can narrow, take or remove
 * it. The list of candidates is kept in step with it. Words are added by the caller or learnt
 * while typing.
 */
#include "core/controls/WordCompletion.h"

#include "support/EditStatePrinter.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

namespace word_completion_test
{

using panlark::CEditState;
using panlark::CWordCompletion;

namespace
{

// A text box with word completion, worked as the user works it: what the model leaves to the
// box is done as a plain text box does it.
class CTypedBox
{
public:
    explicit CTypedBox(std::vector<wxString> words)
    {
        for (const wxString& word : words)
            model.AddWord(word);
    }

    // Returns the box itself so that calls can be chained.
    CTypedBox& Type(const wxString& characters)
    {
        for (const wxUniChar c : characters)
        {
            // The character is typed here only if the model left it to the box; otherwise it would
            // be entered twice.
            if (model.OnChar(edit, c, false) == CWordCompletion::Next::Default)
                edit.Type(c);
        }
        return *this;
    }
    CTypedBox& CtrlSpace()
    {
        // The last argument says that Ctrl is held. If the model declines, an ordinary space is
        // typed.
        if (model.OnChar(edit, ' ', true) == CWordCompletion::Next::Default)
            edit.Type(' ');
        return *this;
    }
    CTypedBox& Key(int key)
    {
        // The answer is ignored, so a key the model leaves to the box does nothing here.
        model.OnKeyDown(edit, key, false);
        return *this;
    }
    wxString Selected() const { return edit.Selected(); }

    CWordCompletion model;
    CEditState edit;
};

TEST(WordCompletion, CtrlSpaceCyclesThroughTheCandidates)
{
    CTypedBox box({"apricot", "apple"});
    box.Type("ap");
    // The words were added in the other order, but apple sorts first. Its rest "ple" is selected
    // from 2 to 5.
    EXPECT_EQ(box.edit, (CEditState{"apple", 2, 5}));
    const auto& list = box.model.List();
    ASSERT_TRUE(list.exists);
    EXPECT_EQ(list.items, (std::vector<wxString>{"apple", "apricot"}));
    EXPECT_EQ(list.selection, 0);
    EXPECT_EQ(list.rows, 3) << "the items and one row more";
    EXPECT_EQ(list.anchor, 0);

    // The cycle still looks for "ap", the part before the selection, although the box now reads
    // "apple". After the last candidate it starts again at the first.
    box.CtrlSpace();
    EXPECT_EQ(box.edit, (CEditState{"apricot", 2, 7}));
    EXPECT_EQ(box.model.List().selection, 1);
    box.CtrlSpace();
    EXPECT_EQ(box.edit, (CEditState{"apple", 2, 5}));
}

TEST(WordCompletion, TypingNarrowsTakesOrDropsTheProposal)
{
    struct Case
    {
        const char* typed;
        CEditState expected;
        bool listUp;
    };
    // In "apr" the r replaces the selected "ple", and apricot is the only candidate left. In "ap,"
    // the comma keeps apple and goes behind it, which puts the caret at 6. In "Ap" the typed
    // capital stays, because only the rest of the word is inserted.
    const Case cases[] = {
        {"a", {"a", 1, 1}, false},         // one letter is no word yet
        {"ap", {"apple", 2, 5}, true},     // the first candidate's rest, selected
        {"Ap", {"Apple", 2, 5}, true},     // letter case is ignored
        {"apr", {"apricot", 3, 7}, true},  // a letter narrows the candidates
        {"ap,", {"apple,", 6, 6}, false},  // anything else takes the proposal
        {"ap ", {"ap ", 3, 3}, false},     // a space replaces it
        {"ap\b", {"ap", 2, 2}, false},     // Backspace takes it away
        {"x ap", {"x apple", 4, 7}, true}, // the word after the last space
        {"pe", {"pe", 2, 2}, false},       // no candidate: nothing inserted
    };
    for (const Case& c : cases)
    {
        CTypedBox box({"apple", "apricot", "banana"});
        box.Type(c.typed);
        EXPECT_EQ(box.edit, c.expected) << c.typed;
        EXPECT_EQ(box.model.List().exists, c.listUp) << c.typed;
    }
}

TEST(WordCompletion, AWordThatBeginsNoEntryInsertsNothingAndScrollsTheList)
{
    CTypedBox box({"apple", "banana", "cherry", "date", "fig"});
    // Lists every word instead of the candidates only, so the selection has to show which one is
    // proposed.
    box.model.SetListAllWords(true);
    box.Type("ba");
    ASSERT_EQ(box.edit, (CEditState{"banana", 2, 6}));
    EXPECT_EQ(box.model.List().items.size(), 5u) << "every word is listed";
    EXPECT_EQ(box.model.List().selection, 1);

    box.Type("x");
    // The x replaced the selected "nana", leaving "bax" with nothing proposed.
    EXPECT_EQ(box.edit, (CEditState{"bax", 3, 3}));
    EXPECT_EQ(box.model.List().selection, -1);
    EXPECT_EQ(box.model.List().top, 2) << "cherry, the first entry after bax";

    const auto none = box.model.FindCandidates("zz", wxString());
    EXPECT_TRUE(none.words.empty());
    EXPECT_TRUE(none.proposal.empty());
}

TEST(WordCompletion, AddWordRefusesHeldAndEmptyWordsAndKeepsTheOrder)
{
    CWordCompletion model;
    // AddWord returns 1 for a word it took and 0 for one it refused.
    EXPECT_EQ(model.AddWord("pear"), 1);
    EXPECT_EQ(model.AddWord("Apple"), 1);
    EXPECT_EQ(model.AddWord("banana"), 1);
    EXPECT_EQ(model.AddWord("apple"), 0) << "held, letter case ignored";
    EXPECT_EQ(model.AddWord("pear"), 0);
    EXPECT_EQ(model.AddWord(""), 0);
    // The old entry shows that GetWords replaces what the vector held.
    std::vector<wxString> words{"stale"};
    model.GetWords(words);
    EXPECT_EQ(words, (std::vector<wxString>{"Apple", "banana", "pear"}));
    EXPECT_TRUE(model.ContainsWord("APPLE"));
    // Only whole words count: "apple" is held, but "apples" is not.
    EXPECT_FALSE(model.ContainsWord("apples"));

    CWordCompletion exact;
    exact.SetCaseSensitive(true);
    EXPECT_EQ(exact.AddWord("apple"), 1);
    // With case respected, the two spellings are different words and both are kept.
    EXPECT_EQ(exact.AddWord("Apple"), 1);
    EXPECT_FALSE(exact.ContainsWord("APPLE"));
    exact.ClearWords();
    EXPECT_TRUE(exact.Words().empty());
}

TEST(WordCompletion, TheCaretBeforeABlankCompletesTheWordEndingThere)
{
    // A line break bounds a word just as a space does. With the caret directly behind a blank
    // there is no current word.
    const std::pair<CEditState, const char*> words[] = {
        {{"ap salt", 2, 2}, "ap"},
        {{"one two", 7, 7}, "two"},
        {{"1 cup\nap", 8, 8}, "ap"},
        {{"ap ", 3, 3}, ""},
    };
    for (const auto& [edit, word] : words)
        EXPECT_EQ(CWordCompletion::GetCurrentWord(edit), word) << edit.text;

    CTypedBox box({"apple", "salt"});
    box.edit = CEditState{"ap salt", 2, 2};
    box.CtrlSpace();
    // The rest goes in at the caret, and " salt" moves to the right behind it.
    EXPECT_EQ(box.edit, (CEditState{"apple salt", 2, 5}));
}

TEST(WordCompletion, LearnOnSpaceKeepsWordsOfTwoLettersOrMoreTrimmed)
{
    CTypedBox box({});
    box.Type("(flour), a 1/2 x9z ");
    EXPECT_TRUE(box.model.Words().empty()) << "learning is off";

    box.model.SetLearnOnSpace(true);
    box.Type("(flour), a 1/2 x9z ");
    // The brackets and the comma are cut off "(flour),". The word "a" has one letter and "1/2"
    // none, so neither is learnt; "x9z" has two letters and keeps its digit.
    EXPECT_EQ(box.model.Words(), (std::vector<wxString>{"flour", "x9z"}));

    box.model.SetLearnOnDoubleClick(true);
    // The text passed in is trimmed in the same way, so "salt (" is learnt as salt.
    box.model.OnDoubleClick("salt (");
    EXPECT_TRUE(box.model.ContainsWord("salt"));
}

TEST(WordCompletion, KeysWhileTheListIsUp)
{
    CTypedBox box({"apple", "apricot", "avocado"});
    box.Type("ap");
    box.Key(WXK_DOWN);
    EXPECT_EQ(box.edit, (CEditState{"apricot", 2, 7})) << "the chosen item's rest is inserted";
    // Left moves one typed letter into the proposal, so the selection starts at 1 and the word
    // looked up is "a". Right gives the letter back.
    box.Key(WXK_LEFT);
    EXPECT_EQ(box.edit, (CEditState{"apricot", 1, 7})) << "the proposal grows to the left";
    EXPECT_EQ(box.model.List().items.size(), 3u) << "the candidates of the shorter word";
    box.Key(WXK_RIGHT);
    EXPECT_EQ(box.edit, (CEditState{"apricot", 2, 7}));
    box.Key(WXK_ESCAPE);
    EXPECT_EQ(box.edit, (CEditState{"ap", 2, 2})) << "Escape deletes the proposal";
    EXPECT_FALSE(box.model.List().exists);

    // Typing goes on after Escape: "apr" brings a new proposal, apricot, for Tab to take.
    box.Type("r");
    box.Key(WXK_TAB);
    EXPECT_EQ(box.edit, (CEditState{"apricot", 7, 7})) << "Tab takes it";
    EXPECT_FALSE(box.model.IsCompletionShown());
    // A copy to show that a key left to the box does not change the edit.
    CEditState before = box.edit;
    EXPECT_EQ(box.model.OnKeyDown(box.edit, WXK_DOWN, false), CWordCompletion::Next::Default)
        << "without a list the box handles the keys";
    EXPECT_EQ(box.edit, before);
}

TEST(WordCompletion, SwitchedOffItOffersNothing)
{
    CTypedBox box({"apple", "apricot"});
    box.model.SetCompletionEnabled(false);
    box.Type("ap");
    box.CtrlSpace();
    // With completion off, Ctrl+Space is left to the box as well and enters an ordinary space.
    EXPECT_EQ(box.edit, (CEditState{"ap ", 3, 3}));
    EXPECT_FALSE(box.model.List().exists);

    CTypedBox quiet({"apple", "apricot"});
    // This switch removes only the list; the proposal is still inserted and selected.
    quiet.model.SetShowList(false);
    quiet.Type("ap");
    EXPECT_EQ(quiet.edit, (CEditState{"apple", 2, 5})) << "completion without the list";
    EXPECT_FALSE(quiet.model.List().exists);
}

} // namespace

} // namespace word_completion_test
