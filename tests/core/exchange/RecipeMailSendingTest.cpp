/*
 * Sends recipes to a test SMTP server and checks what arrived, what the server logged and what the
 * user was told. A test points the scratch settings at the server, stores its recipes, scripts the
 * messages it expects, sends, and then compares. SendRecipesByMail makes one message per recipe
 * and returns how many went out; SendRecipesBySmtp puts the whole selection into one message and
 * returns success or failure. Expected prompts must be scripted before the call, and settings
 * changed after UseServer so that they stand. The last test covers Simple MAPI, which needs no
 * server.
 */
#include "core/exchange/MailTestSupport.h"
#include "core/exchange/SimpleMapiMailer.h"
#include "core/xml/Markup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace recipe_mail_sending_test
{

using panlark::CRecipeMailing;
using panlark::CSelectedRecipe;
using panlark::test::CMailScratch;
using panlark::test::CReceivedMail;
using panlark::test::CScriptedPrompt;
using panlark::test::CSmtpEvent;
using panlark::test::CSmtpServerOptions;
using panlark::test::CTestSmtpServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace
{

// The CA file comes from the test server, so that the sender can check its certificate during
// STARTTLS. The tests use the returned sender within one statement, while scratch and server are
// alive.
CRecipeMailing Mailing(CMailScratch& scratch, const CTestSmtpServer& server)
{
    CRecipeMailing mailing(scratch.app);
    mailing.SetCaFile(server.CaFile());
    return mailing;
}

// The names keep the order in which the server logged them, so comparing the list also shows that
// STARTTLS came before the login. Delivered messages are not events; they are read through
// Messages.
std::vector<wxString> EventNames(const CTestSmtpServer& server)
{
    std::vector<wxString> names;
    for (const CSmtpEvent& event : server.Events())
        names.push_back(event.event);
    return names;
}

// The texts of the messages the user was shown.
std::vector<wxString> Shown(const CMailScratch& scratch)
{
    return scratch.prompt.Texts(CScriptedPrompt::Kind::Message);
}

} // namespace

TEST(RecipeMailSending, EachSelectedRecipeGoesToEveryAddressInItsOwnMessage)
{
    CMailScratch scratch;
    CTestSmtpServer server;
    scratch.UseServer(server);
    const std::vector<CSelectedRecipe> rows = {scratch.Store("Apple Pie"), scratch.Store("Lentil Soup"),
                                               scratch.Store("Iced Tea")};

    // Semicolons and commas both separate addresses, and blanks and empty entries between them are
    // dropped, so this text gives three recipients. The subject passed in belongs to the first
    // recipe; the others get theirs from their titles.
    EXPECT_EQ(Mailing(scratch, server)
                  .SendRecipesByMail(rows, "Enjoy!", "a@x.test; b@y.test,,c@z.test ;", "",
                                     "Panlark Recipe: Apple Pie (for you)"),
              3);

    const std::vector<CReceivedMail> mails = server.Messages();
    // The count must hold before the loop, which uses the same index for the three titles and file
    // names.
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[0].subject, "Panlark Recipe: Apple Pie (for you)") << "the dialog's subject";
    EXPECT_EQ(mails[1].subject, "Panlark Recipe: Lentil Soup");
    EXPECT_EQ(mails[2].subject, "Panlark Recipe: Iced Tea");
    const char* const titles[] = {"Apple Pie", "Lentil Soup", "Iced Tea"};
    const char* const files[] = {"Apple_Pie.pkx", "Lentil_Soup.pkx", "Iced_Tea.pkx"};
    for (size_t i = 0; i < mails.size(); ++i)
    {
        const CReceivedMail& mail = mails[i];
        EXPECT_THAT(mail.recipients, ElementsAre("a@x.test", "b@y.test", "c@z.test"));
        // The header is written anew from the parsed addresses, with a comma and a blank between
        // them, and does not repeat the text as typed.
        EXPECT_EQ(mail.to, "a@x.test, b@y.test, c@z.test");
        EXPECT_EQ(mail.cc, "");
        EXPECT_EQ(mail.mailFrom, "me@kitchen.test");
        EXPECT_EQ(mail.from, "me@kitchen.test");
        EXPECT_TRUE(mail.dateValid) << mail.date;
        // The part after the @ is the domain of the sender's address.
        EXPECT_THAT(mail.messageId.utf8_string(), testing::MatchesRegex("<.+@kitchen\\.test>"));
        EXPECT_EQ(mail.connection, 1) << "one connection for the whole command";
        // Pictures sit next to the page inside multipart/related, where its cid links can reach
        // them. The exchange file stays outside as an ordinary attachment.
        EXPECT_EQ(
            mail.structure,
            "multipart/mixed(multipart/related(text/html,image/gif,image/gif),application/octet-stream)")
            << "the stars and the theme's ornament";
        const auto html = mail.PartsOfType("text/html");
        ASSERT_EQ(html.size(), 1u);
        EXPECT_THAT(html[0]->Text().utf8_string(), HasSubstr(std::string("<h1>") + titles[i] + "</h1>"));
        const auto attachments = mail.PartsOfType("application/octet-stream");
        ASSERT_EQ(attachments.size(), 1u);
        EXPECT_EQ(attachments[0]->fileName, files[i]);
    }
    // Three messages went out, yet there is one connection and one login in the list. A second
    // login per message would show here.
    EXPECT_THAT(EventNames(server), ElementsAre("connect", "starttls", "auth", "login"));
    EXPECT_TRUE(server.Events("auth")[0].tls);
    EXPECT_TRUE(Shown(scratch).empty());
}

