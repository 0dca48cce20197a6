/*
 * Takes named elements from a CMarkup and converts them to text or numbers. Every read moves the
 * markup's one position forward, so fields must be asked for in document order; a refused value is
 * recorded and reading can go on behind it.
 */
#include "core/xml/MarkupFieldReader.h"

#include "core/prompt/MessageValue.h"
#include "core/recipe/DecimalText.h"

#include <cmath>
#include <string>

std::optional<wxString> CMarkupFieldReader::Data(const char* name)
{
    if (!m_xml.FindElem(name))
        return std::nullopt;
    // Measured before any text is copied. The element counts as passed all the same, and the empty
    // text, unlike nullopt, tells the caller that it was there.
    if (m_maxTextBytes != SIZE_MAX && m_xml.GetDataSize() > m_maxTextBytes)
    {
        ++longTexts;
        return wxString();
    }
    return m_xml.GetData();
}

std::optional<std::string> CMarkupFieldReader::DataUtf8(const char* name)
{
    if (!m_xml.FindElem(name))
        return std::nullopt;
    if (m_maxTextBytes != SIZE_MAX && m_xml.GetDataSize() > m_maxTextBytes)
    {
        ++longTexts;
        return std::string();
    }
    return m_xml.GetDataUtf8();
}

void CMarkupFieldReader::Number(const char* name, double& field)
{
    const std::optional<std::string> bytes = DataUtf8(name);
    if (!bytes)
        return;
    const double value = panlark::ReadDecimal(*bytes);
    // The limit itself is excluded: 999999999 is kept, 1000000000 is refused.
    if (!panlark::BeginsWithNonFinite(*bytes) && std::isfinite(value) && std::fabs(value) < kLargestNumber)
        field = value;
    else
        refused.push_back(wxString::Format("the number %s %s is out of range", name,
                                           panlark::MessageValue(panlark::XmlBytesText(*bytes))));
}

bool CMarkupFieldReader::ReadInteger(const char* name, std::int64_t& value, std::int64_t lowest,
                                     std::int64_t highest)
{
    const std::optional<std::string> bytes = DataUtf8(name);
    if (!bytes)
        return true;
    // Blank as a text trims to nothing: white space of ASCII alone.
    if (bytes->find_first_not_of(" \t\n\v\f\r") == std::string::npos)
    {
        // Zero is given without the range test, so an empty element reads as 0 even where `lowest`
        // is 1.
        value = 0;
        return true;
    }
    const std::optional<std::int64_t> whole = panlark::ReadWholeNumber(*bytes);
    if (whole && *whole >= lowest && *whole <= highest)
    {
        value = *whole;
        return true;
    }
    refused.push_back(wxString::Format("%s %s is not a whole number from %lld to %lld", name,
                                       panlark::MessageValue(panlark::XmlBytesText(*bytes)),
                                       static_cast<long long>(lowest), static_cast<long long>(highest)));
    return false;
}
