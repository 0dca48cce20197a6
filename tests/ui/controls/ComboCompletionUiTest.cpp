/*
 * Checks that a combo box completes typed text from its items and that a copy between two boxes
 * keeps texts, ids and order. Completion depends on the last key pressed, so each edit is preceded
 * by a key event: a letter allows completion, Backspace turns it off until the next letter.
 */
#include "ui/controls/ComboCompletion.h"

#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace combo_completion_ui_test
{

namespace
{

wxKeyEvent KeyDown(int key)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    return event;
}

TEST(ComboCompletion, TheEditFieldCompletesAndBackspaceStopsIt)
{
    wxFrame frame(nullptr, wxID_ANY, "combo");
    auto* combo = new CComboCompletion(&frame, wxID_ANY);
    combo->Append("Salmon");
    combo->Append("salt");
    frame.Show();
    panlark::test::PumpEvents(50);

    wxKeyEvent s = KeyDown('S');
    combo->ProcessWindowEvent(s);
    // ChangeValue sends no text event, so nothing completes until CompleteEdit is called below.
    combo->ChangeValue("s");
    combo->SetInsertionPointEnd();
    combo->CompleteEdit();
    EXPECT_EQ(combo->GetValue(), "Salmon");
    long from = 0, to = 0;
    combo->GetSelection(&from, &to);
    // One letter was typed and "Salmon" has six, so 1 to 6 is the added tail. The typed "s" takes
    // the item's capital.
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 6);

    // Backspace takes the tail away, and the edit it makes does not bring it back.
    wxKeyEvent back = KeyDown(WXK_BACK);
    combo->ProcessWindowEvent(back);
    EXPECT_FALSE(combo->IsCompletionEnabled());
    combo->ChangeValue("S");
    combo->SetInsertionPointEnd();
    combo->CompleteEdit();
    EXPECT_EQ(combo->GetValue(), "S");

    // A real edit of the field completes once the toolkit is done with it.
    wxKeyEvent a = KeyDown('A');
    combo->ProcessWindowEvent(a);
    // SetValue, unlike ChangeValue, sends a text event. The box completes by itself, but later, so
    // the test waits for the result.
    combo->SetValue("Sa");
    combo->SetInsertionPointEnd();
    EXPECT_TRUE(panlark::test::WaitFor([combo] { return combo->GetValue() == "Salmon"; }, 10000))
        << combo->GetValue();
}

TEST(ComboCompletion, CopyComboContentsCopiesTextsAndIdsInOrder)
{
    wxFrame frame(nullptr, wxID_ANY, "combo");
    auto* source = new CComboCompletion(&frame, wxID_ANY);
    auto* target = new CComboCompletion(&frame, wxID_ANY);
    target->Append("old");
    EXPECT_EQ(CopyComboContents(*source, *target), 0);
    EXPECT_EQ(target->GetCount(), 0u) << "an empty source leaves the target empty";

    // The id travels in the pointer value itself; nothing is allocated or pointed to.
    source->Append("tbsp", reinterpret_cast<void*>(static_cast<wxIntPtr>(7)));
    source->Append("cup", reinterpret_cast<void*>(static_cast<wxIntPtr>(3)));
    // The result is 0 although two items are copied, so it is no count of them.
    EXPECT_EQ(CopyComboContents(*source, *target), 0);
    ASSERT_EQ(target->GetCount(), 2u);
    EXPECT_EQ(target->GetString(0), "tbsp");
    EXPECT_EQ(target->GetString(1), "cup");
    EXPECT_EQ(reinterpret_cast<wxIntPtr>(target->GetClientData(1)), 3);
}

} // namespace

} // namespace combo_completion_ui_test
