// bench_check N FILE: the whole check of a recipe box of N recipes (made as FILE when it is not
// there, kept for later runs: ten ingredient lines each, its word index built). It times the check
// alone, then opens the box as the program does and checks it beside the window while the cook
// edits a recipe's title every 20 ms (for three times as long as the check alone took, at least two
// seconds), and gives the check's time, whether it ended while the cook edited, and the edits'
// longest and median wait meanwhile, with the machine's load and the journal's mode the box kept
// (the check changes none); beside them the same edits once the check is over, which is what the
// disk and the machine give any write.
// bench_check N FILE unindexed: the box is made with its recipes left pending for the word index
// (quicker to make for a million recipes).
// N is at least 1: a box of no recipes has none to edit beside the check, and such a run makes no
// box and says "nothing measured".

#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/DbTransaction.h"
#include "core/recipebox/BoxCheck.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"

#include "Figures.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Load()
{
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 0)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f", load[0], load[1], load[2]);
    return text;
}

// The longest and the median of the times, as text.
std::string Spread(std::vector<double> times)
{
    if (times.empty())
        return "no edits";
    std::sort(times.begin(), times.end());
    return std::to_string(times.size()) + " edits, longest " + bench::MillisecondsText(times.back()) +
           ", median " + bench::MillisecondsText(times[times.size() / 2]);
}

