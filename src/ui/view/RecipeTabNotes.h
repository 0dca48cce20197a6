#pragma once

#include "core/view/NotesPageModel.h"

#include <wx/panel.h>

class CLarderonDlg;
class CRecipe;
class wxButton;
class wxKeyEvent;
class wxListCtrl;
class wxStaticText;
class wxTextCtrl;

// The Notes/Tags tab: the current recipe's title, its short description and notes (stored as the
// user leaves them), its picture's file name with "Browse...", "Paste JPG" and "Clear", and its
// tags (Delete removes the selected one; "Edit..." opens the category editor). Showing a recipe
// fills it; what was typed for the recipe shown before is stored for that recipe first, also when
// the page is left, the view changes or the window closes.
class CRecipeTabNotes : public wxPanel
{
public:
    CRecipeTabNotes(wxWindow* parent, CLarderonDlg& owner);

    // Fills the page from the recipe, after storing what was typed for the recipe shown before.
    void ShowRecipe(const CRecipe& recipe);
    // Stores the short description and the notes where they differ from what was shown, for the
    // recipe (and box) they were shown for.
    void CommitTypedText();
    // A picture file the program fetched (an image file that exists) becomes the current recipe's
    // picture, copied as it is into the box's Pictures folder. True when the recipe has it; false
    // after telling the user why not.
    bool SetPictureFromFile(const wxString& imagePath);

    // The buttons' and the tag list's commands.
    void OnBrowsePicture();
    void OnPastePicture();
    void OnClearPicture();
    void OnEditTags();
    // Command 1039: the current recipe's tags read again from the box.
    void OnReloadTags();
    // Command 1143: a typed tag joins the current recipe's tags (the page has no box to type it in).
    void OnAddTag(const wxString& text);
    // The Delete key in the tag list: the selected tag leaves the recipe.
    void OnTagListKeyDown(int keyCode);

    wxStaticText* GetTitleLabel() const { return m_title; }
    wxTextCtrl* GetSubHeadBox() const { return m_subHead; }
    wxTextCtrl* GetNotesBox() const { return m_notes; }
    wxTextCtrl* GetPictureNameBox() const { return m_pictureName; }
    wxListCtrl* GetTagList() const { return m_tagList; }
    wxButton* GetBrowseButton() const { return m_btnBrowse; }
    wxButton* GetPasteButton() const { return m_btnPaste; }
    wxButton* GetClearButton() const { return m_btnClear; }
    wxButton* GetEditTagsButton() const { return m_btnEditTags; }

private:
    void CreateControls();
    void FillTagList(const CRecipe& recipe);
    // Stores one box's text when it differs from the text shown.
    void CommitText(panlark::CNotesPageModel::Text which, wxTextCtrl* box, wxString& shown);

    CLarderonDlg& m_owner;
    panlark::CNotesPageModel m_model;
    wxStaticText* m_title = nullptr;
    wxListCtrl* m_tagList = nullptr;
    wxButton* m_btnEditTags = nullptr;
    wxTextCtrl* m_subHead = nullptr;
    wxTextCtrl* m_notes = nullptr;
    wxTextCtrl* m_pictureName = nullptr;
    wxButton* m_btnBrowse = nullptr;
    wxButton* m_btnPaste = nullptr;
    wxButton* m_btnClear = nullptr;

    // The recipe the texts were shown for, its box, and the texts as shown.
    int m_nShownRecipe = -1;
    wxString m_strShownBox;
    wxString m_strShownSubHead;
    wxString m_strShownNotes;
};
