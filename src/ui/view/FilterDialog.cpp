/*
 * Builds the search form in code, gathers what its controls hold into a CFindForm and passes the
 * criteria made from it to the owner's searches. Typing and list edits only update the group
 * checks and the buttons; GetForm reads the controls for the ratings check and when Find Recipes
 * is pressed. Find Recipes, Cancel and the close box all lead to End, which stores the position
 * and destroys the dialog. OnFindRecipes therefore copies the form, the choice of boxes and the
 * owner reference before End and works with those copies afterwards.
 */
#include "ui/view/FilterDialog.h"

#include "core/app/AppContext.h"
#include "core/recipe/Utils.h"
#include "core/support/SupportDB.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/FormRows.h"
#include "ui/view/ResultsPageOwner.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

using panlark::Trimmed;

namespace
{

// Copies the strings in the order the list holds them. Both lists are made with wxLB_SORT, so that
// is sorted order, not the order of adding.
std::vector<wxString> Entries(const wxListBox* list)
{
    std::vector<wxString> entries;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        entries.push_back(list->GetString(i));
    return entries;
}

// Adds to what the control already holds, so a list filled a second time must be cleared first, as
// the tag box is when it drops down.
void AppendRows(wxItemContainer& control, const panlark::CFillRows& rows)
{
    for (const panlark::CFillRow& row : rows)
        control.Append(row.text);
}

// A group box whose caption carries the group's check: the sizer to place, the box that parents
// the group's controls and the sizer they go into, a little way in from the frame.
struct CGroup
{
    wxStaticBoxSizer* sizer;
    wxWindow* box;
    wxSizer* contents;
};

// The static box has an empty caption because the check inside it carries the text. The check
// comes back through the reference. Controls put into the group later need the returned box as
// their parent, since wxWidgets expects the contents of a static box sizer to be children of the
// box.
CGroup Group(wxWindow* parent, const wxString& caption, wxCheckBox*& check)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, wxString());
    auto* contents = new wxBoxSizer(wxVERTICAL);
    panlark::BoxContents(group)->Add(contents, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    check = new wxCheckBox(group->GetStaticBox(), wxID_ANY, caption);
    contents->Add(check, 0, wxBOTTOM, 4);
    return {group, group->GetStaticBox(), contents};
}

} // namespace

