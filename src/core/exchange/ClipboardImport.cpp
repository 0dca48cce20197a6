/*
 * Brings pasted text into the recipe box in two ways. DetectKnownFormat looks for export headers,
 * splits the text by format and passes each accepted part through a temporary file to the matching
 * importer. ImportMarked instead builds one record from the parts the user marked and saves it.
 * Both finish in ShowBoxAndFirstRecipe, which lists the box again and loads a recipe.
 */
#include "core/exchange/ClipboardImport.h"

#include "core/app/AppContext.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/TextImport.h"
#include "core/files/TextFiles.h"
#include "core/prompt/MessageValue.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"

#include <wx/filefn.h>

#include <algorithm>

namespace panlark
{

namespace
{

constexpr size_t kTitleLength = 75;
constexpr size_t kYieldTextLength = 25;

struct Header
{
    const char* text;
    KnownTextFormat format;
};

// The spellings differ only in their blanks, and none is contained in another, so a header in the
// text is found under one entry only.
const Header kHeaders[] = {
    {"-= Exported from Panlark =-", KnownTextFormat::OwnText},
    {"* Exported from Panlark *", KnownTextFormat::OlderOwnText},
    {"*  Exported from MasterCook  *", KnownTextFormat::MasterCookText},
    {"* Exported from MasterCook *", KnownTextFormat::MasterCookText},
    {"*  Exported from  MasterCook  *", KnownTextFormat::MasterCookText},
    {"* Exported from  MasterCook *", KnownTextFormat::MasterCookText},
};

// What the import's report calls the text: the file it passes through is the program's own.
const char* const kClipboard = "the clipboard";

// The recipe the result list shows first when it lists the box last viewed first.
const char* const kFirstByRecency = "SELECT RecipeID FROM Recipes ORDER BY LastViewed DESC, Title LIMIT 1";

} // namespace

std::vector<CKnownFormatText> FindKnownFormats(const wxString& text, size_t* firstHeader)
{
    std::vector<std::pair<size_t, KnownTextFormat>> found;
    for (const Header& header : kHeaders)
        for (size_t at = text.find(header.text); at != wxString::npos; at = text.find(header.text, at + 1))
            found.emplace_back(at, header.format);
    // The headers were collected spelling by spelling; sorting by position puts them in text
    // order, which the stretches below and firstHeader depend on.
    std::sort(found.begin(), found.end());
    if (firstHeader)
        *firstHeader = found.empty() ? wxString::npos : found.front().first;

    std::vector<CKnownFormatText> formats;
    for (const KnownTextFormat format :
         {KnownTextFormat::OwnText, KnownTextFormat::OlderOwnText, KnownTextFormat::MasterCookText})
    {
        wxString own;
        for (size_t i = 0; i < found.size(); ++i)
        {
            // A stretch starts only where the format changes; later headers of the same format
            // belong to it. With own headers at 0 and 50, a MasterCook header at 120 and another
            // own header at 200 in a text of 300, the own format gets 0-120 and 200-300, and
            // MasterCook gets 120-200.
            if (found[i].second != format || (i > 0 && found[i - 1].second == format))
                continue;
            size_t end = i + 1;
            while (end < found.size() && found[end].second == format)
                ++end;
            const size_t stop = end < found.size() ? found[end].first : text.length();
            own += text.substr(found[i].first, stop - found[i].first);
        }
        if (!own.empty())
            formats.push_back({format, own});
    }
    return formats;
}

wxString KnownFormatQuestion(KnownTextFormat format)
{
    switch (format)
    {
    case KnownTextFormat::OwnText:
        return "This text appears to contain one or more recipes in Panlark(tm) format.  Automatically "
               "import them?";
    case KnownTextFormat::OlderOwnText:
        return "This text appears to be one or more recipes in Panlark format.  Automatically import?";
    case KnownTextFormat::MasterCookText:
        break;
    }
    return "This text appears to be one or more recipes in MasterCook text format.  Automatically import?";
}

CRecipe BuildMarkedRecipe(const CMarkedRecipe& marked, const CFillRows& measures)
{
    CRecipe recipe;
    recipe.RecipeID = -1;

    // A line break between two words leaves one blank between them.
    wxString title;
    // The cut to 75 comes first, so line breaks count towards it. In "Apple\r\nPie" the CR adds a
    // blank and the LF finds one already there, giving "Apple Pie"; breaks before the first word
    // add nothing.
    for (const wxUniChar c : marked.title.Left(kTitleLength))
    {
        const bool lineBreak = c == '\r' || c == '\n' || c == '\t';
        if (!lineBreak)
            title += c;
        else if (!title.empty() && title.Last() != ' ')
            title += ' ';
    }
    recipe.Title = title.Trim(true).Trim(false);

    recipe.Instructions = WithCrLf(marked.instructions);
    recipe.Notes = WithCrLf(marked.notes);
    recipe.SubHead = WithCrLf(marked.shortDescription);
    recipe.Source = WithCrLf(marked.source);
    recipe.Ingredients.ParseText(WithCrLf(marked.ingredients), measures);

    // A number past what a yield can be ("1e999") keeps no number, as the text imports do.
    recipe.YieldNumber = ReadQuantityInRange(marked.yieldNumber).value_or(0.0);
    recipe.YieldUnit = marked.yieldUnit;
    // Trimming drops the joining blank when the number or the unit is empty. The text keeps what
    // was marked even where YieldNumber fell back to 0.
    wxString yield = marked.yieldNumber + " " + marked.yieldUnit;
    recipe.YieldText = yield.Trim(true).Trim(false).Left(kYieldTextLength);
    return recipe;
}

wxString StripNonPrintable(const wxString& text)
{
    wxString printable;
    // Line breaks and TABs are dropped as well, with nothing put in their place, so "a\r\nb"
    // becomes "ab".
    for (const wxUniChar c : text)
        if (c >= 32 && c <= 126)
            printable += c;
    return printable;
}

bool CClipboardImport::DetectKnownFormat(wxString& text, std::uint64_t maxLength)
{
    // The cut is made before the trimming and the header search, so neither runs over more than
    // maxLength characters. The caller's own string is changed.
    if (text.length() > maxLength)
    {
        text.Truncate(static_cast<size_t>(maxLength));
        m_context.Prompt().Error(
            wxString::Format("The pasted text is longer than %s, the most the program reads "
                             "of pasted text.  Only its beginning was kept.",
                             ByteSizeText(maxLength)));
    }
    text.Trim(true).Trim(false);
    size_t first = wxString::npos;
    // formats holds its own copies of the stretches, so cutting text afterwards does not affect
    // them. Without a header text is only trimmed, formats is empty and the result is false.
    const std::vector<CKnownFormatText> formats = FindKnownFormats(text, &first);
    if (first != wxString::npos)
        text = text.substr(first);

    bool imported = false;
    for (const CKnownFormatText& format : formats)
    {
        // Declining one format, or failing to write its file, moves on to the next one; it does
        // not end the loop.
        if (m_context.Prompt().Message(KnownFormatQuestion(format.format), "Automatically import?",
                                       CUserPrompt::Buttons::OkCancel,
                                       CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
            continue;
        const wxString folderFile = GetTempFilePath();
        if (folderFile.empty())
        {
            m_context.Prompt().Error("Could not create file in the temporary folder.");
            continue;
        }
        const wxString path = folderFile + ".tmp";
        if (!WriteTextFile(format.text, path))
            continue;
        CImportCommands commands(m_context);
        const CTextSource source(path, kClipboard);
        switch (format.format)
        {
        case KnownTextFormat::OwnText:
            commands.ImportExportedTextWithProgress(source);
            break;
        case KnownTextFormat::OlderOwnText:
            commands.ImportMasterCookStyleTextWithProgress(source);
            break;
        case KnownTextFormat::MasterCookText:
            commands.ImportMasterCookTextWithProgress(source);
            break;
        }
        // The file is removed once the reader has returned. imported records that a reader ran,
        // not how many recipes it stored.
        wxRemoveFile(path);
        imported = true;
        // The readers hand back no recipe id here, so the most recently viewed recipe is looked
        // up, with the title deciding between equal times.
        ShowBoxAndFirstRecipe(m_context.RecipeBox().GetScalarInt(kFirstByRecency));
    }
    return imported;
}

bool CClipboardImport::ImportMarked(const CMarkedRecipe& marked)
{
    // A recipe marked in pasted text is held to a recipe's limit as a file's recipe is, before
    // any of it is copied into a record.
    const std::size_t limit = m_context.ReadLimits().recipeBytes;
    // All eight parts count together, and a total exactly at the limit still passes. The message
    // shows the title cut to the length a stored one may have.
    std::size_t length = 0;
    for (const wxString* part :
         {&marked.title, &marked.ingredients, &marked.instructions, &marked.shortDescription, &marked.notes,
          &marked.source, &marked.yieldNumber, &marked.yieldUnit})
        length += part->length();
    if (length > limit)
    {
        m_context.Prompt().Message(RecipeTooLongMessage(marked.title.Left(kTitleLength), limit),
                                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Warning);
        return false;
    }
    CRecipe recipe = BuildMarkedRecipe(marked, m_context.Measures());
    // SaveNew reports a duplicate through the callback, so on failure a filled line means a
    // duplicate and an empty one means the box could not store the recipe.
    wxString duplicate;
    if (recipe.SaveNew(m_context.RecipeBox(), [&](const wxString& line) { duplicate = line; }) != 0)
    {
        m_context.Prompt().Message(
            duplicate.empty()
                ? wxString::Format("Could not store %s%s.  Not added.", MessageValue(recipe.Title),
                                   panlark::FailureCauseSuffix(m_context.RecipeBox()))
                : duplicate,
            CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Warning);
        return false;
    }
    CRecipeBoxCommands(m_context).UpdateRecipeCount();
    ShowBoxAndFirstRecipe(recipe.RecipeID);
    return true;
}

void CClipboardImport::ShowBoxAndFirstRecipe(int recipeId)
{
    // The list as the results page's filter lists it, in its sort: the recipe takes its place there.
    m_context.Hooks().ClearResultList();
    // The list is refreshed even when there is no recipe to show; an id of 0 or less stops after
    // that.
    m_context.Hooks().ApplyFilters();
    if (recipeId <= 0)
        return;
    // The window is told to show the recipe only when loading it returned 0.
    if (CRecipeBoxCommands(m_context).LoadRecipe(recipeId, m_context.RecipeBox().GetDatabasePath(), false) ==
        0)
        m_context.Hooks().ShowRecipe();
}

} // namespace panlark
