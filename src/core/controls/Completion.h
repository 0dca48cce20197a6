#pragma once

#include "core/controls/EditState.h"

#include <vector>

namespace panlark
{

// The completion of a combo box's edit field: as the user types, the first list item that begins
// with the typed text (letter case ignored) fills the field, and its untyped tail is selected so
// that typing on replaces it. Once two or more characters are typed, an item whose beginning
// differs from them in letter case is not taken. Delete and Backspace switch completion off until
// the next other key, so that deleting the completed tail does not bring it back.
class CCompletion
{
public:
    // A key went down; deletes: it was Delete or Backspace.
    void KeyPressed(bool deletes) { m_enabled = !deletes; }
    bool IsEnabled() const { return m_enabled; }
    // Whether the letters typed keep their case, the item giving only the rest: in a box of units,
    // where a capital T (tablespoon) is not a small t (teaspoon).
    void KeepTypedCase(bool keep) { m_keepTypedCase = keep; }

    // The edit field after the user changed it to typed (its selection as the control reports it):
    // the completed field, or typed unchanged when completion is off or no item begins with it.
    CEditState Complete(const std::vector<wxString>& items, const CEditState& typed) const;

private:
    bool m_enabled = true;
    bool m_keepTypedCase = false;
};

} // namespace panlark
