#include "core/boxes/DataBackup.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeBoxManagement.h"
#include "core/files/FileInfoArray.h"
#include "core/files/PartialFile.h"

namespace partial_copy_test
{

using panlark::JoinPath;
using panlark::PartialPathOf;

// What a kill leaves of the copies that make boxes (a new box from the template, a renamed box's
// folder) lies under the partial name only: it is no box in the lists, the backup passes it over,
// and the next copy to the same name removes it first.
TEST(NothingLostAtTheEdges, WhatAKilledBoxCopyLeftIsNeitherABoxNorKept)
{
    panlark::test::CDataFolder folder;
    const wxString family = folder.MakeBox("Family/Family.crb", {"Bread"});
    const wxString soups = folder.MakeBox("Soups/Soups.crb", {"Leek soup"});
    // A rename of Family to Broths killed during its copy, and a new box Stews killed during its
    // copy of the template.
    const wxString brothsFolder = JoinPath(folder.recipeBoxFolder, "Broths");
    const wxString cutCopy = JoinPath(PartialPathOf(brothsFolder), "Family.crb");
    folder.temp.Write(cutCopy.Mid(folder.temp.PathText().length() + 1), "SQLite format 3");
    const wxString stews = folder.BoxPath("Stews");
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(stews).GetPath()));
    folder.temp.Write(PartialPathOf(stews).Mid(folder.temp.PathText().length() + 1), "SQLite format 3");

    CRecipeBoxCommands commands(folder.context);
    CFileInfoArray boxes;
    commands.ScanRecipeBoxFiles(boxes);
    std::vector<wxString> listed;
    for (const CFileInfo& box : boxes)
        listed.push_back(box.GetFilePath());
    EXPECT_EQ(listed, (std::vector<wxString>{family, soups}));

    const wxString backup = folder.temp.File("backup");
    ASSERT_TRUE(panlark::BackupFolder(folder.recipeBoxFolder, backup));
    EXPECT_FALSE(wxFileName::Exists(PartialPathOf(JoinPath(backup, "Broths"))));
    EXPECT_FALSE(wxFileName::Exists(PartialPathOf(JoinPath(JoinPath(backup, "Stews"), "Stews.crb"))));

    ASSERT_TRUE(commands.OpenRecipeBox(soups));
    CRecipeBoxManagement management(folder.context);
    folder.prompt.ExpectBoxName(wxString("Broths"));
    ASSERT_TRUE(management.OnRenameRecipeBox(family));
    EXPECT_FALSE(wxFileName::Exists(PartialPathOf(brothsFolder)));
    EXPECT_TRUE(wxFileName::FileExists(folder.BoxPath("Broths")));

    folder.prompt.ExpectBoxName(wxString("Stews")).ExpectMessage(CUserPrompt::Answer::Yes, "already exists");
    ASSERT_TRUE(management.OnNewRecipeBox());
    folder.prompt.VerifyAllMet();
    EXPECT_FALSE(wxFileName::Exists(PartialPathOf(stews)));
    EXPECT_EQ(folder.context.RecipeBox().GetDatabasePath(), stews);
}

} // namespace partial_copy_test
