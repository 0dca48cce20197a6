/*
 * Builds the recipe editing page and carries what is typed there into storage. A change event
 * marks a field in m_fields, and leaving the control hands its text to CRecipeFieldStore if the
 * mark is set; ShowTexts goes the other way, filling the controls and clearing the marks.
 * Ingredient lines go through CIngredientEntry and CNutrientLinker instead, after which the main
 * window reads the lines again. BuildControls has to run before any other method, since they use
 * the control pointers and the m_fields entries it sets up. Work that reads or replaces the stored
 * recipe as a whole, such as scaling, first calls StorePendingChanges.
 */
#include "ui/edit/TabRecipeMain.h"

#include "core/app/CurrentRecipeBox.h"
#include "core/edit/IngredientEntry.h"
#include "core/edit/NutrientLinker.h"
#include "core/edit/RecipeEditorTexts.h"
#include "core/edit/RecipeScale.h"
#include "core/files/FileUtils.h"
#include "core/view/RecipeDisplay.h"
#include "ui/app/LarderonApp.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/EntryRowFocus.h"
#include "ui/controls/FormRows.h"
#include "ui/edit/DefineNewIngredientDialog.h"
#include "ui/edit/IngredientDlg.h"
#include "ui/edit/ScaleDialog.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/RecipeTabNotes.h"
#include "ui/view/RecipeTabNutrition.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using panlark::CIngredientGridModel;
using panlark::FieldStoreResult;
using panlark::RecipeField;

namespace
{

// The button pictures of the page: scale, auto-link, heading (checked, not), move up and down.
constexpr int kScaleBitmap = 365;
constexpr int kAutoLinkBitmap = 444;
constexpr int kHeadingCheckedBitmap = 397;
constexpr int kHeadingBitmap = 396;
constexpr int kMoveDownBitmaps[2] = {302, 299};
constexpr int kMoveUpBitmaps[2] = {301, 300};
constexpr int kImperialBitmap = 363;
constexpr int kMetricBitmap = 364;
// The grid's pictures of a line with and without its nutrient link.
constexpr int kLinkedImage = 16;
constexpr int kUnlinkedImage = 15;

const wxColour kMagenta(255, 0, 255);
const wxColour kPureGreen(0, 255, 0);

// The four characters of the buttons beside the instructions, in their order down the page.
const wxUniChar kSpecialChars[4] = {0xB0, 0xBC, 0xBD, 0xBE};

// The parent window owns the label and deletes it, so callers may drop the pointer.
wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

} // namespace

// The grid model receives the page while the page is still being constructed and the control
// pointers are not yet set, so nothing may be called back through it until BuildControls has run.
CTabRecipeMain::CTabRecipeMain(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner), m_gridModel(owner.GetContext(), *this)
{
    SetName("Recipe editor");
    SetBackgroundColour(*wxWHITE);
    BuildControls();
    m_tip.Create(this);
    Bind(wxEVT_SHOW, &CTabRecipeMain::OnShowWindow, this);
    // Escape does nothing on the page (the grid's editor takes it first when it is open).
    Bind(wxEVT_CHAR_HOOK,
         [this](wxKeyEvent& event)
         {
             // The hook sees a key before the focused control does, and returning without Skip
             // ends its journey there.
             if (event.GetKeyCode() == WXK_ESCAPE)
                 return;
             // The list gives the order of travel: Tab goes forward through it and Shift+Tab back.
             // When MoveAlongEntryRow returns false the event is skipped and Tab works as usual;
             // with Ctrl or Alt held it is not asked at all.
             if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown() &&
                 panlark::MoveAlongEntryRow(
                     {m_editQuantity, m_cboMeasure, m_cboIngredient, m_cboPrepNotes, m_btnAdd},
                     !event.ShiftDown()))
                 return;
             event.Skip();
         });
}

