/*
 * Builds mail messages from a recipe without sending them, and checks the page, the inline
 * pictures and the attached exchange file. The usual path runs through a fixture: it writes a
 * one-line theme, has the recipe build its message, cuts the typed text off the front of the HTML
 * and hands back the rest, to be compared whole or by lettered field. Theme number, theme cache
 * and picture files are state of that fixture, so a test sets them before it builds. The header
 * test works on a bare message instead, and the last test uses the SMTP builder.
 */
#include "core/exchange/MailMessage.h"
#include "core/exchange/MailTestSupport.h"
#include "core/files/TextFiles.h"
#include "core/xml/Markup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/filename.h>

namespace recipe_mail_message_test
{

using panlark::CMailMessage;
using panlark::JoinPath;
using panlark::test::CMailScratch;
using panlark::test::ReadBytes;
using testing::HasSubstr;
using testing::Not;

namespace
{

// Every placeholder of the mail page in one line, with one the page does not fill.
const char* const kEveryPlaceholder =
    "Y[@ZV_YIELDTEXT@]C[@ZV_CUISINE@]S[@ZV_SUBHEAD@]O[@ZV_SOURCE@]M[@ZV_MAINING@]T[@ZV_RECIPETITLE@]"
    "R[@ZV_RATINGIMG@]I[@ZV_INSTRUCTIONS@]K[@ZV_KEYWORDS@]N[@ZV_NOTES@]P[@ZV_PICTURE1@]"
    "G[@ZV_INGREDIENTTABLE@]F[@ZV_NUTRITIONFACTS@]L[@ZV_NUTRITIONLOG@]X[@ZV_THEMEPATH@]";

// With bare letters and brackets as the theme, a filled page is exact and short, and a test can
// pick out one value without depending on the layout of a shipped theme.
struct MessageFixture : CMailScratch
{
    MessageFixture() { UseTheme(kEveryPlaceholder); }

    // Theme 9 of the themes folder holds the text; the cache is told nothing, so it reads it.
    void UseTheme(const std::string& text)
    {
        root.Write("themes/recipetheme9.htm", text);
        app.Settings().HTMLStyle = 9;
        // The number -1 differs from HTMLStyle, so the next build takes the cache for stale and
        // reads the file. With 9 left here it would use whatever text the cache holds.
        app.Templates().RecipeThemeNumber = -1;
    }

    // The recipe is not const because building changes it: the picture name is trimmed in the
    // record, and with nutrition asked for the totals are stored there. Pass a copy where the
    // record must stay as it was.
    CMailMessage Build(CRecipe& recipe, const wxString& messageText = "Hi", bool nutrition = false)
    {
        CMailMessage email;
        // This is EXPECT because an ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(recipe.BuildMailKitMessage(app, messageText, email, nutrition), 0);
        return email;
    }

    // The page as the body carries it after the message text.
    static wxString PageOf(const CMailMessage& email, const wxString& messageHtml = "Hi")
    {
        wxString page;
        // StartsWith puts what follows the prefix into page. If the body begins otherwise, page
        // stays empty and the body is printed with the failure.
        EXPECT_TRUE(email.HtmlBody().StartsWith(messageHtml + "<br/><br/>", &page)) << email.HtmlBody();
        return page;
    }

