/*
 * Lets the user find, edit, create and delete foods, with the controls as a thin view of m_model.
 * Typing and clicks go to handlers that pass them to the model and then copy its state back
 * through ShowEntry, ShowButtonLabel or RefreshList. The edits are filled with ChangeValue, which
 * sends no text event, so showing a food is not mistaken for typing. For its two dialogs the model
 * calls back into the page through INutrientEditorDialogs. The list has no column or rows until
 * OnInitDialog has run.
 */
#include "ui/edit/TabEditNutrients.h"

#include "ui/app/LarderonApp.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/FormRows.h"
#include "ui/edit/DefineNewIngredientDialog.h"
#include "ui/edit/ModifyNutrientUnitDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using panlark::CNutrientEditorModel;

namespace
{

// The "Nutrition Facts" panel, top to bottom: the visible nutrient edits with the two computed
// ones in their places.
struct PanelRow
{
    int controlId;
    const char* label;
};
// BuildControls creates the edits from this table and later looks up each visible nutrient with
// at(), so a visible one without a row here would throw std::out_of_range.
constexpr PanelRow kPanelRows[] = {
    {1228, "Calories"},
    {CNutrientEditorModel::kCalsFromFatEdit, "Cals from fat"},
    {1022, "Total Fat (g)"},
    {1023, "Sat Fat (g)"},
    {1025, "Polyun Fat (g)"},
    {1024, "Monoun Fat (g)"},
    {1026, "Cholesterol (mg)"},
    {1035, "Sodium (mg)"},
    {1054, "Potassium (mg)"},
    {CNutrientEditorModel::kTotalCarbsEdit, "Total Carbs (g)"},
    {CNutrientEditorModel::kFiberEdit, "Dietary Fiber (g)"},
    {CNutrientEditorModel::kSugarsEdit, "Sugars (g)"},
    {CNutrientEditorModel::kOtherCarbsEdit, "Other Carbs (g)"},
    {1229, "Protein (g)"},
};

// The edits of these two are created read-only: their text comes from the model, and the user
// cannot type over it.
bool IsComputed(int controlId)
{
    return controlId == CNutrientEditorModel::kCalsFromFatEdit ||
           controlId == CNutrientEditorModel::kOtherCarbsEdit;
}

} // namespace

