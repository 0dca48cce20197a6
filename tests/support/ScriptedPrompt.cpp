/*
 * Plays a test's script of user answers against the prompts the program raises. The Expect methods
 * append to one queue shared by all kinds of prompt, so the script has to be in the order the
 * prompts will come. Each prompt method first records what it was shown, then takes the front
 * entry through Next and turns it into its return value. Mismatches are reported as non-fatal test
 * failures and the program gets a fallback answer, so the run goes on. Entries left over are
 * reported at destruction at the latest.
 */
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace panlark::test
{

// The progress sink handed out by BeginProgress. It writes its texts and messages into the owning
// prompt, which therefore has to outlive it.
class CScriptedProgress : public CProgressSink
{
public:
    CScriptedProgress(CScriptedPrompt& owner, int cancelAtUpdate) : m_owner(owner), m_cancelAt(cancelAtUpdate)
    {
    }

    void SetRange(int) override {}

    bool Update(int, const wxString& text) override
    {
        // An empty text is not recorded, but the call still counts as an update below.
        if (!text.empty())
            m_owner.m_progressTexts.push_back(text);
        ++m_updates;
        // With cancelAtUpdate 2 the first call returns true, the second false, and so does every
        // later one, since the flag is never reset. With 0 the first test fails and nothing
        // cancels.
        if (m_cancelAt > 0 && m_updates >= m_cancelAt)
            m_cancelled = true;
        return !m_cancelled;
    }

    bool WasCancelled() const override { return m_cancelled; }

    void AddMessage(const wxString& text) override { m_owner.m_progressMessages.push_back(text); }

private:
    CScriptedPrompt& m_owner;
    int m_cancelAt;
    int m_updates = 0;
    bool m_cancelled = false;
};

const char* KindName(CScriptedPrompt::Kind kind)
{
    // Without a default case, a compiler that checks switches over enums can point out a kind
    // added later without a name.
    switch (kind)
    {
    case CScriptedPrompt::Kind::Message:
        return "message";
    case CScriptedPrompt::Kind::OpenFile:
        return "open-file";
    case CScriptedPrompt::Kind::SaveFile:
        return "save-file";
    case CScriptedPrompt::Kind::Folder:
        return "folder";
    case CScriptedPrompt::Kind::RecipeBox:
        return "recipe-box";
    case CScriptedPrompt::Kind::BoxName:
        return "box-name";
    case CScriptedPrompt::Kind::Progress:
        return "progress";
    case CScriptedPrompt::Kind::Report:
        return "report";
    }
    return "?";
}

// Keeps what Install returned so the destructor can put it back. Nested prompts must therefore end
// in the reverse order of their creation.
CScriptedPrompt::CScriptedPrompt() : m_previous(CUserPrompt::Install(this))
{
}

CScriptedPrompt::~CScriptedPrompt()
{
    VerifyAllMet();
    CUserPrompt::Install(m_previous);
}

CScriptedPrompt& CScriptedPrompt::ExpectMessage(Answer answer, const wxString& textPart)
{
    m_expected.push_back({Kind::Message, answer, std::nullopt, textPart, 0});
    return *this;
}

CScriptedPrompt& CScriptedPrompt::ExpectReport(const wxString& textPart, std::function<void()> whenShown)
{
    m_expected.push_back({Kind::Report, Answer::Ok, std::nullopt, textPart, 0, std::move(whenShown)});
    return *this;
}

void CScriptedPrompt::ShowReport(const wxString& caption, const wxString& headline,
                                 const std::vector<wxString>& lines, Icon icon)
{
    // Recorded before the callback runs, so whenShown can already find this report through
    // LastReport.
    m_shown.push_back({Kind::Report, caption, headline, Buttons::Ok, icon, {}, lines});
    // Next returns a copy already taken off the queue, so the callback may queue more answers or
    // raise further prompts. It is skipped when the front entry was missing or of another kind,
    // yet still runs when only the headline differs.
    if (const auto expected = Next(Kind::Report, caption, headline); expected && expected->whenShown)
        expected->whenShown();
}

const CScriptedPrompt::Shown* CScriptedPrompt::LastReport() const
{
    // Searches from the newest record back. The pointer refers into m_shown, so the next prompt
    // recorded may invalidate it.
    for (auto shown = m_shown.rbegin(); shown != m_shown.rend(); ++shown)
        if (shown->kind == Kind::Report)
            return &*shown;
    return nullptr;
}

CScriptedPrompt& CScriptedPrompt::ExpectOpenFile(std::optional<wxString> path)
{
    m_expected.push_back({Kind::OpenFile, Answer::Ok, std::move(path), {}, 0});
    return *this;
}

CScriptedPrompt& CScriptedPrompt::ExpectSaveFile(std::optional<wxString> path)
{
    m_expected.push_back({Kind::SaveFile, Answer::Ok, std::move(path), {}, 0});
    return *this;
}

CScriptedPrompt& CScriptedPrompt::ExpectFolder(const wxString& folder)
{
    // The path is set even for a cancelled browser, because cancelling is expressed by the folder
    // value itself and not by nullopt.
    m_expected.push_back({Kind::Folder, Answer::Ok, folder, {}, 0});
    return *this;
}

CScriptedPrompt& CScriptedPrompt::ExpectRecipeBox(std::optional<wxString> path)
{
    m_expected.push_back({Kind::RecipeBox, Answer::Ok, std::move(path), {}, 0});
    return *this;
}

CScriptedPrompt& CScriptedPrompt::ExpectBoxName(std::optional<wxString> name)
{
    m_expected.push_back({Kind::BoxName, Answer::Ok, std::move(name), {}, 0});
    return *this;
}

CScriptedPrompt& CScriptedPrompt::ExpectProgress(int cancelAtUpdate)
{
    m_expected.push_back({Kind::Progress, Answer::Ok, std::nullopt, {}, cancelAtUpdate});
    return *this;
}

std::vector<wxString> CScriptedPrompt::Texts(Kind kind) const
{
    // What counts as text depends on the kind: a file question gives its default file, a folder
    // question its start folder, a report its headline.
    std::vector<wxString> texts;
    for (const Shown& shown : m_shown)
        if (shown.kind == kind)
            texts.push_back(shown.text);
    return texts;
}

void CScriptedPrompt::VerifyAllMet()
{
    for (const Expected& expected : m_expected)
        ADD_FAILURE() << "expected a " << KindName(expected.kind) << " prompt"
                      << (expected.textPart.empty()
                              ? std::string()
                              : " containing \"" + expected.textPart.utf8_string() + "\"")
                      << " that was never shown";
    // Emptied so that a test calling this itself does not get the same failures again from the
    // destructor.
    m_expected.clear();
}

std::optional<CScriptedPrompt::Expected> CScriptedPrompt::Next(Kind kind, const wxString& caption,
                                                               const wxString& text)
{
    if (m_expected.empty())
    {
        ADD_FAILURE() << "unexpected " << KindName(kind) << " prompt \"" << caption.utf8_string()
                      << "\": " << text.utf8_string();
        return std::nullopt;
    }
    // Copied, because pop_front destroys the entry that front refers to.
    Expected expected = m_expected.front();
    m_expected.pop_front();
    // The entry is already used up here, even though its kind is wrong. With OpenFile and Message
    // queued, a message prompt fails against OpenFile, and the prompt after it is compared with
    // Message.
    if (expected.kind != kind)
    {
        ADD_FAILURE() << "expected a " << KindName(expected.kind) << " prompt, got a " << KindName(kind)
                      << " prompt \"" << caption.utf8_string() << "\": " << text.utf8_string();
        return std::nullopt;
    }
    // A differing text fails the test but still yields the queued answer, so the program continues
    // along the scripted path.
    if (!expected.textPart.empty() && !text.Contains(expected.textPart))
        ADD_FAILURE() << "the " << KindName(kind) << " prompt's text \"" << text.utf8_string()
                      << "\" does not contain \"" << expected.textPart.utf8_string() << "\"";
    return expected;
}

CUserPrompt::Answer CScriptedPrompt::Message(const wxString& text, const wxString& caption, Buttons buttons,
                                             Icon icon)
{
    m_shown.push_back({Kind::Message, caption, text, buttons, icon});
    auto expected = Next(Kind::Message, caption, text);
    // An unscripted message gets the declining answer its buttons allow: Ok when that is the only
    // one, No for both yes/no forms, and Cancel for the rest.
    if (!expected)
        return buttons == Buttons::Ok
                   ? Answer::Ok
                   : (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No
                                                                                      : Answer::Cancel);
    return expected->answer;
}

CUserPrompt::Answer CScriptedPrompt::MessageWithSound(const wxString& text, const wxString& caption,
                                                      const wxString& sound)
{
    const Answer answer = Message(text, caption, Buttons::Ok, Icon::None);
    // Message adds exactly one record and runs no callback, so the last record is the one for this
    // message.
    m_shown.back().sound = sound;
    return answer;
}

std::optional<wxString> CScriptedPrompt::ChooseFileToOpen(const wxString& caption, const wxString&,
                                                          const wxString& defaultFolder,
                                                          const wxString& defaultFile)
{
    m_shown.push_back({Kind::OpenFile, caption, defaultFile, Buttons::Ok, Icon::None, defaultFolder});
    auto expected = Next(Kind::OpenFile, caption, defaultFile);
    // The caller sees nullopt both for a scripted cancel and for an unexpected prompt; only the
    // latter fails the test.
    return expected ? expected->path : std::nullopt;
}

std::optional<wxString> CScriptedPrompt::ChooseFileToSave(const wxString& caption, const wxString&,
                                                          const wxString& defaultFolder,
                                                          const wxString& defaultFile)
{
    m_shown.push_back({Kind::SaveFile, caption, defaultFile, Buttons::Ok, Icon::None, defaultFolder});
    auto expected = Next(Kind::SaveFile, caption, defaultFile);
    return expected ? expected->path : std::nullopt;
}

wxString CScriptedPrompt::BrowseForFolder(const wxString& title, const wxString& startFolder)
{
    m_shown.push_back({Kind::Folder, title, startFolder, Buttons::Ok, Icon::None, startFolder});
    auto expected = Next(Kind::Folder, title, startFolder);
    // A missing or mismatched entry reads as a cancelled browser.
    return expected && expected->path ? *expected->path : NoFolder();
}

std::optional<wxString> CScriptedPrompt::ChooseRecipeBox(const wxString& caption, const wxString& prompt,
                                                         const std::vector<wxString>&)
{
    m_shown.push_back({Kind::RecipeBox, caption, prompt});
    auto expected = Next(Kind::RecipeBox, caption, prompt);
    return expected ? expected->path : std::nullopt;
}

std::optional<wxString> CScriptedPrompt::AskBoxName(BoxNameKind, const wxString& oldName,
                                                    const wxString& text)
{
    m_shown.push_back({Kind::BoxName, oldName, text});
    auto expected = Next(Kind::BoxName, oldName, text);
    return expected ? expected->path : std::nullopt;
}

std::unique_ptr<CProgressSink> CScriptedPrompt::BeginProgress(const wxString& caption, const wxString& text,
                                                              int, bool)
{
    m_shown.push_back({Kind::Progress, caption, text});
    auto expected = Next(Kind::Progress, caption, text);
    // An unexpected progress window still gets a working sink, one that never cancels. The
    // canCancel argument is ignored, so a scripted cancel happens whether or not the caller
    // allowed it.
    return std::make_unique<CScriptedProgress>(*this, expected ? expected->cancelAtUpdate : 0);
}

} // namespace panlark::test