// wxWidgets takes its default Tab order from the order in which sibling controls are created, so
// moving a block here can change the keyboard order as well as the picture.
void CTabRecipeMain::BuildControls()
{
    auto* page = new wxBoxSizer(wxVERTICAL);

    // Title, metric switch, recipe number and auto-link along the top.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(Label(this, "Title:"), wxSizerFlags().CentreVertical().Border(wxLEFT | wxRIGHT, 4));
    m_editTitle = new wxTextCtrl(this, wxID_ANY);
    top->Add(m_editTitle, wxSizerFlags(1).CentreVertical());
    m_btnMetric = new CButtonST(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(52, 24));
    m_btnMetric->SetFlat(false);
    m_btnMetric->SetTooltipText("US-Metric Conversion");
    top->Add(m_btnMetric, wxSizerFlags().CentreVertical().Border(wxLEFT, 8));
    m_lblRecipeId = Label(this, wxString());
    // Hidden for good as far as this page goes, though ShowTexts still writes the recipe number
    // into it. A hidden control takes no room in its sizer.
    m_lblRecipeId->Hide();
    top->Add(m_lblRecipeId, wxSizerFlags().CentreVertical());
    m_btnAutoLink = new CButtonST(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(24, 24));
    m_btnAutoLink->SetBitmaps(kAutoLinkBitmap, *wxWHITE);
    m_btnAutoLink->SetTooltipText("Auto-link ingredients");
    m_btnAutoLink->SetFlat(false);
    top->Add(m_btnAutoLink, wxSizerFlags().CentreVertical().Border(wxLEFT | wxRIGHT, 8));
    page->Add(top, wxSizerFlags().Expand().Border(wxTOP | wxRIGHT, 2));

    // The "ingredients" frame: the entry row above the grid.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "ingredients");
    // The entry row and the grid are children of the static box itself, not of the page, so a
    // control added to this frame needs the same parent.
    wxWindow* frame = box->GetStaticBox();
    wxSizer* contents = panlark::BoxContents(box);
    auto* entry = new wxBoxSizer(wxHORIZONTAL);
    m_btnHeading = new CButtonST(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(24, 24));
    m_btnHeading->SetCheckBoxMode(true);
    m_btnHeading->SetFlat(false);
    // The first picture belongs to the checked state and the second to the unchecked one; swapping
    // the pairs would show the switch reversed.
    m_btnHeading->SetBitmaps(kHeadingCheckedBitmap, *wxWHITE, kHeadingBitmap, *wxWHITE);
    m_btnHeading->SetTooltipText("Make this ingredient line a heading (e.g., -- SALAD DRESSING --)");
    entry->Add(m_btnHeading, wxSizerFlags().CentreVertical().Border(wxRIGHT, 2));
    m_editQuantity = new wxTextCtrl(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(50, -1));
    entry->Add(m_editQuantity, wxSizerFlags().CentreVertical().Border(wxRIGHT, 2));
    m_cboMeasure =
        new CComboCompletion(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(114, -1), wxCB_SORT);
    m_cboMeasure->KeepTypedCase(true);
    entry->Add(m_cboMeasure, wxSizerFlags().CentreVertical().Border(wxRIGHT, 2));
    m_cboIngredient =
        new CComboCompletion(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(80, -1), wxCB_SORT);
    entry->Add(m_cboIngredient, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 2));
    m_cboPrepNotes =
        new CComboCompletion(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(80, -1), wxCB_SORT);
    entry->Add(m_cboPrepNotes, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 2));
    m_btnAdd = new CButtonST(frame, wxID_ANY, "Add", wxDefaultPosition, wxSize(36, 24));
    entry->Add(m_btnAdd, wxSizerFlags().CentreVertical().Border(wxRIGHT, 8));
    m_btnMoveUp = new CButtonST(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(16, 24));
    m_btnMoveUp->SetBitmaps(kMoveUpBitmaps[0], kPureGreen, kMoveUpBitmaps[1], kPureGreen);
    m_btnMoveUp->SetDrawBorder(true);
    entry->Add(m_btnMoveUp, wxSizerFlags().CentreVertical());
    m_btnMoveDown = new CButtonST(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(16, 24));
    m_btnMoveDown->SetBitmaps(kMoveDownBitmaps[0], kPureGreen, kMoveDownBitmaps[1], kPureGreen);
    m_btnMoveDown->SetDrawBorder(true);
    entry->Add(m_btnMoveDown, wxSizerFlags().CentreVertical());
    contents->Add(entry, wxSizerFlags().Expand().Border(wxALL, 2));
    m_pGrid = new gxListCtrl(*this, frame, wxID_ANY, m_gridModel);
    contents->Add(m_pGrid, wxSizerFlags(1).Expand().Border(wxALL, 2));
    page->Add(box, wxSizerFlags(1).Expand().Border(wxALL, 2));

    // The instructions with the four character buttons beside them.
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    m_richInstructions = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                        wxTE_MULTILINE | wxTE_RICH2 | wxVSCROLL);
    middle->Add(m_richInstructions, wxSizerFlags(1).Expand().Border(wxRIGHT, 4));
    auto* chars = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 4; ++i)
    {
        m_btnChars[i] =
            new CButtonST(this, wxID_ANY, wxString(kSpecialChars[i]), wxDefaultPosition, wxSize(20, 24));
        chars->Add(m_btnChars[i]);
        // The handler runs long after the loop has ended, so it captures its own copy of the
        // character rather than the loop index.
        const wxUniChar c = kSpecialChars[i];
        m_btnChars[i]->Bind(wxEVT_BUTTON, [this, c](wxCommandEvent&) { InsertSpecialChar(c); });
    }
    middle->Add(chars);
    page->Add(middle, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 6));

    // Yield and source, then scale and the two lists.
    auto* yieldRow = new wxBoxSizer(wxHORIZONTAL);
    yieldRow->Add(Label(this, "base recipe makes"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 8));
    yieldRow->Add(Label(this, "Source:"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_editSource = new wxTextCtrl(this, wxID_ANY);
    yieldRow->Add(m_editSource, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 8));
    yieldRow->Add(Label(this, "Cuisine:"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_cboCuisine =
        new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(130, -1), wxCB_SORT);
    yieldRow->Add(m_cboCuisine, wxSizerFlags().CentreVertical());
    page->Add(yieldRow, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 6));

    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    m_editYieldNumber = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(50, -1));
    scaleRow->Add(m_editYieldNumber, wxSizerFlags().CentreVertical().Border(wxRIGHT, 2));
    m_cboYieldUnit =
        new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(110, -1), wxCB_SORT);
    scaleRow->Add(m_cboYieldUnit, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    // The text is only a start value; ShowTexts replaces it with the label for the recipe shown.
    m_btnScale = new CButtonST(this, wxID_ANY, "x 1.0", wxDefaultPosition, wxSize(70, 24));
    m_btnScale->SetFlat(false);
    m_btnScale->SetTooltipText("Change serving size");
    m_btnScale->SetBitmaps(kScaleBitmap, kMagenta);
    scaleRow->Add(m_btnScale, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_lblScaledYield = Label(this, "=");
    scaleRow->Add(m_lblScaledYield, wxSizerFlags(1).CentreVertical());
    scaleRow->Add(Label(this, "Main Ing.:"), wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
    m_cboMainIngredient =
        new CComboCompletion(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(130, -1), wxCB_SORT);
    scaleRow->Add(m_cboMainIngredient, wxSizerFlags().CentreVertical());
    page->Add(scaleRow, wxSizerFlags().Expand().Border(wxALL, 6));
    SetSizer(page);

    // Each field is stored when it is left changed.
    BindField(m_editTitle, m_editTitle, RecipeField::Title);
    BindField(m_editYieldNumber, m_editYieldNumber, RecipeField::YieldNumber);
    BindField(m_cboYieldUnit, m_cboYieldUnit, RecipeField::YieldUnit);
    BindField(m_cboMainIngredient, m_cboMainIngredient, RecipeField::PrimaryIngredient);
    BindField(m_cboCuisine, m_cboCuisine, RecipeField::Cuisine);
    BindField(m_editSource, m_editSource, RecipeField::Source);
    BindField(m_richInstructions, m_richInstructions, RecipeField::Instructions);

    // Enter in the entry row adds the line.
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_editQuantity, m_cboMeasure, m_cboIngredient, m_cboPrepNotes})
        control->Bind(wxEVT_KEY_DOWN,
                      [this](wxKeyEvent& event)
                      {
                          // Enter is not skipped, so the control never acts on it, while other
                          // keys must be passed on or nothing could be typed. Both Enter keys
                          // count, and in heading mode the ingredient box, the only one left
                          // visible, still adds the line this way.
                          if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
                              OnAddIngredient();
                          else
                              event.Skip();
                      });
    m_btnAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddIngredient(); });
    m_cboIngredient->Bind(wxEVT_TEXT,
                          [this](wxCommandEvent& event)
                          {
                              // Skipped first, so that other handlers of the text event still get
                              // it even though the text may be cut below.
                              event.Skip();
                              OnEditUpdateIngredientName();
                          });
    m_btnHeading->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHeadingToggle(); });
    m_btnMoveUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveLineUp(); });
    m_btnMoveDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveLineDown(); });
    m_btnAutoLink->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAutoLinkIngredients(); });
    m_btnScale->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnScaleRecipe(); });
    m_btnMetric->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnToggleMetric(); });
}

