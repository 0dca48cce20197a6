#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/RecipeCollection.h"
#include "core/exchange/SampleRecipes.h"
#include "core/recipe/Recipe.h"
#include "core/xml/Markup.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include "TestPaths.h"
#include <gtest/gtest.h>

namespace exchange_file_test
{

namespace
{

using panlark::test::CScriptedPrompt;

const char* const kCouldNotRead = "Could not read Panlark Recipe.";

wxString Fixture(const char* name)
{
    return wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/pkx/" + name;
}

void ExpectSameLines(const CIngredientCollection& read, const CIngredientCollection& written)
{
    ASSERT_EQ(read.GetCount(), written.GetCount());
    for (int i = 0; i < read.GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].bHeading, written[i].bHeading);
        EXPECT_EQ(read[i].TextQty, written[i].TextQty);
        EXPECT_EQ(read[i].Measure, written[i].Measure);
        EXPECT_EQ(read[i].Name, written[i].Name);
        EXPECT_EQ(read[i].PrepNotes, written[i].PrepNotes);
        EXPECT_DOUBLE_EQ(read[i].DblQty, written[i].DblQty);
        EXPECT_EQ(read[i].LineOrder, i + 1);
        EXPECT_EQ(read[i].NutrientID, written[i].NutrientID);
        EXPECT_DOUBLE_EQ(read[i].BaseRecipeGramWeight, written[i].BaseRecipeGramWeight);
        EXPECT_EQ(read[i].bMetric, written[i].bMetric);
        EXPECT_EQ(read[i].IngredientLinesID, -1);
    }
}

// Every field the file carries; the source, picture file, scale, last view and nutrition are not.
void ExpectSameCarriedFields(const CRecipe& read, const CRecipe& written)
{
    EXPECT_EQ(read.Title, written.Title);
    EXPECT_DOUBLE_EQ(read.YieldNumber, written.YieldNumber);
    EXPECT_EQ(read.Instructions, written.Instructions);
    EXPECT_EQ(read.Cuisine, written.Cuisine);
    EXPECT_EQ(read.PrimaryIngredient, written.PrimaryIngredient);
    EXPECT_EQ(read.YieldText, written.YieldText);
    EXPECT_EQ(read.YieldUnit, written.YieldUnit);
    EXPECT_EQ(read.SubHead, written.SubHead);
    EXPECT_EQ(read.Notes, written.Notes);
    EXPECT_DOUBLE_EQ(read.TasteRating, written.TasteRating);
    EXPECT_DOUBLE_EQ(read.EffortRating, written.EffortRating);
    EXPECT_DOUBLE_EQ(read.AppearanceRating, written.AppearanceRating);
    EXPECT_DOUBLE_EQ(read.AffordableRating, written.AffordableRating);
    EXPECT_EQ(read.ActiveMinutes, written.ActiveMinutes);
    EXPECT_EQ(read.TotalMinutes, written.TotalMinutes);
    EXPECT_EQ(read.UniqueID, written.UniqueID);
    EXPECT_EQ(read.Categories.Names(), written.Categories.Names());
    ExpectSameLines(read.Ingredients, written.Ingredients);
}

// The small recipe as its file holds it: the ratings as whole numbers.
CRecipe TeaAndToastAsRead()
{
    CRecipe recipe = panlark::test::TeaAndToast();
    recipe.TasteRating = 4.0;
    recipe.AppearanceRating = 3.0;
    return recipe;
}

