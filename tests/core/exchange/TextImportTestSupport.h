#pragma once

#include "core/exchange/ImportProgress.h"
#include "core/exchange/TextFileLines.h"
#include "core/exchange/TextImport.h"
#include "core/recipe/IngredientLine.h"
#include "core/recipe/Recipe.h"
#include "core/support/FillRow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace panlark::test
{

// The measure names the program ships in its support database (resources/data/support).
inline const CFillRows& ShippedMeasures()
{
    static const CFillRows measures = []
    {
        CFillRows rows;
        std::istringstream text(
            ReadBytes(wxString(PANLARK_SOURCE_DIR) + "/resources/data/support/measures.csv"));
        std::string line;
        int id = 0;
        while (std::getline(text, line))
            if (!line.empty() && line[0] != '#' && line != "measure")
                rows.push_back({wxString::FromUTF8(line), ++id, 0, {}});
        return rows;
    }();
    return measures;
}

inline bool IsShippedMeasure(const wxString& measure)
{
    return CIngredientLine::IsKnownMeasure(measure, ShippedMeasures());
}

// What a text reader handed over and said.
struct TextRead
{
    std::vector<CRecipe> recipes;
    std::vector<wxString> messages;
};

using MakeTextReader = std::function<std::unique_ptr<ITextRecipeReader>(RecipeHandler, MessageHandler)>;

// Feeds the lines to a reader made by make and ends the text.
inline TextRead ReadTextLines(const MakeTextReader& make, const std::vector<wxString>& lines)
{
    TextRead read;
    const auto reader = make([&](CRecipe& recipe) { read.recipes.push_back(recipe); },
                             [&](const wxString& text) { read.messages.push_back(text); });
    for (const wxString& line : lines)
        reader->ReadLine(line);
    reader->Finish(false);
    return read;
}

// The lines of a file as the importers read them.
inline std::vector<wxString> FileLines(const wxString& path)
{
    std::vector<wxString> lines;
    CTextFileLines file;
    EXPECT_TRUE(file.Open(path)) << file.Error();
    wxString line;
    while (file.Next(line))
        lines.push_back(line);
    return lines;
}

// An ingredient line as "quantity text|measure|name|note", a heading as "[name]".
inline std::vector<wxString> LineTexts(const CRecipe& recipe)
{
    std::vector<wxString> lines;
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
        lines.push_back(line.bHeading
                            ? "[" + line.Name + "]"
                            : line.TextQty + "|" + line.Measure + "|" + line.Name + "|" + line.PrepNotes);
    return lines;
}

// A progress that the user cancels as the reader is about to read the given line (1 = the first).
class CCancelAtLine : public IImportProgress
{
public:
    explicit CCancelAtLine(int line) : m_line(line) {}
    void ShowRecipe(const wxString&, int) override {}
    void AddMessage(const wxString& text) override { messages.push_back(text); }
    bool StopRequested(int) override { return ++m_read >= m_line; }
    void Hide() override {}

    std::vector<wxString> messages;

private:
    int m_line;
    int m_read = 0;
};

} // namespace panlark::test