// Takes the same control twice because wxWindow offers the events and wxTextEntry the text. It
// creates the m_fields entry that ShowTexts and StoreIfChanged later rely on, so a field shown on
// the page must be bound here before either of them touches it.
void CTabRecipeMain::BindField(wxWindow* control, wxTextEntry* entry, RecipeField field)
{
    m_fields[field].entry = entry;
    // Marks the field on typing and on a pick from a combo's list. ChangeValue sends no text
    // event, so texts set by the program with it do not count as changes; SetValue would mark the
    // field.
    auto changed = [this, field](wxCommandEvent& event)
    {
        m_fields[field].changed = true;
        event.Skip();
    };
    control->Bind(wxEVT_TEXT, changed);
    control->Bind(wxEVT_COMBOBOX, changed);
    control->Bind(wxEVT_KILL_FOCUS,
                  [this, field](wxFocusEvent& event)
                  {
                      // The native control needs the focus event too, for its caret among other
                      // things, so it is passed on before anything is stored.
                      event.Skip();
                      // The fields go through their own handlers because leaving one may do more
                      // than store it, as the cuisine does. A newly bound field needs a case here,
                      // or leaving it would store nothing.
                      switch (field)
                      {
                      case RecipeField::Title:
                          OnKillFocusTitle();
                          break;
                      case RecipeField::YieldNumber:
                          OnKillFocusYieldNumber();
                          break;
                      case RecipeField::YieldUnit:
                          OnKillFocusYieldUnit();
                          break;
                      case RecipeField::PrimaryIngredient:
                          OnKillFocusMainIngredient();
                          break;
                      case RecipeField::Cuisine:
                          OnKillFocusCuisine();
                          break;
                      case RecipeField::Source:
                          OnKillFocusSource();
                          break;
                      case RecipeField::Instructions:
                          OnKillFocusInstructions();
                          break;
                      }
                  });
}

