#pragma once

#include <wx/string.h>

class CAppContext;

namespace panlark
{

// The message's opening about a damaged support database: which file, what may be wrong because of
// it, and that nothing more is written to it.
wxString DamagedSupportText(const wxString& path);

// What the main window does once the support database is found damaged (by a read, a write or its
// check beside the window): the cook is told, and offered a new support database made of what can
// still be read of it and of the program's own copy. Questions and messages go to the context's
// prompt.
class CSupportDamageCommands
{
public:
    explicit CSupportDamageCommands(CAppContext& context) : m_context(context) {}

    // When the open support database was found damaged: tells the cook, once for that file, with
    // what was found, and offers the salvage (OfferSupportSalvage). Declined, the damaged file stays
    // open for reading, and nothing more is written to it. True when the cook was told.
    bool TellFoundDamage();

    // At start-up, when the support database at path could not be opened as SQLite found it damaged
    // (found: what SQLite said): tells the cook so and offers the salvage. True when a new support
    // database was made and is open; false when the cook declined or it could not be made.
    bool OfferSalvageOfUnopened(const wxString& path, const wxString& found);

    // Makes a new support database in the damaged one's place (SalvageSupportDatabase), with its
    // progress shown, the damaged file kept under another name; then the program works on the new
    // one (with refillPages, its lists and pages are read again) and the cook is told what it holds.
    // When it could not be made, the cook is told why and the damaged file stays open as it was.
    // True when made.
    bool SalvageSupportDatabase(bool refillPages = true);

private:
    // Opens the support database of the data folder again, with the lists and pages read from it
    // when asked.
    bool ReopenSupportDatabase(bool refillPages);

    CAppContext& m_context;
};

} // namespace panlark
