/*
 * Runs the commands that make, rename and delete recipe boxes against files in a test data folder,
 * and checks what they leave on disk, in the settings, in the plan and list references and in the
 * recorded hook calls. A test makes its boxes, queues the user's answers on the prompt and then
 * runs a command, which takes the answers in the order they were queued. Both command objects
 * share the fixture's context, so a box opened through one is the open box that the other must
 * respect. The name rules are also checked directly, as a table without a prompt.
 */
#include "core/boxes/RecipeBoxManagement.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeBoxName.h"

#include <algorithm>
#include <filesystem>

namespace recipe_box_management_test
{

using panlark::BoxNameKind;
using panlark::JoinPath;
using panlark::test::CScriptedPrompt;
using Answer = CUserPrompt::Answer;
using Kind = CScriptedPrompt::Kind;

namespace
{

namespace fs = std::filesystem;

// Expected word for word in the table of name rules; the tests that go through the prompt give
// only a piece of a message, such as "special characters".
const wxString kSpecialCharacters =
    "Sorry, you've used one or more special characters (',,/, etc.) that are not permitted\n"
    "in recipe box names.  Please try again using just letters and numbers.";
const wxString kLettersAndNumbers = "Please use only letters, numbers, or spaces in your recipe box name";

// True for a folder as well as a file, which the checks on whole box folders rely on.
bool Exists(const wxString& path)
{
    return fs::exists(panlark::ToFsPath(path));
}

// Counts through a connection of its own, so a box can be checked whether or not it is the one
// open in the context. A box that cannot be opened gives -1, which no expected count matches, so
// it is not mistaken for an empty box with 0.
int RecipeCount(const wxString& boxPath)
{
    CRecipeDB box;
    box.SetDatabasePath(boxPath);
    if (!box.Open(box.GetConnectionString()))
        return -1;
    return box.CountRecipes();
}

// The base class is constructed first, so context exists by the time the two members are built on
// it.
class BoxManagement : public panlark::test::CDataFolderTest
{
protected:
    CRecipeBoxManagement management{context};
    CRecipeBoxCommands commands{context};
};

// The two kinds differ in more than their message: "#" passes for a new box but not for a rename,
// and only a rename takes the ending off the text left in the field.
TEST_F(BoxManagement, NameRules)
{
    struct Case
    {
        BoxNameKind kind;
        const char* typed;
        bool accepted;
        const char* name; // when accepted
        // The text the field holds after the check. "Soups.crb" stays as typed for a new box,
        // while "a/b.crb" becomes "a/b" for a rename; outer spaces stay in both.
        const char* field;
        // Empty for an accepted name, and also for a blank one, which is refused without a
        // message. " .crb" counts as blank, since only a space is left once the ending is gone;
        // "...crb" leaves ".." and does get a message.
        wxString message;
    };
    const BoxNameKind New = BoxNameKind::New;
    const BoxNameKind Rename = BoxNameKind::Rename;
    const Case cases[] = {
        {New, "Soups", true, "Soups", "Soups", ""},
        {New, "Soups.crb", true, "Soups", "Soups.crb", ""},
        {New, "Mom & Dad #2", true, "Mom & Dad #2", "Mom & Dad #2", ""}, // # is allowed for a new box
        {New, "Mom's", false, "", "Mom's", kSpecialCharacters},
        {New, "a/b", false, "", "a/b", kSpecialCharacters},
        {New, "a\\b", false, "", "a\\b", kSpecialCharacters},
        {New, "*", false, "", "*", kSpecialCharacters}, // would be taken for a pattern
        {New, "", false, "", "", ""},
        {New, "  ", false, "", "  ", ""},
        {New, ".crb", false, "", ".crb", ""},
        {New, "..", false, "", "..", kSpecialCharacters},
        {New, "...crb", false, "", "...crb", kSpecialCharacters},
        {Rename, "  Broths ", true, "Broths", "  Broths ", ""},
        {Rename, "Broths.CRB", true, "Broths", "Broths", ""},
        {Rename, "No #1", false, "", "No #1", kLettersAndNumbers},
        {Rename, "<b> \"x\"", false, "", "<b> \"x\"", kLettersAndNumbers},
        {Rename, "a/b.crb", false, "", "a/b", kLettersAndNumbers},
        {Rename, "what?", false, "", "what?", kLettersAndNumbers},
        {Rename, " .crb", false, "", " ", ""},
        {Rename, ".", false, "", ".", kLettersAndNumbers},
    };
    for (const Case& c : cases)
    {
        // The rows share the same checks below, so a failure needs the typed text to tell which
        // row it came from.
        SCOPED_TRACE(c.typed);
        const panlark::CRecipeBoxNameCheck check = panlark::ValidateRecipeBoxName(c.kind, c.typed);
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.name, c.accepted ? c.name : "");
        EXPECT_EQ(check.fieldText, c.field);
        EXPECT_EQ(check.message, c.message);
    }
}

// The command keeps asking in a loop, and only the cancelled prompt, scripted as std::nullopt,
// ends it.
TEST_F(BoxManagement, ARefusedNameIsAskedForAgainUntilCancelled)
{
    prompt.ExpectBoxName(wxString("a/b"))
        .ExpectMessage(Answer::Ok, "special characters")
        .ExpectBoxName(wxString(""))
        .ExpectBoxName(std::nullopt);
    EXPECT_FALSE(management.OnNewRecipeBox());

    // The field shows the refused text again; an empty name is asked again without a word.
    std::vector<wxString> fields;
    for (const auto& shown : prompt.AllShown())
        if (shown.kind == Kind::BoxName)
            fields.push_back(shown.text);
    // Three prompts were shown: the first starts empty, the second holds the refused "a/b", and
    // the third holds the empty text typed into the second.
    EXPECT_EQ(fields, (std::vector<wxString>{"", "a/b", ""}));
    // The folder for a box must not be made before its name is accepted, or a cancel would leave
    // an empty one here.
    EXPECT_TRUE(fs::is_empty(panlark::ToFsPath(recipeBoxFolder)));
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(BoxManagement, ANewBoxIsACopyOfTheTemplateInItsOwnFolderAndOpens)
{
    {
        // Marks the template, so that the new box shows whose copy it is.
        CRecipeDB templateBox;
        templateBox.SetDatabasePath(templatePath);
        ASSERT_TRUE(templateBox.Open(templateBox.GetConnectionString()));
        ASSERT_EQ(templateBox.Execute("INSERT INTO NutrientKeyword (ID, KeywordText) VALUES (1, 'template')"),
                  1);
    }
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    // Opening Family has made hook calls of its own; without this the counts of exactly one call
    // below would include them.
    hooks.calls.clear();

    // Typed with the ending, which must not be doubled: the file is Soups.crb, not Soups.crb.crb.
    prompt.ExpectBoxName(wxString("Soups.crb"));
    ASSERT_TRUE(management.OnNewRecipeBox());

    const wxString soups = BoxPath("Soups");
    // Spells the path out part by part, so that the checks built on BoxPath rest on the real
    // layout of the folder.
    EXPECT_EQ(soups, JoinPath(JoinPath(JoinPath(dataFolder, "Rbox"), "Soups"), "Soups.crb"));
    EXPECT_TRUE(FileExists(soups));
    EXPECT_TRUE(
        fs::is_directory(panlark::ToFsPath(JoinPath(JoinPath(recipeBoxFolder, "Soups"), "Pictures"))));
    CRecipeDB& box = context.RecipeBox();
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(box.GetDatabasePath(), soups);
    EXPECT_EQ(context.Settings().CookbookPath, soups);
    EXPECT_NEAR(box.GetDBVersion(), 1.1, 1e-9);
    EXPECT_EQ(box.CountRecipes(), 0);
    // Only the marked template holds this row, so finding it proves a copy was made rather than a
    // box built from the program's own layout.
    EXPECT_EQ(box.GetScalarString("SELECT KeywordText FROM NutrientKeyword"), "template");
    // The new box has no recipes, so the current recipe must carry -1 and not the id of one from
    // the box open before.
    EXPECT_EQ(context.CurrentRecipe().RecipeID, -1);
    EXPECT_EQ(hooks.CallsStartingWith("ShowAllByRecency").size(), 1u);
    EXPECT_EQ(hooks.CallsStartingWith("ShowRecipe").size(), 1u);
    EXPECT_EQ(hooks.boxGroup, (std::vector<panlark::CRecipeBoxBarItem>{{"Family", 12}, {"Soups", 12}}));
    EXPECT_EQ(RecipeCount(family), 1) << "the box open before is left as it was";

    // Without a template the program's own layout makes the box.
    ASSERT_TRUE(wxRemoveFile(templatePath));
    prompt.ExpectBoxName(wxString("Stews"));
    ASSERT_TRUE(management.OnNewRecipeBox());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), BoxPath("Stews"));
    // The same version as the copy of the template above, so both ways of making a box agree.
    EXPECT_NEAR(context.RecipeBox().GetDBVersion(), 1.1, 1e-9);
}

