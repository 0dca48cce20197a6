// Keywords, categories and the choice lists of the support database (members of CSupportDB).

#include "core/support/SupportDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/settings/ApplicationSettings.h"

using panlark::CFillRows;

int CSupportDB::FillCategoryList(CFillRows& rows)
{
    return FillComboWithIds("Categories", "CategoryName", "CategoryID", "CategoryName", rows);
}

// The rows of the Keywords table come first, then the entries of the settings in their own order
// with id 0, as they have no row in the table. The count returned is that of the table's rows
// alone.
int CSupportDB::FillKeywordCombo(CFillRows& rows, bool customOnly, CApplicationSettings& settings)
{
    const int count = customOnly
                          ? FillListCtrl("SELECT ID, Keyword FROM Keywords WHERE KeywordGroup = 'Custom' "
                                         "COLLATE NOCASE ORDER BY Keyword",
                                         {}, 0, 1, rows)
                          : FillComboWithIds("Keywords", "Keyword", "ID", "Keyword", rows);
    if (count < 0)
        return -1;
    for (wxString& tag : settings.ck)
    {
        // The loop holds each entry by reference, so the trimming changes the settings' own text
        // too; an entry left empty gets no row.
        tag.Trim(true).Trim(false);
        if (!tag.empty())
            rows.push_back({tag, 0, 0, {}});
    }
    return count;
}

int CSupportDB::FillKeywordGroupList(CFillRows& rows, const wxString& group)
{
    wxString name = group;
    name.Trim(true).Trim(false);
    // The two numbers name the columns of the id and of the text: here the text is column 0 and
    // the id is the constant 0 in column 1. Success gives 0, not the number of rows.
    return FillListCtrl("SELECT Keyword, 0 FROM Keywords WHERE KeywordGroup = ? COLLATE FOLDCASE", {name}, 1,
                        0, rows) < 0
               ? -1
               : 0;
}

int CSupportDB::FillPrimaryIngredientTree(CFillRows& rows)
{
    // Each row carries the constant 1 as its id, not a key of the table; FillCuisineTree gives 2,
    // so the id tells the two kinds of row apart.
    return FillListCtrl("SELECT PrimaryIngredient, 1 FROM PrimaryIngredients", {}, 1, 0, rows);
}

int CSupportDB::FillCuisineTree(CFillRows& rows)
{
    return FillListCtrl("SELECT Cuisine, 2 FROM Cuisines", {}, 1, 0, rows);
}

int CSupportDB::FillChoiceList(panlark::ChoiceList list, CFillRows& rows)
{
    using panlark::ChoiceList;
    switch (list)
    {
    case ChoiceList::Cuisines:
        return FillComboWithIds("Cuisines", "Cuisine", "ID", "Cuisine", rows);
    case ChoiceList::PrimaryIngredients:
        return FillComboWithIds("PrimaryIngredients", "PrimaryIngredient", "PrimaryIngredientID",
                                "PrimaryIngredient", rows);
    case ChoiceList::YieldUnits:
        return FillComboWithIds("YieldUnits", "YieldUnit", "ID", "YieldUnit", rows);
    case ChoiceList::Measures:
        return FillComboWithIds("Measures", "Measure", "ID", "Measure", rows);
    case ChoiceList::PrepNotes:
        return FillComboWithIds("PrepNotes", "PrepNote", "ID", "PrepNote", rows);
    case ChoiceList::EmailAddresses:
        return FillComboWithIds("EmailAddresses", "Email", "ID", "Email", rows);
    }
    return -1;
}

int CSupportDB::GetCategoryId(const wxString& name)
{
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    if (!IsOpen())
        return -1;
    // The lookup, the highest id and the insert belong together: the new id is right only while no
    // other row is added between them.
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    CADORecordset rs(this);
    if (!rs.Open(
            "SELECT CategoryID FROM Categories WHERE CategoryName = ? COLLATE FOLDCASE ORDER BY CategoryID",
            {trimmed}))
        return -1;
    // A known name gives its stored id, so that the caller's id names the category.
    if (!rs.IsEof())
    {
        int id = -1;
        rs.GetFieldValue(0, id);
        return id;
    }
    // The new id is the highest plus one: with 12 the highest, the new category gets 13.
    const long maxId = GetMaxId("Categories", "CategoryID");
    if (maxId < 0)
        return -1;
    const int id = static_cast<int>(maxId + 1);
    // Unless exactly one row went in, the commit is not tried and the caller gets no id.
    if (Execute("INSERT INTO Categories (CategoryID, CategoryName) VALUES (?, ?)", {id, trimmed}) != 1 ||
        !transaction.Commit())
        return -1;
    return id;
}
