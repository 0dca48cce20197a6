#pragma once

#include "core/support/FillRow.h"

#include <wx/string.h>

// The main window's flags and texts that other parts read and set, and the lists the main window
// keeps filled for the dialogs to copy. They bear the window's member names; the window keeps
// them in its context (CAppContext::WindowState, CAppContext::Lists) so that the code without a
// window reaches them too.
namespace panlark
{

struct CMainWindowState
{
    // The files named on the command line (empty when none); the exchange file is imported during
    // start-up while m_bImportExchangeFile is set.
    wxString m_strCmdLineExchangeFile;
    bool m_bImportExchangeFile = false;
    wxString m_strCmdLineRecipeBox;
    wxString m_strCmdLineShoppingList;

    // The shopping-list file the list was opened from (empty when none), and whether the list was
    // edited since; closing offers to save it then.
    wxString m_strShoppingListFile;
    bool m_bShoppingListChanged = false;

    // The box file the user was last told is damaged (found at a read after it opened): told once.
    wxString m_strDamagedBoxTold;
    // The support database file the user was last told is damaged: told once.
    wxString m_strDamagedSupportTold;

    // A recipe posting awaits its web number; the web number of a posted recipe was stored.
    bool m_bPostPending = false;
    bool m_bRecipePosted = false;

    // Quick find: 0 this box, 1 the recipe web site, 2 all boxes; the text looked for.
    int m_nFindScope = 0;
    wxString m_strFindText;

    // Set by an import's Cancel; the importers stop when it is set.
    bool m_bImportCancelled = false;
    // The keyword list was refilled and the Notes/Tags page must copy it again.
    bool m_bKeywordListChanged = false;
    // The category chosen in the reclassify dialog (-1 when cancelled) and its name.
    int m_nReclassifyCategoryId = 0;
    wxString m_strReclassifyCategory;
    // The recipe box whose shortcut-bar context menu was opened.
    wxString m_strContextBox;
    // The recipe layout last chosen in the print preview (its index; -1 when none was chosen),
    // which the next preview preselects. Not a setting: it lasts as long as the window.
    int m_nPrintFormat = 0;

    // A recipe dragged from the result list: its row, and whether the drag still runs. The
    // calendar page's own drags keep the dragged entry's item data.
    int m_nDragItem = 0;
    long m_dwDragItemData = 0;
    bool m_bDragging = false;

    // The recipe the recipe pages were last filled from: its id (-1: none) and box file. A store
    // from the pages goes to the current recipe only while it is this one (CurrentRecipeBox).
    int m_nShownRecipeId = -1;
    wxString m_strShownRecipeBox;
};

// The lists the main window fills at start for the dialogs and cell editors to copy into their
// own combo boxes. The ingredient names and the measures are the context's IngredientKeywords and
// Measures.
struct CPrefilledLists
{
    CFillRows m_cboKeywords;       // every keyword, then the custom tags
    CFillRows m_cboCustomKeywords; // the custom keywords, then the custom tags
    CFillRows m_cboDepartments;    // the store departments, sorted
    CFillRows m_cboPrepNotes;      // the stored preparation notes
    CFillRows m_pNutrientCombo;    // every nutrient, text its description, id its NutrientID
};

} // namespace panlark
