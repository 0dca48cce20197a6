/*
 * Checks an XML document class that is built and read through a moving position, and the functions
 * that carry its text to and from files. Writing tests compare the whole document string, so line
 * ends and the short empty form count as results. Reading tests load text with SetDoc, move with
 * FindElem, IntoElem and OutOfElem, and then look at the current element, so each step depends on
 * where the last one left the position. The file tests work in temporary folders.
 */
#include "core/xml/Markup.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace markup_test
{

namespace
{

TEST(Markup, WritesOneElementALineWithOnlyTheThreeEntities)
{
    CMarkup xml;
    xml.AddElem("ROOT");
    xml.IntoElem();
    xml.AddElem("TEXT", "Tom & \"Jerry\" <it's> @home");
    xml.AddElem("EMPTY");
    xml.AddElem("LIST");
    xml.IntoElem();
    // The line break inside the data must come out unchanged, apart from the one written after
    // each element.
    xml.AddElem("ITEM", "1\r\n2");
    xml.OutOfElem();
    xml.AddElem("NONE");
    xml.IntoElem(); // entered, but given no children: stays in the empty form
    xml.OutOfElem();
    xml.AddElem("LAST", "x");
    xml.OutOfElem();

    EXPECT_EQ(xml.GetDoc(), "<ROOT>\r\n"
                            "<TEXT>Tom &amp; \"Jerry\" &lt;it's&gt; @home</TEXT>\r\n"
                            "<EMPTY/>\r\n"
                            "<LIST>\r\n"
                            "<ITEM>1\r\n2</ITEM>\r\n"
                            "</LIST>\r\n"
                            "<NONE/>\r\n"
                            "<LAST>x</LAST>\r\n"
                            "</ROOT>\r\n");
}

TEST(Markup, AddsChildElementsToTheCurrentElement)
{
    CMarkup xml;
    xml.AddElem("ROOT");
    // ROOT is current after AddElem, so children go into it without IntoElem. The empty document
    // below has no current element to take one.
    ASSERT_TRUE(xml.AddChildElem("A", "1"));
    ASSERT_TRUE(xml.AddChildElem("B"));
    EXPECT_EQ(xml.GetDoc(), "<ROOT>\r\n<A>1</A>\r\n<B/>\r\n</ROOT>\r\n");

    CMarkup empty;
    EXPECT_FALSE(empty.AddChildElem("A"));
}

TEST(Markup, ReadsTheFiveEntitiesAndCharacterReferencesAndLeavesOtherAmpersands)
{
    CMarkup xml;
    // "&nbsp;" is none of the five entities and the "&" of "AT&T" starts no reference. Both must
    // load and stay as written.
    ASSERT_TRUE(xml.SetDoc("<R><T>&lt;&amp;&gt;&apos;&quot; &#233;&#x2153; &nbsp; AT&T</T>"
                           "<C><![CDATA[<b>&amp;</b>]]></C><L>a\r\nb</L><S>   </S><E/></R>"));
    ASSERT_TRUE(xml.FindElem("R"));
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem("T"));
    EXPECT_EQ(xml.GetData(), wxString::FromUTF8("<&>'\" é⅓ &nbsp; AT&T"));
    ASSERT_TRUE(xml.FindElem("C"));
    EXPECT_EQ(xml.GetData(), "<b>&amp;</b>");
    ASSERT_TRUE(xml.FindElem("L"));
    EXPECT_EQ(xml.GetData(), "a\r\nb");
    ASSERT_TRUE(xml.FindElem("S"));
    EXPECT_EQ(xml.GetData(), "   ");
    ASSERT_TRUE(xml.FindElem("E"));
    EXPECT_EQ(xml.GetData(), "");
    // Leaving from E makes its parent R current again, not a sibling.
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_EQ(xml.GetTagName(), "R");
    EXPECT_EQ(xml.GetData(), ""); // it has child elements
}

TEST(Markup, SearchesRunForwardOnlyAndAFailedSearchKeepsThePosition)
{
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc("<R><A>1</A><B>2</B><C>3</C><B>4</B></R>"));
    ASSERT_TRUE(xml.FindElem());
    ASSERT_TRUE(xml.IntoElem());
    ASSERT_TRUE(xml.FindElem()); // any name: the first child
    EXPECT_EQ(xml.GetTagName(), "A");
    ASSERT_TRUE(xml.FindElem("C"));
    EXPECT_FALSE(xml.FindElem("A")); // before the current element: not seen
    EXPECT_FALSE(xml.FindElem("b")); // names compare exactly
    EXPECT_EQ(xml.GetData(), "3");
    // The search goes on from C, so it finds the second B, with "4"; the B holding "2" was passed
    // on the way to C.
    ASSERT_TRUE(xml.FindElem("B"));
    EXPECT_EQ(xml.GetData(), "4");
    EXPECT_FALSE(xml.FindElem());
    EXPECT_EQ(xml.GetData(), "4");
}

