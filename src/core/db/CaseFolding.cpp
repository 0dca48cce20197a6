/*
 * Reduces text to a caseless form, then compares, searches and matches LIKE patterns on that form,
 * in memory and inside SQLite. UTF-8 goes in and is folded to code points: byte by byte when it is
 * all ASCII, through ICU otherwise. Comparison walks the raw bytes and folds only when it meets
 * something ASCII rules cannot settle. The SQLite callbacks unpack their arguments and end in the
 * same functions, so a query and a look-up in memory agree. They work on a connection once
 * RegisterCaseFolding has run on it.
 */
#include "core/db/CaseFolding.h"

#include <sqlite3.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <vector>

namespace panlark
{

namespace
{

bool IsAscii(unsigned char byte)
{
    return byte < 0x80;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return IsAscii(static_cast<unsigned char>(c)); });
}

// Gives the code point for bytes below 0x80 only: 'A' (65) becomes 97. A higher byte comes back
// unchanged, which is not the character it belongs to, so callers test IsAscii first.
char32_t LowerAscii(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char32_t>(byte + ('a' - 'A')) : byte;
}

// Folds text with no byte above 0x7F: the 26 letters lowered, nothing else changes.
std::u32string FoldAsciiText(std::string_view text)
{
    std::u32string folded(text.size(), U'\0');
    std::transform(text.begin(), text.end(), folded.begin(),
                   [](char c) { return LowerAscii(static_cast<unsigned char>(c)); });
    return folded;
}

// Canonical caseless form: decomposed, folded, composed again, so that a letter written with a
// combining accent equals the same letter written as one character. Bytes that are not UTF-8
// become U+FFFD.
std::u32string FoldUnicodeText(std::string_view text)
{
    // ICU reports through this one status. If a normalizer cannot be had, its pointer must not be
    // used, hence the tests before each normalize; the text is then still folded, only without
    // joining accents.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* compose = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status))
        unicode = decompose->normalize(unicode, status);
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    if (U_SUCCESS(status))
        unicode = compose->normalize(unicode, status);

    std::u32string folded;
    folded.reserve(static_cast<size_t>(unicode.length()));
    // UnicodeString holds UTF-16, where a character above U+FFFF takes two units. moveIndex32
    // steps over both; adding 1 would read such a character twice.
    for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1))
        folded.push_back(static_cast<char32_t>(unicode.char32At(i)));
    return folded;
}

// The code points of a text as written (no folding); bytes that are not UTF-8 become U+FFFD.
std::u32string CodePoints(std::string_view text)
{
    if (IsAscii(text))
        return std::u32string(text.begin(), text.end());
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::u32string points;
    for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1))
        points.push_back(static_cast<char32_t>(unicode.char32At(i)));
    return points;
}

