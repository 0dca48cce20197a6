/*
 * Turns a setting's number into the name it is stored under, by a switch built from the one list
 * in SettingNames.h.
 */
#include "core/settings/SettingNames.h"

wxString LoadSettingName(unsigned id)
{
    switch (id)
    {
// Each list entry becomes one case: X(105, SMTPMailServer) turns into "case 105: return
// "SMTPMailServer";". The # takes the name exactly as spelled in the list, so that spelling is the
// stored name.
#define PANLARK_SETTING_CASE(number, name)                                                                   \
    case number:                                                                                             \
        return #name;
        // Two entries with the same number would be two equal case labels, so the compiler refuses
        // a number used twice.
        PANLARK_SETTING_NAMES(PANLARK_SETTING_CASE)
#undef PANLARK_SETTING_CASE
    default:
        // The empty name makes the reads and writes of RegistryValues.cpp fail without touching
        // the store.
        return wxString();
    }
}