TEST_F(BoxManagement, AnExistingNameAsksOverwriteIt)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    const wxString soups = MakeBox("Soups/Soups.crb", {"Leek soup", "Pea soup"});
    const wxString picture = temp.Write("My Panlark Recipes/Rbox/Soups/Pictures/leek.jpg", "jpeg");
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    // Each call adds one reference to the plan and one to the list, which is why a single id comes
    // back twice: id 2 is read back as {2, 2}.
    AddReferences(soups, 2);
    AddReferences(family, 1);
    hooks.calls.clear();

    // No: nothing changes, and the open box stays open.
    prompt.ExpectBoxName(wxString("Soups"))
        .ExpectMessage(Answer::No,
                       "Warning:  A recipe box with that name already exists.  Its 2 recipes will "
                       "be deleted.  Overwrite it?");
    EXPECT_FALSE(management.OnNewRecipeBox());
    EXPECT_EQ(RecipeCount(soups), 2);
    EXPECT_TRUE(context.RecipeBox().IsOpen());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(ReferencedIds(soups), (std::vector<int>{2, 2}));

    // Yes: the box is emptied; its pictures stay. The plan and the list forget its recipes, whose
    // ids the new box's recipes take.
    prompt.ExpectBoxName(wxString("Soups")).ExpectMessage(Answer::Yes, "Overwrite it?");
    EXPECT_TRUE(management.OnNewRecipeBox());
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), soups);
    EXPECT_EQ(RecipeCount(soups), 0);
    EXPECT_TRUE(Exists(picture));
    EXPECT_TRUE(ReferencedIds(soups).empty());
    // Family's references use ids of their own box; clearing by recipe id without the box path
    // could take them too.
    EXPECT_EQ(ReferencedIds(family), (std::vector<int>{1, 1}));
    // The references on disk have changed, so the shopping list has to be read again, and once is
    // enough.
    EXPECT_EQ(hooks.CallsStartingWith("ReloadShoppingList").size(), 1u);
}

