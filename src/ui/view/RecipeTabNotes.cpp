/*
 * Shows one recipe's texts, picture name and tags, and stores edited texts without a save button.
 * ShowRecipe fills the controls and remembers the recipe's id, its box and both texts as shown;
 * CommitTypedText later compares the boxes with those remembered texts and stores only what
 * differs, under the remembered id and box. Picture and tag commands go to the page model instead,
 * which works beside this page on the shared application context. Typed text must be committed
 * before the remembered state moves on to another recipe.
 */
#include "ui/view/RecipeTabNotes.h"

#include "core/app/AppContext.h"
#include "core/recipe/Recipe.h"
#include "ui/app/LarderonDlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{

constexpr int kTagListWidth = 150;
constexpr int kTagColumnWidth = 100;

} // namespace

CRecipeTabNotes::CRecipeTabNotes(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner), m_model(owner.GetContext())
{
    SetName("Notes and tags");
    SetBackgroundColour(*wxWHITE);
    CreateControls();
}

void CRecipeTabNotes::CreateControls()
{
    auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_ANY, text); };

    m_title = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_title->SetFont(GetFont().Bold().Larger());

    // Left: the tags.
    m_tagList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(kTagListWidth, 160),
                               wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    m_tagList->InsertColumn(0, "Tags", wxLIST_FORMAT_LEFT, kTagColumnWidth);
    m_btnEditTags = new wxButton(this, wxID_ANY, "Edit...");
    auto* help = label("Tags help you find recipes quicker.  Be sure to add a few tags to your recipes!");
    help->Wrap(kTagListWidth);
    auto* tags = new wxBoxSizer(wxVERTICAL);
    tags->Add(label("Tags:"), wxSizerFlags().Border(wxBOTTOM, 2));
    tags->Add(m_tagList, wxSizerFlags().Expand());
    tags->Add(m_btnEditTags, wxSizerFlags().Border(wxTOP, 4));
    tags->Add(help, wxSizerFlags().Border(wxTOP, 8));

    // Right: the texts and the picture.
    const long multiLine = wxTE_MULTILINE;
    m_subHead = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 60), multiLine);
    m_notes = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 120), multiLine);
    m_pictureName =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_btnBrowse = new wxButton(this, wxID_ANY, "Browse...");
    m_btnPaste = new wxButton(this, wxID_ANY, "Paste JPG");
    m_btnClear = new wxButton(this, wxID_ANY, "Clear");
    auto* picture = new wxBoxSizer(wxHORIZONTAL);
    picture->Add(label("Image:"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    picture->Add(m_pictureName, wxSizerFlags(1).CentreVertical());
    for (wxButton* button : {m_btnBrowse, m_btnPaste, m_btnClear})
        picture->Add(button, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(label("Short description:"), wxSizerFlags().Border(wxBOTTOM, 2));
    texts->Add(m_subHead, wxSizerFlags().Expand());
    texts->Add(label("Notes:"), wxSizerFlags().Border(wxTOP | wxBOTTOM, 2));
    texts->Add(m_notes, wxSizerFlags(1).Expand());
    texts->Add(picture, wxSizerFlags().Expand().Border(wxTOP, 6));

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(tags, wxSizerFlags().Expand().Border(wxRIGHT, 10));
    columns->Add(texts, wxSizerFlags(1).Expand());
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(m_title, wxSizerFlags().Expand().Border(wxALL, 6));
    page->Add(columns, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 6));
    SetSizer(page);

    // A text is stored as soon as the user leaves its box.
    for (wxTextCtrl* box : {m_subHead, m_notes})
        box->Bind(wxEVT_KILL_FOCUS,
                  [this](wxFocusEvent& event)
                  {
                      // Both boxes are committed whichever of them lost the focus, as an unchanged
                      // one costs only a comparison. The event is then skipped because native text
                      // controls need it for their own focus handling.
                      CommitTypedText();
                      event.Skip();
                  });
    m_btnBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowsePicture(); });
    m_btnPaste->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPastePicture(); });
    m_btnClear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearPicture(); });
    m_btnEditTags->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditTags(); });
    m_tagList->Bind(wxEVT_LIST_KEY_DOWN,
                    [this](wxListEvent& event) { OnTagListKeyDown(event.GetKeyCode()); });
}

