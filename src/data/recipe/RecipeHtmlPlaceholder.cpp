#include "data/recipe/Recipe.h"

// Placeholder until the recipe renderer is built: it renders nothing.
wxString CRecipe::ToHtml(int /*mode*/, bool /*nutrition*/, int /*spare*/, int /*theme*/, bool /*links*/,
                         const wxString& /*folder*/, bool /*copyPictures*/, bool /*published*/,
                         bool /*forPosting*/, bool /*embedXml*/)
{
    return wxString();
}
