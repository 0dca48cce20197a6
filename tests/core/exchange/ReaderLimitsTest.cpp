// What the readers refuse to read, and their limits, lowered so that a file of a few hundred bytes
// reaches them: nothing passes one without being named.
#include "core/exchange/ClipboardImport.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/TextFileLines.h"
#include "core/exchange/TextImport.h"
#include "core/files/TextFiles.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/xml/Markup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace reader_limits_test
{

namespace
{

using panlark::test::CScratchBox;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;
using Limits = panlark::CReadLimits;

const char* const kTitles[] = {"First Soup", "Second Soup", "Third Soup"};

std::string MealMasterRecipe(const char* title, const std::string& directions)
{
    return "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: " + std::string(title) +
           "\n Categories: Soups\n      Yield: 4 servings\n\n      2 c  water\n\n" + directions +
           "\n\nMMMMM\n\n";
}

std::string MasterCookXmlRecipe(const char* title, const std::string& directions)
{
    return "<RcpE name=\"" + std::string(title) +
           "\"><Serv qty=\"4\"/><IngR name=\"water\" unit=\"cups\" qty=\"2\"/>"
           "<DirS><DirT>" +
           directions + "</DirT></DirS></RcpE>\n";
}

std::string Titles(CRecipeDB& box)
{
    return box
        .GetScalarString("SELECT group_concat(Title, ',') FROM (SELECT Title FROM Recipes ORDER BY RecipeID)")
        .utf8_string();
}

// A MealMaster or MasterCook XML import with the given limits: the messages of its window.
struct Import
{
    const char* name;
    std::string (*recipe)(const char*, const std::string&);
    std::string head, tail;
    std::function<panlark::CImportSummary(CRecipeDB&, const wxString&, panlark::IImportProgress&,
                                          CUserPrompt&, const Limits&)>
        run;

    std::string File(const std::string& secondDirections = "Simmer it.") const
    {
        return head + recipe(kTitles[0], "Simmer it.") + recipe(kTitles[1], secondDirections) +
               recipe(kTitles[2], "Simmer it.") + tail;
    }

    std::vector<wxString> Run(CRecipeDB& box, const wxString& path, const Limits& limits) const
    {
        CScriptedPrompt prompt;
        prompt.ExpectProgress();
        panlark::CImportProgress progress(prompt);
        run(box, path, progress, prompt, limits);
        return progress.Messages();
    }
};

const Import kImports[] = {
    {"MealMaster", &MealMasterRecipe, "", "",
     [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt,
        const Limits& limits) { return panlark::ImportMealMaster(box, path, progress, prompt, limits); }},
    {"MasterCook XML", &MasterCookXmlRecipe, "<?xml version=\"1.0\"?>\n<mx2>\n", "</mx2>\n",
     [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt,
        const Limits& limits)
     { return panlark::ImportMasterCookXmlFile(box, path, progress, prompt, limits); }},
};

// Every case runs in a data folder with an open box, for the commands that need the context.
class ReaderLimits : public panlark::test::ImportFixture
{
protected:
    static wxString Recipe(const wxString& title, const wxString& instructions = "Simmer it.")
    {
        CRecipe recipe;
        recipe.Title = title;
        recipe.Instructions = instructions;
        return recipe.ToXml();
    }
};

// A device that never ends, a pipe nobody writes to and a folder: every reader refuses them with
// the reason before it reads a byte (a read from either of the first two would never end).
TEST_F(ReaderLimits, DevicePipeAndFolderAreRefusedBeforeAByteIsRead)
{
    CTempDir temp;
    const wxString pipe = temp.File("pipe");
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    const wxString folder = temp.File("folder");
    ASSERT_TRUE(std::filesystem::create_directory(folder.ToStdString()));
    const std::pair<wxString, const char*> paths[] = {
        {"/dev/zero", "It is a device or a pipe, not a file; only files are read."},
        {pipe, "It is a device or a pipe, not a file; only files are read."},
        {folder, "It is a folder, not a file."},
    };
    for (const auto& [path, reason] : paths)
    {
        SCOPED_TRACE(path.utf8_string());
        for (const Import& import : kImports)
        {
            CScratchBox scratch;
            CScriptedPrompt prompt;
            prompt.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok, reason);
            panlark::CImportProgress progress(prompt);
            EXPECT_FALSE(import.run(scratch.box, path, progress, prompt, Limits()).opened) << import.name;
        }
        // The documents read whole: the exchange file and the shopping list.
        CScriptedPrompt prompt;
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, path + ": " + reason);
        wxString text = "before";
        EXPECT_FALSE(panlark::ReadMarkupFile(path, text));
        EXPECT_EQ(text, "before");
        // The line reader under every text import.
        panlark::CTextFileLines lines;
        EXPECT_FALSE(lines.Open(path));
        EXPECT_EQ(lines.Error(), reason);
    }
}

