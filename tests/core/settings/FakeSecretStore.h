#pragma once

#include "core/settings/SecretStore.h"

#include <map>

namespace panlark::test
{

// A secret store in memory. With `running` false it acts as a desktop without a secret
// service: every call fails and nothing is kept.
class CFakeSecretStore : public CSecretStore
{
public:
    bool Store(const wxString& name, const wxString& secret) override
    {
        ++calls;
        if (!running)
            return false;
        secrets[name] = secret;
        return true;
    }
    std::optional<wxString> Lookup(const wxString& name) override
    {
        ++calls;
        auto found = secrets.find(name);
        if (!running || found == secrets.end())
            return std::nullopt;
        return found->second;
    }
    bool Remove(const wxString& name) override
    {
        ++calls;
        if (!running)
            return false;
        secrets.erase(name);
        return true;
    }

    bool running = true;
    std::map<wxString, wxString> secrets;
    int calls = 0;
};

} // namespace panlark::test
