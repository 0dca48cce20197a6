#pragma once

#include "core/controls/ShortcutBarModel.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CRecipeDB;
class CUserPrompt;
struct sqlite3_stmt;

// One row of the result list: which recipe, in which recipe-box file, a row stands for, and what it
// shows. The commands that act on the selected rows learn their recipes from these.
struct ResultRow
{
    int recipeId = 0;
    wxString title;
    // The full path of the box file that was open when the row was made.
    wxString boxFile;
    // The card in the shared 16 x 16 list: Color, plus 7 when the recipe is marked.
    int image = 0;
    int rowNumber = 0;
    // TasteRating truncated toward zero.
    int tasteRating = 0;
    int color = 0;
    // As read: -1 (marked) or 0.
    int marked = 0;
};

namespace panlark
{

// The card image of a recipe of this colour and mark.
int RecipeCardImage(int color, int marked);

// The star picture of a row: 0 to 5 stars for the ratings 0 to 5; -1 (nothing drawn) otherwise.
int RatingStarCount(int tasteRating);
// The star picture for a rating written as text, as the rating list shows it: the trimmed text
// "0" to "5" gives 0 to 5 stars; any other text (" 4.0", "6", "") -1.
int RatingStarCountOfText(const wxString& text);

// A stored rating as a row keeps it: truncated toward zero (3.9 gives 3).
int TruncatedRating(double rating);

// Whether a click on a row, x pixels from the left edge of its first cell, is on the card: from 1
// to 18, the strip of the card picture. Elsewhere a click shows the recipe.
bool IsCardClick(int xInCell);

// The count label under the list: "1 recipe" for one, whatever the list shows; otherwise
// "%d recipes (all recipe boxes)" after a search of every box, else "%d recipes in this box ".
// Given the open box's total (boxTotal, -1 for none), a list of the open box that holds fewer
// says so: "0 of 13 recipes in this box", "1 of 13 recipes in this box", where the bare count would
// read as the box's.
wxString RecipeCountText(int count, bool allBoxes, long boxTotal = -1);
// The count label under a list of `count` rows: RecipeCountText, with the open box's total when the
// list is of that box alone; kBoxNotReadText when the open box's recipes cannot be counted, which
// leaves nothing for the label to name.
wxString ListCountText(CRecipeDB& box, int count, bool allBoxes);
// The count label while a search runs beside the window.
inline const wxString kSearchingText = "Searching...";
// The count label of an open box whose recipes could not be read (counted or listed), as the status
// bar says it.
inline const wxString kBoxNotReadText = "The recipe box could not be read";

// The row of the recipe as the box holds it now: what the list shows of it; none when the box does
// not hold it or cannot be read.
std::optional<ResultRow> StoredResultRow(CRecipeDB& box, int recipeId);

// What a letter or digit key lists: the recipes from that character on, by title ("a" lists from
// "A%" on, the percent sign taken as a character). Nothing for any other key.
std::optional<RecipeListQuery> TypeAheadQuery(int keyCode);

// The orders a click on a column heading gives: titles A to Z (letter case ignored), or the best
// rated first. Rows that compare equal keep their order, and a second click gives the same order.
enum class ResultSortOrder
{
    Title,
    Rating,
};

// Tells a read ahead of the result list that the time it was given is spent.
using ReadAheadSpent = std::function<bool()>;
// What a turn of the window's event loop reads ahead of the rows shown: about 10 ms of reading,
// short enough that a key or a scroll meanwhile is not kept waiting. Its clock starts now.
ReadAheadSpent ReadAheadTurn();

// The rows of the result list, kept apart from the control that shows them. A fill counts the
// records of a query on the open box and reads its first rows; the others are read as they are
// asked for (or by ReadAhead), each read running the query again from the last row read, so that
// a box of a million recipes lists at once and is read to its end at the pace of the database. The rows stay
// until Clear. Rows read later show the box as it is then: the window fills the list again after it changed
// the recipes.
class CResultListModel
{
public:
    // The message shown when a query cannot be opened for a cause that is not the box's.
    static const wxString kOpenFailedMessage;
    // The message shown when a query cannot be opened: with the box's cause where the box could not
    // be read (a full disk, a read-only disk, a damaged box), else kOpenFailedMessage.
    static wxString OpenFailedMessage(const wxString& cause);

    // How a fill reads its records.
    enum class Reading
    {
        // As they are asked for: the box must stay (it is read again later).
        OnDemand,
        // All at once: for a box that is closed or let go after the fill.
        Whole,
    };

    CResultListModel();
    ~CResultListModel();
    CResultListModel(const CResultListModel&) = delete;
    CResultListModel& operator=(const CResultListModel&) = delete;

    // Appends one row per record of the query, run on the open box (reopened first when its
    // connection was closed). The query returns RecipeID, Title, Color, Marked and TasteRating in
    // any order; a missing column reads as 0. Each row remembers the box's path. The number of
    // records appended (0: the rows are as they were); -1 after the message that the query could
    // not be opened (nothing changed but the remembered query).
    int Fill(CRecipeDB& box, const RecipeListQuery& query, CUserPrompt& prompt,
             Reading reading = Reading::OnDemand);
    // Appends the records of a search, read beside the window (the box's Reader): the query is read
    // whole on a connection of its own while the window goes on, and `done` is called on the
    // reading thread once they are read; it must only post to the window, which then appends them
    // (TakeSearched). A fill, a Clear or another search takes the search back, and `done` is then
    // not called; so does the box's closing.
    void FillBeside(CRecipeDB& box, const RecipeListQuery& query, std::function<void()> done);
    // A search beside the window is under way: its records are not appended yet.
    bool Searching() const { return m_search != nullptr; }
    // Appends the records of the search beside the window once they are read, as Fill does: their
    // number, or -1 after the message that the query could not be opened. Nothing while they are
    // being read, or when no search is under way.
    std::optional<int> TakeSearched(CUserPrompt& prompt);
    // Empties the list and the count of records filled since.
    void Clear();

