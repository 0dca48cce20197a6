/*
 * Lets the user define a measure for one ingredient, with help in estimating its weight in grams.
 * The constructor builds the controls, fills them from m_model and binds the events last. The name
 * drives the plural, the labels and the OK caption, while the grams text decides whether OK is
 * enabled. The estimator runs from category to list row to count and ends in m_dEstimate, which
 * the paste button copies to the grams field. Storing waits for OK, but deleting an existing
 * measure goes to the model at once.
 */
#include "ui/edit/AddNewMeasureDlg.h"

#include "ui/controls/ComboCompletion.h"
#include "ui/controls/ControlFill.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

using panlark::CNewMeasureModel;

namespace
{

// Returns the label so that a caller can keep those whose text changes later; the fixed ones are
// left to their parent window, which owns them.
wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const wxString& text, int id = wxID_ANY)
{
    auto* label = new wxStaticText(parent, id, text);
    sizer->Add(label, wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
    return label;
}

} // namespace

CAddNewMeasureDlg::CAddNewMeasureDlg(CSupportDB& support, const wxString& ingredient, const wxString& unit,
                                     double grams, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Enter one or more new measures for this ingredient"),
      m_model(support, ingredient, unit, grams)
{
    // Has to come first: everything below writes to controls this call creates. It reads the
    // ingredient's name from m_model, which the initializer list has already made.
    BuildControls();

    FillExisting();
    for (const wxString& name : m_model.MeasureNames())
        m_cboMeasureName->Append(name);
    // ChangeValue, unlike SetValue, sends no text event. The constructor therefore sets the
    // dependent fields itself and calls UpdateOkButton and UpdateEstimate by hand.
    m_cboMeasureName->ChangeValue(m_model.FirstMeasureName());
    const wxString& singular = m_model.Unit();
    m_editPlural->ChangeValue(CNewMeasureModel::PluralOf(singular));
    m_lblWeight->SetLabel(m_model.WeightLabel(singular));
    m_lblQuestion->SetLabel(m_model.Question(singular));
    m_editGrams->ChangeValue(CNewMeasureModel::GramsText(m_model.ProposedGrams()));
    UpdateOkButton();
    for (const wxString& name : CNewMeasureModel::CategoryNames())
        m_cboLikeness->Append(name);
    // Selecting by program sends no wxEVT_CHOICE, so OnCategoryChosen does not run here. The
    // estimator list is still empty, and the estimate below is worked out with no row chosen.
    m_cboLikeness->SetSelection(0);
    UpdateEstimate();

    // Typing or picking a name rewrites the texts that follow it; they follow the name as the box
    // shows it once its completion (queued on the box by its own handler, before this) is done.
    const auto nameChanged = [this](wxCommandEvent&)
    { m_cboMeasureName->CallAfter([this] { OnNameTyped(); }); };
    // Bound on the dialog and not on the box, so the box's own handler has its turn before the
    // event climbs up here. The id keeps out text events from other fields.
    Bind(wxEVT_TEXT, nameChanged, kMeasureNameCombo);
    Bind(wxEVT_COMBOBOX, nameChanged, kMeasureNameCombo);
    m_editGrams->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOkButton(); });
    m_editPlural->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOkButton(); });
    m_cboLikeness->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCategoryChosen(); });
    m_lstEstimator->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateEstimate(); });
    m_editCount->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateEstimate(); });
    m_btnPaste->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPasteAbove(); });
    m_lstExisting->Bind(wxEVT_LISTBOX,
                        [this](wxCommandEvent&)
                        {
                            if (!m_lstExisting->IsEmpty())
                                m_btnDelete->Enable(m_lstExisting->GetSelection() != wxNOT_FOUND);
                        });
    m_btnDelete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteExisting(); });
    // The handler does not skip the event, so wxDialog's standard OK handling does not run and
    // OnOK has to close the dialog itself. Cancel has no handler here and keeps the standard one,
    // which closes without calling Store.
    m_btnOk->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });

    m_cboMeasureName->SetFocus();
}

