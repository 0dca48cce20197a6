#pragma once

// How the benchmarks print a figure, so that none prints as nothing: a time too short for its unit
// is given in a smaller one, while a real zero stays a zero that a reader (and the smoke test)
// sees.

#include <cstdio>
#include <string>

namespace bench
{

// A time in the unit that shows it with two or three figures: "2.35 s", "41.2 ms", "380.0 µs",
// "120 ns". A time of no length at all is "0.0 s".
inline std::string TimeText(double seconds)
{
    char text[32];
    if (seconds <= 0.0)
        return "0.0 s";
    if (seconds >= 1.0)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.1f \u00b5s", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    return text;
}

// The same for a time in milliseconds.
inline std::string MillisecondsText(double milliseconds)
{
    return TimeText(milliseconds / 1000.0);
}

} // namespace bench
