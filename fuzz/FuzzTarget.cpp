// One libFuzzer target: the reader named by PANLARK_FUZZ_READER at build time.
#include "FuzzEntries.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// The lookup runs once, on the first call, and later inputs reuse the static pointer; an unknown
// name aborts here instead of being dereferenced as null.
const panlark::fuzz::Reader& TheReader()
{
    static const panlark::fuzz::Reader* reader = panlark::fuzz::FindReader(PANLARK_FUZZ_READER);
    if (!reader)
    {
        std::fprintf(stderr, "no reader named %s\n", PANLARK_FUZZ_READER);
        std::abort();
    }
    return *reader;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    panlark::fuzz::Initialize();
    // Resolves the name now, so a wrong one stops the run before any input.
    TheReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return TheReader().entry(data, size);
}
