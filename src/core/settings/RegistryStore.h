#pragma once

#include <wx/string.h>

#include <memory>

class wxConfigBase;

namespace panlark
{

// The store the settings live in. Until one is installed, the user's own store is opened on
// first use: on Windows the product's key of the current user in the registry; elsewhere the
// settings file in the user's configuration folder (SettingsFilePath).
wxConfigBase& RegistryStore();

// Installs a store (not owned) in place of the user's own, for instance a settings file in a
// test's temporary folder; nullptr goes back to the user's own. Returns the one installed before.
wxConfigBase* InstallRegistryStore(wxConfigBase* store);

// Installs a store for the life of a scope and puts the previous one back afterwards.
class CScopedRegistryStore
{
public:
    explicit CScopedRegistryStore(wxConfigBase& store) : m_previous(InstallRegistryStore(&store)) {}
    ~CScopedRegistryStore() { InstallRegistryStore(m_previous); }
    CScopedRegistryStore(const CScopedRegistryStore&) = delete;
    CScopedRegistryStore& operator=(const CScopedRegistryStore&) = delete;

private:
    wxConfigBase* m_previous;
};

// Opens a settings file at the path (it is made by the first write). Values are kept exactly as
// written: no environment variables are expanded.
std::unique_ptr<wxConfigBase> OpenSettingsFile(const wxString& path);

// The user's settings file in the XDG layout: $XDG_CONFIG_HOME (else ~/.config), then
// "panlark/panlark.conf".
wxString SettingsFilePath();

// The program's own data folder of the user in the XDG layout: $XDG_DATA_HOME (else
// ~/.local/share), then "panlark".
wxString UserDataFolder();

// Writes made while one of these lives reach the store's file together when the last one ends,
// in place of one write of the file per value.
class CRegistryWriteBatch
{
public:
    CRegistryWriteBatch();
    ~CRegistryWriteBatch();
    CRegistryWriteBatch(const CRegistryWriteBatch&) = delete;
    CRegistryWriteBatch& operator=(const CRegistryWriteBatch&) = delete;
};

// Makes the writes made so far reach the store's file, unless a write batch is open (then they
// go with the batch). False when the file could not be written.
bool CommitRegistryWrite();

} // namespace panlark
