#include "core/recipebox/RecipeDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/db/SideFiles.h"
#include "core/files/FileUtils.h"
#include "core/recipe/Amount.h"
#include "core/recipe/CategoryCollection.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/BoxCheck.h"
#include "core/recipebox/BoxReader.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/recipebox/TableDef.h"

#include <sqlite3.h>

#include <wx/filename.h>

namespace
{

// Stores the day the recipe was viewed; whether it could be stored does not matter to anything else.
void StoreViewed(CADODatabase& box, int recipeId, const wxDateTime& day)
{
    box.Execute("UPDATE Recipes SET LastViewed = ? WHERE RecipeID = ?", {CDbValue::Date(day), recipeId});
}

} // namespace

CRecipeDB::CRecipeDB()
    : m_indexer(std::make_unique<panlark::CSearchIndexer>()),
      m_reader(std::make_unique<panlark::CBoxReader>()), m_check(std::make_unique<panlark::CBoxCheck>())
{
}

CRecipeDB::~CRecipeDB()
{
    // Here, while the builder and the journal's mode are still this class's to end.
    Close();
}

void CRecipeDB::Opened()
{
    m_check->Forget();
    m_reader->SetDamageNotice(DamageNotice());
    m_knownWhole = false;
    m_viewed.clear();
    if (panlark::SchemaGeneration(*this) == panlark::kBoxSchemaGeneration)
        panlark::KeepBoxUpToDate(*this);
}

void CRecipeDB::Closing()
{
    m_indexer->Stop();
    m_reader->Stop();
    m_check->Stop();
    m_buildingIndex = false;
    // Closed, the box is one file again, as every tool and copy expects it; while another
    // connection still has it open the log stays, and SQLite ends it with the last one. A box
    // found damaged is left as it is, log and all.
    if (m_writeAheadLog && TransactionDepth() == 0 && !FoundDamage())
        Execute("PRAGMA journal_mode = DELETE");
    m_writeAheadLog = false;
    m_putBackSideFiles = m_sideFiles && !IsKnownWhole() && !WroteToFile();
    m_viewed.clear();
}

void CRecipeDB::Closed()
{
    if (m_putBackSideFiles)
        m_sideFiles->PutBack();
    m_sideFiles.reset();
    m_putBackSideFiles = false;
    m_knownWhole = false;
}

bool CRecipeDB::MayPlayLogOnClose() const
{
    // A log SQLite would play into a box not known whole stays beside it, as it was (Closing has
    // just said whether it is put back).
    return !m_putBackSideFiles && CADODatabase::MayPlayLogOnClose();
}

void CRecipeDB::NoteSideFiles()
{
    m_sideFiles = std::make_unique<panlark::CSideFiles>(m_databasePath);
}

void CRecipeDB::Waiting(std::chrono::steady_clock::duration)
{
    m_indexer->NoteWindowWaiting();
}

void CRecipeDB::WaitEnded()
{
    m_indexer->NoteWindowWaitEnded();
}

bool CRecipeDB::TakeAsWhole()
{
    if (!IsOpen() || FoundDamage() || m_knownWhole)
        return false;
    m_knownWhole = true;
    const int folded = BringUpToDate();
    for (const auto& [recipeId, day] : m_viewed)
        StoreViewed(*this, recipeId, day);
    m_viewed.clear();
    if (m_buildingIndex)
        StartIndexing();
    return folded > 0;
}

bool CRecipeDB::CheckEnded()
{
    return m_check->GetState() == panlark::CBoxCheck::State::Whole && TakeAsWhole();
}

int CRecipeDB::BringUpToDate()
{
    // A box that cannot be written (read-only) keeps what it has.
    panlark::UpgradeIngredientColumns(*this);
    const bool indexed = panlark::EnsureIndexes(*this, panlark::kRecipeBoxTables);
    const int before = TotalChanges();
    const bool folded = panlark::RefoldKeys(*this, panlark::kRecipeBoxTables);
    const int refolded = TotalChanges() - before;
    const bool searchable = panlark::EnsureSearchIndex(*this);
    // The word index made now is kept up to date as well.
    return panlark::KeepBoxUpToDate(*this) && indexed && folded && searchable ? refolded : -1;
}

