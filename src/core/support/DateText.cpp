/*
 * Builds date texts by walking a strftime-like pattern one character at a time, and steps a date
 * to the following day. FormatDateC takes its names from wxDateTime's English tables and its
 * padded numbers from TwoDigits, and it expands %x by calling itself with a fixed pattern. Neither
 * function keeps state between calls.
 */
#include "core/support/DateText.h"

#include <cstdio>

namespace panlark
{

namespace
{

wxString TwoDigits(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return wxString::FromAscii(buffer);
}

} // namespace

wxString FormatDateC(const wxDateTime& date, const wxString& pattern)
{
    if (!date.IsValid())
        return wxString();
    wxString text;
    for (auto c = pattern.begin(); c != pattern.end(); ++c)
    {
        auto field = c + 1;
        // A '%' that ends the pattern has no field letter after it, so it is copied as plain text:
        // "100%" stays "100%".
        if (*c != '%' || field == pattern.end())
        {
            text += *c;
            continue;
        }
        // Steps onto the field letter; the loop's own increment then passes it, so it isn't copied
        // a second time.
        c = field;
        switch ((*field).GetValue())
        {
        case 'A':
            text += wxDateTime::GetEnglishWeekDayName(date.GetWeekDay(), wxDateTime::Name_Full);
            break;
        case 'a':
            text += wxDateTime::GetEnglishWeekDayName(date.GetWeekDay(), wxDateTime::Name_Abbr);
            break;
        case 'B':
            text += wxDateTime::GetEnglishMonthName(date.GetMonth(), wxDateTime::Name_Full);
            break;
        case 'b':
            text += wxDateTime::GetEnglishMonthName(date.GetMonth(), wxDateTime::Name_Abbr);
            break;
        case 'd':
            text += TwoDigits(date.GetDay());
            break;
        case 'm':
            // wxDateTime numbers months from 0, so January gives 0 + 1 and is written "01".
            text += TwoDigits(static_cast<int>(date.GetMonth()) + 1);
            break;
        case 'Y':
            text << date.GetYear();
            break;
        case 'y':
            text += TwoDigits(date.GetYear() % 100);
            break;
        case 'x':
            text += FormatDateC(date, "%m/%d/%y");
            break;
        case '%':
            text += '%';
            break;
        default:
            text += '%';
            text += *field;
        }
    }
    return text;
}

wxDateTime NextDay(const wxDateTime& date)
{
    return date.GetDateOnly() + wxDateSpan::Day();
}

} // namespace panlark
