#pragma once

#include "core/prompt/UserPrompt.h"

#include <functional>

class wxFileDialog;
class wxWindow;

namespace panlark
{

// A file dialog's wildcard ("Recipe Box (*.CRB)|*.CRB") whose patterns match letters in either case
// ("*.[cC][rR][bB]"), so that "standard.crb" is listed as well as "OLD.CRB". GTK's file chooser
// matches patterns with case; the descriptions are left as they are.
wxString AnyCaseWildcard(const wxString& wildcard);

} // namespace panlark

// The user prompt shown with the desktop's own dialogs, owned by the program's top window.
class CWxUserPrompt : public CUserPrompt
{
public:
    CWxUserPrompt() = default;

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
    std::unique_ptr<CProgressSink> BeginImportProgress() override;
    void ShowReport(const wxString& caption, const wxString& headline, const std::vector<wxString>& lines,
                    Icon icon) override;

    // The file dialog the two file questions show, made but not shown: its patterns find files in
    // any letter case (AnyCaseWildcard on GTK). style is wxFD_OPEN or wxFD_SAVE with their flags.
    static std::unique_ptr<wxFileDialog> MakeFileDialog(const wxString& caption, const wxString& wildcard,
                                                        const wxString& defaultFolder,
                                                        const wxString& defaultFile, long style);

    // What the box chooser's "New Recipe Box..." button does: make a box and give its path, or
    // nothing. The owner of the recipe boxes sets it; until then the button does nothing.
    void SetNewRecipeBoxAction(std::function<std::optional<wxString>()> action)
    {
        m_newRecipeBox = std::move(action);
    }

private:
    static wxWindow* Owner();

    std::function<std::optional<wxString>()> m_newRecipeBox;
};
