# Read by ctest after the discovered tests: the tests that take longest start first in a parallel
# run, so that the run does not end waiting on one of them alone. A fresh build tree has no timings
# of earlier runs to order by.
foreach(test
        Walks/RecipeOnScreenWalk.RandomWalkKeepsTheShownRecipeTheStoredOne/0
        Walks/RecipeOnScreenWalk.RandomWalkKeepsTheShownRecipeTheStoredOne/1
        Walks/RecipeOnScreenWalk.RandomWalkKeepsTheShownRecipeTheStoredOne/2
        Walks/RecipeOnScreenWalk.RandomWalkKeepsTheShownRecipeTheStoredOne/3
        ImportCrashSafety.KilledImportsKeepWholeCommittedBatches
        BadFiles.EveryKindOfFileRefusesWhatItIsNot
        RecipeHtml.EveryThemeShowsTheRecipeInTheBrowser
        MealCalendar.NotesFollowTheirDay
        RecipeOnScreen.SeveralRowsToTheShoppingListAndTheCalendar
        MealCalendar.DayShowsItsMealsAndBoldDays
        RecipeEditor.FieldsAreStoredWhenLeft
        RecipeEditor.EntryRowAddsLinesAndHeadings)
    set_tests_properties(${test} PROPERTIES COST 1000)
endforeach()
