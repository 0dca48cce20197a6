#pragma once

#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/RecipeMailing.h"
#include "core/settings/RegistryStore.h"
#include "core/view/RecipePageTestSupport.h"
#include "support/TestSmtpServer.h"

#include <wx/config.h>

#include <memory>
#include <vector>

namespace panlark::test
{

// A data folder with the program's themes and images, an open box and support database, a
// settings file of its own, and recipes stored in the box to be selected for sending.
struct CMailScratch : CRecipePageScratch
{
    std::unique_ptr<wxConfigBase> store{OpenSettingsFile(root.File("panlark.conf"))};
    CScopedRegistryStore storeScope{*store};

    CMailScratch()
    {
        app.Settings().HTMLStyle = 0;
        app.Settings().SiteBase = "http://recipes.test";
    }

    // Stores a recipe in the box; its row as the result list gives it.
    CSelectedRecipe Store(CRecipe recipe)
    {
        EXPECT_EQ(recipe.SaveNew(app.RecipeBox()), 0) << recipe.Title;
        return {recipe.RecipeID, BoxPath()};
    }

    // A small recipe of that title.
    CSelectedRecipe Store(const wxString& title)
    {
        CRecipe recipe;
        recipe.Reset();
        recipe.Title = title;
        recipe.Instructions = "Mix, then bake " + title + ".";
        recipe.ScaleMultiple = 1.0;
        recipe.TasteRating = 3.0;
        recipe.Ingredients.AddLine(false, "2", "c", "flour", "", 2.0, 0, 0.0, -1, false);
        return Store(recipe);
    }

    // The mail settings for the server: its port, the sender, and its login (the server requires
    // one: AuthMode 3, as the options page stores it) unless login is off.
    void UseServer(const CTestSmtpServer& server, bool login = true, const CSmtpServerOptions& options = {})
    {
        CApplicationSettings& settings = app.Settings();
        settings.SMTPMailServer = "127.0.0.1";
        settings.Port = server.Port();
        settings.EmailAddr = "me@kitchen.test";
        settings.UserName = login ? options.user : wxString();
        settings.UserInfo = login ? options.password : wxString();
        settings.AuthMode = login ? 3 : 0;
    }
};

// The address history's texts, in the order the To box lists them.
inline std::vector<wxString> EmailHistory(CSupportDB& support)
{
    CFillRows rows;
    EXPECT_GE(support.FillChoiceList(ChoiceList::EmailAddresses, rows), 0);
    std::vector<wxString> texts;
    for (const CFillRow& row : rows)
        texts.push_back(row.text);
    return texts;
}

} // namespace panlark::test
