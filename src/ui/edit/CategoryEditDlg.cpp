/*
 * Shows the model's tag rows in five check lists and passes each change of a check mark back to
 * the model, which holds the state that OK stores. A List value picks both the control in m_lists
 * and the model's rows, and row n of the control stands for row n of the model. After the model's
 * rows change, ShowList must therefore run before the next click is handled. The constructor
 * builds the controls first, then loads the model, fills the lists and binds the events.
 */
#include "ui/edit/CategoryEditDlg.h"

#include "core/app/AppContext.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/ControlFill.h"
#include "ui/controls/FormRows.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

using panlark::CTagsDialogModel;

namespace
{

// A click this far or further from a row's left edge is on its name, not on its check box.
constexpr int kCheckBoxWidth = 21;

} // namespace

CCategoryEditDlg::CCategoryEditDlg(CAppContext& context, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Tags for This Recipe", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(context)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(
                 this, wxID_ANY,
                 "Tags help you find recipes much quicker.  Place a checkmark next to any appropriate "
                 "categorization for this recipe."),
             wxSizerFlags().Border(wxALL, 10));

    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, context.Settings().Site().name + " Search Tags");
    wxWindow* box = group->GetStaticBox();
    wxSizer* contents = panlark::BoxContents(group);
    const wxSize listSize = FromDIP(wxSize(150, 260));
    // Puts a heading and its check list into the column and records the control under its List
    // value, which the event handlers later use to find it.
    const auto addList = [&](List list, int id, const wxString& label, wxSizer* column)
    {
        column->Add(new wxStaticText(box, wxID_ANY, label), wxSizerFlags().Border(wxBOTTOM, 3));
        m_lists[list] = new wxCheckListBox(box, id, wxDefaultPosition, listSize);
        column->Add(m_lists[list], wxSizerFlags(1).Expand());
    };
    // The order of the pairs is the order of the columns from left to right. The List value in
    // each pair ties the control to its rows, so moving a pair moves only the column.
    for (const auto& [list, id] :
         {std::pair{CTagsDialogModel::Course, kCourseList}, std::pair{CTagsDialogModel::Method, kMethodList},
          std::pair{CTagsDialogModel::Season, kSeasonList},
          std::pair{CTagsDialogModel::Special, kSpecialList}})
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        addList(list, id, CTagsDialogModel::kGroups[list], column);
        contents->Add(column, wxSizerFlags(1).Expand().Border(wxALL, 5));
    }
    auto* other = new wxBoxSizer(wxVERTICAL);
    other->Add(new wxStaticText(box, wxID_ANY, "Other:"), wxSizerFlags().Border(wxBOTTOM, 3));
    auto* entry = new wxBoxSizer(wxHORIZONTAL);
    // wxTE_PROCESS_ENTER makes Enter arrive as wxEVT_TEXT_ENTER, which adds the tag; without it
    // Enter would press the default button and close the dialog.
    m_otherBox = new CComboCompletion(box, kOtherBox, wxString(), wxDefaultPosition, FromDIP(wxSize(110, -1)),
                                      wxTE_PROCESS_ENTER);
    entry->Add(m_otherBox, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 4));
    auto* add = new wxButton(box, kAddButton, "Add", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    entry->Add(add, wxSizerFlags().CentreVertical());
    other->Add(entry, wxSizerFlags().Expand().Border(wxBOTTOM, 3));
    m_lists[CTagsDialogModel::Other] = new wxCheckListBox(box, kOtherList, wxDefaultPosition, listSize);
    other->Add(m_lists[CTagsDialogModel::Other], wxSizerFlags(1).Expand());
    auto* example = new wxStaticText(box, wxID_ANY, "e.g., Spicy, Kids liked, low-cal, etc.");
    example->Wrap(listSize.x);
    other->Add(example, wxSizerFlags().Border(wxTOP, 3));
    contents->Add(other, wxSizerFlags(1).Expand().Border(wxALL, 5));
    top->Add(group, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 10));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 8));
    SetSizerAndFit(top);
    CentreOnParent();

    // Load comes before the filling below, since the Other box and the lists are filled from what
    // the model holds.
    m_model.Load();
    panlark::InsertFillRows(*m_otherBox, m_model.OtherBoxItems());
    for (int list = 0; list < CTagsDialogModel::kListCount; ++list)
    {
        const auto which = static_cast<List>(list);
        ShowList(which);
        // The control has already changed the check mark when this event comes, so the model just
        // takes over the new state. Check called from code sends no such event, so ShowList and
        // OnListClick do not come back through here.
        m_lists[list]->Bind(wxEVT_CHECKLISTBOX,
                            [this, which](wxCommandEvent& event)
                            {
                                const int row = event.GetInt();
                                m_model.SetChecked(which, row,
                                                   m_lists[which]->IsChecked(static_cast<unsigned>(row)));
                            });
        m_lists[list]->Bind(wxEVT_LEFT_DOWN,
                            [this, which](wxMouseEvent& event) { OnListClick(which, event); });
    }
    m_lists[CTagsDialogModel::Other]->Bind(wxEVT_KEY_DOWN,
                                           [this](wxKeyEvent& event)
                                           {
                                               const int row =
                                                   m_lists[CTagsDialogModel::Other]->GetSelection();
                                               // Only Delete on a selected row is handled; other
                                               // keys are skipped on to the list, so that the
                                               // arrows and Space keep working.
                                               if (event.GetKeyCode() != WXK_DELETE || row == wxNOT_FOUND)
                                               {
                                                   event.Skip();
                                                   return;
                                               }
                                               m_model.RemoveOtherRow(row);
                                               ShowList(CTagsDialogModel::Other);
                                           });
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_otherBox->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnAdd(); });
}