bool MakeBox(int count, const wxString& path, bool indexed)
{
    wxString error;
    if (!panlark::CreateRecipeBoxFile(path, &error))
    {
        std::fprintf(stderr, "bench_check: %s\n", error.utf8_str().data());
        return false;
    }
    CADODatabase box;
    if (!box.Open(CADODatabase::ConnectionStringFor(path)) || !panlark::KeepBoxUpToDate(box))
        return false;
    const Clock::time_point start = Clock::now();
    CDbTransaction transaction(box);
    const bool made =
        box.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Recipes (RecipeID, Title, Instructions, Cuisine, PrimaryIngredient, YieldText, "
            "AllIngredientsText, AllCategoriesText) SELECT i, 'Generated recipe ' || i || ' with ' || "
            "(i % 97) || ' herbs', printf('Heat the oven to %d degrees. Mix the flour, the butter and "
            "%d eggs in a bowl until smooth, then fold in the herbs. Pour into a buttered dish and bake "
            "for %d minutes until golden. Let it rest for ten minutes before serving with a green "
            "salad and bread.', 150 + i % 80, 1 + i % 6, 20 + i % 40), 'Cuisine ' || (i % 23), "
            "'Ingredient ' || (i % 41), '4 Servings', 'flour butter eggs herbs salt pepper milk', "
            "'|Baking|Dinner' FROM n",
            {count}) == 1 &&
        box.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, TextQty, DblQty, "
                    "Measure, Name, PrepNotes) SELECT i, (i + 9) / 10, 1 + (i - 1) % 10, '1 1/2', 1.5, 'c', "
                    "'ingredient number ' || (i % 997), 'chopped' FROM n",
                    {10LL * count}) == 1 &&
        (!indexed || panlark::IndexPendingRecipes(box) == 0) && transaction.Commit();
    if (!made)
    {
        std::fprintf(stderr, "bench_check: %s\n", box.GetLastErrorText().utf8_str().data());
        return false;
    }
    std::printf("made the box of %d recipes in %s\n", count,
                bench::MillisecondsText(MillisecondsSince(start)).c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "unindexed"))
    {
        std::fprintf(stderr, "usage: bench_check N FILE [unindexed]\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const wxString path = wxString::FromUTF8(argv[2]);
    // Edits pick a recipe from 1 to N: with none there is nothing to edit beside the check, and no
    // box is made or opened for it.
    if (count < 1)
    {
        std::fprintf(stderr, "bench_check: a box of no recipes has none for the cook to edit beside the "
                             "check: nothing measured\n");
        return 1;
    }
    if (!wxFileName::FileExists(path) && !MakeBox(count, path, argc == 3))
        return 1;
    std::printf("box: %s, %.1f MB, load %s\n", argv[2],
                static_cast<double>(std::filesystem::file_size(argv[2])) / (1 << 20), Load().c_str());

    double alone = 0;
    {
        const std::atomic<bool> stop{false};
        const Clock::time_point start = Clock::now();
        const panlark::CBoxCheckResult result = panlark::CheckBoxWhole(path, stop);
        alone = MillisecondsSince(start);
        std::printf("check alone: %s, %s (load %s)\n", bench::MillisecondsText(alone).c_str(),
                    result.verdict == panlark::CBoxCheckResult::Verdict::Whole ? "whole" : "NOT whole",
                    Load().c_str());
        if (result.verdict != panlark::CBoxCheckResult::Verdict::Whole)
        {
            std::fprintf(stderr, "bench_check: the check did not find the box whole, so it did not read it "
                                 "through: nothing measured\n");
            return 1;
        }
    }

    CRecipeDB box;
    if (!panlark::OpenRecipeBoxFile(box, path))
    {
        std::fprintf(stderr, "bench_check: the box does not open\n");
        return 1;
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(1, count);
    int edits = 0;
    // A cook's edit every 20 ms: the time a new title of a recipe takes to be stored.
    const auto edit = [&]
    {
        const Clock::time_point start = Clock::now();
        if (box.Execute("UPDATE Recipes SET Title = ? WHERE RecipeID = ?",
                        {wxString::Format("Edited recipe %d", ++edits), pick(random)}) != 1)
            std::fprintf(stderr, "bench_check: an edit failed: %s\n",
                         box.GetLastErrorText().utf8_str().data());
        const double took = MillisecondsSince(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return took;
    };
    const wxString mode = CRecipeDB::GetScalarString(box, "PRAGMA journal_mode");
    std::vector<double> during;
    const Clock::time_point start = Clock::now();
    box.CheckWholeInBackground();
    bool modeKept = true;
    // A check that the edits keep from a read the file stays unchanged through ends once they
    // pause: the cook edits for three times as long as the check alone takes, at least two seconds.
    const double editing = std::max(3 * alone, 2000.0);
    const auto checking = [&box] { return box.Check().GetState() == panlark::CBoxCheck::State::Running; };
    while (checking() && MillisecondsSince(start) < editing)
    {
        during.push_back(edit());
        modeKept = modeKept && CRecipeDB::GetScalarString(box, "PRAGMA journal_mode") == mode;
    }
    const double editsEnded = MillisecondsSince(start);
    const bool endedWithin = !checking();
    box.Check().WaitUntilEnded(std::chrono::hours(1));
    const double took = MillisecondsSince(start);
    const bool foundWhole = box.Check().GetState() == panlark::CBoxCheck::State::Whole;
    std::printf(
        "check beside the cook's edits (%s journal%s): %s, %s, %s; %s (load %s)\n", mode.utf8_str().data(),
        modeKept ? ", kept" : ", CHANGED", bench::MillisecondsText(took).c_str(),
        foundWhole ? "whole" : "NOT whole",
        endedWithin
            ? std::string("ended while the cook edited").c_str()
            : ("ended " + bench::MillisecondsText(took - editsEnded) + " after the edits stopped").c_str(),
        Spread(during).c_str(), Load().c_str());
    std::vector<double> after;
    while (after.size() < std::max<size_t>(during.size(), 25))
        after.push_back(edit());
    std::printf("the same edits after the check: %s (load %s)\n", Spread(after).c_str(), Load().c_str());
    box.Close();
    if (!foundWhole || during.empty())
    {
        std::fprintf(stderr, "bench_check: %s: nothing measured\n",
                     during.empty() ? "no edit was made during the check"
                                    : "the check beside the edits did not find the box whole");
        return 1;
    }
    return 0;
}