TEST(RecipeMailSending, CopiesGoToTheCcAddressesToo)
{
    CMailScratch scratch;
    CTestSmtpServer server;
    scratch.UseServer(server);

    // Enough copies that their header is folded.
    std::vector<wxString> copies;
    // The separators alternate and a blank precedes each address, so the parser meets both forms
    // and a trailing semicolon. Each address has 26 characters: 60 of them with 59 separators of
    // two make 1678, too long for one line of 998.
    wxString cc;
    for (int i = 0; i < 60; ++i)
    {
        copies.push_back(wxString::Format("guest%02d@kitchen-party.test", i));
        cc += " " + copies.back() + (i % 2 ? ";" : ",");
    }

    EXPECT_EQ(
        Mailing(scratch, server)
            .SendRecipesByMail({scratch.Store("Scones")}, "", "ann@x.test", cc, "Panlark Recipe: Scones"),
        1);

    const std::vector<CReceivedMail> mails = server.Messages();
    ASSERT_EQ(mails.size(), 1u);
    // The envelope lists the To address first and then the copies in the order typed.
    std::vector<wxString> everyone = {"ann@x.test"};
    everyone.insert(everyone.end(), copies.begin(), copies.end());
    EXPECT_EQ(mails[0].recipients, everyone);
    EXPECT_EQ(mails[0].to, "ann@x.test");
    // The expected header is the unfolded one, so folding must not lose or add a character between
    // addresses.
    wxString header;
    for (const wxString& copy : copies)
        header += (header.empty() ? "" : ", ") + copy;
    EXPECT_EQ(mails[0].cc, header);
    // The raw message is split at line feeds and measured in bytes, not characters. A carriage
    // return left at the end counts too, which makes the check slightly stricter than the limit.
    for (const wxString& line : wxSplit(wxString::FromUTF8(mails[0].raw), '\n'))
        EXPECT_LE(line.utf8_string().size(), 998u) << line;
}