// An unchanged field answers NoRecipe without touching the store, so that result alone does not
// tell a caller that no recipe is open. Only OnKillFocusCuisine looks at the result.
FieldStoreResult CTabRecipeMain::StoreIfChanged(RecipeField field)
{
    CFieldControl& control = m_fields[field];
    if (!control.changed)
        return FieldStoreResult::NoRecipe;
    // Cleared first: storing may show the recipe again, which fills the control anew.
    control.changed = false;
    // With the mark already off, a second loss of focus while the store is at work, for instance
    // to a message box, does not store the same text twice. The reference to the map entry stays
    // valid meanwhile, as std::map does not move its elements.
    const FieldStoreResult result =
        panlark::CRecipeFieldStore(m_owner.GetContext(), *this).Store(field, control.entry->GetValue());
    // A refused change stays in its control, to be stored when it is next left.
    if (result == FieldStoreResult::Failed)
        control.changed = true;
    return result;
}

void CTabRecipeMain::OnKillFocusTitle()
{
    StoreIfChanged(RecipeField::Title);
}

void CTabRecipeMain::OnKillFocusYieldNumber()
{
    StoreIfChanged(RecipeField::YieldNumber);
}

void CTabRecipeMain::OnKillFocusYieldUnit()
{
    StoreIfChanged(RecipeField::YieldUnit);
}

void CTabRecipeMain::OnKillFocusMainIngredient()
{
    StoreIfChanged(RecipeField::PrimaryIngredient);
}

void CTabRecipeMain::OnKillFocusCuisine()
{
    // Read before storing, because StoreIfChanged clears the mark; afterwards a cuisine just
    // stored would look like one never touched.
    const bool wasChanged = m_fields[RecipeField::Cuisine].changed;
    if (StoreIfChanged(RecipeField::Cuisine) == FieldStoreResult::Failed || !wasChanged)
        return;
    // The main ingredient is the next thing to set for the recipes just given a cuisine.
    CallAfter(
        [this]
        {
            // This runs once the current event is done, since moving the focus from inside a focus
            // handler can upset the change under way. By then the user may have switched to
            // another tab, and the focus must not be pulled to a hidden control.
            if (IsShownOnScreen())
                m_cboMainIngredient->SetFocus();
        });
}

void CTabRecipeMain::OnKillFocusSource()
{
    StoreIfChanged(RecipeField::Source);
}

void CTabRecipeMain::OnKillFocusInstructions()
{
    StoreIfChanged(RecipeField::Instructions);
}

// For callers about to work on the stored recipe, or about to take the page away, while a control
// still has the focus and so has not been stored by leaving it.
void CTabRecipeMain::StorePendingChanges()
{
    // The open cell belongs to the grid and has no entry in m_fields, so the loop below would miss
    // it.
    m_pGrid->EndCellEdit();
    for (auto& [field, control] : m_fields)
        if (control.changed)
            StoreIfChanged(field);
}

// Works on the whole text: the free function returns the new text and the caret that goes with it,
// and both are put back into the control.
void CTabRecipeMain::InsertSpecialChar(wxUniChar c)
{
    const panlark::CTextWithCaret result = panlark::InsertSpecialChar(
        m_richInstructions->GetValue(), m_richInstructions->GetInsertionPoint(), c);
    m_richInstructions->ChangeValue(result.text);
    // ChangeValue sent no event, so the mark has to be set by hand; without it the inserted
    // character would not be stored when the instructions are left.
    m_fields[RecipeField::Instructions].changed = true;
    m_richInstructions->SetFocus();
    // Set last, because replacing the text loses the old caret position.
    m_richInstructions->SetInsertionPoint(result.caret);
    // Stored when the instructions are left.
    MarkViewStale();
}

void CTabRecipeMain::RefillIngredientBoxes()
{
    CAppContext& app = m_owner.GetContext();
    // The pairs hold addresses, so the two lists are not copied just to run the loop.
    for (const auto& [combo, rows] :
         {std::pair{m_cboMeasure, &app.Measures()}, std::pair{m_cboIngredient, &app.IngredientKeywords()}})
        combo->SetItemsLater(*rows);
}

