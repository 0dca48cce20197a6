#pragma once

#include <wx/string.h>

#include <cstdint>

// The settings' stored values, each named by its number (SettingNames.h), in the store of
// RegistryStore.h. A value name may hold backslashes: the part before the last one names a
// subkey below the product key, the rest the value. Nothing here shows or logs anything: a value
// that cannot be read gives its default, one that cannot be written is lost.
//
// On this platform any number of characters is stored; the old limit of 255 is not kept, so a
// long path is never dropped for its length.

// The bare value name; the subkey part, if any, is appended to keyPath (with one backslash).
wxString SplitRegistryValueName(const wxString& valueName, wxString& keyPath);

// Reading and writing one value by name; true on success. A read never creates anything; a
// write creates every missing subkey of the name.
bool RegReadString(const wxString& name, wxString& text);
bool RegReadDword(const wxString& name, uint32_t& value);
bool RegWriteString(const wxString& name, const wxString& text);
bool RegWriteDword(const wxString& name, uint32_t value);

namespace panlark
{
// Removes one value; true when it is gone afterwards.
bool DeleteRegistryValue(const wxString& name);
} // namespace panlark

// The same by the value name's number; the getters give the default when the value cannot be
// read.
uint32_t GetRegistryInt(unsigned nameId, uint32_t defaultValue);
void SetRegistryInt(unsigned nameId, uint32_t value);
wxString GetRegistryString(unsigned nameId, const wxString& defaultValue);
void SetRegistryString(unsigned nameId, const wxString& text);

// One stored value, built for a single access and dropped afterwards.
class RegistryVar
{
public:
    explicit RegistryVar(unsigned nameId) : m_nameId(nameId) {}
    virtual ~RegistryVar() = default;

    // Stores the cached value; the outcome is not reported.
    virtual void Write() = 0;

protected:
    unsigned m_nameId;
};

// A whole number, stored as 32 bits (callers that want a signed number cast it).
class RegistryInt : public RegistryVar
{
public:
    explicit RegistryInt(unsigned nameId, uint32_t value = 0) : RegistryVar(nameId), m_value(value) {}

    // The stored number, or the default when there is none; either way it is cached.
    uint32_t Read(uint32_t defaultValue);
    void Write() override;

    uint32_t m_value;
};

// A text.
class RegistryString : public RegistryVar
{
public:
    explicit RegistryString(unsigned nameId) : RegistryVar(nameId) {}

    // The stored text, or the default when there is none; either way it is cached.
    wxString Read(const wxString& defaultValue = wxString());
    void Write() override;

    wxString m_value;
};