TEST(RecipeMailSending, TextsOutsideAsciiArriveIntact)
{
    CMailScratch scratch;
    CTestSmtpServer server;
    scratch.UseServer(server);
    const wxString title = wxString::FromUTF8("Crème brûlée ½");
    // Long enough that its header must be folded: no line of a message may pass 998 bytes.
    wxString subject = "Panlark Recipe: " + title;
    for (int i = 0; i < 40; ++i)
        subject += wxString::FromUTF8(" — für alle");

    EXPECT_EQ(Mailing(scratch, server)
                  .SendRecipesByMail({scratch.Store(title)}, wxString::FromUTF8("Bon appétit!\nÀ bientôt"),
                                     "a@x.test", "", subject),
              1);

    const std::vector<CReceivedMail> mails = server.Messages();
    ASSERT_EQ(mails.size(), 1u);
    // The subject is compared in decoded form, so a character damaged by encoding or folding would
    // show here.
    EXPECT_EQ(mails[0].subject, subject);
    const auto html = mails[0].PartsOfType("text/html");
    ASSERT_EQ(html.size(), 1u);
    EXPECT_EQ(html[0]->charset, "utf-8");
    // The accented letters arrive as themselves and not as entities, and the line feed typed by
    // the user has become a break.
    EXPECT_THAT(html[0]->Text().utf8_string(), HasSubstr("Bon appétit!<br/>À bientôt<br/><br/>"));
    EXPECT_THAT(html[0]->Text().utf8_string(), HasSubstr("<h1>Crème brûlée ½</h1>"));
    const auto files = mails[0].PartsOfType("application/octet-stream");
    ASSERT_EQ(files.size(), 1u);
    // Letters outside ASCII are kept in the file name; just the blanks are replaced.
    EXPECT_EQ(files[0]->fileName, wxString::FromUTF8("Crème_brûlée_½.pkx"));
}

TEST(RecipeMailSending, LogsInOnlyAfterStartTlsWhateverTheSslSetting)
{
    for (const bool ssl : {false, true})
    {
        CMailScratch scratch;
        CTestSmtpServer server;
        scratch.UseServer(server);
        // This is set after UseServer so that the value of the loop counts. Both values must lead
        // to the same events below, with STARTTLS ahead of the login.
        scratch.app.Settings().SSL = ssl;

        EXPECT_EQ(
            Mailing(scratch, server).SendRecipesByMail({scratch.Store("Flapjacks")}, "", "a@x.test", "", "s"),
            1)
            << ssl;

        EXPECT_THAT(EventNames(server), ElementsAre("connect", "starttls", "auth", "login")) << ssl;
        const std::vector<CSmtpEvent> logins = server.Events("login");
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].login, "cook");
        EXPECT_TRUE(logins[0].accepted);
        ASSERT_EQ(server.Messages().size(), 1u);
        EXPECT_TRUE(server.Messages()[0].tls && server.Messages()[0].authenticated);
    }
}

TEST(RecipeMailSending, AServerWithoutStartTlsNeverSeesTheLogin)
{
    CMailScratch scratch;
    CSmtpServerOptions options;
    // The server then offers no STARTTLS, while the settings still ask for a login. The sender has
    // to give up rather than send the password unencrypted.
    options.tls = false;
    CTestSmtpServer server(options);
    scratch.UseServer(server, true, options);
    // The scripted text is just a part of what is shown; the reason that follows it is left open
    // here.
    scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Error sending email: ");

    EXPECT_EQ(
        Mailing(scratch, server).SendRecipesByMail({scratch.Store("Flapjacks")}, "", "a@x.test", "", "s"), 0);

    EXPECT_TRUE(server.Events("auth").empty()) << "AUTH was offered in the clear and not taken";
    EXPECT_TRUE(server.Messages().empty());
    ASSERT_EQ(Shown(scratch).size(), 1u);
    // The failure text may quote the exchange with the server, but the password must not be in it.
    EXPECT_THAT(Shown(scratch)[0].utf8_string(), Not(HasSubstr(options.password.utf8_string())));
    scratch.prompt.VerifyAllMet();
}

