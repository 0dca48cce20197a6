#pragma once

#include <wx/string.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Readers for the data files the seed tool builds the shipped databases from. A file that does not
// read as expected throws CSeedError with the file, the line and what is wrong, and the build
// stops there.
namespace panlark::seed
{

class CSeedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// "file:line: text", as compilers report, so that editors can jump to the place.
[[noreturn]] void Fail(const std::filesystem::path& file, int line, const std::string& text);

// The lines of a text file, without their line ends (LF or CRLF).
std::vector<std::string> ReadLines(const std::filesystem::path& file);

// A CSV table: the first row that is not a comment names the columns, the others are the data.
// Lines that start with '#' and blank lines are skipped; fields may be quoted ("a, b") with ""
// for a quote inside. Texts are UTF-8.
struct CCsvRow
{
    int line = 0;
    std::vector<wxString> fields;
};

class CCsvTable
{
public:
    // Reads the file; every data row must have as many fields as the header names.
    explicit CCsvTable(const std::filesystem::path& file);

    const std::filesystem::path& File() const { return m_file; }
    const std::vector<CCsvRow>& Rows() const { return m_rows; }
    // The index of a column; throws when the header has no such column.
    size_t Column(const std::string& name) const;
    // The field of a column in a row, trimmed.
    wxString Get(const CCsvRow& row, const std::string& column) const;

private:
    std::filesystem::path m_file;
    std::vector<std::string> m_header;
    std::vector<CCsvRow> m_rows;
};

// A number in the "C" locale, whatever the user's locale; false when the text is not one whole.
bool ParseNumber(const std::string& text, double& value);

} // namespace panlark::seed
