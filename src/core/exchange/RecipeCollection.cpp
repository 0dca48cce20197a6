#include "core/exchange/RecipeCollection.h"

#include "core/exchange/TextImport.h"
#include "core/files/Utf16Decoder.h"
#include "core/prompt/MessageValue.h"
#include "core/recipe/Recipe.h"
#include "core/xml/Markup.h"
#include "core/xml/XmlText.h"

#include <wx/log.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace panlark
{

namespace
{

constexpr std::string_view kRecipeEnd = "</RECIPE>";
// A file is read this much at a time.
constexpr std::size_t kBlockBytes = std::size_t(64) << 10;
// The end of a buffer kept for a tag that may go on in the next block: longer than any tag sought.
constexpr std::size_t kTagTail = 16;

// Where the next start tag of the element begins: "<NAME>", "<NAME/>" or "<NAME" and attributes.
// On wxString text and on the bytes of a file alike.
template <typename Text>
size_t FindStartTag(const Text& text, const char* name, size_t from)
{
    const std::string open = std::string("<") + name;
    const size_t length = text.length();
    for (size_t at = text.find(open.c_str(), from); at != Text::npos; at = text.find(open.c_str(), at + 1))
    {
        const size_t after = at + open.length();
        if (after < length && (text[after] == '>' || text[after] == '/' || text[after] == ' ' ||
                               text[after] == '\t' || text[after] == '\r' || text[after] == '\n'))
            return at;
    }
    return Text::npos;
}

// Where the text's first element begins, after declarations, comments and a document type; npos
// when the text ends before one.
template <typename Text>
size_t FirstElementStart(const Text& text)
{
    size_t at = 0;
    for (;;)
    {
        at = text.find('<', at);
        if (at == Text::npos)
            return at;
        if (text.compare(at, 2, "<?") == 0)
            at = text.find("?>", at);
        else if (text.compare(at, 4, "<!--") == 0)
            at = text.find("-->", at);
        else if (text.compare(at, 2, "<!") == 0)
            at = text.find('>', at);
        else
            return at;
        if (at == Text::npos)
            return at;
    }
}

template <typename Text>
bool FirstElementIsCollection(const Text& text)
{
    const size_t first = FirstElementStart(text);
    return first != Text::npos && FindStartTag(text, "PKX", first) == first;
}

// How many of the bytes' last ones begin a UTF-8 character that they end before it is complete: a
// lead byte and fewer continuation bytes than it announces (0 when they end in no such start).
size_t CutCharacterLength(std::string_view bytes)
{
    for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back)
    {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// Cuts a collection's text, fed in blocks, into its recipes and reads each, holding no more than
// the recipe being read (and a block): the text between recipes is dropped as it is passed, and a
// recipe longer than the limit is named and passed over to its end tag unheld.
class CPieceCutter
{
public:
    // The piece's bytes as a document's: UTF-8 that holds no byte of no character.
    using Decoder = std::function<std::string(std::string_view bytes)>;

    CPieceCutter(std::size_t maxRecipeBytes, std::uint64_t totalBytes, Decoder decode,
                 const CollectionRecipeHandler& onRecipe, const CollectionMessageHandler& onMessage)
        : m_max(maxRecipeBytes), m_total(std::max<std::uint64_t>(totalBytes, 1)), m_decode(std::move(decode)),
          m_onRecipe(onRecipe), m_onMessage(onMessage)
    {
    }

    void Feed(std::string_view bytes)
    {
        // What was passed goes once a block, not once a recipe.
        m_buffer.erase(0, m_start);
        m_start = 0;
        m_buffer.append(bytes);
        Cut();
    }

    // The end of the text: a recipe it ends in is named.
    void Finish()
    {
        if (m_state != State::InRecipe)
            return;
        const wxString title = Title(Held());
        m_onMessage(title.empty()
                        ? wxString("The file ends part-way through a recipe.  Not added.")
                        : wxString::Format("The file ends part-way through %s.  Not added.", title));
        m_state = State::Between;
    }

private:
    enum class State
    {
        Between,  // looking for the next recipe's start tag
        InRecipe, // the buffer begins with a recipe's start tag; looking for its end tag
        Skipping  // passing over a recipe too long to read; looking for its end tag
    };

    void Cut()
    {
        for (;;)
        {
            if (m_state == State::Between)
            {
                const size_t start = FindStartTag(Held(), "RECIPE", m_searched);
                if (start == std::string_view::npos)
                    return KeepTail();
                Drop(start);
                m_state = State::InRecipe;
                m_searched = 1;
            }
            const size_t close = Held().find(kRecipeEnd, m_searched);
            if (close == std::string_view::npos)
            {
                if (m_state == State::InRecipe && Held().size() > m_max)
                {
                    // Named from its beginning, then passed over unheld.
                    m_onMessage(RecipeTooLongMessage(Title(Held()), m_max));
                    m_state = State::Skipping;
                }
                if (m_state == State::Skipping)
                    return KeepTail();
                m_searched = Held().size() > kTagTail ? Held().size() - kTagTail : 0;
                return;
            }
            const size_t end = close + kRecipeEnd.size();
            if (m_state == State::InRecipe)
                Read(Held().substr(0, end), end);
            Drop(end);
            m_state = State::Between;
        }
    }

    void Read(std::string_view bytes, size_t end)
    {
        if (bytes.size() > m_max)
        {
            m_onMessage(RecipeTooLongMessage(Title(bytes), m_max));
            return;
        }
        // A piece that is no document is said in the list; no empty record is stored.
        CRecipe recipe;
        recipe.RecipeID = -1;
        std::vector<wxString> notes;
        if (recipe.FromXmlBytes(m_decode(bytes), &notes) != 0)
        {
            const wxString title = Title(bytes);
            m_onMessage(wxString::Format("Could not read the recipe %s.  Not added.",
                                         title.empty() ? wxString("without a title") : title));
            return;
        }
        for (const wxString& note : notes)
            m_onMessage(note);
        const std::uint64_t through = m_dropped + end;
        m_onRecipe(recipe, static_cast<int>(std::min<std::uint64_t>(through * 100 / m_total, 100)));
    }

    // The title of the recipe the bytes begin, as a message names it: looked for in its first few
    // thousand bytes alone.
    wxString Title(std::string_view bytes) const
    {
        return RecipeTitleForMessage(
            wxString::FromUTF8Unchecked(m_decode(bytes.substr(0, kMessageValueLength * 64))));
    }

    // The bytes not yet passed: a recipe's start tag first once one is found.
    std::string_view Held() const { return std::string_view(m_buffer).substr(m_start); }

    void Drop(size_t count)
    {
        m_start += count;
        m_dropped += count;
        m_searched = 0;
    }

    // Keeps only the end of the buffer, where a tag the next block completes may begin.
    void KeepTail()
    {
        if (Held().size() > kTagTail)
            Drop(Held().size() - kTagTail);
        m_searched = 0;
    }

    const std::size_t m_max;
    const std::uint64_t m_total;
    const Decoder m_decode;
    const CollectionRecipeHandler& m_onRecipe;
    const CollectionMessageHandler& m_onMessage;
    std::string m_buffer;
    size_t m_start = 0;          // where in the buffer the bytes not yet passed begin
    std::uint64_t m_dropped = 0; // the bytes before the held ones
    size_t m_searched = 0;       // where in the buffer the search for the tag sought goes on
    State m_state = State::Between;
};

} // namespace

bool IsRecipeCollection(const wxString& text)
{
    CMarkup xml;
    if (xml.SetDoc(text))
        return xml.FindElem("PKX");
    // A document that is not whole (a file cut off): its first element decides.
    return FirstElementIsCollection(text);
}

namespace
{

// Where a piece lies in the collection's text; its text is copied only when it is read.
struct CPieceSpan
{
    size_t start;
    size_t length;
    bool complete;
};

std::vector<CPieceSpan> FindPieces(const wxString& text)
{
    const wxString close(kRecipeEnd.data(), kRecipeEnd.size());
    std::vector<CPieceSpan> pieces;
    size_t start = FindStartTag(text, "RECIPE", 0);
    while (start != wxString::npos)
    {
        const size_t closing = text.find(close, start);
        if (closing == wxString::npos)
        {
            pieces.push_back({start, text.length() - start, false});
            break;
        }
        const size_t end = closing + close.length();
        pieces.push_back({start, end - start, true});
        start = FindStartTag(text, "RECIPE", end);
    }
    return pieces;
}

} // namespace

std::vector<CRecipePiece> SplitRecipeCollection(const wxString& text)
{
    std::vector<CRecipePiece> pieces;
    for (const CPieceSpan& piece : FindPieces(text))
        pieces.push_back({piece.start, text.substr(piece.start, piece.length), piece.complete});
    return pieces;
}

wxString FirstTitle(const wxString& text)
{
    const size_t open = FindStartTag(text, "TITLE", 0);
    const size_t begin = open == wxString::npos ? wxString::npos : text.find('>', open);
    if (begin == wxString::npos)
        return wxString();
    const size_t end = text.find('<', begin + 1);
    // Its character references read as the reader reads them.
    wxString title = ResolvedXmlText(
        text.Mid(begin + 1, end == wxString::npos ? wxString::npos : end - begin - 1).utf8_string());
    return title.Trim(true).Trim(false);
}

wxString RecipeTitleForMessage(const wxString& text, size_t start, size_t length)
{
    constexpr size_t kLooked = kMessageValueLength * 64;
    if (start >= text.length())
        return wxString();
    return MessageValue(FirstTitle(text.substr(start, std::min({length, kLooked, text.length() - start}))));
}

void ReadRecipeCollection(const wxString& text, std::size_t maxRecipeBytes,
                          const CollectionRecipeHandler& onRecipe, const CollectionMessageHandler& onMessage)
{
    const std::string bytes = text.utf8_string();
    CPieceCutter cutter(
        maxRecipeBytes, bytes.size(), [](std::string_view piece) { return ValidXmlBytes(piece); }, onRecipe,
        onMessage);
    cutter.Feed(bytes);
    cutter.Finish();
}

CRecipeCollectionFile::CRecipeCollectionFile() : m_file(nullptr, &std::fclose)
{
}

bool CRecipeCollectionFile::Open(const wxString& path, const CReadLimits& limits)
{
    m_limits = limits;
    m_file = OpenRegularFile(path, m_error);
    if (!m_file)
        return false;
    // The size the system gives serves the progress alone; what is read is counted as it is read.
    struct stat info;
    if (fstat(fileno(m_file.get()), &info) == 0 && info.st_size > 0)
        m_size = static_cast<std::uint64_t>(info.st_size);
    const auto keep = [this](std::string_view text)
    { PassDecided(text, [this](std::string_view decided) { m_head.append(decided); }); };
    bool more = ReadBlock(keep);
    if (m_head.starts_with("\xEF\xBB\xBF"))
    {
        m_head.erase(0, 3);
        m_utf8 = m_decided = true;
    }
    // Far enough to see the first element's name.
    for (size_t first = FirstElementStart(std::string_view(m_head));
         more && (first == std::string::npos || first + kTagTail >= m_head.size()) &&
         m_head.size() < limits.documentBytes;
         first = FirstElementStart(std::string_view(m_head)))
        more = ReadBlock(keep);
    if (!m_error.empty())
        return false;
    m_collection = FirstElementIsCollection(std::string_view(m_head));
    return true;
}

bool CRecipeCollectionFile::ReadRecipes(const CollectionRecipeHandler& onRecipe,
                                        const CollectionMessageHandler& onMessage)
{
    CPieceCutter cutter(
        m_limits.recipeBytes, m_size, [this](std::string_view bytes) { return Decode(bytes); }, onRecipe,
        onMessage);
    const CEndMarks::TextHandler toCutter = [&cutter](std::string_view text) { cutter.Feed(text); };
    const auto feed = [this, &toCutter](std::string_view text) { PassDecided(text, toCutter); };
    cutter.Feed(m_head);
    m_head = std::string();
    while (ReadBlock(feed))
    {
    }
    m_marks.Finish(feed);
    FinishDecision(toCutter);
    m_unread = CUnreadTail{m_marks.StopAt(), m_marks.UnreadBytes()};
    cutter.Finish();
    return m_error.empty();
}

bool CRecipeCollectionFile::ReadBlock(const CEndMarks::TextHandler& onText)
{
    if (m_ended || !m_file)
        return false;
    char block[kBlockBytes];
    const std::uint64_t room = m_limits.fileBytes - m_read;
    // One byte past the cap tells a file of exactly the cap from a larger one.
    const size_t want = static_cast<size_t>(std::min<std::uint64_t>(sizeof block, room + 1));
    const size_t got = std::fread(block, 1, want, m_file.get());
    if (got == 0)
    {
        if (std::ferror(m_file.get()))
            m_error = wxSysErrorMsgStr(errno);
        m_ended = true;
        return false;
    }
    size_t used = got;
    if (got > room)
    {
        used = static_cast<size_t>(room);
        m_cut = true;
        m_ended = true;
    }
    m_read += used;
    m_marks.Feed(std::string_view(block, used), onText);
    return !m_ended;
}

void CRecipeCollectionFile::PassDecided(std::string_view text, const CEndMarks::TextHandler& onText)
{
    if (m_decided)
        return onText(text);
    std::string joined;
    if (!m_waiting.empty())
    {
        joined = std::move(m_waiting);
        m_waiting.clear();
        joined.append(text);
        text = joined;
    }
    const auto beyond =
        std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (beyond == text.end())
        return onText(text);
    const size_t first = static_cast<size_t>(beyond - text.begin());
    const std::string_view rest = text.substr(first);
    const size_t cut = CutCharacterLength(rest);
    if (cut == rest.size())
    {
        // All there is beyond ASCII is a character the text ends inside: it waits for the rest.
        m_waiting.assign(rest);
        return onText(text.substr(0, first));
    }
    m_utf8 = !DecodeUtf8(rest.substr(0, rest.size() - cut)).empty();
    m_decided = true;
    onText(text);
}

void CRecipeCollectionFile::FinishDecision(const CEndMarks::TextHandler& onText)
{
    if (m_waiting.empty())
        return;
    // The file ended inside the one character beyond ASCII it has: no UTF-8 to speak of.
    m_utf8 = false;
    m_decided = true;
    const std::string waiting = std::move(m_waiting);
    m_waiting.clear();
    onText(waiting);
}

std::string CRecipeCollectionFile::Decode(std::string_view bytes) const
{
    std::string text;
    if (m_utf8)
        text = ValidXmlBytes(bytes);
    else
    {
        text.reserve(bytes.size() + bytes.size() / 8);
        for (const char c : bytes)
            if (static_cast<unsigned char>(c) < 0x80)
                text += c;
            else
                AppendUtf8(text, static_cast<char32_t>(Windows1252Char(static_cast<unsigned char>(c))));
    }
    // Line ends as a text file's read: CR LF becomes LF.
    size_t at = text.find("\r\n");
    if (at == std::string::npos)
        return text;
    // Each stretch up to the next CR LF moves down over the CRs left out.
    size_t kept = at;
    while (at != std::string::npos)
    {
        const size_t from = at + 1;
        at = text.find("\r\n", from + 1);
        const size_t to = at == std::string::npos ? text.size() : at;
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(from),
                  text.begin() + static_cast<std::ptrdiff_t>(to),
                  text.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += to - from;
    }
    text.resize(kept);
    return text;
}

} // namespace panlark