// A box that cannot be made leaves the program on the box it had: still open, listed, named by the
// settings, and no half-made folder is left under the new name.
TEST_F(BoxManagement, ABoxThatCannotBeMadeKeepsTheOpenBoxAndTheSettings)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    // A file stands where a box's folder would be made.
    const wxString blocked = temp.Write("My Panlark Recipes/Rbox/Blocked", "not a folder");
    struct Case
    {
        wxString name;
        // The overwrite question comes up for Blocked although a plain file stands there and not a
        // box: the name is taken either way. The overlong name matches nothing on disk, so it goes
        // straight to the failure message.
        bool asksOverwrite;
    };
    const Case cases[] = {
        {wxString('a', 300), false}, // longer than a file name may be
        {"Blocked", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name.Left(20));
        hooks.calls.clear();
        prompt.ExpectBoxName(c.name);
        if (c.asksOverwrite)
            prompt.ExpectMessage(Answer::Yes, "Overwrite it?");
        // The expected text stops after the colon, because the reason that follows depends on the
        // system.
        prompt.ExpectMessage(Answer::Ok, "Sorry, could not make the recipe box " + c.name + ": ");
        EXPECT_FALSE(management.OnNewRecipeBox());
        // Checked inside the loop, so that an answer left over from one row is reported there and
        // not used up by the next.
        prompt.VerifyAllMet();

        EXPECT_TRUE(context.RecipeBox().IsOpen());
        EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
        EXPECT_EQ(context.Settings().CookbookPath, family);
        EXPECT_TRUE(hooks.CallsStartingWith("ClearResultList").empty()) << "the list still shows the box";
        EXPECT_EQ(RecipeCount(family), 1);
    }
    std::vector<wxString> left;
    for (const auto& entry : fs::directory_iterator(panlark::ToFsPath(recipeBoxFolder)))
        left.push_back(wxString::FromUTF8(entry.path().filename().string()));
    // A directory iterator gives entries in no set order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<wxString>{"Blocked", "Family"}));
    EXPECT_TRUE(FileExists(blocked));
}

