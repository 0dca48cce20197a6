/*
 * Keeps named secrets as items of the desktop's secret service. Store, Lookup and Remove find an
 * item by the shared schema plus its "name" attribute, so all three must pass the same name. Each
 * call blocks until the service answers.
 */
#include "ui/settings/LibsecretStore.h"

#include <libsecret/secret.h>

namespace panlark
{

namespace
{

const SecretSchema* Schema()
{
    static const SecretSchema schema = []
    {
        // Value-initialised, so the entries after the first stay null and end the attribute list.
        SecretSchema made{};
        made.name = "com.quillharbor.Panlark";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// The service's error is dropped: it tells nothing the caller can act on, and nothing about a
// secret may reach a log.
bool Succeeded(GError* error)
{
    if (!error)
        return true;
    g_error_free(error);
    return false;
}

} // namespace

bool CLibsecretStore::Store(const wxString& name, const wxString& secret)
{
    GError* error = nullptr;
    const wxString label = "Panlark " + name;
    // Storing under a name already present replaces its secret. The cast is needed because a
    // variadic call cannot take the buffer object, which lives until the call returns.
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.utf8_str(),
                                                       secret.utf8_str(), nullptr, &error, "name",
                                                       static_cast<const char*>(name.utf8_str()), nullptr);
    // Succeeded goes first so that the error is freed in either case.
    return Succeeded(error) && stored;
}

std::optional<wxString> CLibsecretStore::Lookup(const wxString& name)
{
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "name",
                                               static_cast<const char*>(name.utf8_str()), nullptr);
    // A name not found gives null without an error.
    if (!Succeeded(error) || !found)
    {
        secret_password_free(found);
        return std::nullopt;
    }
    wxString secret = wxString::FromUTF8(found);
    secret_password_free(found);
    return secret;
}

bool CLibsecretStore::Remove(const wxString& name)
{
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "name", static_cast<const char*>(name.utf8_str()),
                               nullptr);
    // Removing an absent name also counts as success, as only an error gives false.
    return Succeeded(error);
}

} // namespace panlark
