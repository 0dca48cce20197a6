#pragma once

#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"
#include "core/support/SupportSchema.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace panlark::test
{

// A new recipe box laid out by the program's schema code in a temporary folder, open.
struct CScratchBox
{
    CTempDir dir;
    wxString path = dir.File("test.crb");
    CRecipeDB box;

    CScratchBox()
    {
        wxString error;
        EXPECT_TRUE(CreateRecipeBoxFile(path, &error)) << error;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString())) << box.GetLastErrorText();
        // Just made, it is whole: the program's own work on it need not wait for a check.
        box.TakeAsWhole();
    }
};

// A new, empty support database laid out by the program's schema code, open.
struct CScratchSupport
{
    CTempDir dir;
    wxString path = dir.File("support.csy");
    CSupportDB support;

    CScratchSupport()
    {
        wxString error;
        EXPECT_TRUE(CreateSupportDatabaseFile(path, &error)) << error;
        EXPECT_TRUE(support.OpenSupportDatabase(path)) << support.GetLastErrorText();
    }
};

} // namespace panlark::test