// Creation order also sets the tab order, so moving a block changes how the keyboard walks through
// the form.
CFilterDialog::CFilterDialog(wxWindow* parent, panlark::IResultsPageOwner& owner)
    : wxDialog(parent, wxID_ANY, "Find Recipes", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_owner(owner)
{
    CAppContext& context = m_owner.GetContext();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Find recipes where:"), 0, wxALL, 8);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);

    // The title.
    const CGroup title = Group(this, "Recipe Title", m_titleCheck);
    wxWindow* box = title.box;
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    m_titleMode = new wxChoice(box, wxID_ANY);
    // The order of these two entries matters: GetForm takes index 1 for "contains".
    m_titleMode->Append("begins with");
    m_titleMode->Append("contains");
    m_titleMode->SetSelection(0);
    m_title = new wxComboBox(box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(220, -1), 0, nullptr,
                             wxCB_DROPDOWN | wxCB_SORT);
    titleRow->Add(m_titleMode, 0, wxRIGHT, 5);
    titleRow->Add(m_title, 1);
    title.contents->Add(titleRow, 0, wxEXPAND);
    left->Add(title.sizer, 0, wxEXPAND | wxALL, 5);

    // A list of up to five entries with its edit and buttons.
    const auto listGroup = [&](wxComboBox* edit, wxButton*& add, wxButton*& remove, wxButton*& clear,
                               wxListBox*& list, const CGroup& group)
    {
        wxWindow* parentBox = group.box;
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* buttons = new wxBoxSizer(wxVERTICAL);
        add = new wxButton(parentBox, wxID_ANY, "Add >");
        remove = new wxButton(parentBox, wxID_ANY, "Remove");
        clear = new wxButton(parentBox, wxID_ANY, "Clear");
        buttons->Add(edit, 0, wxEXPAND | wxBOTTOM, 4);
        buttons->Add(add, 0, wxEXPAND | wxBOTTOM, 2);
        buttons->Add(remove, 0, wxEXPAND | wxBOTTOM, 2);
        buttons->Add(clear, 0, wxEXPAND);
        list = new wxListBox(parentBox, wxID_ANY, wxDefaultPosition, wxSize(160, 110), 0, nullptr, wxLB_SORT);
        row->Add(buttons, 0, wxRIGHT, 6);
        row->Add(list, 1, wxEXPAND);
        group.contents->Add(row, 1, wxEXPAND);
        add->Disable();
        remove->Disable();
        clear->Disable();
    };

    const CGroup ingredients = Group(this, "Having Ingredients", m_ingredientsCheck);
    m_ingredient = new wxComboBox(ingredients.box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(160, -1),
                                  0, nullptr, wxCB_DROPDOWN | wxCB_SORT);
    listGroup(m_ingredient, m_ingredientAdd, m_ingredientRemove, m_ingredientClear, m_ingredients,
              ingredients);
    left->Add(ingredients.sizer, 0, wxEXPAND | wxALL, 5);

    const CGroup tags = Group(this, "Having Tags...", m_tagsCheck);
    m_tag = new CComboCompletion(tags.box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(160, -1),
                                 wxCB_DROPDOWN | wxCB_SORT);
    listGroup(m_tag, m_tagAdd, m_tagRemove, m_tagClear, m_tags, tags);
    left->Add(tags.sizer, 0, wxEXPAND | wxALL, 5);

    // The ratings.
    const CGroup ratings = Group(this, "Ratings", m_ratingsCheck);
    auto* ratingGrid = new wxFlexGridSizer(3, 4, 6);
    // The index order is a contract: GetForm reads 0 as taste, 1 as appearance, 2 as effort and 3
    // as cost, and GetRatingEdit hands the edits out by the same index.
    const char* ratingLabels[] = {"Taste >=", "Appearance >=", "Effort >=", "Cost >="};
    for (int i = 0; i < 4; ++i)
    {
        ratingGrid->Add(new wxStaticText(ratings.box, wxID_ANY, ratingLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        m_ratings[i] = new wxTextCtrl(ratings.box, wxID_ANY, "0", wxDefaultPosition, wxSize(60, -1));
        ratingGrid->Add(m_ratings[i]);
        ratingGrid->Add(new wxStaticText(ratings.box, wxID_ANY, "stars"), 0, wxALIGN_CENTER_VERTICAL);
        // The handler goes through GetForm, which reads every group, so no rating may be changed
        // with SetValue until the controls made further down exist: their pointers are still null
        // here.
        m_ratings[i]->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateRatingsCheck(); });
    }
    ratings.contents->Add(ratingGrid);
    right->Add(ratings.sizer, 0, wxEXPAND | wxALL, 5);

    // Main ingredient and cuisine.
    const CGroup other = Group(this, "Other", m_otherCheck);
    auto* otherGrid = new wxFlexGridSizer(2, 4, 6);
    otherGrid->AddGrowableCol(1);
    m_mainIngredient = new CComboCompletion(other.box, wxID_ANY, wxString(), wxDefaultPosition,
                                            wxSize(180, -1), wxCB_DROPDOWN | wxCB_SORT);
    m_cuisine = new CComboCompletion(other.box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(180, -1),
                                     wxCB_DROPDOWN | wxCB_SORT);
    otherGrid->Add(new wxStaticText(other.box, wxID_ANY, "Main Ingredient = "), 0, wxALIGN_CENTER_VERTICAL);
    otherGrid->Add(m_mainIngredient, 1, wxEXPAND);
    otherGrid->Add(new wxStaticText(other.box, wxID_ANY, "Cuisine ="), 0, wxALIGN_CENTER_VERTICAL);
    otherGrid->Add(m_cuisine, 1, wxEXPAND);
    other.contents->Add(otherGrid, 0, wxEXPAND);
    right->Add(other.sizer, 0, wxEXPAND | wxALL, 5);

    m_thisBox =
        new wxRadioButton(this, wxID_ANY, "Look in Recipe Box", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_allBoxes = new wxRadioButton(this, wxID_ANY, "All Recipe Boxes");
    m_thisBox->SetValue(true);
    right->Add(m_thisBox, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    right->Add(m_allBoxes, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* find = new wxButton(this, wxID_OK, "Find Recipes");
    find->SetDefault();
    buttons->Add(find, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    right->Add(buttons, 0, wxALL, 5);
    auto* tip = new wxStaticText(this, wxID_ANY,
                                 "Tip: to search the recipe web site, start with the simple Find and narrow "
                                 "the options on the result pages.");
    // Wrapped before the fit below, or the unbroken line would set the width of the dialog.
    tip->Wrap(FromDIP(300));
    right->Add(tip, 0, wxALL, 5);

    columns->Add(left, 1, wxEXPAND);
    columns->Add(right, 1, wxEXPAND);
    top->Add(columns, 1, wxEXPAND);
    SetSizerAndFit(top);

    // The lists the combo boxes offer.
    panlark::CFillRows cuisines, mainIngredients;
    context.Support().FillComboWithIds("Cuisines", "Cuisine", "ID", "Cuisine", cuisines);
    context.Support().FillComboWithIds("PrimaryIngredients", "PrimaryIngredient", "PrimaryIngredientID",
                                       "PrimaryIngredient", mainIngredients);
    AppendRows(*m_cuisine, cuisines);
    AppendRows(*m_mainIngredient, mainIngredients);
    AppendRows(*m_ingredient, mainIngredients);
    AppendRows(*m_tag, context.Lists().m_cboKeywords);

    // The group checks follow what the groups hold.
    m_title->Bind(wxEVT_TEXT,
                  [this](wxCommandEvent&) { m_titleCheck->SetValue(!Trimmed(m_title->GetValue()).empty()); });
    for (wxComboBox* combo :
         {static_cast<wxComboBox*>(m_mainIngredient), static_cast<wxComboBox*>(m_cuisine)})
    {
        combo->Bind(wxEVT_TEXT,
                    [this](wxCommandEvent& event)
                    {
                        UpdateOtherCheck();
                        event.Skip();
                    });
        combo->Bind(wxEVT_COMBOBOX,
                    [this](wxCommandEvent& event)
                    {
                        UpdateOtherCheck();
                        event.Skip();
                    });
    }
    m_tag->Bind(wxEVT_COMBOBOX_DROPDOWN,
                [this](wxCommandEvent& event)
                {
                    // The keywords are read again at each drop, so changes made while the dialog
                    // stays open show up. Clear empties the text as well as the entries, so the
                    // text is saved first; ChangeValue puts it back without sending wxEVT_TEXT.
                    const wxString text = m_tag->GetValue();
                    m_tag->Clear();
                    AppendRows(*m_tag, m_owner.GetContext().Lists().m_cboKeywords);
                    m_tag->ChangeValue(text);
                    event.Skip();
                });
    const auto enableTagAdd = [this](wxCommandEvent& event)
    {
        m_tagAdd->Enable(m_tags->GetCount() < panlark::kFindListLimit);
        event.Skip();
    };
    m_tag->Bind(wxEVT_TEXT, enableTagAdd);
    m_tag->Bind(wxEVT_COMBOBOX, enableTagAdd);
    m_tag->Bind(wxEVT_SET_FOCUS,
                [this](wxFocusEvent& event)
                {
                    // While the tag box has the focus, Enter adds the tag instead of starting the
                    // search; the title box's focus handler makes Find Recipes the default again.
                    m_tagAdd->SetDefault();
                    event.Skip();
                });
    const auto enableIngredientAdd = [this](wxCommandEvent& event)
    {
        m_ingredientAdd->Enable(m_ingredients->GetCount() < panlark::kFindListLimit);
        event.Skip();
    };
    m_ingredient->Bind(wxEVT_TEXT, enableIngredientAdd);
    m_ingredient->Bind(wxEVT_COMBOBOX, enableIngredientAdd);
    m_ingredient->Bind(wxEVT_SET_FOCUS,
                       [this](wxFocusEvent& event)
                       {
                           m_ingredientAdd->SetDefault();
                           event.Skip();
                       });
    m_title->Bind(wxEVT_SET_FOCUS,
                  [find](wxFocusEvent& event)
                  {
                      find->SetDefault();
                      event.Skip();
                  });

    m_tagAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddTag(); });
    m_ingredientAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddIngredient(); });
    m_tags->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_tagRemove->Enable(); });
    m_ingredients->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_ingredientRemove->Enable(); });
    m_tagRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&)
                      { RemoveSelected(m_tags, m_tagRemove, m_tagClear, m_tagsCheck); });
    m_ingredientRemove->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&)
        { RemoveSelected(m_ingredients, m_ingredientRemove, m_ingredientClear, m_ingredientsCheck); });
    m_tagClear->Bind(wxEVT_BUTTON,
                     [this](wxCommandEvent&) { ClearList(m_tags, m_tagRemove, m_tagClear, m_tagsCheck); });
    m_ingredientClear->Bind(wxEVT_BUTTON,
                            [this](wxCommandEvent&)
                            {
                                ClearList(m_ingredients, m_ingredientRemove, m_ingredientClear,
                                          m_ingredientsCheck);
                                m_ingredient->ChangeValue(wxString());
                            });

    // None of these three handlers skips its event, so wxDialog's own handling, which would only
    // hide a modeless dialog, does not run, and End is the one way out.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindRecipes(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { End(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { End(); });
    m_title->SetFocus();
}

