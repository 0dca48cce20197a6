// Runs one reader's fuzz entry on every file of the folders and files named: the corpus and the
// inputs that once found a fault. A fault (a wxWidgets assertion among them) aborts, so CTest
// reports the run as failed; the file being read is printed first.
#include "FuzzEntries.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: fuzz_replay READER [FILE|FOLDER]...\n");
        return 2;
    }
    const panlark::fuzz::Reader* reader = panlark::fuzz::FindReader(argv[1]);
    if (!reader)
    {
        std::fprintf(stderr, "no reader named %s\n", argv[1]);
        return 2;
    }
    panlark::fuzz::Initialize();

    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i)
    {
        const fs::path path = argv[i];
        if (fs::is_directory(path))
        {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        else if (fs::is_regular_file(path))
            files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    // The empty input too, which no file stands for.
    reader->entry(nullptr, 0);
    for (const fs::path& file : files)
    {
        std::fprintf(stderr, "%s\n", file.c_str());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        reader->entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs read\n", reader->name, files.size() + 1);
    return 0;
}