TEST(ExchangeFile, WritesTheBytesOfTheHandWrittenFile)
{
    const std::string expected = panlark::test::ReadBytes(Fixture("tea-and-toast.pkx"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(panlark::MarkupFileBytes(panlark::test::TeaAndToast().ToXml()), expected);
}

// A recipe with every field the file carries, and in its texts every character the tilde codes
// and the XML entities stand for, line breaks and characters beyond Windows-1252.
CRecipe RichRecipe()
{
    CRecipe written;
    written.Title = "Tom's \"Best\" <Pie> & @Home";
    written.YieldNumber = 4.0;
    written.Instructions = "Heat to < 200 & > 150 degrees.\r\nMail me @ home; it's \"done\".\r\n";
    written.Cuisine = "Tex <Mex> & more";
    written.PrimaryIngredient = "Ham @ 20%";
    written.YieldText = "4 \"big\" pies";
    written.YieldUnit = "pie's";
    written.Notes = wxString::FromUTF8("Crème brûlée ⅓ & ½");
    written.TasteRating = 1.0;
    written.EffortRating = 2.0;
    written.AppearanceRating = 3.0;
    written.AffordableRating = 4.0;
    written.ActiveMinutes = 20;
    written.TotalMinutes = 95;
    written.UniqueID = 4711;
    written.Ingredients.AddLine(true, "", "", "For the <crust> & filling", "", 0.0, -1, 0.0, -1, false);
    written.Ingredients.AddLine(false, "", "c & <b>", "Mom's \"special\" mix @ 5", "sifted & cold > 4", 1.75,
                                -1, 210.5, 20081, false);
    written.Ingredients.AddLine(false, "", "g", "butter", "", 113.0, -1, 113.0, -1, true);
    written.Categories.Add("@Favorite");
    written.Categories.Add("Pies & <Tarts>");
    written.Categories.Add("@Try Soon!");
    written.Categories.Add("Mom's");
    return written;
}

TEST(ExchangeFile, ReadsBackFieldForField)
{
    const CRecipe written = RichRecipe();
    CRecipe read;
    ASSERT_EQ(read.FromXml(written.ToXml()), 0);
    ExpectSameCarriedFields(read, written);
    EXPECT_TRUE(read.Ingredients[0].bHeading); // the heading written "1" is a heading again
    EXPECT_TRUE(read.Ingredients[2].bMetric);
}

// The bytes a rich recipe is written in, kept as they were first written: the peers that read the
// files rely on each of them.
TEST(ExchangeFile, WritesARichRecipeInTheBytesItAlwaysHas)
{
    const std::string expected = panlark::test::ReadBytes(Fixture("rich-recipe.pkx"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(panlark::MarkupFileBytes(RichRecipe().ToXml()), expected);
}

TEST(ExchangeFile, WritesEmptyFieldsAndContainersInTheEmptyForm)
{
    CRecipe written;
    written.Title = "Plain";
    const wxString document = written.ToXml();
    for (const char* empty :
         {"<SUBHEAD/>\r\n", "<INGREDIENTLIST/>\r\n", "<CATEGORIES/>\r\n", "<VARIATIONS/>\r\n"})
        EXPECT_NE(document.find(empty), wxString::npos) << empty;
    EXPECT_TRUE(document.StartsWith("<RECIPE>\r\n<TITLE>Plain</TITLE>\r\n"));
    EXPECT_TRUE(document.EndsWith("<UNIQUEID>0</UNIQUEID>\r\n</RECIPE>\r\n"));

    CRecipe read;
    read.SubHead = "stale";
    ASSERT_EQ(read.FromXml(document), 0);
    EXPECT_EQ(read.SubHead, "");
    EXPECT_EQ(read.Ingredients.GetCount(), 0);
    EXPECT_EQ(read.Categories.GetCount(), 0);
}

TEST(ExchangeFile, WritesNumbersInTheirFormats)
{
    CRecipe written;
    written.YieldNumber = 4.0;
    written.TasteRating = 3.6;
    written.EffortRating = 2.5; // halves round away from zero, as the files' peers write them
    written.Ingredients.AddLine(false, "", "", "flour", "", 0.333333, -1, 12.5, 0, false);
    const wxString document = written.ToXml();
    for (const char* expected :
         {"<YIELDQTY>4.00</YIELDQTY>", "<TASTERATING>4</TASTERATING>", "<EFFORTRATING>3</EFFORTRATING>",
          "<DBLQTY>0.3333</DBLQTY>", "<NUTRIENTID>-1</NUTRIENTID>",
          "<DBBASERECIPEGMWT>12.500000</DBBASERECIPEGMWT>"})
        EXPECT_NE(document.find(expected), wxString::npos) << expected;
    EXPECT_EQ(CRecipe::FormatWholeNumber(3.6), "4");
}

TEST(ExchangeFile, ReadsDocumentsOfOtherWriters)
{
    // Written by hand as other programs write: another first element, headings as TRUE, an element
    // out of order, entities, CDATA, a picture address, doubled apostrophes, numbers with blanks.
    const wxString document =
        "<RECIPE>\r\n"
        "<NAME>  O''Brien&apos;s &quot;Stew&quot;  </NAME>\r\n"
        "<CUISINE>Irish</CUISINE>\r\n"
        "<YIELDQTY> 6 servings</YIELDQTY>\r\n"
        "<INSTRUCTIONS><![CDATA[Stir ~~lt 3 & <b>serve</b>]]></INSTRUCTIONS>\r\n"
        "<TASTERATING>five</TASTERATING>\r\n"
        "<INGREDIENTLIST>\r\n"
        "<INGREDIENTLINE><BHEADING> true </BHEADING><NAME>Stew</NAME></INGREDIENTLINE>\r\n"
        "<INGREDIENTLINE><BHEADING>TRUE</BHEADING><NAME>Garnish</NAME></INGREDIENTLINE>\r\n"
        "<INGREDIENTLINE><BHEADING>0</BHEADING><TEXTQTY>9</TEXTQTY><MEASURE>lb</MEASURE>"
        "<NAME>lamb ~~amp beef</NAME><DBLQTY>2.5</DBLQTY><LINEORDER>7</LINEORDER>"
        "</INGREDIENTLINE>\r\n"
        "<INGREDIENTLINE><BHEADING>yes</BHEADING><NAME>x</NAME></INGREDIENTLINE>\r\n"
        "</INGREDIENTLIST>\r\n"
        "<CATEGORIES><CATEGORYNAME>Stew</CATEGORYNAME><CATEGORYNAME> stew </CATEGORYNAME>"
        "<CATEGORYNAME></CATEGORYNAME><CATEGORYNAME>~~at;Favorite</CATEGORYNAME></CATEGORIES>\r\n"
        "<PRIMARYIMAGEURL>http://www.panlark.example/img/7.jpg</PRIMARYIMAGEURL>\r\n"
        "<UNIQUEID>98765</UNIQUEID>\r\n"
        "</RECIPE>\r\n";
    CRecipe read;
    read.Cuisine = "kept";
    ASSERT_EQ(read.FromXml(document), 0);
    EXPECT_EQ(read.Title, "O'Brien's \"Stew\"");
    EXPECT_EQ(read.Cuisine, "kept"); // before YIELDQTY, which was found first: not seen
    EXPECT_DOUBLE_EQ(read.YieldNumber, 6.0);
    EXPECT_EQ(read.Instructions, "Stir < 3 & <b>serve</b>");
    EXPECT_DOUBLE_EQ(read.TasteRating, 0.0);
    EXPECT_EQ(read.Notes, "");
    ASSERT_EQ(read.Ingredients.GetCount(), 4);
    EXPECT_TRUE(read.Ingredients[0].bHeading);
    EXPECT_TRUE(read.Ingredients[1].bHeading);
    EXPECT_FALSE(read.Ingredients[2].bHeading);
    EXPECT_FALSE(read.Ingredients[3].bHeading);
    EXPECT_EQ(read.Ingredients[2].TextQty, "2 1/2"); // made from the number, not taken from the file
    EXPECT_EQ(read.Ingredients[2].Name, "lamb & beef");
    EXPECT_EQ(read.Ingredients[2].LineOrder, 7);
    EXPECT_EQ(read.Categories.Names(), (std::vector<wxString>{"Stew", "@Favorite"}));
    EXPECT_EQ(read.PictureAddress, "http://www.panlark.example/img/7.jpg");
    EXPECT_EQ(read.UniqueID, 98765);
}

TEST(ExchangeFile, ADocumentThatCannotBeReadChangesNothing)
{
    const wxString documents[] = {
        "Tea & Toast: toast the bread.",                              // not XML
        "<RECIPE><TITLE>Half</TITLE>",                                // not well-formed
        "<RECIPE>",                                                   // a collection's unclosed piece
        "<PKX><RECIPE><TITLE>Inner</TITLE></RECIPE></PKX>",           // a collection
        "<SHOPPINGLIST><SAVEDATE>1/2/2026</SAVEDATE></SHOPPINGLIST>", // another root
    };
    for (const wxString& document : documents)
    {
        SCOPED_TRACE(document);
        CScriptedPrompt prompt;
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, kCouldNotRead);
        CRecipe recipe = panlark::test::TeaAndToast();
        EXPECT_EQ(recipe.FromXml(document), -1);
        ExpectSameCarriedFields(recipe, panlark::test::TeaAndToast());
    }
}

// A character reference to no character a document may hold reads as U+FFFD, the rest of the
// field kept, and the recipe's notes say so; TAB, LF and CR stay what they are.
TEST(ExchangeFile, ReferencesToNoCharacterReadAsAReplacementAndAreNamed)
{
    const wxString replacement = wxString::FromUTF8("\xEF\xBF\xBD");
    const struct
    {
        const char* written;
        wxString read;
        int replaced; // per field; the notes count both fields
    } cases[] = {
        {"&#x1;", replacement, 1},
        {"&#x1D;", replacement, 1},
        {"&#xFFFE;", replacement, 1},
        {"&#xFFFF;", replacement, 1},
        {"&#0;", replacement, 1},
        {"&#xDFFF;", replacement, 1},
        {"&#9;", "\t", 0},
        {"&#10;", "\n", 0},
        {"&#13;", "\r", 0},
        {"&#x1F600;", wxString::FromUTF8("\xF0\x9F\x98\x80"), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        CRecipe recipe;
        std::vector<wxString> notes;
        ASSERT_EQ(recipe.FromXml(wxString("<RECIPE><TITLE>Tea") + c.written +
                                     "Toast</TITLE><INSTRUCTIONS>Steep" + c.written +
                                     "now.</INSTRUCTIONS></RECIPE>",
                                 &notes),
                  0);
        EXPECT_EQ(recipe.Title, "Tea" + c.read + "Toast");
        EXPECT_EQ(recipe.Instructions, "Steep" + c.read + "now.");
        if (c.replaced == 0)
            EXPECT_EQ(notes, std::vector<wxString>{});
        else
            EXPECT_EQ(notes, std::vector<wxString>{wxString::Format(
                                 L"%s: 2 character references name no character (the first: %s); each was "
                                 L"read as \uFFFD.",
                                 recipe.Title, c.written)});
    }
}

wxString LinesDocument(int lines, int categories)
{
    wxString document = "<RECIPE>\r\n<TITLE>Long</TITLE>\r\n<INGREDIENTLIST>\r\n";
    for (int i = 1; i <= lines; ++i)
        document << "<INGREDIENTLINE>\r\n<BHEADING>0</BHEADING>\r\n<NAME>item " << i
                 << "</NAME>\r\n<DBLQTY>1.0000</DBLQTY>\r\n<LINEORDER>" << i
                 << "</LINEORDER>\r\n</INGREDIENTLINE>\r\n";
    document << "</INGREDIENTLIST>\r\n<CATEGORIES>\r\n";
    for (int i = 1; i <= categories; ++i)
        document << "<CATEGORYNAME>tag " << i << "</CATEGORYNAME>\r\n";
    return document + "</CATEGORIES>\r\n</RECIPE>\r\n";
}

TEST(ExchangeFile, KeepsFourHundredLinesAndFiftyCategoriesAndReportsTheRest)
{
    {
        CScriptedPrompt prompt;
        prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                             "Only the first 400 ingredient lines of \"Long\" were read; "
                             "1 more was left out.");
        CRecipe recipe;
        ASSERT_EQ(recipe.FromXml(LinesDocument(401, 3)), 0);
        ASSERT_EQ(recipe.Ingredients.GetCount(), 400);
        EXPECT_EQ(recipe.Ingredients[399].Name, "item 400");
        EXPECT_EQ(recipe.Categories.GetCount(), 3);
    }
    {
        CScriptedPrompt prompt;
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Only the first 50 categories of \"Long\" were read; "
                                                      "2 more were left out.");
        CRecipe recipe;
        ASSERT_EQ(recipe.FromXml(LinesDocument(400, 52)), 0);
        EXPECT_EQ(recipe.Ingredients.GetCount(), 400);
        ASSERT_EQ(recipe.Categories.GetCount(), 50);
        EXPECT_EQ(recipe.Categories[49], "tag 50");
    }
}

TEST(ExchangeFile, ReadsTheRecipesOfACollectionOneByOne)
{
    const wxString first = panlark::test::TeaAndToast().ToXml();
    CRecipe other;
    other.Title = "Scones";
    const wxString second = other.ToXml();
    const wxString collection = "<PKX>\r\n" + first + second + "</PKX>\r\n";
    ASSERT_TRUE(panlark::IsRecipeCollection(collection));
    EXPECT_FALSE(panlark::IsRecipeCollection(first));

    const std::vector<panlark::CRecipePiece> pieces = panlark::SplitRecipeCollection(collection);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].start, 7u);
    EXPECT_EQ(pieces[1].start, 7 + first.length());
    CRecipe read;
    ASSERT_EQ(read.FromXml(pieces[0].text), 0);
    ExpectSameCarriedFields(read, TeaAndToastAsRead());
    CRecipe readSecond;
    ASSERT_EQ(readSecond.FromXml(pieces[1].text), 0);
    EXPECT_EQ(readSecond.Title, "Scones");

    // An opening tag with no closing one ends the list with the rest of the text, marked cut off;
    // the collection is still known by its first element.
    const wxString cut = "<PKX>" + second + "<RECIPE><TITLE>Cut off";
    EXPECT_TRUE(panlark::IsRecipeCollection("<?xml version=\"1.0\"?>\r\n<!-- many -->" + cut));
    const std::vector<panlark::CRecipePiece> broken = panlark::SplitRecipeCollection(cut);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_TRUE(broken[0].complete);
    EXPECT_FALSE(broken[1].complete);
    EXPECT_EQ(broken[1].text, "<RECIPE><TITLE>Cut off");
    EXPECT_EQ(panlark::FirstTitle(broken[1].text), "Cut off");
}

