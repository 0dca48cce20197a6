#pragma once

#include <wx/string.h>

#include <cstddef>

class CApplicationSettings;
class CSupportDB;
class CUserPrompt;

// What the e-mail dialogs (Email Recipe, Email Options) do besides showing their controls.
namespace panlark
{

// Keeps the To text, whole as typed, in the support database's address history (EmailAddresses)
// unless an entry already holds the same text, letter case ignored. True when it is there now;
// false when the database failed, which the dialog passes over.
bool StoreEmailAddress(CSupportDB& support, const wxString& toText);

// The compose dialog's first message: it speaks of one recipe for one selected row or none, of
// recipes for more, and ends with the recipe web site's address.
wxString DefaultEmailMessage(size_t selectedRows, const wxString& siteAddress);

// The Include Nutrition option, saved with all settings at once: it holds for later messages
// also when the dialog is cancelled.
void SetIncludeNutrition(CApplicationSettings& settings, bool include);

// The login methods of the options dialog, in the list's order; a method's place is its
// AuthMode value.
inline constexpr const char* kLoginMethods[] = {"No Login Required", "cram-MD5 Method", "AuthLogin Method",
                                                "Plaintext Login"};
inline constexpr int kLoginMethodCount = 4;

// The settings the Email Options dialog edits.
struct CEmailOptions
{
    wxString server;
    wxString address;
    wxString userName;
    wxString password;
    bool keepPassword = false;
    // The chosen login method, -1 when none is chosen.
    int loginMethod = -1;
};

// The options as the settings hold them; an AuthMode outside the list chooses no method.
CEmailOptions ReadEmailOptions(const CApplicationSettings& settings);
// Puts the options into the settings in memory (they are written with the next save). With no
// method chosen AuthMode keeps its value. A password to remember goes to the secret store at
// once; when it cannot be kept the user is told (CApplicationSettings::KeepPasswordOrSaySo).
void ApplyEmailOptions(CApplicationSettings& settings, const CEmailOptions& options, CUserPrompt& prompt);

} // namespace panlark
