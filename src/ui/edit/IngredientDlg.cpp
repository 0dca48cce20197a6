/*
 * Shows one recipe line and its food link in a dialog, while m_model holds the values and decides
 * what is enabled or visible. Typed text goes down to the model, through small handlers or through
 * PullFields just before an action, and ShowState then copies the model's state back into the
 * controls. The model in turn calls the window methods at the end of the code to open further
 * dialogs, refresh the owner or close. The constructor's order matters: controls must exist before
 * lists are filled and events bound, and Start runs before ShowState so that there is a line to
 * show.
 */
#include "ui/edit/IngredientDlg.h"

#include "core/app/HelpBook.h"
#include "core/recipe/IngredientCollection.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/ControlFill.h"
#include "ui/controls/FormRows.h"
#include "ui/edit/AddNewMeasureDlg.h"
#include "ui/edit/DefineNewIngredientDialog.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>

namespace
{

constexpr int kLinkBitmap = 270;
constexpr int kUnlinkBitmap = 272;

// A label over its control, as one column of the line's row.
wxSizer* Labelled(wxWindow* parent, const wxString& label, wxWindow* control)
{
    // The column belongs to nothing until the caller adds it to another sizer, which then owns it.
    // The parent passed here must also be the control's own parent, as the label becomes its
    // sibling.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(parent, wxID_ANY, label), wxSizerFlags().Border(wxBOTTOM, 2));
    column->Add(control, wxSizerFlags().Expand());
    return column;
}

// ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so showing the model's state does not run the
// text handlers again. The comparison leaves the caret where it is when the text already matches,
// which matters for the number field: its handler calls ShowState on each edit.
void SetTextIfChanged(wxTextEntry* entry, const wxString& text)
{
    if (entry->GetValue() != text)
        entry->ChangeValue(text);
}

// Skipping equal text avoids needless repainting, since ShowState runs after many small events.
void SetLabelIfChanged(wxStaticText* label, const wxString& text)
{
    if (label->GetLabel() != text)
        label->SetLabel(text);
}

// The four-iterator form of std::equal also compares the lengths, so a list that merely starts
// with the other does not count as the same. Rows with equal text but different ids differ too.
bool SameRows(const panlark::CFillRows& a, const panlark::CFillRows& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const panlark::CFillRow& x, const panlark::CFillRow& y)
                      { return x.text == y.text && x.id == y.id; });
}

} // namespace

