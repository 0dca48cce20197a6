/*
 * Runs the last check before a recipe is posted, with a CPostWizard model holding the values and
 * the controls showing them. The constructor creates the controls, fills them from the model,
 * validates once and only then binds the events. After that, a change to a combo box, the notes, a
 * star or the tags ends in Validate, which copies the controls into the model, asks it about each
 * area and updates the marks and the ready button. Both closing buttons copy the controls once
 * more, store through the model and leave through Finish.
 */
#include "ui/exchange/PostWizardDlg.h"

#include "core/app/AppContext.h"
#include "core/settings/RecipeSite.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/ControlFill.h"
#include "ui/controls/ResourceArt.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace
{

constexpr int kCompleteMark = 406;
constexpr int kIncompleteMark = 407;
constexpr int kStarLit = 409;
constexpr int kStarUnlit = 410;
const wxColour kStarTransparent(0, 255, 0);

// A group box whose caption stands after six spaces, as the areas' captions do.
wxStaticBoxSizer* Area(wxWindow* parent, const wxString& caption)
{
    return new wxStaticBoxSizer(wxVERTICAL, parent, "      " + caption);
}

} // namespace

// The order matters: FillControls writes to controls that CreateControls made, and Validate reads
// them back. The context is kept by reference and must outlive the dialog.
CPostWizardDlg::CPostWizardDlg(wxWindow* parent, CAppContext& context, const wxString& title,
                               std::function<void()> editTags)
    : wxDialog(parent, wxID_ANY, "Post to " + context.Settings().Site().name + " - Final Check !"),
      m_context(context), m_model(context), m_editTags(std::move(editTags))
{
    CreateControls(title);
    FillControls();
    Validate();

    // A typed change of either box; a pick from its list comes as a change of its text too.
    for (CComboCompletion* combo : {m_cbCuisine, m_cbMainIngredient})
        combo->Bind(wxEVT_TEXT,
                    [this](wxCommandEvent& event)
                    {
                        // Lets other handlers of the same text event run as well; without it the
                        // event would stop here.
                        event.Skip();
                        Validate();
                    });
    // The four time boxes have no such binding. What is typed there reaches the model at the next
    // Validate, or at the latest when a closing button calls TakeTexts.
    m_editNotes->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Validate(); });
    // Stars count from 1 and GetStar subtracts one for the array. The number is captured by value,
    // so each button keeps its own.
    for (int star = 1; star <= panlark::CPostWizard::kStars; ++star)
        GetStar(star)->Bind(wxEVT_BUTTON, [this, star](wxCommandEvent&) { OnStar(star); });
    m_btnEditTags->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditTags(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReadyToPost(); }, wxID_OK);
    // "Don't Post", Esc and the close box.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDontPost(); }, wxID_CANCEL);
}

