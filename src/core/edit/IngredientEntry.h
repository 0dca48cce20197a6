#pragma once

#include "core/support/FillRow.h"

#include <wx/string.h>

#include <functional>

class CAppContext;

namespace panlark
{

class IRecipeEditorWindow;

// What the entry row above the ingredient grid holds.
struct CEntryRowTexts
{
    wxString quantity;
    wxString measure;
    wxString name;
    wxString prepNotes;
    bool heading = false;
};

// The text the name box gets in heading mode, with the word to type over: characters 3 to 10.
inline constexpr const char* kHeadingEntryText = "-- HEADING --";
inline constexpr long kHeadingWordFrom = 3;
inline constexpr long kHeadingWordTo = 10;
// The name box keeps at most this many characters.
inline constexpr size_t kEntryNameLimit = 50;

// The name box's text cut to its limit.
wxString LimitEntryName(const wxString& name);
// Whether a typed name asks for a new ingredient first: not in heading mode, not blank, and no
// item of the list begins with it (letters folded).
bool NeedsNewIngredient(const wxString& name, bool heading, const CFillRows& ingredients);

// What an Add did.
enum class AddLineResult
{
    NoRecipe, // no recipe shown: the user was offered a new one
    Empty,    // the four boxes were blank: nothing stored, nothing cleared
    Added,    // the line is stored, read back and linked where it could be
    Failed,   // the box refused the line; the user was told
};

// The entry row's commands on the current recipe: adding the typed line and moving lines.
class CIngredientEntry
{
public:
    static constexpr const char* kNewRecipeQuestion = "Add a new recipe?";
    static constexpr const char* kAddFailed =
        "Sorry, the ingredient line could not be added to the recipe box.\n\n%s";
    static constexpr const char* kMoveFailed =
        "Sorry, the ingredient lines could not be moved in the recipe box.\n\n%s";

    // Runs the new-ingredient question for a name and a measure; returns the name the line takes.
    using DefineIngredient = std::function<wxString(const wxString& name, const wxString& measure)>;

    CIngredientEntry(CAppContext& app, IRecipeEditorWindow& window) : m_app(app), m_window(window) {}

    // Adds the typed line at the end of the current recipe (NextLineOrder), a heading
    // with no quantity; a name no item of the ingredient list begins with is first given to
    // defineIngredient. With no recipe shown the user is asked whether to start one (the
    // window's OnNewRecipe) and nothing is added. The recipe's lines are read again afterwards,
    // the new line linked to a food where its name names one.
    AddLineResult Add(const CEntryRowTexts& row, int rowCount, const CFillRows& ingredients,
                      const DefineIngredient& defineIngredient);

    // Exchanges the line at selection with the one above it (up) or below it, in the box. The
    // partner's index, or -1 when there is none (first line up, last line down, no selection)
    // or the box refused (the user was told).
    int MoveLine(int selection, bool up);

private:
    CAppContext& m_app;
    IRecipeEditorWindow& m_window;
};

} // namespace panlark
