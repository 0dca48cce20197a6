#pragma once

#include "core/exchange/TextImport.h"
#include "core/recipe/RecipeSaveBatch.h"

namespace panlark
{

// For a reader that drops the recipe being read at Cancel (CancelledRecipe::Dropped): reads the
// file as ReadTextRecipes does, on a thread of its own, while the calling thread takes
// what it read: the recipes (to onRecipe), the titles, messages and lines read (to the progress),
// in the order the reading met them, and answers Cancel line by line. The caller sees what
// ReadTextRecipes would show, down to the line at which Cancel stops the reading; what the reader
// read beyond that line is dropped. The reader makes its recipes while the caller stores the ones
// before them, and the rows that store each: the box's thread only stores them. What the caller
// took goes back to the reading thread to be freed (all but the last few).
using ReadAheadHandler = std::function<void(CRecipe& recipe, CNewRecipeRows& rows)>;
CTextRead ReadTextRecipesAhead(CTextFileLines& file, const wxString& name, IImportProgress& progress,
                               const ReadAheadHandler& onRecipe, const TextReaderFactory& makeReader);

} // namespace panlark
