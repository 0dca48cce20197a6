#pragma once

#include <wx/print.h>

#include <functional>

class CPage;
class CRecipeDB;
class CShoppingList;
class wxPrintDialogData;
class wxWindow;

// A printout of one page drawn on the page-layout classes: a page of the printable rectangle (the
// sheet less a quarter inch all round) in the text mapping mode, in portrait or landscape as the
// paper lies. No command prints through it
// (everything the user prints goes through the print preview).
class CPagePrintout : public wxPrintout
{
public:
    using DrawPage = std::function<void(CPage& page)>;

    CPagePrintout(const wxString& title, DrawPage draw);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    DrawPage m_draw;
};

namespace panlark
{

// "Recipe Output": the one-recipe page of a recipe of the box.
CPagePrintout* NewRecipePrintout(CRecipeDB& box, int recipeId);
// The shopping list's page (CShoppingList::Print); the list must outlive the printout.
CPagePrintout* NewShoppingListPrintout(const CShoppingList& list);
// The second copy of the fixed form, with its own picture and title.
CPagePrintout* NewSecondFormPrintout();

// The print job: the printer dialog (all pages; no page numbers, selection or print-to-file box),
// then the printout on the printer chosen. data keeps the user's choices. False when the dialog
// was cancelled or printing failed.
bool RunPrintJob(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data);

} // namespace panlark