void CTabRecipeMain::FillLists()
{
    CAppContext& app = m_owner.GetContext();
    CSupportDB& support = app.Support();
    auto fill = [](CComboCompletion* combo, const panlark::CFillRows& rows) { combo->SetItemsLater(rows); };
    // One buffer serves three queries and is emptied between them, so that no yield unit can turn
    // up among the cuisines. SetItemsLater therefore has to take what it needs from it before
    // returning.
    panlark::CFillRows rows;
    support.FillComboWithIds("YieldUnits", "YieldUnit", "ID", "YieldUnit", rows);
    fill(m_cboYieldUnit, rows);
    rows.clear();
    support.FillComboWithIds("Cuisines", "Cuisine", "ID", "Cuisine", rows);
    fill(m_cboCuisine, rows);
    rows.clear();
    support.FillComboWithIds("PrimaryIngredients", "PrimaryIngredient", "PrimaryIngredientID",
                             "PrimaryIngredient", rows);
    fill(m_cboMainIngredient, rows);
    fill(m_cboPrepNotes, app.Lists().m_cboPrepNotes);
    RefillIngredientBoxes();
    m_pGrid->SetSmallImages(m_owner.GetSmallImages());
    m_pGrid->SetDefaultCellFont(m_owner.GetGridFont());
    m_richInstructions->SetFont(m_owner.GetGridFont());
    // Filling the lists is no edit of the user's.
    for (auto& [field, control] : m_fields)
        control.changed = false;
}

// Overwrites whatever the controls hold, including text not yet stored, so pending changes must be
// stored before another recipe is shown.
void CTabRecipeMain::ShowTexts(const panlark::CRecipeEditorTexts& texts)
{
    // The table holds pointers into texts and lives only for this call. Each field in it must have
    // been bound in BuildControls, as the loop uses its entry pointer without a check.
    const std::pair<RecipeField, const wxString*> shown[] = {
        {RecipeField::Title, &texts.title},
        {RecipeField::Source, &texts.source},
        {RecipeField::YieldNumber, &texts.yieldNumber},
        {RecipeField::YieldUnit, &texts.yieldUnit},
        {RecipeField::Instructions, &texts.instructions},
        {RecipeField::PrimaryIngredient, &texts.mainIngredient},
        {RecipeField::Cuisine, &texts.cuisine},
    };
    for (const auto& [field, text] : shown)
    {
        m_fields[field].entry->ChangeValue(*text);
        // Needed even though ChangeValue sets no mark: one left over from the earlier text would
        // store the new recipe's own text as if it had been typed.
        m_fields[field].changed = false;
    }
    m_lblScaledYield->SetLabel(texts.scaledYield);
    m_btnScale->SetLabel(texts.scaleButton);
    m_lblRecipeId->SetLabel(texts.recipeId);
    // A mostly metric recipe gets picture 364 and any other 363. The same picture is given for
    // both button states, so the button looks alike in either.
    const int bitmap = texts.mostlyMetric ? kMetricBitmap : kImperialBitmap;
    m_btnMetric->SetBitmaps(bitmap, kMagenta, bitmap, kMagenta);
    m_btnMetric->SetTooltipText(texts.metricTooltip);
    // The new labels can be longer or shorter than the old ones, and the sizers only make room for
    // them when asked.
    Layout();
}

void CTabRecipeMain::OnColumnWidthsChanged()
{
    panlark::StoreIngredientGridWidths(m_owner.GetContext().Settings(), m_pGrid->GetColumnWidths());
    m_pGrid->Refresh();
}

// The command is left unnamed because its value makes no difference here.
void CTabRecipeMain::OnIngredientEdited(int)
{
    MarkViewStale();
}

void CTabRecipeMain::OnShowWindow(wxShowEvent& event)
{
    event.Skip();
    // The event comes both on showing and on hiding, and only hiding stores. While the main window
    // is still starting up, hiding a page is part of its setup and is no sign that the user has
    // left it.
    if (event.IsShown() || !m_owner.IsInitDone())
        return;
    StorePendingChanges();
    // The keyboard goes back to the window that holds the page.
    if (wxWindow* parent = GetParent())
        parent->SetFocus();
}

// ---- the entry row, moving and linking lines ----

