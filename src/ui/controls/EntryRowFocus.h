#pragma once

#include <initializer_list>

class wxWindow;

namespace panlark
{

// Tab along an entry row of boxes (and its button): the focus goes to the next one of the row, the
// previous one with Shift. Where the row sits among other controls the toolkit's own Tab may leave a
// combo box for a control outside it; the row keeps its order, and what is typed next reaches the
// box that has the focus. False when the focus is not in the row or Tab leaves it at an end.
bool MoveAlongEntryRow(std::initializer_list<wxWindow*> row, bool forward);

} // namespace panlark
