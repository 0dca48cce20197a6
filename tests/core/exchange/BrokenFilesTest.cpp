// Every recipe reader against the same broken and hostile files: one table of reader by case.
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/RecipeTextReader.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/ShoppingList.h"
#include "core/xml/Markup.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace broken_files_test
{

namespace
{

using panlark::test::CScratchBox;
using panlark::test::CScratchSupport;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;

// The generators write the recipes in this order and Titles() reads them back by RecipeID, so a
// test can compare the two lists directly. FileCutInsideTheThirdRecipe needs the last entry to be
// the last recipe in the file.
const char* const kTitles[] = {"First Soup", "Second Soup", "Third Soup"};

// What varies in a generated file: the number written in every numeric field, and a direction
// line that each recipe carries.
struct Sample
{
    // The cutAfter texts in Readers() contain this 4, so the test that cuts a file works only with
    // the default number.
    std::string number = "4";
    // The bytes are the UTF-8 of è and î. The literal is split after \xAE because a hex escape
    // takes every hex digit that follows, and the c of "che" would be read as part of it.
    std::string direction = "Add cr\xC3\xA8me fra\xC3\xAE"
                            "che.";
};

// Text that fills the width or passes it still gets one space, so it never runs into the next
// column. Padded("4", 10) is the 4 and nine spaces; a 20-digit number comes back 21 long and
// pushes the rest of its line to the right. The size test also keeps the unsigned subtraction from
// wrapping.
std::string Padded(const std::string& text, size_t width)
{
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// The files, with LF line ends, UTF-8. The two MasterCook-style layouts differ in the header, the
// head lines and the column the amount begins in.
std::string MasterCookStyleFile(const Sample& s, const std::string& header, const std::string& headLines,
                                const std::string& indent)
{
    // Each recipe repeats the header, and the number goes into the serving size and the amount.
    // With an empty indent the columns meet the dashes: the amount takes 8 + 2 characters, so the
    // measure starts at column 10, and "cups" with its ten spaces puts the ingredient at column
    // 24.
    std::string text;
    for (const char* title : kTitles)
        text += header + "\n\n                            " + std::string(title) +
                "\n\nRecipe By     : Test Kitchen\nServing Size  : " + s.number + headLines +
                "\nCategories    : Soups\n\n"
                "  Amount  Measure       Ingredient -- Preparation Method\n"
                "--------  ------------  --------------------------------\n" +
                indent + Padded(s.number, 10) + "cups          water\n\n" + s.direction +
                "\nSimmer it.\n\n\n";
    return text;
}

std::string MasterCookFile(const Sample& s)
{
    // The head text has no line feed in front, so the preparation time stays on the serving line.
    // It is fixed at 0:10: in this layout the sample's number reaches no time field.
    return MasterCookStyleFile(s, "                     *  Exported from  MasterCook  *",
                               "     Preparation Time :0:10", "");
}

std::string OlderLayoutFile(const Sample& s)
{
    // Here the head text begins with a line feed, which gives cuisine and main ingredient lines of
    // their own, and the one-space indent moves the whole ingredient line a column to the right.
    return MasterCookStyleFile(s, "                      * Exported from Panlark *",
                               "\nCuisine       : French\nMain Ingred.  : Water", " ");
}

std::string RecipeTextFile(const Sample& s)
{
    // This layout has no columns: amount, measure and ingredient are parted by single spaces. The
    // number is written as serving size and as amount, and a two-line footer stands between one
    // recipe and the next header.
    std::string text;
    for (const char* title : kTitles)
        text += "                      -= Exported from Panlark =-\n\n                            " +
                std::string(title) + "\n\nRecipe By: Test Kitchen\nServing Size: " + s.number +
                "\nCuisine: French\nMain Ingredient: Water\nCategories: Soups\n\n-= Ingredients =-\n" +
                s.number + " cups water \n\n-= Instructions =-\n" + s.direction +
                "\nSimmer it.\n\n\n** This recipe can be pasted into Panlark without retyping.     **\n"
                "** Easy recipe software.  Try it free at: http://www.panlark.example    **\n\n\n";
    return text;
}

std::string MasterCookXmlFile(const Sample& s)
{
    // The number is written three times per recipe: serving quantity, ingredient quantity and the
    // hours of the preparation time, so "4" gives an elapsed time of 4:10. The direction goes in
    // as it stands, so a sample with markup characters must bring them already escaped.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mx2 source=\"MasterCook\">\n";
    for (const char* title : kTitles)
        text += "<RcpE name=\"" + std::string(title) + "\" author=\"Test Kitchen\">\n<Serv qty=\"" +
                s.number + "\"/>\n<PrpT elapsed=\"" + s.number +
                ":10\"/>\n<CatS><CatT>Soups</CatT></CatS>\n<IngR name=\"water\" "
                "unit=\"cups\" qty=\"" +
                s.number + "\"></IngR>\n<DirS><DirT>" + s.direction +
                "</DirT>\n<DirT>Simmer it.</DirT></DirS>\n</RcpE>\n";
    return text + "</mx2>\n";
}

// What a test still needs once the reader has returned and its progress object is gone.
struct Imported
{
    bool opened = false;
    std::vector<wxString> messages;
};

using Import = std::function<Imported(CRecipeDB& box, const wxString& path, CScriptedPrompt& prompt)>;

// Gives readers with different parameters one signature, so the tests can loop over them. The same
// prompt serves the progress object and the reader itself. The lambda holds its own copy of run,
// because the returned function outlives this call.
template <typename Run>
Import WithProgress(Run run)
{
    return [run](CRecipeDB& box, const wxString& path, CScriptedPrompt& prompt)
    {
        // Declared outside the inner block so that it outlives the progress object. The messages
        // are fetched before that block ends, and the progress object is destroyed before the
        // result is returned.
        Imported imported;
        {
            panlark::CImportProgress progress(prompt);
            imported.opened = run(box, path, progress, prompt).opened;
            imported.messages = progress.Messages();
        }
        return imported;
    };
}

// One row of the table. The rows in Readers() are filled by position, so a new member or a changed
// order here has to be followed in each of them.
struct Reader
{
    // More than a label for traces: two tests compare it with "MasterCook XML" to choose their
    // expectations, so a rename has to be made there too.
    const char* name;
    std::string (*file)(const Sample&);
    Import import;
    // The format marks a recipe's end: a recipe the file ends in is named, not kept.
    bool marksEnd;
    // A direction line that begins like the format's header or title line, and is none.
    std::string headerLike;
    // Where to cut the file inside its third recipe: just after this text there.
    std::string cutAfter;
};

const std::vector<Reader>& Readers()
{
    // Static, so the lambdas below can use it without a capture and it stays alive as long as the
    // table that holds them.
    static const panlark::CFillRows measures;
    // The XML row differs from the text rows in three ways: its reader takes no measures, its
    // header-like direction is written with entities so that it remains text inside DirT, and its
    // cut falls after a whole Serv element but before the closing RcpE tag.
    static const std::vector<Reader> readers = {
        {"MasterCook text", &MasterCookFile,
         WithProgress(
             [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt)
             { return panlark::ImportMasterCookText(box, path, progress, prompt, measures); }),
         false, "*  Export the broth to a cold bowl.", "Serving Size  : 4"},
        {"older text layout", &OlderLayoutFile,
         WithProgress(
             [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt)
             { return panlark::ImportMasterCookStyleText(box, path, progress, prompt, measures); }),
         false, "* Export the broth to a cold bowl *", "Serving Size  : 4"},
        {"recipe text", &RecipeTextFile,
         WithProgress(
             [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt)
             { return panlark::ImportExportedText(box, path, progress, prompt, measures); }),
         false, "-= Exported goods cost more =-", "Serving Size: 4"},
        {"MasterCook XML", &MasterCookXmlFile,
         WithProgress(
             [](CRecipeDB& box, const wxString& path, panlark::IImportProgress& progress, CUserPrompt& prompt)
             { return panlark::ImportMasterCookXmlFile(box, path, progress, prompt); }),
         true, "&lt;RcpE name=&quot;Fake&quot;&gt; is how the file names it.", "<Serv qty=\"4\"/>"},
    };
    return readers;
}

// Writes the byte order mark, then two bytes per character. For è, U+00E8, the high byte is 00 and
// the low byte E8, which gives E8 00 in little-endian and 00 E8 in big-endian order.
std::string Utf16(const std::string& utf8, bool littleEndian)
{
    const wxString text = wxString::FromUTF8(utf8);
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const wxUniChar c : text)
    {
        const auto unit = static_cast<unsigned>(c.GetValue()); // the samples stay in the BMP
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // The braces build a string of exactly two chars. That matters because the high byte of
        // plain ASCII is zero, and a zero would end a C string.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Replaces one character with one, so the length stays the same. Text with CR LF line ends comes
// out with two CRs per line, which is what the shopping list test feeds its reader.
std::string CrOnly(std::string text)
{
    for (char& c : text)
        if (c == '\n')
            c = '\r';
    return text;
}

// The inner SELECT sorts by RecipeID before the titles are joined with bars, which gives them in
// the order they were stored. The '\0' tells wxSplit that there is no escape character. A title
// with a bar in it would come back as two.
std::vector<wxString> Titles(CRecipeDB& box)
{
    std::vector<wxString> titles;
    const wxString all =
        box.GetScalarString("SELECT group_concat(Title, '|') FROM (SELECT Title FROM Recipes ORDER "
                            "BY RecipeID)");
    for (const wxString& title : wxSplit(all, '|', '\0'))
        titles.push_back(title);
    return titles;
}

// One string lets a test search all messages with a single find, and a failed check prints them
// one to a line.
std::string Joined(const std::vector<wxString>& lines)
{
    std::string text;
    for (const wxString& line : lines)
        text += line.utf8_string() + "\n";
    return text;
}

// Line ends and character sets: the three recipes, whole, with their accented letters.
TEST(BrokenFiles, LineEndsAndEncodingsReadTheSameRecipes)
{
    struct Variant
    {
        // The variant's name joins the reader's in the trace, so a failure in the nested loops
        // tells which pair it belongs to.
        const char* name;
        // Turns the generated UTF-8 text into the bytes to be written. The lambdas below capture
        // nothing, which lets them convert to this plain function pointer.
        std::string (*bytes)(const std::string& utf8);
    };
    const Variant variants[] = {
        {"CR-only", [](const std::string& t) { return CrOnly(t); }},
        {"UTF-8 with BOM", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }},
        {"UTF-16 LE", [](const std::string& t) { return Utf16(t, true); }},
        {"UTF-16 BE", [](const std::string& t) { return Utf16(t, false); }},
    };
    for (const Reader& reader : Readers())
        for (const Variant& variant : variants)
        {
            SCOPED_TRACE(std::string(reader.name) + ", " + variant.name);
            // Folder, box and prompt are new for each pair, so the three recipes counted below can
            // only come from this one import.
            CTempDir temp;
            const wxString path = temp.Write("recipes", variant.bytes(reader.file(Sample())));
            CScratchBox scratch;
            CScriptedPrompt prompt;
            prompt.ExpectProgress();
            const Imported imported = reader.import(scratch.box, path, prompt);
            EXPECT_TRUE(imported.opened);
            EXPECT_EQ(Titles(scratch.box), (std::vector<wxString>{kTitles[0], kTitles[1], kTitles[2]}))
                << Joined(imported.messages);
            // The middle % spans the line break between the two directions, whatever form it is
            // stored in. Accented letters decoded with the wrong character set would not match,
            // and the count would fall below 3.
            EXPECT_EQ(scratch.box.GetScalarInt("SELECT count(*) FROM Recipes WHERE Instructions LIKE ?",
                                               {wxString::FromUTF8("%crème fraîche.%Simmer it.%")}),
                      3);
        }
}

// A direction line that begins like the header or title line stays a direction of its recipe.
TEST(BrokenFiles, DirectionLikeAHeaderStaysADirection)
{
    for (const Reader& reader : Readers())
    {
        SCOPED_TRACE(reader.name);
        Sample sample;
        // All three recipes carry the line, so a reader that took it for a header would go wrong
        // inside each of them.
        sample.direction = reader.headerLike;
        CTempDir temp;
        const wxString path = temp.Write("recipes", reader.file(sample));
        CScratchBox scratch;
        CScriptedPrompt prompt;
        prompt.ExpectProgress();
        const Imported imported = reader.import(scratch.box, path, prompt);
        EXPECT_EQ(Titles(scratch.box), (std::vector<wxString>{kTitles[0], kTitles[1], kTitles[2]}))
            << Joined(imported.messages);
        // The XML file holds the line with entities, and the reader stores the characters they
        // stand for, so the decoded form is searched for. The text layouts store the line as
        // written.
        const std::string shown =
            reader.name == std::string("MasterCook XML") ? "<RcpE name=\"Fake\">" : reader.headerLike;
        EXPECT_EQ(scratch.box.GetScalarInt("SELECT count(*) FROM Recipes WHERE instr(Instructions, ?) > 0",
                                           {wxString::FromUTF8(shown)}),
                  3);
    }
}

// A file cut inside its third recipe: the two before it kept; the third named where the format
// marks a recipe's end, kept as far as it was read where it does not.
TEST(BrokenFiles, FileCutInsideTheThirdRecipe)
{
    for (const Reader& reader : Readers())
    {
        SCOPED_TRACE(reader.name);
        std::string text = reader.file(Sample());
        // The cut text occurs in every recipe. Finding the third title first makes the next search
        // start inside the third recipe instead of stopping at the first.
        const size_t third = text.find(kTitles[2]);
        ASSERT_NE(third, std::string::npos);
        const size_t cut = text.find(reader.cutAfter, third);
        ASSERT_NE(cut, std::string::npos);
        // The file now ends directly after the cut text, with no line end. In the text layouts the
        // last line is the serving size itself; in the XML file the closing RcpE and mx2 tags are
        // gone.
        text.resize(cut + reader.cutAfter.size());
        CTempDir temp;
        const wxString path = temp.Write("recipes", text);
        CScratchBox scratch;
        CScriptedPrompt prompt;
        prompt.ExpectProgress();
        const Imported imported = reader.import(scratch.box, path, prompt);
        if (reader.marksEnd)
        {
            EXPECT_EQ(Titles(scratch.box), (std::vector<wxString>{kTitles[0], kTitles[1]}));
            EXPECT_NE(Joined(imported.messages).find(kTitles[2]), std::string::npos)
                << Joined(imported.messages);
        }
        else
        {
            EXPECT_EQ(Titles(scratch.box), (std::vector<wxString>{kTitles[0], kTitles[1], kTitles[2]}));
            // A yield of 4 shows that the unfinished last line was read too, and not just the
            // title before it.
            EXPECT_EQ(
                scratch.box.GetScalarDouble("SELECT YieldNumber FROM Recipes WHERE Title = ?", {kTitles[2]}),
                4);
        }
    }
}

// Numbers no recipe holds, in every numeric field: nothing infinite or absurd is stored, the
// recipes still are, and what was refused is named.
TEST(BrokenFiles, HugeAndNegativeNumbersInEveryNumericField)
{
    for (const Reader& reader : Readers())
        for (const std::string number : {"1e999", "12345678901234567890", "-1"})
        {
            SCOPED_TRACE(std::string(reader.name) + ", " + number);
            Sample sample;
            // 1e999 is past the largest double, about 1.8e308. The 20 digits pass the largest
            // signed 64-bit integer, about 9.2e18, but fit a double as roughly 1.2e19. The -1 is
            // an ordinary number with the wrong sign.
            sample.number = number;
            CTempDir temp;
            const wxString path = temp.Write("recipes", reader.file(sample));
            CScratchBox scratch;
            CScriptedPrompt prompt;
            prompt.ExpectProgress();
            const Imported imported = reader.import(scratch.box, path, prompt);
            EXPECT_EQ(scratch.box.CountRecipes(), 3) << Joined(imported.messages);
            // abs() comes before max(), so a huge negative value would show as well as a positive
            // one. One query per column tells which field let the number through.
            for (const char* sql :
                 {"SELECT max(abs(YieldNumber)) FROM Recipes", "SELECT max(abs(DblQty)) FROM IngredientLines",
                  "SELECT max(abs(TotalMinutes)) FROM Recipes"})
            {
                const double largest = scratch.box.GetScalarDouble(sql);
                // Both conditions are needed: the 20-digit number is finite as a double and is
                // caught only by the limit of 1e9.
                EXPECT_TRUE(std::isfinite(largest) && largest < 1e9) << sql << " gives " << largest;
            }
            // Refused and named, or kept as the text it is.
            if (number != "-1")
            {
                // A reader may report the number as it was written or leave it in the ingredient's
                // name when it cannot be an amount. Either way the user can still find it.
                EXPECT_TRUE(
                    Joined(imported.messages).find(number) != std::string::npos ||
                    scratch.box.GetScalarInt("SELECT count(*) FROM IngredientLines WHERE instr(Name, ?) > 0",
                                             {wxString(number)}) > 0)
                    << Joined(imported.messages);
            }
        }
}

// An empty file and one of NUL bytes: nothing stored, nothing read as a recipe.
TEST(BrokenFiles, EmptyAndNulFilesStoreNothing)
{
    // The NUL case is built with an explicit length, since a literal of NULs would end at its
    // first byte and give the empty case again.
    for (const Reader& reader : Readers())
        for (const std::string& bytes : {std::string(), std::string(4096, '\0')})
        {
            SCOPED_TRACE(std::string(reader.name) + (bytes.empty() ? ", empty" : ", NUL bytes"));
            CTempDir temp;
            const wxString path = temp.Write("recipes", bytes);
            CScratchBox scratch;
            CScriptedPrompt prompt;
            prompt.ExpectProgress();
            // Only the XML reader is expected to speak up here, with two messages in this order.
            // For the text readers such a file just holds no recipe.
            if (reader.name == std::string("MasterCook XML"))
                prompt.ExpectMessage(CUserPrompt::Answer::Ok, "does not appear to be a valid MX2 file")
                    .ExpectMessage(CUserPrompt::Answer::Ok, "could not read MX2");
            reader.import(scratch.box, path, prompt);
            EXPECT_EQ(scratch.box.CountRecipes(), 0);
        }
}

// A prompt that notes whether the import window was still up when a message came.
class CWatchingPrompt : public CScriptedPrompt
{
public:
    // Counts first and then hands the message to the scripted prompt, so the expectations set on
    // it work as usual.
    Answer Message(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) override
    {
        messagesWhileShown += m_windows > 0 ? 1 : 0;
        return CScriptedPrompt::Message(text, caption, buttons, icon);
    }
    // Wraps the sink of the scripted prompt, so a window counts as shown from the creation of the
    // wrapper until its destruction.
    std::unique_ptr<CProgressSink> BeginImportProgress() override
    {
        // Passes each call on unchanged; only its lifetime matters. It holds a reference to the
        // prompt's counter, so the prompt must outlive it.
        struct Sink : CProgressSink
        {
            // In the initialisers the name before the parentheses is the member and the one inside
            // is the parameter.
            Sink(std::unique_ptr<CProgressSink> inner, int& windows)
                : inner(std::move(inner)), windows(windows)
            {
                ++windows;
            }
            // The body runs before the members are destroyed, so the count drops just before the
            // inner sink goes.
            ~Sink() override { --windows; }
            void SetRange(int range) override { inner->SetRange(range); }
            bool Update(int position, const wxString& text) override { return inner->Update(position, text); }
            bool WasCancelled() const override { return inner->WasCancelled(); }
            void AddMessage(const wxString& text) override { inner->AddMessage(text); }
            std::unique_ptr<CProgressSink> inner;
            int& windows;
        };
        return std::make_unique<Sink>(CScriptedPrompt::BeginImportProgress(), m_windows);
    }
    int messagesWhileShown = 0;

private:
    int m_windows = 0;
};

// A file that cannot be read is said after the import window has gone, never behind it.
TEST(BrokenFiles, FailureMessageComesAfterTheProgressWindowHasGone)
{
    for (const Reader& reader : Readers())
    {
        SCOPED_TRACE(reader.name);
        CTempDir temp;
        const wxString folder = temp.File("folder");
        // A folder under the path a reader is given exists but cannot be read as a file, which
        // makes all readers fail in the same way.
        ASSERT_TRUE(std::filesystem::create_directory(folder.ToStdString()));
        CScratchBox scratch;
        CWatchingPrompt prompt;
        prompt.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok, "It is a folder, not a file.");
        reader.import(scratch.box, folder, prompt);
        // Zero means that no message arrived while a sink from BeginImportProgress was still
        // alive.
        EXPECT_EQ(prompt.messagesWhileShown, 0);
    }
}

// The shopping list: numbers no list holds are not kept; empty and NUL files are no list.
TEST(BrokenFiles, ShoppingListNumbersAndEmptyFiles)
{
    for (const std::string number : {"1e999", "12345678901234567890", "-1"})
    {
        SCOPED_TRACE(number);
        // Each item carries the number in four fields: its own ID, the quantity, the recipe ID and
        // the mark. The name is left alone.
        std::string text = "<SHOPPINGLIST>\r\n<SAVEDATE>03/14/25</SAVEDATE>\r\n";
        for (const char* item : {"flour", "salt", "eggs"})
            text += "<SHOPPINGLISTID>" + number + "</SHOPPINGLISTID>\r\n<QTYTOBUY>" + number +
                    "</QTYTOBUY>\r\n<ITEMNAME>" + item + "</ITEMNAME>\r\n<RECIPEID>" + number +
                    "</RECIPEID>\r\n<MARKED>" + number + "</MARKED>\r\n";
        text += "</SHOPPINGLIST>\r\n";
        CTempDir temp;
        const wxString path = temp.Write("list.pks", CrOnly(text));
        wxString read;
        ASSERT_TRUE(panlark::ReadMarkupFile(path, read));
        CScratchSupport scratch;
        CShoppingList list;
        // The result is the number of lines loaded. All three items stay on the list even though
        // their numbers are refused.
        EXPECT_EQ(list.LoadFromFile(read, scratch.support, temp.PathText()), 3);
        // The limit is needed beside the finite check for the 20-digit number, as in the recipe
        // test; -1 passes both.
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_TRUE(std::isfinite(list.GetLine(i).QtyToBuy) && std::fabs(list.GetLine(i).QtyToBuy) < 1e9)
                << list.GetLine(i).QtyToBuy;
    }
    for (const std::string& bytes : {std::string(), std::string(64, '\0')})
    {
        CTempDir temp;
        const wxString path = temp.Write("list.pks", bytes);
        wxString read;
        // Reading succeeds even for these bytes. It is LoadFromFile that turns the text down, with
        // -1, which cannot be mistaken for a count of lines.
        ASSERT_TRUE(panlark::ReadMarkupFile(path, read));
        CScratchSupport scratch;
        CScriptedPrompt prompt;
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not read Panlark Shopping List.");
        CShoppingList list;
        EXPECT_EQ(list.LoadFromFile(read, scratch.support, temp.PathText()), -1);
    }
}

} // namespace

} // namespace broken_files_test
