#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <concepts>
#include <string>
#include <vector>

namespace panlark
{

// Text to and from the UTF-8 that SQLite keeps, done directly for the many short texts of rows and
// statements. Text that cannot be converted is left to wxString's own conversions, which decide
// what becomes of it.
std::string Utf8Of(const wxString& text);
wxString TextFromUtf8(const char* bytes, size_t length);
// TextFromUtf8 into an existing text, which keeps the one copy.
void AssignUtf8(wxString& target, const char* bytes, size_t length);

} // namespace panlark

// One value bound to a '?' of an SQL statement. Every value that comes from outside the program
// reaches the database this way, never pasted into the SQL text.
class CDbValue
{
public:
    enum class Kind
    {
        Null,
        Integer,
        Real,
        Text,
        Blob,
    };

    CDbValue() = default;
    CDbValue(std::nullptr_t) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) CDbValue(T value)
        : m_kind(Kind::Integer), m_integer(static_cast<long long>(value))
    {
    }
    // Yes/no columns hold 0 or 1.
    CDbValue(bool value) : m_kind(Kind::Integer), m_integer(value ? 1 : 0) {}
    CDbValue(double value) : m_kind(Kind::Real), m_real(value) {}
    CDbValue(const wxString& value) : m_kind(Kind::Text), m_text(panlark::Utf8Of(value)) {}
    CDbValue(const char* value) : CDbValue(wxString::FromUTF8(value)) {}
    CDbValue(const wchar_t* value) : CDbValue(wxString(value)) {}

    // A value exactly as a database keeps it: a text's bytes as they stand (converted to nothing and
    // from nothing, so that bytes that are not UTF-8 stay what they were), and a blob.
    static CDbValue StoredText(std::string bytes);
    static CDbValue StoredBlob(std::string bytes);

    // A calendar date, stored as "YYYY-MM-DD"; an invalid date is stored as null.
    static CDbValue Date(const wxDateTime& date);
    // A date and time, stored as "YYYY-MM-DD HH:MM:SS"; an invalid one is stored as null.
    static CDbValue DateTime(const wxDateTime& dateTime);

    Kind GetKind() const { return m_kind; }
    long long GetInteger() const { return m_integer; }
    double GetReal() const { return m_real; }
    // The text as UTF-8, as SQLite takes it; the bytes of a blob.
    const std::string& GetTextUtf8() const { return m_text; }

    // The same kind and value (a text or blob byte for byte).
    bool operator==(const CDbValue& other) const = default;

private:
    Kind m_kind = Kind::Null;
    long long m_integer = 0;
    double m_real = 0.0;
    std::string m_text;
};

using CDbParams = std::vector<CDbValue>;

namespace panlark
{

// Dates as the databases store them: ISO 8601 text, in the "C" calendar whatever the locale.
wxString FormatIsoDate(const wxDateTime& date);
wxString FormatIsoDateTime(const wxDateTime& dateTime);
// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS" or the same with a 'T';
// an invalid date when the text is none of these.
wxDateTime ParseIsoDateTime(const wxString& text);

} // namespace panlark
