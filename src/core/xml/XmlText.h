#pragma once

#include <wx/string.h>

#include <pugixml.hpp>

#include <string>
#include <string_view>

// The one place where the references in the XML documents the program reads (exchange files,
// shopping lists, MasterCook XML, the recipe of a web page) become characters: the parser leaves
// them as the file wrote them.
namespace panlark
{

// What resolving texts met: references to no character a recipe box can hold.
struct CReplacedReferences
{
    int count = 0;
    // The first of them as the file wrote it.
    std::string first;
};

// The characters of a text with its references resolved: "&lt;", "&gt;", "&amp;", "&apos;",
// "&quot;", and numeric references ("&#233;", "&#xE9;"); any other "&" stands as written. A
// reference to no character a document may hold (0 and the other control characters but TAB, LF
// and CR, half of a surrogate pair alone, U+FFFE, U+FFFF, past U+10FFFF) reads as U+FFFD and is
// counted in *replaced; the rest of the text is kept. A high half followed at once by a
// low half reads as the one character the two make. Bytes that are not UTF-8 read as U+FFFD
// too: one for each byte, but one for the three bytes of an encoded half of a pair.
wxString ResolvedXmlText(std::string_view raw, CReplacedReferences* replaced = nullptr);

// Resolves, as ResolvedXmlText does, the references of every text and attribute value in a
// document that the parser read without resolving them (CDATA stays as written), and leaves
// them all valid UTF-8. What it replaced, for the report.
CReplacedReferences ResolveXmlReferences(pugi::xml_node document);

// The characters of a text that holds no references (CDATA, names, what the program wrote), with
// bytes that are not UTF-8 read as above.
wxString XmlBytesText(std::string_view utf8);
// The same bytes kept as bytes: valid UTF-8, what is no UTF-8 replaced as above.
std::string ValidXmlBytes(std::string_view utf8);

// The line a report gives a record in which references were replaced.
wxString ReplacedReferencesText(const wxString& name, const CReplacedReferences& replaced);

} // namespace panlark
