/*
 * Reads and writes single stored values through thin layers. RegistryInt and RegistryString cache
 * a value and call the functions that take a number; these get the name from LoadSettingName and
 * call the functions that take a name, which turn it into a store path and use RegistryStore(). A
 * failed read travels back as false until a getter puts the default in its place. A successful
 * write ends in CommitRegistryWrite, so outside a write batch each value flushes the store by
 * itself; code that writes many values should hold a CRegistryWriteBatch.
 */
#include "core/settings/RegistryValues.h"

#include "core/settings/RegistryStore.h"
#include "core/settings/SettingNames.h"

#include <wx/config.h>

namespace
{

// Where a value name lies in the store: its subkeys below the product key as groups, then the
// bare name. Empty for a name without a bare part.
wxString StorePath(const wxString& name)
{
    // The product key serves only as a known prefix that is cut off again: the store is already
    // opened at the program's own place. With "Grid\Main\Width" the key path grows by
    // "\Grid\Main", which becomes the groups "/Grid/Main" and the result "/Grid/Main/Width"; a
    // plain "Port" gives "/Port". The leading slash makes the path absolute, so the store's
    // current group does not matter.
    const wxString productKey = panlark::kProductKey;
    wxString keyPath = productKey;
    const wxString bare = SplitRegistryValueName(name, keyPath);
    if (bare.empty())
        return wxString();
    wxString groups = keyPath.Mid(productKey.length());
    groups.Replace("\\", "/");
    return groups + "/" + bare;
}

} // namespace

// Appends to keyPath rather than setting it, so the caller must put the parent key there first.
// Without a backslash in the name keyPath stays as it was and the whole name comes back; a name
// that ends in a backslash gives an empty bare name, which StorePath turns into an empty path.
wxString SplitRegistryValueName(const wxString& valueName, wxString& keyPath)
{
    const size_t last = valueName.rfind('\\');
    if (last == wxString::npos)
        return valueName;
    if (!keyPath.EndsWith("\\"))
        keyPath += "\\";
    keyPath += valueName.Left(last);
    return valueName.Mid(last + 1);
}

bool RegReadString(const wxString& name, wxString& text)
{
    const wxString path = StorePath(name);
    // Read into a local first, so that the caller's text is untouched when the read fails. A
    // stored empty text counts as found and is not replaced by a default.
    wxString value;
    if (path.empty() || !panlark::RegistryStore().Read(path, &value))
        return false;
    text = value;
    return true;
}

bool RegReadDword(const wxString& name, uint32_t& value)
{
    const wxString path = StorePath(name);
    long number = 0;
    if (path.empty() || !panlark::RegistryStore().Read(path, &number))
        return false;
    // A 32-bit value, written signed or unsigned.
    const long long wide = number;
    // A long may hold 64 bits, so the range is checked before the cast would cut it. Both -1 and
    // 4294967295 pass and give the same 32 bits; 4294967296 is refused, and GetRegistryInt then
    // returns its default.
    if (wide < INT32_MIN || wide > static_cast<long long>(UINT32_MAX))
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

bool RegWriteString(const wxString& name, const wxString& text)
{
    const wxString path = StorePath(name);
    if (path.empty() || !panlark::RegistryStore().Write(path, text))
        return false;
    // Inside an open write batch this is true as soon as the store has taken the value; whether
    // the file could be written is not known until the batch ends.
    return panlark::CommitRegistryWrite();
}

bool RegWriteDword(const wxString& name, uint32_t value)
{
    const wxString path = StorePath(name);
    // Goes through int32_t so that the number fits a long of 32 bits as well: 4294967295 is stored
    // as -1, which RegReadDword turns back into 4294967295.
    if (path.empty() || !panlark::RegistryStore().Write(path, static_cast<long>(static_cast<int32_t>(value))))
        return false;
    return panlark::CommitRegistryWrite();
}

bool panlark::DeleteRegistryValue(const wxString& name)
{
    const wxString path = StorePath(name);
    if (path.empty())
        return false;
    wxConfigBase& store = RegistryStore();
    // A value that is not there counts as deleted, and the store is not flushed for it.
    if (!store.HasEntry(path))
        return true;
    // The false keeps a group in place even when its last value goes.
    return store.DeleteEntry(path, false) && CommitRegistryWrite();
}

uint32_t GetRegistryInt(unsigned nameId, uint32_t defaultValue)
{
    uint32_t value = 0;
    // A number that names no setting has an empty name, hence an empty path, and so gives the
    // default as well.
    return RegReadDword(LoadSettingName(nameId), value) ? value : defaultValue;
}

void SetRegistryInt(unsigned nameId, uint32_t value)
{
    RegWriteDword(LoadSettingName(nameId), value);
}

wxString GetRegistryString(unsigned nameId, const wxString& defaultValue)
{
    wxString text;
    return RegReadString(LoadSettingName(nameId), text) ? text : defaultValue;
}

void SetRegistryString(unsigned nameId, const wxString& text)
{
    RegWriteString(LoadSettingName(nameId), text);
}

uint32_t RegistryInt::Read(uint32_t defaultValue)
{
    // The default is cached but not stored; a Write() that follows would store it.
    m_value = GetRegistryInt(m_nameId, defaultValue);
    return m_value;
}

void RegistryInt::Write()
{
    SetRegistryInt(m_nameId, m_value);
}

wxString RegistryString::Read(const wxString& defaultValue)
{
    m_value = GetRegistryString(m_nameId, defaultValue);
    return m_value;
}

void RegistryString::Write()
{
    SetRegistryString(m_nameId, m_value);
}
