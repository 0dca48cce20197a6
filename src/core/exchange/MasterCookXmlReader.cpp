#include "core/exchange/MasterCookXmlReader.h"

#include "core/db/DbValue.h"
#include "core/exchange/ImportBatch.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/TextImport.h"
#include "core/files/TextFiles.h"
#include "core/files/Utf16Decoder.h"
#include "core/prompt/MessageValue.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/Utils.h"
#include "core/xml/Markup.h"

#include <wx/log.h>
#include <wx/strconv.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <optional>

namespace panlark
{

namespace
{

constexpr std::string_view kRecipeTag = "<RcpE";
constexpr std::string_view kRecipeEnd = "</RcpE";

// The leading digits of a text (after blanks), or 0; nothing when they pass a billion.
std::optional<long long> LeadingNumber(const wxString& text)
{
    long long value = 0;
    size_t at = 0;
    while (at < text.length() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    for (; at < text.length() && text[at] >= '0' && text[at] <= '9'; ++at)
    {
        value = value * 10 + (text[at] - '0');
        if (value > 1000000000)
            return std::nullopt;
    }
    return value;
}

bool IsValidUtf8(std::string_view bytes)
{
    size_t pending = 0;
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (pending > 0)
        {
            if ((byte & 0xC0) != 0x80)
                return false;
            --pending;
        }
        else if (byte >= 0xF0 && byte <= 0xF4)
            pending = 3;
        else if (byte >= 0xE0)
            pending = byte <= 0xEF ? 2 : 4;
        else if (byte >= 0xC2)
            pending = 1;
        else if (byte >= 0x80)
            return false;
        if (pending == 4)
            return false;
    }
    return pending == 0;
}

// The encoding name of an XML declaration at the start of the text, in lower case without "-",
// "_" or blanks; empty when there is none. Attributes may stand in any order and spacing.
std::string DeclaredEncoding(std::string_view text)
{
    if (text.substr(0, 5) != "<?xml")
        return {};
    const size_t end = text.find("?>");
    const std::string_view declaration = text.substr(0, end == std::string_view::npos ? 200 : end);
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at += 8;
    while (at < declaration.size() &&
           (declaration[at] == ' ' || declaration[at] == '\t' || declaration[at] == '\r' ||
            declaration[at] == '\n' || declaration[at] == '='))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos)
        return {};
    std::string name;
    for (const char c : declaration.substr(at + 1, close - at - 1))
        if (c != '-' && c != '_' && c != ' ')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool IsXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Whether the quote at the position closes the attribute value it stands in. MasterCook writes
// inch marks into values as they are ("celery, in 2" lengths"): a quote closes the value only
// where the end of the tag or the next attribute ("unit=") follows it; any other is the value's.
bool ClosesValue(std::string_view text, size_t quote)
{
    size_t at = quote + 1;
    while (at < text.size() && IsXmlBlank(text[at]))
        ++at;
    if (at >= text.size() || text[at] == '>' || text.substr(at, 2) == "/>" || text.substr(at, 2) == "?>")
        return true;
    // The next attribute's name stands apart from the value.
    if (at == quote + 1)
        return false;
    const size_t name = at;
    while (at < text.size() && IsNameCharacter(text[at]))
        ++at;
    if (at == name)
        return false;
    while (at < text.size() && IsXmlBlank(text[at]))
        ++at;
    if (at >= text.size() || text[at] != '=')
        return false;
    ++at;
    while (at < text.size() && IsXmlBlank(text[at]))
        ++at;
    return at < text.size() && (text[at] == '"' || text[at] == '\'');
}

// Where the start tag that begins at the position ends (after its ">"), quoted values respected
// (ClosesValue); npos when it does not end.
size_t StartTagEnd(std::string_view text, size_t from)
{
    char quote = 0;
    for (size_t at = from; at < text.size(); ++at)
    {
        const char c = text[at];
        if (quote)
        {
            if (c == quote && ClosesValue(text, at))
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return at + 1;
    }
    return std::string_view::npos;
}

// The text with the quotes that stand inside attribute values (ClosesValue) written as references,
// so that an XML parser reads each value whole. Text, comments, CDATA sections and processing
// instructions are copied as they are.
std::string EscapeQuotesInValues(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 64);
    size_t at = 0;
    while (at < text.size())
    {
        const size_t open = text.find('<', at);
        if (open == std::string_view::npos)
        {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        const std::string_view rest = text.substr(open);
        const std::string_view closing = rest.starts_with("<!--")        ? "-->"
                                         : rest.starts_with("<![CDATA[") ? "]]>"
                                         : rest.starts_with("<?")        ? "?>"
                                         : rest.starts_with("<!")        ? ">"
                                                                         : "";
        if (!closing.empty())
        {
            const size_t end = text.find(closing, open);
            const size_t stop = end == std::string_view::npos ? text.size() : end + closing.size();
            out.append(text.substr(open, stop - open));
            at = stop;
            continue;
        }
        // A tag: its values are copied with their own quotes escaped.
        char quote = 0;
        at = open;
        for (; at < text.size(); ++at)
        {
            const char c = text[at];
            if (quote)
            {
                if (c == quote && !ClosesValue(text, at))
                {
                    out += c == '"' ? "&quot;" : "&apos;";
                    continue;
                }
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
                quote = c;
            out += c;
            if (!quote && c == '>')
            {
                ++at;
                break;
            }
        }
    }
    return out;
}

// The next recipe start tag at or after the position: "<RcpE" followed by a blank, "/" or ">".
size_t NextRecipe(std::string_view text, size_t from)
{
    for (size_t at = text.find(kRecipeTag, from); at != std::string_view::npos;
         at = text.find(kRecipeTag, at + 1))
    {
        const size_t next = at + kRecipeTag.size();
        if (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r' ||
                                   text[next] == '\n' || text[next] == '/' || text[next] == '>'))
            return at;
    }
    return std::string_view::npos;
}

// Skips blanks, processing instructions, comments and a document type declaration (never read:
// nothing it names is fetched and no entity it declares is expanded). Where the root begins, or
// npos when the text has no more markup.
size_t RootStart(std::string_view text)
{
    size_t at = 0;
    while (true)
    {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        if (at >= text.size() || text[at] != '<')
            return std::string_view::npos;
        const std::string_view rest = text.substr(at);
        size_t end = std::string_view::npos;
        if (rest.substr(0, 2) == "<?")
            end = text.find("?>", at), end = end == std::string_view::npos ? end : end + 2;
        else if (rest.substr(0, 4) == "<!--")
            end = text.find("-->", at), end = end == std::string_view::npos ? end : end + 3;
        else if (rest.substr(0, 9) == "<!DOCTYPE")
        {
            int depth = 0;
            for (size_t i = at; i < text.size(); ++i)
            {
                if (text[i] == '[')
                    ++depth;
                else if (text[i] == ']')
                    --depth;
                else if (text[i] == '>' && depth <= 0)
                {
                    end = i + 1;
                    break;
                }
            }
        }
        else
            return at;
        if (end == std::string_view::npos)
            return std::string_view::npos;
        at = end;
    }
}

// The parsers leave references as written; ResolveXmlReferences resolves them once a recipe is
// read, so that the texts are then valid UTF-8 alone.
constexpr unsigned kParseOptions = pugi::parse_default & ~pugi::parse_escapes;

wxString FromUtf8(const char* text)
{
    return XmlBytesText(text);
}

// Whether the text is a decimal number as MasterCook writes its numbers ("2.000000", "12").
bool IsDecimalNumber(const wxString& text)
{
    bool digit = false;
    bool point = false;
    for (const wxUniChar c : text)
    {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// A number the file writes as a decimal, written as the program writes a quantity: whole or a
// fraction a cook measures by (halves, thirds, quarters, eighths, sixteenths) as "2", "1 1/2",
// "1/3"; in a metric unit, or any other number, as a decimal of at most six places ("0.3").
// Any other text (a fraction, a range, a number out of range) stays as the file writes it.
wxString QuantityText(const wxString& text, const wxString& unit)
{
    // A number the record cannot keep is named as the file writes it.
    if (!IsDecimalNumber(text) || !ReadQuantityInRange(text))
        return text;
    const double value = ParseQuantity(text);
    if (!IsMetricMeasure(unit))
        for (const int denominator : {2, 3, 4, 8, 16})
        {
            const double parts = std::round(value * denominator);
            if (std::fabs(parts / denominator - value) < 5e-7)
                return FormatFraction(parts / denominator, denominator);
        }
    return FormatUpToDecimals(value, 6);
}

wxString ElementText(const pugi::xml_node& element)
{
    return FromUtf8(element.text().get());
}

void AppendParagraph(wxString& instructions, const wxString& text)
{
    if (!instructions.empty())
        instructions += "\r\n\r\n";
    instructions += text;
}

// "Label: value" when the value, trimmed, is not empty.
void AddLabelled(std::vector<wxString>& lines, const wxString& label, const wxString& value)
{
    if (const wxString text = Trimmed(value); !text.empty())
        lines.push_back(label + ": " + WithCrLf(text));
}

// What the file says that the record has no field for goes to the notes, a labelled line each,
// after the file's own note: the author the source replaced, a yield beside the servings, and
// the description, copyright, times, ratings and wine, in the file's order.
void KeepUnmappedFields(const pugi::xml_node& element, CRecipe& recipe,
                        const std::function<void(const wxString&)>& onMessage)
{
    std::vector<wxString> lines;
    const wxString author = Trimmed(FromUtf8(element.attribute("author").value()));
    if (const pugi::xml_node source = element.child("Srce"); source && Trimmed(ElementText(source)) != author)
        AddLabelled(lines, "Recipe By", author);

    // Servings that are missing or 0 leave the yield to the Yield element.
    const pugi::xml_node serving = element.child("Serv");
    const std::optional<double> servings =
        serving ? ReadQuantityInRange(Trimmed(FromUtf8(serving.attribute("qty").value()))) : std::nullopt;
    const bool servingsUsable = servings && *servings > 0;
    for (const pugi::xml_node child : element.children())
    {
        const std::string_view name = child.name();
        if (name == "Yield")
        {
            const wxString number = Trimmed(FromUtf8(child.attribute("qty").value()));
            const wxString unit = Trimmed(FromUtf8(child.attribute("unit").value()));
            const wxString quantity = QuantityText(number, unit);
            const wxString text = Trimmed(quantity + " " + unit);
            if (servingsUsable || text.empty())
            {
                AddLabelled(lines, "Yield", text);
                continue;
            }
            recipe.YieldText = text;
            recipe.YieldUnit = unit;
            if (const std::optional<double> yield = ReadQuantityInRange(number))
                recipe.YieldNumber = *yield;
            else
                onMessage(wxString::Format("%s: the yield %s is out of range; no number kept.",
                                           MessageValue(recipe.Title), MessageValue(number)));
        }
        else if (name == "Desc")
            AddLabelled(lines, "Description", ElementText(child));
        else if (name == "CpyR")
            AddLabelled(lines, "Copyright", ElementText(child));
        else if (name == "Wine")
            AddLabelled(lines, "Wine", ElementText(child));
        else if (name == "TTim")
            AddLabelled(lines, "Total time", FromUtf8(child.attribute("elapsed").value()));
        else if (name == "AltT")
        {
            // "Marinating" is a time's name, "Freeze Time" names one already.
            const wxString label = Trimmed(FromUtf8(child.attribute("label").value()));
            const wxString named = label.empty() ? wxString("Other") : label;
            AddLabelled(lines, named.Lower().EndsWith("time") ? named : named + " time",
                        FromUtf8(child.attribute("elapsed").value()));
        }
        else if (name == "RatS")
            for (const pugi::xml_node rating : child.children("RatE"))
            {
                wxString value = Trimmed(FromUtf8(rating.attribute("value").value()));
                if (!value.empty() && !value.Contains("/"))
                    value += "/10";
                AddLabelled(lines, "Rating " + Trimmed(FromUtf8(rating.attribute("name").value())), value);
            }
    }
    if (lines.empty())
        return;
    wxString& notes = recipe.Notes;
    for (size_t i = 0; i < lines.size(); ++i)
        notes += (notes.empty() ? "" : i == 0 ? "\r\n\r\n" : "\r\n") + lines[i];
}

// One recipe element into the record. Each child is found wherever it stands among the others.
void ReadRecipe(const pugi::xml_node& element, CRecipe& recipe,
                const std::function<void(const wxString&)>& onMessage)
{
    recipe.RecipeID = -1;
    recipe.Title = FromUtf8(element.attribute("name").value());
    recipe.Source = FromUtf8(element.attribute("author").value());

    if (const pugi::xml_node serving = element.child("Serv"))
    {
        const wxString number = Trimmed(FromUtf8(serving.attribute("qty").value()));
        const wxString quantity = QuantityText(number, wxString());
        if (!quantity.empty())
        {
            SetServings(recipe, quantity, onMessage);
            if (quantity == "1")
            {
                recipe.YieldText = quantity + " Serving";
                recipe.YieldUnit = "Serving";
            }
        }
    }
    if (const pugi::xml_node time = element.child("PrpT"))
        SetPreparationTime(recipe, FromUtf8(time.attribute("elapsed").value()), onMessage);
    for (const pugi::xml_node category : element.child("CatS").children("CatT"))
        recipe.Categories.Add(Trimmed(ElementText(category)));

    bool tooMany = false;
    for (const pugi::xml_node line : element.children("IngR"))
    {
        const wxString name = FromUtf8(line.attribute("name").value());
        const wxString code = FromUtf8(line.attribute("code").value());
        const wxString measure = FromUtf8(line.attribute("unit").value());
        const bool heading = code.IsSameAs("S", false) || code.IsSameAs("T", false) || name.StartsWith("===");
        const wxString quantityText = FromUtf8(line.attribute("qty").value());
        const CAmount amount = CAmount::Read(quantityText);
        const std::optional<double> quantity = ReadQuantityInRange(quantityText, amount);
        const int before = recipe.Ingredients.GetCount();
        if (!quantity && before < CIngredientCollection::kMaxLines)
            onMessage(wxString::Format("%s: the quantity %s of %s is out of range; no number kept.",
                                       MessageValue(recipe.Title), MessageValue(Trimmed(quantityText)),
                                       MessageValue(name)));
        const int count = recipe.Ingredients.AddLine(
            heading, wxString(), measure, name, Trimmed(ElementText(line.child("IPrp"))),
            quantity.value_or(0.0), before, 0.0, -1, IsMetricMeasure(measure));
        if (count == before && !tooMany)
        {
            tooMany = true;
            onMessage(TooManyLinesMessage(recipe.Title));
        }
        // A quantity in words ("a few", "2 or 3") or a range is kept as the file writes it.
        else if (count > before && quantity)
            recipe.Ingredients[count - 1].KeepWrittenAmount(amount);
    }

    wxString directions;
    for (const pugi::xml_node step : element.child("DirS").children("DirT"))
        directions += Trimmed(ElementText(step)) + "\r\n\r\n";
    directions = Trimmed(directions);
    directions.Replace("&#010;", "\n");
    directions.Replace("&#013;", "\r");
    recipe.Instructions = WithCrLf(directions);

    if (const pugi::xml_node cuisine = element.child("Natn"))
        recipe.Cuisine = Trimmed(ElementText(cuisine));
    if (const pugi::xml_node source = element.child("Srce"))
        recipe.Source = Trimmed(ElementText(source));
    if (const pugi::xml_node subHead = element.child("SrvI");
        subHead && !Trimmed(ElementText(subHead)).empty())
    {
        recipe.SubHead = Trimmed(ElementText(subHead));
        recipe.SubHead.Replace("&apos;", "'");
    }
    if (const pugi::xml_node notes = element.child("Note"); notes && !Trimmed(ElementText(notes)).empty())
    {
        wxString text = ElementText(notes);
        text.Replace("&apos;", "'");
        recipe.Notes = WithCrLf(Trimmed(text));
    }
    if (const pugi::xml_node alternative = element.child("AltS"))
    {
        // Label and source, each when there is one.
        wxString text = Trimmed(FromUtf8(alternative.attribute("label").value()));
        const wxString source = Trimmed(FromUtf8(alternative.attribute("source").value()));
        if (!text.empty() && !source.empty())
            text += " ";
        text += source;
        if (!text.empty())
            AppendParagraph(recipe.Instructions, text);
    }
    if (const pugi::xml_node nutrition = element.child("Nutr"))
        AppendParagraph(recipe.Instructions, WithCrLf(Trimmed(ElementText(nutrition))));
    KeepUnmappedFields(element, recipe, onMessage);
}

// The title a recipe's start tag gives, as a message quotes it, or its number among the recipes.
// The tag is walked, never copied or parsed whole: the title of a recipe refused for its length may
// be as long as the file.
wxString BrokenRecipeName(std::string_view startTag, int number)
{
    // A message quotes the title's first characters; a reference may take a few dozen bytes.
    constexpr size_t kTitleBytes = kMessageValueLength * 32;
    size_t at = kRecipeTag.size();
    while (at < startTag.size())
    {
        while (at < startTag.size() && IsXmlBlank(startTag[at]))
            ++at;
        const size_t name = at;
        while (at < startTag.size() && IsNameCharacter(startTag[at]))
            ++at;
        const std::string_view attribute = startTag.substr(name, at - name);
        while (at < startTag.size() && IsXmlBlank(startTag[at]))
            ++at;
        if (attribute.empty() || at >= startTag.size() || startTag[at] != '=')
            break;
        ++at;
        while (at < startTag.size() && IsXmlBlank(startTag[at]))
            ++at;
        if (at >= startTag.size() || (startTag[at] != '"' && startTag[at] != '\''))
            break;
        const size_t value = ++at;
        while (at < startTag.size() && !(startTag[at] == startTag[value - 1] && ClosesValue(startTag, at)))
            ++at;
        if (attribute == "name")
        {
            std::string title(startTag.substr(value, std::min(at - value, kTitleBytes)));
            // Blanks as the parser reads them in a value.
            for (char& c : title)
                if (IsXmlBlank(c))
                    c = ' ';
            if (const wxString text = ResolvedXmlText(title); !text.empty())
                return MessageValue(text);
            break;
        }
        ++at;
    }
    return wxString::Format("number %d", number);
}

} // namespace

std::optional<int> ReadElapsedMinutes(const wxString& text)
{
    const size_t colon = text.find(':');
    if (colon == wxString::npos)
        return 0;
    const std::optional<long long> hours = LeadingNumber(text.substr(0, colon));
    const std::optional<long long> minutes = LeadingNumber(text.substr(colon + 1));
    if (!hours || !minutes || *hours * 60 + *minutes > 1000000000)
        return std::nullopt;
    return static_cast<int>(*hours * 60 + *minutes);
}

int ParseElapsedMinutes(const wxString& text)
{
    return ReadElapsedMinutes(text).value_or(0);
}

void SetPreparationTime(CRecipe& recipe, const wxString& text,
                        const std::function<void(const wxString&)>& onMessage)
{
    if (const std::optional<int> minutes = ReadElapsedMinutes(text))
        recipe.TotalMinutes = *minutes;
    else
        onMessage(wxString::Format("%s: the preparation time %s is out of range; no time kept.",
                                   MessageValue(recipe.Title), MessageValue(Trimmed(text))));
}

std::string DecodeMasterCookXmlBytes(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
    {
        // A bad code unit costs that character alone (U+FFFD), never the file.
        return Utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFF');
    }
    const std::string name = DeclaredEncoding(bytes);
    if (name == "cp1252" || name == "windows1252" || name == "xwindows1252" || name == "ansi" ||
        name == "latin1" || name == "iso88591" || name == "l1" || name == "xansi")
        return Utf8Of(DecodeWindows1252(bytes));
    if (name == "utf8" && IsValidUtf8(bytes))
        return std::string(bytes);
    if (!name.empty() && name != "utf8" && name != "usascii" && name != "ascii")
    {
        // Another name the system's converters know; a name they do not know is ignored.
        wxCSConv converter(wxString::FromUTF8(name));
        if (converter.IsOk())
        {
            const wxString text(bytes.data(), converter, bytes.size());
            if (!text.empty() || bytes.empty())
                return Utf8Of(text);
        }
    }
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    return Utf8Of(DecodeWindows1252(bytes));
}

std::string DecodeMasterCookXmlBytes(std::string&& bytes)
{
    // UTF-8 as it stands is kept where it lies: a file may be as large as the file limit.
    if (bytes.starts_with("\xEF\xBB\xBF"))
    {
        bytes.erase(0, 3);
        return std::move(bytes);
    }
    const std::string name = DeclaredEncoding(bytes);
    if ((name.empty() || name == "utf8" || name == "usascii" || name == "ascii") && IsValidUtf8(bytes))
        return std::move(bytes);
    return DecodeMasterCookXmlBytes(std::string_view(bytes));
}

MasterCookXmlStart ReadMasterCookXml(std::string_view text,
                                     const std::function<void(CRecipe& recipe, int percent)>& onRecipe,
                                     const std::function<void(const wxString& text)>& onMessage,
                                     std::size_t maxRecipeBytes)
{
    const size_t root = RootStart(text);
    if (root == std::string_view::npos || root + 1 >= text.size() ||
        !(std::isalpha(static_cast<unsigned char>(text[root + 1])) || text[root + 1] == '_'))
        return MasterCookXmlStart::NotXml;
    const size_t rootEnd = StartTagEnd(text, root);
    if (rootEnd == std::string_view::npos)
        return MasterCookXmlStart::NotXml;
    size_t nameEnd = root + 1;
    while (nameEnd < text.size() && !std::isspace(static_cast<unsigned char>(text[nameEnd])) &&
           text[nameEnd] != '/' && text[nameEnd] != '>')
        ++nameEnd;
    // Older files name the root "lcx"; they are read as "mx2".
    const std::string_view rootName = text.substr(root + 1, nameEnd - root - 1);
    if (rootName != "mx2" && rootName != "lcx")
        return MasterCookXmlStart::NoRoot;

    int count = 0;
    for (size_t at = NextRecipe(text, rootEnd); at != std::string_view::npos; at = NextRecipe(text, at + 1))
        ++count;

    int begun = 0;
    size_t at = NextRecipe(text, rootEnd);
    while (at != std::string_view::npos)
    {
        ++begun;
        const int percent = begun * 100 / count;
        const size_t tagEnd = StartTagEnd(text, at);
        const size_t next = NextRecipe(text, at + 1);
        size_t end = std::string_view::npos;
        if (tagEnd != std::string_view::npos && text.substr(tagEnd - 2, 2) == "/>")
            end = tagEnd;
        else if (tagEnd != std::string_view::npos)
        {
            const size_t close = text.find(kRecipeEnd, tagEnd);
            if (close != std::string_view::npos && (next == std::string_view::npos || close < next))
                end = StartTagEnd(text, close);
        }
        if (end == std::string_view::npos)
        {
            const std::string_view tag =
                text.substr(at, tagEnd == std::string_view::npos ? std::string_view::npos : tagEnd - at);
            const wxString name = BrokenRecipeName(tag, begun);
            if (next == std::string_view::npos)
            {
                onMessage(wxString::Format("The file ends part-way through %s.  Not added.", name));
                break;
            }
            onMessage(wxString::Format("Could not read the recipe %s.  Not added.", name));
            at = next;
            continue;
        }

        const std::string_view piece = text.substr(at, end - at);
        if (piece.size() > maxRecipeBytes)
        {
            onMessage(
                RecipeTooLongMessage(BrokenRecipeName(text.substr(at, tagEnd - at), begun), maxRecipeBytes));
            at = next;
            continue;
        }
        pugi::xml_document document;
        CRecipe recipe;
        bool parsed = document.load_buffer(piece.data(), piece.size(), kParseOptions, pugi::encoding_utf8);
        // Inch marks inside values break the tag they stand in; read whole, the recipe parses.
        if (!parsed)
        {
            const std::string escaped = EscapeQuotesInValues(piece);
            parsed = escaped != piece &&
                     document.load_buffer(escaped.data(), escaped.size(), kParseOptions, pugi::encoding_utf8);
        }
        if (!parsed)
        {
            onMessage(wxString::Format("Could not read the recipe %s.  Not added.",
                                       BrokenRecipeName(text.substr(at, tagEnd - at), begun)));
        }
        else
        {
            const CReplacedReferences replaced = ResolveXmlReferences(document);
            ReadRecipe(document.first_child(), recipe, onMessage);
            if (replaced.count > 0)
                onMessage(ReplacedReferencesText(recipe.Title, replaced));
            onRecipe(recipe, percent);
        }
        at = NextRecipe(text, end);
    }
    return MasterCookXmlStart::Recipes;
}

CImportSummary ImportMasterCookXmlFile(CRecipeDB& box, const wxString& path, IImportProgress& progress,
                                       CUserPrompt& prompt, const CReadLimits& limits, int batchSize)
{
    CImportSummary summary;
    std::string bytes;
    bool cut = false;
    wxString problem;
    // The window shows before the file is read: a large one takes a moment.
    progress.ShowRecipe(wxString(), 0);
    if (!ReadFileBytesUpTo(path, limits.fileBytes, bytes, cut, problem))
    {
        progress.Hide();
        prompt.Error(wxString::Format("Failed to open %s", path) + "\n\n" + problem);
        return summary;
    }
    summary.opened = true;
    const std::string text = DecodeMasterCookXmlBytes(std::move(bytes));

    CImportBatch batch(box, progress, batchSize);
    const MasterCookXmlStart start = ReadMasterCookXml(
        text,
        [&](CRecipe& recipe, int percent)
        {
            progress.ShowRecipe("Importing " + recipe.Title, percent);
            batch.Store(recipe);
        },
        [&](const wxString& message) { progress.AddMessage(message); }, limits.recipeBytes);
    if (cut)
        progress.AddMessage(FileLimitMessage(path, limits.fileBytes));
    batch.Commit();
    summary.imported = batch.Imported();
    summary.refused = batch.Refused();
    if (start != MasterCookXmlStart::Recipes)
    {
        progress.Hide();
        if (start == MasterCookXmlStart::NotXml)
            prompt.Error("This file does not appear to be a valid MX2 file.");
        prompt.Error("Sorry, could not read MX2 Recipe File.");
        summary.opened = false;
    }
    return summary;
}

} // namespace panlark