TEST_F(BoxManagement, RenamingMovesThePlanAndListReferencesAndNothingElse)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    const wxString soups = MakeBox("Soups/Soups.crb", {"Leek soup", "Pea soup"});
    temp.Write(wxString("My Panlark Recipes/Rbox/Soups/Pictures/leek.jpg"), "jpeg");
    // Paths that only look like the box's: a longer one, one of other letter case, a pattern.
    const wxString others[] = {family, soups + ".old",
                               JoinPath(JoinPath(recipeBoxFolder, "soups"), "soups.crb"),
                               JoinPath(JoinPath(recipeBoxFolder, "Soup_"), "Soup_.crb")};
    AddReferences(soups, 1);
    AddReferences(soups, 2);
    // Each of these must keep its rows, read back as {7, 7}. Only an exact comparison of the whole
    // path spares them all: read as a LIKE pattern, for example, "Soup_" would match "Soups",
    // since _ stands for any one character.
    for (const wxString& other : others)
        AddReferences(other, 7);
    // Both settings point into the folder about to move: one at the box file itself, the other at
    // a folder beside it. Left as they are, they would name paths that no longer exist.
    context.Settings().StartCookbook = soups;
    context.Settings().PicturePath = JoinPath(JoinPath(recipeBoxFolder, "Soups"), "Pictures");
    ASSERT_TRUE(commands.OpenRecipeBox(family));

    // Outer spaces and the ending are both dropped, so the box becomes Broths.
    prompt.ExpectBoxName(wxString(" Broths.crb "));
    ASSERT_TRUE(management.OnRenameRecipeBox(soups));

    const wxString broths = BoxPath("Broths");
    EXPECT_FALSE(Exists(JoinPath(recipeBoxFolder, "Soups")));
    EXPECT_EQ(RecipeCount(broths), 2);
    EXPECT_TRUE(Exists(JoinPath(JoinPath(JoinPath(recipeBoxFolder, "Broths"), "Pictures"), "leek.jpg")));
    // Ids 1 and 2 were added in turn to the plan and the list; they come back as the ids of one
    // followed by those of the other, hence {1, 2, 1, 2}.
    EXPECT_EQ(ReferencedIds(broths), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(ReferencedIds(soups).empty());
    for (const wxString& other : others)
        EXPECT_EQ(ReferencedIds(other), (std::vector<int>{7, 7})) << other;
    EXPECT_EQ(context.Settings().StartCookbook, broths);
    EXPECT_EQ(context.Settings().PicturePath, JoinPath(JoinPath(recipeBoxFolder, "Broths"), "Pictures"));
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), family);
    EXPECT_EQ(hooks.boxGroup, (std::vector<panlark::CRecipeBoxBarItem>{{"Broths", 12}, {"Family", 12}}));
}

// SQLite finds a box's log by the name of the box file with -wal added. The log must therefore go
// wherever the box goes: left behind, it loses recipes, and it may be applied to another box that
// takes the old name.
TEST_F(BoxManagement, ABoxLeftWithItsLogIsRenamedReplacedAndDeletedWithIt)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    // Each copy is made of a box of one recipe of its own.
    int sources = 0;
    // Counts up on every call, giving Soups1, Soups2 and so on, so no copy is made from a source
    // used before.
    const auto soups = [&]
    {
        const wxString name = wxString::Format("Soups%d", ++sources);
        return MakeBox(name + "/" + name + ".crb", {"Leek soup"});
    };

    // Renamed in its own folder and alone: the recipe in its log goes along.
    panlark::test::CopyAsLeftByAKilledProgram(soups(), BoxPath("Stews"), "Pea soup");
    // The file name differs from its folder's name, so this box does not own the folder Old. A
    // rename changes the file alone, and the result stays in Old as Kept.crb.
    const wxString stray = JoinPath(JoinPath(recipeBoxFolder, "Old"), "Stray.crb");
    panlark::test::CopyAsLeftByAKilledProgram(soups(), stray, "Bean soup");
    // Both names are queued at once; the first rename takes Broths and the second takes Kept.
    prompt.ExpectBoxName(wxString("Broths")).ExpectBoxName(wxString("Kept"));
    ASSERT_TRUE(management.OnRenameRecipeBox(BoxPath("Stews")));
    ASSERT_TRUE(management.OnRenameRecipeBox(stray));
    const wxString kept = JoinPath(JoinPath(recipeBoxFolder, "Old"), "Kept.crb");
    // One recipe, Leek soup, comes from the source box and one, Pea soup, from the log. A count of
    // 1 would mean the log was lost on the way.
    EXPECT_EQ(RecipeCount(BoxPath("Broths")), 2);
    EXPECT_EQ(RecipeCount(kept), 2);
    for (const char* ending : {"-wal", "-shm"})
    {
        EXPECT_FALSE(Exists(BoxPath("Broths") + ending));
        EXPECT_FALSE(Exists(stray + ending));
    }

    // Replaced by a new box: the log of the old one is not played back into it.
    panlark::test::CopyAsLeftByAKilledProgram(soups(), BoxPath("Stews"), "Pea soup");
    prompt.ExpectBoxName(wxString("Stews")).ExpectMessage(Answer::Yes, "Overwrite it?");
    ASSERT_TRUE(management.OnNewRecipeBox());
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 0);
    // An old log applied to a new file can damage it without changing the recipe count, so the
    // structure is checked as well. SQLite answers "ok" when it finds nothing wrong.
    EXPECT_EQ(context.RecipeBox().GetScalarString("PRAGMA integrity_check"), "ok");

    // Deleted alone: nothing of it stays to be played back into a later box of its name.
    ASSERT_TRUE(commands.OpenRecipeBox(family));
    panlark::test::CopyAsLeftByAKilledProgram(soups(), stray, "Bean soup");
    prompt.ExpectMessage(Answer::Ok, "Delete the recipe box Stray?");
    ASSERT_TRUE(management.OnDeleteRecipeBox(stray));
    for (const char* ending : {"", "-wal", "-shm"})
        EXPECT_FALSE(Exists(stray + ending)) << ending;
}

