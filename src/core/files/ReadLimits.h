#pragma once

#include <cstddef>
#include <cstdint>

namespace panlark
{

// The most the readers of recipe files take from one file, a line, a recipe or a document. Files
// come from anywhere (mail, the web, a disk someone handed over): a file without line ends or
// without a recipe's end, or a device that never ends, must not fill the memory or hold the
// program for ever. The sizes lie far above anything a recipe program has written. Bytes are
// counted as they are read, never taken from the size the system reports, which a growing file
// or a device belies. Tests lower them; the program uses the defaults.
struct CReadLimits
{
    // A file read a line or a recipe at a time (the text formats, MasterCook XML, a collection of
    // exchange recipes) and pasted text, which its readers read so: a hundred thousand recipes take
    // about 100 MB, so a gigabyte is no collection anyone wrote. What was read before the cap is
    // kept and the report names the file and the limit.
    std::uint64_t fileBytes = std::uint64_t(1) << 30;
    // One line: a recipe's longest paragraph is a few kilobytes. A longer line is cut at the cap
    // and named (recipe and line number) in the report; the rest of it is skipped, not held.
    std::size_t lineBytes = std::size_t(64) << 10;
    // One recipe's text, from its title to its end: a recipe whose end is missing is refused once
    // it passes the cap, and named, instead of swallowing the rest of the file.
    std::size_t recipeBytes = std::size_t(1) << 20;
    // A document read whole (an exchange file of one recipe, a shopping list, a web page): it is
    // parsed as one tree, which takes several times its size.
    std::size_t documentBytes = std::size_t(16) << 20;
    // A damaged recipe box read page by page for what is left of it, and so its -wal file: a
    // million recipes take about a gigabyte.
    std::uint64_t boxBytes = std::uint64_t(64) << 30;
};

// The limits the program reads with.
inline constexpr CReadLimits kReadLimits{};

} // namespace panlark
