/*
 * Deletes the checked categories or combines them into one master, keeping the support database's
 * category list and the recipe box in step. The checkmarks run parallel to the listed rows, and
 * the checked ids and names drive both operations. Each asks the user first, then has ChangeBox
 * alter the recipes' category rows and their joined tag texts in one transaction, with the support
 * database's commit placed just before the box's own. Afterwards the list is read anew, which
 * clears the checkmarks, and a success is announced.
 */
#include "core/edit/EditCategoriesModel.h"

#include "core/app/AppContext.h"
#include "core/db/ADORecordset.h"
#include "core/db/CaseFolding.h"
#include "core/db/DbTransaction.h"

#include <algorithm>
#include <wx/arrstr.h>

namespace panlark
{

namespace
{

// "(?, ?, ?)" for that many values.
wxString Placeholders(size_t count)
{
    // The number of marks must equal the number of ids bound to them. Both callers turn back on an
    // empty selection before they get here.
    wxString list = "(";
    for (size_t i = 0; i < count; ++i)
        list += i ? ", ?" : "?";
    return list + ")";
}

// "the checked category" or "the 3 checked categories".
wxString CountText(size_t count)
{
    return count == 1 ? wxString("the checked category")
                      : wxString::Format("the %zu checked categories", count);
}

} // namespace

// Each name in `names` drops out and the master takes the place of the first piece that is a name
// or the master. With names Soup and Beef and master Dinner, "Soup|Quick|Beef" becomes
// "Dinner|Quick"; with an empty master it becomes "Quick".
wxString ReplaceTags(const wxString& joined, const std::vector<wxString>& names, const wxString& master)
{
    using Names = CCategoryCollection;
    // A blank piece never counts as a name, so it is kept as it stands.
    const auto isName = [&](const wxString& piece)
    {
        return !Names::TrimName(piece).empty() &&
               std::ranges::any_of(names, [&](const wxString& name) { return Names::SameName(piece, name); });
    };
    const auto isMaster = [&](const wxString& piece)
    { return !Names::TrimName(master).empty() && Names::SameName(piece, master); };
    // The '\0' turns off wxSplit's escape character, so a backslash in a tag stays an ordinary
    // character. The wxJoin at the end must use the same setting for the text to survive the round
    // trip.
    const wxArrayString pieces = wxSplit(joined, '|', '\0');
    // A text without any of the names comes back untouched, even if it holds the master twice.
    // ChangeBox relies on this to see that the recipe needs no update.
    if (std::ranges::none_of(pieces, isName))
        return joined;
    wxArrayString kept;
    // Starting as true for an empty master means no piece is ever put in, so the names simply drop
    // out.
    bool masterPlaced = Names::TrimName(master).empty();
    for (const wxString& piece : pieces)
    {
        if (!isName(piece) && !isMaster(piece))
            kept.push_back(piece);
        else if (!masterPlaced)
        {
            // A recipe that carries the master already keeps it as it was written.
            kept.push_back(isMaster(piece) ? piece : Names::TrimName(master));
            masterPlaced = true;
        }
    }
    return wxJoin(kept, '|', '\0');
}

int CEditCategoriesModel::Refill()
{
    m_rows.clear();
    const int count = m_context.Support().FillCategoryList(m_rows);
    // m_checked must always have as many entries as m_rows, because the loops over the checked
    // rows index both with one counter. The marks are not carried over, since a row number may now
    // stand for another category.
    m_checked.assign(m_rows.size(), false);
    return count;
}

bool CEditCategoriesModel::IsChecked(int row) const
{
    // A row out of range, such as -1, reads as unchecked; SetChecked ignores it likewise.
    return row >= 0 && row < static_cast<int>(m_checked.size()) && m_checked[static_cast<size_t>(row)];
}

void CEditCategoriesModel::SetChecked(int row, bool checked)
{
    if (row >= 0 && row < static_cast<int>(m_checked.size()))
        m_checked[static_cast<size_t>(row)] = checked;
}

void CEditCategoriesModel::ClearCheckmarks()
{
    m_checked.assign(m_checked.size(), false);
}

std::vector<long> CEditCategoriesModel::CheckedIds() const
{
    // Goes in row order, as CheckedNames does, so the two results match entry by entry as long as
    // no Refill or change of checkmarks comes between them.
    std::vector<long> ids;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_checked[i])
            ids.push_back(m_rows[i].id);
    return ids;
}