// The foods, read from the model's rows as the list draws them: thousands of rows cost nothing.
class CTabEditNutrients::CEntryList : public wxListCtrl
{
public:
    CEntryList(wxWindow* parent, const panlark::CFillRows& rows)
        : wxListCtrl(parent, kEntryList, wxDefaultPosition, wxSize(260, -1),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
          m_rows(rows)
    {
    }

    // The control asks for text by row number, and a number outside the model's rows gives a
    // blank: with 3 rows, item 2 is read and item 3 is empty. The column argument is ignored
    // because the list has just one.
    wxString OnGetItemText(long item, long) const override
    {
        return item >= 0 && item < static_cast<long>(m_rows.size()) ? m_rows[static_cast<size_t>(item)].text
                                                                    : wxString();
    }

private:
    // A reference, not a copy: refilled rows are seen at once, but the control learns their new
    // number only through RefreshList.
    const panlark::CFillRows& m_rows;
};

CTabEditNutrients::CTabEditNutrients(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner), m_model(owner.GetContext().Support())
{
    SetName("Nutrient editor");
    // m_model is already constructed here, which the list needs because it binds to the model's
    // rows.
    BuildControls();
    m_tip.Create(this);
    Bind(wxEVT_SHOW, &CTabEditNutrients::OnShowWindow, this);
}

void CTabEditNutrients::BuildControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);

    // The foods with the find field above them.
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* find = new wxBoxSizer(wxHORIZONTAL);
    // Without wxTE_PROCESS_ENTER the Enter key would not send the wxEVT_TEXT_ENTER that runs
    // OnFind.
    m_findEdit =
        new wxTextCtrl(this, kFindEdit, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_findButton = new wxButton(this, kFindButton, "OK", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    find->Add(m_findEdit, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 4));
    find->Add(m_findButton, wxSizerFlags().CentreVertical());
    left->Add(find, wxSizerFlags().Expand().Border(wxBOTTOM, 4));
    m_entryList = new CEntryList(this, m_model.Entries());
    left->Add(m_entryList, wxSizerFlags(1).Expand());
    top->Add(left, wxSizerFlags(1).Expand().Border(wxALL, 6));

    // The food: its name, sizes, values and buttons.
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_ANY, "Name:"),
                 wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
    auto* name =
        new wxTextCtrl(this, CNutrientEditorModel::kNameEdit, wxString(), wxDefaultPosition, wxSize(300, -1));
    m_edits[CNutrientEditorModel::kNameEdit] = name;
    nameRow->Add(name, wxSizerFlags(1).CentreVertical());
    right->Add(nameRow, wxSizerFlags().Expand().Border(wxBOTTOM, 6));

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(new wxStaticText(this, wxID_ANY, "Serving size:"),
                 wxSizerFlags().CentreVertical().Border(wxRIGHT, 5));
    m_sizeCombo = new wxChoice(this, kSizeCombo, wxDefaultPosition, wxSize(200, -1));
    sizeRow->Add(m_sizeCombo, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 5));
    sizeRow->Add(new wxButton(this, kModifyButton, "&Modify"), wxSizerFlags().CentreVertical());
    right->Add(sizeRow, wxSizerFlags().Expand().Border(wxBOTTOM, 6));

    auto* facts = new wxStaticBoxSizer(wxVERTICAL, this, "Nutrition Facts");
    wxWindow* box = facts->GetStaticBox();
    wxSizer* contents = panlark::BoxContents(facts);
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 3));
    for (const PanelRow& row : kPanelRows)
    {
        grid->Add(new wxStaticText(box, wxID_ANY, row.label), wxSizerFlags().CentreVertical());
        auto* edit = new wxTextCtrl(box, row.controlId, wxString(), wxDefaultPosition, wxSize(80, -1),
                                    IsComputed(row.controlId) ? wxTE_READONLY : 0);
        // Keyed by the same control ids that the model takes in SetText and GetText, so one loop
        // can fill the edits.
        m_edits[row.controlId] = edit;
        grid->Add(edit);
    }
    contents->Add(grid, wxSizerFlags().Border(wxALL, 6));
    right->Add(facts, wxSizerFlags().Border(wxBOTTOM, 6));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_newOrSaveButton = new wxButton(this, kNewOrSaveButton, "&New");
    buttons->Add(m_newOrSaveButton, wxSizerFlags().Border(wxRIGHT, 6));
    buttons->Add(new wxButton(this, kDeleteButton, "&Delete"));
    right->Add(buttons);
    top->Add(right, wxSizerFlags().Border(wxALL, 6));
    SetSizer(top);

    m_findButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFind(); });
    m_findEdit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnFind(); });
    m_entryList->Bind(wxEVT_LIST_ITEM_SELECTED,
                      [this](wxListEvent& event) { OnListItemChanged(event.GetIndex()); });
    m_entryList->Bind(wxEVT_SIZE,
                      [this](wxSizeEvent& event)
                      {
                          // A size event can come before OnInitDialog has inserted the column,
                          // hence the check. The column takes the width less 27 pixels but at
                          // least 50: a width of 260 gives 233, and 60 gives 50.
                          if (m_entryList->GetColumnCount() > 0)
                              m_entryList->SetColumnWidth(0, std::max(event.GetSize().x - 27, 50));
                          event.Skip();
                      });
    m_sizeCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSizeChanged(); });
    // Button clicks are command events and travel up to the parent, so the page can catch them by
    // id without holding a pointer to the button.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifyUnits(); }, kModifyButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewOrSave(); }, kNewOrSaveButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kDeleteButton);
    name->Bind(wxEVT_TEXT, [this, name](wxCommandEvent&)
               { m_model.SetText(CNutrientEditorModel::kNameEdit, name->GetValue()); });
    name->Bind(wxEVT_KILL_FOCUS,
               [this](wxFocusEvent& event)
               {
                   OnNameKillFocus();
                   // Focus events have to be skipped, or the native text control misses its own
                   // handling of the loss of focus.
                   event.Skip();
               });
    for (const panlark::CNutrientEdit& edit : CNutrientEditorModel::Edits())
    {
        if (!edit.visible)
            continue;
        const int id = edit.controlId;
        // Typing in one of these three also refreshes Other Carbs, so they take a handler of their
        // own.
        const bool carbs = id == CNutrientEditorModel::kTotalCarbsEdit ||
                           id == CNutrientEditorModel::kFiberEdit || id == CNutrientEditorModel::kSugarsEdit;
        m_edits.at(id)->Bind(wxEVT_TEXT,
                             [this, id, carbs](wxCommandEvent&)
                             {
                                 if (carbs)
                                     OnCarbsChanged(id);
                                 else
                                     OnValueChanged(id);
                             });
    }
}

