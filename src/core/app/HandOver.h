#pragma once

#include <wx/string.h>

class CAppContext;

namespace panlark
{

// The copy that runs on a data folder takes the file a later start of the program was given
// (CDataFolderClaim): the text handed over is read as the file of a command line
// (RouteCommandLineFile), and what start-up does with such a file is done now, in the window as it
// is: a recipe box is opened as the Open command opens one, an exchange file is imported into a
// box the user picks (nothing when the user picks none), a shopping list is opened. Empty text
// (a start with no file) and a file of any other kind do nothing.
void OpenHandedOverFile(CAppContext& context, const wxString& text);

} // namespace panlark
