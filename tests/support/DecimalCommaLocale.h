#pragma once

#include "support/TempDir.h"

#include <optional>
#include <string>

namespace panlark::test
{

// Puts a locale whose decimal point is a comma (as in a German or French user's locale) into
// effect for numbers (LC_NUMERIC) for as long as the object lives, then restores the previous one.
// Build machines rarely have such a locale installed, so it is compiled into a temporary folder
// with localedef; IsActive() tells whether that worked (a test then skips when it did not).
class CDecimalCommaLocale
{
public:
    CDecimalCommaLocale();
    ~CDecimalCommaLocale();
    CDecimalCommaLocale(const CDecimalCommaLocale&) = delete;
    CDecimalCommaLocale& operator=(const CDecimalCommaLocale&) = delete;

    bool IsActive() const { return m_active; }

private:
    CTempDir m_folder;
    std::string m_previousLocale;
    std::optional<std::string> m_previousLocPath;
    bool m_active = false;
};

} // namespace panlark::test