std::string ToUtf8(const std::u32string& text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (char32_t c : text)
    {
        if (c < 0x80)
            utf8 += static_cast<char>(c);
        else if (c < 0x800)
        {
            // The lead byte carries the high bits, each later byte six more: U+00E9 gives 0xC0 | 3
            // = 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// Folds and compares the tails only. What lies before from must already be equal once folded, and
// from must begin a character in both texts; the callers ensure this, as the bytes before it are
// ASCII.
int CompareFoldedFrom(std::string_view a, std::string_view b, size_t from)
{
    const std::u32string x = FoldCase(a.substr(from));
    const std::u32string y = FoldCase(b.substr(from));
    return x == y ? 0 : (x < y ? -1 : 1);
}

// One element of a LIKE pattern: a character to match (already folded), or a wildcard.
struct PatternItem
{
    enum class Kind
    {
        Character,
        AnyOne, // _
        AnyRun, // %
    };
    Kind kind;
    char32_t character = 0;
};

// Splits the pattern at its wildcards while it is still unfolded. With escape '!', "50!%_" becomes
// the characters 5, 0 and %, then one AnyOne.
std::vector<PatternItem> ParsePattern(std::string_view pattern, char32_t escape)
{
    std::vector<PatternItem> items;
    // Folding one character at a time would leave a combining accent apart from its letter, while
    // the text it is matched against has them composed.
    std::u32string run; // characters between wildcards, folded together
    const auto endRun = [&]
    {
        if (run.empty())
            return;
        const std::string utf8 = ToUtf8(run);
        for (char32_t c : FoldCase(std::string_view(utf8)))
            items.push_back({PatternItem::Kind::Character, c});
        run.clear();
    };
    const std::u32string points = CodePoints(pattern);
    for (size_t i = 0; i < points.size(); ++i)
    {
        const char32_t c = points[i];
        // Tested before the wildcards, so that an escaped '%' or '_' joins the run. An escape with
        // nothing after it is treated like any other character.
        if (escape != 0 && c == escape && i + 1 < points.size())
            run += points[++i];
        else if (c == U'%' || c == U'_')
        {
            endRun();
            items.push_back({c == U'%' ? PatternItem::Kind::AnyRun : PatternItem::Kind::AnyOne});
        }
        else
            run += c;
    }
    endRun();
    return items;
}

// Matches greedily, going back to the last '%' on a mismatch: linear for the usual patterns.
bool MatchPattern(const std::vector<PatternItem>& pattern, const std::u32string& text)
{
    size_t p = 0, t = 0;
    // Where the last '%' stands in the pattern (npos: none yet), and the text position up to which
    // it has taken characters so far.
    size_t runAt = std::u32string::npos, runText = 0;
    while (t < text.size())
    {
        if (p < pattern.size() &&
            (pattern[p].kind == PatternItem::Kind::AnyOne ||
             (pattern[p].kind == PatternItem::Kind::Character && pattern[p].character == text[t])))
        {
            ++p;
            ++t;
        }
        else if (p < pattern.size() && pattern[p].kind == PatternItem::Kind::AnyRun)
        {
            runAt = p++;
            runText = t;
        }
        else if (runAt != std::u32string::npos)
        {
            // Lets the last '%' take one more character and tries again behind it. For "%ab" on
            // "aab", the 'b' fails at the second 'a', so '%' takes the first 'a' and "ab" then
            // matches. Earlier '%' need no second try: moving them on would only leave less text.
            p = runAt + 1;
            t = ++runText;
        }
        else
            return false;
    }
    // The text is used up; a '%' left over matches the empty run, so "a%" matches "a".
    while (p < pattern.size() && pattern[p].kind == PatternItem::Kind::AnyRun)
        ++p;
    return p == pattern.size();
}

// The text must be asked for before its size, since sqlite3_value_text may convert the value to
// UTF-8 and change its length. The view points into SQLite's memory, so it must not outlive the
// callback.
std::string_view TextOf(sqlite3_value* value)
{
    const unsigned char* text = sqlite3_value_text(value);
    return text ? std::string_view(reinterpret_cast<const char*>(text),
                                   static_cast<size_t>(sqlite3_value_bytes(value)))
                : std::string_view();
}

// Indexes declared with this collation are stored in the order it gives. If the folding changes,
// existing ones must be rebuilt (REINDEX) or look-ups through them go wrong.
int FoldCollation(void*, int aLength, const void* a, int bLength, const void* b)
{
    return CompareFolded(std::string_view(static_cast<const char*>(a), static_cast<size_t>(aLength)),
                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(bLength)));
}

void FoldFunction(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL)
    {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = TextOf(args[0]);
    // Most texts are ASCII: their letters are lowered byte by byte, as FoldCase does.
    std::string folded;
    if (IsAscii(text))
    {
        folded.resize(text.size());
        std::transform(text.begin(), text.end(), folded.begin(),
                       [](char c) { return static_cast<char>(LowerAscii(static_cast<unsigned char>(c))); });
    }
    else
        folded = ToUtf8(FoldCase(text));
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as folded is gone when this returns.
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// SQLite turns "x LIKE y ESCAPE z" into like(y, x, z): the pattern comes first, the text second.
void LikeFunction(sqlite3_context* context, int count, sqlite3_value** args)
{
    for (int i = 0; i < count; ++i)
        if (sqlite3_value_type(args[i]) == SQLITE_NULL)
        {
            sqlite3_result_null(context);
            return;
        }
    char32_t escape = 0;
    if (count == 3)
    {
        // Not folded, because ParsePattern looks for it in the pattern as written.
        const std::u32string escapeText = CodePoints(TextOf(args[2]));
        if (escapeText.size() != 1)
        {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText[0];
    }
    sqlite3_result_int(context, LikeFolded(TextOf(args[0]), TextOf(args[1]), escape) ? 1 : 0);
}

} // namespace

// Both branches must agree on ASCII text: CompareFolded and FoldFunction lower such bytes directly
// and count on the same result.
std::u32string FoldCase(std::string_view utf8)
{
    return IsAscii(utf8) ? FoldAsciiText(utf8) : FoldUnicodeText(utf8);
}

wxString FoldCase(const wxString& text)
{
    const std::u32string folded = FoldCase(std::string_view(text.utf8_string()));
    const std::string utf8 = ToUtf8(folded);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

int CompareFolded(std::string_view a, std::string_view b)
{
    // Plain ASCII compares byte by byte. Where another character begins, or where an accent may
    // follow the letters that differ, the rest is folded whole, from the letter before it (which a
    // combining accent would join).
    const size_t shorter = std::min(a.size(), b.size());
    for (size_t i = 0; i < shorter; ++i)
    {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (!IsAscii(x) || !IsAscii(y))
            return CompareFoldedFrom(a, b, i > 0 ? i - 1 : 0);
        const char32_t lx = LowerAscii(x);
        const char32_t ly = LowerAscii(y);
        if (lx != ly)
        {
            // An accent after the letter can turn the order round: 'e' is below 'f', but 'e' with
            // a combining acute composes to U+00E9, which is above it. Starting at i is enough,
            // since the ASCII letter there does not join the one before.
            if ((i + 1 < a.size() && !IsAscii(static_cast<unsigned char>(a[i + 1]))) ||
                (i + 1 < b.size() && !IsAscii(static_cast<unsigned char>(b[i + 1]))))
                return CompareFoldedFrom(a, b, i);
            return lx < ly ? -1 : 1;
        }
    }
    if (a.size() == b.size())
        return 0;
    const std::string_view longer = a.size() > b.size() ? a : b;
    if (!IsAscii(static_cast<unsigned char>(longer[shorter])))
        return CompareFoldedFrom(a, b, shorter > 0 ? shorter - 1 : 0);
    // One text is the beginning of the other, and the shorter sorts first: "soup" before "SOUPS".
    return a.size() < b.size() ? -1 : 1;
}

int CompareFolded(const wxString& a, const wxString& b)
{
    // Plain ASCII, most names, is its own UTF-8: narrowed as it stands, without a conversion.
    const auto narrow = [](const wxString& text, std::string& out)
    {
        out.reserve(text.length());
        for (const wxUniChar c : text)
        {
            if (c.GetValue() >= 0x80)
                return false;
            out += static_cast<char>(c.GetValue());
        }
        return true;
    };
    std::string x, y;
    // Stops at the first character outside ASCII; what was narrowed until then is dropped and both
    // texts are converted whole below.
    if (narrow(a, x) && narrow(b, y))
        return CompareFolded(std::string_view(x), std::string_view(y));
    return CompareFolded(std::string_view(a.utf8_string()), std::string_view(b.utf8_string()));
}

// Searches code points, not bytes, of the folded forms: "Grießbrei" contains "GRIESS", as 'ß' has
// become "ss".
bool ContainsFolded(const wxString& text, const wxString& part)
{
    return FoldCase(std::string_view(text.utf8_string()))
               .find(FoldCase(std::string_view(part.utf8_string()))) != std::u32string::npos;
}

bool LikeFolded(std::string_view pattern, std::string_view text, char32_t escape)
{
    return MatchPattern(ParsePattern(pattern, escape), FoldCase(text));
}

// Stops at the first refusal and leaves what was registered before it in place. SQLite tells
// functions apart by name and argument count, so both forms of like are replaced, each on its own.
// SQLITE_DETERMINISTIC, a promise that equal arguments give equal results, lets foldcase be used
// in an index.
bool RegisterCaseFolding(sqlite3* db)
{
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation(db, kFoldCollation, SQLITE_UTF8, nullptr, FoldCollation) == SQLITE_OK &&
           sqlite3_create_function(db, kFoldFunction, 1, flags, nullptr, FoldFunction, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr) ==
               SQLITE_OK;
}

} // namespace panlark
