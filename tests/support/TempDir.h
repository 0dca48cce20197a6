#pragma once

#include <wx/string.h>

#include <filesystem>

namespace panlark::test
{

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class CTempDir
{
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    wxString PathText() const;
    // A path inside the folder (nothing is created).
    wxString File(const wxString& relative) const;
    // Writes bytes to a file inside the folder, creating its parent folders; returns its path.
    wxString Write(const wxString& relative, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// Reads a file's bytes as they are.
std::string ReadBytes(const wxString& path);

} // namespace panlark::test