std::vector<wxString> CEditCategoriesModel::CheckedNames() const
{
    std::vector<wxString> names;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_checked[i])
            names.push_back(m_rows[i].text);
    return names;
}

void CEditCategoriesModel::ShowText(const wxString& text)
{
    m_context.Prompt().Message(text, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                               CUserPrompt::Icon::Information);
}

// Always returns -1, so that a caller can report and leave in one statement. The error text is
// read before the caller's transaction object is destroyed.
int CEditCategoriesModel::ReportFailure(const CADODatabase& db)
{
    m_context.Prompt().Error(wxString::Format(kChangeFailed, db.GetLastErrorDescription()));
    return -1;
}

// Returns 0 when everything was committed and -1 after a reported failure. `sql` changes the box's
// category rows, and supportPart must commit the support database's side and say whether it did.
// An empty `master` removes the names instead of replacing them.
int CEditCategoriesModel::ChangeBox(const wxString& sql, const CDbParams& params,
                                    const std::vector<wxString>& names, const wxString& master,
                                    const std::function<bool()>& supportPart)
{
    CRecipeDB& box = m_context.RecipeBox();
    CDbTransaction transaction(box);
    if (!transaction.IsActive() || box.Execute(sql, params) != 1)
        return ReportFailure(box);

    // Only recipes whose tags hold one of the names somewhere need reading; ReplaceTags decides
    // whether a whole tag is one.
    wxString filter;
    // Two names give " WHERE instr(...) > 0 OR instr(...) > 0", with the parameters in the same
    // order. The search is coarse: Beef also finds a recipe tagged Beef Stew, which ReplaceTags
    // then leaves alone. No names would mean no condition and a read of all recipes.
    CDbParams filterParams;
    for (const wxString& name : names)
    {
        filter += filter.empty() ? " WHERE " : " OR ";
        filter += "instr(foldcase(AllCategoriesText), foldcase(?)) > 0";
        filterParams.push_back(CCategoryCollection::TrimName(name));
    }
    // The new texts are gathered first and written after the recordset's block has ended, so the
    // table is not updated while it is being read.
    std::vector<std::pair<int, wxString>> changed;
    {
        CADORecordset rs(&box);
        if (!rs.Open("SELECT RecipeID, AllCategoriesText FROM Recipes" + filter, filterParams))
            return ReportFailure(box);
        for (; !rs.IsEof(); rs.MoveNext())
        {
            int id = 0;
            wxString joined;
            rs.GetFieldValue(0, id);
            rs.GetFieldValue(1, joined);
            if (const wxString tags = ReplaceTags(joined, names, master); tags != joined)
                changed.emplace_back(id, tags);
        }
    }
    for (const auto& [id, tags] : changed)
        if (box.Execute("UPDATE Recipes SET AllCategoriesText = ? WHERE RecipeID = ?", {tags, id}) != 1)
            return ReportFailure(box);
    // The support database's part lands only with the box's: it is committed last but one, and
    // when it fails the box's transaction is rolled back as it goes.
    if (!supportPart())
        return ReportFailure(m_context.Support());
    if (!transaction.Commit())
        return ReportFailure(box);

    // The current recipe is also held in memory and would go on showing the old tags. It is
    // reloaded only after the commit, so a change that was rolled back never reaches the screen.
    CRecipe& current = m_context.CurrentRecipe();
    if (std::ranges::any_of(changed, [&](const auto& recipe) { return recipe.first == current.RecipeID; }))
    {
        box.LoadCategories(current.RecipeID, current.Categories);
        current.AllCategoriesText = current.Categories.Join();
        m_context.Hooks().ShowRecipe();
    }
    return 0;
}

