#pragma once

#include "core/db/ADODatabase.h"
#include "core/support/SupportDB.h"
#include "support/BoxDamage.h"
#include "support/TablePages.h"

#include <gtest/gtest.h>

#include <set>

namespace panlark::test
{

// What a support database held before DamageSupportLikeADisk overwrote two of its pages.
struct CDamagedSupport
{
    // The ids of the shopping-list items on the pages left intact.
    std::set<long> readableListIds;
    long listItems = 0;
};

// The food of the cook's own that DamageSupportLikeADisk adds.
inline constexpr int kCooksOwnFood = kFirstCustomNutrientId;

// Gives the support database at path what a cook adds to it (a food of the cook's own, a shopping
// list of 400 items, a meal-plan entry, an e-mail address; the foods given ids up to 100003), then
// overwrites the second page of its foods' rows and of its shopping list's, as a disk that went bad
// would. Its foods must fill more than two pages, so that the cook's own (the last) stays intact.
inline CDamagedSupport DamageSupportLikeADisk(const wxString& path)
{
    CDamagedSupport damaged;
    {
        CADODatabase support;
        EXPECT_TRUE(support.Open(CADODatabase::ConnectionStringFor(path)));
        EXPECT_EQ(support.Execute("INSERT INTO Nutrients (NutrientID, NDB_NO, Shrt_Desc, Energ_Kcal) VALUES "
                                  "(?, '0', 'Granola of my own', 471)",
                                  {kCooksOwnFood}),
                  1);
        EXPECT_EQ(support.Execute("INSERT INTO LargestIdsGiven (TableName, LargestID) VALUES ('Nutrients', "
                                  "100003) ON CONFLICT (TableName) DO UPDATE SET LargestID = 100003"),
                  1);
        EXPECT_EQ(support.Execute("DELETE FROM ShoppingList"), 1);
        EXPECT_EQ(
            support.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                            "INSERT INTO ShoppingList (ShoppingListID, TextQty, QtyToBuy, ItemName, "
                            "RecipeTitle, Dept) SELECT i, '1', 1, 'Item number ' || i || ' of the list', "
                            "'- Added Manually -', 'Unassigned' FROM n"),
            1);
        EXPECT_EQ(
            support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, Notes, "
                            "Title, CookbookFile) VALUES (1, '2025-03-12', 5, 1, '', 'Stew', 'box.crb')"),
            1);
        EXPECT_EQ(support.Execute("INSERT INTO EmailAddresses (Email) VALUES ('aunt@example.org')"), 1);
        const CTablePages list = PagesOf(support, "ShoppingList");
        EXPECT_GT(list.leaves.size(), 2u);
        EXPECT_GT(PagesOf(support, "Nutrients").leaves.size(), 2u);
        if (list.leaves.size() > 1)
        {
            const long lost = list.leaves[1].first;
            damaged.readableListIds = RowidsOnPages(list, [lost](long page) { return page != lost; });
        }
        damaged.listItems = 400;
    }
    EXPECT_FALSE(OverwriteSecondPageOf(path, "Nutrients").empty());
    EXPECT_FALSE(OverwriteSecondPageOf(path, "ShoppingList").empty());
    return damaged;
}

} // namespace panlark::test
