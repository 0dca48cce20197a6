/*
 * Lets the user rate the current recipe with rows of star buttons, an answer, notes and two times.
 * The ratings live in m_rating: clicks and loaded values go there first, and the stars are then
 * redrawn from it. The other fields stay in their controls until OnOK gathers them into a form and
 * hands it to m_rating.Store, which decides whether the dialog may close.
 */
#include "ui/edit/RatingDlg.h"

#include "core/app/AppContext.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/FormRows.h"

#include <wx/activityindicator.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using panlark::RatingRow;

namespace
{

// One row of stars: the rating it stands for and the texts for its lowest and highest value.
struct CRowLabels
{
    RatingRow row;
    const char* low;
    const char* high;
};

// The order here is the order on screen, while a star's place in m_stars follows the enum value,
// so the rows can be rearranged freely. A RatingRow without an entry gets no buttons and is not
// redrawn by SetRatings.
constexpr CRowLabels kRows[] = {
    {RatingRow::Taste, "1=Not good.", "5=Terrific!"},
    {RatingRow::Appearance, "1=Unattractive.", "5=Stunning!"},
    {RatingRow::Effort, "1=Hard.", "5=Easy!"},
    {RatingRow::Affordability, "1=Expensive.", "5=Cheap!"},
};

// Stars count from 1, array places from 0. With five stars per row, row value 2 and star 3 give 2
// * 5 + 3 - 1 = 12. A star of 0 would land on the last star of the row before, so callers must
// keep to 1 up to kStarsPerRow.
size_t StarIndex(RatingRow row, int star)
{
    return static_cast<size_t>(static_cast<int>(row) * panlark::kStarsPerRow + star - 1);
}

} // namespace

