/*
 * Keeps a single record in the settings, a file's size and time stamp joined to its path, and
 * compares it with the file as it is now.
 */
#include "core/boxes/BoxCheckedWhole.h"

#include "core/files/FileUtils.h"
#include "core/settings/RegistryValues.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace panlark
{

namespace
{

// "<size>|<modification time>|" of the file; empty when it cannot be read.
wxString FileStamp(const wxString& path)
{
    const std::filesystem::path file = ToFsPath(path);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return wxString();
    const auto changed = std::filesystem::last_write_time(file, error);
    if (error)
        return wxString();
    return wxString::Format(
        "%llu|%lld|", static_cast<unsigned long long>(size),
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(changed.time_since_epoch()).count()));
}

wxString Remembered()
{
    wxString text;
    RegReadString(kBoxCheckedWholeSetting, text);
    return text;
}

} // namespace

bool IsBoxKnownWhole(const wxString& path)
{
    const wxString stamp = FileStamp(path);
    // An unreadable file has an empty stamp and is never known whole.
    return !stamp.empty() && Remembered() == stamp + path;
}

void RememberBoxCheck(const wxString& path, bool foundWhole)
{
    const wxString stamp = foundWhole ? FileStamp(path) : wxString();
    // Replaces the record of whichever box was remembered before.
    if (!stamp.empty())
        RegWriteString(kBoxCheckedWholeSetting, stamp + path);
    else if (Remembered().AfterFirst('|').AfterFirst('|') == path)
        RegWriteString(kBoxCheckedWholeSetting, wxString());
}

} // namespace panlark