wxListCtrl* CTabEditNutrients::GetEntryList() const
{
    return m_entryList;
}

wxTextCtrl* CTabEditNutrients::GetEdit(int controlId) const
{
    const auto found = m_edits.find(controlId);
    return found == m_edits.end() ? nullptr : found->second;
}

void CTabEditNutrients::OnInitDialog()
{
    // The check lets a repeated call renew the font and rows without adding a second column.
    if (m_entryList->GetColumnCount() == 0)
        m_entryList->InsertColumn(0, "Item", wxLIST_FORMAT_LEFT,
                                  std::max(m_entryList->GetClientSize().x - 27, 50));
    m_entryList->SetFont(m_owner.GetGridFont());
    FillAllEntries();
}

void CTabEditNutrients::FillAllEntries()
{
    // The model refills its rows first, since RefreshList takes the item count from them.
    m_model.FillAllEntries();
    RefreshList();
}

void CTabEditNutrients::RefreshList()
{
    // Rows stand for other foods now: none stays chosen.
    m_entryList->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    m_entryList->SetItemCount(static_cast<long>(m_model.Entries().size()));
    // The count may be the same as before while the rows name other foods, so a repaint is asked
    // for in any case.
    m_entryList->Refresh();
}

void CTabEditNutrients::OnFind()
{
    m_model.OnFind(m_findEdit->GetValue());
    RefreshList();
}

void CTabEditNutrients::OnListItemChanged(long row)
{
    m_model.OnListClick(static_cast<int>(row));
    ShowEntry();
}

void CTabEditNutrients::OnSizeChanged()
{
    // The index fits the model's sizes because ShowEntry fills the choice from Sizes() in the same
    // order.
    m_model.OnSizeChanged(m_sizeCombo->GetSelection());
    ShowEntry();
}

void CTabEditNutrients::OnValueChanged(int controlId)
{
    m_model.SetText(controlId, m_edits.at(controlId)->GetValue());
    // Only the label is renewed. Writing the text back into the edit at each keystroke would move
    // the caret away from where the user is typing.
    ShowButtonLabel();
}

void CTabEditNutrients::OnCarbsChanged(int controlId)
{
    // The model must have the new text before Other Carbs is read back from it.
    OnValueChanged(controlId);
    m_edits.at(CNutrientEditorModel::kOtherCarbsEdit)
        ->ChangeValue(m_model.GetText(CNutrientEditorModel::kOtherCarbsEdit));
}

void CTabEditNutrients::OnNameKillFocus()
{
    // The field is reread afterwards so that it shows the name the model holds, and the list is
    // repainted because its rows draw their text from the model.
    m_model.OnNameKillFocus();
    m_edits.at(CNutrientEditorModel::kNameEdit)
        ->ChangeValue(m_model.GetText(CNutrientEditorModel::kNameEdit));
    m_entryList->Refresh();
}

void CTabEditNutrients::OnModifyUnits()
{
    // The page passes itself as the provider of dialogs, so ModifyCommonUnits can run before this
    // call returns. The base is private, so only the page's own members can make this conversion.
    m_model.OnModifyUnits(*this);
    ShowEntry();
}