// The texts of the boxes and edits go in as they stand. A tag or ingredient still in its box and
// not yet added to the list is not part of the form. The group checks are not read, so clearing
// one by hand does not take its criterion out of the search.
panlark::CFindForm CFilterDialog::GetForm() const
{
    panlark::CFindForm form;
    form.title = m_title->GetValue();
    form.contains = m_titleMode->GetSelection() == 1;
    form.tags = Entries(m_tags);
    form.ingredients = Entries(m_ingredients);
    form.mainIngredient = m_mainIngredient->GetValue();
    form.cuisine = m_cuisine->GetValue();
    form.taste = m_ratings[0]->GetValue();
    form.appearance = m_ratings[1]->GetValue();
    form.effort = m_ratings[2]->GetValue();
    form.cost = m_ratings[3]->GetValue();
    return form;
}

// Adds the box's text unless CanAddToFindList refuses it, and leaves the text in the box. The
// limit is tested after the addition: with a limit of five and four tags listed, the fifth goes in
// and Add is switched off at once.
void CFilterDialog::AddTag()
{
    const wxString text = m_tag->GetValue();
    if (panlark::CanAddToFindList(Entries(m_tags), text))
    {
        m_tags->Append(text);
        m_tagClear->Enable();
        m_tagsCheck->SetValue(true);
    }
    if (m_tags->GetCount() >= panlark::kFindListLimit)
        m_tagAdd->Disable();
}