void CTabRecipeMain::OnAddIngredient()
{
    // The lines are read again further down, so a cell still being edited is stored before the
    // grid is filled anew.
    m_pGrid->EndCellEdit();
    CAppContext& app = m_owner.GetContext();
    // The texts are read once here, so a dialog opened during Add cannot change what is being
    // added.
    const panlark::CEntryRowTexts row{m_editQuantity->GetValue(), m_cboMeasure->GetValue(),
                                      m_cboIngredient->GetValue(), m_cboPrepNotes->GetValue(),
                                      m_btnHeading->GetCheck() != 0};
    panlark::CFillRows listed;
    // SetItemsLater may leave the list unfilled until it is wanted; counting the items without
    // this could find none and make known ingredients look new.
    m_cboIngredient->FillNow();
    for (unsigned i = 0; i < m_cboIngredient->GetCount(); ++i)
        listed.push_back({m_cboIngredient->GetString(i), 0, 0, {}});
    // Add calls this when it needs an ingredient defined. The name is taken from the dialog after
    // it closes, so it may differ from the one typed.
    const auto define = [this, &app](const wxString& name, const wxString& measure)
    {
        CDefineNewIngredientDialog dialog(app, name, measure, this);
        dialog.ShowModal();
        return dialog.GetIngredientName();
    };
    // On any result but Added the entry row stays as typed, so the user can correct it and try
    // again.
    if (panlark::CIngredientEntry(app, *this).Add(row, m_gridModel.RowCount(), listed, define) !=
        panlark::AddLineResult::Added)
        return;
    for (wxTextEntry* box :
         std::initializer_list<wxTextEntry*>{m_editQuantity, m_cboMeasure, m_cboIngredient, m_cboPrepNotes})
        box->ChangeValue(wxString());
    // The stored lines are read into the current recipe first; ShowRecipe the other way round
    // would show the recipe without the new line.
    m_owner.ReloadIngredientLines(app.CurrentRecipe());
    m_owner.ShowRecipe();
    // After a heading the quantity box is still hidden, so it has to be shown before it can take
    // the focus.
    ShowLineMode();
    m_editQuantity->SetFocus();
    if (app.Settings().SoundsUI)
        CLarderonApp::PlayWaveResource("MALLETG");
}

// Unlike OnHeadingToggle this leaves the ingredient box alone; OnAddIngredient has already emptied
// it.
void CTabRecipeMain::ShowLineMode()
{
    m_btnHeading->SetCheck(0);
    for (wxWindow* box : std::initializer_list<wxWindow*>{m_editQuantity, m_cboMeasure, m_cboPrepNotes})
        box->Show();
    Layout();
}

void CTabRecipeMain::OnHeadingToggle()
{
    const bool heading = m_btnHeading->GetCheck() != 0;
    // The boxes are hidden but not cleared, so a quantity typed before the switch is there again
    // when it is turned off. OnAddIngredient reads them in both modes and relies on the heading
    // flag it passes along to tell the two apart.
    for (wxWindow* box : std::initializer_list<wxWindow*>{m_editQuantity, m_cboMeasure, m_cboPrepNotes})
        box->Show(!heading);
    Layout();
    if (!heading)
    {
        // Keeps the heading text from staying behind as the name of an ordinary ingredient.
        m_cboIngredient->ChangeValue(wxString());
        return;
    }
    // The word HEADING is selected, so that what is typed takes its place.
    m_cboIngredient->ChangeValue(panlark::kHeadingEntryText);
    m_cboIngredient->SetFocus();
    // Comes after SetFocus, because gaining the focus can bring a selection of its own.
    m_cboIngredient->SetSelection(panlark::kHeadingWordFrom, panlark::kHeadingWordTo);
}

void CTabRecipeMain::OnEditUpdateIngredientName()
{
    const wxString text = m_cboIngredient->GetValue();
    // A name of exactly the limit is left alone: with a limit of 50, the 50th character passes and
    // the 51st leads to the cut. Pasted text is caught as well, since the check is on the whole
    // text.
    if (text.length() <= panlark::kEntryNameLimit)
        return;
    // ChangeValue sends no text event, so this does not call the handler again. The caret then
    // goes to the end so that typing can go on.
    m_cboIngredient->ChangeValue(panlark::LimitEntryName(text));
    m_cboIngredient->SetInsertionPointEnd();
}

void CTabRecipeMain::OnMoveLineUp()
{
    MoveLine(true);
}

void CTabRecipeMain::OnMoveLineDown()
{
    MoveLine(false);
}

// Works on the grid's cursor row, not on its selection. The result of the exchange is the row of
// the line it changed places with, which is where the moved line now stands: row 3 moved up gives
// 2.
void CTabRecipeMain::MoveLine(bool up)
{
    m_pGrid->EndCellEdit();
    CAppContext& app = m_owner.GetContext();
    // An empty grid has no usable cursor row, so -1 stands for no line.
    const int selection = m_pGrid->GetNumberRows() > 0 ? m_pGrid->GetGridCursorRow() : -1;
    const int partner = panlark::CIngredientEntry(app, *this).MoveLine(selection, up);
    // A negative partner means that nothing changed places, so there is nothing to read again.
    if (partner < 0)
        return;
    // LoadRecipe returns 0 on success, and only then is the recipe shown.
    if (m_owner.LoadRecipe(app.CurrentRecipe().RecipeID, app.CurrentRecipe().RecipeBoxFile, false) == 0)
        m_owner.ShowRecipe();
    // The recipe has been read again, so the row is checked against the grid as it is now; the
    // grid calls below need a row that exists.
    if (partner >= m_pGrid->GetNumberRows())
        return;
    m_pGrid->ClearSelection();
    // The cursor follows the moved line, so pressing the button again moves the same line one step
    // further. This has to come after ShowRecipe, which may fill the grid anew.
    m_pGrid->SetGridCursor(partner, 1);
    m_pGrid->SelectRow(partner);
    m_pGrid->MakeCellVisible(partner, 1);
    m_pGrid->SetFocus();
}

