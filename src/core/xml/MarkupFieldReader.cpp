#include "core/xml/MarkupFieldReader.h"

#include "core/prompt/MessageValue.h"
#include "core/recipe/DecimalText.h"

#include <cmath>
#include <string>

std::optional<wxString> CMarkupFieldReader::Data(const char* name)
{
    if (!m_xml.FindElem(name))
        return std::nullopt;
    if (m_xml.GetDataSize() > m_maxTextBytes)
    {
        ++longTexts;
        return wxString();
    }
    return m_xml.GetData();
}

void CMarkupFieldReader::Number(const char* name, double& field)
{
    const std::optional<wxString> text = Data(name);
    if (!text)
        return;
    const std::string bytes = text->utf8_string();
    const double value = panlark::ReadDecimal(bytes);
    if (!panlark::BeginsWithNonFinite(bytes) && std::isfinite(value) && std::fabs(value) < kLargestNumber)
        field = value;
    else
        refused.push_back(
            wxString::Format("the number %s %s is out of range", name, panlark::MessageValue(*text)));
}

bool CMarkupFieldReader::ReadInteger(const char* name, std::int64_t& value, std::int64_t lowest,
                                     std::int64_t highest)
{
    const std::optional<wxString> text = Data(name);
    if (!text)
        return true;
    if (wxString(*text).Trim(true).Trim(false).empty())
    {
        value = 0;
        return true;
    }
    const std::optional<std::int64_t> whole = panlark::ReadWholeNumber(text->utf8_string());
    if (whole && *whole >= lowest && *whole <= highest)
    {
        value = *whole;
        return true;
    }
    refused.push_back(wxString::Format("%s %s is not a whole number from %lld to %lld", name,
                                       panlark::MessageValue(*text), static_cast<long long>(lowest),
                                       static_cast<long long>(highest)));
    return false;
}