// A collection is read a recipe at a time, however large the file: a recipe past a recipe's limit
// (one of 20 MB, in a file of 21 MB) is refused and named, and the recipes on both sides of it are
// stored; so is one that the file ends in.
TEST(ExchangeFile, ACollectionOfAnySizeKeepsEveryRecipeButTheOneTooLarge)
{
    const auto recipe = [](const std::string& title, const std::string& directions)
    {
        return "<RECIPE>\r\n<TITLE>" + title + "</TITLE>\r\n<INSTRUCTIONS>" + directions +
               "</INSTRUCTIONS>\r\n</RECIPE>\r\n";
    };
    std::string long20Mb;
    const std::string line = "Stir the pot, taste it and stir it again.\r\n";
    long20Mb.reserve((std::size_t(20) << 20) + line.size());
    while (long20Mb.size() < (std::size_t(20) << 20))
        long20Mb += line;
    const std::string first = recipe("First Soup", "Simmer it."), third = recipe("Third Soup", "Chill it.");
    const struct
    {
        const char* what;
        std::string file;
        const char* stored;
        std::vector<wxString> said;
    } cases[] = {
        {"a large recipe between two",
         "<PKX>\r\n" + first + recipe("Second Soup", long20Mb) + third + "</PKX>\r\n",
         "First Soup|Third Soup",
         {"Second Soup is longer than 1 MB, the most one recipe may hold.  Not added."}},
        {"the file ends in it",
         "<PKX>\r\n" + first + third + "<RECIPE><TITLE>Fourth Soup</TITLE>" + long20Mb,
         "First Soup|Third Soup",
         {"Fourth Soup is longer than 1 MB, the most one recipe may hold.  Not added."}},
        {"its end tag is the file's last",
         "<PKX>" + first + recipe("Second Soup", long20Mb),
         "First Soup",
         {"Second Soup is longer than 1 MB, the most one recipe may hold.  Not added."}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        panlark::test::CImportScene scene;
        const wxString path = scene.temp.Write("large.pkx", c.file);
        scene.prompt.ExpectProgress().ExpectReport();
        EXPECT_EQ(CImportCommands(scene.context).ImportSingleRecipeFile(path, false), 0);
        EXPECT_EQ(scene.Titles(), c.stored);
        ASSERT_TRUE(scene.prompt.LastReport());
        EXPECT_EQ(scene.prompt.LastReport()->lines, c.said);
    }
}

// The titles a collection file gives, and what its reading says.
struct CCollectionRead
{
    std::vector<wxString> titles;
    std::vector<wxString> said;
};

CCollectionRead ReadCollectionFile(const wxString& path,
                                   const panlark::CReadLimits& limits = panlark::kReadLimits)
{
    CCollectionRead read;
    panlark::CRecipeCollectionFile file;
    EXPECT_TRUE(file.Open(path, limits));
    EXPECT_TRUE(file.IsCollection());
    file.ReadRecipes([&](CRecipe& recipe, int) { read.titles.push_back(recipe.Title); },
                     [&](const wxString& text) { read.said.push_back(text); });
    return read;
}

// A collection is read a block of 64 KB at a time, and its character set decided by the first
// bytes beyond ASCII. A character that a block ends inside decides nothing: the bytes that
// complete it do, in the head that Open reads as later on.
TEST(ExchangeFile, ACharacterCutAtABlocksEndIsDecidedByTheBytesThatCompleteIt)
{
    constexpr size_t kBlock = size_t(64) << 10;
    const std::string characters[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}; // é € 😀
    panlark::test::CTempDir folder;
    for (const std::string& character : characters)
        for (const size_t blockEnd : {kBlock, 2 * kBlock})
            for (size_t before = 1; before < character.size(); ++before)
            {
                SCOPED_TRACE(testing::Message() << character.size() << "-byte character " << before
                                                << " bytes before byte " << blockEnd);
                std::string file = "<PKX>\r\n";
                const std::string open = "<RECIPE>\r\n<TITLE>Caf";
                file.append(blockEnd - before - open.size() - file.size(), ' ');
                file += open + character + " Split</TITLE>\r\n</RECIPE>\r\n<RECIPE>\r\n<TITLE>Cr" +
                        character + "me Three</TITLE>\r\n</RECIPE>\r\n</PKX>\r\n";
                ASSERT_EQ(file.find(character), blockEnd - before);
                const CCollectionRead read = ReadCollectionFile(folder.Write("cut.pkx", file));
                EXPECT_EQ(read.titles,
                          (std::vector<wxString>{wxString::FromUTF8("Caf" + character + " Split"),
                                                 wxString::FromUTF8("Cr" + character + "me Three")}));
                EXPECT_EQ(read.said, std::vector<wxString>{});
            }
}

// What a recipe of a collection loses (a number out of range, lines and categories beyond what a
// recipe holds, a reference to no character) is said in the import's messages, with the other
// recipes', never in a message box of its own: a file of many such recipes asks for no click each.
TEST(ExchangeFile, WhatACollectionsRecipesLoseIsSaidInItsMessagesNotAskedRecipeByRecipe)
{
    panlark::test::CTempDir folder;
    const wxString collection =
        "<PKX>\r\n<RECIPE><TITLE>Pie</TITLE><YIELDQTY>nan</YIELDQTY><INGREDIENTLIST><INGREDIENTLINE>"
        "<NAME>flour</NAME><NUTRIENTID>abc</NUTRIENTID></INGREDIENTLINE></INGREDIENTLIST></RECIPE>\r\n" +
        LinesDocument(401, 52) + "<RECIPE><TITLE>Tea&#x1;</TITLE></RECIPE>\r\n</PKX>\r\n";
    CScriptedPrompt prompt; // fails on any message box
    const CCollectionRead read = ReadCollectionFile(folder.Write("lossy.pkx", collection.utf8_string()));
    prompt.VerifyAllMet();
    EXPECT_EQ(read.titles, (std::vector<wxString>{"Pie", "Long", L"Tea\uFFFD"}));
    EXPECT_EQ(
        read.said,
        (std::vector<wxString>{
            "\"Pie\": the number YIELDQTY nan is out of range and was not kept.",
            "\"Pie\": NUTRIENTID abc is not a whole number from -2147483648 to 2147483647 and was not kept.",
            "Only the first 400 ingredient lines of \"Long\" were read; 1 more was left out.",
            "Only the first 50 categories of \"Long\" were read; 2 more were left out.",
            L"Tea\uFFFD: the character reference &#x1; names no character; it was read as \uFFFD."}));
}

// A file whose one character beyond ASCII is cut by its end, or by the file limit, has no UTF-8
// to speak of: it reads as Windows-1252, as a file of no declared encoding.
TEST(ExchangeFile, ACharacterCutByTheFilesEndOrLimitReadsAsWindows1252)
{
    panlark::test::CTempDir folder;
    const std::string whole = "<PKX>\r\n<RECIPE><TITLE>Tea</TITLE></RECIPE>\r\n<RECIPE><TITLE>Caf\xC3\xA9 "
                              "Split</TITLE></RECIPE>\r\n</PKX>\r\n";
    const size_t cut = whole.find('\xC3') + 1;
    const wxString endsInIt = folder.Write("ends.pkx", whole.substr(0, cut));
    const wxString limited = folder.Write("limited.pkx", whole);
    panlark::CReadLimits limits;
    limits.fileBytes = cut;
    const std::vector<wxString> said = {
        wxString::FromUTF8("The file ends part-way through Caf\xC3\x83.  Not added.")};
    const CCollectionRead ended = ReadCollectionFile(endsInIt);
    EXPECT_EQ(ended.titles, std::vector<wxString>{"Tea"});
    EXPECT_EQ(ended.said, said);
    const CCollectionRead atLimit = ReadCollectionFile(limited, limits);
    EXPECT_EQ(atLimit.titles, std::vector<wxString>{"Tea"});
    EXPECT_EQ(atLimit.said, said);
}

TEST(ExchangeFile, ReadsTheFileItWroteAndAPeersUtf8File)
{
    panlark::test::CTempDir folder;
    const wxString written = folder.File("tea.pkx");
    ASSERT_TRUE(panlark::WriteMarkupFile(panlark::test::TeaAndToast().ToXml(), written));
    const wxString utf8 = folder.Write("utf8.pkx", panlark::test::TeaAndToast().ToXml().utf8_string());
    for (const wxString& path : {written, utf8, Fixture("tea-and-toast.pkx")})
    {
        SCOPED_TRACE(path);
        wxString text;
        ASSERT_TRUE(panlark::ReadMarkupFile(path, text));
        CRecipe read;
        ASSERT_EQ(read.FromXml(text), 0);
        CRecipe expected = TeaAndToastAsRead();
        expected.Instructions.Replace("\r\n", "\n"); // files are read as text, as XML reads line ends
        ExpectSameCarriedFields(read, expected);
        EXPECT_EQ(read.Notes, wxString::FromUTF8("Mom's café, ⅓ less sugar"));
    }
}

} // namespace

} // namespace exchange_file_test