// Rebuilds one list from the model's rows. Append gives the index of the new item, which is then
// checked to match its row. Clearing also loses the selection and the scroll position, which is
// why OnAdd scrolls to its row afterwards. Freeze and Thaw hold back repainting in between.
void CCategoryEditDlg::ShowList(List list)
{
    wxCheckListBox* control = m_lists[list];
    control->Freeze();
    control->Clear();
    for (const panlark::CTagRow& row : m_model.Rows(list))
    {
        const int item = control->Append(row.text);
        control->Check(static_cast<unsigned>(item), row.checked);
    }
    control->Thaw();
}

// Makes a click on a tag's name toggle it, as a click on its check box does. Clicks on the box
// itself are left to the control: toggling here as well would undo its change. At normal scaling a
// click at x = 20 is left alone and one at x = 21 toggles the row here.
void CCategoryEditDlg::OnListClick(List list, wxMouseEvent& event)
{
    // Skipping lets the control still select the row and take the focus.
    event.Skip();
    wxCheckListBox* control = m_lists[list];
    const int row = control->HitTest(event.GetPosition());
    if (row == wxNOT_FOUND || event.GetX() < FromDIP(kCheckBoxWidth))
        return;
    const auto item = static_cast<unsigned>(row);
    control->Check(item, !control->IsChecked(item));
    // Check sent no event, so the model has to be told here.
    m_model.SetChecked(list, row, control->IsChecked(item));
}

void CCategoryEditDlg::OnAdd()
{
    bool inserted = false;
    // A negative row means there is no row to show, and the typed text stays in the box. A row
    // with inserted still false also leaves the text there, but the list is refilled and scrolled
    // to it.
    const int row = m_model.AddOtherTag(m_otherBox->GetValue(), &inserted);
    if (row < 0)
        return;
    ShowList(CTagsDialogModel::Other);
    if (inserted)
        m_otherBox->ChangeValue(wxString());
    m_lists[CTagsDialogModel::Other]->EnsureVisible(row);
}

bool CCategoryEditDlg::TransferDataFromWindow()
{
    // A failure is told by the model, and the recipe keeps its names; the dialog closes either way.
    m_model.Ok();
    return true;
}
