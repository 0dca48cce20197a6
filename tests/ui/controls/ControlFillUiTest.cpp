/*
 * Inserts the same two rows into a combo box and a report list that already hold items, and checks
 * that the new rows come first, in their own order, with their ids.
 */
#include "support/UiTestHelpers.h"
#include "ui/controls/ControlFill.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

namespace control_fill_ui_test
{

using panlark::CFillRows;

namespace
{

// Each row has its main text, its id and the texts for further columns: "brown sugar" has id 4.
const CFillRows kRows = {{"brown sugar", 4, 0, {"lb", "Baking"}}, {"salt", 1, 0, {"box", "Spices"}}};

} // namespace

TEST(SupportDb, FilledRowsGoAheadOfTheItemsAControlAlreadyHolds)
{
    wxFrame frame(nullptr, wxID_ANY, "fill");
    auto* combo = new wxComboBox(&frame, wxID_ANY);
    combo->Append("old one", reinterpret_cast<void*>(7));
    combo->Append("old two", reinterpret_cast<void*>(8));
    // The result counts the rows inserted, not the four items the box then holds.
    EXPECT_EQ(panlark::InsertFillRows(*combo, kRows), 2);
    ASSERT_EQ(combo->GetCount(), 4u);
    EXPECT_EQ(combo->GetString(0), "brown sugar");
    EXPECT_EQ(combo->GetString(1), "salt");
    EXPECT_EQ(combo->GetString(2), "old one");
    EXPECT_EQ(panlark::FillRowId(*combo, 0), 4);
    EXPECT_EQ(panlark::FillRowId(*combo, 1), 1);

    auto* list = new wxListCtrl(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    for (const char* heading : {"Ingredient", "Sold by", "Dept"})
        list->AppendColumn(heading);
    list->InsertItem(0, "old");
    EXPECT_EQ(panlark::InsertFillRows(*list, kRows), 2);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0), "brown sugar");
    // Column 0 takes the main text, so column 2 shows the second of the further texts.
    EXPECT_EQ(list->GetItemText(0, 2), "Baking");
    EXPECT_EQ(list->GetItemData(1), 1);
    EXPECT_EQ(list->GetItemText(2), "old");
}

} // namespace control_fill_ui_test