TEST_F(BoxManagement, RenamingIsRefusedForTheOpenBoxAndForANameThatIsTaken)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    const wxString soups = MakeBox("Soups/Soups.crb", {"Leek soup"});
    AddReferences(soups, 1);
    ASSERT_TRUE(commands.OpenRecipeBox(family));

    // No name is queued here, since the open box is refused before a new name is asked for.
    prompt.ExpectMessage(Answer::Ok, "Cannot rename a recipe box that is currently in use.");
    EXPECT_FALSE(management.OnRenameRecipeBox(family));

    // A taken name ends the rename after the message, unlike a name with forbidden characters,
    // which is asked for again.
    prompt.ExpectBoxName(wxString("Family")).ExpectMessage(Answer::Ok, "already exists");
    EXPECT_FALSE(management.OnRenameRecipeBox(soups));
    prompt.ExpectBoxName(std::nullopt);
    EXPECT_FALSE(management.OnRenameRecipeBox(soups));
    // A path from outside the recipe-box folder is not a box these commands touch.
    EXPECT_FALSE(management.OnRenameRecipeBox(templatePath));

    EXPECT_EQ(RecipeCount(soups), 1);
    EXPECT_EQ(RecipeCount(family), 1);
    EXPECT_EQ(ReferencedIds(soups), (std::vector<int>{1, 1}));
}

// The open box opened by another path (a link to its folder) is the open box all the same: it is
// neither renamed, deleted nor replaced by a new box of its name.
TEST_F(BoxManagement, TheOpenBoxByAnotherPathIsNeitherRenamedDeletedNorReplaced)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    const wxString link = temp.File("Linked");
    // The link lies outside the recipe box folder and leads into Family, so the open box's path
    // and the listed one differ as text but reach the same file. Comparing the texts would miss
    // that.
    fs::create_directory_symlink(panlark::ToFsPath(JoinPath(recipeBoxFolder, "Family")),
                                 panlark::ToFsPath(link));
    ASSERT_TRUE(commands.OpenRecipeBox(JoinPath(link, "Family.crb")));

    // The four prompts serve three calls in order: one message for the rename, one for the delete,
    // then a name and a message for the new box. The overwrite question is not asked, because
    // agreeing to it would replace the file in use.
    prompt.ExpectMessage(Answer::Ok, "Cannot rename a recipe box that is currently in use.")
        .ExpectMessage(Answer::Ok, "Please switch to another recipe box before trying to delete this one")
        .ExpectBoxName(wxString("Family"))
        .ExpectMessage(Answer::Ok, "is the one open now, and cannot be replaced by a new one");
    EXPECT_FALSE(management.OnRenameRecipeBox(family));
    EXPECT_FALSE(management.OnDeleteRecipeBox(family));
    EXPECT_FALSE(management.OnNewRecipeBox());
    prompt.VerifyAllMet();
    EXPECT_EQ(RecipeCount(family), 1);
}

