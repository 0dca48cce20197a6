#pragma once

#include "core/recipebox/TableDef.h"

#include <wx/string.h>

class CADODatabase;

// The layout of a recipe box (.crb). Every column any part of the program reads or writes is
// here; this is the one place that lays out a new box and the new-box template. Ids are INTEGER
// PRIMARY KEY but are still given by the writers as the column's maximum plus one. Text compares
// without regard to letter case, except file names, which are kept as they are.
namespace panlark
{

namespace box_schema
{

inline constexpr CColumnDef kRecipes[] = {
    {"RecipeID", "INTEGER PRIMARY KEY"},
    {"Title", "TEXT COLLATE NOCASE"},
    {"Instructions", "TEXT COLLATE NOCASE"},
    {"YieldText", "TEXT COLLATE NOCASE"},
    {"YieldUnit", "TEXT COLLATE NOCASE"},
    {"YieldNumber", "REAL DEFAULT 0"},
    {"SubHead", "TEXT COLLATE NOCASE"},
    {"Notes", "TEXT COLLATE NOCASE"},
    {"PrimaryIngredient", "TEXT COLLATE NOCASE"},
    {"Cuisine", "TEXT COLLATE NOCASE"},
    {"UniqueID", "INTEGER DEFAULT 0"}, // id on the recipe web site; 0 = not linked
    {"Color", "INTEGER DEFAULT 0"},    // card image in the result lists; 1 when linked
    {"Source", "TEXT COLLATE NOCASE"},
    {"TasteRating", "REAL DEFAULT 0"},
    {"EffortRating", "REAL DEFAULT 0"},
    {"AppearanceRating", "REAL DEFAULT 0"},
    {"AffordableRating", "REAL DEFAULT 0"},
    {"ActiveMinutes", "INTEGER DEFAULT 0"},
    {"TotalMinutes", "INTEGER DEFAULT 0"},
    {"AllIngredientsText", "TEXT COLLATE NOCASE"},
    {"AllCategoriesText", "TEXT COLLATE NOCASE"}, // "|name|name"
    {"LastViewed", "DATETIME"},                   // null = never shown
    {"ScaleMultiple", "REAL DEFAULT 1"},          // 0 reads as 1
    {"PictureFile1", "TEXT"},                     // a file name in the box's Pictures folder
    {"Marked", "BOOLEAN NOT NULL DEFAULT 0"},
};
// The texts the program looks recipes up by and orders them by, folded as the user reads them
// (TableDef.h).
inline constexpr CFoldedKeyDef kRecipesKeys[] = {
    {"TitleKey", "Title"},
    {"CuisineKey", "Cuisine"},
    {"PrimaryIngredientKey", "PrimaryIngredient"},
};
// The result lists read these five columns ordered by title or by recency; the covering indexes
// answer them without touching the rows. The shortcut bar looks recipes up by cuisine and main
// ingredient.
inline constexpr CIndexDef kRecipesIndexes[] = {
    {"Recipes_Title", "TitleKey, RecipeID, Color, Marked, TasteRating"},
    {"Recipes_LastViewed", "LastViewed DESC, TitleKey, RecipeID, Color, Marked, TasteRating"},
    {"Recipes_Cuisine", "CuisineKey"},
    {"Recipes_PrimaryIngredient", "PrimaryIngredientKey"},
};

// Widths 25/100/255 are those the schema upgrade to 1.1 gives; SQLite does not enforce them and
// the writers cut the texts shorter.
inline constexpr CColumnDef kIngredientLines[] = {
    {"IngredientLinesID", "INTEGER PRIMARY KEY"}, {"RecipeID", "INTEGER"},
    {"LineOrder", "INTEGER DEFAULT 0"},           {"bHeading", "BOOLEAN NOT NULL DEFAULT 0"},
    {"TextQty", "TEXT COLLATE NOCASE"},           {"DblQty", "REAL DEFAULT 0"},
    {"Measure", "TEXT(25) COLLATE NOCASE"},       {"Name", "TEXT(100) COLLATE NOCASE"},
    {"PrepNotes", "TEXT(255) COLLATE NOCASE"},
};
inline constexpr CIndexDef kIngredientLinesIndexes[] = {
    {"IngredientLines_Recipe", "RecipeID, LineOrder, IngredientLinesID"},
};

// RecipeID is written by nothing and read by nothing; some writers name it, so it exists.
inline constexpr CColumnDef kIngredientLinesNutrients[] = {
    {"IngredientLinesNutrientsID", "INTEGER PRIMARY KEY"},
    {"IngredientLinesID", "INTEGER"},
    {"NutrientID", "INTEGER"}, // Nutrients.NutrientID of the support database
    {"BaseRecipeGramWeight", "REAL DEFAULT 0"},
    {"RecipeID", "INTEGER"},
};
inline constexpr CIndexDef kIngredientLinesNutrientsIndexes[] = {
    {"IngredientLinesNutrients_Line", "IngredientLinesID"},
};

// Links to the support database's categories; the recipe's own categories are AllCategoriesText.
inline constexpr CColumnDef kRecipeCategories[] = {
    {"ID", "INTEGER PRIMARY KEY"},
    {"RecipeID", "INTEGER"},
    {"CategoryID", "INTEGER"},
    {"CategoryName", "TEXT COLLATE NOCASE"},
};
inline constexpr CIndexDef kRecipeCategoriesIndexes[] = {
    {"RecipeCategories_Category", "CategoryID, RecipeID"},
};

inline constexpr CColumnDef kNutrientKeyword[] = {
    {"ID", "INTEGER PRIMARY KEY"},
    {"KeywordText", "TEXT COLLATE NOCASE"},
};

inline constexpr CColumnDef kDBVersionInfo[] = {
    {"DBVersion", "DOUBLE"},
};

} // namespace box_schema

inline constexpr CTableDef kRecipeBoxTables[] = {
    {"Recipes", box_schema::kRecipes, box_schema::kRecipesIndexes, box_schema::kRecipesKeys},
    {"IngredientLines", box_schema::kIngredientLines, box_schema::kIngredientLinesIndexes},
    {"IngredientLinesNutrients", box_schema::kIngredientLinesNutrients,
     box_schema::kIngredientLinesNutrientsIndexes},
    {"RecipeCategories", box_schema::kRecipeCategories, box_schema::kRecipeCategoriesIndexes},
    {"NutrientKeyword", box_schema::kNutrientKeyword},
    {"DBVersionInfo", box_schema::kDBVersionInfo},
};

// The schema version a new or upgraded box carries in DBVersionInfo.
inline constexpr double kCurrentBoxVersion = 1.1;

// The generation of the box layout this program reads and writes, kept in the file's
// PRAGMA user_version (DBVersionInfo keeps the version of the format, 1.1). Generation 0 (every box
// made before, and one that never set a generation) ordered and indexed texts by the program's own
// collation and kept its word index by the program's own functions, so that no other SQLite tool
// could read the file; generation 1 holds folded key columns and a word index any tool leaves
// intact. A box of a higher generation was laid out by a newer program: this one may not know what
// its columns mean, so it neither writes to it nor reads it as its own.
inline constexpr int kBoxSchemaGeneration = 1;

// What an open database turns out to be, found by reading only.
enum class BoxLayout
{
    Box,     // a recipe box of this generation, or of an older one (upgraded when it is opened)
    NotABox, // a database of another kind, or none at all
    Newer,   // a recipe box of a newer generation
    Damaged, // SQLite finds the file damaged (or it is a database that cannot be read)
};

// Checks the tables a recipe box has and their columns (all that BoxSchema lays out for the box's
// own generation; the version table is made when missing) and its generation, without writing
// anything.
BoxLayout CheckBoxLayout(CADODatabase& db);

// Brings an open box of an older generation to this one, after a copy of the file is kept beside
// it, in one transaction (TableDef.h's UpgradeSchema). True when the box is of this generation.
bool UpgradeRecipeBox(CADODatabase& box);

// On this connection, while it is open: the keys and the word index follow every write.
bool KeepBoxUpToDate(CADODatabase& box);

// Lays out a box in an open, empty database: the tables, their indexes, the word index
// (SearchIndex.h), the version row and the generation, in one transaction. False when that failed; nothing is
// then created.
bool CreateRecipeBoxSchema(CADODatabase& db);

// Makes a new, empty recipe box file (also the new-box template). Nothing may exist at the path.
// False when it cannot be made, with the reason in errorText when given; no file is left then.
bool CreateRecipeBoxFile(const wxString& path, wxString* errorText = nullptr);

} // namespace panlark