// A file one byte past the file limit: the recipes before the limit are kept and the report names
// the file and the limit; at the limit exactly nothing is said.
TEST_F(ReaderLimits, FilePastItsLimitKeepsTheRecipesBeforeIt)
{
    for (const Import& import : kImports)
    {
        SCOPED_TRACE(import.name);
        const std::string text = import.File();
        CTempDir temp;
        const wxString path = temp.Write("recipes", text);
        {
            CScratchBox scratch;
            EXPECT_EQ(import.Run(scratch.box, path, Limits{text.size()}), std::vector<wxString>{});
            EXPECT_EQ(Titles(scratch.box), "First Soup,Second Soup,Third Soup");
        }
        // The limit ends the file inside the third recipe.
        const std::uint64_t limit = text.find(kTitles[2]) + 5;
        CScratchBox scratch;
        const std::vector<wxString> messages = import.Run(scratch.box, path, Limits{limit});
        EXPECT_EQ(Titles(scratch.box), "First Soup,Second Soup");
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), panlark::FileLimitMessage(path, limit));
    }
}

// A line one byte past the line limit is cut there and named with its recipe and number; the rest
// of it is skipped, and the lines after it are read as before.
TEST_F(ReaderLimits, LinePastItsLimitIsCutAndNamed)
{
    const Import& import = kImports[0];
    const std::string fits(64, 'a');
    const std::string longer = std::string(64, 'b') + "c";
    CTempDir temp;
    const wxString path = temp.Write("recipes.mmf", import.File(fits + "\n" + longer + "\nThen serve."));
    CScratchBox scratch;
    Limits limits;
    limits.lineBytes = 64;
    const std::vector<wxString> messages = import.Run(scratch.box, path, limits);
    EXPECT_EQ(messages,
              std::vector<wxString>{"Second Soup: line 22 is longer than 64 bytes; it was cut there."});
    EXPECT_EQ(Titles(scratch.box), "First Soup,Second Soup,Third Soup");
    // MealMaster joins direction lines with a blank.
    EXPECT_EQ(scratch.box.GetScalarString("SELECT Instructions FROM Recipes WHERE Title = 'Second Soup'")
                  .utf8_string(),
              fits + " " + std::string(64, 'b') + " Then serve.");

    // The line reader itself, across its read pieces and line ends.
    for (const std::string end : {"\n", "\r", "\r\n"})
    {
        const wxString file =
            temp.Write("lines", "short" + end + std::string(200000, 'x') + end + "after" + end);
        panlark::CTextFileLines lines;
        ASSERT_TRUE(lines.Open(file, limits));
        wxString line;
        std::vector<std::pair<std::string, bool>> read;
        while (lines.Next(line))
            read.push_back({line.utf8_string(), lines.LineCut()});
        EXPECT_EQ(read, (std::vector<std::pair<std::string, bool>>{
                            {"short", false}, {std::string(64, 'x'), true}, {"after", false}}));
    }
}

// A recipe whose text passes the recipe limit is refused and named; the recipes around it are kept.
TEST_F(ReaderLimits, RecipePastItsLimitIsRefusedAndNamed)
{
    for (const Import& import : kImports)
    {
        SCOPED_TRACE(import.name);
        Limits limits;
        limits.recipeBytes = 1024;
        CTempDir temp;
        const wxString path = temp.Write("recipes", import.File(std::string(1100, 'x')));
        CScratchBox scratch;
        const std::vector<wxString> messages = import.Run(scratch.box, path, limits);
        EXPECT_EQ(Titles(scratch.box), "First Soup,Third Soup");
        EXPECT_EQ(messages,
                  std::vector<wxString>{"Second Soup is longer than 1 KB, the most one recipe may hold.  "
                                        "Not added."});
    }
}

// An exchange file: a collection past the file limit keeps the recipes before it, one recipe past
// the recipe limit is refused; a single recipe past the document limit is not read.
TEST_F(ReaderLimits, ExchangeFileDocumentAndRecipeLimits)
{
    const wxString collection = "<PKX>\r\n" + Recipe(kTitles[0]) + Recipe(kTitles[1], wxString(1100, 'x')) +
                                Recipe(kTitles[2]) + "</PKX>\r\n";
    const wxString path = temp.File("three.pkx");
    ASSERT_TRUE(panlark::WriteMarkupFile(collection, path));
    Limits limits;
    limits.recipeBytes = 1024;
    limits.fileBytes = collection.find(kTitles[2]) + 5;
    prompt.ExpectProgress().ExpectReport("1 recipe was imported from three.pkx.");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(path, false, limits), 0);
    EXPECT_EQ(Titles(context.RecipeBox()), "First Soup");
    EXPECT_EQ(
        prompt.LastReport()->lines,
        (std::vector<wxString>{"Second Soup is longer than 1 KB, the most one recipe may hold.  Not added.",
                               "The file ends part-way through Third.  Not added.",
                               panlark::FileLimitMessage(path, limits.fileBytes)}));

    const wxString single = temp.File("one.pkx");
    ASSERT_TRUE(panlark::WriteMarkupFile(Recipe(kTitles[0]), single));
    limits.documentBytes = 100;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                         single + ": It is too large to be read: larger than 100 bytes");
    EXPECT_EQ(CImportCommands(context).ImportSingleRecipeFile(single, false, limits), 0);
    EXPECT_EQ(Titles(context.RecipeBox()), "First Soup");
}

// Pasted text past the limit is cut there, and the user told so.
TEST_F(ReaderLimits, PastedTextPastItsLimitIsCutAndSaid)
{
    wxString text = wxString(101, 'x');
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "The pasted text is longer than 100 bytes");
    EXPECT_FALSE(panlark::CClipboardImport(context).DetectKnownFormat(text, 100));
    EXPECT_EQ(text, wxString(100, 'x'));
}

} // namespace

} // namespace reader_limits_test
