/*
 * Integers go through std::to_string, while floating-point values share DoubleToText, which
 * formats with std::to_chars and then restores a dropped decimal point.
 */
#include "core/db/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

wxString IntToText(int value)
{
    return wxString::FromAscii(std::to_string(value).c_str());
}

wxString LongToText(long value)
{
    return wxString::FromAscii(std::to_string(value).c_str());
}

wxString ULongToText(unsigned long value)
{
    return wxString::FromAscii(std::to_string(value).c_str());
}

wxString DoubleToText(double value, int digits)
{
    // Handled first, since the step that restores the point would turn these into "nan." and
    // "inf.".
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                      digits > 0 ? digits : 1);
    std::string text(buffer, result.ptr);
    // to_chars drops trailing zeros and the point with them; the point comes back.
    if (text.find('.') == std::string::npos)
    {
        // The point belongs before an exponent: 1e10 with 10 digits comes as "1e+10" and leaves as
        // "1.e+10".
        const auto exponent = text.find('e');
        if (exponent == std::string::npos)
            text += '.';
        else
            text = text.substr(0, exponent) + '.' + text.substr(exponent);
    }
    return wxString::FromAscii(text.c_str());
}

wxString FloatToText(float value)
{
    return DoubleToText(static_cast<double>(value), 10);
}
