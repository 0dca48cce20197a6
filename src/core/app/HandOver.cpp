#include "core/app/HandOver.h"

#include "core/app/AppContext.h"
#include "core/app/CmdLineArgs.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/exchange/ImportCommands.h"
#include "core/files/FileUtils.h"
#include "core/plan/ShoppingListCommands.h"

namespace panlark
{

void OpenHandedOverFile(CAppContext& context, const wxString& text)
{
    const CCommandLineFiles files = RouteCommandLineFile(text);
    if (!files.recipeBox.empty())
        CRecipeBoxCommands(context).OpenGivenRecipeBox(files.recipeBox);
    if (files.importExchangeFile)
    {
        const wxString before = context.RecipeBox().GetDatabasePath();
        CImportCommands(context).ImportIntoChosenBox(files.exchangeFile);
        // The box chosen for the import is the box the window shows: its list, and none of the
        // other box's recipes on the pages.
        if (!SamePath(before, context.RecipeBox().GetDatabasePath()))
        {
            context.Hooks().ClearResultList();
            CRecipeBoxCommands(context).ShowOpenedBox();
        }
    }
    if (!files.shoppingList.empty())
        CShoppingListCommands(context).OpenShoppingListFile(files.shoppingList);
}

} // namespace panlark