// The model receives *this before the controls and the members declared after it exist, so work
// that calls back into the window belongs in Start, not in the model's constructor. Events can be
// bound before the first ShowState because the setters it uses send none.
CIngredientDlg::CIngredientDlg(CLarderonDlg& owner, int lineId, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Ingredient Details", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_owner(owner), m_model(owner.GetContext(), *this, lineId)
{
    BuildControls();
    FillLists();
    BindEvents();
    m_model.Start();
    ShowState();
    // BuildControls fitted the window to its initial controls; ShowState may since have swapped
    // the number entry for the known-weight controls, so the size and the minimum are worked out
    // again.
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CIngredientDlg::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    // 1.) The line itself.
    auto* lineGroup = new wxStaticBoxSizer(wxVERTICAL, this, "1.)  Ingredient Details");
    wxWindow* lineBox = lineGroup->GetStaticBox();
    wxSizer* lineContents = panlark::BoxContents(lineGroup);
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    m_editQuantity =
        new wxTextCtrl(lineBox, kQuantityEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(60, -1)));
    m_editUnit = new wxTextCtrl(lineBox, kUnitEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(90, -1)));
    // The box keeps this much of a unit: the field shows and saves the unit as stored.
    m_editUnit->SetMaxLength(CIngredientCollection::kMeasureWidth);
    m_cboName =
        new CComboCompletion(lineBox, kNameCombo, wxString(), wxDefaultPosition, FromDIP(wxSize(200, -1)));
    m_cboPrepNotes = new CComboCompletion(lineBox, kPrepNotesCombo, wxString(), wxDefaultPosition,
                                          FromDIP(wxSize(150, -1)));
    fields->Add(Labelled(lineBox, "Qty", m_editQuantity), wxSizerFlags().Border(wxRIGHT, 6));
    fields->Add(Labelled(lineBox, "Unit", m_editUnit), wxSizerFlags().Border(wxRIGHT, 6));
    // Ingredient and Preparation Notes share the width left by the fixed fields 2 to 1: of 600
    // pixels, about 400 and 200, unless one would fall below its minimum width.
    fields->Add(Labelled(lineBox, "Ingredient", m_cboName), wxSizerFlags(2).Border(wxRIGHT, 6));
    fields->Add(Labelled(lineBox, "Preparation Notes", m_cboPrepNotes), wxSizerFlags(1));
    lineContents->Add(fields, wxSizerFlags().Expand().Border(wxALL, 5));
    auto* headingRow = new wxBoxSizer(wxHORIZONTAL);
    m_chkHeading =
        new wxCheckBox(lineBox, kHeadingCheck, "This line is a heading (e.g., \"SALAD DRESSING\")");
    headingRow->Add(m_chkHeading, wxSizerFlags(1).CentreVertical());
    // The fixed width with wxST_NO_AUTORESIZE keeps the label from shrinking to each new text, so
    // it stays centred and the row does not shift.
    m_lblLinkState = new wxStaticText(lineBox, kLinkStateStatic, panlark::CIngredientDetailsModel::kUnlinked,
                                      wxDefaultPosition, FromDIP(wxSize(90, -1)),
                                      wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_lblLinkState->SetFont(m_lblLinkState->GetFont().Bold());
    headingRow->Add(m_lblLinkState, wxSizerFlags().CentreVertical());
    lineContents->Add(headingRow, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
    top->Add(lineGroup, wxSizerFlags().Expand().Border(wxALL, 8));

    // 2.) The link to a food and the line's edible grams.
    auto* linkGroup =
        new wxStaticBoxSizer(wxVERTICAL, this, "2.)  Link to USDA Nutrition Information  (optional)");
    wxWindow* linkBox = linkGroup->GetStaticBox();
    wxSizer* linkContents = panlark::BoxContents(linkGroup);
    linkContents->Add(
        new wxStaticText(linkBox, wxID_ANY,
                         "Linking to a USDA ingredient and quantity allows nutrition data to be calculated."),
        wxSizerFlags().Border(wxALL, 5));
    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchRow->Add(new wxStaticText(linkBox, wxID_ANY, "Link to:"),
                   wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    m_editSearch = new wxTextCtrl(linkBox, kSearchEdit);
    searchRow->Add(m_editSearch, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 6));
    auto* find = new wxButton(linkBox, kFindButton, "Find");
    // Enter in a text field therefore runs the search; it does not save and close the dialog.
    find->SetDefault();
    searchRow->Add(find, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    searchRow->Add(new wxStaticText(linkBox, wxID_ANY, "(e.g., \"shrimp\")"),
                   wxSizerFlags().CentreVertical());
    linkContents->Add(searchRow, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
    linkContents->Add(new wxStaticText(linkBox, wxID_ANY, "Select nutrient:"),
                      wxSizerFlags().Border(wxLEFT | wxRIGHT, 5));
    // A width of its own: long descriptions would otherwise widen the dialog past its frame.
    m_lstNutrients = new wxListBox(linkBox, kNutrientList, wxDefaultPosition, FromDIP(wxSize(440, 110)), 0,
                                   nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    m_lstNutrients->SetMinSize(FromDIP(wxSize(440, 110)));
    m_lstNutrients->SetFont(m_owner.GetGridFont());
    linkContents->Add(m_lstNutrients, wxSizerFlags(1).Expand().Border(wxALL, 5));

    linkContents->Add(new wxStaticText(linkBox, wxID_ANY, "In this recipe, there are approximately:"),
                      wxSizerFlags().Border(wxLEFT | wxRIGHT, 5));
    auto* amountRow = new wxBoxSizer(wxHORIZONTAL);
    m_lblQuantityUnit = new wxStaticText(linkBox, kQuantityUnitStatic, wxString(), wxDefaultPosition,
                                         FromDIP(wxSize(90, -1)), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    amountRow->Add(m_lblQuantityUnit, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    amountRow->Add(new wxStaticText(linkBox, wxID_ANY, "="),
                   wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    amountRow->Add(new wxStaticText(linkBox, kNumberStatic, "Number:"),
                   wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_editNumber =
        new wxTextCtrl(linkBox, kNumberEdit, wxString(), wxDefaultPosition, FromDIP(wxSize(70, -1)));
    amountRow->Add(m_editNumber, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    amountRow->Add(new wxStaticText(linkBox, kTimesStatic, "x"),
                   wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_cboMeasure = new wxChoice(linkBox, kMeasureChoice, wxDefaultPosition, FromDIP(wxSize(200, -1)));
    amountRow->Add(m_cboMeasure, wxSizerFlags(1).CentreVertical());
    // This text and the override button take turns with the number entry. Both start hidden and
    // are kept in no member: ShowState finds them by id.
    auto* known = new wxStaticText(linkBox, kGramsKnownStatic, "Gram weight for this quantity is known");
    known->Hide();
    amountRow->Add(known, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    auto* overrideWeight = new wxButton(linkBox, kOverrideButton, "Override gram weight");
    overrideWeight->Hide();
    amountRow->Add(overrideWeight, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
    linkContents->Add(amountRow, wxSizerFlags().Expand().Border(wxALL, 5));

    auto* gramsRow = new wxBoxSizer(wxHORIZONTAL);
    m_lblGrams =
        new wxStaticText(linkBox, kGramsStatic, panlark::CIngredientDetailsModel::kNoGrams, wxDefaultPosition,
                         FromDIP(wxSize(90, -1)), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    m_lblGrams->SetFont(m_lblGrams->GetFont().Bold());
    gramsRow->Add(m_lblGrams, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    gramsRow->Add(new wxStaticText(linkBox, wxID_ANY, "edible grams of this ingredient."),
                  wxSizerFlags().CentreVertical());
    // An empty label with proportion 1 takes up the spare width and so pushes the two buttons to
    // the right edge.
    gramsRow->Add(new wxStaticText(linkBox, wxID_ANY, wxString()), wxSizerFlags(1));
    gramsRow->Add(new wxButton(linkBox, kEditMeasuresButton, "Edit Measures..."),
                  wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    gramsRow->Add(new wxButton(linkBox, kUnitConverterButton, "Unit Converter"),
                  wxSizerFlags().CentreVertical());
    linkContents->Add(gramsRow, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));

    auto* linkRow = new wxBoxSizer(wxHORIZONTAL);
    linkRow->Add(
        new wxStaticText(linkBox, wxID_ANY, "3.)  Click Link to add nutritional info for this ingredient!"),
        wxSizerFlags(1).CentreVertical());
    // Builds Link and Unlink alike. Both start disabled, and ShowState enables them as the model
    // allows.
    const auto linkButton = [&](int id, const wxString& label, int bitmap, const wxString& tip)
    {
        const wxColour green(0, 255, 0);
        auto* button = new CButtonST(linkBox, id, label);
        button->SetBitmaps(bitmap, green, bitmap, green);
        button->SetDrawBorder(true, true);
        button->SetFlat(false, true);
        button->SetTooltipText(tip, true);
        button->EnableTooltip(true);
        button->Disable();
        // The usual size, or more where the picture and the caption in the toolkit's font need it.
        wxSize size = FromDIP(wxSize(80, 28));
        // IncTo takes the larger value for each dimension separately: 80x28 against a best size of
        // 95x24 gives 95x28.
        size.IncTo(button->GetBestSize());
        button->SetMinSize(size);
        return button;
    };
    m_btnLink = linkButton(kLinkButton, "Link", kLinkBitmap,
                           "Link this ingredient line to the USDA nutrition information.");
    linkRow->Add(m_btnLink, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
    m_btnUnlink = linkButton(kUnlinkButton, "Unlink", kUnlinkBitmap,
                             "Unlink this ingredient line; clear the nutrition information.");
    linkRow->Add(m_btnUnlink, wxSizerFlags().CentreVertical());
    linkContents->Add(linkRow, wxSizerFlags().Expand().Border(wxALL, 5));
    top->Add(linkGroup, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 8));

    // The navigation; New+, Del -, Cancel and Help are there but not offered.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Hidden items take no room in the sizer. The New+ and Del - ids still have entries in the
    // action table of BindEvents.
    for (const auto& [id, label] : {std::pair<int, const char*>{kNewLineButton, "New+"},
                                    std::pair<int, const char*>{kDeleteLineButton, "Del -"},
                                    std::pair<int, const char*>{wxID_CANCEL, "Cancel"}})
    {
        auto* hidden = new wxButton(this, id, label);
        hidden->Disable();
        hidden->Hide();
        buttons->Add(hidden);
    }
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, kPreviousButton, "< Previous"), wxSizerFlags().Border(wxRIGHT, 6));
    buttons->Add(new wxButton(this, kDoneButton, "&Done"), wxSizerFlags().Border(wxRIGHT, 6));
    buttons->Add(new wxButton(this, kNextButton, "Next >"));
    auto* help = new wxButton(this, kHelpButton, "&Help");
    help->Hide();
    buttons->Add(help, wxSizerFlags().Border(wxLEFT, 6));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
}

// Loads the suggestions for both combos, each row a text with its table ID, sorted by that text.
// The constructor does this once; ShowState changes the combos' text but not their rows.
void CIngredientDlg::FillLists()
{
    CSupportDB& support = m_owner.GetContext().Support();
    panlark::CFillRows names;
    support.FillComboWithIds("IngredientMasterTable", "KeywordText", "ID", "KeywordText", names);
    panlark::InsertFillRows(*m_cboName, names);
    panlark::CFillRows notes;
    support.FillComboWithIds("PrepNotes", "PrepNote", "ID", "PrepNote", notes);
    panlark::InsertFillRows(*m_cboPrepNotes, notes);
}

void CIngredientDlg::BindEvents()
{
    // Quantity and unit need only the combined label redrawn, for example after "2" and "cups" are
    // typed, so these two handlers do not go through the full ShowState.
    m_editQuantity->Bind(wxEVT_TEXT,
                         [this](wxCommandEvent&)
                         {
                             m_model.SetQuantityText(m_editQuantity->GetValue());
                             SetLabelIfChanged(m_lblQuantityUnit, m_model.Shown().quantityAndUnit);
                         });
    m_editUnit->Bind(wxEVT_TEXT,
                     [this](wxCommandEvent&)
                     {
                         m_model.SetUnitText(m_editUnit->GetValue());
                         SetLabelIfChanged(m_lblQuantityUnit, m_model.Shown().quantityAndUnit);
                     });
    // The food is looked up when the user leaves the name, not on each key, so half-typed names
    // start no search.
    m_cboName->Bind(wxEVT_KILL_FOCUS,
                    [this](wxFocusEvent& event)
                    {
                        // Focus events must be skipped, or the native control misses its own focus
                        // handling.
                        event.Skip();
                        PullFields();
                        m_model.FindNutrientForName(m_cboName->GetValue());
                        ShowState();
                    });
    m_editNumber->Bind(wxEVT_TEXT,
                       [this](wxCommandEvent&)
                       {
                           m_model.SetNumberText(m_editNumber->GetValue());
                           ShowState();
                       });
    // The index is valid for the model because ShowState appends the measures in the model's
    // order.
    m_cboMeasure->Bind(wxEVT_CHOICE,
                       [this](wxCommandEvent&)
                       {
                           m_model.SelectMeasure(m_cboMeasure->GetSelection());
                           ShowState();
                       });
    // Preparation notes, heading and search text have no handler of their own and reach the model
    // only through PullFields. Without that call here, the ShowState below would put the model's
    // older values back over what was typed.
    m_lstNutrients->Bind(wxEVT_LISTBOX,
                         [this](wxCommandEvent&)
                         {
                             PullFields();
                             m_model.SelectNutrient(m_lstNutrients->GetSelection());
                             ShowState();
                         });

    using Model = panlark::CIngredientDetailsModel;
    // Pairs each button with the model method it runs. The buttons sit in static boxes or directly
    // on the dialog, but command events travel up to the dialog, so binding there by id serves
    // both. A new model action needs a button with the id and an entry here.
    const std::pair<int, void (Model::*)()> actions[] = {
        {kFindButton, &Model::OnFind},
        {kLinkButton, &Model::OnLink},
        {kUnlinkButton, &Model::OnUnlink},
        {kDoneButton, &Model::OnDone},
        {kPreviousButton, &Model::OnPrevious},
        {kNextButton, &Model::OnNext},
        {kNewLineButton, &Model::OnNewLine},
        {kDeleteLineButton, &Model::DeleteLine},
        {kEditMeasuresButton, &Model::OnEditMeasures},
        {kOverrideButton, &Model::ShowNumberEntry},
    };
    for (const auto& [id, action] : actions)
        Bind(
            wxEVT_BUTTON, [this, action](wxCommandEvent&) { Act(action); }, id);
    // The converter and the help go straight to the owner: they do not use the fields, so nothing
    // is pulled or shown again.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_owner.OnUnitConverter(); }, kUnitConverterButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_owner.ShowHelpTopic(panlark::kNutritionHelpTopic); },
        kHelpButton);
    // Escape closes without saving the fields, although the Cancel button is not shown.
    Bind(wxEVT_CHAR_HOOK,
         [this](wxKeyEvent& event)
         {
             // The hook sees a key before the focused control does. Skipping the others is what
             // lets typing, Tab and Enter work.
             if (event.GetKeyCode() == WXK_ESCAPE)
                 CloseDialog(wxID_CANCEL);
             else
                 event.Skip();
         });
}

// Brings the model up to date with the controls. It must run before the model acts, as the model
// cannot read the controls, and before a ShowState that would otherwise overwrite fields still
// holding newer text.
void CIngredientDlg::PullFields()
{
    m_model.SetQuantityText(m_editQuantity->GetValue());
    m_model.SetUnitText(m_editUnit->GetValue());
    m_model.SetName(m_cboName->GetValue());
    m_model.SetPrepNotes(m_cboPrepNotes->GetValue());
    m_model.SetHeading(m_chkHeading->GetValue());
    m_model.SetSearchText(m_editSearch->GetValue());
    // The number's own handler already reports edits. Sending it only when it differs keeps an
    // untouched number from reaching the model as a fresh entry: "2.5" shown and "2.5" in the box
    // makes no call.
    if (m_editNumber->GetValue() != m_model.Shown().numberText)
        m_model.SetNumberText(m_editNumber->GetValue());
}

// The common path of the buttons in the action table: pull, run, show. ShowState may still follow
// an action that closed the dialog, because EndModal ends the modal loop without destroying the
// window.
void CIngredientDlg::Act(void (panlark::CIngredientDetailsModel::*action)())
{
    PullFields();
    (m_model.*action)();
    // Done alone also repaints the recipe page's grid. The page pointer is tested because the
    // owner may have no recipe tab.
    if (action == &panlark::CIngredientDetailsModel::OnDone)
        if (CTabRecipeMain* page = m_owner.GetRecipeEditTab())
            page->GetGrid()->Refresh(false);
    ShowState();
}

// Copies the model's whole state into the controls, whatever part of it changed, so callers need
// not know what an action affected. It reads the model only, and can be repeated without effect
// when nothing changed.
void CIngredientDlg::ShowState()
{
    const panlark::CIngredientDetailsState& shown = m_model.Shown();
    SetTextIfChanged(m_editQuantity, shown.quantity);
    SetTextIfChanged(m_editUnit, shown.unit);
    SetTextIfChanged(m_cboName, shown.name);
    SetTextIfChanged(m_cboPrepNotes, shown.prepNotes);
    m_chkHeading->SetValue(shown.heading);
    SetLabelIfChanged(m_lblLinkState, shown.linkState);
    SetTextIfChanged(m_editSearch, shown.searchText);
    SetLabelIfChanged(m_lblQuantityUnit, shown.quantityAndUnit);
    SetTextIfChanged(m_editNumber, shown.numberText);
    SetLabelIfChanged(m_lblGrams, shown.gramsText);

    // Refilling would lose the scroll position and flicker, so the rows last shown are kept for
    // comparison. The copy must be updated together with the list, or later changes would be
    // missed.
    if (!SameRows(shown.nutrients, m_nutrientsShown))
    {
        m_lstNutrients->Clear();
        panlark::InsertFillRows(*m_lstNutrients, shown.nutrients);
        m_nutrientsShown = shown.nutrients;
    }
    // A negative selection means no food is chosen. The selection is set even when the rows stayed
    // the same, since it can change alone.
    if (shown.nutrientSelection >= 0)
        m_lstNutrients->SetSelection(shown.nutrientSelection);
    else
        m_lstNutrients->DeselectAll();

    // Each item carries its hundredths as client data: the integer itself is stored in the
    // pointer, so 2835 becomes the address value 0xB13. It must never be dereferenced or freed,
    // only cast back.
    if (shown.measures != m_measuresShown)
    {
        m_cboMeasure->Clear();
        for (const panlark::CMeasureChoice& measure : shown.measures)
            m_cboMeasure->Append(measure.text,
                                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(measure.hundredths)));
        m_measuresShown = shown.measures;
    }
    // This comes after the refill, because Clear drops the selection.
    m_cboMeasure->SetSelection(shown.measureSelection);

    m_btnLink->Enable(shown.linkEnabled);
    m_btnUnlink->Enable(shown.unlinkEnabled);
    FindWindow(kPreviousButton)->Enable(shown.previousEnabled);
    FindWindow(kNextButton)->Enable(shown.nextEnabled);
    // Exactly one of the two groups is visible: "Number:", its field and "x", or the known-weight
    // text with the override button. The measure choice stays in view with both.
    for (int id : {kNumberStatic, kNumberEdit, kTimesStatic})
        FindWindow(id)->Show(shown.numberEntryShown);
    for (int id : {kGramsKnownStatic, kOverrideButton})
        FindWindow(id)->Show(!shown.numberEntryShown);
    // Showing or hiding a control does not move its neighbours; the sizers must be run again to
    // close the gaps.
    Layout();
}

// Gives a value only when the dialog ended with OK and also holds a stored id; otherwise the model
// gets nullopt. The name is read back from the dialog, since it may differ from the one passed in.
std::optional<panlark::CStoredIngredient>
CIngredientDlg::DefineNewIngredient(const wxString& name, const wxString& unit, bool ownedByDetails)
{
    CDefineNewIngredientDialog dialog(m_owner.GetContext(), name, unit, ownedByDetails ? this : nullptr);
    if (dialog.ShowModal() != wxID_OK || !dialog.GetStoredId())
        return std::nullopt;
    return panlark::CStoredIngredient{*dialog.GetStoredId(), dialog.GetIngredientName()};
}

// The dialog's result is not passed on, so the model cannot tell from this call whether a measure
// was added.
void CIngredientDlg::AddNewMeasure(const wxString& ingredient, const wxString& unit, double grams)
{
    CAddNewMeasureDlg dialog(m_owner.GetContext().Support(), ingredient, unit, grams, nullptr);
    dialog.ShowModal();
}

void CIngredientDlg::IngredientLinesReloaded()
{
    m_owner.ReloadIngredientLines(m_owner.GetContext().CurrentRecipe());
}

// Without an open recipe tab there is no grid to refill, and the call does nothing.
void CIngredientDlg::RefillIngredientGrid()
{
    if (CTabRecipeMain* page = m_owner.GetRecipeEditTab())
        page->RefreshGrid();
}

// Zero in m_endResult means still open, so callers must pass a nonzero result. After wxID_OK and
// then wxID_CANCEL, GetEndResult still gives wxID_OK.
void CIngredientDlg::CloseDialog(int result)
{
    // Deleting the line on Done ends the dialog twice: the first result stands.
    if (m_endResult != 0)
        return;
    m_endResult = result;
    // EndModal is valid only inside ShowModal. A dialog that is not modal just records the result
    // for GetEndResult.
    if (IsModal())
        EndModal(result);
}
