#include "core/controls/Completion.h"

#include <gtest/gtest.h>

namespace completion_test
{

using panlark::CEditState;

namespace
{

// An edit field with completion, worked as the user works it: a typed character replaces the
// selection and the caret follows it; then the field completes, as the control does on each edit.
class CCompletedEdit
{
public:
    explicit CCompletedEdit(std::vector<wxString> items, bool keepTypedCase = false)
        : m_items(std::move(items))
    {
        m_completion.KeepTypedCase(keepTypedCase);
    }

    CCompletedEdit& Type(const wxString& characters)
    {
        for (const wxUniChar c : characters)
        {
            m_completion.KeyPressed(false);
            m_state.text = m_state.text.Left(m_state.from) + c + m_state.text.Mid(m_state.to);
            m_state.from = m_state.to = m_state.from + 1;
            m_state = m_completion.Complete(m_items, m_state);
        }
        return *this;
    }
    CCompletedEdit& Backspace()
    {
        m_completion.KeyPressed(true);
        if (m_state.from == m_state.to && m_state.from > 0)
            --m_state.from;
        m_state.text.Remove(m_state.from, m_state.to - m_state.from);
        m_state.to = m_state.from;
        m_state = m_completion.Complete(m_items, m_state);
        return *this;
    }
    CCompletedEdit& SetCaret(long at)
    {
        m_state.from = m_state.to = at;
        return *this;
    }
    CCompletedEdit& SetText(const wxString& text)
    {
        m_state = {text, static_cast<long>(text.length()), static_cast<long>(text.length())};
        return *this;
    }
    const CEditState& State() const { return m_state; }

private:
    std::vector<wxString> m_items;
    panlark::CCompletion m_completion;
    CEditState m_state;
};

TEST(Completion, TypingCompletesWithTheFirstItemAndSelectsTheUntypedTail)
{
    CCompletedEdit edit({"Salmon", "salt"});
    EXPECT_EQ(edit.Type("s").State(), (CEditState{"Salmon", 1, 6}))
        << "the first letter takes the item's case";
    EXPECT_EQ(edit.Type("a").State(), (CEditState{"Salmon", 2, 6}));
    EXPECT_EQ(edit.Type("l").State(), (CEditState{"Salmon", 3, 6})) << "salt is never offered";

    CCompletedEdit apple({"Apple"});
    EXPECT_EQ(apple.Type("a").State(), (CEditState{"Apple", 1, 5}));
    EXPECT_EQ(apple.Type("pple").State(), (CEditState{"Apple", 5, 5}));
}

TEST(Completion, FromTheSecondCharacterOnTheLetterCaseMustMatch)
{
    CCompletedEdit edit({"Salmon", "salt"});
    edit.Type("s");
    EXPECT_EQ(edit.Type("A").State(), (CEditState{"SA", 2, 2}));
}

TEST(Completion, BackspaceTakesTheTailAwayAndDoesNotBringItBack)
{
    CCompletedEdit edit({"Salmon"});
    edit.Type("s");
    EXPECT_EQ(edit.Backspace().State(), (CEditState{"S", 1, 1}));
    EXPECT_EQ(edit.Backspace().State(), (CEditState{"", 0, 0}));
    EXPECT_EQ(edit.Type("s").State(), (CEditState{"Salmon", 1, 6})) << "the next key completes again";
}

TEST(Completion, TextThatMatchesNothingStaysWithTheCaretWhereItWas)
{
    CCompletedEdit edit({"Salmon", "salt"});
    EXPECT_EQ(edit.Type("x").State(), (CEditState{"x", 1, 1}));
    EXPECT_EQ(edit.Type("yz").State(), (CEditState{"xyz", 3, 3}));
    // Typing inside the text keeps the caret there, matched or not.
    edit.SetText("Slmon").SetCaret(1);
    EXPECT_EQ(edit.Type("a").State(), (CEditState{"Salmon", 2, 2}));
    CCompletedEdit none({});
    EXPECT_EQ(none.Type("s").State(), (CEditState{"s", 1, 1}));
}

// In a box of units a capital T is a tablespoon and a small t a teaspoon: the letters typed keep
// their case, the item gives the rest.
TEST(Completion, ABoxOfUnitsKeepsTheCaseTyped)
{
    const std::vector<wxString> units = {"t", "T", "tablespoon", "tbsp", "teaspoon"};
    EXPECT_EQ(CCompletedEdit(units, true).Type("T").State(), (CEditState{"T", 1, 1}));
    EXPECT_EQ(CCompletedEdit(units, true).Type("t").State(), (CEditState{"t", 1, 1}));
    EXPECT_EQ(CCompletedEdit({"tablespoon", "teaspoon"}, true).Type("T").State(),
              (CEditState{"Tablespoon", 1, 10}));
    EXPECT_EQ(CCompletedEdit(units, true).Type("Tb").State(), (CEditState{"Tbsp", 2, 4}));
    // Elsewhere the first letter takes the item's case.
    EXPECT_EQ(CCompletedEdit(units).Type("T").State(), (CEditState{"t", 1, 1}));
}

} // namespace

} // namespace completion_test
