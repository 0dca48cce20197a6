#include "core/exchange/ImportBatch.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Recipe.h"
#include "support/ScriptedPrompt.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/tokenzr.h>

namespace file_text_kept_whole_test
{

namespace
{

using panlark::test::CScriptedPrompt;

// "quantity|measure|name|note" of each line.
std::vector<wxString> LineTexts(const CRecipe& recipe)
{
    std::vector<wxString> texts;
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
        texts.push_back(line.TextQty + "|" + line.Measure + "|" + line.Name + "|" + line.PrepNotes);
    return texts;
}

} // namespace

// A name that fills its column, continued by "." lines past what a name and a note hold: every word
// is kept, in the file's order, the name's end in the note and the note's end on a line of its own.
TEST(FileTextKept, AContinuedNameLosesNoWord)
{
    wxString text;
    ASSERT_TRUE(panlark::ReadWholeFile(
        PANLARK_SOURCE_DIR "/tests/fixtures/mealmaster/long-continued-name.mmf", text));
    std::vector<CRecipe> recipes;
    std::vector<wxString> messages;
    panlark::CMealMasterReader reader([&](CRecipe& recipe) { recipes.push_back(recipe); },
                                      [&](const wxString& message) { messages.push_back(message); });
    for (wxString line : wxStringTokenize(text, "\n", wxTOKEN_RET_EMPTY_ALL))
        reader.ReadLine(line.Trim(true));
    reader.Finish();
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_EQ(messages, std::vector<wxString>());
    EXPECT_EQ(LineTexts(recipes[0]),
              (std::vector<wxString>{
                  "3|c|Flour|",
                  "1|c|Extra virgin olive oil from the hills of Liguria|cold pressed and unfiltered by hand "
                  "in the first pressing of the",
                  "||late autumn harvest from trees above Genoa|",
                  "1|teaspoon|Salt|",
              }));
    EXPECT_EQ(panlark::CutIngredientTexts(recipes[0]), std::vector<wxString>()) << "nothing cut when stored";
}

// A character reference to half of a surrogate pair names no character: it reads as U+FFFD, in
// MasterCook XML and in the exchange file alike, and never as bytes that are not UTF-8.
TEST(FileTextKept, ALoneSurrogateReferenceReadsAsAReplacementCharacter)
{
    const wxString replaced = wxString::FromUTF8("Pie \xEF\xBF\xBD");
    for (const char* reference : {"&#xD800;", "&#xdfff;", "&#55296;"})
    {
        SCOPED_TRACE(reference);
        std::vector<CRecipe> recipes;
        panlark::ReadMasterCookXml(
            std::string("<mx2><RcpE name=\"Pie ") + reference + "\"><IngR name=\"Pie " + reference +
                "\" unit=\"c\" qty=\"1\"/></RcpE></mx2>",
            [&](CRecipe& recipe, int) { recipes.push_back(recipe); }, [](const wxString&) {});
        ASSERT_EQ(recipes.size(), 1u);
        EXPECT_EQ(recipes[0].Title, replaced);
        EXPECT_EQ(recipes[0].Ingredients[0].Name, replaced);

        CRecipe exchanged;
        ASSERT_EQ(exchanged.FromXml(wxString("<RECIPE><TITLE>Pie ") + reference + "</TITLE></RECIPE>"), 0);
        EXPECT_EQ(exchanged.Title, replaced);
    }
}

// "nan" and "inf" read as no number; where a file gives them for a quantity or a yield the reader
// names them as it names every number it does not keep, rather than keep 0 without a word.
TEST(FileTextKept, NotANumberIsNamedAsNotKept)
{
    struct Case
    {
        const char* format;
        std::string part;
        wxString message;
    };
    const Case cases[] = {
        {"mx2", "<IngR name=\"flour\" unit=\"cups\" qty=\"nan\"/>",
         "Pie: the quantity nan of flour is out of range; no number kept."},
        {"mx2", "<IngR name=\"flour\" unit=\"cups\" qty=\"-INF\"/>",
         "Pie: the quantity -INF of flour is out of range; no number kept."},
        {"mx2", "<Yield unit=\"cups\" qty=\"Infinity\"/>",
         "Pie: the yield Infinity is out of range; no number kept."},
        {"mx2", "<Serv qty=\"NaN\"/>", "Pie: the yield NaN is out of range; no number kept."},
        {"pkx", "<YIELDQTY>nan</YIELDQTY>",
         "\"Pie\": the number YIELDQTY nan is out of range and was not kept."},
        {"pkx",
         "<INGREDIENTLIST><INGREDIENTLINE><NAME>flour</NAME><DBLQTY>inf</DBLQTY></INGREDIENTLINE>"
         "</INGREDIENTLIST>",
         "\"Pie\": the number DBLQTY inf is out of range and was not kept."},
        // A number kept goes without a word.
        {"mx2", "<IngR name=\"flour\" unit=\"cups\" qty=\"2\"/>", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.part);
        std::vector<wxString> messages;
        const auto onMessage = [&](const wxString& text) { messages.push_back(text); };
        if (std::string(c.format) == "mx2")
            panlark::ReadMasterCookXml(
                "<mx2><RcpE name=\"Pie\">" + c.part + "</RcpE></mx2>", [](CRecipe&, int) {}, onMessage);
        else
        {
            CScriptedPrompt prompt;
            if (!c.message.empty())
                prompt.ExpectMessage(CUserPrompt::Answer::Ok, c.message);
            CRecipe read;
            EXPECT_EQ(read.FromXml("<RECIPE><TITLE>Pie</TITLE>" + wxString::FromUTF8(c.part) + "</RECIPE>"),
                      0);
            prompt.VerifyAllMet();
            continue;
        }
        EXPECT_EQ(messages, c.message.empty() ? std::vector<wxString>() : std::vector<wxString>{c.message});
    }
}

} // namespace file_text_kept_whole_test
