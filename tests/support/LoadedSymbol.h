#pragma once

#include <dlfcn.h>

namespace panlark::test
{

// A function of a library the program has already loaded, found by its name; null when no loaded
// library has it. The tests reach GTK, cairo and WebKit this way and need none of their headers.
template <typename F>
F LoadedSymbol(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

} // namespace panlark::test