TEST_F(BoxManagement, DeletingABoxLeavesItsSiblingBoxesAndTheirRowsAlone)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    // This test needs a file system that tells letter case apart; otherwise Soup_1 and soup_1
    // would be one and the same folder.
    const wxString target = MakeBox("Soup_1/Soup_1.crb", {"Leek soup"});
    // A like-pattern of the box's path would match the first; the second differs in letter case;
    // the third is a box of that name in another folder.
    const wxString siblings[] = {MakeBox("SoupA1/SoupA1.crb", {"Pea soup"}),
                                 MakeBox("soup_1/soup_1.crb", {"Bean soup"}),
                                 MakeBox("Old/Soup_1.crb", {"Old soup"})};
    AddReferences(target, 1);
    // The siblings get the same recipe id as the target, so only the box path tells their rows
    // from the ones to be removed.
    for (const wxString& sibling : siblings)
        AddReferences(sibling, 1);
    ASSERT_TRUE(commands.OpenRecipeBox(family));

    prompt.ExpectMessage(Answer::Ok,
                         "Delete the recipe box Soup_1?\n\nWarning:  this operation cannot be undone");
    ASSERT_TRUE(management.OnDeleteRecipeBox(target));
    EXPECT_EQ(prompt.AllShown().back().caption, "Delete recipe box");

    // The whole folder goes, because it bears the box's name and holds no other box.
    EXPECT_FALSE(Exists(JoinPath(recipeBoxFolder, "Soup_1")));
    EXPECT_TRUE(ReferencedIds(target).empty());
    for (const wxString& sibling : siblings)
    {
        EXPECT_EQ(RecipeCount(sibling), 1) << sibling;
        EXPECT_EQ(ReferencedIds(sibling), (std::vector<int>{1, 1})) << sibling;
    }
    // Family and the three siblings remain, 1 + 3 = 4.
    EXPECT_EQ(hooks.boxGroup.size(), 4u) << "the lists hold the remaining boxes";

    // A box outside a folder of its own goes alone: the folder Family of the other box stays, and
    // so does the other box in a box's folder.
    const wxString stray = MakeBox("Old/Family.crb");
    const wxString stews = MakeBox("Stews/Stews.crb");
    // A second box in the folder Stews: although the folder bears the name of the box being
    // deleted, it has to stay for this one.
    const wxString extra = MakeBox("Stews/Extra.crb");
    prompt.ExpectMessage(Answer::Ok, "Delete the recipe box Family?").ExpectMessage(Answer::Ok, "Stews");
    ASSERT_TRUE(management.OnDeleteRecipeBox(stray));
    ASSERT_TRUE(management.OnDeleteRecipeBox(stews));
    EXPECT_FALSE(Exists(stray));
    EXPECT_FALSE(Exists(stews));
    EXPECT_TRUE(FileExists(siblings[2]));
    EXPECT_TRUE(FileExists(extra));
    EXPECT_EQ(RecipeCount(family), 1);
}

TEST_F(BoxManagement, DeletingIsRefusedForTheOpenAndTheStartBoxAndOnCancel)
{
    const wxString family = MakeBox("Family/Family.crb", {"Bread"});
    const wxString soups = MakeBox("Soups/Soups.crb", {"Leek soup"});
    AddReferences(soups, 1);
    ASSERT_TRUE(commands.OpenRecipeBox(family));

    prompt.ExpectMessage(Answer::Ok, "Please switch to another recipe box before trying to delete this one");
    EXPECT_FALSE(management.OnDeleteRecipeBox(family));
    // Soups is not open, so the check on the open box lets it through and the one on the startup
    // box has to stop it.
    context.Settings().StartCookbook = soups;
    prompt.ExpectMessage(Answer::Ok,
                         "Cannot delete this recipe box since it is currently the Startup Recipe Box.");
    EXPECT_FALSE(management.OnDeleteRecipeBox(soups));
    // Moves the startup box away from Soups, so that the next delete gets as far as the question
    // and it is the cancel that stops it.
    context.Settings().StartCookbook = family;
    prompt.ExpectMessage(Answer::Cancel, "Delete the recipe box Soups?");
    EXPECT_FALSE(management.OnDeleteRecipeBox(soups));

    EXPECT_EQ(RecipeCount(soups), 1);
    // Neither the refusal nor the cancel may touch the references: removing them before the answer
    // is known would show here.
    EXPECT_EQ(ReferencedIds(soups), (std::vector<int>{1, 1}));
}

} // namespace

} // namespace recipe_box_management_test