// Without a login the mail goes in the clear when SSL is off; a user name typed while "My SMTP
// Server requires logging in" was unticked (AuthMode 0) is no login either, where the server
// would have been asked for STARTTLS it does not offer.
TEST(RecipeMailSending, WithoutALoginMailGoesInTheClearWhenSslIsOff)
{
    for (const bool nameKept : {false, true})
    {
        SCOPED_TRACE(nameKept ? "a user name kept, no login required" : "no user name");
        CMailScratch scratch;
        CSmtpServerOptions options;
        options.tls = false;
        CTestSmtpServer server(options);
        scratch.UseServer(server, nameKept, options);
        // Mode 0 means that no login is required, so a name kept in the settings is ignored. SSL
        // is not set here; the test relies on it being off in the scratch settings.
        scratch.app.Settings().AuthMode = 0;

        EXPECT_EQ(
            Mailing(scratch, server).SendRecipesByMail({scratch.Store("Flapjacks")}, "", "a@x.test", "", "s"),
            1);
        // A bare connect shows that neither STARTTLS nor a login was tried.
        EXPECT_THAT(EventNames(server), ElementsAre("connect"));
        ASSERT_EQ(server.Messages().size(), 1u);
        EXPECT_FALSE(server.Messages()[0].authenticated);
    }
}

// Send again after a failure: the rows already sent (or whose recipe cannot be read) are settled
// and go no second time; the others are tried, the first row still under the dialog's subject.
TEST(RecipeMailSending, SettledRowsAreNotSentAgain)
{
    CMailScratch scratch;
    CTestSmtpServer server;
    scratch.UseServer(server);
    // No recipe is stored under 999, so the third row stands for one that cannot be read.
    const std::vector<CSelectedRecipe> rows = {
        scratch.Store("Apple Pie"), scratch.Store("Lentil Soup"), {999, scratch.BoxPath()}};
    scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not load recipe.");
    // The flags run parallel to the rows, and the call both reads and updates them. The second row
    // is marked as done and must be skipped.
    std::vector<bool> settled = {false, true, false};

    // The result counts messages sent in this call, so it is 1: the pie. The soup was settled
    // before, and the unreadable row becomes settled without being sent.
    EXPECT_EQ(Mailing(scratch, server).SendRecipesByMail(rows, "", "a@x.test", "", "Dinner", &settled), 1);
    EXPECT_EQ(settled, (std::vector<bool>{true, true, true}));
    ASSERT_EQ(server.Messages().size(), 1u);
    EXPECT_EQ(server.Messages()[0].subject, "Dinner");
    scratch.prompt.VerifyAllMet();
}

TEST(RecipeMailSending, ARefusedRecipientFailsEachMessageWithItsOwnText)
{
    CMailScratch scratch;
    CSmtpServerOptions options;
    options.rejected = {"nobody@x.test"};
    CTestSmtpServer server(options);
    scratch.UseServer(server);
    // The first failure carries the server's reply after the colon, while the second is the
    // general advice about settings. That two texts come also shows that the second recipe is
    // still tried after the first has failed.
    scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Error sending email: ");
    scratch.prompt.ExpectMessage(
        CUserPrompt::Answer::Ok,
        "Error sending email.  Please make sure your outgoing email settings are correct, "
        "and that you are connected to the Internet.");

    EXPECT_EQ(Mailing(scratch, server)
                  .SendRecipesByMail({scratch.Store("Apple Pie"), scratch.Store("Lentil Soup")}, "",
                                     "a@x.test; nobody@x.test", "", "s"),
              0);

    scratch.prompt.VerifyAllMet();
    const std::vector<wxString> shown = Shown(scratch);
    // The count guards the index below, since Shown returns what was really displayed.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_THAT(shown[0].utf8_string(), HasSubstr("550 5.1.1 <nobody@x.test>: Recipient address rejected"));
    EXPECT_THAT(shown[0].utf8_string(), Not(HasSubstr(options.password.utf8_string())));
    EXPECT_TRUE(server.Messages().empty());
}

