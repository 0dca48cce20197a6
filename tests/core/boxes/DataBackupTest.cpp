/*
 * Runs the data backup on real files in a temporary data folder and reads back what arrived in the
 * chosen target. A test queues the questions and messages it expects on the scripted prompt, in
 * the order they will come, then calls the backup and checks texts, plain files and databases. The
 * return value is 0 for success, cancel and failure alike, so outcomes are judged by the messages
 * and the files. Boxes are backed up while idle, during an open write, with a log beside them and
 * after damage.
 */
#include "core/boxes/DataBackup.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/db/DbTransaction.h"
#include "core/files/PartialFile.h"
#include "core/recipebox/BoxCheck.h"

#include <atomic>
#include <filesystem>

namespace data_backup_test
{

using panlark::JoinPath;
using panlark::test::ReadBytes;
using Answer = CUserPrompt::Answer;

namespace
{

namespace fs = std::filesystem;

// Matched as a part of a longer report when a damaged file is named, and as the whole message when
// the folder is missing, so the wording must agree to the letter, double space included.
const wxString kDataFailed =
    "Could not backup of \\Data directory.  Please make a backup manually of the \\Data directory.";
const wxString kBoxesFailed =
    "Could not backup of \\RBox directory.  Please make a backup manually of the \\RBox directory.";

// Puts a database and a plain file into both trees that are copied, Rbox and Data, so that a test
// can tell the two kinds of copy apart.
class Backup : public panlark::test::CDataFolderTest
{
protected:
    Backup()
    {
        // The recipe gets id 1; the write test deletes it by that id and inserts its own as 2.
        soups = MakeBox("Soups/Soups.crb", {"Leek soup"});
        temp.Write("My Panlark Recipes/Rbox/Soups/Pictures/leek.jpg", "leek picture");
        temp.Write("My Panlark Recipes/Data/welcome.htm", "<p>welcome</p>");
        // A path and no more: the folder does not exist until a backup makes it, which the cancel
        // test relies on.
        target = temp.File("backup");
    }

    wxString InTarget(const wxString& relative) const { return JoinPath(target, relative); }

