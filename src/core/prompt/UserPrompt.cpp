#include "core/prompt/UserPrompt.h"

namespace
{

// Reports that it was not cancelled, so a loop that stops when Update gives false runs to its end.
class CSilentProgress : public CProgressSink
{
public:
    void SetRange(int) override {}
    bool Update(int, const wxString&) override { return true; }
    bool WasCancelled() const override { return false; }
};

// Not owned: the prompt must outlive its time here, since Get dereferences it.
CUserPrompt* g_installed = nullptr;

} // namespace

CUserPrompt::Answer CSilentPrompt::Message(const wxString&, const wxString&, Buttons buttons, Icon)
{
    switch (buttons)
    {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
    // These boxes have no Cancel button, so No is the refusal, and AskYesNo gives false.
    case Buttons::YesNoDefaultNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        // Sets that offer Cancel leave the switch for the return below.
        break;
    }
    return Answer::Cancel;
}

std::optional<wxString> CSilentPrompt::ChooseFileToOpen(const wxString&, const wxString&, const wxString&,
                                                        const wxString&)
{
    return std::nullopt;
}

std::optional<wxString> CSilentPrompt::ChooseFileToSave(const wxString&, const wxString&, const wxString&,
                                                        const wxString&)
{
    return std::nullopt;
}

wxString CSilentPrompt::BrowseForFolder(const wxString&, const wxString&)
{
    return NoFolder();
}

std::optional<wxString> CSilentPrompt::ChooseRecipeBox(const wxString&, const wxString&,
                                                       const std::vector<wxString>&)
{
    return std::nullopt;
}

std::optional<wxString> CSilentPrompt::AskBoxName(BoxNameKind, const wxString&, const wxString&)
{
    return std::nullopt;
}

std::unique_ptr<CProgressSink> CSilentPrompt::BeginProgress(const wxString&, const wxString&, int, bool)
{
    // A real object rather than null, so callers can report progress without a check.
    return std::make_unique<CSilentProgress>();
}

CUserPrompt::Answer CUserPrompt::Info(const wxString& text, const wxString& caption)
{
    return Message(text, caption, Buttons::Ok, Icon::Information);
}

CUserPrompt::Answer CUserPrompt::Error(const wxString& text, const wxString& caption)
{
    return Message(text, caption, Buttons::Ok, Icon::Error);
}

CUserPrompt::Answer CUserPrompt::MessageWithSound(const wxString& text, const wxString& caption,
                                                  const wxString&)
{
    return Message(text, caption, Buttons::Ok, Icon::None);
}

bool CUserPrompt::AskYesNo(const wxString& text, const wxString& caption)
{
    // An answer other than Yes, Cancel included, counts as no.
    return Message(text, caption, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

std::unique_ptr<CProgressSink> CUserPrompt::BeginImportProgress()
{
    return BeginProgress("Import Recipes...", "Importing Recipes...", 100, true);
}

void CUserPrompt::ShowReport(const wxString& caption, const wxString& headline,
                             const std::vector<wxString>& lines, Icon icon)
{
    wxString text = headline;
    // Sets a blank line between headline and list: "H" with "a" and "b" gives "H\n\na\nb", while
    // "H" alone stays "H".
    if (!lines.empty())
        text += "\n";
    for (const wxString& line : lines)
        text += "\n" + line;
    Message(text, caption, Buttons::Ok, icon);
}

CUserPrompt& CUserPrompt::Get()
{
    // Static, so the reference returned stays valid after the call.
    static CSilentPrompt silent;
    return g_installed ? *g_installed : silent;
}

CUserPrompt* CUserPrompt::Install(CUserPrompt* prompt)
{
    // Handed back so the caller can reinstall it; nested scopes therefore have to end in reverse
    // order.
    CUserPrompt* previous = g_installed;
    g_installed = prompt;
    return previous;
}