// Differs from AddTag in that it trims the text first and empties the box whether or not the text
// was accepted, ready for the next ingredient.
void CFilterDialog::AddIngredient()
{
    const wxString text = Trimmed(m_ingredient->GetValue());
    if (panlark::CanAddToFindList(Entries(m_ingredients), text))
    {
        m_ingredients->Append(text);
        if (m_ingredients->GetCount() >= panlark::kFindListLimit)
            m_ingredientAdd->Disable();
        m_ingredientClear->Enable();
        m_ingredientsCheck->SetValue(true);
    }
    m_ingredient->ChangeValue(wxString());
}

// Shared by both groups. The last line picks the Add button by comparing the list with m_tags, so
// the list must be m_tags or m_ingredients. With a limit of five, removing from a full list leaves
// four and enables Add again; removing the last entry switches Clear off and unticks the check.
void CFilterDialog::RemoveSelected(wxListBox* list, wxButton* remove, wxButton* clear, wxCheckBox* check)
{
    // wxNOT_FOUND is -1 and would turn into a huge index in the unsigned cast, so nothing is
    // deleted without a selection.
    const int selected = list->GetSelection();
    if (selected != wxNOT_FOUND)
        list->Delete(static_cast<unsigned int>(selected));
    remove->Disable();
    if (list->IsEmpty())
    {
        clear->Disable();
        check->SetValue(false);
    }
    (list == m_tags ? m_tagAdd : m_ingredientAdd)->Enable(list->GetCount() < panlark::kFindListLimit);
}