    CDataBackup backup{context};
    wxString soups;
    wxString target;
};

TEST_F(Backup, TheOfferComesWhenTheRunCounterHolds98Or196)
{
    // The values next to 98 are there to catch a limit that is off by one, and 0 because it is a
    // multiple of 98 that must not ask.
    for (const int runs : {0, 1, 97, 98, 99, 196})
    {
        SCOPED_TRACE(runs);
        context.Settings().RC = runs;
        // Holds for the listed values, not as the full rule: 294 below, three times 98, brings the
        // question too.
        const bool due = runs == 98 || runs == 196;
        EXPECT_EQ(panlark::IsBackupDue(runs), due);
        if (due)
            prompt.ExpectMessage(Answer::No,
                                 "Would you like to make a backup copy of your Panlark recipe data now?");
        EXPECT_EQ(backup.OfferBackup(), 0);
        // Checked in each round, so that a question left unasked at 98 is reported there and not
        // met by a later count.
        prompt.VerifyAllMet();
    }
    // Two questions for six rounds: a dialog shown at 0, 1, 97 or 99 would raise the number.
    EXPECT_EQ(prompt.AllShown().size(), 2u);
    EXPECT_EQ(prompt.AllShown().front().caption, "Time for a backup?");

    // Yes runs the backup, which asks for its folder.
    context.Settings().RC = 294;
    // The folder question is answered with a cancel, so it must stay the last thing shown, with no
    // message after it.
    prompt.ExpectMessage(Answer::Yes, "backup copy").ExpectFolder(CUserPrompt::NoFolder());
    EXPECT_EQ(backup.OfferBackup(), 0);
    EXPECT_EQ(prompt.AllShown().back().caption, "Please select a backup folder location:");
}

TEST_F(Backup, ABackupOfTheDataFolderOpensAfterwardsEvenWhileABoxIsBeingWritten)
{
    // A write that has not been committed when the backup runs: the copy holds the box as it was.
    CRecipeDB writer;
    writer.SetDatabasePath(soups);
    ASSERT_TRUE(writer.Open(writer.GetConnectionString()));
    // Held by pointer so that the transaction spans the backup and can be ended right after it,
    // never committed.
    auto writing = std::make_unique<CDbTransaction>(writer);
    ASSERT_TRUE(writing->IsActive());
    // Both changes would show in the copy if they leaked: the insert as a second title, the delete
    // as a missing "Leek soup". The 1 means that the statement succeeded; it is not a row count,
    // as the insert of 2000 rows further down gives 1 too.
    ASSERT_EQ(writer.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (2, 'Half written')"), 1);
    ASSERT_EQ(writer.Execute("DELETE FROM Recipes WHERE RecipeID = 1"), 1);

    prompt.ExpectFolder(target).ExpectMessage(
        Answer::Ok, "Success!  Panlark's files have been backed up to " + target +
                        ".   We also strongly suggest you make occasional backup copies of this to removable "
                        "media, like a USB stick or an external disk.");
    EXPECT_EQ(backup.Backup(), 0);
    writing.reset();

    CRecipeDB copy;
    copy.SetDatabasePath(InTarget("Rbox/Soups/Soups.crb"));
    ASSERT_TRUE(copy.Open(copy.GetConnectionString()));
    EXPECT_EQ(copy.GetScalarString("SELECT Title FROM Recipes"), "Leek soup");
    EXPECT_EQ(copy.CountRecipes(), 1);
    CSupportDB support;
    // The context has the support database open during the backup, so its copy must be complete
    // enough to open by itself.
    EXPECT_TRUE(support.OpenSupportDatabase(InTarget("Data/support.csy")));
    EXPECT_TRUE(FileExists(InTarget("Data/cookbook_template_do_not_delete.crb")));
    EXPECT_EQ(ReadBytes(InTarget("Data/welcome.htm")), "<p>welcome</p>");
    EXPECT_EQ(ReadBytes(InTarget("Rbox/Soups/Pictures/leek.jpg")), "leek picture");
    // A rollback journal lying beside a copied database could be played back into it by SQLite at
    // the next open, which would change the copy.
    for (const auto& entry : fs::recursive_directory_iterator(panlark::ToFsPath(target)))
        EXPECT_FALSE(panlark::FromFsPath(entry.path().filename()).Contains("journal")) << entry.path();

    // Again into the same folder: files of the same names are replaced without a question.
    temp.Write("My Panlark Recipes/Rbox/Soups/Pictures/leek.jpg", "new leek picture");
    prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Success!");
    EXPECT_EQ(backup.Backup(), 0);
    EXPECT_EQ(ReadBytes(InTarget("Rbox/Soups/Pictures/leek.jpg")), "new leek picture");
}

TEST_F(Backup, ABoxLeftWithItsLogIsCopiedWhole)
{
    // The recipe the log holds is in the copy, which is one file.
    panlark::test::CopyAsLeftByAKilledProgram(soups, BoxPath("Stews"), "Pea soup");
    prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Success!");
    EXPECT_EQ(backup.Backup(), 0);
    CRecipeDB copy;
    copy.SetDatabasePath(InTarget("Rbox/Stews/Stews.crb"));
    ASSERT_TRUE(copy.Open(copy.GetConnectionString()));
    // "Leek soup" and the added "Pea soup" make two; a copy of the .crb file without its log would
    // hold one.
    EXPECT_EQ(copy.CountRecipes(), 2);
    // Closed before the look at the folder, because a connection in write-ahead mode keeps a -wal
    // file of its own while it is open.
    copy.Close();
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(InTarget("Rbox/Stews/Stews.crb-wal"))));
}

TEST_F(Backup, ABoxHalfWayThroughAWriteIsNotCopied)
{
    // So many changes that the writer puts them into the file before it commits, locking it.
    CRecipeDB writer;
    writer.SetDatabasePath(soups);
    ASSERT_TRUE(writer.Open(writer.GetConnectionString()));
    // With room for one page, SQLite has to write changed pages to the file early, and for that it
    // takes the exclusive lock and keeps it until the transaction ends. The small write of the
    // earlier test stays in memory and leaves readers alone.
    ASSERT_EQ(writer.Execute("PRAGMA cache_size = 1"), 1);
    // Declared after the writer and so destroyed before it, which ends the transaction while its
    // connection still exists.
    auto writing = std::make_unique<CDbTransaction>(writer);
    ASSERT_EQ(writer.Execute("DELETE FROM Recipes"), 1);
    // 200 titles of 4000 characters are about 800,000 bytes, far beyond the cache of one page.
    for (int id = 1; id <= 200; ++id)
        ASSERT_EQ(
            writer.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (?, ?)", {id, wxString('x', 4000)}),
            1);

    // One message for the boxes and none for Data: the two trees are reported apart, and
    // "Success!" must not follow.
    prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, kBoxesFailed);
    EXPECT_EQ(backup.Backup(), 0);
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(InTarget("Rbox/Soups/Soups.crb"))));
    EXPECT_TRUE(FileExists(InTarget("Data/support.csy")));
}

