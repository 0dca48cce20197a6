#pragma once

#include "core/files/ReadLimits.h"
#include "core/files/TextFiles.h"
#include "core/xml/XmlText.h"

#include <wx/string.h>

#include <pugixml.hpp>

#include <string>
#include <string_view>

// The XML documents the program exchanges (recipe files, shopping-list files, the handheld
// ingredient list) are read and written through this one class, because the peers that read
// them rely on its exact layout and on the way it walks a document.
//
// Writing: no XML declaration, no indentation; every element on a line of its own followed by
// CR LF; an element without a value in the empty form "<NAME/>"; an element with children as its
// start tag, CR LF, the children, its end tag; in element text only "&", "<" and ">" become
// entities (quotes and apostrophes stay as they are).
//
// Reading: the entities "&lt;", "&amp;", "&gt;", "&apos;", "&quot;" and numeric character
// references are decoded (ResolveXmlReferences: a reference to no character reads as U+FFFD),
// any other "&" is left as it stands, CDATA comes back unchanged and line ends inside texts are
// kept as they are (CR LF stays CR LF).
//
// Both walk the document with one position: a parent (the document itself at first), the current
// element among the parent's children, and a child position among the current element's
// children. A search never looks back: it runs forward from the current element among its later
// siblings, and when it finds nothing the position stays where it was.
class CMarkup
{
public:
    // Documents longer than this (in characters) are not read: they come from outside.
    static constexpr size_t kMaxDocumentLength = panlark::kReadLimits.documentBytes;

    CMarkup();
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;

    // Replaces the document with the one the text holds and puts the position at its top level.
    // False when the text is not well-formed XML or longer than kMaxDocumentLength; the
    // document is then empty.
    bool SetDoc(const wxString& text);
    // The same for a document's bytes: UTF-8 that holds no byte of no character (ValidXmlBytes),
    // parsed as they are, with no text made of them on the way; more than kMaxDocumentLength bytes
    // are not read.
    bool SetDocUtf8(std::string_view utf8);
    // The document in the written layout.
    wxString GetDoc() const;

    // Adds an element after the current one (as the last child of the parent when there is no
    // current element) and makes it the current element.
    void AddElem(std::string_view name, const wxString& value = wxString());
    // Adds an element as the last child of the current element and makes it the child position.
    // False when there is no current element.
    bool AddChildElem(std::string_view name, const wxString& value = wxString());

    // Moves to the next element of that name (of any name when empty) after the current element,
    // or from the parent's first child when there is none. Names are compared exactly.
    bool FindElem(std::string_view name = {});
    // The same among the current element's children, from the child position.
    bool FindChildElem(std::string_view name = {});
    // The current element becomes the parent and the child position the current element.
    bool IntoElem();
    // The parent becomes the current element again, and the current element the child position.
    bool OutOfElem();

    wxString GetTagName() const;
    // The text of the current element (of the child position): empty for an empty element and
    // for an element that has child elements.
    wxString GetData() const;
    wxString GetChildData() const;
    // The text of the current element as the document holds it once read: UTF-8, its references
    // resolved. For numbers and flags, which need no text made of them.
    std::string GetDataUtf8() const;
    // The length of the current element's text as the file holds it, in bytes, its references
    // unresolved: measured without copying the text.
    std::size_t GetDataSize() const;
    // An attribute of the current element; empty when it has none of that name.
    wxString GetAttrib(std::string_view name) const;

    // The references of the document that named no character.
    const panlark::CReplacedReferences& ReplacedReferences() const { return m_replaced; }

private:
    // Parses the bytes, the position at the top level; false, the document empty, when they are
    // none or not well-formed.
    bool Load(std::string_view utf8);

    pugi::xml_document m_doc;
    pugi::xml_node m_parent;
    pugi::xml_node m_main;
    pugi::xml_node m_child;
    panlark::CReplacedReferences m_replaced;
};

namespace panlark
{

// The bytes of a document for a file: Windows-1252, the code page of the files' Windows peers,
// with every character that code page lacks written as a numeric character reference ("&#8531;"),
// which the reader above turns back into the character.
std::string MarkupFileBytes(const wxString& document);

// Writes a document to a file in those bytes, replacing the file as WriteTextFile does (a file
// that cannot be written is reported with failureText and its path).
bool WriteMarkupFile(const wxString& document, const wxString& path,
                     const wxString& failureText = kCouldNotCreateFileIn);

// Reads a document file as ReadWholeFile reads text: UTF-8 when the bytes are valid UTF-8, else
// Windows-1252; end marks (zero bytes, Ctrl+Z) are no text, and *unread says what was left after
// one that no text follows (DecodeTextFileBytes). Only a regular file is read, and at most
// maxBytes of it: with cut, the bytes before the cap are read and *cut says whether it was
// reached; without it, a larger file is not read. A file that is not read: the user is told why
// (the path, ": " and the reason, captioned "Open"), and the result is false.
bool ReadMarkupFile(const wxString& path, wxString& text, bool* cut = nullptr,
                    std::size_t maxBytes = kReadLimits.documentBytes, CUnreadTail* unread = nullptr);

} // namespace panlark
