#pragma once

#include <wx/string.h>

#include <vector>

class CAppContext;
class CRecipeDB;

namespace panlark
{

// A selected row of the result list: its recipe, the box file the row was filled from, and the
// row's colour and marked flag, which a copy takes from the row rather than from the box.
struct CSelectedRecipe
{
    int recipeId = 0;
    wxString boxFile;
    int color = 0;
    bool marked = false;
};

// Whether the picture a box names (targetName, in targetPictures) is the source's (sourceName, in
// sourcePictures): the same picture file, whatever name the box gave it; a name whose file the
// source does not have, the same name. Nothing to hold when the source has no picture.
bool HoldsPicture(const wxString& targetPictures, const wxString& targetName, const wxString& sourcePictures,
                  const wxString& sourceName);

// A name for a picture in a Pictures folder that no file there has yet: the name itself when it is
// free, else "name-2.jpg", "name-3.jpg" ...
wxString FreePictureName(const wxString& picturesFolder, const wxString& name);

} // namespace panlark

// The result list's Copy to and Move to commands: the selected recipes, with their ingredient
// lines, nutrient links and pictures, go into another box the user picks, opened on a connection of
// its own. Rows of other boxes switch the open box to theirs first, and it stays on the last one.
// The meal-plan entries and shopping-list lines that named a recipe then name its copy.
class CRecipeTransfer
{
public:
    // The results of CopyRecipeToBox when the target already holds the recipe, when the recipe
    // could not be read from its box, and when the target could not take it.
    static constexpr int kAlreadyInTarget = -100;
    static constexpr int kNotRead = -1;
    static constexpr int kNotStored = -2;

    explicit CRecipeTransfer(CAppContext& context) : m_context(context) {}

    // Copy to: CopyMoveRecipesToBox without move.
    int OnCopyRecipesToBox(const std::vector<panlark::CSelectedRecipe>& rows);
    // Move to: CopyMoveRecipesToBox with move; unless nothing was tried, the current recipe is then
    // none (shown so); the result list is cleared and refilled.
    int OnMoveRecipesToBox(const std::vector<panlark::CSelectedRecipe>& rows);

    // Asks for the target box and copies (with move: moves) the rows' recipes into it, one by one.
    // A move into the open box is refused; a target that is missing or is no recipe box ends the
    // command before anything is written. A recipe that cannot be read stays where it is, and so do
    // its references; the user is told why. One the target cannot take (a full disk, a read-only
    // box) ends the command there: the rest stay where they are, and the user is told why once.
    // The number of recipes the target holds for the rows afterwards (copied, or found there
    // already); -1 when the command ended before copying.
    int CopyMoveRecipesToBox(bool move, const std::vector<panlark::CSelectedRecipe>& rows);

    // Copies the row's recipe from the open box into the target as a new recipe (id: the target's
    // largest plus one): its rows as the source stores them (CStoredRecipe), every line with every
    // column and each of its nutrient links, and its picture, whole or not at all: the rows in one
    // transaction on the target, committed only once the picture is in the target's Pictures
    // folder, under a name of its own when the target has another picture of that name. Only the
    // ids, the blanks around the texts, the row's mark and colour (from the list's row) and the last
    // view (none) differ. The recipe is already there only when the target holds those rows whole
    // (CStoredRecipe::FindIn); else it is copied.
    // With move the source recipe is removed once the target holds it (a removal that fails is told in
    // failure). 0 after a copy and kAlreadyInTarget, with targetId naming the target's recipe either way;
    // kNotRead or kNotStored when the recipe could not be read or stored (nothing changed), with the reason
    // for the user in failure.
    int CopyRecipeToBox(const panlark::CSelectedRecipe& row, CRecipeDB& target, int& targetId, bool move,
                        wxString* failure = nullptr);

private:
    CAppContext& m_context;
};
