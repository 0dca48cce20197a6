#include "FuzzEntries.h"

#include "core/exchange/ClipboardImport.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeCollection.h"
#include "core/exchange/RecipeTextReader.h"
#include "core/exchange/TextFileLines.h"
#include "core/exchange/TextImport.h"
#include "core/files/ReadLimits.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/Utils.h"
#include "core/support/ShoppingList.h"
#include "core/support/SupportDB.h"
#include "core/support/SupportSchema.h"
#include "core/xml/Markup.h"
#include "core/xml/TildeCodes.h"

#include <wx/debug.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace panlark::fuzz
{

namespace
{

// Lines short enough that the fuzzer reaches the cut; the other limits as the program has them.
constexpr CReadLimits kFuzzLimits{kReadLimits.fileBytes, 4096, 64 * 1024, kReadLimits.documentBytes};

[[noreturn]] void Fault(const char* what, const wxString& detail = wxString())
{
    std::fprintf(stderr, "reader fault: %s %s\n", what, static_cast<const char*>(detail.utf8_str()));
    std::abort();
}

void CheckNumber(double value, const char* what)
{
    if (!std::isfinite(value))
        Fault("a number that is not finite:", what);
}

void CheckText(const wxString& text, std::size_t cap, const char* what)
{
    if (text.length() > cap)
        Fault("a text beyond its cap:", what);
}

// What every finished record must hold, whatever the file said.
void CheckRecipe(const CRecipe& recipe, const CReadLimits& limits = kFuzzLimits)
{
    if (recipe.Ingredients.GetCount() > CIngredientCollection::kMaxLines)
        Fault("more than 400 ingredient lines");
    if (recipe.Categories.GetCount() > CCategoryCollection::kMaxCategories)
        Fault("more than 50 categories");
    for (const auto& [value, name] :
         {std::pair{recipe.YieldNumber, "yield"}, std::pair{recipe.TasteRating, "taste"},
          std::pair{recipe.EffortRating, "effort"}, std::pair{recipe.AppearanceRating, "appearance"},
          std::pair{recipe.AffordableRating, "affordable"}, std::pair{recipe.ScaleMultiple, "scale"}})
        CheckNumber(value, name);
    for (const auto& [text, name] :
         {std::pair{&recipe.Title, "title"}, std::pair{&recipe.Instructions, "instructions"},
          std::pair{&recipe.YieldText, "yield text"}, std::pair{&recipe.YieldUnit, "yield unit"},
          std::pair{&recipe.Cuisine, "cuisine"}, std::pair{&recipe.PrimaryIngredient, "main ingredient"},
          std::pair{&recipe.SubHead, "sub-heading"}, std::pair{&recipe.Notes, "notes"},
          std::pair{&recipe.Source, "source"}, std::pair{&recipe.PictureAddress, "picture"}})
        CheckText(*text, limits.recipeBytes, name);
    for (int i = 0; i < recipe.Categories.GetCount(); ++i)
        CheckText(recipe.Categories[i], limits.recipeBytes, "category");
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
    {
        CheckNumber(line.DblQty, "quantity");
        CheckNumber(line.BaseRecipeGramWeight, "gram weight");
        for (const wxString* text : {&line.TextQty, &line.Measure, &line.Name, &line.PrepNotes})
            CheckText(*text, limits.recipeBytes, "ingredient text");
    }
}

// The import window's part, without a window: nothing is shown and nobody cancels.
class CQuietProgress : public IImportProgress
{
public:
    void ShowRecipe(const wxString&, int percent) override { CheckPercent(percent); }
    void AddMessage(const wxString&) override {}
    bool StopRequested(int percent) override
    {
        CheckPercent(percent);
        return false;
    }
    void Hide() override {}

private:
    static void CheckPercent(int percent)
    {
        if (percent < 0 || percent > 100)
            Fault("progress out of 0 to 100");
    }
};

std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

const CFillRows& Measures()
{
    static const CFillRows measures = []
    {
        CFillRows rows;
        int id = 0;
        for (const char* name : {"cup", "cups", "teaspoon", "tablespoon", "ounce", "pound", "pinch", "clove"})
            rows.push_back({name, ++id, 0, {}});
        return rows;
    }();
    return measures;
}

// Runs a text reader over the bytes as the text import runs it over a file's.
void ReadText(std::string_view bytes, const TextReaderFactory& makeReader)
{
    CTextFileLines file;
    if (!file.OpenBytes(bytes, kFuzzLimits))
        Fault("bytes that do not open");
    CQuietProgress progress;
    ReadTextRecipes(
        file, "fuzz", progress, [](CRecipe& recipe) { CheckRecipe(recipe); }, makeReader);
}

int MealMaster(const std::uint8_t* data, std::size_t size)
{
    ReadText(Bytes(data, size), [](RecipeHandler onRecipe, MessageHandler onMessage)
             { return MakeMealMasterTextReader(std::move(onRecipe), std::move(onMessage)); });
    return 0;
}

int MasterCookText(const std::uint8_t* data, std::size_t size)
{
    const MeasureLookup known = [](const wxString& measure)
    { return CIngredientLine::IsKnownMeasure(measure, Measures()); };
    for (const CMasterCookLayout* layout :
         {&CMasterCookLayout::MasterCook(), &CMasterCookLayout::PanlarkStyle()})
        ReadText(Bytes(data, size),
                 [&](RecipeHandler onRecipe, MessageHandler onMessage) {
                     return std::make_unique<CMasterCookReader>(*layout, std::move(onRecipe),
                                                                std::move(onMessage), known);
                 });
    return 0;
}

int RecipeText(const std::uint8_t* data, std::size_t size)
{
    ReadText(Bytes(data, size),
             [](RecipeHandler onRecipe, MessageHandler onMessage) {
                 return std::make_unique<CRecipeTextReader>(std::move(onRecipe), std::move(onMessage),
                                                            Measures());
             });
    return 0;
}

int MasterCookXml(const std::uint8_t* data, std::size_t size)
{
    const std::string text = DecodeMasterCookXmlBytes(Bytes(data, size));
    ReadMasterCookXml(
        text,
        [](CRecipe& recipe, int percent)
        {
            if (percent < 0 || percent > 100)
                Fault("progress out of 0 to 100");
            CheckRecipe(recipe);
        },
        [](const wxString&) {}, kFuzzLimits.recipeBytes);
    return 0;
}

// An exchange file: one recipe, or a collection of them, as the import tells them apart.
int Pkx(const std::uint8_t* data, std::size_t size)
{
    const wxString text = DecodeTextFileBytes(Bytes(data, size));
    if (IsRecipeCollection(text))
    {
        ReadRecipeCollection(
            text, kFuzzLimits.recipeBytes,
            [](CRecipe& recipe, int percent)
            {
                if (percent < 0 || percent > 100)
                    Fault("progress out of 0 to 100");
                CheckRecipe(recipe);
            },
            [](const wxString&) {});
        return 0;
    }
    CRecipe recipe;
    if (recipe.FromXml(text) == 0)
        CheckRecipe(recipe);
    return 0;
}

// The shopping list writes what it reads into the support database: one per process.
struct CListDatabase
{
    std::filesystem::path folder;
    CSupportDB support;

    CListDatabase()
    {
        char pattern[] = "/tmp/panlark-fuzz-XXXXXX";
        if (!mkdtemp(pattern))
            Fault("no temporary folder");
        folder = pattern;
        const wxString path = wxString::FromUTF8((folder / "support.csy").string());
        wxString error;
        if (!CreateSupportDatabaseFile(path, &error) || !support.OpenSupportDatabase(path))
            Fault("no support database:", error);
        // A scratch database: no waiting for the disk after every input, and its journal kept in
        // memory rather than made and removed as a file for every input's transactions.
        support.Execute("PRAGMA synchronous=OFF");
        support.Execute("PRAGMA journal_mode=MEMORY");
    }
    ~CListDatabase()
    {
        support.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

CListDatabase& ListDatabase()
{
    static CListDatabase database;
    return database;
}

int Pks(const std::uint8_t* data, std::size_t size)
{
    CListDatabase& database = ListDatabase();
    CShoppingList list;
    const wxString folder = wxString::FromUTF8(database.folder.string());
    list.LoadFromFile(DecodeTextFileBytes(Bytes(data, size)), database.support, folder);
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CShoppingListLine& line = list.GetLine(i);
        CheckNumber(line.QtyToBuy, "quantity to buy");
        if (!line.CookbookFile.empty() && !line.CookbookFile.StartsWith(folder))
            Fault("a box path outside the box folder:", line.CookbookFile);
    }
    // Each input starts from an empty list.
    database.support.Execute("DELETE FROM ShoppingList");
    return 0;
}

// The screen import: the formats found in pasted text, each read by its reader, and a marked
// record made of the text's parts (split at the unit separator, 0x1F).
int ScreenImport(const std::uint8_t* data, std::size_t size)
{
    const wxString text = DecodeTextFileBytes(Bytes(data, size));
    for (const CKnownFormatText& format : FindKnownFormats(text))
    {
        const std::string bytes = WithCrLf(format.text).utf8_string();
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (format.format == KnownTextFormat::OwnText)
            RecipeText(begin, bytes.size());
        else
            MasterCookText(begin, bytes.size());
    }
    CMarkedRecipe marked;
    wxString* parts[] = {&marked.title, &marked.ingredients, &marked.instructions, &marked.shortDescription,
                         &marked.notes, &marked.source,      &marked.yieldNumber,  &marked.yieldUnit};
    size_t part = 0;
    for (const wxUniChar c : text)
    {
        if (c == 0x1F && part + 1 < std::size(parts))
            ++part;
        else
            *parts[part] += c;
    }
    CheckRecipe(BuildMarkedRecipe(marked, Measures()));
    return 0;
}

// The shared line decoding: the encoding guess, the line ends, the cut of long lines, the end marks.
int LineDecoding(const std::uint8_t* data, std::size_t size)
{
    CTextFileLines file;
    if (!file.OpenBytes(Bytes(data, size), kFuzzLimits))
        Fault("bytes that do not open");
    wxString line;
    std::uint64_t lines = 0;
    while (file.Next(line))
    {
        ++lines;
        if (file.LineNumber() != lines)
            Fault("line numbers out of step");
        if (line.utf8_string().size() > kFuzzLimits.lineBytes * 3)
            Fault("a line beyond its cap");
        for (const wxUniChar c : line)
            if ((c < 0x20 && c != '\t') || c == 0x7F || (c >= 0x80 && c < 0xA0))
                Fault("a control character in a line");
        if (file.Percent() < 0 || file.Percent() > 100)
            Fault("progress out of 0 to 100");
    }
    if (lines > size + 1)
        Fault("more lines than bytes");
    // What is left unread after an end mark is the rest of the file, both ways of reading it.
    CUnreadTail unread;
    DecodeTextFileBytes(Bytes(data, size), &unread);
    for (const CUnreadTail& tail : {unread, file.Unread()})
        if (tail.bytes > 0 && tail.markAt + 1 + tail.bytes != size)
            Fault("an unread tail that is not the rest of the file");
    return 0;
}

// A field T with character references put into it: the input's bytes are T's characters (each
// made printable ASCII, and never "~" or "'", which the tilde codes read on their own), except
// that a byte below 8 and the four after it (most significant first) are a number written as a
// reference in one of several forms. Every reader that resolves references reads T with each
// replaced by its character, a high half of a surrogate pair followed at once by a low half by the
// one character the two make, and any other (a character no XML document may hold: 0, a control
// character but TAB, LF and CR, a half alone, U+FFFE, U+FFFF, past U+10FFFF) by U+FFFD; and it
// names the record when one was replaced.
int References(const std::uint8_t* data, std::size_t size)
{
    struct Piece
    {
        bool reference;
        std::uint64_t code;
    };
    std::string field;
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < size; ++i)
    {
        const std::uint8_t byte = data[i];
        if (byte < 8 && i + 4 < size)
        {
            const std::uint32_t value = (std::uint32_t(data[i + 1]) << 24) |
                                        (std::uint32_t(data[i + 2]) << 16) |
                                        (std::uint32_t(data[i + 3]) << 8) | data[i + 4];
            i += 4;
            char written[40];
            std::uint64_t code = value;
            // Decimal, hexadecimal in both cases, and either with leading zeros.
            static const char* const kForms[] = {"&#%u;", "&#x%x;", "&#x%X;", "&#x%010x;", "&#%012u;"};
            if (byte < std::size(kForms))
                std::snprintf(written, sizeof written, kForms[byte], value);
            else
            {
                // Past 32 bits: a number a careless reader wraps round to a character.
                std::snprintf(written, sizeof written, "&#x1%08x;", value);
                code = (std::uint64_t(1) << 32) | value;
            }
            field += written;
            pieces.push_back({true, code});
            continue;
        }
        char c = static_cast<char>(byte & 0x7F);
        if (c < 0x20 || c == 0x7F || c == '~' || c == '\'')
            c = ' ';
        switch (c)
        {
        case '&':
            field += "&amp;";
            break;
        case '<':
            field += "&lt;";
            break;
        case '>':
            field += "&gt;";
            break;
        case '"':
            field += "&quot;";
            break;
        default:
            field += c;
        }
        pieces.push_back({false, static_cast<std::uint64_t>(static_cast<unsigned char>(c))});
    }

    const auto isHigh = [](std::uint64_t code) { return code >= 0xD800 && code <= 0xDBFF; };
    const auto isLow = [](std::uint64_t code) { return code >= 0xDC00 && code <= 0xDFFF; };
    const auto isDocumentCharacter = [](std::uint64_t code)
    {
        return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
               (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    };
    wxString expected;
    int replaced = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        std::uint64_t code = pieces[i].code;
        if (pieces[i].reference && isHigh(code) && i + 1 < pieces.size() && pieces[i + 1].reference &&
            isLow(pieces[i + 1].code))
            code = 0x10000 + ((code - 0xD800) << 10) + (pieces[++i].code - 0xDC00);
        else if (pieces[i].reference && !isDocumentCharacter(code))
        {
            code = 0xFFFD;
            ++replaced;
        }
        expected += wxUniChar(static_cast<wxUint32>(code));
    }

    const auto check = [&](const wxString& read, const wxString& wanted, bool named, const char* reader)
    {
        if (read != wanted)
            Fault("a field with references read wrongly by",
                  wxString(reader) + ": \"" + wxString::FromUTF8(field) + "\" read as \"" + read + "\"");
        if (named != (replaced > 0))
            Fault("a replaced reference not named, or one named that was not, by", reader);
    };

    CRecipe exchanged;
    std::vector<wxString> notes;
    if (exchanged.FromXml(
            wxString::FromUTF8("<RECIPE><TITLE>T</TITLE><INSTRUCTIONS>" + field + "</INSTRUCTIONS></RECIPE>"),
            &notes) != 0)
        Fault("an exchange document with references that does not read");
    check(exchanged.Instructions, CRecipe::UnescapeText(expected), !notes.empty(), "the exchange file");

    std::vector<CRecipe> recipes;
    std::vector<wxString> messages;
    ReadMasterCookXml(
        "<mx2><RcpE name=\"" + field + "\"></RcpE></mx2>",
        [&](CRecipe& recipe, int) { recipes.push_back(recipe); },
        [&](const wxString& message) { messages.push_back(message); });
    if (recipes.size() != 1)
        Fault("a MasterCook XML recipe with references that does not read");
    check(recipes[0].Title, expected, !messages.empty(), "MasterCook XML");

    CListDatabase& database = ListDatabase();
    CShoppingList list;
    list.LoadFromFile(
        wxString::FromUTF8("<SHOPPINGLIST><SAVEDATE/><SHOPPINGLISTID>1</SHOPPINGLISTID><ITEMNAME>" + field +
                           "</ITEMNAME></SHOPPINGLIST>"),
        database.support, wxString());
    database.support.Execute("DELETE FROM ShoppingList");
    if (list.GetCount() != 1)
        Fault("a shopping list with references that does not read");
    // A list keeps its items trimmed.
    check(list.GetLine(0).ItemName, Trimmed(DecodeListTildeCodes(expected)), replaced > 0,
          "the shopping list");
    return 0;
}

const Reader kReaders[] = {
    {"MealMaster", "mealmaster", &MealMaster},
    {"MasterCookText", "mxp", &MasterCookText},
    {"RecipeText", "text", &RecipeText},
    {"MasterCookXml", "mx2", &MasterCookXml},
    {"Pkx", "pkx", &Pkx},
    {"Pks", "pks", &Pks},
    {"ScreenImport", "text", &ScreenImport},
    {"LineDecoding", "mealmaster", &LineDecoding},
    {"References", "text", &References},
};

} // namespace

const Reader* Readers(std::size_t* count)
{
    *count = std::size(kReaders);
    return kReaders;
}

const Reader* FindReader(std::string_view name)
{
    for (const Reader& reader : kReaders)
        if (name == reader.name)
            return &reader;
    return nullptr;
}

void Initialize()
{
    static wxInitializer initializer;
    if (!initializer.IsOk())
        Fault("wxWidgets did not start");
    // A toolkit assertion is a fault of the reader that reached it: a printed warning would pass.
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString& function, const wxString& condition,
           const wxString& message)
        {
            Fault("a wxWidgets assertion:",
                  wxString::Format("%s in %s (%s:%d): %s", message, function, file, line, condition));
        });
}

} // namespace panlark::fuzz
