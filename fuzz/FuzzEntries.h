#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The entry points of the recipe file readers for fuzzing: each takes a file's bytes through the
// decoding and the reader the import uses and checks every record it completes. A fault found is
// a crash (abort), which both the fuzzer and the replay program report.
namespace panlark::fuzz
{

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Reader
{
    const char* name;   // the target's name: fuzz_<name>, FuzzReplay.<name>
    const char* corpus; // its folder under tests/fixtures
    Entry entry;
};

// Every reader, in a fixed order.
const Reader* Readers(std::size_t* count);
// The reader of that name; nullptr when there is none.
const Reader* FindReader(std::string_view name);

// Sets up what the entries need once per process (wxWidgets, and for the shopping list a database
// in a temporary folder, removed at exit). A wxWidgets assertion from then on is a fault.
void Initialize();

} // namespace panlark::fuzz
