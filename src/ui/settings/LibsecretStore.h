#pragma once

#include "core/settings/SecretStore.h"

namespace panlark
{

// The secret store of the desktop's secret service (GNOME Keyring, KWallet ...) through
// libsecret. Secrets go to the user's default collection, labelled so that the user can find
// them in the desktop's password manager. Where no secret service runs, every call fails
// and nothing is kept.
class CLibsecretStore : public CSecretStore
{
public:
    bool Store(const wxString& name, const wxString& secret) override;
    std::optional<wxString> Lookup(const wxString& name) override;
    bool Remove(const wxString& name) override;
};

} // namespace panlark