void CTabRecipeMain::OnAutoLinkIngredients()
{
    CAppContext& app = m_owner.GetContext();
    CRecipe& recipe = app.CurrentRecipe();
    // A negative id means there is no stored recipe whose lines could be linked.
    if (recipe.RecipeID < 0)
        return;
    CRecipeDB* box = panlark::CurrentRecipeBox(app);
    if (!box)
        return;
    // A negative result means failure. The user is told, but the method goes on, so the pictures
    // and lines still follow whatever links the recipe holds.
    if (panlark::CNutrientLinker(*box, app.Support())
            .AutoLinkLines(recipe.Ingredients, panlark::ExistingLinks::Replace) < 0)
        panlark::TellStoreFailure(m_owner.GetContext(), panlark::CNutrientLinker::kLinkFailed);
    // Only a NutrientID above 0 counts as a link; other lines keep the picture they have.
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
        if (line.NutrientID > 0)
            m_pGrid->SetLineImage(line.IngredientLinesID, kLinkedImage);
    m_owner.ReloadIngredientLines(recipe);
}

// The before argument is the line as it was ahead of the edit. It must not refer into the current
// recipe's own lines, since those are read again before it is used.
void CTabRecipeMain::RelinkLine(int row, const CIngredientLine& before)
{
    CAppContext& app = m_owner.GetContext();
    CRecipe& recipe = app.CurrentRecipe();
    // Brings the edited line into the recipe first, so that the linker compares the old line with
    // the stored new one.
    m_owner.ReloadIngredientLines(recipe);
    if (row < 0 || row >= m_gridModel.RowCount())
        return;
    // The line is looked up by its id, so the grid's row number need not match the line's index in
    // the recipe. An id of 0 or less belongs to no stored line.
    const int lineId = static_cast<int>(m_gridModel.Rows()[static_cast<size_t>(row)].id);
    if (lineId <= 0)
        return;
    for (int i = 0; i < recipe.Ingredients.GetCount(); ++i)
    {
        CIngredientLine& line = recipe.Ingredients[i];
        if (line.IngredientLinesID != lineId)
            continue;
        CRecipeDB* box = panlark::CurrentRecipeBox(app);
        if (!box)
            return;
        // The linker compares the two versions of the line and reports what became of the link,
        // with linking by name switched on.
        const panlark::LinkOutcome outcome =
            panlark::CNutrientLinker(*box, app.Support()).FollowLineEdit(before, line, {.linkByName = true});
        // Linked and Unweighed both leave a link, so they share the linked picture. An unlinked
        // heading gets the heading picture rather than the one for a missing link. Outcomes not
        // named here leave the picture as it is.
        if (outcome == panlark::LinkOutcome::Failed)
            panlark::TellStoreFailure(m_owner.GetContext(), panlark::CNutrientLinker::kLinkFailed);
        else if (outcome == panlark::LinkOutcome::Linked || outcome == panlark::LinkOutcome::Unweighed)
            m_pGrid->SetLineImage(lineId, kLinkedImage);
        else if (outcome == panlark::LinkOutcome::Unlinked)
            m_pGrid->SetLineImage(lineId,
                                  line.bHeading ? CIngredientGridModel::kHeadingImage : kUnlinkedImage);
        // The nutrition shown follows the new link.
        m_owner.ReloadIngredientLines(recipe);
        // The search must end here: the id has been found, and the line reference may no longer be
        // valid after the reload.
        return;
    }
}

void CTabRecipeMain::OnScaleRecipe()
{
    // Stores the yield just typed before the scaler starts; a button press need not have taken the
    // focus from the box.
    StorePendingChanges();
    // The scaler gets the yield as it stands in the boxes and calls CScaleDialog::Ask when it
    // needs the user's answer, so it opens no dialog by itself.
    panlark::CRecipeScaler(m_owner.GetContext())
        .Scale(m_editYieldNumber->GetValue(), m_cboYieldUnit->GetValue(), &CScaleDialog::Ask);
}

