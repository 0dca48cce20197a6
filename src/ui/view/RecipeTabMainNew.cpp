/*
 * Hosts a multi-line completing text box that fills the page but for a small margin. OnInitDialog
 * loads its words from the support database, and PlaceEdit resizes it once the main window has
 * finished starting.
 */
#include "ui/view/RecipeTabMainNew.h"

#include "core/app/AppContext.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/AutocomplectionCtrl.h"

#include <vector>

namespace
{

constexpr int kEditId = 1379;
constexpr int kMargin = 5;

} // namespace

CRecipeTabMainNew::CRecipeTabMainNew(wxWindow* parent, CLarderonDlg& owner)
    : wxPanel(parent, wxID_ANY), m_owner(owner)
{
    SetName("Ingredient text");
    SetBackgroundColour(*wxWHITE);
    m_edit = new CAutocomplectionCtrl(this, kEditId, wxString(), wxPoint(kMargin, kMargin), wxDefaultSize,
                                      wxTE_MULTILINE | wxTE_RICH2);
    m_edit->SetBackgroundColour(*wxWHITE);
    m_edit->SetForegroundColour(*wxBLACK);
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& event)
         {
             // Skipping lets the panel's default size handling run as well.
             event.Skip();
             PlaceEdit();
         });
}

void CRecipeTabMainNew::OnInitDialog()
{
    Refresh();
    std::vector<wxString> words;
    m_owner.GetContext().Support().LoadColumnValues("IngredientMasterTable", "KeywordText", words);
    m_edit->RemoveSelection();
    for (const wxString& word : words)
        m_edit->AddWord(word);
    m_edit->SetShowList(true);
    m_edit->SetCompletionEnabled(true);
    // Size events that came before start-up was complete left the box unplaced, so it is placed
    // again here.
    PlaceEdit();
}

void CRecipeTabMainNew::PlaceEdit()
{
    // The main window's layout works only once its start-up is complete.
    if (!m_owner.IsInitDone())
        return;
    const wxSize size = GetClientSize();
    // A client width of 200 gives 190. A width of 9 would give -1, which wxWidgets reads as
    // "default size", hence the floor of 1.
    m_edit->SetSize(kMargin, kMargin, std::max(1, size.x - 2 * kMargin), std::max(1, size.y - 2 * kMargin));
}
