#pragma once

#include "core/controls/EditState.h"

class wxTextEntry;

namespace panlark
{

// The text and selection a text box shows now.
CEditState ReadEditState(const wxTextEntry& entry);

// Brings a text box from before to after: only the changed middle of the text is replaced, so
// that the caret and the scroll position elsewhere stay; then the selection is set.
void WriteEditState(wxTextEntry& entry, const CEditState& before, const CEditState& after);

} // namespace panlark
