#pragma once

// The benchmarks' boxes are taken as whole as the program takes the box the window works on: the
// program writes nothing of its own to a box (no upkeep, no word index) until the box's check has
// found it whole, so a benchmark that times that work first has its box checked and taken.

#include "core/recipebox/BoxCheck.h"
#include "core/recipebox/RecipeDB.h"

#include <chrono>
#include <cstdio>

namespace bench
{

// Checks the open box whole beside the window and, once the check has ended, takes it as whole
// as the window does (CRecipeDB::CheckEnded). False, saying so on stderr, when the check did not
// find it whole: the program's own work on it, and so its figures, would never come.
inline bool CheckAndTakeAsWhole(CRecipeDB& box, const char* benchmark)
{
    box.CheckWholeInBackground();
    box.Check().WaitUntilEnded(std::chrono::hours(2));
    box.CheckEnded();
    if (box.IsKnownWhole())
        return true;
    std::fprintf(stderr,
                 "%s: the box %s was not found whole by its check, so the program does none of its own work "
                 "on it (no word index is built): nothing measured\n",
                 benchmark, box.GetDatabasePath().utf8_str().data());
    return false;
}

} // namespace bench
