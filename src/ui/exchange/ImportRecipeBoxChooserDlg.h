#pragma once

#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <vector>

class wxListBox;
class wxStaticText;

// "Import recipe into...": the recipe-box files by file name, sorted, to pick the box an import
// (or a copy) goes into, with "New Recipe Box..." to make one. After OK, GetSelectedPath holds the
// chosen box's full path.
class CImportRecipeBoxChooserDlg : public wxDialog
{
public:
    // Makes a new box and gives its path; nothing when none was made.
    using NewBoxAction = std::function<std::optional<wxString>()>;

    CImportRecipeBoxChooserDlg(const wxString& caption, const wxString& prompt,
                               const std::vector<wxString>& boxPaths, NewBoxAction newBox,
                               wxWindow* parent = nullptr);

    const wxString& GetSelectedPath() const { return m_selectedPath; }
    wxListBox* GetBoxList() const { return m_boxList; }

    // OK, and a double click in the list: takes the selected box. With none selected the dialog
    // stays open.
    void OnOK();
    void OnDblclkBoxList();
    // "New Recipe Box...": a box made there is the choice.
    void OnNewRecipeBox();

private:
    void OnInitDialog();

    wxListBox* m_boxList = nullptr;
    wxStaticText* m_promptText = nullptr;
    int m_selectedIndex = -1;
    wxString m_selectedPath;
    wxString m_caption;
    wxString m_prompt;
    std::vector<wxString> m_boxPaths;
    NewBoxAction m_newBox;
};
