#include "core/exchange/PostingAcknowledgement.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/exchange/SiteAddresses.h"
#include "core/recipe/Quantity.h"
#include "core/settings/RecipeSite.h"

namespace panlark
{

namespace
{

const wxString kAcknowledgementMark = "<!--@CRFASSIGNUNIQUEID=";

// The port an address of the site reaches: its own, else its scheme's.
int EffectivePort(const CRecipeSite& site)
{
    if (site.port > 0)
        return site.port;
    return site.scheme == "https" ? 443 : 80;
}

// The scheme, host and port of a web address; nothing for an address of another kind or one with
// user information.
std::optional<CRecipeSite> OriginOf(const wxString& address)
{
    const int schemeEnd = address.Find("://");
    if (schemeEnd == wxNOT_FOUND)
        return std::nullopt;
    const size_t authorityStart = static_cast<size_t>(schemeEnd) + 3;
    const size_t authorityEnd = address.find_first_of("/?#", authorityStart);
    return CRecipeSite::FromAddress(address.Left(authorityEnd), wxString());
}

bool IsSiteOrigin(const wxString& siteBase, const wxString& address)
{
    const std::optional<CRecipeSite> site = CRecipeSite::FromAddress(siteBase, wxString());
    const std::optional<CRecipeSite> page = OriginOf(address);
    return site && page && site->scheme == page->scheme && site->host.CmpNoCase(page->host) == 0 &&
           EffectivePort(*site) == EffectivePort(*page);
}

} // namespace

bool AcknowledgePosting(CAppContext& context, const wxString& upperSource, const wxString& pageAddress)
{
    const size_t mark = upperSource.find(kAcknowledgementMark);
    if (mark == wxString::npos)
        return false;
    const size_t idStart = mark + kAcknowledgementMark.length();
    const size_t idEnd = upperSource.find("-->", idStart);
    if (idEnd == wxString::npos)
        return false;
    // Any page can carry the mark; only the site's own pages speak for the site.
    if (!IsSiteOrigin(SiteBaseOf(context.Settings()), pageAddress))
        return false;
    CMainWindowState& state = context.WindowState();
    if (!state.m_bPostPending)
        return false;

    const wxString webIdText = upperSource.substr(idStart, idEnd - idStart);
    state.m_bRecipePosted = true;
    context.Prompt().Info(
        wxString::Format("Thanks for submitting your recipe!  It is recipe number %s", webIdText));

    CRecipe& recipe = context.CurrentRecipe();
    if (recipe.UniqueID <= 0)
    {
        // The number cut to a whole one; one beyond the column's range is no web id.
        const double number = ParseQuantity(webIdText);
        const long webId = number > -2147483648.0 && number < 2147483648.0 ? static_cast<long>(number) : 0;
        // The number is the posted recipe's whatever becomes of the store; it is kept in the record.
        if (CRecipeDB* box = CurrentRecipeBox(context))
        {
            box->Execute("UPDATE Recipes SET UniqueID = ?, Color = 1 WHERE RecipeID = ?",
                         {webId, recipe.RecipeID});
            // Its row takes the posted recipe's card.
            context.Hooks().RecipeRowChanged(recipe.RecipeID);
        }
        recipe.UniqueID = webId;
        state.m_bPostPending = false;
    }
    return true;
}

} // namespace panlark
