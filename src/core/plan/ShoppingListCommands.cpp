#include "core/plan/ShoppingListCommands.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Utils.h"
#include "core/view/ResultRowCommands.h"
#include "core/xml/Markup.h"

#include <wx/filename.h>

namespace panlark
{

wxString CShoppingListCommands::ListFolder(const CApplicationSettings& settings)
{
    return JoinPath(settings.GetDataFolder(), "shoppinglists");
}

bool CShoppingListCommands::SaveShoppingList(const wxString& namedFile)
{
    // The file always holds the items one by one, as the table holds them (a department still
    // "Unassigned" stays so); the list the page shows is left as it is.
    CShoppingList items;
    m_context.Support().LoadStoredShoppingList(items);
    const wxFileName named(Trimmed(namedFile));
    const bool onNamed = named.HasName();
    const wxString folder = onNamed ? named.GetPath() : ListFolder(m_context.Settings());
    if (!onNamed && GetPathMatchKind(folder) == 0)
        CreateFolder(folder);
    std::optional<wxString> path = m_context.ChooseFileToSave(kSaveCaption, kWildcard, folder,
                                                              onNamed ? named.GetFullName() : "untitled.pks");
    if (!path)
        return false;
    if (wxFileName(*path).GetExt().empty())
        *path += ".pks";
    return items.SaveToFile(*path);
}

void CShoppingListCommands::OpenShoppingList()
{
    if (const std::optional<wxString> path =
            m_context.ChooseFileToOpen(kOpenCaption, kWildcard, ListFolder(m_context.Settings())))
        OpenShoppingListFile(*path);
}

int CShoppingListCommands::OpenShoppingListFile(const wxString& path)
{
    CUserPrompt& prompt = m_context.Prompt();
    if (GetPathMatchKind(path) == 0)
    {
        prompt.Error(kNotFound);
        return -1;
    }
    // A file that cannot be read, or is no list, is told before the user is asked to clear anything:
    // only a regular file is read, and no more of it than a document may hold.
    wxString text;
    if (!ReadMarkupFile(path, text, nullptr, m_context.ReadLimits().documentBytes))
        return -1;
    if (!CShoppingList::IsFileDocument(text))
    {
        CShoppingList::ReportUnreadableFile();
        return -1;
    }
    CShoppingList& list = m_context.ShoppingList();
    CSupportDB& support = m_context.Support();
    support.ClearShoppingList(list, prompt);
    list.Clear();
    const int lines = list.LoadFromFile(text, support, m_context.Settings().GetRecipeBoxFolder(),
                                        m_context.ReadLimits().recipeBytes);
    ShowChangedShoppingList(m_context);
    if (lines < 0)
    {
        // The text was checked to be a list above: the table refused its lines.
        prompt.Error(wxString::Format(kStoreFailed, support.GetLastErrorDescription()));
        return -1;
    }
    CMainWindowState& state = m_context.WindowState();
    state.m_strShoppingListFile = path;
    state.m_bShoppingListChanged = false;
    return 0;
}

void CShoppingListCommands::AddRecipesToShoppingList(const std::vector<ResultRow>& rows,
                                                     const AddDialog& dialog)
{
    if (CResultRowCommands(m_context).ForEachRecipe(rows, dialog))
        ShowChangedShoppingList(m_context);
}

} // namespace panlark