TEST(RecipeMailSending, UnsafeHeadersRefuseTheMessage)
{
    struct Case
    {
        const char* to;
        const char* subject;
    };
    // Scratch and server are shared by the four cases, so the check after the loop covers them
    // together.
    CMailScratch scratch;
    CTestSmtpServer server;
    scratch.UseServer(server);
    const CSelectedRecipe pie = scratch.Store("Pie");
    // The cases put a line break into the subject, into the address, and into an address shaped to
    // add a recipient command. The third has no line break: a name with the address in angle
    // brackets is refused too, as a plain address is required.
    for (const Case& unsafe :
         {Case{"a@x.test", "Pie\r\nBcc: victim@y.test"}, Case{"a@x.test\nBcc: v@y.test", "Pie"},
          Case{"Ann <a@x.test>", "Pie"}, Case{"a@x.test>\r\nRCPT TO:<v@y.test", "Pie"}})
    {
        // Each pass scripts and verifies its own message, so a case that is accepted cannot hide
        // behind the failure of another.
        scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Error sending email: ");
        EXPECT_EQ(Mailing(scratch, server).SendRecipesByMail({pie}, "", unsafe.to, "", unsafe.subject), 0)
            << unsafe.to << " / " << unsafe.subject;
        scratch.prompt.VerifyAllMet();
    }
    EXPECT_TRUE(server.Events().empty()) << "nothing reached the server";
}

TEST(RecipeMailSending, EmptySettingsAreToldAndStayTrimmed)
{
    // One blank setting is enough to fail, whichever it is, and blanks or tabs count as nothing.
    for (const auto& [address, server] :
         {std::pair<const char*, const char*>{"  ", "smtp.test"}, {"me@kitchen.test", " \t"}, {"", ""}})
    {
        CMailScratch scratch;
        scratch.app.Settings().EmailAddr = address;
        scratch.app.Settings().SMTPMailServer = server;
        scratch.prompt.ExpectMessage(
            CUserPrompt::Answer::Ok,
            "Your email settings are not yet initialized.  Please enter your email name "
            "and your outgoing email (SMTP) server in the Tools/Options dialog.");

        EXPECT_FALSE(CRecipeMailing(scratch.app).CheckMailSettings());

        // The trimmed value is written back to the settings even when the check fails. The two
        // Trim calls cut the right and the left end, so two blanks become an empty text.
        EXPECT_EQ(scratch.app.Settings().EmailAddr, wxString(address).Trim(true).Trim(false));
        EXPECT_EQ(scratch.app.Settings().SMTPMailServer, wxString(server).Trim(true).Trim(false));
        scratch.prompt.VerifyAllMet();
    }

    CMailScratch scratch;
    scratch.app.Settings().EmailAddr = " me@kitchen.test ";
    scratch.app.Settings().SMTPMailServer = "smtp.test\t";
    EXPECT_TRUE(CRecipeMailing(scratch.app).CheckMailSettings());
    EXPECT_EQ(scratch.app.Settings().EmailAddr, "me@kitchen.test");
    EXPECT_EQ(scratch.app.Settings().SMTPMailServer, "smtp.test");
    // The default subject takes the title from the current recipe of the program, not from a
    // selection.
    scratch.app.CurrentRecipe().Title = "Iced Tea";
    EXPECT_EQ(CRecipeMailing(scratch.app).DefaultSubject(), "Panlark Recipe: Iced Tea");
}

TEST(RecipeMailSending, NoSelectionSendsNothingAndSaysNothing)
{
    CMailScratch scratch;
    CTestSmtpServer server;
    scratch.UseServer(server);

    // An empty selection returns 0 like a failure does, but without a prompt, so the number alone
    // does not tell the two apart.
    EXPECT_EQ(Mailing(scratch, server).SendRecipesByMail({}, "Hello", "a@x.test", "", "s"), 0);

    EXPECT_TRUE(server.Events().empty()) << "not even a connection";
    EXPECT_TRUE(Shown(scratch).empty());
}