void CPostWizardDlg::CreateControls(const wxString& title)
{
    const wxString site = m_context.Settings().Site().name;
    // Puts both marks of an area, counted from 0 here, side by side in its row. They are both
    // visible while the dialog is fitted below, so the size has room for either; Validate later
    // hides one of them.
    auto mark = [this](int area, wxSizer* sizer)
    {
        m_complete[static_cast<size_t>(area)] =
            new wxStaticBitmap(this, wxID_ANY, panlark::ResourceBitmap(kCompleteMark));
        m_incomplete[static_cast<size_t>(area)] =
            new wxStaticBitmap(this, wxID_ANY, panlark::ResourceBitmap(kIncompleteMark));
        sizer->Add(m_complete[static_cast<size_t>(area)], wxSizerFlags().Top().Border(wxRIGHT, 8));
        sizer->Add(m_incomplete[static_cast<size_t>(area)], wxSizerFlags().Top().Border(wxRIGHT, 8));
    };
    // The validator filters what is typed, so a box can still be empty, and its value stays text
    // rather than a number.
    auto digits = [this](int width)
    {
        return new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(FromDIP(width), -1), 0,
                              wxTextValidator(wxFILTER_DIGITS));
    };
    auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_ANY, text); };
    const auto centred = [] { return wxSizerFlags().CentreVertical(); };

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    heading->Add(label("Please check these three areas for:"), centred());
    auto* postTitle = label("Post: " + title);
    postTitle->SetFont(postTitle->GetFont().Bold());
    heading->Add(postTitle, centred().Border(wxLEFT, 6));
    top->Add(heading, wxSizerFlags().Border(wxALL, 8));

    // 1. main ingredient and cuisine
    wxStaticBoxSizer* area1 = Area(this, "1.)  Please confirm Main Ingredient and Cuisine");
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    mark(0, row1);
    m_cbMainIngredient = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition,
                                              wxSize(FromDIP(150), -1), wxCB_SORT);
    m_cbCuisine = new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition,
                                       wxSize(FromDIP(150), -1), wxCB_SORT);
    row1->Add(label("Main Ingredient"), centred().Border(wxLEFT, 20));
    row1->Add(m_cbMainIngredient, centred().Border(wxLEFT, 6));
    row1->AddStretchSpacer();
    row1->Add(label("Cuisine"), centred().Border(wxLEFT, 20));
    row1->Add(m_cbCuisine, centred().Border(wxLEFT, 6));
    area1->Add(row1, wxSizerFlags().Expand().Border(wxALL, 4));
    top->Add(area1, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));

    // 2. tags
    wxStaticBoxSizer* area2 = Area(this, "2.)  Choose at least 3 tags (keywords) for your recipe");
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    mark(1, row2);
    auto* tagsText =
        label("Tags make recipes MUCH easier to find on " + site +
              ".  Please choose them carefully.\n\nTags beginning with '@' will remain with you, "
              "and will not be made public.");
    tagsText->Wrap(FromDIP(260));
    row2->Add(tagsText, wxSizerFlags(1).Top().Border(wxLEFT | wxTOP, 12));
    auto* tagsColumn = new wxBoxSizer(wxVERTICAL);
    m_btnEditTags = new wxButton(this, wxID_ANY, "Edit tags...");
    m_listTags = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(160), FromDIP(100)),
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    m_listTags->InsertColumn(0, "Tags", wxLIST_FORMAT_LEFT, FromDIP(140));
    tagsColumn->Add(m_btnEditTags, wxSizerFlags().Expand());
    tagsColumn->Add(m_listTags, wxSizerFlags(1).Expand().Border(wxTOP, 2));
    row2->Add(tagsColumn, wxSizerFlags().Border(wxLEFT, 12));
    area2->Add(row2, wxSizerFlags().Expand().Border(wxALL, 4));
    top->Add(area2, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));

    // 3. rating, public note and times
    wxStaticBoxSizer* area3 =
        Area(this, "3.)  Assign a star rating, public notes to others, and how long it takes to make.");
    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    mark(2, row3);
    auto* column3 = new wxBoxSizer(wxVERTICAL);
    column3->Add(label("My notes to others:"));
    m_editNotes = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                                 wxSize(FromDIP(460), FromDIP(48)), wxTE_MULTILINE);
    column3->Add(m_editNotes, wxSizerFlags().Expand().Border(wxTOP, 2));
    auto* ratingRow = new wxBoxSizer(wxHORIZONTAL);
    ratingRow->Add(label("Click to assign a rating:"), centred());
    for (size_t i = 0; i < m_stars.size(); ++i)
    {
        auto* star = new CButtonST(this, wxID_ANY, wxString());
        star->SetBitmaps(kStarLit, kStarTransparent, kStarUnlit, kStarTransparent);
        star->SetDrawBorder(false);
        // The check state shows whether a star is lit. ShowStars sets it from the model after each
        // click, so the button's own state never decides the rating.
        star->SetCheckBoxMode(true);
        star->SetMinSize(FromDIP(wxSize(18, 18)));
        m_stars[i] = star;
        // The first star stands 8 from the label, the others 1 apart.
        ratingRow->Add(star, centred().Border(wxLEFT, i == 0 ? 8 : 1));
    }
    column3->Add(ratingRow, wxSizerFlags().Border(wxTOP, 4));
    auto* time = new wxStaticBoxSizer(wxHORIZONTAL, this, "Time");
    m_editTotalHours = digits(30);
    m_editTotalMinutes = digits(34);
    m_editActiveHours = digits(30);
    m_editActiveMinutes = digits(34);
    time->Add(label("Start-to-finish:"), centred().Border(wxLEFT, 8));
    time->Add(m_editTotalHours, centred().Border(wxLEFT, 4));
    time->Add(label("hrs"), centred().Border(wxLEFT, 3));
    time->Add(m_editTotalMinutes, centred().Border(wxLEFT, 6));
    time->Add(label("mins"), centred().Border(wxLEFT, 3));
    time->AddSpacer(FromDIP(30));
    time->Add(label("ACTIVE time:"), centred());
    time->Add(m_editActiveHours, centred().Border(wxLEFT, 4));
    time->Add(label("hrs"), centred().Border(wxLEFT, 3));
    time->Add(m_editActiveMinutes, centred().Border(wxLEFT, 6));
    time->Add(label("mins"), centred().Border(wxLEFT | wxRIGHT, 3));
    column3->Add(time, wxSizerFlags().Expand().Border(wxTOP, 6));
    row3->Add(column3, wxSizerFlags(1).Border(wxLEFT, 12));
    area3->Add(row3, wxSizerFlags().Expand().Border(wxALL, 4));
    top->Add(area3, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* tip = new wxStaticText(
        this, wxID_ANY,
        "Tip:  If \"Ready to Post!\" is greyed out, you haven't answered all questions above.",
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    tip->Wrap(FromDIP(260));
    m_btnReady = new wxButton(this, wxID_OK, "Ready to Post !");
    m_btnDontPost = new wxButton(this, wxID_CANCEL, "Don't Post");
    m_btnReady->SetDefault();
    bottom->Add(tip, wxSizerFlags(1).CentreVertical());
    bottom->Add(m_btnReady, centred().Border(wxLEFT, 8));
    bottom->Add(m_btnDontPost, centred().Border(wxLEFT, 6));
    top->Add(bottom, wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();
}

// ChangeValue sets a text without sending a text event, so filling the controls does not count as
// typing and cannot start a validation halfway through.
void CPostWizardDlg::FillControls()
{
    m_editActiveHours->ChangeValue(m_model.activeHours);
    m_editActiveMinutes->ChangeValue(m_model.activeMinutes);
    m_editTotalHours->ChangeValue(m_model.totalHours);
    m_editTotalMinutes->ChangeValue(m_model.totalMinutes);
    ShowStars();

    // Only the text of each row goes into the combo boxes. The ids are dropped because the model
    // keeps cuisine and main ingredient as names.
    panlark::CFillRows cuisines, mainIngredients;
    m_context.Support().FillComboWithIds("Cuisines", "Cuisine", "ID", "Cuisine", cuisines);
    m_context.Support().FillComboWithIds("PrimaryIngredients", "PrimaryIngredient", "PrimaryIngredientID",
                                         "PrimaryIngredient", mainIngredients);
    for (const panlark::CFillRow& row : cuisines)
        m_cbCuisine->Append(row.text);
    for (const panlark::CFillRow& row : mainIngredients)
        m_cbMainIngredient->Append(row.text);
    // Set after the lists are filled. The boxes are editable, so a name that is missing from the
    // list still shows.
    m_cbCuisine->ChangeValue(m_model.cuisine);
    m_cbMainIngredient->ChangeValue(m_model.mainIngredient);
    FillTags();
    m_editNotes->ChangeValue(m_model.notes);
}

// Reads the tags from the current recipe, not from the model, and has the model count them again,
// since the second area depends on that count. The list is emptied first so that a second call
// does not double the rows. The marks do not follow until the caller runs Validate.
void CPostWizardDlg::FillTags()
{
    m_listTags->DeleteAllItems();
    panlark::CFillRows rows;
    m_context.CurrentRecipe().Categories.FillListCtrl(rows);
    panlark::InsertFillRows(*m_listTags, rows);
    m_model.RecountTags();
}

// Sets the whole row from the model, not just the star that was clicked, so the row always matches
// the rating held there.
void CPostWizardDlg::ShowStars()
{
    for (int star = 1; star <= panlark::CPostWizard::kStars; ++star)
        GetStar(star)->SetCheck(m_model.IsStarLit(star) ? 1 : 0);
}

// Copies the typed values only. The rating and the tag count are already in the model, put there
// by ClickStar and RecountTags. A control added to the dialog needs a line here as well as in
// FillControls, or its value is lost.
void CPostWizardDlg::TakeTexts()
{
    m_model.cuisine = m_cbCuisine->GetValue();
    m_model.mainIngredient = m_cbMainIngredient->GetValue();
    m_model.notes = m_editNotes->GetValue();
    m_model.activeHours = m_editActiveHours->GetValue();
    m_model.activeMinutes = m_editActiveMinutes->GetValue();
    m_model.totalHours = m_editTotalHours->GetValue();
    m_model.totalMinutes = m_editTotalMinutes->GetValue();
}

bool CPostWizardDlg::Validate()
{
    TakeTexts();
    // Areas count from 1 in the model and from 0 in the arrays. If area 2 is incomplete,
    // m_complete[1] is hidden and m_incomplete[1] shown.
    for (int area = 1; area <= 3; ++area)
    {
        const bool complete = m_model.IsAreaComplete(area);
        m_complete[static_cast<size_t>(area - 1)]->Show(complete);
        m_incomplete[static_cast<size_t>(area - 1)]->Show(!complete);
    }
    m_btnReady->Enable(m_model.CanPost());
    // Showing one mark and hiding the other changes what the row's sizer has to place, so the
    // positions are worked out again.
    Layout();
    return true;
}

bool CPostWizardDlg::IsAreaMarkedComplete(int area) const
{
    // The range is tested before the array is used, so an area such as 0 or 4 gives false. The
    // answer is read from the mark itself and is therefore as old as the last Validate.
    return area >= 1 && area <= 3 && m_complete[static_cast<size_t>(area - 1)]->IsShown();
}

void CPostWizardDlg::OnStar(int star)
{
    // The model takes the click first, because both the stars and the third area's mark are worked
    // out from it.
    m_model.ClickStar(star);
    ShowStars();
    Validate();
}

void CPostWizardDlg::OnEditTags()
{
    if (m_editTags)
        m_editTags();
    // The editor may have changed the recipe's tags, so the list and the count are renewed before
    // the areas are judged. This runs even when no editor was given.
    FillTags();
    Validate();
}

void CPostWizardDlg::OnReadyToPost()
{
    // Needed although Validate took the texts earlier: if the user types 45 minutes and clicks at
    // once, nothing has yet carried the 45 into the model.
    TakeTexts();
    m_model.StoreForPosting();
    Finish(wxID_OK);
}

// Stores before closing, just as the posting route does, and ends with wxID_CANCEL, which is how
// the caller tells the two outcomes apart.
void CPostWizardDlg::OnDontPost()
{
    TakeTexts();
    m_model.StoreWithoutPosting();
    Finish(wxID_CANCEL);
}

void CPostWizardDlg::Finish(int result)
{
    // EndModal may be called only while the modal loop runs. Otherwise the result is left in the
    // return code and the hidden dialog still exists, so its owner must destroy it.
    if (IsModal())
        EndModal(result);
    else
    {
        SetReturnCode(result);
        Hide();
    }
}
