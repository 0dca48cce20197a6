/*
 * Composes one HTML string from the sections the user's choices ask for. BuildPrintDocument
 * appends them in a fixed order, taking selected recipes from a callback and the rest from the
 * context; RenderSelectedRecipes turns list rows into recipe pages through a loader. Planned
 * recipes are read through a local window class that leaves an already open box alone. Building
 * has side effects: it sets the main window's print format and may reload the context's shopping
 * list.
 */
#include "core/exchange/PrintDocument.h"

#include "core/app/AppContext.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/ContextMealPlanWindow.h"
#include "core/files/FileUtils.h"
#include "core/view/RecipeDisplay.h"

namespace panlark
{

namespace
{

// Shared by the loop in RenderSelectedRecipes and its final trim, which works only if both use
// exactly the same text.
const wxString kPageBreak = "<p style=page-break-after:always></p>";

// The plan's recipes read for a printed page: the result list keeps its rows, order and selection
// (which the page's "Selected" recipes come from) unless a planned recipe of another box had to be
// opened.
class CPrintMealPlanWindow : public CContextMealPlanWindow
{
public:
    explicit CPrintMealPlanWindow(CAppContext& context) : CContextMealPlanWindow(context), m_context(context)
    {
    }

    bool OpenRecipeBox(const wxString& path) override
    {
        // The base class is not called for the box already open, so m_boxChanged stays as it was.
        if (IsOpenBox(path))
            return true;
        // Set before the attempt, so an open that fails counts as a change as well.
        m_boxChanged = true;
        return CContextMealPlanWindow::OpenRecipeBox(path);
    }
    CRecipe* LoadRecipe(int recipeId, const wxString& boxFile) override
    {
        // A recipe of another box may switch the open one, so this is noted before the base class
        // loads it.
        if (!IsOpenBox(boxFile))
            m_boxChanged = true;
        return CContextMealPlanWindow::LoadRecipe(recipeId, boxFile);
    }
    void ShowAllRecipesByRecency() override
    {
        // Without a change of box the request is dropped, which is what keeps the list's rows and
        // selection in place.
        if (m_boxChanged)
            CContextMealPlanWindow::ShowAllRecipesByRecency();
    }

private:
    bool IsOpenBox(const wxString& path)
    {
        CRecipeDB& box = m_context.RecipeBox();
        // A closed box matches no path. Blanks around either path are stripped so that they cannot
        // make one box look like two.
        return box.IsOpen() &&
               SamePath(box.GetDatabasePath().Strip(wxString::both), path.Strip(wxString::both));
    }

    CAppContext& m_context;
    // Once true it stays true for the life of the window; BuildPrintDocument makes a new window
    // each time, so every document starts from false.
    bool m_boxChanged = false;
};

} // namespace

CPrintChoices OpeningPrintChoices(int view, int lastLayout, const wxDateTime& today)
{
    CPrintChoices choices;
    choices.layout = lastLayout;
    choices.from = today;
    choices.to = today;
    if (view == 2)
    {
        choices.recipes = EPrintRecipes::None;
        choices.shoppingList = true;
    }
    else if (view == 3)
    {
        choices.recipes = EPrintRecipes::None;
        choices.weeklyView = true;
    }
    return choices;
}

wxString BuildPrintDocument(CAppContext& app, const CPrintChoices& choices, const CPrintSources& sources)
{
    app.WindowState().m_nPrintFormat = choices.layout;
    // The markup is kept as the pages have always been written; browsers repair it. A table row of
    // class "page" starts a new printed page.
    const wxString head = "<head><TITLE>Panlark</TITLE></head><BODY oncontextmenu='return false'>"
                          "<STYLE>TR.page {PAGE-BREAK-BEFORE: always}</STYLE><HTML>";
    wxString body =
        "<table width=100%><tr><Td align=right valign=top></td></tr><TR valign=top><TD valign==top>";

    if (choices.shoppingList)
    {
        body += "<center><H4><font face=verdana>My Shopping List</font></H4>";
        CShoppingList& list = app.ShoppingList();
        if (sources.shoppingListCombined)
            app.Support().LoadConsolidatedShoppingList(list);
        else
            app.Support().LoadShoppingList(list);
        body += list.ToHtmlTable();
        body += "<BR><BR></center>";
    }
    // The callback is tested first because calling an empty std::function throws.
    if (choices.recipes == EPrintRecipes::Selected && sources.selectedRecipes)
        body += sources.selectedRecipes(choices.layout, choices.nutrition);
    if (choices.recipes == EPrintRecipes::Marked)
    {
        CBusyCursor busy(app.Hooks());
        body += app.RecipeBox().RenderMarkedRecipes(choices.layout, choices.nutrition, 0,
                                                    RecipePageRenderer(app));
    }
    const wxString themes = app.Settings().GetThemesFolder();
    // The week and the month depend on the first date alone; the last date matters only for the
    // recipes on the plan.
    if (choices.weeklyView)
        body += "<BR\\><BR\\>" +
                app.Support().BuildWeekCalendarHtml(choices.from, app.Templates().WeekCalendar, themes);
    if (choices.monthAtAGlance)
        body += "<BR\\><BR\\>" +
                app.Support().BuildMonthCalendarHtml(choices.from, app.Templates().MonthCalendar, themes);
    if (choices.recipesOnPlan)
    {
        body +=
            "<H4>Recipes on Plan " + choices.from.FormatDate() + " - " + choices.to.FormatDate() + "</H4>";
        CBusyCursor busy(app.Hooks());
        CPrintMealPlanWindow window(app);
        body +=
            app.Support().BuildMealPlanListHtml(choices.from, choices.to, window, RecipePageRenderer(app));
    }
    body += "</TD></TR>";
    body += "</HTML><BODY>";
    return head + body;
}

wxString RenderSelectedRecipes(CAppContext& app, size_t rowCount, const CSelectedRecipeLoader& load,
                               int layout, bool nutrition, int spare, int theme, bool links,
                               const wxString& folder, bool copyPictures, bool published, bool forPosting,
                               bool embedXml)
{
    // Read once so that the loop and the trimming after it work from the same value.
    const bool pageBreak = app.Settings().bPageBreak;
    wxString html;
    CRecipe record;
    // Reset once before the loop, not per row, so that the card count runs on through all recipes
    // of this call.
    record.ResetPrintCardCount();
    for (size_t row = 0; row < rowCount; ++row)
    {
        // The reused record may still hold the previous recipe, so a failed row must add neither a
        // page nor a break. With three rows of which the second fails, the result is the first
        // recipe, a break and the third.
        if (!load(row, record))
            continue;
        html += record.ToHtml(app, layout, nutrition, spare, theme, links, folder, copyPictures, published,
                              forPosting, embedXml);
        if (pageBreak)
            html += kPageBreak;
    }
    // The last recipe is not followed by an empty page.
    if (pageBreak && html.EndsWith(kPageBreak))
        html.RemoveLast(kPageBreak.length());
    return html;
}

} // namespace panlark
