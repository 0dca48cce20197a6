#pragma once

#include "core/xml/Markup.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// The fields of an exchange document read through CMarkup, one element each, in the order the file
// format gives them: each search looks forward from the element found last, and an element that
// is not there leaves its field as it was. A number the field cannot hold is not kept (the field
// stays as it was) but named in `refused`, for the reader to report.
class CMarkupFieldReader
{
public:
    // No field of a recipe or a list holds a billion of anything, either way.
    static constexpr double kLargestNumber = 1e9;

    // A text longer than maxTextBytes (as the file holds it) is not read: it reads as empty and
    // is counted in longTexts.
    explicit CMarkupFieldReader(CMarkup& xml, std::size_t maxTextBytes = SIZE_MAX)
        : m_xml(xml), m_maxTextBytes(maxTextBytes)
    {
    }

    // The text of the next element of that name, entity references decoded; nothing when there is
    // none.
    std::optional<wxString> Data(const char* name);

    // The decimal number at the start of the element's text (0 when there is none), kept when it is
    // finite and below kLargestNumber either way.
    void Number(const char* name, double& field);

    // A whole number from `lowest` to the largest the field holds ("12", " -5 ", "3.0"). Any other
    // value is not kept, and the result is false; an empty element reads as 0.
    template <typename Whole>
    bool Integer(const char* name, Whole& field, std::int64_t lowest = std::numeric_limits<Whole>::min())
    {
        std::int64_t value = field;
        if (!ReadInteger(name, value, lowest, std::numeric_limits<Whole>::max()))
            return false;
        field = static_cast<Whole>(value);
        return true;
    }

    // What was not kept and why, one text each: "the number NAME value is out of range", "NAME value
    // is not a whole number from A to B".
    std::vector<wxString> refused;
    // The texts not read for their length.
    int longTexts = 0;

private:
    // The element's text as the document holds it (UTF-8), as Data finds it.
    std::optional<std::string> DataUtf8(const char* name);
    // True with the value when the element is a whole number in range (0 when it is empty) or is not
    // there (value unchanged); false, after naming it, for any other text.
    bool ReadInteger(const char* name, std::int64_t& value, std::int64_t lowest, std::int64_t highest);

    CMarkup& m_xml;
    std::size_t m_maxTextBytes;
};
