/*
 * Tests the notes page's model: naming, scaling and storing a recipe's picture, clearing it, and
 * saving typed texts and tags. A picture comes from a chosen file, the clipboard or a fetched
 * file, is written to the Pictures folder beside the box, and its name is then kept in both the
 * PictureFile1 column and the current recipe. CFakePictures stands in for real image decoding, so
 * a stored file's content tells which size was asked for. The fixture opens a box with recipe 17
 * current and clears the recorded hook calls, so tests see only calls they caused.
 */
#include "core/view/NotesPageModel.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/view/PictureInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace notes_page_model_test
{

using panlark::CNotesPageModel;
using panlark::JoinPath;
using Answer = CUserPrompt::Answer;
using Size = CNotesPageModel::PictureSize;
using Source = CNotesPageModel::PictureSource;

namespace
{

// Replaces any earlier content, which lets a test write the same file again in each round. A file
// that cannot be opened leaves the stream in a failed state, so the result is false.
bool WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(panlark::ToFsPath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// The error code version of remove_all does not throw on a file system error. A path that does not
// exist counts as removed.
bool RemoveTree(const wxString& path)
{
    std::error_code error;
    std::filesystem::remove_all(panlark::ToFsPath(path), error);
    return !error;
}

// Pictures of known sizes: files by path, and what the clipboard holds. Every picture "encodes"
// as a text naming its size, and every size asked for is kept.
class CFakePictures : public panlark::IPictureInfo
{
public:
    class CPicture : public panlark::IPicture
    {
    public:
        // The list of sizes belongs to the CFakePictures object and is held by reference, so that
        // object must outlive the pictures it hands out.
        CPicture(Size size, std::vector<Size>& scaled) : m_size(size), m_scaled(scaled) {}
        int GetWidth() const override { return m_size.width; }
        int GetHeight() const override { return m_size.height; }
        std::string ScaledJpeg(int width, int height) const override
        {
            // Works in a const method because the member is a reference; the list it refers to is
            // not const.
            m_scaled.push_back({width, height});
            return "JPEG " + std::to_string(width) + "x" + std::to_string(height);
        }

    private:
        Size m_size;
        std::vector<Size>& m_scaled;
    };

    int PictureWidth(const wxString&) override { return -1; }
    std::unique_ptr<panlark::IPicture> LoadPicture(const wxString& path) override
    {
        // A path not entered in files gives null, which is how a test plays an unreadable picture.
        const auto found = files.find(path);
        return found == files.end() ? nullptr : std::make_unique<CPicture>(found->second, scaled);
    }
    std::unique_ptr<panlark::IPicture> ClipboardPicture() override
    {
        // An empty optional stands for a clipboard without an image.
        return clipboard ? std::make_unique<CPicture>(*clipboard, scaled) : nullptr;
    }

    std::map<wxString, Size> files;
    std::optional<Size> clipboard;
    std::vector<Size> scaled;
};

// A box "k" with "Apple Pie" (1), "Bean Soup" (2) and "Mom's Pie: v.2" (17, the current recipe,
// its picture "old.jpg"), and the fake pictures.
class NotesPageModel : public panlark::test::CDataFolderTest
{
protected:
    // The model member is constructed before this body runs, so it has to find the box, recipe and
    // picture source set here through the context when it is called.
    NotesPageModel()
    {
        box = MakeBox("k/k.crb", {"Apple Pie", "Bean Soup"});
        pictures = JoinPath(JoinPath(recipeBoxFolder, "k"), "Pictures");
        EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(box));
        // ID 17 differs from the row count, so mixing up an ID with a position would show. The
        // doubled apostrophe is SQL for a single one.
        EXPECT_EQ(context.RecipeBox().Execute("INSERT INTO Recipes (RecipeID, Title, PictureFile1) "
                                              "VALUES (17, 'Mom''s Pie: v.2', 'old.jpg')"),
                  1);
        EXPECT_EQ(CRecipeBoxCommands(context).LoadRecipe(17, box, false), 0);
        context.Hooks().ShowRecipe();
        context.SetPictureInfo(&fakes);
        // Must come last, since opening the box and showing the recipe would otherwise count as
        // calls made by the model.
        hooks.calls.clear();
    }

    // Reads from whichever box is open, not always from "k". The column name is joined into the
    // SQL because only values can be bound.
    wxString Stored(const wxString& column, int recipeId = 17)
    {
        return context.RecipeBox().GetScalarString("SELECT " + column + " FROM Recipes WHERE RecipeID = ?",
                                                   {recipeId});
    }

    wxString box;
    wxString pictures;
    CFakePictures fakes;
    CNotesPageModel model{context};
};

TEST_F(NotesPageModel, PictureNamesStayPlainNamesOfThePicturesFolder)
{
    // The name is the ID, an underscore and the title with unsuitable characters replaced. In
    // "../../x" each dot becomes "_" and each slash "-", so a chosen picture gets "5_" plus
    // "__-__-x"; for a pasted one the slashes become "_" too.
    const struct
    {
        int id;
        wxString title;
        Source source;
        wxString name;
    } cases[] = {
        {17, "Mom's Pie: v.2", Source::Browse, "17_Mom_s_Pie__v_2.jpg"},
        {17, "Mom's Pie: v.2", Source::Paste, "17_Mom_s_Pie__v_2.jpg"},
        // "/" opens a folder here: the chosen picture's name turns it into "-", the pasted one's "_".
        {5, "Soup/Stew", Source::Browse, "5_Soup-Stew.jpg"},
        {5, "Soup/Stew", Source::Paste, "5_Soup_Stew.jpg"},
        {5, "../../x", Source::Browse, "5___-__-x.jpg"},
        {5, "../../x", Source::Paste, "5_______x.jpg"},
        {5, "Tab\there", Source::Browse, "5_Tab_here.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CNotesPageModel::PictureFileName(c.id, c.title, c.source), c.name) << c.title;

    EXPECT_EQ(CNotesPageModel::PicturePathInFolder(pictures, "x.jpg"), JoinPath(pictures, "x.jpg"));
    // A name with a folder part, a dot name or an empty name gives an empty path, so callers
    // cannot reach outside the Pictures folder with it.
    for (const char* name : {"../x.jpg", "a/x.jpg", "/tmp/x.jpg", "..", ".", ""})
        EXPECT_EQ(CNotesPageModel::PicturePathInFolder(pictures, name), "") << name;
}

TEST_F(NotesPageModel, PictureSizes)
{
    // A chosen picture up to 300 wide is kept; a wider one is shrunk until its longer side is 300,
    // so 800x1200 becomes 200x300. A pasted picture always gets a longer side of 300, even if that
    // enlarges it: 100x50 becomes 300x150.
    const struct
    {
        Source source;
        Size given;
        Size stored;
    } cases[] = {
        {Source::Browse, {1200, 800}, {300, 200}}, {Source::Browse, {800, 1200}, {200, 300}},
        {Source::Browse, {200, 800}, {200, 800}}, // narrow enough: kept, tall as it is
        {Source::Browse, {300, 20}, {300, 20}},    {Source::Browse, {3000, 1}, {300, 1}}, // never a side of 0
        {Source::Paste, {100, 50}, {300, 150}},    {Source::Paste, {50, 100}, {150, 300}},
        {Source::Paste, {1200, 800}, {300, 200}},
    };
    for (const auto& c : cases)
    {
        const Size stored = c.source == Source::Browse
                                ? CNotesPageModel::BrowsedPictureSize(c.given.width, c.given.height)
                                : CNotesPageModel::PastedPictureSize(c.given.width, c.given.height);
        EXPECT_EQ(stored, c.stored) << c.given.width << "x" << c.given.height;
    }
}

TEST_F(NotesPageModel, ABrowsedPictureIsStoredScaledAsTheRecipesPicture)
{
    // The Pictures folder exists at this point, so the chooser starts there.
    EXPECT_EQ(model.BrowseStartFolder(), pictures);
    fakes.files["/photos/pie.jpg"] = {1200, 800};
    prompt.ExpectOpenFile("/photos/pie.jpg");

    EXPECT_TRUE(model.BrowsePicture());
    EXPECT_EQ(prompt.AllShown()[0].caption, "Choose an image |(.JPG)");
    // 1200x800 shrinks by four to 300x200, and the picture is encoded just once.
    EXPECT_EQ(fakes.scaled, (std::vector<Size>{{300, 200}}));
    EXPECT_EQ(panlark::test::ReadBytes(JoinPath(pictures, "17_Mom_s_Pie__v_2.jpg")), "JPEG 300x200");
    EXPECT_EQ(Stored("PictureFile1"), "17_Mom_s_Pie__v_2.jpg");
    // The column and the recipe in memory must agree, or the page would show another picture than
    // the one stored.
    EXPECT_EQ(context.CurrentRecipe().PictureFile1, "17_Mom_s_Pie__v_2.jpg");
    EXPECT_EQ(hooks.CallsStartingWith("ShowRecipe").size(), 1u);
    EXPECT_FALSE(hooks.CallsStartingWith("MarkRecipeViewStale").empty());

    // Without the Pictures folder the chooser opens where the last picture came from.
    context.Settings().PicturePath = "/photos";
    ASSERT_TRUE(RemoveTree(pictures));
    EXPECT_EQ(model.BrowseStartFolder(), "/photos");
}

TEST_F(NotesPageModel, APictureThatCannotBeReadOrWrittenLeavesTheOldOne)
{
    // Unreadable: not a picture.
    prompt.ExpectOpenFile("/photos/notes.txt").ExpectMessage(Answer::Ok, "Could not read the picture");
    // The path was never added to the fake's files, so loading it gives null.
    EXPECT_FALSE(model.BrowsePicture());

    // Unwritable: the Pictures folder is a file in the way.
    ASSERT_TRUE(RemoveTree(pictures));
    // A plain file with the folder's name means the folder can neither be found nor created, so
    // the write has to fail.
    ASSERT_TRUE(WriteBytes(pictures, "not a folder"));
    fakes.clipboard = Size{100, 50};
    prompt.ExpectMessage(Answer::Ok, "Could not create file in");
    EXPECT_FALSE(model.PastePicture());

    EXPECT_EQ(Stored("PictureFile1"), "old.jpg");
    EXPECT_EQ(context.CurrentRecipe().PictureFile1, "old.jpg");
    // A failed attempt changes nothing, so nothing may be redrawn or marked stale.
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(NotesPageModel, PastingNeedsARecipeAndAPicture)
{
    prompt.ExpectMessage(Answer::Ok, "There is no image on the clipboard.");
    EXPECT_FALSE(model.PastePicture());

    fakes.clipboard = Size{100, 50};
    EXPECT_TRUE(model.PastePicture());
    EXPECT_EQ(panlark::test::ReadBytes(JoinPath(pictures, "17_Mom_s_Pie__v_2.jpg")), "JPEG 300x150");

    // Both 0 and -1 count as no recipe being viewed.
    for (int id : {0, -1})
    {
        context.CurrentRecipe().RecipeID = id;
        prompt.ExpectMessage(Answer::Ok, "You must be viewing a recipe first.");
        EXPECT_FALSE(model.PastePicture());
        prompt.ExpectMessage(Answer::Ok, "You must be viewing a recipe first.");
        // No file chooser was announced to the prompt, so the refusal has to come before one
        // opens. The clipboard still holds a picture, so pasting is refused for want of a recipe
        // too.
        EXPECT_FALSE(model.BrowsePicture());
    }
}

TEST_F(NotesPageModel, AFetchedPictureFileIsCopiedAsItIs)
{
    const wxString fetched = temp.File("download.jpg");
    ASSERT_TRUE(WriteBytes(fetched, "fetched bytes"));
    EXPECT_TRUE(model.SetPictureFromFile(fetched));
    EXPECT_EQ(panlark::test::ReadBytes(JoinPath(pictures, "17_Mom_s_Pie__v_2.jpg")), "fetched bytes");
    EXPECT_EQ(Stored("PictureFile1"), "17_Mom_s_Pie__v_2.jpg");
    // No scaling was asked for: the fetched bytes are copied without being decoded.
    EXPECT_TRUE(fakes.scaled.empty());

    prompt.ExpectMessage(Answer::Ok, "Could not read the picture");
    EXPECT_FALSE(model.SetPictureFromFile(temp.File("gone.jpg")));
    // A missing source file leaves the picture stored before in place.
    EXPECT_EQ(Stored("PictureFile1"), "17_Mom_s_Pie__v_2.jpg");
}

TEST_F(NotesPageModel, ClearDeletesOnlyAFileOfThePicturesFolder)
{
    const wxString inside = JoinPath(pictures, "x.jpg");
    // The file "../x.jpg" would reach from the Pictures folder. It must survive every round.
    const wxString outside = JoinPath(JoinPath(recipeBoxFolder, "k"), "x.jpg");
    const struct
    {
        wxString name;
        std::optional<Answer> answer; // none: not asked
        bool insideKept;
    } cases[] = {
        {"x.jpg", Answer::Ok, false},
        {"x.jpg", Answer::Cancel, true},
        {"../x.jpg", std::nullopt, true},
        {"missing.jpg", std::nullopt, true},
    };
    for (const auto& c : cases)
    {
        // Both files are written anew each round, because an earlier round may have deleted the
        // inner one.
        ASSERT_TRUE(WriteBytes(inside, "picture"));
        ASSERT_TRUE(WriteBytes(outside, "box folder file"));
        ASSERT_EQ(model.StorePictureFile(c.name), 0);
        if (c.answer)
            prompt.ExpectMessage(*c.answer, "Also delete " + inside + " on disk?");
        // The question comes only if the name is a plain one and the file exists. Cancel keeps the
        // file, but the recipe loses its picture name all the same.
        model.ClearPicture(c.name);
        prompt.VerifyAllMet();
        EXPECT_EQ(wxFileExists(inside), c.insideKept) << c.name;
        EXPECT_TRUE(wxFileExists(outside)) << c.name;
        EXPECT_EQ(Stored("PictureFile1"), "") << c.name;
        EXPECT_EQ(context.CurrentRecipe().PictureFile1, "") << c.name;
    }
    EXPECT_EQ(prompt.AllShown()[0].caption, "Delete file?");
}

TEST_F(NotesPageModel, TypedTextsAreStoredAsTypedForTheirOwnRecipe)
{
    // Quotes, an apostrophe and a semicolon would break SQL put together from text, so they show
    // that the value is stored unchanged.
    const wxString subHead = "Mom's \"best\" pie; it's quick";
    EXPECT_EQ(model.StoreText(CNotesPageModel::Text::SubHead, 17, box, subHead), 0);
    EXPECT_EQ(Stored("SubHead"), subHead);
    EXPECT_EQ(context.CurrentRecipe().SubHead, subHead);
    // Typing marks the recipe view stale but does not show the recipe again.
    EXPECT_EQ(hooks.calls, std::vector<wxString>{"MarkRecipeViewStale"});

    // Typed while another box came to be open: stored in the box it was typed for.
    const wxString other = MakeBox("o/o.crb", {"Other Pie", "Other Soup"});
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(other));
    EXPECT_EQ(model.StoreText(CNotesPageModel::Text::Notes, 2, box, "Line one\nline two"), 0);
    // The box now open also has a recipe 2, which must stay untouched although the ID matches.
    EXPECT_EQ(Stored("Notes", 2), "");
    // Stored() reads the open box, so the first box is opened again to find the text.
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(box));
    EXPECT_EQ(Stored("Notes", 2), "Line one\nline two");
}

TEST_F(NotesPageModel, TagsListDescendingAndTheDeleteKeyRemovesOne)
{
    CCategoryCollection tags;
    for (const char* name : {"apple", "Cherry", "banana"})
        tags.Add(name);
    // The order is descending without regard to letter case; otherwise Cherry would come last,
    // since capitals sort before small letters.
    EXPECT_EQ(CNotesPageModel::TagListNames(tags), (std::vector<wxString>{"Cherry", "banana", "apple"}));

    model.AddTag("Quick");
    // Each tag in the stored text has a bar before it, even the first.
    EXPECT_EQ(Stored("AllCategoriesText"), "|Quick");
    model.RemoveTag("quick");
    EXPECT_EQ(Stored("AllCategoriesText"), "|Quick") << "letter case counts";
    model.RemoveTag("Quick");
    EXPECT_EQ(Stored("AllCategoriesText"), "");
    // Three tag calls but two redraws: adding and the matching removal.
    EXPECT_EQ(hooks.CallsStartingWith("ShowRecipe").size(), 2u);
}

} // namespace

} // namespace notes_page_model_test
