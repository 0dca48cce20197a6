#pragma once

#include "core/exchange/MealMasterImport.h"

#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CRecipe;
class CRecipeDB;
class CUserPrompt;

// MasterCook's XML export (.mx2): a root "mx2" (older files call it "lcx") holding one "RcpE"
// element per recipe. The file is cut into its recipes first and each recipe is parsed on its own,
// so a file of a hundred thousand recipes never becomes one tree, and a recipe that is broken or
// cut off costs that recipe alone.
namespace panlark
{

class IImportProgress;

// Hours and minutes written "h:mm": the leading digits before the first ":" and after it, as
// hours x 60 + minutes; 0 when there is no ":". Nothing when the figure passes a billion minutes,
// which no record keeps.
std::optional<int> ReadElapsedMinutes(const wxString& text);
// The same, with 0 for a figure out of range.
int ParseElapsedMinutes(const wxString& text);
// The recipe's total minutes from such a text; a figure out of range leaves them as they were and is
// named through onMessage.
void SetPreparationTime(CRecipe& recipe, const wxString& text,
                        const std::function<void(const wxString& text)>& onMessage);

// The text that the bytes of an .mx2 file stand for, as UTF-8: by their byte-order mark, else by
// the encoding the declaration names (matched loosely: "cp1252", "ANSI", "latin1" and ISO-8859-1
// are read as Windows-1252), else as UTF-8 when they are valid UTF-8, else as Windows-1252. A bad
// code unit of a UTF-16 file becomes U+FFFD.
std::string DecodeMasterCookXmlBytes(std::string_view bytes);
// The same, taking the bytes: where they are UTF-8 already they are the text, not copied.
std::string DecodeMasterCookXmlBytes(std::string&& bytes);

enum class MasterCookXmlStart
{
    Recipes, // the root is "mx2" (or "lcx")
    NotXml,  // the text does not begin as an XML document does
    NoRoot   // a document whose root is something else
};

// Reads the recipes of a decoded .mx2 text in order: each one read is handed to onRecipe with how
// far through the recipes the reader is (recipes begun / recipes counted x 100); a recipe that
// cannot be read, and one the text ends in, is named through onMessage and the reader goes on
// after it.
// A recipe longer than maxRecipeBytes is refused and named.
MasterCookXmlStart ReadMasterCookXml(std::string_view text,
                                     const std::function<void(CRecipe& recipe, int percent)>& onRecipe,
                                     const std::function<void(const wxString& text)>& onMessage,
                                     std::size_t maxRecipeBytes = kReadLimits.recipeBytes);

// Imports every recipe of an .mx2 file into the box in batches (CImportBatch), each title shown
// through the progress. Cancel does not stop it. A file that cannot be read is named in a message
// ("Failed to open"); a text that is no XML "This file does not appear to be a valid MX2 file.",
// and then, as for a document without the root, "Sorry, could not read MX2 Recipe File.".
// Only a regular file is read, up to limits.fileBytes (the rest named in a message). A commit holds
// at most batchSize recipes.
CImportSummary ImportMasterCookXmlFile(CRecipeDB& box, const wxString& path, IImportProgress& progress,
                                       CUserPrompt& prompt, const CReadLimits& limits = kReadLimits,
                                       int batchSize = CImportBatch::kDefaultSize);

} // namespace panlark