// Creates the controls in reading order, which is also the order in which Tab visits them. It only
// builds and lays out; the constructor supplies contents and handlers afterwards.
void CAddNewMeasureDlg::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* intro =
        new wxStaticText(this, wxID_ANY,
                         "Tell Panlark about this new unit of measure.  To correctly calculate nutritional "
                         "information, Panlark needs to know how much this new unit of measure weighs.  "
                         "Fill in the top section and press OK.  If stuck, use the estimator below.");
    // Without the wrap the text's longest line would set the minimum width that SetSizerAndFit
    // takes over for the whole dialog.
    intro->Wrap(FromDIP(560));
    top->Add(intro, wxSizerFlags().Expand().Border(wxALL, 8));

    // The new measure: "singular: 1 <name> (your custom measure) <ingredient> = <grams> grams",
    // then "plural: 2 or more <plural>".
    auto* entry = new wxStaticBoxSizer(
        wxVERTICAL, this, "Enter your new custom unit of measure for this ingredient and press OK:");
    // The section's controls are children of the static box and not of the dialog, as wxWidgets
    // advises for a wxStaticBoxSizer. The other two sections do the same.
    wxWindow* entryBox = entry->GetStaticBox();
    wxSizer* entryContents = panlark::BoxContents(entry);
    auto* singularRow = new wxBoxSizer(wxHORIZONTAL);
    AddText(entryBox, singularRow, "singular:");
    AddText(entryBox, singularRow, "1");
    m_cboMeasureName = new CComboCompletion(entryBox, kMeasureNameCombo, wxString(), wxDefaultPosition,
                                            FromDIP(wxSize(140, -1)));
    singularRow->Add(m_cboMeasureName, wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
    AddText(entryBox, singularRow, "(your custom measure)");
    AddText(entryBox, singularRow, m_model.Ingredient(), kIngredientStatic);
    AddText(entryBox, singularRow, "=");
    m_editGrams =
        new wxTextCtrl(entryBox, kGramsEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(60, -1)));
    singularRow->Add(m_editGrams, wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
    AddText(entryBox, singularRow, "grams");
    entryContents->Add(singularRow, wxSizerFlags().Border(wxALL, 5));
    auto* pluralRow = new wxBoxSizer(wxHORIZONTAL);
    AddText(entryBox, pluralRow, "plural:");
    AddText(entryBox, pluralRow, "2 or more");
    m_editPlural =
        new wxTextCtrl(entryBox, kPluralEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(140, -1)));
    pluralRow->Add(m_editPlural, wxSizerFlags().CentreVertical());
    entryContents->Add(pluralRow, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
    top->Add(entry, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));
    top->Add(new wxStaticText(
                 this, wxID_ANY,
                 "Tip:  Packaged goods typically list the gram weight right on the package, or you can "
                 "use the estimator below."),
             wxSizerFlags().Border(wxALL, 8));

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // The estimator: a reference food, one of its weights, how many of it.
    auto* estimator = new wxStaticBoxSizer(wxVERTICAL, this, "(Optional) Gram Weight Estimator");
    wxWindow* estimatorBox = estimator->GetStaticBox();
    wxSizer* estimatorContents = panlark::BoxContents(estimator);
    m_lblQuestion =
        new wxStaticText(estimatorBox, kQuestionStatic, "This ingredient's weight and consistency is like:");
    estimatorContents->Add(m_lblQuestion, wxSizerFlags().Border(wxALL, 5));
    m_cboLikeness = new wxChoice(estimatorBox, kCategoryChoice);
    estimatorContents->Add(m_cboLikeness, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 5));
    m_lstEstimator =
        new wxListBox(estimatorBox, kEstimatorList, wxDefaultPosition, FromDIP(wxSize(220, 110)));
    estimatorContents->Add(m_lstEstimator, wxSizerFlags(1).Expand().Border(wxALL, 5));
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    AddText(estimatorBox, countRow, "#");
    m_editCount =
        new wxTextCtrl(estimatorBox, kCountEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(40, -1)));
    countRow->Add(m_editCount, wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
    AddText(estimatorBox, countRow, "x");
    AddText(estimatorBox, countRow, "weight of one");
    // The text is a placeholder that the constructor replaces with the model's label for the unit.
    m_lblWeight = AddText(estimatorBox, countRow, "Static", kWeightStatic);
    estimatorContents->Add(countRow, wxSizerFlags().Border(wxLEFT | wxRIGHT, 5));
    auto* estimateRow = new wxBoxSizer(wxHORIZONTAL);
    AddText(estimatorBox, estimateRow, "=");
    m_lblEstimate = AddText(estimatorBox, estimateRow, "0 grams", kEstimateStatic);
    m_btnPaste = new wxButton(estimatorBox, kPasteButton, "Paste Above");
    estimateRow->Add(m_btnPaste, wxSizerFlags().CentreVertical());
    estimatorContents->Add(estimateRow, wxSizerFlags().Border(wxALL, 5));
    middle->Add(estimator, wxSizerFlags(3).Expand().Border(wxRIGHT, 8));

    // The measures already stored for the ingredient.
    auto* existing = new wxStaticBoxSizer(wxVERTICAL, this, "Existing custom measures");
    wxWindow* existingBox = existing->GetStaticBox();
    wxSizer* existingContents = panlark::BoxContents(existing);
    existingContents->Add(new wxStaticText(existingBox, wxID_ANY, "for this ingredient"),
                          wxSizerFlags().Border(wxALL, 5));
    m_lstExisting = new wxListBox(existingBox, kExistingList, wxDefaultPosition, FromDIP(wxSize(160, 110)));
    existingContents->Add(m_lstExisting, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 5));
    m_btnDelete = new wxButton(existingBox, kDeleteButton, "Delete");
    // Nothing is selected yet; the list's selection handler enables the button.
    m_btnDelete->Disable();
    existingContents->Add(m_btnDelete, wxSizerFlags().Border(wxALL, 5));
    middle->Add(existing, wxSizerFlags(2).Expand());
    top->Add(middle, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 8));

    top->Add(
        new wxStaticText(this, wxID_ANY, "This custom measure will be defined only for this ingredient."),
        wxSizerFlags().Border(wxALL, 8));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_btnOk = new wxButton(this, wxID_OK, "Remember this unit of measure");
    m_btnOk->SetDefault();
    m_btnOk->Disable();
    buttons->Add(m_btnOk, wxSizerFlags().Border(wxRIGHT, 8));
    buttons->Add(new wxButton(this, wxID_CANCEL, "Don't save this custom measure"));
    top->Add(buttons, wxSizerFlags().Right().Border(wxALL, 8));
    // Fitting comes before centring, because the centred position depends on the final size.
    SetSizerAndFit(top);
    CentreOnParent();
}

