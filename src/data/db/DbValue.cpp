/*
 * Turns dates into fixed-layout ISO text for database values and reads such text back. Parsing
 * checks the layout first, then the ranges, and answers what it refuses with an invalid
 * wxDateTime, so callers must test for that.
 */
#include "data/db/DbValue.h"

#include <cstdio>

namespace panlark
{

wxString FormatIsoDate(const wxDateTime& date)
{
    char buffer[32];
    // wxDateTime counts months from 0, so January needs the added 1.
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

wxDateTime ParseIsoDateTime(const wxString& text)
{
    const std::string s = text.Strip(wxString::both).utf8_string();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char separator = 0;
    int consumed = 0;
    // Ten characters must be consumed, so "2024-3-5", which yields all three numbers from eight,
    // is refused.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &consumed) != 3 || consumed != 10)
        return wxDateTime();
    if (s.size() > 10)
    {
        int timeConsumed = 0;
        // The second %n overwrites the first only when seconds were read: " 12:30" consumes 6
        // characters, " 12:30:45" consumes 9. With " 12:30:" the count stays 6 while 7 characters
        // follow the date, so the length test refuses it.
        const int fields = std::sscanf(s.c_str() + 10, "%c%2d:%2d%n:%2d%n", &separator, &hour, &minute,
                                       &timeConsumed, &second, &timeConsumed);
        if ((separator != ' ' && separator != 'T') || fields < 3 ||
            10 + timeConsumed != static_cast<int>(s.size()))
            return wxDateTime();
    }
    // The month is tested first because GetNumberOfDays needs a valid one; 29 February 2023 then
    // fails against 28.
    if (month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year) || hour > 23 || minute > 59 ||
        second > 59)
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Month(month - 1), year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

} // namespace panlark

CDbValue CDbValue::Date(const wxDateTime& date)
{
    if (!date.IsValid())
        return CDbValue();
    return CDbValue(panlark::FormatIsoDate(date));
}

CDbValue CDbValue::DateTime(const wxDateTime& dateTime)
{
    if (!dateTime.IsValid())
        return CDbValue();
    return CDbValue(panlark::FormatIsoDateTime(dateTime));
}
