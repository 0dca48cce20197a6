#include "core/app/HandOver.h"

#include "core/app/AppContext.h"
#include "core/app/CmdLineArgs.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/exchange/ImportCommands.h"
#include "core/plan/ShoppingListCommands.h"

namespace panlark
{

void OpenHandedOverFile(CAppContext& context, const wxString& text)
{
    const CCommandLineFiles files = RouteCommandLineFile(text);
    if (!files.recipeBox.empty())
        CRecipeBoxCommands(context).OpenGivenRecipeBox(files.recipeBox);
    if (files.importExchangeFile)
        CImportCommands(context).ImportIntoChosenBox(files.exchangeFile);
    if (!files.shoppingList.empty())
        CShoppingListCommands(context).OpenShoppingListFile(files.shoppingList);
}

} // namespace panlark