// Runs after each change of the name, typed or picked. The plural is worked out anew each time, so
// a plural typed by hand is lost when the name changes afterwards. ChangeValue keeps that rewrite
// from sending a text event of its own.
void CAddNewMeasureDlg::OnNameTyped()
{
    const wxString name = m_cboMeasureName->GetValue();
    m_editPlural->ChangeValue(CNewMeasureModel::PluralOf(name));
    m_lblWeight->SetLabel(m_model.WeightLabel(name));
    m_lblQuestion->SetLabel(m_model.Question(name));
    UpdateOkButton();
    Layout();
}

// Only the grams text decides whether OK is enabled; the name merely shapes the caption. Every
// path that changes either one has to end here, or the button would show an outdated state.
void CAddNewMeasureDlg::UpdateOkButton()
{
    const wxString grams = m_editGrams->GetValue();
    m_btnOk->Enable(CNewMeasureModel::CanStore(grams));
    m_btnOk->SetLabel(CNewMeasureModel::OkCaption(m_cboMeasureName->GetValue(), grams));
    // The caption's length varies with the name and grams, so the sizers have to place the buttons
    // again.
    Layout();
}

void CAddNewMeasureDlg::OnCategoryChosen()
{
    // The old rows go first, since their ids belong to the previous category. Clearing sends no
    // selection event, hence the direct call to UpdateEstimate below.
    m_lstEstimator->Clear();
    panlark::InsertFillRows(*m_lstEstimator, CNewMeasureModel::EstimatorRows(m_cboLikeness->GetSelection()));
    UpdateEstimate();
}

void CAddNewMeasureDlg::UpdateEstimate()
{
    // Stays empty when no row is selected, which keeps that case apart from a row whose id is 0.
    std::optional<long> chosen;
    // Row 0 is a valid selection, so the test is against wxNOT_FOUND, which is -1, and not against
    // zero.
    if (const int item = m_lstEstimator->GetSelection(); item != wxNOT_FOUND)
        chosen = panlark::FillRowId(*m_lstEstimator, static_cast<unsigned int>(item));
    // The number is kept beside its label so that OnPasteAbove can format it itself instead of
    // reading the label's text back.
    m_dEstimate = CNewMeasureModel::Estimate(chosen, m_editCount->GetValue());
    m_lblEstimate->SetLabel(CNewMeasureModel::EstimateText(m_dEstimate));
    // An estimate of exactly 0 disables the button, so a paste cannot put a zero weight in the
    // grams field.
    m_btnPaste->Enable(m_dEstimate > 0.0);
}

void CAddNewMeasureDlg::OnPasteAbove()
{
    // A change by program, which UpdateOkButton follows as it follows typing.
    m_editGrams->SetValue(CNewMeasureModel::GramsText(m_dEstimate));
}

void CAddNewMeasureDlg::FillExisting()
{
    panlark::CFillRows rows;
    m_model.FillExisting(rows);
    // Whole rows are sorted, so each id stays with its text. Names that differ only in case, such
    // as "Cup" and "cup", compare equal and may come out in either order.
    std::ranges::sort(rows, [](const panlark::CFillRow& a, const panlark::CFillRow& b)
                      { return a.text.CmpNoCase(b.text) < 0; });
    m_lstExisting->Clear();
    panlark::InsertFillRows(*m_lstExisting, rows);
}

void CAddNewMeasureDlg::OnDeleteExisting()
{
    const int item = m_lstExisting->GetSelection();
    if (item == wxNOT_FOUND)
        return;
    // The id comes from the row itself, because its position in the sorted list says nothing about
    // the stored measure.
    m_model.DeleteExisting(panlark::FillRowId(*m_lstExisting, static_cast<unsigned int>(item)));
    // Reads the list from the model again instead of removing the one row, so it shows what the
    // model holds after the deletion.
    FillExisting();
}

void CAddNewMeasureDlg::OnOK()
{
    const wxString grams = m_editGrams->GetValue();
    // The same test that enables the button is made again on the text about to be stored, so Store
    // never gets grams that CanStore refuses. The dialog then stays open.
    if (!CNewMeasureModel::CanStore(grams))
        return;
    m_model.Store(m_cboMeasureName->GetValue(), m_editPlural->GetValue(), grams);
    // EndModal requires that the dialog was opened with ShowModal, whose caller receives wxID_OK
    // only after Store has been called.
    EndModal(wxID_OK);
}
