#pragma once

#include <wx/string.h>

#include <functional>

class CAppContext;

namespace panlark
{

// The main window's commands that lead to the recipe web site, its support pages and the user's
// mail program, worked on the context: messages and questions go to its prompt, and the pages to
// its hooks (NavigateWebView for the View tab, OpenInUserBrowser for the user's own programs).
class CWebCommands
{
public:
    explicit CWebCommands(CAppContext& context) : m_context(context) {}

    // "Post Recipe". A recipe posted before (web id above 0) is a revision: with fewer than three
    // tags the user is asked for them, otherwise asked whether to post it again, and post runs on
    // Yes. A first posting goes through runWizard (the final check; true when the user pressed
    // "Ready to Post !") when CPostWizard::IsNeeded says so; then post runs and the posting
    // becomes the one whose acknowledgement may store the web id.
    void OnPostRecipe(const std::function<bool()>& runWizard, const std::function<void()>& post);
    // "To <site>" under Publish Recipes: how to post a recipe.
    void OnPublishToWebSite();
    // "Post Grocery List": true when the shopping list holds a line to post; otherwise false,
    // after telling the user.
    bool CanPostGroceryList();
    // "Find this recipe on <site>": the current recipe's page on the site, in the Recipes view.
    void OnFindRecipeOnWebSite();
    // "Unlink Recipe from Archive": after the warning, the current recipe's row loses its web id
    // and its posted colour, and the result list shows every recipe, the last viewed first. The
    // recipe in memory keeps its web id until it is loaded again.
    void OnUnlinkRecipe();
    // "Recipe Archive" (in the Recipes view) and "Leftover Wizard" (in whatever view is shown).
    void OnRecipeArchive();
    void OnLeftoverWizard();
    // "Download more!" and "Download bonus recipe boxes!": the site's page of recipe boxes in the
    // user's browser.
    void OnDownloadMore();
    // "Check for Updates...": the site's answer for this program's version in the Recipes view's
    // View tab; the date of the check is stored (and the settings saved) whether or not the site
    // answers.
    void OnCheckForUpdates();
    // The recommendation mail in the user's mail program.
    void TellAFriend();
    // The support site in the user's browser.
    void OnSupportCenter();

    // The request to share ratings on the site: one wording for no rated recipe yet, and ones for
    // one and for more, with the count and the number of runs.
    wxString BuildRatingReminder() const;

private:
    wxString SiteName() const;
    void Tell(const wxString& text);

    CAppContext& m_context;
};

} // namespace panlark
