#pragma once

#include "core/files/FileUtils.h"

#include <wx/string.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace panlark::test
{

// The names in the box's folder that begin with the box's file name and ".gen": the copies an
// upgrade keeps of it, and what a write of one left behind.
inline std::vector<std::string> KeptCopies(const wxString& box)
{
    namespace fs = std::filesystem;
    const fs::path path = ToFsPath(box);
    const std::string start = path.filename().string() + ".gen";
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().starts_with(start))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace panlark::test
