#pragma once

#include <wx/string.h>

#include <memory>
#include <optional>
#include <vector>

// Progress of a long operation as the user sees it: a range, a position, a line of text and a
// Cancel button. Update returns false once the user has pressed Cancel.
class CProgressSink
{
public:
    virtual ~CProgressSink() = default;

    virtual void SetRange(int range) = 0;
    virtual bool Update(int position, const wxString& text = wxString()) = 0;
    virtual bool WasCancelled() const = 0;
    // A line for the window's message list (an import's refused recipes). A window without a
    // list has nowhere to show it and drops it.
    virtual void AddMessage(const wxString& text) { (void)text; }
};

// Every question and message the non-GUI code puts to the user goes through this interface.
// The program installs a window-backed implementation at start; tests install a scripted one.
// With nothing installed, every question is answered Cancel (or No), choosers give nothing,
// the folder browser gives "<nofolder>" and progress runs to its end.
class CUserPrompt
{
public:
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel,
        YesNoDefaultNo, // Yes and No, with No the default: where Yes destroys data
    };
    enum class Icon
    {
        None,
        Information,
        Warning,
        Error,
        Question
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };
    // The two questions for a recipe box's name: a new box's, and another name for a box.
    enum class BoxNameKind
    {
        New,
        Rename
    };

    virtual ~CUserPrompt() = default;

    // The text the folder browser gives when the user cancels it.
    static wxString NoFolder() { return "<nofolder>"; }
    // The caption message boxes carry when the caller names none.
    static wxString DefaultCaption() { return "Panlark"; }

    virtual Answer Message(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) = 0;
    // A message with OK that plays one of the program's sounds by name as it comes up (none when
    // the name is blank). Without a sound of its own it is the plain message.
    virtual Answer MessageWithSound(const wxString& text, const wxString& caption, const wxString& sound);

    // A file to read; nothing when the user cancels. wildcard is in wx form ("Recipe Box (*.crb)|*.crb").
    virtual std::optional<wxString> ChooseFileToOpen(const wxString& caption, const wxString& wildcard,
                                                     const wxString& defaultFolder,
                                                     const wxString& defaultFile) = 0;
    // A file to write; nothing when the user cancels. The dialog asks before overwriting.
    virtual std::optional<wxString> ChooseFileToSave(const wxString& caption, const wxString& wildcard,
                                                     const wxString& defaultFolder,
                                                     const wxString& defaultFile) = 0;
    // A folder; NoFolder() when the user cancels.
    virtual wxString BrowseForFolder(const wxString& title, const wxString& startFolder) = 0;
    // One of the given recipe-box files (full paths; the user sees their file names);
    // nothing when the user cancels.
    virtual std::optional<wxString> ChooseRecipeBox(const wxString& caption, const wxString& prompt,
                                                    const std::vector<wxString>& boxPaths) = 0;
    // The name of a new recipe box, or the new name of the box oldName, with text in the name field
    // at start; nothing when the user cancels. The answer comes back as typed: the caller checks
    // it and asks again when it is refused.
    virtual std::optional<wxString> AskBoxName(BoxNameKind kind, const wxString& oldName,
                                               const wxString& text) = 0;
    // A progress window that lives as long as the returned object.
    virtual std::unique_ptr<CProgressSink> BeginProgress(const wxString& caption, const wxString& text,
                                                         int range, bool canCancel) = 0;
    // The import window: the recipe being read as its text, a bar of 0 to 100, a message list and
    // Cancel. Without a window of its own it is the plain progress window of that caption.
    virtual std::unique_ptr<CProgressSink> BeginImportProgress();
    // A report the user reads and then closes: a headline over a list of lines (an import's
    // messages), in a window that stays until closed. Without a window of its own it is one
    // message box of the headline and the lines.
    virtual void ShowReport(const wxString& caption, const wxString& headline,
                            const std::vector<wxString>& lines, Icon icon);

    // Shorthands for the common message boxes.
    Answer Info(const wxString& text, const wxString& caption = DefaultCaption());
    Answer Error(const wxString& text, const wxString& caption = DefaultCaption());
    bool AskYesNo(const wxString& text, const wxString& caption = DefaultCaption());

    // The installed prompt, or the silent one when none is installed.
    static CUserPrompt& Get();
    // Installs a prompt (not owned); nullptr removes it. Returns the one installed before.
    static CUserPrompt* Install(CUserPrompt* prompt);
};

// Answers as a user who cancels everything would: the prompt used when none is installed, and a
// base for one that only watches what is said (a benchmark's).
class CSilentPrompt : public CUserPrompt
{
public:
    Answer Message(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) override;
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
};

// Installs a prompt for the life of a scope and puts the previous one back afterwards.
class CScopedUserPrompt
{
public:
    explicit CScopedUserPrompt(CUserPrompt& prompt) : m_previous(CUserPrompt::Install(&prompt)) {}
    ~CScopedUserPrompt() { CUserPrompt::Install(m_previous); }
    CScopedUserPrompt(const CScopedUserPrompt&) = delete;
    CScopedUserPrompt& operator=(const CScopedUserPrompt&) = delete;

private:
    CUserPrompt* m_previous;
};
