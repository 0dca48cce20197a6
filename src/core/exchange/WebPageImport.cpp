/*
 * Cuts a recipe's document out of a web page's source, stores it in the open box and shows the
 * result. The import runs in stages: find the document, check its length, keep a copy on disk,
 * parse it, store it. A stage that fails returns its own outcome before the result list, the
 * settings or the shown recipe are touched; a failed copy alone does not stop the import. Only
 * then is the recipe loaded, and its picture fetched after that, since the picture goes to the
 * recipe that is current.
 */
#include "core/exchange/WebPageImport.h"

#include "core/app/AppContext.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/NutrientLinkRule.h"
#include "core/exchange/RecipeCollection.h"
#include "core/exchange/TextImport.h"
#include "core/files/FileUtils.h"
#include "core/files/PartialFile.h"
#include "core/files/TextFiles.h"
#include "core/prompt/MessageValue.h"
#include "core/recipe/Utils.h"
#include "core/view/NotesPageModel.h"
#include "core/view/WebPageRules.h"

#include <wx/filefn.h>

#include <cstring>

namespace panlark
{

namespace
{

// Keeps the page's document in the private temporary folder, replacing the last one.
void KeepPageDocument(CAppContext& context, const wxString& text)
{
    // A failure here is told to the user and nothing more: the import goes on from the text in
    // memory. With no folder the write is not tried, and failure stays 0.
    const wxString folder = GetPrivateTempFolder();
    int failure = 0;
    if (folder.empty() || !WritePrivateFile(JoinPath(folder, kPageImportFile), text.utf8_string(), failure))
        context.Prompt().Error(
            WithWriteFailureCause("Could not create temporary file in " + folder, failure));
}

} // namespace

std::optional<wxString> RecipeTextOfPage(const wxString& source, WebImportOutcome* missing)
{
    // The marks are sought in an upper-case copy but the text is cut from source, which works
    // because Upper changes character by character and keeps positions. Both mark constants must
    // stay in upper case, or they would never be found.
    const wxString upper = source.Upper();
    const size_t begin = upper.find(kPageRecipeBegin);
    if (begin == wxString::npos)
    {
        if (missing)
            *missing = WebImportOutcome::NotRecipe;
        return std::nullopt;
    }
    // The begin mark has 12 characters, so one found at 100 gives a start of 112. The end mark is
    // sought from there on: one standing earlier in the page does not count, and end - start
    // cannot fall below zero.
    const size_t start = begin + std::strlen(kPageRecipeBegin);
    const size_t end = upper.find(kPageRecipeEnd, start);
    if (end == wxString::npos)
    {
        if (missing)
            *missing = WebImportOutcome::NoEndTag;
        return std::nullopt;
    }
    const wxString text = source.Mid(start, end - start);
    // Between the marks, "--><a>" becomes "<a>". Text without any "<" is returned whole, so a
    // result does not prove that there is a readable document.
    const size_t first = text.find('<');
    return first == wxString::npos ? text : text.Mid(first);
}

wxString LargePageImportNote(const wxString& head, std::size_t limit)
{
    if (PageKindOfSource(head) != kImportablePage)
        return wxString();
    return wxString::Format("This page is too large to import: larger than %s.", ByteSizeText(limit));
}

WebImportOutcome ImportRecipeFromPage(CAppContext& context, const wxString& source)
{
    CUserPrompt& prompt = context.Prompt();
    WebImportOutcome missing = WebImportOutcome::NotRecipe;
    const std::optional<wxString> text = RecipeTextOfPage(source, &missing);
    if (!text)
    {
        prompt.Info(missing == WebImportOutcome::NotRecipe ? "Recipe not in Panlark format."
                                                           : "Recipe not in Panlark format:  No end tag.");
        return missing;
    }
    // One recipe is held to a recipe's limit before it is kept or parsed.
    if (text->length() > context.ReadLimits().recipeBytes)
    {
        prompt.Error(RecipeTooLongMessage(RecipeTitleForMessage(*text), context.ReadLimits().recipeBytes));
        return WebImportOutcome::Unreadable;
    }
    // Kept before parsing, so the file also holds a document that the reader then refuses.
    KeepPageDocument(context, *text);

    CRecipeDB& box = context.RecipeBox();
    CRecipe recipe;
    recipe.RecipeID = -1;
    int existingId = -1;
    std::vector<wxString> notes;
    int unlinked = 0;
    {
        // The progress object lives only in this block, early returns included, and is gone before
        // the main window is brought up to date. What is needed afterwards is declared outside it.
        CImportProgress progress(prompt);
        progress.ShowRecipe(wxString(), 0);
        // The reader has told the user of a document it cannot read; an empty recipe is no import.
        if (recipe.FromXml(*text, &notes) != 0)
            return WebImportOutcome::Unreadable;
        for (const wxString& note : notes)
            progress.AddMessage(note);
        progress.ShowRecipe("Importing " + recipe.Title, 75);
        bool duplicate = false;
        CNutrientLinkRule links(&context.Support());
        const int stored = SaveNewRecipe(recipe, box, links, progress, duplicate, unlinked);
        if (duplicate)
            existingId = recipe.FindDuplicate(box);
        progress.ShowRecipe("Importing " + recipe.Title, 100);
        progress.Hide();
        // A failed save counts only when no stored duplicate was found: with existingId at 42 the
        // import goes on and shows recipe 42, with -1 it ends here.
        if (stored != 0 && existingId <= 0)
        {
            prompt.Error(wxString::Format("** %s ** could not be stored in this recipe box%s.",
                                          MessageValue(recipe.Title), panlark::FailureCauseSuffix(box)));
            return WebImportOutcome::NotStored;
        }
    }

    const bool isNew = existingId <= 0;
    // Relies on SaveNewRecipe having put the new row's id into recipe, where it began as -1.
    const int shownId = isNew ? recipe.RecipeID : existingId;
    IMainWindowHooks& hooks = context.Hooks();
    if (isNew && context.Settings().SoundsUI)
        hooks.PlaySound("SOUNDIMPORTFROMWEB");
    // The load records the day the recipe was last viewed. The pages show it before its picture
    // comes, which is stored for the recipe they show.
    if (CRecipeBoxCommands(context).LoadRecipe(shownId, box.GetDatabasePath(), false) == 0)
        hooks.ShowRecipe();
    hooks.ShowRecipeAloneInResults(shownId);
    if (isNew)
        ++context.Settings().ImportedRec;

    // The address comes from the page's recipe, so this step runs for a duplicate as well.
    if (!Trimmed(recipe.PictureAddress).empty())
    {
        const wxString picture = CImportCommands(context).FetchSitePicture(recipe.PictureAddress);
        if (!picture.empty())
        {
            CNotesPageModel(context).SetPictureFromFile(picture);
            // The fetched file is this function's to remove, and only after the picture has been
            // set from it.
            wxRemoveFile(picture);
        }
    }
    // The first showing came before the picture, so the pages are shown once more.
    hooks.ShowRecipe();
    // The import window's list went with the window: what the reader replaced, and the links the
    // recipe lost on the way, are told here.
    if (isNew && unlinked > 0)
        notes.push_back(UnlinkedLinesText(unlinked));
    if (!notes.empty())
    {
        wxString told;
        for (const wxString& note : notes)
            told += (told.empty() ? "" : "\n") + note;
        prompt.Message(told, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                       CUserPrompt::Icon::Warning);
    }
    return isNew ? WebImportOutcome::Imported : WebImportOutcome::Duplicate;
}

} // namespace panlark