void CRecipeDB::NoteViewed(int recipeId, const wxDateTime& day)
{
    if (IsKnownWhole())
        StoreViewed(*this, recipeId, day);
    else if (IsOpen() && !FoundDamage())
        m_viewed[recipeId] = day;
}

void CRecipeDB::BuildIndexInBackground()
{
    if (!IsOpen())
        return;
    m_buildingIndex = true;
    if (IsKnownWhole())
        StartIndexing();
}

void CRecipeDB::StartIndexing()
{
    // A box the program left in the log's mode (it ended without closing the box) goes back to the
    // rollback journal when closed.
    m_writeAheadLog = GetScalarString("PRAGMA journal_mode").CmpNoCase("wal") == 0;
    NoteRecipesPending();
}

void CRecipeDB::NoteRecipesPending()
{
    // Nothing is built into a box not known whole.
    if (!m_buildingIndex || !IsKnownWhole() ||
        !(panlark::AnyRecipePending(*this) || panlark::IndexLeftInBulkMerging(*this)))
        return;
    // While the builder works the box keeps a write-ahead log: the window's reads then never wait
    // for the builder's steps. A box with nothing to index is left as it is.
    KeepWriteAheadLog();
    m_indexer->SetDamageNotice(DamageNotice());
    m_indexer->Start(GetDataSource());
}

bool CRecipeDB::KeepWriteAheadLog()
{
    if (!m_writeAheadLog && TransactionDepth() == 0 && sqlite3_db_readonly(Handle(), "main") == 0 &&
        GetScalarString("PRAGMA journal_mode = WAL").CmpNoCase("wal") == 0)
    {
        m_writeAheadLog = true;
        // The builder empties the log into the file itself, after its transactions (every two
        // thousand pages): the window's own commits reach their larger mark later, so that they
        // are not the ones to wait for it. After a large import the log shrinks again.
        Execute("PRAGMA wal_autocheckpoint = 10000");
        Execute("PRAGMA journal_size_limit = 33554432");
    }
    return m_writeAheadLog;
}

void CRecipeDB::CheckWholeInBackground()
{
    if (IsOpen())
        m_check->Start(GetDataSource(), DamageNotice());
}

int CRecipeDB::SetDatabasePath(const wxString& path)
{
    m_databasePath = path;
    return 0;
}

wxString CRecipeDB::GetConnectionString()
{
    SetDataSource(m_databasePath);
    return CADODatabase::GetConnectionString();
}

wxString CRecipeDB::GetPicturesFolder() const
{
    // A bare file name has its box folder in the current folder: the result is then "Pictures".
    wxFileName folder(m_databasePath);
    folder.SetFullName(wxString());
    folder.AppendDir("Pictures");
    return folder.GetPath();
}

wxString CRecipeDB::GetScalarString(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, wxString());
}

double CRecipeDB::GetScalarDouble(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, -1.0);
}

int CRecipeDB::GetScalarInt(CADODatabase& db, const wxString& sql, const CDbParams& params)
{
    return panlark::FirstValue(db, sql, params, -1);
}