void CRecipeTabNotes::ShowRecipe(const CRecipe& recipe)
{
    // This has to come first: the boxes still hold the old recipe's text, and the remembered id
    // and box still say where it belongs. Once the boxes are refilled, unsaved typing would be
    // gone.
    CommitTypedText();
    // SetLabelText shows an ampersand in a title as it is, where SetLabel would take it for a
    // mnemonic mark.
    m_title->SetLabelText(recipe.Title);
    m_subHead->ChangeValue(recipe.SubHead);
    m_notes->ChangeValue(recipe.Notes);
    m_pictureName->ChangeValue(recipe.PictureFile1);
    FillTagList(recipe);
    m_nShownRecipe = recipe.RecipeID;
    // The path is kept beside the id because an id means something only within its box. A commit
    // made after another box has been opened still names the box the text came from.
    m_strShownBox = m_owner.GetContext().RecipeBox().GetDatabasePath();
    m_strShownSubHead = recipe.SubHead;
    m_strShownNotes = recipe.Notes;
}

void CRecipeTabNotes::FillTagList(const CRecipe& recipe)
{
    // The list is rebuilt from nothing each time, so the selection is lost and rows are numbered
    // from 0 again.
    m_tagList->DeleteAllItems();
    long row = 0;
    for (const wxString& name : panlark::CNotesPageModel::TagListNames(recipe.Categories))
        m_tagList->InsertItem(row++, name);
}

void CRecipeTabNotes::CommitTypedText()
{
    CommitText(panlark::CNotesPageModel::Text::SubHead, m_subHead, m_strShownSubHead);
    CommitText(panlark::CNotesPageModel::Text::Notes, m_notes, m_strShownNotes);
}

void CRecipeTabNotes::CommitText(panlark::CNotesPageModel::Text which, wxTextCtrl* box, wxString& shown)
{
    const wxString typed = box->GetValue();
    // A result of 0 counts as stored, and only then does the remembered text move on. If "Soup"
    // was shown and "Hot soup" is typed, a successful store makes "Hot soup" the new reference and
    // the next commit does nothing; after a failure the two still differ, so the next commit tries
    // again.
    if (typed != shown && m_model.StoreText(which, m_nShownRecipe, m_strShownBox, typed) == 0)
        shown = typed;
}

bool CRecipeTabNotes::SetPictureFromFile(const wxString& imagePath)
{
    return m_model.SetPictureFromFile(imagePath);
}

void CRecipeTabNotes::OnBrowsePicture()
{
    m_model.BrowsePicture();
}

void CRecipeTabNotes::OnPastePicture()
{
    m_model.PastePicture();
}

void CRecipeTabNotes::OnClearPicture()
{
    // The model is given the name on display, so it has to be read before the box is emptied.
    m_model.ClearPicture(m_pictureName->GetValue());
    m_pictureName->ChangeValue(wxString());
}

void CRecipeTabNotes::OnEditTags()
{
    m_owner.OpenCategoryEditor();
    // The view is marked stale whatever happened in the editor, as no result comes back here to
    // tell whether tags were changed.
    m_owner.MarkRecipeViewStale();
}

void CRecipeTabNotes::OnReloadTags()
{
    m_model.ReloadTags();
    // Filled from the context's current recipe, so the model has to reload before this line.
    FillTagList(m_owner.GetContext().CurrentRecipe());
}

void CRecipeTabNotes::OnAddTag(const wxString& text)
{
    m_model.AddTag(text);
    // The list is refilled from the recipe and not extended with the typed text, so it shows the
    // tags as the recipe now holds them.
    FillTagList(m_owner.GetContext().CurrentRecipe());
}

void CRecipeTabNotes::OnTagListKeyDown(int keyCode)
{
    // With no rows the key does nothing. With rows but none selected, the model is still called,
    // with an empty name.
    if (keyCode != WXK_DELETE || m_tagList->GetItemCount() == 0)
        return;
    // Starting at -1 makes the search include row 0. The list allows a single selection, so the
    // first match is the only one, and -1 comes back when there is none.
    const long selected = m_tagList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    m_model.RemoveTag(selected >= 0 ? m_tagList->GetItemText(selected) : wxString());
}
