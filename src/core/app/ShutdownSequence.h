#pragma once

#include <wx/string.h>

class CAppContext;

namespace panlark
{

// The steps of closing that belong to pages of the main window.
class IShutdownWindow
{
public:
    virtual ~IShutdownWindow() = default;

    // The meal calendar saves the notes of the day it shows when they were changed.
    virtual void SaveDayNotesIfChanged() = 0;
    // The nutrient editor saves the food it shows when its values were changed, without asking.
    virtual void SaveNutrientEntryIfChanged() = 0;
    // The Save Shopping List command (it asks for the file name itself, proposing the file named).
    virtual void SaveShoppingList(const wxString& namedFile) = 0;
};

// The one closing sequence, whichever way the running program is left: the settings saved, the
// calendar's day notes and the nutrient editor's changed food saved, the save question for a changed shopping
// list that was opened from a file, the support database closed, the backup offer, and the recipe box closed.
// Nothing in it can stop the closing; the questions only decide what is saved.
class CShutdownSequence
{
public:
    CShutdownSequence(CAppContext& context, IShutdownWindow& window) : m_context(context), m_window(window) {}

    void Run();

private:
    CAppContext& m_context;
    IShutdownWindow& m_window;
};

} // namespace panlark
