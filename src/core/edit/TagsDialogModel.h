#pragma once

#include "core/recipe/CategoryCollection.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <array>
#include <vector>

class CAppContext;

namespace panlark
{

// One row of a list of the tags dialog: a name and its check box.
struct CTagRow
{
    wxString text;
    bool checked = false;
};

// The current recipe's tags as the tags dialog shows them: the keywords of four keyword groups and
// an "Other" list (the three special tags, the group Other's keywords, the recipe's names no group
// holds and the user's custom tags), each name with a check box, checked where the recipe has it.
// The recipe is changed only by Ok: a tag added and then left with Cancel is not kept.
class CTagsDialogModel
{
public:
    // The lists, in the order the dialog places them.
    enum List
    {
        Course,
        Method,
        Season,
        Special,
        Other,
        kListCount
    };
    // The keyword group each list shows.
    static constexpr std::array<const char*, kListCount> kGroups = {
        "Course/Dish", "Preparation Method", "Season/Occasion", "Special Considerations", "Other"};
    // The special tags, in the order they stand at the top of the Other list.
    static constexpr std::array<const char*, 3> kSpecialTags = {"@Try Soon!", "@My Diet", "@Favorite"};

    explicit CTagsDialogModel(CAppContext& context);

    // Fills the lists from the support database, the custom tags and the current recipe's names,
    // and checks them; a recipe name found in a group list is flagged found there and not put
    // into Other.
    void Load();

    const std::vector<CTagRow>& Rows(List list) const { return m_rows[list]; }
    // Whether Load found the recipe's name i in a group list (or among Other's rows).
    const std::vector<bool>& FoundFlags() const { return m_found; }
    // What the Other box offers: the main window's custom keywords and tags.
    const CFillRows& OtherBoxItems() const;

    void SetChecked(List list, int row, bool checked);
    // Removes a row of the Other list (the recipe keeps the name until Ok stores the lists).
    void RemoveOtherRow(int row);
    // A tag typed into the Other box: a name the Other list holds (letter case ignored) is
    // checked there; another goes to the top of the list, checked. The row that holds it, or -1
    // for an empty text (nothing changes). newRow tells whether a row was inserted.
    int AddOtherTag(const wxString& text, bool* newRow = nullptr);

    // The checked names, list by list in the order Course, Other, Method, Season, Special, each
    // once (CCategoryCollection::Add: at most 50, the first kept).
    CCategoryCollection CheckedNames() const;
    // OK: the checked names become the current recipe's names and its stored tags, and the window
    // shows the recipe again. 0; -1 when they could not be stored (the recipe keeps its names).
    int Ok();

private:
    // The first row of the list holding the name, trimmed and letter case folded; -1 when none.
    int Find(List list, const wxString& name) const;

    CAppContext& m_context;
    std::array<std::vector<CTagRow>, kListCount> m_rows;
    std::vector<bool> m_found;
};

} // namespace panlark
