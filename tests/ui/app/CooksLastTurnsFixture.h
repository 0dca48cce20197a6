#pragma once

#include "core/app/AppContext.h"
#include "core/recipe/Recipe.h"
#include "support/NewUserProgram.h"
#include "support/QueryRows.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/exchange/ClipboardImportDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include <initializer_list>
#include <tuple>
#include <vector>

namespace panlark::test
{

inline void PutOnClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// Marks a part of the screen import's text, by what it says, as the button `part` takes it.
inline void MarkPart(wxDialog& dialog, const wxString& text, int part)
{
    wxTextCtrl* box = dynamic_cast<CClipboardImportDlg&>(dialog).GetRecipeText();
    const long from = box->GetValue().Find(text);
    ASSERT_NE(from, wxNOT_FOUND) << text;
    box->SetSelection(from, from + static_cast<long>(text.length()));
    CModalDialogAnswers::Press(dialog, part);
}

} // namespace panlark::test

// The program of a new cook, its first box open and listed, once start-up's pages have loaded:
// the window cases of commands that act on the recipe shown, keys that reach their field and pages that show
// what is so.
class CooksLastTurns : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    CooksLastTurns() : CNewUserProgramTest(true)
    {
        if (!frame)
            return;
        // The shopping page's tip, shown once to a new user, would stand over the grid.
        context().Settings().ShopListTip = 1;
        panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CResultsTabPage& results() const { return *frame->GetResultsTabPage(); }
    CDBResultCtrl& list() const { return *results().GetList(); }
    wxString OpenBox() const { return context().RecipeBox().GetDatabasePath(); }

    // A recipe of these lines (quantity, measure, name), stored in the open box; its id.
    int AddRecipe(const wxString& title,
                  std::initializer_list<std::tuple<double, const char*, const char*>> lines = {})
    {
        CRecipe recipe = panlark::test::FourServings(title);
        for (const auto& [quantity, measure, name] : lines)
            recipe.Ingredients.AddLine(false, "", measure, name, "", quantity, 0, 0.0, -1, false);
        EXPECT_EQ(recipe.SaveNew(context().RecipeBox()), 0);
        return recipe.RecipeID;
    }
    void ListAllByTitle() const
    {
        frame->ClearResultList();
        results().ShowAllByTitle();
    }
    // The row of a recipe of the open box; -1 when the list does not hold it.
    int RowOf(int recipeId) const { return list().Model().FindRecipe(OpenBox(), recipeId); }
    // A real click on the title of a row of the result list, which makes its recipe the current
    // one and the list's only chosen row.
    void ClickRow(int row)
    {
        list().EnsureVisible(list().ItemOfRow(row));
        panlark::test::RunEventLoop(150);
        const wxRect cell = list().GetItemRect(list().ItemOfRow(row), list().GetColumn(0));
        ASSERT_TRUE(ClickAt(&list(), list().ClientToScreen(wxPoint(cell.x + 40, cell.y + cell.height / 2))));
        ASSERT_TRUE(panlark::test::WaitFor(
            [this, row] { return list().GetSelectedRows() == std::vector<int>{row}; }, 5000));
        panlark::test::RunEventLoop(300);
    }
    // Whether a row lies within the list's visible part.
    bool RowOnScreen(int row) const
    {
        const wxRect cell = list().GetItemRect(list().ItemOfRow(row), list().GetColumn(0));
        return !cell.IsEmpty() && cell.y >= 0 && cell.GetBottom() <= list().GetClientSize().y + cell.height;
    }
};