int CRecipeDB::LoadRecipe(int recipeId, CRecipe& recipe)
{
    // The columns by position, in the order of the query: a recipe is loaded at every step
    // through a list.
    enum
    {
        kRecipeId,
        kTitle,
        kInstructions,
        kYieldText,
        kYieldUnit,
        kYieldNumber,
        kTasteRating,
        kAppearanceRating,
        kEffortRating,
        kAffordableRating,
        kPrimaryIngredient,
        kCuisine,
        kPictureFile1,
        kScaleMultiple,
        kSubHead,
        kNotes,
        kActiveMinutes,
        kTotalMinutes,
        kUniqueId,
        kSource,
        kLastViewed,
        kAllIngredientsText,
        kAllCategoriesText,
    };
    CADORecordset rs(this);
    if (!rs.Open(
            "SELECT RecipeID, Title, Instructions, YieldText, YieldUnit, YieldNumber, TasteRating, "
            "AppearanceRating, EffortRating, AffordableRating, PrimaryIngredient, Cuisine, PictureFile1, "
            "ScaleMultiple, SubHead, Notes, ActiveMinutes, TotalMinutes, UniqueID, Source, LastViewed, "
            "AllIngredientsText, AllCategoriesText FROM Recipes WHERE RecipeID = ?",
            {recipeId}) ||
        rs.IsEof())
        return -1;
    // Null values read as 0 or empty: the getters leave the targets as set here.
    const auto text = [&rs](int column, wxString& target)
    {
        target.clear();
        rs.GetFieldValue(column, target);
    };
    const auto number = [&rs](int column)
    {
        double value = 0.0;
        rs.GetFieldValue(column, value);
        return value;
    };
    text(kTitle, recipe.Title);
    text(kInstructions, recipe.Instructions);
    text(kYieldText, recipe.YieldText);
    text(kYieldUnit, recipe.YieldUnit);
    recipe.YieldNumber = number(kYieldNumber);
    recipe.TasteRating = number(kTasteRating);
    recipe.AppearanceRating = number(kAppearanceRating);
    recipe.EffortRating = number(kEffortRating);
    recipe.AffordableRating = number(kAffordableRating);
    text(kPrimaryIngredient, recipe.PrimaryIngredient);
    text(kCuisine, recipe.Cuisine);
    text(kPictureFile1, recipe.PictureFile1);
    recipe.ScaleMultiple = number(kScaleMultiple);
    text(kSubHead, recipe.SubHead);
    text(kNotes, recipe.Notes);
    recipe.ActiveMinutes = 0;
    rs.GetFieldValue(kActiveMinutes, recipe.ActiveMinutes);
    recipe.TotalMinutes = 0;
    rs.GetFieldValue(kTotalMinutes, recipe.TotalMinutes);
    recipe.UniqueID = 0;
    rs.GetFieldValue(kUniqueId, recipe.UniqueID);
    text(kSource, recipe.Source);
    rs.GetFieldValue(kLastViewed, recipe.LastViewed);
    text(kAllIngredientsText, recipe.AllIngredientsText);
    text(kAllCategoriesText, recipe.AllCategoriesText);
    if (recipe.ScaleMultiple == 0.0)
        recipe.ScaleMultiple = 1.0;
    // The record remembers where it came from: the same id in another box is another recipe.
    recipe.RecipeBoxFile = GetDatabasePath();
    return 1;
}

int CRecipeDB::LoadIngredientLines(int recipeId, CIngredientCollection& lines)
{
    lines.Clear();
    // The columns by position, in the order of the query.
    enum
    {
        kLineId,
        kHeading,
        kTextQty,
        kMeasure,
        kName,
        kRecipeId,
        kDblQty,
        kPrepNotes,
        kNutrientId,
        kGramWeight,
        kLineOrder,
    };
    CADORecordset rs(this);
    if (!rs.Open("SELECT IngredientLines.IngredientLinesID, bHeading, TextQty, Measure, Name, "
                 "IngredientLines.RecipeID, DblQty, PrepNotes, IngredientLinesNutrients.NutrientID, "
                 "BaseRecipeGramWeight, LineOrder FROM IngredientLines LEFT JOIN IngredientLinesNutrients ON "
                 "IngredientLines.IngredientLinesID = IngredientLinesNutrients.IngredientLinesID "
                 "WHERE IngredientLines.RecipeID = ? "
                 "ORDER BY IngredientLines.LineOrder, IngredientLines.IngredientLinesID",
                 {recipeId}))
        return -1;
    const int rows = static_cast<int>(rs.GetRecordCount());
    // A line with more than one link gives more than one row; the limit counts rows.
    for (int i = 0; !rs.IsEof() && i < CIngredientCollection::kMaxLines; ++i, rs.MoveNext())
    {
        wxString name, textQty, measure, prepNotes;
        int lineId = 0, heading = 0, nutrientId = 0;
        double gramWeight = 0.0, quantity = 0.0;
        rs.GetFieldValue(kName, name);
        rs.GetFieldValue(kTextQty, textQty);
        rs.GetFieldValue(kLineId, lineId);
        rs.GetFieldValue(kMeasure, measure);
        rs.GetFieldValue(kHeading, heading);
        rs.GetFieldValue(kNutrientId, nutrientId);
        rs.GetFieldValue(kGramWeight, gramWeight);
        if (nutrientId > 0 && rs.IsFieldEmpty(kGramWeight))
            gramWeight = CIngredientLine::kWeightUnknown;
        rs.GetFieldValue(kPrepNotes, prepNotes);
        rs.GetFieldValue(kDblQty, quantity);
        bool metric = false;
        NormaliseMeasure(measure, metric);
        lines.AddLine(heading != 0, textQty, measure, name, prepNotes, quantity, lineId, gramWeight,
                      nutrientId, metric);
        lines.m_needsSave = false;
        // The amount the box keeps in words is the amount shown, scaled and bought: words are kept
        // as the cook wrote them, their number the first they hold ("2 or 3" is 2, "a pinch" keeps
        // the stored number).
        CIngredientLine& line = lines[lines.GetCount() - 1];
        const panlark::CAmount amount = panlark::CAmount::Read(textQty);
        if (amount.IsWords())
        {
            line.TextQty = amount.Text();
            if (amount.GetKind() == panlark::CAmount::Kind::WordsWithNumbers)
                line.DblQty = amount.Value();
        }
        else if (const std::optional<double> stored = panlark::StoredTextAmount(textQty, quantity))
        {
            line.TextQty = amount.Text();
            line.DblQty = *stored;
        }
    }
    return rows;
}

