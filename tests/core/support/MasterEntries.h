#pragma once

#include "core/support/SupportDB.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace panlark::test
{

struct CMasterEntry
{
    int id;
    const char* keyword;
    const char* dept;
};

// Stores ingredient-master entries as given (the shipped file's rows, not the program's writer).
inline void AddMasterEntries(CSupportDB& support, std::initializer_list<CMasterEntry> entries)
{
    for (const CMasterEntry& entry : entries)
        ASSERT_EQ(
            support.Execute("INSERT INTO IngredientMasterTable (ID, KeywordText, StdDeptName, NutrientID, "
                            "UnitOfPurchase) VALUES (?, ?, ?, 0, '')",
                            {entry.id, entry.keyword, entry.dept ? CDbValue(entry.dept) : CDbValue()}),
            1)
            << support.GetLastErrorText();
}

} // namespace panlark::test