// Returns 0 also when the user cancels or nothing is checked, so 0 does not prove that anything
// was deleted; -1 is a reported failure.
int CEditCategoriesModel::DeleteChecked()
{
    if (m_context.Prompt().Message(kDeleteQuestion, kDeleteCaption, CUserPrompt::Buttons::OkCancel,
                                   CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
        return 0;
    const std::vector<long> ids = CheckedIds();
    if (ids.empty())
        return 0;
    const std::vector<wxString> names = CheckedNames();
    const CDbParams params(ids.begin(), ids.end());
    const wxString condition = " WHERE CategoryID IN " + Placeholders(ids.size());
    CSupportDB& support = m_context.Support();
    int result = -1;
    {
        // Both databases change or neither: the categories' removal waits for the box's part.
        CDbTransaction supportChange(support);
        // The removal from the support database runs first but stays uncommitted until ChangeBox
        // calls the lambda, after all of the box's updates have worked. If ChangeBox fails
        // earlier, supportChange leaves its block without a commit.
        if (!supportChange.IsActive() || support.Execute("DELETE FROM Categories" + condition, params) != 1)
            result = ReportFailure(support);
        else
            result = ChangeBox("DELETE FROM RecipeCategories" + condition, params, names, wxString(),
                               [&] { return supportChange.Commit(); });
    }
    // Comes after the transaction's block, so the list shows what was really kept, on failure too.
    // It clears the checkmarks, which is why the names were copied beforehand.
    Refill();
    if (result == 0)
        ShowText(wxString::Format(kDeleted, CountText(names.size())));
    return result;
}

// chooseMaster must leave its choice in the window state, which is read only after it returns. No
// master, an id of -1 or no checked row ends the call with 0 and without a message.
int CEditCategoriesModel::CombineChecked(const std::function<void()>& chooseMaster)
{
    chooseMaster();
    const CMainWindowState& state = m_context.WindowState();
    const wxString master = CCategoryCollection::TrimName(state.m_strReclassifyCategory);
    const std::vector<long> ids = CheckedIds();
    if (master.empty() || state.m_nReclassifyCategoryId == -1 || ids.empty())
        return 0;
    const std::vector<wxString> names = CheckedNames();
    if (m_context.Prompt().Message(wxString::Format(kCombineQuestion, CountText(names.size()), master),
                                   kCombineCaption, CUserPrompt::Buttons::OkCancel,
                                   CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
        return 0;
    CSupportDB& support = m_context.Support();
    // The master is a keyword or a custom tag; its category id is the category of its name.
    const long masterId = std::max(
        0L,
        support.GetLongValue(
            "SELECT CategoryID FROM Categories WHERE CategoryName = ? COLLATE FOLDCASE ORDER BY CategoryID",
            {master}));
    const wxString condition = " WHERE CategoryID IN " + Placeholders(ids.size());
    // The order follows the question marks in the UPDATE: with master id 2 and checked ids 4 and
    // 7, the values are 2, the master's name, 4, 7.
    CDbParams params{masterId, master};
    params.insert(params.end(), ids.begin(), ids.end());
    // Here the ids come first and the name last, as the name test follows the IN list. That test
    // keeps a checked category that bears the master's own name from being deleted.
    CDbParams deleteParams(ids.begin(), ids.end());
    deleteParams.push_back(master);
    // Unlike in DeleteChecked, the support database's transaction opens only when ChangeBox calls
    // this, after the box's updates have worked. The captured references hold because the call
    // happens before ChangeBox returns.
    const auto supportPart = [&]
    {
        CDbTransaction supportChange(support);
        return supportChange.IsActive() &&
               support.Execute("DELETE FROM Categories" + condition +
                                   " AND CategoryName <> ? COLLATE FOLDCASE",
                               deleteParams) == 1 &&
               supportChange.Commit();
    };
    const int result = ChangeBox("UPDATE RecipeCategories SET CategoryID = ?, CategoryName = ?" + condition,
                                 params, names, master, supportPart);
    Refill();
    if (result == 0)
        ShowText(wxString::Format(kCombined, CountText(names.size()), master));
    return result;
}

} // namespace panlark
