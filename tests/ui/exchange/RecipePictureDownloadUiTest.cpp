/*
 * Downloads recipe pictures from a local test server and checks the file stored in the pictures
 * folder and the name noted in the recipe. The fixture joins the parts: the context gets a picture
 * reader and the server's address as its site, and the server offers one real JPEG and one file of
 * plain text. Two tests call the download directly with a recipe made by hand. The last one goes
 * through a recipe file's import, which has to find the picture's address in the document by
 * itself.
 */
#include "core/exchange/ImportCommands.h"

#include "core/view/RecipePageTestSupport.h"
#include "core/xml/Markup.h"
#include "support/TestHttpServer.h"
#include "support/UiTestHelpers.h"
#include "ui/view/WxPictureInfo.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/image.h>

namespace recipe_picture_download_ui_test
{

namespace
{

using panlark::test::CHttpReply;
using panlark::test::CTestHttpServer;

// An open box whose pictures the site at the test server provides; the picture reader is the
// window side's.
class RecipePictureDownload : public testing::Test
{
protected:
    RecipePictureDownload()
    {
        scratch.app.SetPictureInfo(&pictureInfo);
        scratch.app.Settings().SiteBase = site.BaseUrl();
        site.Serve("/img/pie.jpg", CHttpReply::Bytes(jpeg, "image/jpeg"));
        // Served with the type of a JPEG although it holds text, so the type alone cannot tell
        // that this is no picture.
        site.Serve("/img/notes.jpg", CHttpReply::Bytes("these are no pixels", "image/jpeg"));
    }

    // Lists full paths and looks into subfolders too, so a stray file left by a download would
    // show up.
    std::vector<wxString> Pictures() const
    {
        wxArrayString found;
        wxDir::GetAllFiles(scratch.PicturesFolder(), &found);
        return {found.begin(), found.end()};
    }

    panlark::test::CRecipePageScratch scratch;
    panlark::CWxPictureInfo pictureInfo;
    CTestHttpServer site;
    // Kept as a member so that a stored file can be compared with the very bytes that were served.
    std::string jpeg = panlark::test::JpegBytes(24, 16, wxColour(200, 120, 40));
};

TEST_F(RecipePictureDownload, APictureIsKeptUnderAPlainName)
{
    CRecipe recipe;
    // The recipe is not saved here, so it gets its id by hand; the id begins the file name.
    recipe.RecipeID = 7;
    recipe.Title = "a/b: c.d";
    EXPECT_EQ(CImportCommands(scratch.app).DownloadRecipePicture(site.BaseUrl() + "/img/pie.jpg", recipe), 1);
    // From "a/b: c.d" the slash becomes a hyphen, while the colon, the blank and the dot each
    // become an underscore, hence the two in a row.
    EXPECT_EQ(recipe.PictureFile1, "7_a-b__c_d.jpg");
    const wxString stored = panlark::JoinPath(scratch.PicturesFolder(), "7_a-b__c_d.jpg");
    EXPECT_EQ(Pictures(), std::vector<wxString>{stored});
    EXPECT_EQ(panlark::test::ReadBytes(stored), jpeg);
}

// Covers a reply that is no picture and an address the server does not offer; both must end alike.
TEST_F(RecipePictureDownload, WhatIsNoPictureLeavesTheRecipeWithout)
{
    for (const char* path : {"/img/notes.jpg", "/img/missing.jpg"})
    {
        CRecipe recipe;
        recipe.RecipeID = 7;
        recipe.Title = "Pie";
        // The result is 1 here just as for a good picture, so the recipe's empty picture name is
        // what shows the failure.
        EXPECT_EQ(CImportCommands(scratch.app).DownloadRecipePicture(site.BaseUrl() + path, recipe), 1);
        EXPECT_EQ(recipe.PictureFile1, "") << path;
    }
    EXPECT_TRUE(Pictures().empty());
    // One request and no more: a failed download is not tried again.
    EXPECT_EQ(site.RequestsFor("/img/missing.jpg").size(), 1u);
}

TEST_F(RecipePictureDownload, AnImportedRecipeBringsItsPicture)
{
    wxString document = panlark::test::SampleRecipe().ToXml();
    // The address is put in just before the closing tag, so it becomes a part of the recipe
    // element.
    document.Replace("</RECIPE>",
                     "<PRIMARYIMAGEURL>" + site.BaseUrl() + "/img/pie.jpg</PRIMARYIMAGEURL>\r\n</RECIPE>");
    const wxString file = scratch.root.File("chicken.pkx");
    ASSERT_TRUE(panlark::WriteMarkupFile(document, file));
    // The progress and the closing message are expected in advance, as the import asks for them
    // while it runs.
    scratch.prompt.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok, "successfully imported");
    EXPECT_EQ(CImportCommands(scratch.app).ImportSingleRecipeFile(file, false), 0);

    // Named after the id the recipe got in the box.
    const wxString name = scratch.app.RecipeBox().GetScalarString("SELECT PictureFile1 FROM Recipes");
    // The id is read from the box because it is given out during the import and cannot be known
    // beforehand.
    const int id = scratch.app.RecipeBox().GetScalarInt("SELECT RecipeID FROM Recipes");
    EXPECT_EQ(name, wxString::Format("%d_Lemon_Herb_Roast_Chicken.jpg", id));
    EXPECT_EQ(panlark::test::ReadBytes(panlark::JoinPath(scratch.PicturesFolder(), name)), jpeg);
}

} // namespace

} // namespace recipe_picture_download_ui_test