int CRecipeDB::LoadCategories(int recipeId, CCategoryCollection& categories)
{
    categories.Clear();
    CADORecordset rs(this);
    if (!rs.Open("SELECT AllCategoriesText FROM Recipes WHERE RecipeID = ?", {recipeId}))
        return -1;
    wxString joined;
    if (!rs.IsEof())
        rs.GetFieldValue(0, joined);
    return categories.AddJoined(joined);
}

int CRecipeDB::CountRecipes()
{
    return GetScalarInt("SELECT count(RecipeID) FROM Recipes");
}

double CRecipeDB::GetDBVersion()
{
    if (panlark::TableExists(*this, "DBVersionInfo") == 0)
    {
        CDbTransaction transaction(*this);
        if (transaction.IsActive() &&
            panlark::CreateTable(*this, panlark::kRecipeBoxTables, "DBVersionInfo") &&
            Execute("INSERT INTO DBVersionInfo (DBVersion) VALUES (1)") == 1)
            transaction.Commit();
    }
    return GetScalarDouble("SELECT DBVersion FROM DBVersionInfo");
}

int CRecipeDB::SetDBVersion(double version)
{
    // Three decimals, as the version has always been written.
    double stored = version;
    wxString::FromCDouble(version, 3).ToCDouble(&stored);
    CDbTransaction transaction(*this);
    if (!transaction.IsActive() || Execute("UPDATE DBVersionInfo SET DBVersion = ?", {stored}) != 1)
        return -1;
    // A version table without its row would otherwise read -1.0 and be upgraded at every open.
    if (ChangedRows() == 0 && Execute("INSERT INTO DBVersionInfo (DBVersion) VALUES (?)", {stored}) != 1)
        return -1;
    return transaction.Commit() ? 1 : -1;
}

namespace panlark
{

template <typename T>
T FirstValue(CADODatabase& db, const wxString& sql, const CDbParams& params, T fallback)
{
    CADORecordset rs(&db);
    T value = fallback;
    if (rs.Open(sql, params) && !rs.IsEof() && !rs.IsFieldEmpty(0) && !rs.GetFieldValue(0, value))
        value = fallback;
    return value;
}

template wxString FirstValue(CADODatabase&, const wxString&, const CDbParams&, wxString);
template double FirstValue(CADODatabase&, const wxString&, const CDbParams&, double);
template int FirstValue(CADODatabase&, const wxString&, const CDbParams&, int);
template long FirstValue(CADODatabase&, const wxString&, const CDbParams&, long);

int UpgradeIngredientColumns(CRecipeDB& box)
{
    if (box.GetDBVersion() > 1.0)
        return 0;
    // Version 1.1 widened IngredientLines' Measure to 25, PrepNotes to 255 and Name to 100
    // characters. SQLite keeps texts of any length in any text column, so only the version moves.
    box.SetDBVersion(kCurrentBoxVersion);
    return 0;
}

} // namespace panlark