TEST(RecipeMailSending, OnlySeparatorsGiveNoRecipientAndTheFailureText)
{
    CMailScratch scratch;
    CTestSmtpServer server;
    scratch.UseServer(server);
    scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                                 "Error sending email: No recipient address was given.");

    // Once blanks and separators are gone no address is left. Unlike an empty selection this is
    // told to the user, as there was a recipe to send.
    EXPECT_EQ(Mailing(scratch, server).SendRecipesByMail({scratch.Store("Pie")}, "", " ;, ;", "", "s"), 0);

    EXPECT_TRUE(server.Messages().empty());
    scratch.prompt.VerifyAllMet();
}

TEST(SmtpClassMail, SeveralRecipesShareOneMessageWithBothAlternatives)
{
    CMailScratch scratch;
    CTestSmtpServer server;
    scratch.UseServer(server);
    // Mode 2 selects the LOGIN mechanism, which is checked at the end of the test.
    scratch.app.Settings().AuthMode = 2;
    const std::vector<CSelectedRecipe> rows = {scratch.Store("Apple Pie"), scratch.Store("Lentil Soup")};

    EXPECT_TRUE(
        Mailing(scratch, server).SendRecipesBySmtp(rows, "Two for you.\nEnjoy", "a@x.test, b@y.test", "Two"));

    const std::vector<CReceivedMail> mails = server.Messages();
    ASSERT_EQ(mails.size(), 1u);
    const CReceivedMail& mail = mails[0];
    EXPECT_EQ(mail.subject, "Two");
    EXPECT_THAT(mail.recipients, ElementsAre("a@x.test", "b@y.test"));
    // Text and HTML are alternatives of one body. The four pictures are the stars of each recipe,
    // one ornament and one badge, and there is one exchange file per recipe.
    EXPECT_EQ(mail.structure,
              "multipart/mixed(multipart/related(multipart/alternative(text/plain,text/html),"
              "image/gif,image/gif,image/gif,image/gif),application/octet-stream,application/octet-stream)");

    const wxString html = mail.PartsOfType("text/html").at(0)->Text();
    const wxString text = mail.PartsOfType("text/plain").at(0)->Text();
    // The typed text stands once, ahead of both recipes. This path writes its breaks in upper
    // case, unlike SendRecipesByMail, so the comparison is exact about it.
    EXPECT_TRUE(html.StartsWith("Two for you.<BR/>Enjoy<br/><br/>")) << html.Left(80);
    for (const char* title : {"<h1>Apple Pie</h1>", "<h1>Lentil Soup</h1>"})
        EXPECT_THAT(html.utf8_string(), HasSubstr(title));
    EXPECT_THAT(text.utf8_string(), HasSubstr("Apple Pie"));
    EXPECT_THAT(text.utf8_string(), HasSubstr("Lentil Soup"));

    std::vector<wxString> ids;
    for (const auto* image : mail.PartsOfType("image/gif"))
    {
        ids.push_back(image->contentId);
        // The header form of a content ID has angle brackets that the link in the page lacks.
        // Cutting one character from each end turns "<FTR>", five long, into the three letters
        // FTR.
        EXPECT_TRUE(html.Contains("cid:" + image->contentId.Mid(1, image->contentId.length() - 2)))
            << image->contentId;
    }
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[1], "<theme0-sprig.gif>") << "the theme's ornament, once for both pages";
    EXPECT_EQ(ids[2], "<FTR>");
    EXPECT_NE(ids[0], ids[3]) << "each recipe's stars under an ID of their own";
    // Replace returns the number of replacements, which serves as a count here. It works on a
    // copy, so html stays whole.
    EXPECT_EQ(wxString(html).Replace("cid:FTR", ""), 2u) << "the badge under each recipe";

    const auto files = mail.PartsOfType("application/octet-stream");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0]->fileName, "Apple_Pie.pkx");
    EXPECT_EQ(files[1]->fileName, "Lentil_Soup.pkx");
    ASSERT_EQ(server.Events("auth").size(), 1u);
    EXPECT_EQ(server.Events("auth")[0].mechanism, "LOGIN");
}