void CTabEditNutrients::OnNewOrSave()
{
    const CNutrientEditorModel::NewOrSaveResult result = m_model.OnNewOrSave(*this);
    // A created food replaces what the controls show. After a save the edits are left as they are,
    // and only the label, the list and the tip change.
    if (result == CNutrientEditorModel::NewOrSaveResult::Created)
        ShowEntry();
    ShowButtonLabel();
    if (result == CNutrientEditorModel::NewOrSaveResult::Saved)
    {
        m_entryList->Refresh(); // a name saved with the values
        if (m_owner.GetContext().Settings().SoundsUI)
            CLarderonApp::PlayWaveResource("MALLETG");
        // The point is 100 across and 20 down from the page's top left corner, turned into screen
        // coordinates.
        const wxPoint point = ClientToScreen(wxPoint(100, 20));
        m_tip.Show(CNutrientEditorModel::kSavedTip, &point);
    }
}

void CTabEditNutrients::OnDelete()
{
    // Only a result of 1 redraws anything; otherwise the list keeps its selection and the edits
    // their text.
    if (m_model.OnDelete() == 1)
    {
        RefreshList();
        ShowEntry();
    }
}

void CTabEditNutrients::OnClear()
{
    if (m_model.OnClear() == 1)
        ShowEntry();
}

void CTabEditNutrients::SavePendingChangeSilently()
{
    m_model.SavePendingChange(false);
}

void CTabEditNutrients::OnShowWindow(wxShowEvent& event)
{
    // wxEVT_SHOW comes both when the page is shown and when it is hidden, so a pending change is
    // saved either way. Without one, nothing is saved and the label stays.
    if (m_model.IsModified())
    {
        m_model.SavePendingChange(true);
        ShowButtonLabel();
    }
    event.Skip();
}

void CTabEditNutrients::ShowEntry()
{
    for (const auto& [id, edit] : m_edits)
        edit->ChangeValue(m_model.GetText(id));
    m_sizeCombo->Set(m_model.Sizes().size(), m_model.Sizes().data());
    // Set replaces the items and loses the selection, so the size is chosen again after it.
    // SetSelection sends no wxEVT_CHOICE, so OnSizeChanged does not run again.
    m_sizeCombo->SetSelection(m_model.GetSize());
    ShowButtonLabel();
}

void CTabEditNutrients::ShowButtonLabel()
{
    m_newOrSaveButton->SetLabel(m_model.NewOrSaveLabel());
}

std::optional<panlark::CDefinedIngredient>
CTabEditNutrients::DefineNewIngredient(const wxString& name, const wxString& unitOfPurchase)
{
    CDefineNewIngredientDialog dialog(m_owner.GetContext(), name, unitOfPurchase, this);
    // OK alone is not enough: without a stored id there is nothing to refer to, and the answer is
    // the same as for Cancel. The test also guards the dereference of the id below.
    if (dialog.ShowModal() != wxID_OK || !dialog.GetStoredId())
        return std::nullopt;
    return panlark::CDefinedIngredient{dialog.GetIngredientName(), *dialog.GetStoredId()};
}

std::optional<panlark::CCommonUnitTexts>
CTabEditNutrients::ModifyCommonUnits(const wxString& ingredientName, const panlark::CCommonUnitTexts& texts)
{
    CModifyNutrientUnitDlg dialog(ingredientName, this);
    dialog.SetMeasures(texts.desc1, texts.weight1, texts.desc2, texts.weight2);
    // The converter is opened through the main window, so the dialog gets a callback. Capturing
    // this is sound because the dialog is a local that ends with this call.
    dialog.SetUnitConverter([this] { m_owner.OnUnitConverter(); });
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // The answer is a fresh struct filled only after OK; the texts passed in are never changed.
    panlark::CCommonUnitTexts answer;
    dialog.GetMeasures(&answer.desc1, &answer.weight1, &answer.desc2, &answer.weight2);
    return answer;
}
