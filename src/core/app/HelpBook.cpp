/*
 * Derives two candidate paths from the program file's location and returns the first that is a
 * regular file.
 */
#include "core/app/HelpBook.h"

#include "core/files/FileUtils.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace panlark
{

wxString FindHelpBook(const wxString& programPath)
{
    if (programPath.empty())
        return wxString();
    const fs::path programFolder = ToFsPath(programPath).parent_path();
    for (const fs::path& candidate : {programFolder / kHelpBookFileName,
                                      programFolder.parent_path() / "share" / "panlark" / kHelpBookFileName})
    {
        // This overload reports failure through error instead of throwing, so a folder that cannot
        // be read counts as a miss.
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return FromFsPath(candidate.lexically_normal());
    }
    return wxString();
}

} // namespace panlark