// A database file found damaged never takes the place of the copy a backup holds, perhaps the only
// whole one left: the copy stays byte for byte, the report names the damaged file with what was
// found, and the backup does not say it succeeded. Into a backup without a copy it is not copied.
TEST_F(Backup, ADamagedBoxOrSupportDatabaseNeverReplacesTheCopyTheBackupHolds)
{
    const wxString support = JoinPath(context.Settings().GetDataFolder(), "support.csy");
    // 2000 rows spread the table over several pages, since the damage below goes to its second
    // page.
    ASSERT_EQ(
        context.Support().Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                  "i < 2000) INSERT INTO Nutrients (NutrientID, Shrt_Desc, Energ_Kcal) "
                                  "SELECT i, 'Food number ' || i, i FROM n"),
        1);
    // Closed so that the context has no connection to the file when its bytes are overwritten from
    // outside.
    context.Support().Close();
    const wxString family = MakeBox("Family/Family.crb");
    panlark::test::MakeFullBox(family, 600);
    // This first backup runs while everything is whole; the bytes read after it are what the
    // second one must leave in place.
    prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, "Success!");
    EXPECT_EQ(backup.Backup(), 0);
    const std::string supportCopy = ReadBytes(InTarget("Data/support.csy"));
    const std::string familyCopy = ReadBytes(InTarget("Rbox/Family/Family.crb"));
    const std::string soupsCopy = ReadBytes(InTarget("Rbox/Soups/Soups.crb"));

    ASSERT_FALSE(panlark::test::OverwriteSecondPageOf(support, "Nutrients").empty());
    ASSERT_TRUE(panlark::test::OverwriteThreePagesOf(family, "Recipes"));
    // A box whose header was overwritten: SQLite reads no database in it at all.
    std::string soupsBytes = ReadBytes(soups);
    // SQLite recognises its files by the first 16 bytes. The replacement is equally long, so
    // nothing else in the file moves.
    soupsBytes.replace(0, 16, std::string(16, 'x'));
    panlark::test::Overwrite(soups, soupsBytes);

    prompt.ExpectFolder(target)
        .ExpectMessage(Answer::Ok, kDataFailed)
        .ExpectMessage(Answer::Ok, kBoxesFailed);
    EXPECT_EQ(backup.Backup(), 0);
    const std::vector<wxString> told = prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message);
    // The first entry is the success of the earlier backup; 1 is the Data report and 2 the report
    // on the boxes.
    ASSERT_EQ(told.size(), 3u);
    const wxString kept = " The backup keeps the copy of it that it held.";
    // The text stops at the opening bracket because what the check found follows there and is left
    // open.
    EXPECT_TRUE(told[1].Contains(support + ": it is damaged, and was not copied (")) << told[1];
    EXPECT_TRUE(told[1].Contains(kept)) << told[1];
    EXPECT_TRUE(told[2].Contains(family + ": it is damaged, and was not copied (")) << told[2];
    EXPECT_TRUE(told[2].Contains(soups +
                                 ": Panlark cannot read it as a database (it may be damaged), and it "
                                 "was not copied." +
                                 kept))
        << told[2];
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print whole database files.
    EXPECT_TRUE(ReadBytes(InTarget("Data/support.csy")) == supportCopy);
    EXPECT_TRUE(ReadBytes(InTarget("Rbox/Family/Family.crb")) == familyCopy);
    EXPECT_TRUE(ReadBytes(InTarget("Rbox/Soups/Soups.crb")) == soupsCopy);
    EXPECT_EQ(ReadBytes(InTarget("Rbox/Soups/Pictures/leek.jpg")), "leek picture") << "the rest is copied";
    for (const wxString& copy : {InTarget("Data/support.csy"), InTarget("Rbox/Family/Family.crb")})
    {
        // Never set, so the check runs to its end and its verdict covers the whole file.
        const std::atomic<bool> stop{false};
        EXPECT_EQ(panlark::CheckBoxWhole(copy, stop).verdict, panlark::CBoxCheckResult::Verdict::Whole)
            << copy;
    }

    // A backup that held no copy gets none of a damaged database; a file that is no database at all
    // is copied as it is.
    const wxString fresh = temp.File("fresh backup");
    prompt.ExpectFolder(fresh).ExpectMessage(Answer::Ok, kDataFailed).ExpectMessage(Answer::Ok, kBoxesFailed);
    EXPECT_EQ(backup.Backup(), 0);
    EXPECT_TRUE(prompt.AllShown().back().text.Contains(family + ": it is damaged, and was not copied ("));
    EXPECT_TRUE(prompt.AllShown().back().text.Contains(" The backup holds no copy of it."));
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(JoinPath(fresh, "Rbox/Family/Family.crb"))));
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(JoinPath(fresh, "Data/support.csy"))));
    // The same overwritten box that was held back above is copied here, as there is no earlier
    // copy it could replace.
    EXPECT_TRUE(ReadBytes(JoinPath(fresh, "Rbox/Soups/Soups.crb")) == soupsBytes);
    for (const auto& entry : fs::recursive_directory_iterator(panlark::ToFsPath(fresh)))
        EXPECT_FALSE(panlark::FromFsPath(entry.path().filename()).EndsWith(panlark::kPartialSuffix));
}