// Builds the controls only; the recipe's values are filled in by TransferDataToWindow when the
// dialog is initialised.
CRatingDlg::CRatingDlg(CAppContext& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Rate this recipe!"), m_rating(app), m_app(app)
{
    SetBackgroundColour(*wxWHITE);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Please take a moment to rate this recipe...  Ratings help everyone find great "
                              "recipes faster!"),
             wxSizerFlags().Border(wxALL, 8));

    // The stars: a row per rating, its labels either side.
    auto* starsBox = new wxStaticBoxSizer(wxVERTICAL, this, "Rate this recipe by clicking on the stars");
    wxWindow* starsParent = starsBox->GetStaticBox();
    wxSizer* starsContents = panlark::BoxContents(starsBox);
    // Three columns: the low label, the row of stars, the high label. Each pass of the loop must
    // add exactly three items, or the later rows shift.
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    for (const CRowLabels& labels : kRows)
    {
        grid->Add(new wxStaticText(starsParent, wxID_ANY, labels.low),
                  wxSizerFlags().Right().CentreVertical());
        auto* stars = new wxBoxSizer(wxHORIZONTAL);
        for (int star = 1; star <= panlark::kStarsPerRow; ++star)
        {
            const size_t index = StarIndex(labels.row, star);
            // The ids run on from kFirstStar in the same order as m_stars, so a star's id and its
            // array place always differ by that constant.
            auto* button = new CButtonST(starsParent, kFirstStar + static_cast<int>(index), wxString(),
                                         wxDefaultPosition, FromDIP(wxSize(28, 28)));
            button->SetCheckBoxMode(true);
            button->SetBitmaps(kStarBitmap, wxNullColour, kEmptyStarBitmap, wxNullColour);
            button->SetDrawBorder(false);
            button->SetBackgroundColour(*wxWHITE);
            const RatingRow row = labels.row;
            // Row and star are captured by value, because both variables are gone or changed by
            // the time of a click.
            button->Bind(wxEVT_BUTTON, [this, row, star](wxCommandEvent&) { OnStarClicked(row, star); });
            stars->Add(button);
            m_stars[index] = button;
        }
        grid->Add(stars, wxSizerFlags().CentreVertical());
        grid->Add(new wxStaticText(starsParent, wxID_ANY, labels.high), wxSizerFlags().CentreVertical());
    }
    starsContents->Add(grid, wxSizerFlags().Centre().Border(wxALL, 4));
    starsContents->Add(new wxStaticText(starsParent, wxID_ANY, "(0 stars = Unrated)"),
                       wxSizerFlags().Centre().Border(wxBOTTOM, 4));
    top->Add(starsBox, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));

    // The answer. A radio group always holds a choice here, so a hidden first button holds it
    // until the user makes one.
    auto* againBox = new wxStaticBoxSizer(wxVERTICAL, this, "*Would you make this recipe again?");
    wxWindow* againParent = againBox->GetStaticBox();
    wxSizer* againContents = panlark::BoxContents(againBox);
    // wxRB_GROUP starts the group, and the answers created after it join because they lack that
    // style. This button is left out of m_answers, so while it holds the choice OnOK finds no
    // answer.
    auto* unanswered =
        new wxRadioButton(againParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    unanswered->SetValue(true);
    unanswered->Hide();
    againContents->Add(unanswered);
    const std::pair<int, const char*> answers[] = {
        {kAnswerYes, "YES, I'd make this recipe again."},
        {kAnswerNo, "NO, I wouldn't make this recipe again."},
        {kAnswerNotTried, "I haven't yet tried this recipe."},
    };
    // The count must match both the table above and m_answers.
    for (size_t i = 0; i < 3; ++i)
    {
        m_answers[i] = new wxRadioButton(againParent, answers[i].first, answers[i].second);
        againContents->Add(m_answers[i], wxSizerFlags().Border(wxALL, 2));
    }
    againContents->AddSpacer(4);
    top->Add(againBox, wxSizerFlags().Expand().Border(wxALL, 8));

    top->Add(new wxStaticText(this, wxID_ANY, "Comments/Notes:   What do you like or dislike?"),
             wxSizerFlags().Border(wxLEFT | wxRIGHT, 8));
    m_notes = new wxTextCtrl(this, kNotesEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(-1, 80)),
                             wxTE_MULTILINE);
    top->Add(m_notes, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 8));

    auto* times = new wxBoxSizer(wxHORIZONTAL);
    // The references let one helper create both pairs of fields and store them in the right
    // members.
    const auto addTime =
        [&](const char* label, int hoursId, int minutesId, wxTextCtrl*& hours, wxTextCtrl*& minutes)
    {
        times->Add(new wxStaticText(this, wxID_ANY, label),
                   wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
        hours = new wxTextCtrl(this, hoursId, wxString(), wxDefaultPosition, FromDIP(wxSize(40, -1)));
        times->Add(hours, wxSizerFlags().CentreVertical());
        times->Add(new wxStaticText(this, wxID_ANY, "h"),
                   wxSizerFlags().CentreVertical().Border(wxLEFT | wxRIGHT, 4));
        minutes = new wxTextCtrl(this, minutesId, wxString(), wxDefaultPosition, FromDIP(wxSize(40, -1)));
        times->Add(minutes, wxSizerFlags().CentreVertical());
        times->Add(new wxStaticText(this, wxID_ANY, "min"),
                   wxSizerFlags().CentreVertical().Border(wxLEFT | wxRIGHT, 4));
        times->AddSpacer(16);
    };
    addTime("Active Time:", kActiveHoursEdit, kActiveMinutesEdit, m_activeHours, m_activeMinutes);
    addTime("Total Time:", kTotalHoursEdit, kTotalMinutesEdit, m_totalHours, m_totalMinutes);
    top->Add(times, wxSizerFlags().Border(wxLEFT | wxRIGHT, 8));

    // Sharing the review on the recipe web site is not offered: the box stays hidden.
    m_share = new wxCheckBox(this, kShareCheck,
                             "Share my review on this recipe's page at " + app.Settings().SiteName);
    m_share->Hide();
    top->Add(m_share, wxSizerFlags().Border(wxALL, 8));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_animation = new wxActivityIndicator(this, kAnimation, wxDefaultPosition, FromDIP(wxSize(24, 24)));
    m_animation->Hide();
    buttons->Add(m_animation, wxSizerFlags().CentreVertical().Border(wxRIGHT, 8));
    buttons->AddStretchSpacer();
    buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().CentreVertical());
    top->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 8));

    // This handler runs before wxDialog's own and does not skip the event, so OK does not close
    // the dialog by itself. That keeps it open when Store turns the form down.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // The animation can also be ended from outside OnOK, by a command event with this id sent to
    // the dialog.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            m_animation->Stop();
            m_animation->Hide();
        },
        kHideAnimationCommand);
    SetSizerAndFit(top);
    CentreOnScreen();
    // The recipe's title is the caption.
    SetTitle(app.CurrentRecipe().Title);
}

