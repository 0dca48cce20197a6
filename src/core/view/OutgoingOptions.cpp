/*
 * Fills the mail page's values from the settings and holds the port as text until PortNumber reads
 * it back.
 */
#include "core/view/OutgoingOptions.h"

#include "core/recipe/Quantity.h"
#include "core/settings/ApplicationSettings.h"

#include <cmath>
#include <limits>

namespace panlark
{

void COutgoingOptions::LoadFromSettings(const CApplicationSettings& settings)
{
    LoginRequired = settings.AuthMode != 0;
    Port = wxString::Format("%d", settings.Port);
    UserInfo = settings.UserInfo;
    SMTPMailServer = settings.SMTPMailServer;
    EmailAddr = settings.EmailAddr;
    UserName = settings.UserName;
    SSL = settings.SSL;
}

void COutgoingOptions::UseSsl(bool on)
{
    SSL = on;
    Port = on ? "587" : "25";
}

int COutgoingOptions::PortNumber() const
{
    const double number = std::trunc(ParseQuantity(Port));
    // The range is checked before the cast, since converting a double an int cannot hold is
    // undefined. "1 1/2" gives 1 and "2147483648" gives 0.
    if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

} // namespace panlark
