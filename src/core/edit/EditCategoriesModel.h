#pragma once

#include "core/db/DbValue.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class CADODatabase;
class CAppContext;

namespace panlark
{

// The support database's categories with check boxes, as the Edit Categories dialog lists them,
// and its two commands on the checked ones. Delete takes them out of Categories, out of the open
// box's RecipeCategories and out of the tags of the box's recipes; Combine puts a master category,
// chosen by name, in their place. Both ask first and say what they did, in the user's words;
// both databases change or neither.
class CEditCategoriesModel
{
public:
    static constexpr const char* kDeleteQuestion = "Delete selected categories... are you sure?";
    static constexpr const char* kDeleteCaption = "Delete categories";
    static constexpr const char* kDeleted = "Deleted %s.";
    static constexpr const char* kCombineQuestion = "Combine %s into \"%s\"... are you sure?";
    static constexpr const char* kCombineCaption = "Combine categories";
    static constexpr const char* kCombined = "Combined %s into \"%s\".";
    static constexpr const char* kChangeFailed = "Sorry, the categories could not be changed.\n\n%s";

    explicit CEditCategoriesModel(CAppContext& context) : m_context(context) {}

    // Every category by name (text CategoryName, id CategoryID), none checked. The number of
    // categories, -1 when the query failed.
    int Refill();
    const CFillRows& Rows() const { return m_rows; }
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    void ClearCheckmarks();

    // Asks first (OK and Cancel); anything but OK, or no row checked, changes nothing; the user is
    // told what was deleted. Returns 0; -1 when the box's part or the support database's could not
    // be stored: both then stay as they were, and the user is told.
    int DeleteChecked();
    // chooseMaster runs the reclassify dialog, which leaves the master's id (-1 after Cancel) and
    // name in the main window's state. With no name chosen, or no row checked, nothing changes;
    // otherwise the user is asked (OK and Cancel), and told what was combined. Checked categories
    // of other names leave Categories (the master's stays), the box's RecipeCategories of them
    // take the master's name and its category id (0 when no category has that name), and each
    // recipe of the box that carries a checked name carries the master's once, where the first of
    // them stood. Returns 0; -1 when either database's part could not be stored (neither then
    // changes; the user is told).
    int CombineChecked(const std::function<void()>& chooseMaster);

private:
    std::vector<long> CheckedIds() const;
    std::vector<wxString> CheckedNames() const;
    // In one transaction of the box: the statement, then the tags of every recipe carrying one of
    // the names rewritten (master: the name put in their place; empty: removed), then supportPart,
    // which stores the support database's part (false: it could not, and the box's is rolled
    // back). The current recipe's names are read again when its tags changed. 0; -1 when
    // something was refused (the user has been told).
    int ChangeBox(const wxString& sql, const CDbParams& params, const std::vector<wxString>& names,
                  const wxString& master, const std::function<bool()>& supportPart);
    // Tells the user that the change could not be stored, with the database's reason. -1.
    int ReportFailure(const CADODatabase& db);
    void ShowText(const wxString& text);

    CAppContext& m_context;
    CFillRows m_rows;
    std::vector<bool> m_checked;
};

// A recipe's joined tags ("|Quick|Easy") with the names given taken out, compared whole, trimmed
// and letter case folded; with a master name, the first of them (or of the master's) becomes the
// master and the others go, so that the recipe carries it once. Text with none of the names comes
// back as it was.
wxString ReplaceTags(const wxString& joined, const std::vector<wxString>& names, const wxString& master);

} // namespace panlark
