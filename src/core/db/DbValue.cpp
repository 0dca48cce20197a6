#include "core/db/DbValue.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace panlark
{

std::string Utf8Of(const wxString& text)
{
#if wxUSE_UNICODE_WCHAR
    const wchar_t* units = text.wx_str();
    const size_t count = text.length();
    size_t ascii = 0;
    while (ascii < count && static_cast<std::uint32_t>(units[ascii]) < 0x80)
        ++ascii;
    if (ascii == count)
        return std::string(units, units + count);
    // Room for the worst case (three bytes for a unit of two, four for a unit of four); trimmed at
    // the end.
    std::string utf8(count * (sizeof(wchar_t) == 2 ? 3 : 4), '\0');
    char* out = utf8.data();
    for (size_t i = 0; i < count; ++i)
    {
        std::uint32_t c = static_cast<std::uint32_t>(units[i]);
        if (c < 0x80)
        {
            *out++ = static_cast<char>(c);
            continue;
        }
        if constexpr (sizeof(wchar_t) == 2)
        {
            // A pair of surrogates is one character beyond the first 65536.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < count)
            {
                const std::uint32_t low = static_cast<std::uint32_t>(units[i + 1]);
                if (low >= 0xDC00 && low < 0xE000)
                {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
            return text.utf8_string();
        if (c < 0x800)
        {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
        }
        else if (c < 0x10000)
        {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        else
        {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    utf8.resize(static_cast<size_t>(out - utf8.data()));
    return utf8;
#else
    return text.utf8_string();
#endif
}

wxString TextFromUtf8(const char* bytes, size_t length)
{
    wxString text;
    AssignUtf8(text, bytes, length);
    return text;
}

#if wxUSE_UNICODE_WCHAR
namespace
{

// Decodes well-formed UTF-8 into units (room for length of them); false at anything else.
bool DecodeUtf8(const unsigned char* in, size_t length, wchar_t* units, size_t& count)
{
    count = 0;
    for (size_t i = 0; i < length;)
    {
        std::uint32_t c = in[i];
        if (c < 0x80)
        {
            units[count++] = static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        // The sequence's further bytes, and the smallest character it may carry: shorter forms
        // are not UTF-8.
        size_t extra = 0;
        std::uint32_t least = 0;
        if (c >= 0xC2 && c < 0xE0)
        {
            extra = 1;
            least = 0x80;
            c &= 0x1F;
        }
        else if (c >= 0xE0 && c < 0xF0)
        {
            extra = 2;
            least = 0x800;
            c &= 0x0F;
        }
        else if (c >= 0xF0 && c < 0xF5)
        {
            extra = 3;
            least = 0x10000;
            c &= 0x07;
        }
        else
        {
            return false;
        }
        if (i + extra >= length)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((in[i + k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (in[i + k] & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            return false;
        i += extra + 1;
        if constexpr (sizeof(wchar_t) == 2)
        {
            if (c >= 0x10000)
            {
                units[count++] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
                c = 0xDC00 + ((c - 0x10000) & 0x3FF);
            }
        }
        units[count++] = static_cast<wchar_t>(c);
    }
    return true;
}

} // namespace
#endif

void AssignUtf8(wxString& target, const char* bytes, size_t length)
{
#if wxUSE_UNICODE_WCHAR
    // Short texts are decoded on the stack, longer ones in a buffer of their own.
    wchar_t local[256];
    std::wstring heap;
    wchar_t* units = local;
    if (length > sizeof local / sizeof local[0])
    {
        heap.resize(length);
        units = heap.data();
    }
    size_t count = 0;
    if (DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), length, units, count))
        target.assign(units, count);
    else
        target = wxString::FromUTF8(bytes, length);
#else
    target = wxString::FromUTF8(bytes, length);
#endif
}

wxString FormatIsoDate(const wxDateTime& date)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.GetYear(),
                  static_cast<int>(date.GetMonth()) + 1, date.GetDay());
    return wxString::FromAscii(buffer);
}

wxString FormatIsoDateTime(const wxDateTime& dateTime)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", dateTime.GetYear(),
                  static_cast<int>(dateTime.GetMonth()) + 1, dateTime.GetDay(), dateTime.GetHour(),
                  dateTime.GetMinute(), dateTime.GetSecond());
    return wxString::FromAscii(buffer);
}

namespace
{

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar (month 1 to 12).
long long DaysFromCivil(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

// The local zone's offset from UTC at the moment, in seconds; false when it is not known.
bool OffsetAt(std::time_t moment, long& offset)
{
    std::tm parts{};
    if (!localtime_r(&moment, &parts))
        return false;
    offset = parts.tm_gmtoff;
    return true;
}

// The moment of a valid local date and time (month 1 to 12), as wxDateTime's constructor gives it.
wxDateTime LocalDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The offset from localtime_r, which reads the zone's rules once per process, where mktime
    // (under wxDateTime's own constructor) looks at the zone file on every call. A moment with the
    // same offset twelve hours either side is neither skipped nor doubled by a change of the
    // clocks, so that the offset is the one mktime would find; near a change mktime decides. The
    // constructor uses mktime for the years of time_t only (outside them, its own arithmetic),
    // and the first of them is left to it too.
    const long long asUtc =
        DaysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
    long guess = 0, before = 0, after = 0, at = 0;
    if (year >= 1971 && year <= 2037 && OffsetAt(static_cast<std::time_t>(asUtc), guess))
    {
        const auto moment = static_cast<std::time_t>(asUtc - guess);
        if (OffsetAt(moment, at) && OffsetAt(moment - 43200, before) && OffsetAt(moment + 43200, after) &&
            at == guess && before == guess && after == guess)
            return wxDateTime(moment);
    }
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Month(month - 1), year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

} // namespace

wxDateTime ParseIsoDateTime(const wxString& text)
{
    const std::string s = text.Strip(wxString::both).utf8_string();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char separator = 0;
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &consumed) != 3 || consumed != 10)
        return wxDateTime();
    if (s.size() > 10)
    {
        int timeConsumed = 0;
        const int fields = std::sscanf(s.c_str() + 10, "%c%2d:%2d%n:%2d%n", &separator, &hour, &minute,
                                       &timeConsumed, &second, &timeConsumed);
        if ((separator != ' ' && separator != 'T') || fields < 3 ||
            10 + timeConsumed != static_cast<int>(s.size()))
            return wxDateTime();
    }
    if (month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year) || hour > 23 || minute > 59 ||
        second > 59)
        return wxDateTime();
    return LocalDateTime(year, month, day, hour, minute, second);
}

} // namespace panlark

CDbValue CDbValue::StoredText(std::string bytes)
{
    CDbValue value;
    value.m_kind = Kind::Text;
    value.m_text = std::move(bytes);
    return value;
}

CDbValue CDbValue::StoredBlob(std::string bytes)
{
    CDbValue value;
    value.m_kind = Kind::Blob;
    value.m_text = std::move(bytes);
    return value;
}

CDbValue CDbValue::Date(const wxDateTime& date)
{
    if (!date.IsValid())
        return CDbValue();
    // Written straight as UTF-8: every recipe saved carries a date.
    const wxDateTime::Tm parts = date.GetTm();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, static_cast<int>(parts.mon) + 1,
                  parts.mday);
    CDbValue value;
    value.m_kind = Kind::Text;
    value.m_text = text;
    return value;
}

CDbValue CDbValue::DateTime(const wxDateTime& dateTime)
{
    if (!dateTime.IsValid())
        return CDbValue();
    return CDbValue(panlark::FormatIsoDateTime(dateTime));
}
