// Files written to cost a field or the machine: character references that name no character, and
// fields longer than a recipe may be, through every reader. Each costs the character or the recipe
// it is in, says so, and nothing more.
#include "core/exchange/ClipboardImport.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeTextReader.h"
#include "core/exchange/TextImportTestSupport.h"
#include "core/exchange/WebPageImport.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/ShoppingList.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

#include <functional>
#include <string>
#include <vector>

namespace hostile_text_test
{

namespace
{

using panlark::test::CScratchSupport;
using Answer = CUserPrompt::Answer;
using Limits = panlark::CReadLimits;

const wxString kReplacement = wxString::FromUTF8("\xEF\xBF\xBD");
const wxString kGrinning = wxString::FromUTF8("\xF0\x9F\x98\x80");

// What a reader read: the stored fields of its one record and the lines of its report.
struct Read
{
    wxString title, ingredient, directions;
    std::vector<wxString> report;
};

// A wxWidgets assertion is a fault of the reader that reached it, not a warning to scroll past.
class CAssertionsSeen
{
public:
    CAssertionsSeen()
    {
        s_seen = &m_seen;
        m_previous =
            wxSetAssertHandler([](const wxString&, int, const wxString& function, const wxString&,
                                  const wxString& message) { s_seen->push_back(function + ": " + message); });
    }
    ~CAssertionsSeen()
    {
        wxSetAssertHandler(m_previous);
        s_seen = nullptr;
    }
    const std::vector<wxString>& Seen() const { return m_seen; }

private:
    static inline std::vector<wxString>* s_seen = nullptr;
    std::vector<wxString> m_seen;
    wxAssertHandler_t m_previous = nullptr;
};

class HostileTextCostsNothing : public panlark::test::ImportFixture
{
public:
    using ImportFixture::context;
    using ImportFixture::prompt;
    using ImportFixture::temp;

