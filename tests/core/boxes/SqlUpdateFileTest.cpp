// Update files of the support database, run line by line.
#include "core/boxes/SqlUpdateFile.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/DiagnosticsLog.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"

#include <wx/filefn.h>

#include <fstream>

namespace sql_update_file_test
{

using panlark::test::Rows;

namespace
{

// A data folder with its support database open, and files written into its Data folder.
class SqlUpdateFile : public panlark::test::CDataFolderTest
{
protected:
    wxString WriteDataFile(const wxString& name, const std::string& bytes)
    {
        const wxString path = panlark::JoinPath(context.Settings().GetDataFolder(), name);
        std::ofstream(panlark::ToFsPath(path), std::ios::binary) << bytes;
        return path;
    }
    wxString Log()
    {
        wxString text;
        const wxString path = panlark::DiagnosticsLogPath();
        return wxFileExists(path) && panlark::ReadWholeFile(path, text) ? text : wxString();
    }
};

} // namespace

TEST_F(SqlUpdateFile, RunsEachLineAndSkipsFailingAndEmptyOnes)
{
    WriteDataFile("update.upd", "CREATE TABLE Extra (Value INTEGER)\r\n"
                                "INSERT INTO Extra VALUES (1)\r\n"
                                "\r\n"
                                "INSERT INTO NoSuchTable VALUES (2)\r\n"
                                "INSERT INTO Extra VALUES (3)\r\n");
    EXPECT_EQ(panlark::RunSqlFile(context.Settings(), context.Support(), "update.upd"), 0);
    EXPECT_EQ(Rows(context.Support(), "SELECT Value FROM Extra ORDER BY Value"),
              (std::vector<wxString>{"1", "3"}))
        << "the lines after a failing and an empty one still run";
    EXPECT_TRUE(Log().Contains("update.upd: 3 of 5 lines run, 2 skipped")) << Log();

    // A file without a line runs nothing; one that is not there is reported.
    WriteDataFile("empty.upd", "");
    EXPECT_EQ(panlark::RunSqlFile(context.Settings(), context.Support(), "empty.upd"), -1);
    const wxString missing = panlark::JoinPath(context.Settings().GetDataFolder(), "missing.upd");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Failed to open " + missing);
    EXPECT_EQ(panlark::RunSqlFile(context.Settings(), context.Support(), "missing.upd"), 0);
    prompt.VerifyAllMet();

    // Lines end at a line feed, with or without a carriage return; the last needs no end.
    EXPECT_EQ(panlark::SqlFileLines("a\r\nb\nc"), (std::vector<wxString>{"a", "b", "c"}));
    EXPECT_EQ(panlark::SqlFileLines("a\r\n\r\nb\r\n"), (std::vector<wxString>{"a", "", "b"}));
}

} // namespace sql_update_file_test