void CTabRecipeMain::OnToggleMetric()
{
    // The conversion works on the current recipe, not on the controls, so edits still waiting in
    // them have to reach it first.
    StorePendingChanges();
    if (m_owner.GetContext().CurrentRecipe().RecipeID < 0)
        return;
    panlark::CRecipeScaler(m_owner.GetContext()).ToggleMetric();
}

void CTabRecipeMain::FillEntryRowFromGrid(int row)
{
    // The numbers are the model's columns: 1 quantity, 2 measure, 3 ingredient and 4 preparation.
    // RefreshGrid and MoveLine count on the same numbering, so a change of columns has to be
    // followed there too.
    const std::pair<wxTextEntry*, int> boxes[] = {
        {m_editQuantity, 1}, {m_cboMeasure, 2}, {m_cboIngredient, 3}, {m_cboPrepNotes, 4}};
    for (const auto& [box, column] : boxes)
        box->ChangeValue(m_gridModel.CellText(row, column));
}

void CTabRecipeMain::RefreshGrid()
{
    int x = 0, y = 0;
    // Taken before the refill, which can move the view. GetViewStart and Scroll both count in
    // scroll units, so the values go back unconverted.
    m_pGrid->GetViewStart(&x, &y);
    const panlark::CFillRows& rows = m_gridModel.Fill();
    m_pGrid->ShowRows();
    m_pGrid->Scroll(x, y);
    constexpr int kIngredientNameColumn = 3;
    // The warning comes at most once for this page object, and not at all while RecipeFormatWarn
    // is set. The search for an empty name runs last, only when the warning could still be shown.
    if (m_namelessWarningShown || m_owner.GetContext().Settings().RecipeFormatWarn ||
        !panlark::ListHasEmptyCell(rows, kIngredientNameColumn))
        return;
    // The tip wants a place on the screen, so a point 140 across and 300 down the page is
    // converted, wherever the window stands.
    const wxPoint at = ClientToScreen(wxPoint(140, 300));
    m_tip.Show(panlark::kNamelessLineWarning, &at);
    m_namelessWarningShown = true;
}

void CTabRecipeMain::ShowLineDetails(int row)
{
    if (row < 0 || row >= m_gridModel.RowCount())
        return;
    {
        // The inner block destroys the dialog before the lines are read again and shown, so it no
        // longer exists while they change. The grid row serves only to find the line's id.
        CIngredientDlg details(m_owner, static_cast<int>(m_gridModel.Rows()[static_cast<size_t>(row)].id),
                               this);
        details.ShowModal();
    }
    // Whatever the dialog's answer, it may have changed, added or deleted lines.
    m_owner.ReloadIngredientLines(m_owner.GetContext().CurrentRecipe());
    m_owner.ShowRecipe();
}

// ---- the main window as the editor sees it ----

std::vector<long> CTabRecipeMain::SelectedRecipeIds(const wxString& boxFile)
{
    // The results can hold recipes from several boxes, and the same id can occur in two of them.
    // With id 7 selected in both box A and box B, asking for A gives a single 7. Without a results
    // page the list is empty.
    std::vector<long> ids;
    if (CResultsTabPage* results = m_owner.GetResultsTabPage())
        for (const ResultRow& row : results->GetSelectedRows())
            if (panlark::SamePath(row.boxFile, boxFile))
                ids.push_back(row.recipeId);
    return ids;
}

// Changes the title in place wherever it is already on show, so no new search is needed. Each of
// the pages may be absent and is checked first.
void CTabRecipeMain::RenameResultRow(const wxString& boxFile, int recipeId, const wxString& title)
{
    if (CResultsTabPage* results = m_owner.GetResultsTabPage())
        results->GetList()->SetRecipeTitle(boxFile, recipeId, title);
    // The Notes/Tags and Nutrition pages head themselves with the title of the recipe they show.
    if (CRecipeTabNotes* notes = m_owner.GetNotesTab())
        notes->GetTitleLabel()->SetLabelText(title);
    // SetLabelText rather than SetLabel, so that an ampersand in a title, as in "Mac & Cheese", is
    // shown and not taken as a shortcut mark.
    if (CRecipeTabNutrition* nutrition = m_owner.GetNutritionTab())
        nutrition->GetTitleLabel()->SetLabelText(title);
}

void CTabRecipeMain::MarkViewStale()
{
    // Only sets the mark; nothing is drawn here, so calling it after every small edit costs
    // little.
    if (CTabWebView* view = m_owner.GetWebView())
        view->m_bStale = true;
}

// This and the next two methods pass the call to the main window, so that classes given the page
// as their editor window, such as CIngredientEntry, need not know the main window itself.
void CTabRecipeMain::ShowRecipe()
{
    m_owner.ShowRecipe();
}

bool CTabRecipeMain::IsInitDone()
{
    return m_owner.IsInitDone();
}

void CTabRecipeMain::OnNewRecipe(const wxString& proposedName)
{
    m_owner.OnNewRecipe(proposedName);
}