// Loads the recipe's ratings and the form's texts. The question about making the recipe again is
// not filled in, so the user has to answer it each time the dialog opens.
bool CRatingDlg::TransferDataToWindow()
{
    const CRecipe& recipe = m_app.CurrentRecipe();
    m_share->SetValue(m_rating.CanShare());
    m_share->Enable(m_rating.CanShare());
    SetRatings(recipe.TasteRating, recipe.AppearanceRating, recipe.EffortRating, recipe.AffordableRating);
    const panlark::CRatingForm form = m_rating.InitialForm();
    m_activeHours->ChangeValue(form.active.hours);
    m_activeMinutes->ChangeValue(form.active.minutes);
    m_totalHours->ChangeValue(form.total.hours);
    m_totalMinutes->ChangeValue(form.total.minutes);
    m_notes->ChangeValue(form.notes);
    return true;
}

// The values are read back from m_rating instead of being shown directly, so the stars match what
// it actually holds.
void CRatingDlg::SetRatings(double taste, double appearance, double effort, double affordability)
{
    m_rating.SetRatings(taste, appearance, effort, affordability);
    for (const CRowLabels& labels : kRows)
        ShowStars(m_rating.Rating(labels.row), labels.row);
}

// Sets every star of the row, lit or not, which also corrects a button that toggled itself. With
// three to light, stars 1 to 3 are checked and the rest cleared; with none, the row is empty,
// which means unrated.
void CRatingDlg::ShowStars(double rating, RatingRow row)
{
    const int lit = panlark::StarsForRating(rating);
    for (int star = 1; star <= panlark::kStarsPerRow; ++star)
        GetStar(row, star)->SetCheck(star <= lit ? 1 : 0);
}

// There is no range check; row and star must follow the rules of StarIndex.
CButtonST* CRatingDlg::GetStar(RatingRow row, int star) const
{
    return m_stars[StarIndex(row, star)];
}

// Searches the visible answers only, so the hidden button is never returned. An unknown id gives
// null.
wxRadioButton* CRatingDlg::GetAnswer(int id) const
{
    for (wxRadioButton* answer : m_answers)
        if (answer->GetId() == id)
            return answer;
    return nullptr;
}

// Gives null both when no window has the id and when the window is not a text control.
wxTextCtrl* CRatingDlg::GetEdit(int id) const
{
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

// A click toggles just the one button, so the whole row must be redrawn: with two stars lit,
// clicking the fourth would otherwise leave a gap at the third.
void CRatingDlg::OnStarClicked(RatingRow row, int star)
{
    // The star has toggled itself; the row then shows the rating the click gives.
    m_rating.ClickStar(row, star);
    ShowStars(m_rating.Rating(row), row);
}

void CRatingDlg::OnOK()
{
    // The form carries no stars, as m_rating already has them from the clicks. The times go in as
    // typed, hours before minutes.
    panlark::CRatingForm form;
    form.notes = m_notes->GetValue();
    form.active = {m_activeHours->GetValue(), m_activeMinutes->GetValue()};
    form.total = {m_totalHours->GetValue(), m_totalMinutes->GetValue()};
    form.answered = std::any_of(std::begin(m_answers), std::end(m_answers),
                                [](const wxRadioButton* answer) { return answer->GetValue(); });
    // The animation appears only for an answered form, but Store is called either way and its
    // result decides what follows.
    if (form.answered)
    {
        m_animation->Show();
        m_animation->Start();
        Layout();
    }
    // Only a stored rating ends the dialog. In other cases the user's entries stay in the controls
    // for another try.
    if (m_rating.Store(form) == panlark::RatingStoreResult::Stored)
    {
        EndModal(wxID_OK);
        return;
    }
    // Also reached when the animation was never started; stopping and hiding it then changes
    // nothing.
    m_animation->Stop();
    m_animation->Hide();
}
