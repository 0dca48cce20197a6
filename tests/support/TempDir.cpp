/*
 * Makes a uniquely named folder for a test, turns names inside it into paths, and reads and writes
 * files byte for byte. The folder lives exactly as long as its CTempDir object.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace panlark::test
{

namespace fs = std::filesystem;

CTempDir::CTempDir()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        fs::path candidate = fs::temp_directory_path() / ("panlark-test-" + std::to_string(random()));
        std::error_code error;
        // False also when the folder already exists, so a folder left by another run is never
        // taken over; another number is tried instead.
        if (fs::create_directory(candidate, error))
        {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("could not create a temporary folder");
}

CTempDir::~CTempDir()
{
    // With an error code remove_all reports instead of throwing, which a destructor must not do.
    std::error_code error;
    fs::remove_all(m_path, error);
}

wxString CTempDir::PathText() const
{
    return wxString::FromUTF8(m_path.string());
}

wxString CTempDir::File(const wxString& relative) const
{
    // The name must be relative: joining an absolute path would drop the folder.
    return wxString::FromUTF8((m_path / relative.utf8_string()).string());
}

wxString CTempDir::Write(const wxString& relative, const std::string& bytes) const
{
    fs::path target = m_path / relative.utf8_string();
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return wxString::FromUTF8(target.string());
}

std::string ReadBytes(const wxString& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(fs::path(path.utf8_string()), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace panlark::test
