#pragma once

#include <wx/string.h>

#include <memory>

class wxHtmlHelpController;
class wxWindow;

// The program's help book in the help viewer. The book is looked for beside the program the first
// time help is asked for; when it is missing or cannot be read the user is told so and nothing
// else happens.
class CHtmlHelp
{
public:
    explicit CHtmlHelp(wxWindow* parentWindow);
    ~CHtmlHelp();
    CHtmlHelp(const CHtmlHelp&) = delete;
    CHtmlHelp& operator=(const CHtmlHelp&) = delete;

    // The program file the book lies beside; the running program's when not set.
    void SetProgramPath(const wxString& path) { m_strProgramPath = path; }

    // The viewer at the book's contents, at its index, or searching the full text of its pages.
    bool DisplayContents();
    bool DisplayIndex();
    bool SearchFullText(const wxString& words);
    // The viewer at a page of the book ("Getting_Started_With_Panlark/Find_Recipes.htm").
    bool DisplayTopic(const wxString& topic);

    // The viewer, once help was asked for; null before.
    wxHtmlHelpController* GetController() const { return m_controller.get(); }

private:
    bool Load();

    wxWindow* m_pParentWindow;
    wxString m_strProgramPath;
    std::unique_ptr<wxHtmlHelpController> m_controller;
};
