/*
 * Works each web command on state read through the application context when the command runs: the
 * current recipe, the shopping list and the settings. The class keeps nothing but the context
 * reference, so a command acts on whichever recipe is current at that moment. Posting itself is
 * left to the caller's two callbacks; the class decides only whether and in which order they run.
 * Unlinking is the one command here that writes to the recipe box: it changes the stored row and
 * then has the result list filled again.
 */
#include "core/exchange/WebCommands.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/exchange/PostWizard.h"
#include "core/exchange/SiteAddresses.h"
#include "core/files/FileVersionInfo.h"
#include "core/settings/RecipeSite.h"

namespace panlark
{

wxString CWebCommands::SiteName() const
{
    return m_context.Settings().Site().name;
}

void CWebCommands::Tell(const wxString& text)
{
    m_context.Prompt().Info(text);
}

void CWebCommands::OnPostRecipe(const std::function<bool()>& runWizard, const std::function<void()>& post)
{
    CRecipe& recipe = m_context.CurrentRecipe();
    if (recipe.UniqueID > 0)
    {
        // The tags are counted before the question, so that nobody confirms a revision that would
        // then be turned down. With a recipe short of kTagsNeeded neither callback runs.
        if (recipe.Categories.GetCount() < CPostWizard::kTagsNeeded)
        {
            Tell(
                "Please help us categorize this recipe effectively, by assigning 3-5 keywords before posting "
                "a revision.  Thanks!");
            return;
        }
        if (m_context.Prompt().Message(
                "Recipe appears to be posted already.  Post an improved revision?\n\n(Your username, but not "
                "your email address, will be posted along with the date and changes you made.)",
                "Post a revision?", CUserPrompt::Buttons::YesNo,
                CUserPrompt::Icon::Question) == CUserPrompt::Answer::Yes)
            post();
        // A revision leaves here whatever the answer, without setting m_bPostPending: its recipe
        // has a web id already.
        return;
    }
    // The wizard runs only when IsNeeded asks for it; a false from it ends the command before
    // post, and no posting is marked as pending.
    if (CPostWizard::IsNeeded(recipe) && !runWizard())
        return;
    post();
    m_context.WindowState().m_bPostPending = true;
}

void CWebCommands::OnPublishToWebSite()
{
    Tell("To publish a favorite recipe of yours on " + SiteName() +
         ", simply select the recipe you'd like to publish, then click the 'Post Recipe' button on the "
         "toolbar.");
}

bool CWebCommands::CanPostGroceryList()
{
    if (m_context.ShoppingList().GetCount() > 0)
        return true;
    Tell("You do not currently have any items on your Panlark for Windows shopping list.");
    return false;
}

void CWebCommands::OnFindRecipeOnWebSite()
{
    const int webId = m_context.CurrentRecipe().UniqueID;
    // Zero and negative ids both count as not posted, the same test as in OnPostRecipe and
    // OnUnlinkRecipe.
    if (webId <= 0)
    {
        Tell("This recipe is not yet posted on " + SiteName() + ".");
        return;
    }
    const wxString address = OnlineRecipeAddress(m_context.Settings(), webId);
    Tell(address);
    m_context.Hooks().NavigateWebView(address, true);
}

void CWebCommands::OnUnlinkRecipe()
{
    const CRecipe& recipe = m_context.CurrentRecipe();
    if (recipe.UniqueID <= 0)
    {
        Tell("Recipe is not linked to a shared recipe on " + SiteName());
        return;
    }
    const wxString site = SiteName();
    const wxString warning =
        "WARNING:  Do you really want to unlink this recipe from its corresponding master recipe on " + site +
        "?\n\nThis option is intended for -advanced- users and is generally -not- recommended.\n\nWe do not "
        "want duplicate recipes posted to the archive; by removing\nthe link to the corresponding " +
        site + " master recipe, you -may- end up unintentionally\nposting a duplicate recipe to the " + site +
        " archive in the future.\n\nThis unlink operation cannot be undone; you will permanently lose the "
        "link "
        "to the posted recipe.  Are you sure?";
    if (m_context.Prompt().Message(warning, "Unlink recipe", CUserPrompt::Buttons::OkCancel,
                                   CUserPrompt::Icon::Warning) != CUserPrompt::Answer::Ok)
        return;
    // Looked up only after the user has agreed. Without a box there is no row to change, and the
    // result list stays as it is.
    CRecipeDB* box = CurrentRecipeBox(m_context);
    if (!box)
        return;
    // Web id and colour go in one statement, so the row cannot lose one and keep the other.
    box->Execute("UPDATE Recipes SET UniqueID = 0, Color = 0 WHERE RecipeID = ?", {recipe.RecipeID});
    // What is listed was read before the update, so the list is emptied and then filled again from
    // the box.
    m_context.Hooks().ClearResultList();
    m_context.Hooks().ShowAllByRecency();
}

void CWebCommands::OnRecipeArchive()
{
    m_context.Hooks().NavigateWebView(ArchiveAddress(m_context.Settings()), true);
}

void CWebCommands::OnLeftoverWizard()
{
    m_context.Hooks().NavigateWebView(LeftoverAddress(m_context.Settings()), false);
}

void CWebCommands::OnDownloadMore()
{
    m_context.Hooks().OpenInUserBrowser(RecipeBoxDownloadsAddress(m_context.Settings()));
}

void CWebCommands::OnCheckForUpdates()
{
    CFileVersionInfo version;
    version.Create();
    CApplicationSettings& settings = m_context.Settings();
    m_context.Hooks().NavigateWebView(UpdateCheckAddress(settings, version.GetProductVersionPart(3),
                                                         version.GetProductVersionPart(2),
                                                         version.GetProductVersionPart(1)),
                                      true);
    // The date must be set before Save, which is what carries it beyond this run of the program.
    settings.dtLastChecked = wxDateTime::Now();
    settings.Save();
}

void CWebCommands::TellAFriend()
{
    m_context.Hooks().OpenInUserBrowser(TellAFriendAddress(m_context.Settings()));
}

void CWebCommands::OnSupportCenter()
{
    m_context.Hooks().OpenInUserBrowser(SupportAddress(m_context.Settings()));
}

wxString CWebCommands::BuildRatingReminder() const
{
    const CApplicationSettings& settings = m_context.Settings();
    const wxString site = settings.Site().name;
    // Zero or less gets the general wording, so the count below is at least 1.
    if (settings.RatedRec <= 0)
        return "Your ratings help other cooks find the best recipes.  Rate the recipes you have tried, and "
               "share your ratings on " +
               site + ".";
    // With RC at 40, a RatedRec of 1 gives "1 recipe in 40 uses" and a RatedRec of 3 gives "3
    // recipes in 40 uses".
    const wxString count = settings.RatedRec == 1
                               ? wxString::Format("%d recipe in %d uses", 1, settings.RC)
                               : wxString::Format("%d recipes in %d uses", settings.RatedRec, settings.RC);
    return "You have rated " + count + ".  Please share your ratings on " + site +
           ", so that other cooks can find the best recipes too.";
}

} // namespace panlark