    // Why the box could not be read by the last fill that failed ("the disk is full"); empty when
    // it failed for another cause, or did not fail.
    const wxString& FailureCause() const { return m_failureCause; }

    int RowCount() const { return m_rowCount; }
    // The records of the fills since the last Clear.
    int TotalRecords() const { return m_totalRecords; }
    const RecipeListQuery& LastQuery() const { return m_lastQuery; }
    // Reads rows not read yet, from the top, until `spent` says that the time given is spent: it
    // is asked before each row but the first that a query gives, so every read ahead reads at
    // least one row. A list in an order the model can resume (see Read) is read on from its last
    // row, so each read ahead takes about the time given, however long the list. Any other list
    // is stepped again over the rows read before: its read ahead reads at least as many rows
    // again, so that a box of a million recipes is stepped over a few times rather than hundreds.
    // A query that sorts every record before it gives the first is read to its end at once.
    // Whether rows remain unread (false also when the box they come from is closed or holds
    // another file now).
    bool ReadAhead(const ReadAheadSpent& spent);
    // Every row is read (or gone from the box since the fill).
    bool AllRead() const;
    // The row is read: asking for it reads nothing.
    bool IsRowRead(int row) const;

    // The row, whole; a default row when there is none.
    ResultRow GetRow(int row) const;
    int GetRowRecipeID(int row) const;
    wxString GetTitle(int row) const;
    int GetImage(int row) const;
    // The row's star picture (RatingStarCount), -1 for no row.
    int GetStars(int row) const;

    // The row now shows the card of this image, the recipe's marked state following it.
    void SetRowImage(int row, int image);
    // A row stands for the recipe of its id in its box file: the same id in another box is another
    // recipe, whose rows these leave alone.
    // Every row of the recipe gets the title. Returns 0.
    int SetRecipeTitle(const wxString& boxFile, int recipeId, const wxString& title);
    // The rows read of the stored row's recipe (its box and id) show its title, rating, colour and
    // mark (rows read later read them from the box). The number of rows changed.
    int UpdateRecipe(const ResultRow& stored);
    // The first row, from the top, of the recipe; -1 when there is none.
    int FindRecipe(const wxString& boxFile, int recipeId) const;

    // Sorts the rows. The old position of each row, in its new order, so that a control can carry
    // its selection along.
    std::vector<int> Sort(ResultSortOrder order);

    // Takes out the rows of these recipes (each its box file and id), every row read first; the
    // other rows stay in their order, whichever box they came from. The number of rows taken out.
    int RemoveRecipes(const std::vector<std::pair<wxString, int>>& recipes);

private:
    struct Entry
    {
        int recipeId = 0;
        // As the box keeps it (UTF-8): a list of a million rows holds it in a quarter of the
        // memory, and only the rows drawn become wxStrings.
        std::string title;
        int box = 0; // index into m_boxFiles
        int image = 0;
        int tasteRating = 0;
        int color = 0;
        int marked = 0;
    };
    struct Segment;
    struct SearchBeside;

    // The segment that holds the row (which must be one of the list's).
    Segment& SegmentOf(int row) const;
    // The row, read first when it was not; null when there is none or it cannot be read now.
    const Entry* At(int row) const;
    Entry* At(int row);
    // Reads the segment's records up to upTo (or its count), or as ReadAhead does while `spent`
    // (when given) allows: 1; 0 when its box cannot be read now; -1 when the query failed. A
    // query of Recipes in an order of its columns (a WHERE and an ORDER BY of plain column names,
    // RecipeID added last so that no two rows tie) is read on after the keys of the last row
    // read, each read seeking its place in the order's index; any other query is run again and
    // stepped over the rows read before.
    int Read(Segment& segment, int upTo, const ReadAheadSpent* spent = nullptr) const;
    // Appends the statement's rows to the segment up to upTo, or until `spent` (when given) says
    // so after a row: SQLITE_ROW when it stopped there (the statement on the last row appended),
    // else the last step's result.
    int Append(Segment& segment, sqlite3_stmt* statement, int upTo, const ReadAheadSpent* spent) const;
    // Keeps the order's values of the row the statement stands on, to read on after it. False
    // when they cannot be read.
    bool SetLast(Segment& segment, sqlite3_stmt* statement) const;
    // Fill without its message: -1 when the query could not be opened.
    int FillRows(CRecipeDB& box, const RecipeListQuery& query, Reading reading);
    // Appends the records another list read whole (a search beside the window). Their number.
    int Append(CResultListModel&& read);
    // Takes back the search beside the window, if any.
    void CancelSearch();
    // Reads every row not read yet.
    void ReadAll() const;
    int BoxIndex(const wxString& boxFile);
    // The index of the box file among the rows' files; -1 when no row came from it.
    int FindBox(const wxString& boxFile) const;

    // One per fill, in the list's order.
    mutable std::vector<Segment> m_segments;
    int m_rowCount = 0;
    // The box files the rows came from; most lists have one.
    std::vector<wxString> m_boxFiles;
    // Titles given to recipes since the fill, for their rows read later.
    struct GivenTitle
    {
        int box = 0; // index into m_boxFiles
        int recipeId = 0;
        std::string title;
    };
    std::vector<GivenTitle> m_titles;
    int m_totalRecords = 0;
    RecipeListQuery m_lastQuery;
    wxString m_failureCause;
    // The search beside the window under way, and the box it reads.
    std::shared_ptr<SearchBeside> m_search;
    CRecipeDB* m_searchBox = nullptr;
};

} // namespace panlark
