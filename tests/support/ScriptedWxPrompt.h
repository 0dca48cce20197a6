#pragma once

#include "ui/app/WxUserPrompt.h"

#include <deque>
#include <optional>
#include <vector>

namespace panlark::test
{

// The program's own window prompt with the user's answers given by the test: message boxes take
// their answers from a queue (Ok when it is empty) and the file and box choosers give the paths
// set here, all recorded; the import window is the real one, and so is the report window unless
// the test records reports instead. Installed while it lives.
class CScriptedWxPrompt : public CWxUserPrompt
{
public:
    struct Report
    {
        wxString caption;
        wxString headline;
        std::vector<wxString> lines;
    };

    CScriptedWxPrompt() : m_previous(CUserPrompt::Install(this)) {}
    ~CScriptedWxPrompt() override { CUserPrompt::Install(m_previous); }
    CScriptedWxPrompt(const CScriptedWxPrompt&) = delete;
    CScriptedWxPrompt& operator=(const CScriptedWxPrompt&) = delete;

    Answer Message(const wxString& text, const wxString&, Buttons, Icon) override
    {
        messages.push_back(text);
        if (answers.empty())
            return Answer::Ok;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<wxString> ChooseFileToOpen(const wxString&, const wxString&, const wxString&,
                                             const wxString&) override
    {
        return fileToOpen;
    }
    std::optional<wxString> ChooseRecipeBox(const wxString&, const wxString&,
                                            const std::vector<wxString>&) override
    {
        return recipeBox;
    }
    void ShowReport(const wxString& caption, const wxString& headline, const std::vector<wxString>& lines,
                    Icon icon) override
    {
        reports.push_back({caption, headline, lines});
        if (!recordReportsOnly)
            CWxUserPrompt::ShowReport(caption, headline, lines, icon);
    }

    std::deque<Answer> answers;
    std::vector<wxString> messages;
    std::optional<wxString> fileToOpen;
    std::optional<wxString> recipeBox;
    bool recordReportsOnly = false;
    std::vector<Report> reports;

private:
    CUserPrompt* m_previous;
};

} // namespace panlark::test
