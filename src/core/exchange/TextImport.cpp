/*
 * Turns a text file into stored recipes and holds the small text tools that line readers need.
 * RunTextImport opens the source and passes each finished recipe to an import batch;
 * ReadTextRecipes is the loop between them, which pulls lines from the file, asks about Cancel,
 * feeds one ITextRecipeReader and watches the size of the recipe being read. The free functions
 * tidy lines and judge quantities without keeping state between calls, while CDirectionsText holds
 * back empty lines until a further line needs them. The batch is committed once reading ends, also
 * when Cancel ended it.
 */
#include "core/exchange/TextImport.h"

#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/TextFileLines.h"
#include "core/exchange/TextReadAhead.h"
#include "core/files/TextFiles.h"
#include "core/prompt/MessageValue.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace panlark
{

namespace
{

constexpr size_t kTabStop = 8;
// No recipe asks for a billion of anything; a larger number is a slip of the keyboard.
constexpr double kLargestQuantity = 1e9;

} // namespace

wxString ExpandTabs(wxString line)
{
    if (line.find('\t') == wxString::npos)
        return line;
    wxString expanded;
    expanded.reserve(line.length() + kTabStop);
    for (const wxUniChar c : line)
    {
        // The blanks are counted from the expanded text, so earlier TABs count at their full
        // width: "ab\tc" gets 8 - 2 = 6 blanks and c lands in column 8, counted from 0. A TAB that
        // already stands on a stop gets a full 8.
        if (c == '\t')
            expanded.append(kTabStop - expanded.length() % kTabStop, ' ');
        else
            expanded += c;
    }
    return expanded;
}

wxString RemoveQuoteMarks(const wxString& line)
{
    size_t position = 0;
    bool quoted = false;
    for (;;)
    {
        // The search looks past blanks without moving position, so blanks that no mark follows
        // stay in the line.
        const size_t mark = line.find_first_not_of(' ', position);
        if (mark == wxString::npos || (line[mark] != '>' && line[mark] != '|'))
            break;
        quoted = true;
        position = mark + 1;
        // One blank goes with the mark and no more, which keeps an indent: ">   salt" comes back
        // as "  salt".
        if (position < line.length() && line[position] == ' ')
            ++position;
    }
    return quoted ? line.Mid(position) : line;
}

bool IsIngredientColumnRule(const wxString& line)
{
    static const wxString rule(32, '-');
    const size_t at = line.find(rule);
    // find gives the first run, so a line that opens with 32 dashes is found at 0 and refused even
    // when more columns follow.
    return at != wxString::npos && at >= 1;
}

bool IsWhiteLine(const wxString& line)
{
    return line.find_first_not_of(L" \t") == wxString::npos;
}

bool IsSimpleFraction(const wxString& word)
{
    const size_t slash = word.find('/');
    // Something must stand on both sides of the first slash: "/2" and "1/" fail here.
    if (slash == wxString::npos || slash == 0 || slash + 1 == word.length())
        return false;
    return std::all_of(word.begin(), word.end(),
                       [](wxUniChar c) { return c == '/' || (c >= '0' && c <= '9'); });
}

bool IsQuantityCharacter(wchar_t c)
{
    return (c >= '0' && c <= '9') || c == '/' || c == '.' || c == ',' || c == '-' || c == L'\u2013' ||
           c == L'\u2014' || FractionCharacterText(c);
}

bool IsQuantityText(const wxString& text)
{
    bool digit = false;
    for (const wxUniChar c : text)
    {
        const auto wide = static_cast<wchar_t>(c.GetValue());
        if (!IsQuantityCharacter(wide))
            return false;
        // Permitted characters alone are not enough: "-" and the empty text have no digit and come
        // back false. LeadingQuantity relies on this when no word is left.
        digit = digit || (wide >= '0' && wide <= '9') || FractionCharacterText(wide);
    }
    return digit;
}

// Takes the first word, then looks at the next one or two to see whether they add a fraction. end
// moves past those words only once they are accepted, so a refused word stays in the text that
// rest points to.
wxString LeadingQuantity(const wxString& text, size_t* rest)
{
    // Gives the next word at or after from and sets end just past it. Both searches are capped at
    // the text's length, so past the last word it gives an empty word instead of using npos.
    const auto wordAt = [&text](size_t from, size_t& end)
    {
        const size_t begin = std::min(text.find_first_not_of(' ', from), text.length());
        end = std::min(text.find(' ', begin), text.length());
        return text.Mid(begin, end - begin);
    };
    size_t end = 0;
    wxString quantity = wordAt(0, end);
    if (!IsQuantityText(quantity))
    {
        quantity.clear();
        // With end back at 0, rest becomes the first character that is not a blank, and the whole
        // text counts as following the quantity.
        end = 0;
    }
    else if (!quantity.Contains("/"))
    {
        size_t fractionEnd = 0;
        wxString fraction = wordAt(end, fractionEnd);
        // A hyphen with blanks beside it joins a whole number to a fraction: "1 - 1/2", "1 -1/2".
        wxString hyphen;
        // Here the first word must be digits alone. "1- 1/2" skips this branch, as its hyphen is
        // already part of the first word, and its fraction is then added like that of "1 1/2".
        if (quantity.find_first_not_of("0123456789") == wxString::npos && fraction.StartsWith("-"))
        {
            // The hyphen is kept as it was written. For "1 - 1/2 cup" it is "- ", the fraction is
            // read from the word after it, the quantity becomes "1 - 1/2" and rest is 8, where
            // "cup" begins.
            hyphen = fraction == "-" ? wxString("- ") : wxString("-");
            if (fraction == "-")
                fraction = wordAt(fractionEnd, fractionEnd);
            else
                fraction.Remove(0, 1);
            // After a hyphen only a plain fraction will do: "1 -2" clears it, so the quantity
            // stays "1" and rest points to "-2".
            if (!IsSimpleFraction(fraction))
                fraction.clear();
        }
        // The fraction may open a range: "1 1/2-2", or be a fraction character: "1 ½".
        if ((IsSimpleFraction(fraction.BeforeFirst('-')) ||
             (!fraction.empty() && FractionCharacterText(static_cast<wchar_t>(fraction[0].GetValue())))) &&
            IsQuantityText(fraction))
        {
            quantity << ' ' << hyphen << fraction;
            end = fractionEnd;
        }
    }
    *rest = std::min(text.find_first_not_of(' ', end), text.length());
    return quantity;
}

std::optional<long> ReadRecipeId(const wxString& text)
{
    const double value = ParseQuantity(text);
    // The range is tested before the cast because converting a double that does not fit the
    // integer type is undefined. The cast drops a fraction: 12.7 would give 12.
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<long>(value);
}

bool IsQuantityInRange(double value)
{
    // The bound itself is out: 999999999 passes, 1e9 and -1e9 do not.
    return std::isfinite(value) && std::fabs(value) < kLargestQuantity;
}

std::optional<double> ReadQuantityInRange(const wxString& text)
{
    return ReadQuantityInRange(text, CAmount::Read(text));
}

std::optional<double> ReadQuantityInRange(const wxString& text, const CAmount& amount)
{
    // "nan" and "inf" read as 0, a number the file did not write; "1e999" is a number too large,
    // not words.
    const double value = amount.Value();
    if (!IsQuantityInRange(value) || !IsQuantityInRange(ParseQuantity(text)) ||
        BeginsWithNonFinite(text.utf8_string()))
        return std::nullopt;
    return value;
}

void SetServings(CRecipe& recipe, const wxString& number, const MessageHandler& onMessage)
{
    // Unit and text are set before the number is judged, so a yield out of range still keeps its
    // wording, and YieldNumber stays as the caller left it.
    recipe.YieldUnit = "Servings";
    recipe.YieldText = number.empty() ? wxString() : number + " Servings";
    if (const std::optional<double> yield = ReadQuantityInRange(number))
        recipe.YieldNumber = *yield;
    else
        onMessage(wxString::Format("%s: the yield %s is out of range; no number kept.",
                                   MessageValue(recipe.Title), MessageValue(number)));
}

wxString WithCrLf(wxString text)
{
    // The order matters. Pairs become a single LF first, or the CR of each pair would turn into a
    // second line end; only when LF is the sole line end left is each one widened to CR LF.
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    text.Replace("\n", "\r\n");
    return text;
}

wxString TooManyLinesMessage(const wxString& title)
{
    return wxString::Format("%s has more than %d ingredient lines.  The rest were not added.",
                            MessageValue(title), CIngredientCollection::kMaxLines);
}

bool NothingRead(const CRecipe& recipe)
{
    // The yield's unit is not looked at: SetServings fills it in even when it is given no number.
    return recipe.Title.empty() && recipe.Source.empty() && recipe.YieldText.empty() &&
           recipe.YieldNumber == 0.0 && recipe.Categories.GetCount() == 0 &&
           recipe.Ingredients.GetCount() == 0 && recipe.Instructions.empty();
}

void CDirectionsText::AddLine(const wxString& line)
{
    // One line break ends the previous line and each pending empty line adds another, so one empty
    // line gives two breaks. While the text is still empty nothing is put before the line, and the
    // pending count is simply reset below.
    if (!m_text.empty())
        for (int i = 0; i <= m_emptyLines; ++i)
            m_text += L"\r\n";
    m_text += line;
    m_emptyLines = 0;
    m_breakDrawn = false;
}

void CDirectionsText::AddEmptyLine()
{
    // The empty line is only counted here; AddLine writes it. Empty lines at the end are therefore
    // left out without any trimming, and those after a drawn break are ignored.
    if (!m_breakDrawn)
        ++m_emptyLines;
}

void CDirectionsText::AddParagraphBreak()
{
    // Replaces the count instead of adding to it: two empty lines, a drawn break and another empty
    // line still give one empty line.
    m_emptyLines = 1;
    m_breakDrawn = true;
}

void CDirectionsText::Clear()
{
    m_text.clear();
    m_emptyLines = 0;
    m_breakDrawn = false;
}

wxString LineCutMessage(const wxString& title, std::uint64_t lineNumber, std::size_t limit)
{
    const wxString line = wxString::Format("line %llu", static_cast<unsigned long long>(lineNumber));
    return wxString::Format("%s is longer than %s; it was cut there.",
                            title.empty() ? "L" + line.Mid(1) : MessageValue(title) + ": " + line,
                            ByteSizeText(limit));
}

wxString RecipeTooLongMessage(const wxString& title, std::size_t limit)
{
    return wxString::Format("%s is longer than %s, the most one recipe may hold.  Not added.",
                            title.empty() ? wxString("A recipe without a title") : MessageValue(title),
                            ByteSizeText(limit));
}

wxString CTextSource::MessageName() const
{
    if (name.empty())
        return path;
    return name.Left(1).Upper() + name.Mid(1);
}

CTextRead ReadTextRecipes(CTextFileLines& file, const wxString& name, IImportProgress& progress,
                          const RecipeHandler& onRecipe, const TextReaderFactory& makeReader)
{
    CTextRead read;
    const CReadLimits& limits = file.Limits();
    std::wstring_view line;
    // The first line is fetched before a reader is made. When there is none, anyLine stays false,
    // which RunTextImport turns into result -1, but what the limit or an end mark held back is
    // still told.
    if (!file.Next(line))
    {
        if (file.CutAtLimit())
            progress.AddMessage(FileLimitMessage(name, limits.fileBytes));
        if (file.Unread().bytes > 0)
            progress.AddMessage(UnreadTailMessage(name, file.Unread()));
        return read;
    }
    read.anyLine = true;
    // Recipes handed over so far: a line that ends a recipe is told as that recipe's.
    std::uint64_t handedOver = 0;
    const std::unique_ptr<ITextRecipeReader> reader = makeReader(
        [&](CRecipe& recipe)
        {
            ++handedOver;
            onRecipe(recipe);
        },
        [&](const wxString& text) { progress.AddMessage(text); });
    // The text read since the recipe being read began (its title line).
    std::size_t recipeBytes = 0;
    do
    {
        // Asked before the line just fetched is read, so at Cancel that line does not reach the
        // reader.
        if (progress.StopRequested(file.Percent()))
        {
            read.cancelled = true;
            break;
        }
        // A cut line is named with the recipe it belongs to, known once the reader has read it:
        // a title line begins the next recipe, a line between two recipes belongs to neither.
        const bool cut = file.LineCut();
        const std::uint64_t handedBefore = handedOver;
        // The title is copied before ReadLine, because the line may end this recipe and Current()
        // then no longer stands for it.
        const wxString readInto = cut && reader->InRecipe() ? reader->Current().Title : wxString();
        const bool titleLine = reader->ReadLine(line);
        if (cut)
            progress.AddMessage(LineCutMessage(reader->InRecipe()           ? reader->Current().Title
                                               : handedOver != handedBefore ? readInto
                                                                            : wxString(),
                                               file.LineNumber(), limits.lineBytes));
        // The count restarts at the title, and the title line itself is added below.
        if (titleLine)
        {
            progress.ShowRecipe(reader->Current().Title, file.Percent());
            recipeBytes = 0;
        }
        // Lines between two recipes count against none.
        if (!reader->InRecipe())
        {
            // continue in a do loop goes to its condition, so the next line is still fetched.
            recipeBytes = 0;
            continue;
        }
        // The 2 stands for the line end, which the line comes without: a line of 10 characters
        // counts 12.
        recipeBytes += line.length() + 2;
        if (recipeBytes > limits.recipeBytes)
        {
            // When nothing was read into the record there is no recipe to refuse: the count starts
            // afresh and the reader goes on where it is.
            if (!NothingRead(reader->Current()))
            {
                progress.AddMessage(RecipeTooLongMessage(reader->Current().Title, limits.recipeBytes));
                reader->Abandon();
            }
            recipeBytes = 0;
        }
    } while (file.Next(line));
    // Finish runs after Cancel too, since a reader may still hold an unfinished recipe. It comes
    // before the messages about the file as a whole, which are left out after Cancel.
    reader->Finish(read.cancelled);
    if (file.CutAtLimit() && !read.cancelled)
        progress.AddMessage(FileLimitMessage(name, limits.fileBytes));
    if (file.Unread().bytes > 0 && !read.cancelled)
        progress.AddMessage(UnreadTailMessage(name, file.Unread()));
    return read;
}

CImportSummary RunTextImport(CRecipeDB& box, const CTextSource& source, IImportProgress& progress,
                             CUserPrompt& prompt, const TextReaderFactory& makeReader,
                             const CReadLimits& limits, int batchSize, CancelledRecipe cancelled)
{
    const wxString& path = source.path;
    const wxString name = source.MessageName();
    CImportSummary summary;
    if (path.empty())
        return summary;
    CTextFileLines file;
    if (!file.Open(path, limits))
    {
        progress.Hide();
        prompt.Error(wxString::Format("Failed to open %s", path) + "\n\n" + file.Error());
        return summary;
    }
    summary.opened = true;
    // The batch is made only once the file is open, so a failed open leaves the box alone.
    CImportBatch batch(box, progress, batchSize);
    // A reader that drops its recipe at Cancel reads ahead: where Cancel stops it, it never keeps
    // what it read beyond.
    const CTextRead read =
        cancelled == CancelledRecipe::Dropped
            ? ReadTextRecipesAhead(
                  file, name, progress,
                  [&](CRecipe& recipe, CNewRecipeRows& rows) { batch.Store(recipe, &rows); }, makeReader)
            : ReadTextRecipes(
                  file, name, progress, [&](CRecipe& recipe) { batch.Store(recipe); }, makeReader);
    if (!read.anyLine)
        summary.result = -1;
    summary.cancelled = read.cancelled;
    // Commits what the last batch still holds, also after Cancel. The counts are taken after it.
    batch.Commit();
    summary.imported = batch.Imported();
    summary.refused = batch.Refused();
    return summary;
}

} // namespace panlark
