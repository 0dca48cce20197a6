#include "core/xml/XmlText.h"

#include <gtest/gtest.h>

namespace xml_text_test
{

// Texts as the parser leaves them: what they read as, and how many references named no character.
// The readers' own tables (HostileTextCostsNothing) take references through every file; these are
// the bytes no reference makes.
TEST(XmlText, EveryTextReadsAsCharactersWhateverItsBytes)
{
    const wxString replacement = wxString::FromUTF8("\xEF\xBF\xBD");
    struct Case
    {
        std::string raw;
        wxString read;
        int replaced;
    };
    const Case cases[] = {
        {"caf\xC3\xA9 &lt;b&gt; &quot;x&quot; &apos;", wxString::FromUTF8("caf\xC3\xA9 <b> \"x\" '"), 0},
        // References that end the text, or are cut short, stand as written.
        {"A &#65", "A &#65", 0},
        {"&#; &#x; &", "&#; &#x; &", 0},
        {"x&#65;&#x42;", "xAB", 0},
        {"&#x10FFFF;", wxString::FromUTF8("\xF4\x8F\xBF\xBF"), 0},
        {"&#x110000;&#1114112;", replacement + replacement, 2},
        // Bytes that are no UTF-8: a stray continuation byte, a lead byte cut short, an overlong
        // form, a code point past the last, and a half of a pair encoded as if it were a character
        // (three bytes, one replacement).
        {"a\x80z", "a" + replacement + "z", 0},
        {"a\xC3", "a" + replacement, 0},
        {"\xC0\xAF", replacement + replacement, 0},
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement, 0},
        {"\xED\xA0\x80!", replacement + "!", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.raw);
        panlark::CReplacedReferences replaced;
        EXPECT_EQ(panlark::ResolvedXmlText(c.raw, &replaced), c.read);
        EXPECT_EQ(replaced.count, c.replaced);
    }
    // Texts without references keep every "&" as it stands.
    EXPECT_EQ(panlark::XmlBytesText("&#0; &amp;"), "&#0; &amp;");
}

} // namespace xml_text_test