TEST(Markup, StepsIntoAndOutOfElementsAndFindsChildren)
{
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc("<?xml version=\"1.0\"?><!-- note --><R k=\"v\"><L><I>1</I><I>2</I></L><Z/></R>"));
    EXPECT_FALSE(xml.IntoElem());  // no current element yet
    EXPECT_FALSE(xml.OutOfElem()); // already at the top
    // The first search steps over the XML declaration and the comment to reach R.
    ASSERT_TRUE(xml.FindElem("R"));
    EXPECT_EQ(xml.GetAttrib("k"), "v");
    EXPECT_EQ(xml.GetAttrib("missing"), "");
    ASSERT_TRUE(xml.FindChildElem("L"));
    EXPECT_EQ(xml.GetChildData(), "");
    ASSERT_TRUE(xml.IntoElem()); // the child position becomes the current element
    EXPECT_EQ(xml.GetTagName(), "L");
    ASSERT_TRUE(xml.FindChildElem("I"));
    // The child position moves on with each call: the first finds "1", the second "2". The failed
    // third search leaves it there, which is why IntoElem then enters the second I.
    ASSERT_TRUE(xml.FindChildElem("I"));
    EXPECT_EQ(xml.GetChildData(), "2");
    EXPECT_FALSE(xml.FindChildElem("I"));
    ASSERT_TRUE(xml.IntoElem());
    EXPECT_EQ(xml.GetData(), "2");
    ASSERT_TRUE(xml.OutOfElem());
    ASSERT_TRUE(xml.FindElem("Z")); // the search goes on after L
    ASSERT_TRUE(xml.OutOfElem());
    EXPECT_EQ(xml.GetTagName(), "R");
}

TEST(Markup, RefusesWhatIsNotWellFormed)
{
    CMarkup xml;
    // In turn: nothing at all, text without an element, an unclosed child, an unclosed root, an
    // end tag of another name, and an attribute value without quotes.
    for (const char* text : {"", "just some words", "<R><A></R>", "<R>", "<R></S>", "<R a=1/>"})
        EXPECT_FALSE(xml.SetDoc(text)) << text;
    EXPECT_FALSE(xml.FindElem());
    EXPECT_EQ(xml.GetDoc(), "");

    // The run of x alone fills the limit, so the seven characters of the two tags take the text
    // over it.
    const wxString tooLong = "<R>" + wxString('x', CMarkup::kMaxDocumentLength) + "</R>";
    EXPECT_FALSE(xml.SetDoc(tooLong));
}

TEST(Markup, FileBytesAreWindows1252WithReferencesForTheRest)
{
    // Windows-1252 has one byte each for è (E8), € (80) and ½ (BD). It has none for ⅓, U+2153,
    // which becomes its decimal number, 8531.
    EXPECT_EQ(panlark::MarkupFileBytes(wxString::FromUTF8("<A>Crème € ½ ⅓</A>\r\n")),
              "<A>Cr\xE8me \x80 \xBD &#8531;</A>\r\n");

    // What the references stand for comes back on reading.
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc(wxString::FromUTF8("<A>&#8531; cup</A>")));
    ASSERT_TRUE(xml.FindElem("A"));
    EXPECT_EQ(xml.GetData(), wxString::FromUTF8("⅓ cup"));
}

TEST(Markup, FilesAreWrittenInWindows1252AndReadInEitherEncoding)
{
    panlark::test::CTempDir folder;
    const wxString document = wxString::FromUTF8("<A>Crème ⅓</A>\r\n");
    const wxString written = folder.File("written.xml");
    ASSERT_TRUE(panlark::WriteMarkupFile(document, written));
    EXPECT_EQ(panlark::test::ReadBytes(written), "<A>Cr\xE8me &#8531;</A>\r\n");

    // A file of a peer may be UTF-8 and end in zero bytes; line ends are read as XML reads them.
    const wxString utf8 = folder.Write("utf8.xml", std::string("<A>Cr\xC3\xA8me &#8531;</A>\r\n\0\0", 25));
    for (const wxString& path : {written, utf8})
    {
        wxString text;
        ASSERT_TRUE(panlark::ReadMarkupFile(path, text)) << path;
        // Reading decodes bytes but leaves "&#8531;" for the parser to resolve. CR LF has become
        // LF, and the two zero bytes ending the UTF-8 file are gone.
        EXPECT_EQ(text, wxString::FromUTF8("<A>Crème &#8531;</A>\n")) << path;
    }
}

TEST(Markup, AFileTooLargeIsNotRead)
{
    panlark::test::CTempDir folder;
    const wxString path = folder.Write("large.xml", "<A>");
    // Growing the file to one byte over the limit avoids building a text of that size in memory.
    std::filesystem::resize_file(folder.Path() / "large.xml", CMarkup::kMaxDocumentLength + 1);
    panlark::test::CScriptedPrompt prompt;
    // The expected message is set up before the read, since the refusal is reported during that
    // call.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "too large");
    wxString text = "before";
    EXPECT_FALSE(panlark::ReadMarkupFile(path, text));
    // A refused file must leave the caller's text as it was.
    EXPECT_EQ(text, "before");
}

} // namespace

} // namespace markup_test
