#include "core/exchange/PostingAcknowledgement.h"

#include "core/app/CurrentRecipeBox.h"
#include "core/view/RecipePageTestSupport.h"

#include <gtest/gtest.h>

namespace posting_acknowledgement_test
{

namespace
{

using namespace panlark;
using panlark::test::CRecipePageScratch;

const wxString kSitePage = "http://127.0.0.1:8080/recipes/posted?id=1";
const wxString kAnswer = "<HTML><BODY>THANK YOU<!--@CRFASSIGNUNIQUEID=5521--></BODY></HTML>";

// The current recipe is stored in the open box and waits for its web id.
class PostingAcknowledgement : public testing::Test
{
protected:
    PostingAcknowledgement()
    {
        scratch.app.Settings().SiteBase = "http://127.0.0.1:8080";
        CRecipe& recipe = scratch.app.CurrentRecipe();
        recipe = test::SampleRecipe();
        recipe.RecipeID = -1;
        EXPECT_EQ(recipe.SaveNew(scratch.app.RecipeBox()), 0);
        // The recipe pages show it.
        NoteRecipeShown(scratch.app);
        scratch.app.WindowState().m_bPostPending = true;
    }

    // UniqueID and Color of the stored recipe.
    wxString Stored()
    {
        return scratch.app.RecipeBox().GetScalarString(
            "SELECT UniqueID || ',' || Color FROM Recipes WHERE RecipeID = " +
            wxString::Format("%d", scratch.app.CurrentRecipe().RecipeID));
    }

    CRecipePageScratch scratch;
};

TEST_F(PostingAcknowledgement, TheSitesAnswerStoresTheWebId)
{
    scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                                 "Thanks for submitting your recipe!  It is recipe number 5521");
    EXPECT_TRUE(AcknowledgePosting(scratch.app, kAnswer, kSitePage));
    EXPECT_EQ(Stored(), "5521,1");
    EXPECT_EQ(scratch.app.CurrentRecipe().UniqueID, 5521);
    EXPECT_FALSE(scratch.app.WindowState().m_bPostPending);
    EXPECT_TRUE(scratch.app.WindowState().m_bRecipePosted);

    // The same page again: the posting has its id, nothing more happens.
    EXPECT_FALSE(AcknowledgePosting(scratch.app, kAnswer, kSitePage));
    scratch.prompt.VerifyAllMet();
}

TEST_F(PostingAcknowledgement, ARecipeWithAWebIdKeepsIt)
{
    scratch.app.CurrentRecipe().UniqueID = 77;
    scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok, "It is recipe number 5521");
    EXPECT_TRUE(AcknowledgePosting(scratch.app, kAnswer, "http://127.0.0.1:8080"));
    EXPECT_EQ(Stored(), "0,0");
    EXPECT_EQ(scratch.app.CurrentRecipe().UniqueID, 77);
    EXPECT_TRUE(scratch.app.WindowState().m_bPostPending);
    EXPECT_TRUE(scratch.app.WindowState().m_bRecipePosted);
    scratch.prompt.VerifyAllMet();
}

TEST_F(PostingAcknowledgement, OtherPagesAndAnsweredPostingsDoNothing)
{
    for (const wxString& page :
         {wxString("http://127.0.0.1:8081/recipes/posted"), wxString("https://127.0.0.1:8080/recipes/posted"),
          wxString("http://localhost:8080/recipes/posted"),
          wxString("http://127.0.0.1:8080@evil.example/recipes/posted"), wxString("file:///tmp/plk1.htm"),
          wxString("about:blank"), wxString()})
        EXPECT_FALSE(AcknowledgePosting(scratch.app, kAnswer, page)) << page;
    // No mark, or a mark that never ends.
    EXPECT_FALSE(AcknowledgePosting(scratch.app, "<HTML>THANK YOU</HTML>", kSitePage));
    EXPECT_FALSE(AcknowledgePosting(scratch.app, "<!--@CRFASSIGNUNIQUEID=5521", kSitePage));

    scratch.app.WindowState().m_bPostPending = false;
    EXPECT_FALSE(AcknowledgePosting(scratch.app, kAnswer, kSitePage));

    EXPECT_EQ(Stored(), "0,0");
    EXPECT_FALSE(scratch.app.WindowState().m_bRecipePosted);
}

} // namespace

} // namespace posting_acknowledgement_test