TEST(SmtpClassMail, AuthModeChoosesTheLoginOrRefusesToConnect)
{
    {
        CMailScratch scratch;
        CTestSmtpServer server;
        scratch.UseServer(server);
        // Mode 3 selects PLAIN, which is sent after STARTTLS like the other login.
        scratch.app.Settings().AuthMode = 3;
        EXPECT_TRUE(Mailing(scratch, server).SendRecipesBySmtp({scratch.Store("Pie")}, "", "a@x.test", "s"));
        ASSERT_EQ(server.Events("auth").size(), 1u);
        EXPECT_EQ(server.Events("auth")[0].mechanism, "PLAIN");
        EXPECT_TRUE(server.Events("auth")[0].tls);
    }
    {
        CMailScratch scratch;
        CTestSmtpServer server;
        scratch.UseServer(server);
        // Mode 5 is refused before a connection is opened: the user sees the connect failure
        // although the server has logged nothing.
        scratch.app.Settings().AuthMode = 5;
        scratch.prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                                     "Couldn't connect to server: 127.0.0.1 , Error:");
        EXPECT_FALSE(Mailing(scratch, server).SendRecipesBySmtp({scratch.Store("Pie")}, "", "a@x.test", "s"));
        EXPECT_TRUE(server.Events().empty());
        ASSERT_EQ(scratch.prompt.AllShown().size(), 1u);
        EXPECT_EQ(scratch.prompt.AllShown()[0].icon, CUserPrompt::Icon::Error);
        scratch.prompt.VerifyAllMet();
    }
    {
        CMailScratch scratch;
        CSmtpServerOptions options;
        // Here the login succeeds and the refusal comes later, for the recipient. The text
        // therefore differs from the connect failure and quotes the server's response.
        options.rejected = {"a@x.test"};
        CTestSmtpServer server(options);
        scratch.UseServer(server);
        scratch.app.Settings().AuthMode = 3;
        scratch.prompt.ExpectMessage(
            CUserPrompt::Answer::Ok,
            "Couldn't send message!\nResponse:550 5.1.1 <a@x.test>: Recipient address rejected");
        EXPECT_FALSE(Mailing(scratch, server).SendRecipesBySmtp({scratch.Store("Pie")}, "", "a@x.test", "s"));
        scratch.prompt.VerifyAllMet();
    }
}

TEST(MapiMail, NothingIsLoadedAndEveryCallSaysSo)
{
    CSimpleMapiMailer mailer;
    EXPECT_FALSE(mailer.IsLoaded());
    CSimpleMapiMessage message;
    message.to = {"a@x.test"};
    EXPECT_FALSE(mailer.SendMail(message));
    EXPECT_EQ(mailer.GetLastErrorText(), "Simple MAPI is not available on this platform.");
    std::vector<wxString> to;
    // The call reports failure through its code and leaves the list empty; a null second list is
    // accepted.
    EXPECT_EQ(mailer.ChooseRecipients(&to, nullptr), CSimpleMapiMailer::kMapiFailure);
    EXPECT_TRUE(to.empty());
    EXPECT_FALSE(mailer.Logon("Outlook", ""));

    // The prompt is declared before the context, which keeps a pointer to it, so it is also
    // destroyed after it.
    CScriptedPrompt prompt;
    CAppContext app(&prompt);
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Simple MAPI is not available on this platform.");
    // The sample mail fails the same way, and the mailer's own error text is what reaches the
    // user.
    panlark::SendSampleMapiMail(app);
    prompt.VerifyAllMet();
}

} // namespace recipe_mail_sending_test
