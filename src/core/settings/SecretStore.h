#pragma once

#include <wx/string.h>

#include <optional>

namespace panlark
{

// Where the program keeps a secret (the e-mail password) beyond the run: the desktop's secret
// service. The core only sees this interface; the program installs the desktop's
// implementation. A secret never goes to the settings file or to a log.
class CSecretStore
{
public:
    virtual ~CSecretStore() = default;

    // Keeps the secret under the name, replacing what was kept there; false when no secret
    // service took it.
    virtual bool Store(const wxString& name, const wxString& secret) = 0;
    // The secret kept under the name; nothing when none is kept or no service answers.
    virtual std::optional<wxString> Lookup(const wxString& name) = 0;
    // Forgets the secret kept under the name; false when no service answered.
    virtual bool Remove(const wxString& name) = 0;
};

} // namespace panlark