void CFilterDialog::ClearList(wxListBox* list, wxButton* remove, wxButton* clear, wxCheckBox* check)
{
    list->Clear();
    remove->Disable();
    clear->Disable();
    check->SetValue(false);
}

// Computed from both boxes, whichever of them changed, because they share one check: a blank main
// ingredient with the cuisine "Thai" keeps it ticked, and it clears only when both are empty or
// blank.
void CFilterDialog::UpdateOtherCheck()
{
    m_otherCheck->SetValue(!Trimmed(m_mainIngredient->GetValue()).empty() ||
                           !Trimmed(m_cuisine->GetValue()).empty());
}

void CFilterDialog::UpdateRatingsCheck()
{
    m_ratingsCheck->SetValue(panlark::RatingsGiven(GetForm()));
}

void CFilterDialog::End()
{
    // Destroy only queues the deletion of a top-level window, so another button or close event may
    // still arrive; the flag keeps it from storing the position and destroying again.
    if (m_ended)
        return;
    m_ended = true;
    CApplicationSettings& settings = m_owner.GetContext().Settings();
    // The position is read while the window is still shown. Hide takes it off the screen at once,
    // as the deletion itself waits for a later idle moment.
    const wxPoint at = GetScreenPosition();
    settings.FilterDlgX = at.x;
    settings.FilterDlgY = at.y;
    Hide();
    Destroy();
}

void CFilterDialog::OnFindRecipes()
{
    const panlark::CFindForm form = GetForm();
    const bool allBoxes = m_allBoxes->GetValue();
    // The dialog is gone once an event loop runs (a message during the search runs one): nothing
    // of it is read after End.
    panlark::IResultsPageOwner& owner = m_owner;
    End();
    // The dialog has already ended here, so a form without a criterion closes it as Cancel does:
    // no view is switched and no search runs.
    const std::optional<panlark::CSearchCriteria> criteria = panlark::CriteriaFromForm(form);
    if (!criteria)
        return;
    owner.SelectView(1);
    // The web site's search when nothing was found here and the quick find's option asks for it.
    const auto orTheWebSite = [&owner, criteria = *criteria](int rows)
    {
        if (owner.GetContext().Settings().SWT && rows == 0)
            owner.FindRecipesByIngredientText(criteria);
    };
    {
        // The busy cursor lasts until the end of this block. FindRecipes receives the fallback to
        // call with its number of rows; the search of every box takes none, so the fallback is
        // called for it after the block.
        wxBusyCursor wait;
        if (allBoxes)
            owner.FindRecipesInAllBoxes(*criteria);
        else
            owner.FindRecipes(*criteria, orTheWebSite);
    }
    // The fallback only tests for zero, so a list that is not empty can be reported as 1 whatever
    // its length.
    if (allBoxes)
        orTheWebSite(owner.IsResultListEmpty() ? 0 : 1);
}