TEST_F(Backup, ATargetInsideTheDataFolderIsRefused)
{
    // The data folder itself, a folder below it that does not exist yet, and a roundabout path:
    // x/../Data leads back to Data.
    for (const wxString& inside :
         {dataFolder, JoinPath(recipeBoxFolder, "backup"), JoinPath(dataFolder, "x/../Data")})
    {
        prompt.ExpectFolder(inside).ExpectMessage(Answer::Ok, "Please choose a backup folder outside");
        EXPECT_EQ(backup.Backup(), 0);
    }
    // The refusal has to come before any folder is made, or a rejected choice would leave an empty
    // one among the boxes.
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(JoinPath(recipeBoxFolder, "backup"))));
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(JoinPath(dataFolder, "Rbox/Rbox"))));
    // The folder copy itself refuses folders inside one another, either way round.
    EXPECT_FALSE(panlark::BackupFolder(recipeBoxFolder, JoinPath(recipeBoxFolder, "Soups/copy")));
    // Here the source lies inside the target, the reverse of the call before.
    EXPECT_FALSE(panlark::BackupFolder(JoinPath(recipeBoxFolder, "Soups"), recipeBoxFolder));
}

TEST_F(Backup, EachFailedCopyIsToldOnItsOwnAndACancelledFolderQuestionEndsSilently)
{
    prompt.ExpectFolder(CUserPrompt::NoFolder());
    EXPECT_EQ(backup.Backup(), 0);
    EXPECT_FALSE(fs::exists(panlark::ToFsPath(target)));

    // Moving Data aside leaves that copy without a source; the boxes must still be copied, which
    // shows that one failure does not stop the other part.
    ASSERT_TRUE(wxRenameFile(context.Settings().GetDataFolder(), JoinPath(dataFolder, "Data.away")));
    prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, kDataFailed);
    EXPECT_EQ(backup.Backup(), 0);
    EXPECT_TRUE(FileExists(InTarget("Rbox/Soups/Soups.crb")));
    prompt.VerifyAllMet();

    ASSERT_TRUE(wxRenameFile(JoinPath(dataFolder, "Data.away"), context.Settings().GetDataFolder()));
    ASSERT_TRUE(wxRenameFile(recipeBoxFolder, JoinPath(dataFolder, "Rbox.away")));
    prompt.ExpectFolder(target).ExpectMessage(Answer::Ok, kBoxesFailed);
    EXPECT_EQ(backup.Backup(), 0);
    // Two messages for three backups: the cancelled one said nothing, and neither failed one added
    // a success.
    EXPECT_EQ(prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message),
              (std::vector<wxString>{kDataFailed, kBoxesFailed}));
}

} // namespace

} // namespace data_backup_test