    // The recipe the box stored last, as Read holds it.
    Read Stored(std::vector<wxString> report)
    {
        CRecipeDB& box = context.RecipeBox();
        const wxString last = "(SELECT max(RecipeID) FROM Recipes)";
        return {box.GetScalarString("SELECT Title FROM Recipes WHERE RecipeID = " + last),
                box.GetScalarString("SELECT Name FROM IngredientLines WHERE RecipeID = " + last),
                box.GetScalarString("SELECT Instructions FROM Recipes WHERE RecipeID = " + last),
                std::move(report)};
    }
    int RecipeCount() { return context.RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes"); }

    static std::string ExchangeRecipe(const std::string& title, const std::string& ingredient,
                                      const std::string& directions)
    {
        return "<RECIPE><TITLE>" + title + "</TITLE><INSTRUCTIONS>" + directions +
               "</INSTRUCTIONS><INGREDIENTLIST><INGREDIENTLINE><NAME>" + ingredient +
               "</NAME><DBLQTY>1</DBLQTY></INGREDIENTLINE></INGREDIENTLIST></RECIPE>\r\n";
    }
    static std::string MasterCookXmlRecipe(const std::string& title, const std::string& ingredient,
                                           const std::string& directions)
    {
        return "<RcpE name=\"" + title + "\"><IngR name=\"" + ingredient +
               "\" unit=\"c\" qty=\"1\"/><DirS><DirT>" + directions + "</DirT></DirS></RcpE>\r\n";
    }
    static std::string Page(const std::string& document)
    {
        return "<html><body><h1>Tea</h1><!--@ZVBEGIN--" + document + "@ZVEND--></body></html>";
    }
    static std::string MealMasterRecipe(const std::string& title, const std::string& directions)
    {
        return "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: " + title +
               "\n Categories: Soups\n      Yield: 4 servings\n\n      2 c  water\n\n  " + directions +
               "\n\nMMMMM\n\n";
    }
    static std::string MasterCookTextRecipe(const std::string& title, const std::string& directions)
    {
        return "                     *  Exported from  MasterCook  *\n\n                         " + title +
               "\n\nRecipe By     : \nServing Size  : 4     Preparation Time :0:45\nCategories    : Soups\n\n"
               "  Amount  Measure       Ingredient -- Preparation Method\n"
               "--------  ------------  --------------------------------\n"
               "   2      cups          water\n\n" +
               directions + "\n\n                   - - - - - - - - - - - - - - - - - - \n\n";
    }
    static std::string OwnTextRecipe(const std::string& title, const std::string& directions)
    {
        return "                      -= Exported from Panlark =-\n\n                             " + title +
               "\n\nServing Size: 4\n\n-= Ingredients =-\n2 cups water\n\n-= Instructions =-\n" + directions +
               "\n\n\n** This recipe can be pasted into Panlark without retyping. **\n\n";
    }

    CAssertionsSeen assertions;
};

// One reader over a recipe of the given title, ingredient and directions (written as the file
// writes them): what it read. told says whether the reader has something to tell beyond its usual
// end (a reference it replaced).
struct ReferenceReader
{
    const char* name;
    std::function<Read(HostileTextCostsNothing& test, const std::string& title, const std::string& ingredient,
                       const std::string& directions, bool told)>
        read;
};

} // namespace

// A reference to no character a box can hold reads as U+FFFD and the rest of the field is kept; a
// character written as its two surrogate halves reads as that character; the report names the
// recipe where a reference was replaced; no wxWidgets assertion fires. In every reader that
// resolves references.
TEST_F(HostileTextCostsNothing, EveryReferenceReadsAsItsCharacterOrAReplacementInEveryReader)
{
    struct Reference
    {
        const char* written;
        wxString read;
    };
    const Reference references[] = {
        {"&#x110000;", kReplacement},    // past the last character: the field was stored empty
        {"&#x0;", kReplacement},         // NUL: the field was cut there
        {"&#0000;", kReplacement},       // the same in decimal
        {"&#xD83D;&#xDE00;", kGrinning}, // a character as its two halves: read as two U+FFFD
        {"&#55357;&#56832;", kGrinning}, // the same in decimal
        {"&#x1F600;", kGrinning},        // the character itself
        {"&#xD800;", kReplacement},      // a high half alone
        {"&#xDE00;&#xD83D;", kReplacement + kReplacement},        // low half first: two halves alone
        {"&#xD83D; &#xDE00;", kReplacement + " " + kReplacement}, // not at once
        {"&#x100000041;", kReplacement},  // a number past the last character that wrapped to "A"
        {"&#99999999999;", kReplacement}, // the same in decimal
        {"&#x1;", kReplacement},          // a control character no document may hold
        {"&#x1D;", kReplacement},         // a separator, a control character too
        {"&#xFFFE;", kReplacement},       // no character
        {"&amp;", "&"},                   // no surprise
        {"&#xZZ;", "&#xZZ;"},             // no reference: it stands as written
    };

    const auto fileImport = [](const char* fileName, bool collection)
    {
        return [=](HostileTextCostsNothing& test, const std::string& title, const std::string& ingredient,
                   const std::string& directions, bool)
        {
            const std::string recipe = ExchangeRecipe(title, ingredient, directions);
            const wxString path =
                test.temp.Write(fileName, collection ? "<PKX>\r\n" + recipe + "</PKX>\r\n" : recipe);
            if (collection)
                test.prompt.ExpectProgress().ExpectReport();
            else
                test.prompt.ExpectProgress().ExpectMessage(Answer::Ok);
            CImportCommands(test.context).ImportSingleRecipeFile(path, false);
            return test.Stored(collection ? test.prompt.LastReport()->lines
                                          : std::vector<wxString>{test.prompt.AllShown().back().text});
        };
    };
    const ReferenceReader readers[] = {
        {"exchange file", fileImport("one.pkx", false)},
        {"exchange file of recipes", fileImport("several.pkx", true)},
        {"MasterCook XML",
         [](HostileTextCostsNothing& test, const std::string& title, const std::string& ingredient,
            const std::string& directions, bool)
         {
             const wxString path = test.temp.Write(
                 "recipes.mx2", "<mx2>\r\n" + MasterCookXmlRecipe(title, ingredient, directions) + "</mx2>");
             test.prompt.ExpectProgress();
             panlark::CImportProgress progress(test.prompt);
             panlark::ImportMasterCookXmlFile(test.context.RecipeBox(), path, progress, test.prompt);
             return test.Stored(progress.Messages());
         }},
        {"web page",
         [](HostileTextCostsNothing& test, const std::string& title, const std::string& ingredient,
            const std::string& directions, bool told)
         {
             test.prompt.ExpectProgress();
             if (told)
                 test.prompt.ExpectMessage(Answer::Ok);
             const size_t before = test.prompt.AllShown().size();
             panlark::ImportRecipeFromPage(
                 test.context, wxString::FromUTF8(Page(ExchangeRecipe(title, ingredient, directions))));
             std::vector<wxString> report;
             for (size_t i = before; i < test.prompt.AllShown().size(); ++i)
                 if (test.prompt.AllShown()[i].kind == panlark::test::CScriptedPrompt::Kind::Message)
                     report.push_back(test.prompt.AllShown()[i].text);
             return test.Stored(report);
         }},
        {"shopping list",
         [](HostileTextCostsNothing& test, const std::string& title, const std::string& ingredient,
            const std::string& directions, bool told)
         {
             if (told)
                 test.prompt.ExpectMessage(Answer::Ok, "The shopping list: ");
             const size_t before = test.prompt.AllShown().size();
             CScratchSupport scratch;
             CShoppingList list;
             EXPECT_EQ(list.LoadFromFile(
                           wxString::FromUTF8("<SHOPPINGLIST><SAVEDATE/><SHOPPINGLISTID>1</SHOPPINGLISTID>"
                                              "<UNITOFMEASURE>" +
                                              ingredient + "</UNITOFMEASURE><ITEMNAME>" + title +
                                              "</ITEMNAME><NOTES>" + directions + "</NOTES></SHOPPINGLIST>"),
                           scratch.support, wxString()),
                       1);
             // The list's one message names the list, not a recipe.
             std::vector<wxString> report;
             for (size_t i = before; i < test.prompt.AllShown().size(); ++i)
                 report.push_back(test.prompt.AllShown()[i].text);
             return Read{list.GetLine(0).ItemName, list.GetLine(0).UnitOfMeasure, list.GetLine(0).Notes,
                         report};
         }},
    };

    int number = 0;
    for (const ReferenceReader& reader : readers)
        for (const Reference& reference : references)
        {
            SCOPED_TRACE(std::string(reader.name) + ": " + reference.written);
            // Each recipe's own title: a box holds no two alike.
            const std::string tea = "Tea " + std::to_string(++number) + " ";
            const bool replaced = reference.read.Contains(kReplacement);
            const Read read =
                reader.read(*this, tea + reference.written + " and Toast",
                            std::string("Bread ") + reference.written + " crumbs",
                            std::string("Toast ") + reference.written + " the bread.", replaced);
            const wxString title = tea + reference.read + " and Toast";
            EXPECT_EQ(read.title, title);
            EXPECT_EQ(read.ingredient, "Bread " + reference.read + " crumbs");
            EXPECT_EQ(read.directions, "Toast " + reference.read + " the bread.");
            const bool list = std::string(reader.name) == "shopping list";
            bool named = false;
            for (const wxString& line : read.report)
                named = named || ((list || line.Contains(title)) && line.Contains("character reference"));
            EXPECT_EQ(named, replaced) << wxJoin(wxArrayString(read.report.size(), read.report.data()), '\n');
            prompt.VerifyAllMet();
        }
    EXPECT_EQ(assertions.Seen(), std::vector<wxString>{});
}

// A field longer than a recipe may hold costs its recipe, or in a text file read a line at a time
// the rest of its line, and nothing more: the next recipe is read, the report names what was lost
// and quotes at most 80 characters of any value, and nothing stored passes the recipe's limit.
TEST_F(HostileTextCostsNothing, AFieldPastTheRecipeLimitCostsItsRecipeAloneInEveryReader)
{
    Limits limits;
    limits.lineBytes = 2048;
    limits.recipeBytes = 8192;
    limits.documentBytes = 1 << 20;
    context.SetReadLimits(limits);
    const std::string huge = "Long " + std::string(60000, 'x');
    const std::string quotedTooLong(81, 'x');

    using Run = std::function<std::vector<wxString>(HostileTextCostsNothing & test, const std::string& path)>;
    const auto textImport = [&](auto import)
    {
        return [=](HostileTextCostsNothing& test, const std::string& path)
        {
            test.prompt.ExpectProgress();
            panlark::CImportProgress progress(test.prompt);
            import(test.context.RecipeBox(), wxString::FromUTF8(path), progress, test.prompt, limits);
            return progress.Messages();
        };
    };
    const Run mealMaster = textImport(
        [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt,
           const Limits& limits) { panlark::ImportMealMaster(box, path, progress, prompt, limits); });
    const Run masterCookText = textImport(
        [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt,
           const Limits& limits) {
            panlark::ImportMasterCookText(box, path, progress, prompt, panlark::test::ShippedMeasures(),
                                          limits);
        });
    const Run ownText = textImport(
        [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt,
           const Limits& limits) {
            panlark::ImportExportedText(box, path, progress, prompt, panlark::test::ShippedMeasures(),
                                        limits);
        });
    const Run masterCookXml = textImport(
        [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt,
           const Limits& limits) { panlark::ImportMasterCookXmlFile(box, path, progress, prompt, limits); });
    const Run exchangeFile = [&](HostileTextCostsNothing& test, const std::string& path)
    {
        test.prompt.ExpectProgress().ExpectReport();
        CImportCommands(test.context).ImportSingleRecipeFile(wxString::FromUTF8(path), false, limits);
        return test.prompt.LastReport() ? test.prompt.LastReport()->lines : std::vector<wxString>{};
    };

    struct Case
    {
        const char* name;
        std::string file; // the long recipe, then "Short Soup"
        Run run;
        bool refused; // the long recipe is refused whole (else it keeps what fits its line)
    };
    const auto mx2 = [](const std::string& recipes) { return "<mx2>\r\n" + recipes + "</mx2>\r\n"; };
    const auto pkx = [](const std::string& recipes) { return "<PKX>\r\n" + recipes + "</PKX>\r\n"; };
    const Case cases[] = {
        {"MealMaster, a title and a direction line",
         MealMasterRecipe(huge, huge) + MealMasterRecipe("Short Soup", "Simmer."), mealMaster, false},
        {"MealMaster, a direction line",
         MealMasterRecipe("Long Soup", huge) + MealMasterRecipe("Short Soup", "Simmer."), mealMaster, false},
        {"MasterCook text, a title and a direction line",
         MasterCookTextRecipe(huge, huge) + MasterCookTextRecipe("Short Soup", "Simmer."), masterCookText,
         false},
        {"the program's text, a title and a direction line",
         OwnTextRecipe(huge, huge) + OwnTextRecipe("Short Soup", "Simmer."), ownText, false},
        {"MasterCook XML, a title",
         mx2(MasterCookXmlRecipe(huge, "water", "Simmer.") +
             MasterCookXmlRecipe("Short Soup", "water", "Simmer.")),
         masterCookXml, true},
        {"MasterCook XML, an ingredient",
         mx2(MasterCookXmlRecipe("Long Soup", huge, "Simmer.") +
             MasterCookXmlRecipe("Short Soup", "water", "Simmer.")),
         masterCookXml, true},
        {"exchange file of recipes, a title",
         pkx(ExchangeRecipe(huge, "water", "Simmer.") + ExchangeRecipe("Short Soup", "water", "Simmer.")),
         exchangeFile, true},
        {"exchange file of recipes, the directions",
         pkx(ExchangeRecipe("Long Soup", "water", huge) + ExchangeRecipe("Short Soup", "water", "Simmer.")),
         exchangeFile, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenNewBox(wxString::Format("box %d", static_cast<int>(&c - cases))));
        const std::vector<wxString> report = c.run(*this, temp.Write("file", c.file).utf8_string());
        prompt.VerifyAllMet();
        EXPECT_FALSE(report.empty()) << "what was lost is named";
        for (const wxString& line : report)
            EXPECT_FALSE(line.Contains(quotedTooLong)) << line.Left(200);
        CRecipeDB& box = context.RecipeBox();
        EXPECT_EQ(box.GetScalarInt("SELECT count(*) FROM Recipes WHERE Title = 'Short Soup'"), 1);
        EXPECT_EQ(box.GetScalarInt("SELECT count(*) FROM Recipes"), c.refused ? 1 : 2);
        EXPECT_LE(
            box.GetScalarInt("SELECT max(max(length(Title)), max(length(Instructions)), max(length(Notes))) "
                             "FROM Recipes"),
            static_cast<int>(limits.recipeBytes));
    }

    // A single recipe, and the other readers of one recipe at a time: the recipe is refused whole.
    const std::string longSoup = ExchangeRecipe("Long Soup", "water", huge);
    const auto quotedShort = [&](const wxString& text) { return !text.Contains(quotedTooLong); };
    ASSERT_TRUE(OpenNewBox("single"));
    prompt.ExpectMessage(Answer::Ok, "Long Soup");
    CImportCommands(context).ImportSingleRecipeFile(temp.Write("one.pkx", longSoup), false, limits);
    prompt.ExpectMessage(Answer::Ok, "Long Soup");
    panlark::ImportRecipeFromPage(context, wxString::FromUTF8(Page(longSoup)));
    prompt.ExpectMessage(Answer::Ok, "Long Soup");
    EXPECT_FALSE(panlark::CClipboardImport(context).ImportMarked(panlark::CMarkedRecipe{
        "Long Soup", "2 cups water", wxString::FromUTF8(huge), "", "", "", "4", "Servings"}));
    prompt.VerifyAllMet();
    EXPECT_EQ(RecipeCount(), 0);
    for (const auto& shown : prompt.AllShown())
        EXPECT_TRUE(quotedShort(shown.text)) << shown.text.Left(200);

    // A shopping-list line: left out and named; the line after it is read.
    CScratchSupport scratch;
    CShoppingList list;
    prompt.ExpectMessage(Answer::Ok, "Line 1");
    const std::string item(panlark::kReadLimits.recipeBytes + 1, 'x');
    EXPECT_EQ(list.LoadFromFile("<SHOPPINGLIST><SAVEDATE/><SHOPPINGLISTID>1</SHOPPINGLISTID><ITEMNAME>" +
                                    item +
                                    "</ITEMNAME><SHOPPINGLISTID>2</SHOPPINGLISTID><ITEMNAME>salt</ITEMNAME>"
                                    "</SHOPPINGLIST>",
                                scratch.support, wxString()),
              1);
    prompt.VerifyAllMet();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetLine(0).ItemName, "salt");
    EXPECT_TRUE(quotedShort(prompt.AllShown().back().text));
    EXPECT_EQ(assertions.Seen(), std::vector<wxString>{});
}

// A MealMaster continuation of many kilobytes is text that ran past its line: past 400 characters
// of it the rest goes to the notes, and the recipe keeps its own lines.
TEST_F(HostileTextCostsNothing, TextMovedOnFromOneLineNeverTakesThePlaceOfTheFilesOwnLines)
{
    std::string cheese;
    for (int i = 0; i < 9000; ++i)
        cheese += "cheese ";
    const std::string file =
        "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Spanakopita\n"
        " Categories: Pies\n      Yield: 4 servings\n\n      1 c  Spinach\n      1 c  Feta\n"
        "           - " +
        cheese + "\n      1    Onion\n      4    Phyllo sheets\n\n  Bake it.\n\nMMMMM\n";
    prompt.ExpectProgress();
    panlark::CImportProgress progress(prompt);
    panlark::ImportMealMaster(context.RecipeBox(), temp.Write("long.mmf", file), progress, prompt);
    CIngredientCollection lines;
    const int id = context.RecipeBox().GetScalarInt("SELECT RecipeID FROM Recipes");
    context.RecipeBox().LoadIngredientLines(id, lines);
    std::vector<wxString> names;
    wxString moved;
    for (const CIngredientLine& line : lines.Lines())
        if (line.TextQty.empty())
            moved += line.Name + " " + line.PrepNotes + " ";
        else
            names.push_back(line.TextQty + " " + line.Name);
    EXPECT_EQ(names, (std::vector<wxString>{"1 Spinach", "1 Feta", "1 Onion", "4 Phyllo sheets"}));
    EXPECT_LE(moved.length(), 400u + 2 * lines.GetCount());
    const wxString notes = context.RecipeBox().GetScalarString("SELECT Notes FROM Recipes");
    EXPECT_TRUE(notes.StartsWith("cheese cheese")) << notes.Left(100);
    // Every word is somewhere: on the lines or in the notes.
    EXPECT_EQ(lines[1].PrepNotes.Freq('c') + moved.Freq('c') + notes.Freq('c'), 9000);
    EXPECT_EQ(
        progress.Messages(),
        std::vector<wxString>{
            "Spanakopita: an ingredient line ran on past 400 characters; the rest was put in the notes."});
}

} // namespace hostile_text_test
