#pragma once

#include "core/recipebox/TableDef.h"

#include <wx/string.h>

class CADODatabase;

// The layout of the support database (support.csy): what every recipe box shares. Every column
// any part of the program reads or writes is here; this is the one place that lays out a new
// support database. Text compares without regard to letter case, except box file paths.
namespace panlark
{

namespace support_schema
{

// Nutrient values per 100 g of the edible part; null = not known. USDA foods keep their number
// as NutrientID, foods the user adds start at 100001 with NDB_NO '0'.
inline constexpr CColumnDef kNutrients[] = {
    {"NutrientID", "INTEGER PRIMARY KEY"},
    {"NDB_NO", "TEXT COLLATE NOCASE"},
    {"Shrt_Desc", "TEXT COLLATE NOCASE"},
    {"Water", "REAL"},
    {"Energ_Kcal", "REAL"},
    {"Protein", "REAL"},
    {"Tot_Lipid", "REAL"},
    {"Carbohydrt", "REAL"},
    {"Fiber_TD", "REAL"},
    {"Ash", "REAL"},
    {"Calcium", "REAL"},
    {"Phosphorus", "REAL"},
    {"Iron", "REAL"},
    {"Sodium", "REAL"},
    {"Potassium", "REAL"},
    {"Magnesium", "REAL"},
    {"Zinc", "REAL"},
    {"Copper", "REAL"},
    {"Manganese", "REAL"},
    {"Selenium", "REAL"},
    {"Vit_A", "REAL"},
    {"Vit_E", "REAL"},
    {"Thiamin", "REAL"},
    {"Riboflavin", "REAL"},
    {"Niacin", "REAL"},
    {"Panto_acid", "REAL"},
    {"Vit_B6", "REAL"},
    {"Folate", "REAL"},
    {"Vit_B12", "REAL"},
    {"Vit_C", "REAL"},
    {"FA_Sat", "REAL"},
    {"FA_Mono", "REAL"},
    {"FA_Poly", "REAL"},
    {"Cholestrl", "REAL"},
    {"GmWt_1", "REAL"},
    {"GmWt_2", "REAL"},
    {"Refuse_Pct", "INTEGER"},
    {"Alcohol", "REAL"},
    {"Caffeine", "REAL"},
    {"TotalSugars", "REAL"},
    {"GmWt_Desc1", "TEXT COLLATE NOCASE"},
    {"GmWt_Desc2", "TEXT COLLATE NOCASE"},
};

inline constexpr CColumnDef kIngredientMasterTable[] = {
    {"ID", "INTEGER PRIMARY KEY"},
    {"KeywordText", "TEXT(50) COLLATE NOCASE"},
    {"NutrientID", "INTEGER DEFAULT 0"},
    {"StdDeptName", "TEXT(50) COLLATE NOCASE"},
    {"UnitOfPurchase", "TEXT(20) COLLATE NOCASE"},
};
inline constexpr CFoldedKeyDef kIngredientMasterTableKeys[] = {
    {"KeywordKey", "KeywordText"},
};
inline constexpr CIndexDef kIngredientMasterTableIndexes[] = {
    {"IngredientMasterTable_Keyword", "KeywordKey"},
};

// Grams in one unit of measure of an ingredient-master entry; units are looked up ignoring case.
inline constexpr CColumnDef kIngredientEquivalents[] = {
    {"ID", "INTEGER NOT NULL PRIMARY KEY"},
    {"IngredientMasterTableID", "INTEGER"},
    {"UnitOfMeasure", "TEXT(20) COLLATE NOCASE"},
    {"GramsInOneUnit", "DOUBLE"},
};
inline constexpr CIndexDef kIngredientEquivalentsIndexes[] = {
    {"IngredientEquivalents_Entry", "IngredientMasterTableID, UnitOfMeasure"},
};

inline constexpr CColumnDef kKeywords[] = {
    {"ID", "INTEGER PRIMARY KEY"},
    {"Keyword", "TEXT COLLATE NOCASE"},
    {"KeywordGroup", "TEXT COLLATE NOCASE"},
};

inline constexpr CColumnDef kCategories[] = {
    {"CategoryID", "INTEGER PRIMARY KEY"},
    {"CategoryName", "TEXT COLLATE NOCASE"},
};

inline constexpr CColumnDef kCuisines[] = {
    {"ID", "INTEGER PRIMARY KEY"},
    {"Cuisine", "TEXT COLLATE NOCASE"},
};

inline constexpr CColumnDef kPrimaryIngredients[] = {
    {"PrimaryIngredientID", "INTEGER PRIMARY KEY"},
    {"PrimaryIngredient", "TEXT COLLATE NOCASE"},
};

inline constexpr CColumnDef kYieldUnits[] = {
    {"ID", "INTEGER PRIMARY KEY"},
    {"YieldUnit", "TEXT COLLATE NOCASE"},
};

inline constexpr CColumnDef kMeasures[] = {
    {"ID", "INTEGER PRIMARY KEY"},
    {"Measure", "TEXT COLLATE NOCASE"},
};

inline constexpr CColumnDef kPrepNotes[] = {
    {"ID", "INTEGER PRIMARY KEY"},
    {"PrepNote", "TEXT COLLATE NOCASE"},
};

// The one table whose ids the database gives.
inline constexpr CColumnDef kEmailAddresses[] = {
    {"ID", "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {"Email", "TEXT COLLATE NOCASE"},
};

// The meal plan. MealNumber 0 breakfast, 3 lunch, 5 dinner, 6 snack, 9 the notes of the day
// (RecipeID 0). CookbookFile is the full path of the recipe's box.
inline constexpr CColumnDef kRecipeList[] = {
    {"RecipeListID", "INTEGER PRIMARY KEY"},
    {"RecipeDate", "DATETIME"},
    {"MealNumber", "INTEGER"},
    {"RecipeID", "INTEGER NOT NULL DEFAULT 0"},
    {"Notes", "TEXT COLLATE NOCASE"},
    {"Title", "TEXT COLLATE NOCASE"},
    {"CookbookFile", "TEXT"},
    {"Marked", "BOOLEAN NOT NULL DEFAULT 0"},
    {"Color", "INTEGER DEFAULT 0"},
    {"ScaleToMake", "REAL"},
    {"ScaleToMakeText", "TEXT COLLATE NOCASE"},
};
inline constexpr CIndexDef kRecipeListIndexes[] = {
    {"RecipeList_Date", "RecipeDate, MealNumber"},
};

inline constexpr CColumnDef kShoppingList[] = {
    {"ShoppingListID", "INTEGER PRIMARY KEY"},
    {"TextQty", "TEXT COLLATE NOCASE"},
    {"QtyToBuy", "REAL"},
    {"UnitOfMeasure", "TEXT COLLATE NOCASE"},
    {"ItemName", "TEXT COLLATE NOCASE"},
    {"Notes", "TEXT COLLATE NOCASE"},
    {"RecipeTitle", "TEXT COLLATE NOCASE"},
    {"IngredientLineID", "INTEGER"},
    {"RecipeID", "INTEGER"},
    {"IngredientMasterID", "INTEGER"},
    {"CookbookFile", "TEXT(255)"},
    {"Dept", "TEXT COLLATE NOCASE"},
    {"Marked", "BOOLEAN NOT NULL DEFAULT 0"},
};

// The largest id ever given to a row of a table whose rows the user adds and deletes, so that a
// deleted row's id is never given again (links elsewhere may still name it). One row per table.
inline constexpr CColumnDef kLargestIdsGiven[] = {
    {"TableName", "TEXT PRIMARY KEY"},
    {"LargestID", "INTEGER NOT NULL"},
};

} // namespace support_schema

inline constexpr CTableDef kSupportTables[] = {
    {"Nutrients", support_schema::kNutrients},
    {"IngredientMasterTable", support_schema::kIngredientMasterTable,
     support_schema::kIngredientMasterTableIndexes, support_schema::kIngredientMasterTableKeys},
    {"IngredientEquivalents", support_schema::kIngredientEquivalents,
     support_schema::kIngredientEquivalentsIndexes},
    {"Keywords", support_schema::kKeywords},
    {"Categories", support_schema::kCategories},
    {"Cuisines", support_schema::kCuisines},
    {"PrimaryIngredients", support_schema::kPrimaryIngredients},
    {"YieldUnits", support_schema::kYieldUnits},
    {"Measures", support_schema::kMeasures},
    {"PrepNotes", support_schema::kPrepNotes},
    {"EmailAddresses", support_schema::kEmailAddresses},
    {"RecipeList", support_schema::kRecipeList, support_schema::kRecipeListIndexes},
    {"ShoppingList", support_schema::kShoppingList},
    {"LargestIdsGiven", support_schema::kLargestIdsGiven},
};

// The generation of the support database's layout, in its PRAGMA user_version; as for boxes
// (BoxSchema.h), generation 1 keeps the folded keys no other SQLite tool needs the program for.
inline constexpr int kSupportSchemaGeneration = 1;

// Brings an open support database of an older generation to this one, after a copy of the file is
// kept beside it, in one transaction, and readies the connection to keep its keys folded. False
// when it could not be upgraded.
bool UpgradeSupportDatabase(CADODatabase& db);

// Lays out a support database in an open, empty database, in one transaction. The tables start
// empty; their shipped rows are loaded separately.
bool CreateSupportSchema(CADODatabase& db);

// Makes a new support database file with empty tables. Nothing may exist at the path. False when
// it cannot be made, with the reason in errorText when given; no file is left then.
bool CreateSupportDatabaseFile(const wxString& path, wxString* errorText = nullptr);

} // namespace panlark
