#include "core/exchange/TextReadAhead.h"

#include "core/exchange/ImportProgress.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/TextFileLines.h"
#include "core/recipe/Recipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text_read_ahead_test
{

namespace
{

// Notes every call, in order, as a line of text; Cancel comes as the given line is read (0: never).
class CNotingProgress : public panlark::IImportProgress
{
public:
    explicit CNotingProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    void ShowRecipe(const wxString& title, int percent) override
    {
        noted.push_back(wxString::Format("show %s %d", title, percent));
    }
    void AddMessage(const wxString& text) override { noted.push_back("message " + text); }
    bool StopRequested(int percent) override
    {
        noted.push_back(wxString::Format("line %d", percent));
        return ++m_lines == m_cancelAt;
    }
    void Hide() override { noted.push_back("hide"); }

    std::vector<wxString> noted;

private:
    int m_cancelAt;
    int m_lines = 0;
};

// Many recipes, so that the reader runs far ahead of its taker; some with lines too long, so that
// messages come between them.
std::string ManyRecipes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        text += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Recipe " + std::to_string(i) +
                "\r\n Categories: Test\r\n      Yield: 1 serving\r\n \r\n      1 c  Water\r\n      2 ts "
                "Salt\r\n \r\n";
        text += i % 7 == 3 ? "  " + std::string(300, 'x') + "\r\n" : "  Pour.\r\n";
        text += "MMMMM\r\n \r\n";
    }
    return text;
}

std::vector<wxString> Read(const std::string& bytes, int cancelAt, bool ahead, panlark::CTextRead& read)
{
    panlark::CReadLimits limits;
    limits.lineBytes = 200;
    panlark::CTextFileLines file;
    EXPECT_TRUE(file.OpenBytes(bytes, limits));
    CNotingProgress progress(cancelAt);
    const panlark::RecipeHandler onRecipe = [&](CRecipe& recipe)
    { progress.noted.push_back("recipe " + recipe.Title + " " + recipe.Instructions.Left(10)); };
    const panlark::TextReaderFactory makeReader =
        [](panlark::RecipeHandler recipes, panlark::MessageHandler messages)
    { return panlark::MakeMealMasterTextReader(std::move(recipes), std::move(messages)); };
    read = ahead ? panlark::ReadTextRecipesAhead(
                       file, "many.mmf", progress,
                       [&](CRecipe& recipe, CNewRecipeRows&) { onRecipe(recipe); }, makeReader)
                 : panlark::ReadTextRecipes(file, "many.mmf", progress, onRecipe, makeReader);
    return progress.noted;
}

} // namespace

// Read ahead or not, the taker sees the same titles, messages, lines and recipes, in the same
// order, down to the line at which Cancel stops the reading.
TEST(TextReadAhead, TheTakerSeesWhatReadingInTurnShowsDownToTheCancelledLine)
{
    const std::string bytes = ManyRecipes(800);
    for (const int cancelAt : {0, 1, 2, 9, 10, 11, 333, 4095, 4096, 4097, 5000, 7999})
    {
        SCOPED_TRACE(cancelAt);
        panlark::CTextRead inTurn, ahead;
        const std::vector<wxString> expected = Read(bytes, cancelAt, false, inTurn);
        EXPECT_EQ(Read(bytes, cancelAt, true, ahead), expected);
        EXPECT_EQ(ahead.cancelled, inTurn.cancelled);
        EXPECT_EQ(ahead.anyLine, inTurn.anyLine);
        EXPECT_EQ(inTurn.cancelled, cancelAt != 0);
    }
    // A file without a line, and one whose last line is cut.
    for (const std::string& odd : {std::string(), "      Title: " + std::string(500, 'y')})
    {
        panlark::CTextRead inTurn, ahead;
        EXPECT_EQ(Read(odd, 0, true, ahead), Read(odd, 0, false, inTurn));
        EXPECT_EQ(ahead.anyLine, inTurn.anyLine);
    }
}

} // namespace text_read_ahead_test
