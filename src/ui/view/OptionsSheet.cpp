#include "ui/view/OptionsSheet.h"

#include "core/view/OptionsValues.h"
#include "ui/view/PropPageGeneral.h"
#include "ui/view/PropPageMyCustomKeywords.h"
#include "ui/view/PropPageOutgoing.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/treebook.h>

namespace
{

// Placeholder: a page whose controls arrive with their own work (the recipe theme, the
// ingredient master table, the utilities); until then it is empty.
wxPanel* CreatePlaceholderPage(wxWindow* parent)
{
    return new wxPanel(parent);
}

} // namespace

COptionsSheet::COptionsSheet(wxWindow* parent, CAppContext& context, panlark::COptionsValues& values,
                             int activePage)
{
    SetSheetStyle(wxPROPSHEET_TREEBOOK);
    Create(parent, wxID_ANY, "Options");
    wxBookCtrlBase* book = GetBookCtrl();
    m_pGeneral = new CPropPageGeneral(book, context, values.general);
    m_pOutgoing = new CPropPageOutgoing(book, values.outgoing);
    m_pCustomTags = new CPropPageMyCustomKeywords(book, context);
    book->AddPage(m_pGeneral, "General");
    book->AddPage(m_pOutgoing, "Email Setup");
    // The Recipe Themes placeholder keeps the theme the settings hold (values.theme).
    book->AddPage(CreatePlaceholderPage(book), "Recipe Themes");
    book->AddPage(m_pCustomTags, "My Custom Tags");
    book->AddPage(CreatePlaceholderPage(book), "Ingredients");
    book->AddPage(CreatePlaceholderPage(book), "Utilities");

    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();
    if (activePage >= 0 && static_cast<size_t>(activePage) < book->GetPageCount())
        book->ChangeSelection(static_cast<size_t>(activePage));

    // Typing a tag makes "Add" the default button; on the other pages Enter means OK again.
    book->Bind(wxEVT_TREEBOOK_PAGE_CHANGED,
               [this](wxBookCtrlEvent& event)
               {
                   event.Skip();
                   if (event.GetSelection() != PageMyCustomTags)
                       if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
                           ok->SetDefault();
               });
}

bool COptionsSheet::TransferDataFromWindow()
{
    return wxPropertySheetDialog::TransferDataFromWindow() && m_pGeneral->TransferDataFromWindow() &&
           m_pOutgoing->TransferDataFromWindow();
}
