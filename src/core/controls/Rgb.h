#pragma once

namespace panlark
{

// A colour as three bytes, for code that has no window toolkit.
struct Rgb
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

} // namespace panlark
