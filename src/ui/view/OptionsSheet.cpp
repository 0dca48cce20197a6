/*
 * Builds the options sheet as a tree book, ties its pages to the values the caller lent, and
 * decides what happens when a page or the sheet is left. The constructor makes the pages, then the
 * buttons, then picks the opening page. From then on a page-change handler passes the index being
 * left to LeavePage, and EndModal does the same for the page still open at closing. OK gathers
 * values through TransferDataFromWindow.
 */
#include "ui/view/OptionsSheet.h"

#include "core/view/OptionsValues.h"
#include "ui/app/LarderonDlg.h"
#include "ui/view/PropPageGeneral.h"
#include "ui/view/PropPageHTMLSettings.h"
#include "ui/view/PropPageIngredients.h"
#include "ui/view/PropPageMyCustomKeywords.h"
#include "ui/view/PropPageOutgoing.h"
#include "ui/view/PropPageServerPreferences.h"
#include "ui/view/PropPageUtilities.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/treebook.h>

COptionsSheet::COptionsSheet(CLarderonDlg& owner, panlark::COptionsValues& values, int activePage)
{
    CAppContext& context = owner.GetContext();
    // The style must be set before Create, which makes the book control by it; GetBookCtrl has
    // nothing to return until then.
    SetSheetStyle(wxPROPSHEET_TREEBOOK);
    Create(&owner, wxID_ANY, "Options");
    wxBookCtrlBase* book = GetBookCtrl();
    m_pGeneral = new CPropPageGeneral(book, context, values.general);
    m_pOutgoing = new CPropPageOutgoing(book, values.outgoing);
    m_pThemes = new CPropPageHTMLSettings(book, context, values.theme);
    m_pCustomTags = new CPropPageMyCustomKeywords(book, context);
    m_pIngredients = new CPropPageIngredients(book, context);
    m_pUtilities = new CPropPageUtilities(book, owner);
    // The order of these calls gives each page its index, so it must match the Page enum:
    // Ingredients is added fifth and has index 4, which LeavePage tests.
    book->AddPage(m_pGeneral, "General");
    book->AddPage(m_pOutgoing, "Email Setup");
    book->AddPage(m_pThemes, "Recipe Themes");
    book->AddPage(m_pCustomTags, "My Custom Tags");
    book->AddPage(m_pIngredients, "Ingredients");
    book->AddPage(m_pUtilities, "Utilities");
    // Made with the others, never added.
    m_pServerPreferences = new CPropPageServerPreferences(this);
    m_pServerPreferences->Hide();

    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();
    // An index outside the book, such as -1 or 6, leaves the first page open. The sign is tested
    // before the cast, since -1 as size_t would be huge.
    if (activePage >= 0 && static_cast<size_t>(activePage) < book->GetPageCount())
        book->ChangeSelection(static_cast<size_t>(activePage));

    book->Bind(wxEVT_TREEBOOK_PAGE_CHANGED,
               [this](wxBookCtrlEvent& event)
               {
                   event.Skip();
                   LeavePage(event.GetOldSelection());
                   // Typing a tag makes "Add" the default button; on the other pages Enter means
                   // OK again.
                   if (event.GetSelection() != PageMyCustomTags)
                       if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK)))
                           ok->SetDefault();
               });
}

void COptionsSheet::LeavePage(int page)
{
    if (page == PageIngredients)
        m_pIngredients->OnKillActive();
}

bool COptionsSheet::TransferDataFromWindow()
{
    // The first false stops the chain. The theme page is not asked, because it writes its value as
    // soon as a theme is chosen.
    return wxPropertySheetDialog::TransferDataFromWindow() && m_pGeneral->TransferDataFromWindow() &&
           m_pOutgoing->TransferDataFromWindow();
}

void COptionsSheet::EndModal(int retCode)
{
    // The ingredient master's edits are stored as they are made: closing the sheet either way
    // brings them into the main window's lists.
    LeavePage(GetBookCtrl()->GetSelection());
    wxPropertySheetDialog::EndModal(retCode);
}
