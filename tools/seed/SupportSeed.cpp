/*
 * Loads the CSV lists that make up the support data, checks them against each other and the USDA
 * files, and writes the result to the support database. LoadSupportSeed does the reading and
 * checking and returns a CSupportSeed, which the sample recipes are checked against as well.
 * FillSupportDatabase then inserts the nutrients, the lists and the ingredient entries with their
 * household weights inside one transaction. IDs are counted up in the order of the input, so the
 * order of rows in the files decides them.
 */
#include "SupportSeed.h"

#include "HouseholdUnits.h"
#include "SeedFiles.h"

#include "core/db/ADODatabase.h"
#include "core/db/DbTransaction.h"

#include <map>
#include <set>

namespace panlark::seed
{

namespace
{

namespace fs = std::filesystem;

// Where each column of Nutrients comes from in an ABBREV.txt row (0-based field index). Alcohol
// and caffeine are not in that file; they stay unknown.
enum class EKind
{
    // The kind decides how FieldValue turns the file's text into a database value.
    Text,
    Real,
    Integer,
};
struct CNutrientColumn
{
    const char* column;
    size_t field;
    EKind kind;
};
// InsertNutrients walks this table once for the SQL and once for the values of each food, so one
// new row here extends both. Each field index must exist in a food's fields.
constexpr CNutrientColumn kNutrientColumns[] = {
    {"Shrt_Desc", 1, EKind::Text},   {"Water", 2, EKind::Real},          {"Energ_Kcal", 3, EKind::Real},
    {"Protein", 4, EKind::Real},     {"Tot_Lipid", 5, EKind::Real},      {"Ash", 6, EKind::Real},
    {"Carbohydrt", 7, EKind::Real},  {"Fiber_TD", 8, EKind::Real},       {"TotalSugars", 9, EKind::Real},
    {"Calcium", 10, EKind::Real},    {"Iron", 11, EKind::Real},          {"Magnesium", 12, EKind::Real},
    {"Phosphorus", 13, EKind::Real}, {"Potassium", 14, EKind::Real},     {"Sodium", 15, EKind::Real},
    {"Zinc", 16, EKind::Real},       {"Copper", 17, EKind::Real},        {"Manganese", 18, EKind::Real},
    {"Selenium", 19, EKind::Real},   {"Vit_C", 20, EKind::Real},         {"Thiamin", 21, EKind::Real},
    {"Riboflavin", 22, EKind::Real}, {"Niacin", 23, EKind::Real},        {"Panto_acid", 24, EKind::Real},
    {"Vit_B6", 25, EKind::Real},     {"Folate", 26, EKind::Real},        {"Vit_B12", 31, EKind::Real},
    {"Vit_A", 32, EKind::Real},      {"Vit_E", 40, EKind::Real},         {"FA_Sat", 42, EKind::Real},
    {"FA_Mono", 43, EKind::Real},    {"FA_Poly", 44, EKind::Real},       {"Cholestrl", 45, EKind::Real},
    {"GmWt_1", 46, EKind::Real},     {"GmWt_Desc1", 47, EKind::Text},    {"GmWt_2", 48, EKind::Real},
    {"GmWt_Desc2", 49, EKind::Text}, {"Refuse_Pct", 50, EKind::Integer},
};

// The keyword groups the program lists; 'Custom' belongs to the user and ships empty.
const std::set<wxString> kKeywordGroups = {"Course/Dish", "Preparation Method", "Season/Occasion",
                                           "Special Considerations", "Other"};

// Reads one column of a file as a list without blanks or duplicates. Duplicates are found ignoring
// case, but the spelling of the file is what is returned.
std::vector<wxString> ReadList(const fs::path& file, const std::string& column)
{
    CCsvTable table(file);
    std::vector<wxString> values;
    std::set<wxString> seen;
    for (const CCsvRow& row : table.Rows())
    {
        wxString value = table.Get(row, column);
        if (value.empty())
            Fail(file, row.line, "is empty");
        if (!seen.insert(value.Lower()).second)
            Fail(file, row.line, "\"" + value.utf8_string() + "\" is listed twice");
        values.push_back(value);
    }
    return values;
}

// The NDB number as the USDA files write it: five digits.
std::string NdbNumber(const fs::path& file, int line, const wxString& text)
{
    const std::string number = text.utf8_string();
    // A number that has lost its leading zero, such as "1001" for "01001", is refused here. The
    // later std::stol calls rely on getting digits only.
    if (number.size() != 5 || number.find_first_not_of("0123456789") != std::string::npos)
        Fail(file, line, "\"" + number + "\" is not a five-digit USDA food number");
    return number;
}

void Run(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    // A negative result means the statement failed; it becomes an exception, so the callers need
    // no checks of their own.
    if (db.Execute(sql, params) < 0)
        throw CSeedError(db.GetLastErrorText().utf8_string());
}

CDbValue FieldValue(const std::string& text, EKind kind)
{
    // An empty field is stored as NULL, which keeps an unknown amount apart from a measured zero.
    if (text.empty())
        return nullptr;
    if (kind == EKind::Text)
        return wxString::FromUTF8(text);
    double value = 0;
    if (!ParseNumber(text, value))
        throw CSeedError("ABBREV.txt: \"" + text + "\" is not a number");
    // Parsed as a real number first and then cut to a whole one, so "25" is stored as 25.
    if (kind == EKind::Integer)
        return static_cast<long long>(value);
    return value;
}

void InsertNutrients(CADODatabase& db, const CUsdaData& usda)
{
    // The two key columns come first, and each row of the table adds one name and one mark. Values
    // must be pushed in this same order, since the marks are filled by position.
    wxString columns = "NutrientID, NDB_NO";
    wxString marks = "?, ?";
    for (const CNutrientColumn& column : kNutrientColumns)
    {
        columns += wxString(", ") + column.column;
        marks += ", ?";
    }
    const wxString sql = "INSERT INTO Nutrients (" + columns + ") VALUES (" + marks + ")";
    for (const CAbbrevFood& food : usda.Foods())
    {
        CDbParams params;
        // Food "01001" gets the numeric key 1001 and keeps its five-digit text beside it.
        // Ingredient entries and recipe lines refer to foods by the numeric form.
        params.emplace_back(std::stol(food.ndbNo));
        params.emplace_back(wxString::FromUTF8(food.ndbNo));
        for (const CNutrientColumn& column : kNutrientColumns)
            params.push_back(FieldValue(food.fields[column.field], column.kind));
        Run(db, sql, params);
    }
}

// The statement must take an ID and a text, in that order. IDs start at 1 for each list.
void InsertList(CADODatabase& db, const wxString& sql, const std::vector<wxString>& values)
{
    long id = 0;
    for (const wxString& value : values)
        Run(db, sql, {++id, value});
}

// One row per unit of each household measure of the entry's food (the first measure of a unit
// counts), with the plural of the unit too, and an empty unit for one item of the food.
void InsertEquivalents(CADODatabase& db, long entryId, const std::vector<CHouseholdWeight>& weights, long& id)
{
    const wxString sql = "INSERT INTO IngredientEquivalents (ID, IngredientMasterTableID, UnitOfMeasure, "
                         "GramsInOneUnit) VALUES (?, ?, ?, ?)";
    // Made anew for each entry, so a unit is unique within one food only. The ID, passed by
    // reference, goes on counting across entries.
    std::set<std::string> stored;
    auto store = [&](const std::string& unit, double grams)
    {
        // If two measures both come to the unit "cup", at 125 and then 115 grams, 125 is stored
        // and the second is dropped without using up an ID.
        if (stored.insert(unit).second)
            Run(db, sql, {++id, entryId, wxString::FromUTF8(unit), grams});
    };
    for (const CHouseholdWeight& weight : weights)
    {
        const std::string unit = UnitOfHouseholdMeasure(weight.measure);
        // Measures without a recognized unit are passed over, which leaves the empty unit free for
        // the single item stored at the end.
        if (unit.empty())
            continue;
        store(unit, weight.GramsOfOne());
        // The plural carries the same weight, since both describe one unit; it is skipped if that
        // spelling is already stored.
        if (std::string plural = PluralOfUnit(unit); !plural.empty())
            store(plural, weight.GramsOfOne());
    }
    // Without a measure for a single item, the food gets no row with an empty unit.
    if (const CHouseholdWeight* item = OneItemMeasure(weights))
        store("", item->GramsOfOne());
}

} // namespace

// Builds the whole seed in memory before anything is written. The first problem throws, so a seed
// that is returned has passed all the checks made here.
CSupportSeed LoadSupportSeed(const fs::path& folder, const CUsdaData& usda)
{
    CSupportSeed seed;

    const fs::path keywordsFile = folder / "keywords.csv";
    CCsvTable keywords(keywordsFile);
    std::set<wxString> seenKeywords;
    for (const CCsvRow& row : keywords.Rows())
    {
        CKeyword keyword{keywords.Get(row, "group"), keywords.Get(row, "keyword")};
        // The group must match one of the fixed names exactly, including case.
        if (!kKeywordGroups.count(keyword.group))
            Fail(keywordsFile, row.line, "\"" + keyword.group.utf8_string() + "\" is not a keyword group");
        if (keyword.keyword.empty())
            Fail(keywordsFile, row.line, "has no keyword");
        // The group is part of the key, so one keyword may appear in two groups but not twice in
        // the same one.
        if (!seenKeywords.insert(keyword.group + "|" + keyword.keyword.Lower()).second)
            Fail(keywordsFile, row.line, "lists a keyword twice in its group");
        seed.keywords.push_back(keyword);
    }

    seed.categories = ReadList(folder / "categories.csv", "category");
    seed.cuisines = ReadList(folder / "cuisines.csv", "cuisine");
    seed.primaryIngredients = ReadList(folder / "primary_ingredients.csv", "primary_ingredient");
    seed.yieldUnits = ReadList(folder / "yield_units.csv", "yield_unit");
    seed.prepNotes = ReadList(folder / "prep_notes.csv", "prep_note");
    // Measures are matched without regard to case, yet T (tablespoon) and t (teaspoon) are both
    // listed, so the list is read without the duplicate check.
    CCsvTable measures(folder / "measures.csv");
    for (const CCsvRow& row : measures.Rows())
        seed.measures.push_back(measures.Get(row, "measure"));

    const fs::path departmentsFile = folder / "departments.csv";
    CCsvTable departments(departmentsFile);
    // Maps a USDA food group code to a department and must be complete before the ingredients are
    // read. A code listed again takes the department of its last row.
    std::map<std::string, wxString> departmentOfGroup;
    for (const CCsvRow& row : departments.Rows())
        departmentOfGroup[departments.Get(row, "group_code").utf8_string()] =
            departments.Get(row, "department");

    const fs::path ingredientsFile = folder / "ingredients.csv";
    CCsvTable ingredients(ingredientsFile);
    std::set<wxString> seenIngredients;
    for (const CCsvRow& row : ingredients.Rows())
    {
        CMasterEntry entry;
        entry.keyword = ingredients.Get(row, "keyword");
        entry.ndbNo = NdbNumber(ingredientsFile, row.line, ingredients.Get(row, "ndb_no"));
        entry.department = ingredients.Get(row, "department");
        entry.unitOfPurchase = ingredients.Get(row, "unit_of_purchase");
        const wxString food = ingredients.Get(row, "usda_food");

        // LinkLines searches for keywords in lowered ingredient names, so one with a capital
        // letter could not be found there.
        if (entry.keyword.empty() || entry.keyword.length() > 50 || entry.keyword != entry.keyword.Lower())
            Fail(ingredientsFile, row.line, "a keyword is lower case, 1 to 50 characters");
        if (!seenIngredients.insert(entry.keyword).second)
            Fail(ingredientsFile, row.line, "\"" + entry.keyword.utf8_string() + "\" is listed twice");
        const CFoodDescription* description = usda.Describe(entry.ndbNo);
        if (!description)
            Fail(ingredientsFile, row.line, "food " + entry.ndbNo + " is not in FOOD_DES.txt");
        // The file gives the food's description beside its number. Comparing the two exactly
        // catches a mistyped number that happens to belong to another food.
        if (description->description != food)
            Fail(ingredientsFile, row.line,
                 "food " + entry.ndbNo + " is \"" + description->description.utf8_string() + "\", not \"" +
                     food.utf8_string() + "\"");
        // A department given in the row itself wins; a blank one is taken from the food's group.
        if (entry.department.empty())
        {
            auto found = departmentOfGroup.find(description->group);
            if (found == departmentOfGroup.end())
                Fail(departmentsFile, 0, "names no department for the food group " + description->group);
            entry.department = found->second;
        }
        // Checked after the fallback, so that a department taken from the group must fit as well.
        if (entry.department.length() > 50 || entry.unitOfPurchase.length() > 20)
            Fail(ingredientsFile, row.line, "a department has at most 50 characters, a unit of purchase 20");
        seed.ingredients.push_back(entry);
    }
    return seed;
}

void FillSupportDatabase(CADODatabase& db, const CSupportSeed& seed, const CUsdaData& usda)
{
    // Everything below is committed together at the end; a failed insert throws before that point
    // is reached.
    CDbTransaction transaction(db);
    if (!transaction.IsActive())
        throw CSeedError("the support database is not open for writing");

    InsertNutrients(db, usda);

    long keywordId = 0;
    for (const CKeyword& keyword : seed.keywords)
        Run(db, "INSERT INTO Keywords (ID, Keyword, KeywordGroup) VALUES (?, ?, ?)",
            {++keywordId, keyword.keyword, keyword.group});
    InsertList(db, "INSERT INTO Categories (CategoryID, CategoryName) VALUES (?, ?)", seed.categories);
    InsertList(db, "INSERT INTO Cuisines (ID, Cuisine) VALUES (?, ?)", seed.cuisines);
    InsertList(db, "INSERT INTO PrimaryIngredients (PrimaryIngredientID, PrimaryIngredient) VALUES (?, ?)",
               seed.primaryIngredients);
    InsertList(db, "INSERT INTO YieldUnits (ID, YieldUnit) VALUES (?, ?)", seed.yieldUnits);
    InsertList(db, "INSERT INTO Measures (ID, Measure) VALUES (?, ?)", seed.measures);
    InsertList(db, "INSERT INTO PrepNotes (ID, PrepNote) VALUES (?, ?)", seed.prepNotes);

    long entryId = 0;
    // Kept outside the loop so that the IDs of the equivalents do not start over with each
    // ingredient.
    long equivalentId = 0;
    for (const CMasterEntry& entry : seed.ingredients)
    {
        Run(db,
            "INSERT INTO IngredientMasterTable (ID, KeywordText, NutrientID, StdDeptName, UnitOfPurchase) "
            "VALUES (?, ?, ?, ?, ?)",
            {++entryId, entry.keyword, std::stol(entry.ndbNo), entry.department, entry.unitOfPurchase});
        // Must follow the insert above, which raised entryId to the ID these rows refer to.
        InsertEquivalents(db, entryId, usda.Weights(entry.ndbNo), equivalentId);
    }

    if (!transaction.Commit())
        throw CSeedError("the support database could not be written: " + db.GetLastErrorText().utf8_string());
}

} // namespace panlark::seed