    // The value the theme shows between "<letter>[" and "]".
    static wxString Field(const wxString& page, char letter)
    {
        const wxString open = wxString(letter) + "[";
        const int start = page.Find(open);
        // A missing letter is reported but does not stop the test, and the text returned then
        // means nothing.
        EXPECT_NE(start, wxNOT_FOUND) << letter;
        const wxString rest = page.Mid(static_cast<size_t>(start) + 2);
        return rest.Left(static_cast<size_t>(rest.Find("]")));
    }
};

// ScaleMultiple 0.5 makes its effect easy to see: the yield of 3 becomes 1 1/2, 2 lb of beef
// become 1 and 0.75 ts of cumin become 3/8. The texts carry quotes, ampersands, angle brackets and
// both kinds of line end. Several tests rely on these values, so a change here reaches their
// expected texts.
CRecipe Chili()
{
    CRecipe recipe;
    recipe.Reset();
    recipe.Title = "Tom's <b>Best</b> Chili";
    recipe.SubHead = "Hot & hearty";
    recipe.Source = "Ann \"Jo\" Lee";
    recipe.Cuisine = "Tex-Mex";
    recipe.PrimaryIngredient = "Beef";
    recipe.Instructions = "Brown the beef.\r\n\r\nSimmer <gently>.";
    recipe.Notes = "Freezes well.\nAdd lime.";
    recipe.YieldNumber = 3.0;
    recipe.YieldUnit = "bowls";
    recipe.ScaleMultiple = 0.5;
    // This is shown as four stars, as 3.6 goes to the nearest whole number.
    recipe.TasteRating = 3.6;
    // The blanks belong to the test: the file has to be found without them, and the record keeps
    // the trimmed name.
    recipe.PictureFile1 = "  chili.jpg ";
    // The first argument makes this a heading. It is printed without a quantity but still counts
    // as a line, so the beef is at index 1.
    recipe.Ingredients.AddLine(true, "", "", "For the chili", "", 0.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "lb", "ground beef", "browned", 2.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "ts", "cumin", "", 0.75, 0, 0.0, -1, false);
    recipe.Categories.Add("Main Dish");
    // The leading @ marks a private tag, which stays out of the keywords and out of the sent file.
    recipe.Categories.Add("@Favorite");
    recipe.Categories.Add("Chili & Stew");
    return recipe;
}

} // namespace

TEST(RecipeMailMessage, FillsEveryPlaceholderOfTheThemeWithEscapedTexts)
{
    MessageFixture scratch;
    // The picture must exist in this folder, or the message gets neither its part nor its tag.
    scratch.root.Write("Rbox/kitchen/Pictures/chili.jpg", "JPEG bytes");
    CRecipe recipe = Chili();

    // The text mixes both kinds of line end, and each must give a single break. Its angle brackets
    // must be escaped as those of the recipe are.
    const CMailMessage email = scratch.Build(recipe, "Dear Jo,\r\nthis is <the> one.\nEnjoy");

    const wxString page = MessageFixture::PageOf(email, "Dear Jo,<br/>this is &lt;the&gt; one.<br/>Enjoy");
    ASSERT_EQ(email.RelatedFiles().size(), 2u) << "the stars, then the picture";
    const auto& stars = email.RelatedFiles()[0];
    const auto& picture = email.RelatedFiles()[1];
    EXPECT_EQ(stars.path, JoinPath(scratch.StarsFolder(), "star4.gif"));
    EXPECT_EQ(stars.contentType, "image/gif");
    EXPECT_EQ(picture.path, JoinPath(scratch.PicturesFolder(), "chili.jpg"));
    EXPECT_EQ(picture.contentType, "image/jpeg");
    EXPECT_NE(stars.contentId, picture.contentId);

    // The content IDs are taken from the parts, so the page must name the very IDs the parts
    // carry. In K each keyword is followed by two hard spaces and a blank, and @Favorite is
    // missing. F and L are empty because nutrition was not asked for, and X is blanked rather than
    // left standing as a placeholder.
    const wxString expected =
        "Y[             Yields: 1 1/2 bowls<BR>]C[Tex-Mex]S[Hot &amp; hearty]O[Ann &quot;Jo&quot; Lee]M[Beef]"
        "T[Tom&#39;s &lt;b&gt;Best&lt;/b&gt; Chili]R[<IMG SRC='cid:" +
        stars.contentId +
        "' BORDER=0>]I[Brown the beef.<BR><BR>Simmer &lt;gently&gt;.]"
        "K[Main Dish&nbsp;&nbsp; Chili &amp; Stew&nbsp;&nbsp; ]"
        "N[Freezes well.<BR>Add lime.]P[<IMG SRC='cid:" +
        picture.contentId +
        "'>]G[  For the chili <BR>\n1 lb ground beef browned<BR>\n3/8 ts cumin <BR>\n</FONT>]F[]L[]"
        "X[]";
    EXPECT_EQ(page, expected);
    EXPECT_EQ(recipe.PictureFile1, "chili.jpg") << "trimmed in the record";
    EXPECT_TRUE(email.TextBody().empty());
    EXPECT_TRUE(email.Subject().empty() && email.To().empty()) << "the sender's to set";
}

TEST(RecipeMailMessage, TheThemeComesFromTheContextsCache)
{
    MessageFixture scratch;
    CRecipe recipe = Chili();
    // This number agrees with the HTMLStyle of 9 set by the fixture, so the cached text is used
    // although the theme file holds another one.
    scratch.app.Templates().RecipeThemeNumber = 9;
    scratch.app.Templates().RecipeTheme = "cached T[@ZV_RECIPETITLE@]";
    EXPECT_EQ(MessageFixture::PageOf(scratch.Build(recipe)),
              "cached T[Tom&#39;s &lt;b&gt;Best&lt;/b&gt; Chili]");

    // Now theme 0 is asked for while the cache is marked 9, so the build must read the theme and
    // mark the cache with the new number.
    scratch.app.Settings().HTMLStyle = 0;
    EXPECT_THAT(MessageFixture::PageOf(scratch.Build(recipe)).utf8_string(),
                HasSubstr("<div class=\"pl-t0\">"))
        << "another theme is read";
    EXPECT_EQ(scratch.app.Templates().RecipeThemeNumber, 0);
}

TEST(RecipeMailMessage, StarsAndPictureArePartsOnlyForFilesThatExist)
{
    // The field parts counts stars and picture together. The two tag flags tell whether the page
    // shows them, which is a separate matter: star 0 is a part without a tag.
    struct Case
    {
        double rating;
        const char* picture;
        bool pictureFileThere;
        int parts;
        bool starsTag;
        bool pictureTag;
    };
    const Case cases[] = {
        {0.0, "", false, 1, false, false},                      // rating 0: the star-0 part, no tag
        {0.4, "chili.jpg", true, 2, false, true},               // 0.4 shows as 0
        {5.0, "chili.jpg", false, 1, true, false},              // a picture named but missing
        {7.0, "", false, 0, false, false},                      // no such stars
        {2.0, "../../Data/support.csy", false, 1, true, false}, // never a file outside Pictures
    };
    for (const Case& c : cases)
    {
        // A new fixture for each case keeps the picture written for the second case from being
        // found in the third, which needs it missing.
        MessageFixture scratch;
        if (c.pictureFileThere)
            scratch.root.Write("Rbox/kitchen/Pictures/chili.jpg", "JPEG bytes");
        CRecipe recipe = Chili();
        recipe.TasteRating = c.rating;
        recipe.PictureFile1 = c.picture;

        const CMailMessage email = scratch.Build(recipe);

        const wxString page = MessageFixture::PageOf(email);
        EXPECT_EQ(email.RelatedFiles().size(), static_cast<size_t>(c.parts)) << c.rating << " " << c.picture;
        EXPECT_EQ(!MessageFixture::Field(page, 'R').empty(), c.starsTag) << c.rating;
        EXPECT_EQ(!MessageFixture::Field(page, 'P').empty(), c.pictureTag) << c.picture;
        if (c.rating < 0.5)
        {
            EXPECT_EQ(wxFileName(email.RelatedFiles().at(0).path).GetFullName(), "star0.gif");
        }
    }
}

TEST(RecipeMailMessage, TheAttachmentIsTheExchangeFileUnderTheCleanedTitle)
{
    // Blanks, slashes, backslashes, dots, percent signs, colons and asterisks turn into
    // underscores, one for one: in the fourth title the colon, blank and asterisk before "the"
    // give three. Question marks, quotes, angle brackets and bars are dropped. An empty title
    // falls back to Recipe.
    const std::pair<const char*, const char*> names[] = {
        {"Apple Pie 1/2 size", "Apple_Pie_1_2_size.pkx"},
        {"Why?", "Why.pkx"},
        {"Tarte Tatin.", "Tarte_Tatin_.pkx"},
        {"50% Rye: *the* loaf\\", "50__Rye___the__loaf_.pkx"},
        {"<Grandma's> \"best\"|", "Grandmas_best.pkx"},
        {"", "Recipe.pkx"},
    };
    MessageFixture scratch;
    for (const auto& [title, name] : names)
    {
        // Nothing of it is the sender's own, so the file carries the record as it is.
        CRecipe recipe = Chili();
        recipe.Title = title;
        // A source would be added to the notes of the attached copy, and a private tag would be
        // taken out of it. Either would make the bytes differ from ToXml of the record.
        recipe.Source.clear();
        recipe.Categories.Clear();
        recipe.Categories.Add("Main Dish");
        const CMailMessage email = scratch.Build(recipe);

        ASSERT_EQ(email.Attachments().size(), 1u) << title;
        const auto& attachment = email.Attachments()[0];
        EXPECT_EQ(attachment.fileName, name) << title;
        EXPECT_EQ(attachment.bytes, panlark::MarkupFileBytes(recipe.ToXml())) << title;
        const wxString written = JoinPath(panlark::GetPrivateTempFolder(), name);
        EXPECT_EQ(ReadBytes(written), attachment.bytes) << "written to the private temporary folder";
    }

    // The same title again: the file is replaced, and each message keeps its own recipe's bytes.
    CRecipe first = Chili();
    first.Title = "Soup";
    first.Instructions = "First.";
    CRecipe second = first;
    second.Instructions = "Second, longer than the first.";
    // Both messages are built before either is checked. The second build overwrites Soup.pkx, so
    // the first passes only if it holds its own bytes and does not go back to the file.
    const CMailMessage one = scratch.Build(first);
    const CMailMessage two = scratch.Build(second);
    EXPECT_THAT(one.Attachments().at(0).bytes, HasSubstr("First."));
    EXPECT_THAT(two.Attachments().at(0).bytes, HasSubstr("Second"));
    EXPECT_EQ(ReadBytes(JoinPath(panlark::GetPrivateTempFolder(), "Soup.pkx")),
              two.Attachments().at(0).bytes);
}

TEST(RecipeMailMessage, PrivateTagsGiveNoKeywords)
{
    MessageFixture scratch;
    CRecipe recipe = Chili();
    recipe.Categories.Clear();
    recipe.Categories.Add("@Favorite");
    // Blanks and punctuation after the @ make no difference. With no public tag left the field is
    // truly empty, without the hard spaces that follow a keyword.
    recipe.Categories.Add("@Try Soon!");
    EXPECT_EQ(MessageFixture::Field(MessageFixture::PageOf(scratch.Build(recipe)), 'K'), "");
}

TEST(RecipeMailMessage, NutritionOnlyWhenAsked)
{
    MessageFixture scratch;
    scratch.root.Write("themes/nutritionfacts.htm", "<b>@ZV_CAL@ kcal</b>");
    panlark::test::InsertFood(scratch.app.Support(), 1, "Beef, ground", {{"Energ_Kcal", 250}});
    CRecipe linked = Chili();
    // The save comes first because the lines are loaded by the RecipeID of the stored recipe.
    ASSERT_EQ(linked.SaveNew(scratch.app.RecipeBox()), 0);
    CIngredientCollection stored;
    ASSERT_EQ(scratch.app.RecipeBox().LoadIngredientLines(linked.RecipeID, stored), 3);
    // Index 1 is the ground beef, after the heading. The link is saved through the loaded lines
    // while linked itself is left alone, so the build has to find it in the recipe box.
    ASSERT_EQ(stored[1].SaveNutrientLink(scratch.app.RecipeBox(), 1, 900.0), 0);
    CRecipe unlinked = Chili();
    unlinked.Title = "Plain Chili";
    ASSERT_EQ(unlinked.SaveNew(scratch.app.RecipeBox()), 0);

    struct Case
    {
        CRecipe* recipe;
        bool nutrition;
        const char* facts; // a part of the facts, "" for none
        const char* log;
    };
    // A recipe with nothing linked gets no label of zeros but the sentence the View tab shows.
    const char* none = "(No nutrition information defined for this recipe.)";
    for (const Case& c : {Case{&linked, false, "", ""}, Case{&linked, true, "kcal", ""},
                          Case{&unlinked, true, "", none}, Case{&unlinked, false, "", ""}})
    {
        // Each case gets its own copy, since a build writes into the record it is given.
        CRecipe record = *c.recipe;
        record.NutritionLog.clear(); // as a record loaded for sending holds it
        const wxString page = MessageFixture::PageOf(scratch.Build(record, "Hi", c.nutrition));
        const wxString facts = MessageFixture::Field(page, 'F');
        // HasSubstr with an empty text matches anything, so the absence of facts needs a check for
        // equality.
        if (*c.facts)
            EXPECT_THAT(facts.utf8_string(), HasSubstr(c.facts)) << c.recipe->Title;
        else
            EXPECT_EQ(facts, "") << c.recipe->Title;
        EXPECT_EQ(MessageFixture::Field(page, 'L'), c.log) << c.recipe->Title;
    }
    CRecipe record = linked;
    scratch.Build(record, "Hi", true);
    EXPECT_GT(record.Nutrition.Energ_Kcal.value_or(0), 0.0) << "the totals were computed again";

    CRecipe hinted = unlinked;
    // A hint left in the log must not reach the reader; the sentence for a recipe without links
    // takes its place.
    hinted.NutritionLog = "Get the nutritional content for this recipe!";
    const wxString page = MessageFixture::PageOf(scratch.Build(hinted, "Hi", true));
    EXPECT_EQ(MessageFixture::Field(page, 'F'), "");
    EXPECT_EQ(MessageFixture::Field(page, 'L'), "(No nutrition information defined for this recipe.)");
}

TEST(RecipeMailMessage, HeadersThatWouldWriteHeadersOfTheirOwnAreRefused)
{
    // CheckHeaders returns an empty text when the headers can be sent and a reason when they
    // cannot.
    CMailMessage email;
    email.SetFrom("me@kitchen.test");
    email.AddTo("a@x.test");
    email.SetSubject(wxString::FromUTF8("Crème brûlée ½"));
    EXPECT_EQ(email.CheckHeaders(), "");
    EXPECT_EQ(panlark::EncodeMailHeaderText("Plain subject"), "Plain subject");
    // The six UTF-8 bytes of the word, 43 72 C3 A8 6D 65, give eight Base64 characters without
    // padding. Plain ASCII stays as it is, as the line above shows.
    EXPECT_EQ(panlark::EncodeMailHeaderText(wxString::FromUTF8("Crème")), "=?UTF-8?B?Q3LDqG1l?=");

    // Written out as it stands, the line feed would end the subject and start a Bcc header.
    email.SetSubject("Pie\nBcc: v@y.test");
    EXPECT_NE(email.CheckHeaders(), "");
    // The subject is put right first, so that the next refusal can come only from the copy
    // address. A lone carriage return at its end is enough.
    email.SetSubject("Pie");
    email.AddCc("v@y.test\r");
    EXPECT_NE(email.CheckHeaders(), "");
}

// A sent page reads whole in any mail program: no placeholder left unfilled, no link that only the
// program's own window can follow, and the theme's ornaments inside the message.
TEST(RecipeMailMessage, EveryShippedThemeGivesAPageThatReadsWhole)
{
    for (int theme = 0; theme < 8; ++theme)
    {
        MessageFixture scratch;
        // This replaces the 9 of the fixture. The cache is still marked -1, so theme 0 is read
        // from its file too.
        scratch.app.Settings().HTMLStyle = theme;
        CRecipe recipe = Chili();

        const CMailMessage email = scratch.Build(recipe);

        const wxString page = MessageFixture::PageOf(email);
        EXPECT_FALSE(page.Contains("@ZV_")) << theme;
        EXPECT_FALSE(page.Contains("app:")) << theme;
        EXPECT_FALSE(page.Contains("file:")) << theme;
        EXPECT_TRUE(page.Contains("Chili &amp; Stew")) << theme;
        // Every picture the page names is a part of the message.
        for (size_t at = page.find("cid:"); at != wxString::npos; at = page.find("cid:", at + 1))
        {
            // The ID starts after the four characters of "cid:" and ends at the first quote of
            // either kind or closing parenthesis, which covers quoted attributes and style sheet
            // URLs alike.
            const wxString id = page.Mid(at + 4).BeforeFirst('\'').BeforeFirst('"').BeforeFirst(')');
            bool found = false;
            for (const auto& part : email.RelatedFiles())
                found = found || (part.contentId == id && wxFileName::FileExists(part.path));
            EXPECT_TRUE(found) << theme << ": " << id;
        }
    }
}

// The recipe as its reader receives it: the attached exchange file without the sender's private
// tags, and the source in the file's notes (the file has no place of its own for it) and in the
// text; the sender's record keeps both as they were.
TEST(RecipeMailMessage, TheSentRecipeKeepsItsSourceAndNotThePrivateTags)
{
    MessageFixture scratch;
    CRecipe recipe = Chili();
    CMailMessage message;
    // The SMTP builder is called directly, because the Build helper of the fixture uses the other
    // one.
    ASSERT_EQ(recipe.BuildSmtpMessage(scratch.app, "Hi", message, false), 0);

    ASSERT_EQ(message.Attachments().size(), 1u);
    const std::string& bytes = message.Attachments()[0].bytes;
    CRecipe received;
    received.Reset();
    // ISO 8859-1 maps each byte to one character, so the parser gets the bytes of the file
    // unchanged and not a text decoded beforehand.
    ASSERT_EQ(received.FromXml(wxString(bytes.data(), wxConvISO8859_1, bytes.size())), 0);
    EXPECT_EQ(received.Categories.Names(), (std::vector<wxString>{"Main Dish", "Chili & Stew"}));
    // The source follows the recipe's own notes, so these must still come first and unaltered.
    EXPECT_TRUE(received.Notes.StartsWith("Freezes well.\nAdd lime.")) << received.Notes;
    EXPECT_TRUE(received.Notes.Contains("Source: Ann \"Jo\" Lee")) << received.Notes;
    EXPECT_THAT(message.TextBody().utf8_string(), HasSubstr("Source: Ann \"Jo\" Lee\n"));

    // Three means that @Favorite is still there: the tags and notes were changed in what is sent,
    // not in the record passed in.
    EXPECT_EQ(recipe.Categories.GetCount(), 3);
    EXPECT_EQ(recipe.Notes, "Freezes well.\nAdd lime.");
}

} // namespace recipe_mail_message_test
