#pragma once

#include "core/view/GeneralOptions.h"
#include "core/view/OutgoingOptions.h"

#include <vector>

class CAppContext;
class CApplicationSettings;

namespace panlark
{

// What the options sheet's pages hold during one run of the sheet: copies of the settings,
// taken when it opens, so that edits cancelled do not carry over to the next run.
struct COptionsValues
{
    CGeneralOptions general;
    COutgoingOptions outgoing;
    // The Recipe Themes page's theme, 0 to 7.
    int theme = 0;

    void LoadFromSettings(const CApplicationSettings& settings);
};

// The sheet's OK: the pages' values into the settings (the mail account, the General values,
// the startup box, then the login), the windows told of the change (the keyword menu), every
// setting saved, and the current recipe shown again when metric display or the theme changed.
// The theme is taken before the save, so that it is on disk at once. A login keeps the method
// the user chose elsewhere and is a plain login otherwise; a password typed is remembered.
// Returns whether the recipe was shown again.
bool ApplyOptions(CAppContext& context, const COptionsValues& values);

// The web view's favourite addresses as its address box lists them: URL1 to URL5 in order,
// trimmed, the empty ones left out.
std::vector<wxString> FavoriteAddresses(const CApplicationSettings& settings);

} // namespace panlark
