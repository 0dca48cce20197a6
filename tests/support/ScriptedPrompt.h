#pragma once

#include "core/prompt/UserPrompt.h"

#include <deque>
#include <functional>
#include <vector>

namespace panlark::test
{

// A user prompt for tests: answers from a queue, records every prompt shown, and fails the test
// on a prompt nobody expected (wrong kind, or none queued) and on expected prompts never shown.
// It installs itself while it lives.
class CScriptedPrompt : public CUserPrompt
{
public:
    enum class Kind
    {
        Message,
        OpenFile,
        SaveFile,
        Folder,
        RecipeBox,
        BoxName,
        Progress,
        Report
    };

    struct Shown
    {
        Kind kind;
        wxString caption;
        wxString text;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        // The folder a file or folder question opens in.
        wxString folder{};
        std::vector<wxString> lines{}; // a report's lines
        wxString sound = {};           // the sound a message played, "" for none
    };

    CScriptedPrompt();
    ~CScriptedPrompt() override;
    CScriptedPrompt(const CScriptedPrompt&) = delete;
    CScriptedPrompt& operator=(const CScriptedPrompt&) = delete;

    // Queue the answer to the next prompt of a kind. A non-empty textPart must occur in the
    // message's text.
    CScriptedPrompt& ExpectMessage(Answer answer = Answer::Ok, const wxString& textPart = wxString());
    CScriptedPrompt& ExpectOpenFile(std::optional<wxString> path);
    CScriptedPrompt& ExpectSaveFile(std::optional<wxString> path);
    CScriptedPrompt& ExpectFolder(const wxString& folder); // NoFolder() for a cancelled browser
    CScriptedPrompt& ExpectRecipeBox(std::optional<wxString> path);
    // The name typed into a box-name question; nothing for Cancel. Shown records the old name as
    // the caption and the field's text at start as the text.
    CScriptedPrompt& ExpectBoxName(std::optional<wxString> name);
    // A progress window; Cancel is pressed at the given update (1 = the first), never when 0.
    CScriptedPrompt& ExpectProgress(int cancelAtUpdate = 0);
    // A report window; a non-empty textPart must occur in its headline. Shown records the headline
    // as the text and the report's lines. whenShown runs while the report is up.
    CScriptedPrompt& ExpectReport(const wxString& textPart = wxString(),
                                  std::function<void()> whenShown = nullptr);

    const std::vector<Shown>& AllShown() const { return m_shown; }
    std::vector<wxString> Texts(Kind kind) const;
    // The text lines the progress windows were given, in order.
    const std::vector<wxString>& ProgressTexts() const { return m_progressTexts; }
    // The lines the progress windows were given for their message lists, in order.
    const std::vector<wxString>& ProgressMessages() const { return m_progressMessages; }
    // Fails the test for every queued answer not used, then forgets them.
    void VerifyAllMet();

    Answer Message(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) override;
    Answer MessageWithSound(const wxString& text, const wxString& caption, const wxString& sound) override;
    std::optional<wxString> ChooseFileToOpen(const wxString& caption, const wxString& wildcard,
                                             const wxString& defaultFolder,
                                             const wxString& defaultFile) override;
    std::optional<wxString> ChooseFileToSave(const wxString& caption, const wxString& wildcard,
                                             const wxString& defaultFolder,
                                             const wxString& defaultFile) override;
    wxString BrowseForFolder(const wxString& title, const wxString& startFolder) override;
    std::optional<wxString> ChooseRecipeBox(const wxString& caption, const wxString& prompt,
                                            const std::vector<wxString>& boxPaths) override;
    std::optional<wxString> AskBoxName(BoxNameKind kind, const wxString& oldName,
                                       const wxString& text) override;
    std::unique_ptr<CProgressSink> BeginProgress(const wxString& caption, const wxString& text, int range,
                                                 bool canCancel) override;
    void ShowReport(const wxString& caption, const wxString& headline, const std::vector<wxString>& lines,
                    Icon icon) override;
    // The last report shown.
    const Shown* LastReport() const;

private:
    struct Expected
    {
        Kind kind;
        Answer answer = Answer::Ok;
        std::optional<wxString> path;
        wxString textPart;
        int cancelAtUpdate = 0;
        std::function<void()> whenShown = nullptr;
    };

    // Takes the next queued answer, failing the test when it is missing or of another kind.
    std::optional<Expected> Next(Kind kind, const wxString& caption, const wxString& text);

    std::deque<Expected> m_expected;
    std::vector<Shown> m_shown;
    std::vector<wxString> m_progressTexts;
    std::vector<wxString> m_progressMessages;
    CUserPrompt* m_previous;

    friend class CScriptedProgress;
};

const char* KindName(CScriptedPrompt::Kind kind);

} // namespace panlark::test
