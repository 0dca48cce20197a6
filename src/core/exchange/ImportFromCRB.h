#pragma once

#include "core/recipebox/RecipeDB.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <vector>

class CAppContext;
class CStoredRecipe;

namespace panlark
{
class CImportBatch;
class IImportProgress;
} // namespace panlark

// What the "Import Recipes" window works on: another recipe box, opened for reading on a
// connection of its own, its recipes listed by title with a check box each, and the copy of the
// ticked ones into the open box as new recipes: their rows as the source stores them, lines too,
// under new ids (CStoredRecipe), with the nutrient links the import's rule keeps (CNutrientLinkRule:
// the other box may be of another data folder); their pictures copied into the open box's Pictures
// folder. The source closes when this object goes.
class CImportFromCRB
{
public:
    CImportFromCRB(CAppContext& context, const wxString& sourcePath);
    ~CImportFromCRB();
    CImportFromCRB(const CImportFromCRB&) = delete;
    CImportFromCRB& operator=(const CImportFromCRB&) = delete;

    const wxString& SourcePath() const { return m_sourcePath; }

    // Opens the box file for reading, closing the one open before. A file that is missing or is no
    // recipe box is refused with a message. 0 when open, -1 when refused.
    int OpenSourceBox(const wxString& path);
    bool IsSourceOpen() const { return m_sourceDb.IsOpen(); }
    // Lists the source's recipes by title (text: the title; id: the RecipeID), none ticked. The
    // number of rows; -1 when the source cannot be asked (the list is then empty).
    int FillRecipeList();
    // Closes the source. Returns 0.
    int CloseSourceBox();

    const panlark::CFillRows& Recipes() const { return m_recipes; }
    bool IsChecked(size_t row) const { return row < m_checked.size() && m_checked[row] != 0; }
    void SetChecked(size_t row, bool checked);
    void SetAllChecked(bool checked);
    size_t CheckedCount() const;

    // Copies the ticked recipes, in list order, in the import window (Cancel stops before the next
    // recipe), committing them in batches, and ends with the import's report: the recipes stored,
    // the duplicates, and the recipes the source could not give. Nothing is shown when none is
    // ticked or the source is not open. The number of recipes stored.
    int CopyCheckedRecipes();
    // Reads one recipe of the source and stores its rows through the batch as a new recipe of the
    // open box (a recipe the box holds whole already is refused there as a duplicate). Its picture, when the
    // source has its file, is copied under a name the open box's Pictures folder has free; a picture that
    // cannot come along is named in the message list. True when stored.
    bool CopyRecipe(int recipeId, const wxString& title, panlark::CImportBatch& batch,
                    panlark::IImportProgress& progress);

private:
    // Copies the picture file the source names into the open box's Pictures folder and names the
    // copy in the record; the record names none when it cannot come. The copy's path, "" when none.
    wxString CopyPicture(CStoredRecipe& recipe, panlark::IImportProgress& progress);

    CAppContext& m_context;
    wxString m_sourcePath;
    CRecipeDB m_sourceDb;
    panlark::CFillRows m_recipes;
    std::vector<char> m_checked;
};
