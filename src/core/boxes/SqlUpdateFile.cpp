/*
 * Runs a text file of SQL statements on the support database. RunSqlFile has ReadSqlFile load the
 * bytes whole, cuts them with SqlFileLines, executes the lines in file order under one
 * CDbTransaction and then notes the tally in the diagnostics log. Since a line is a statement, a
 * statement cannot be spread over two lines.
 */
#include "core/boxes/SqlUpdateFile.h"

#include "core/boxes/DiagnosticsLog.h"
#include "core/db/ADODatabase.h"
#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/files/ReadLimits.h"
#include "core/files/TextFiles.h"
#include "core/prompt/UserPrompt.h"
#include "core/settings/ApplicationSettings.h"

#include <cstdio>
#include <memory>
#include <string>

namespace panlark
{

namespace
{

// The file's bytes, at most the limit of a document read whole; false when it cannot be read or
// is larger.
bool ReadSqlFile(const wxString& path, std::string& bytes)
{
    if (!CheckRegularFile(path).empty())
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.fn_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    {
        bytes.append(buffer, got);
        // Checked after each block, so an oversized file is given up at most one buffer past the
        // limit.
        if (bytes.size() > kReadLimits.documentBytes)
            return false;
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells the two apart.
    return !std::ferror(file.get());
}

} // namespace

std::vector<wxString> SqlFileLines(std::string_view bytes)
{
    std::vector<wxString> lines;
    size_t start = 0;
    while (start < bytes.size())
    {
        size_t end = bytes.find('\n', start);
        // For "A\n\nB" the starts are 0, 2 and 3, which gives "A", an empty line and "B".
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so RunSqlFile counts
        // such a line as skipped.
        lines.push_back(wxString::FromUTF8(line.data(), line.size()));
        start = next;
    }
    return lines;
}

int RunSqlFile(const CApplicationSettings& settings, CADODatabase& support, const wxString& fileName)
{
    const wxString path = JoinPath(settings.GetDataFolder(), fileName);
    std::string bytes;
    if (!ReadSqlFile(path, bytes))
    {
        CUserPrompt::Get().Error(wxString::Format("Failed to open %s", path));
        return 0;
    }
    const std::vector<wxString> lines = SqlFileLines(bytes);
    if (lines.empty())
        return -1;
    int skipped = 0;
    {
        // Thousands of small updates: one transaction, or each would wait for the disk.
        CDbTransaction transaction(support);
        for (const wxString& line : lines)
            if (line.Strip(wxString::both).empty() || support.Execute(line) != 1)
                ++skipped;
        // A failed commit keeps none of the updates, so every line counts as skipped and the note
        // says 0 were run.
        if (transaction.IsActive() && !transaction.Commit())
            skipped = static_cast<int>(lines.size());
    }
    AppendDiagnosticsNote(wxString::Format("%s: %d of %zu lines run, %d skipped", path,
                                           static_cast<int>(lines.size()) - skipped, lines.size(), skipped));
    return 0;
}

} // namespace panlark
