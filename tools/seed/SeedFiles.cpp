/*
 * Reads the seed tool's text and CSV files and reports what is wrong in them as a CSeedError that
 * names the place. ReadLines supplies the raw lines, and CCsvTable splits them into a header and
 * rows that keep their line numbers for later messages. Lookups go by column name through that
 * header.
 */
#include "SeedFiles.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace panlark::seed
{

void Fail(const std::filesystem::path& file, int line, const std::string& text)
{
    std::ostringstream message;
    message << file.string();
    if (line > 0)
        message << ':' << line;
    message << ": " << text;
    throw CSeedError(message.str());
}

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    // Binary mode passes every byte through unchanged, so the '\r' of a CRLF file is removed below
    // on every platform alike.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        Fail(file, 0, "cannot be read");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

namespace
{

std::vector<std::string> SplitCsvLine(const std::filesystem::path& file, int lineNumber,
                                      const std::string& line)
{
    // Starts with one empty field, so a line has one more field than it has separating commas:
    // "a,,b" gives three.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (quoted)
        {
            // Inside quotes a comma is plain text and a doubled quote stands for one, the extra
            // ++i stepping over the second: "a, ""b""" in quotes reads as a, "b".
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        }
        else if (c == '"')
            quoted = true;
        else if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    // Lines are split one at a time, so a quoted field cannot run on to the next line.
    if (quoted)
        Fail(file, lineNumber, "a quoted field is not closed");
    return fields;
}

bool IsSkipped(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

} // namespace

CCsvTable::CCsvTable(const std::filesystem::path& file) : m_file(file)
{
    const std::vector<std::string> lines = ReadLines(file);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // Counted before lines are skipped, so messages give the place in the file, not the row
        // number.
        const int lineNumber = static_cast<int>(i) + 1;
        if (IsSkipped(lines[i]))
            continue;
        std::vector<std::string> fields = SplitCsvLine(file, lineNumber, lines[i]);
        if (m_header.empty())
        {
            m_header = std::move(fields);
            continue;
        }
        // Get indexes a row by header position without a further check, so it depends on this one.
        if (fields.size() != m_header.size())
            Fail(file, lineNumber,
                 "has " + std::to_string(fields.size()) + " fields, the header names " +
                     std::to_string(m_header.size()));
        CCsvRow row;
        row.line = lineNumber;
        for (const std::string& field : fields)
            row.fields.push_back(wxString::FromUTF8(field));
        m_rows.push_back(std::move(row));
    }
    if (m_header.empty())
        Fail(file, 0, "has no header line");
}

size_t CCsvTable::Column(const std::string& name) const
{
    for (size_t i = 0; i < m_header.size(); ++i)
        if (m_header[i] == name)
            return i;
    // Fail does not return, so no value is needed after it.
    Fail(m_file, 0, "has no column \"" + name + "\"");
}

wxString CCsvTable::Get(const CCsvRow& row, const std::string& column) const
{
    wxString field = row.fields[Column(column)];
    return field.Trim(true).Trim(false);
}

bool ParseNumber(const std::string& text, double& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12" passes, while "12 g" and " 12" fail. After a failure
    // value may still have been changed, as "12 g" leaves 12 in it.
    return error == std::errc() && stop == end && begin != end;
}

} // namespace panlark::seed
