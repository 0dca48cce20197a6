#include "support/DecimalCommaLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace panlark::test
{

namespace
{

const char* const kLocaleName = "xx_XX.UTF-8";

// Only the number category matters; the character classes are those of the "C" locale.
const char* const kDefinition = "LC_CTYPE\n"
                                "copy \"POSIX\"\n"
                                "END LC_CTYPE\n"
                                "LC_NUMERIC\n"
                                "decimal_point \"<U002C>\"\n"
                                "thousands_sep \"<U002E>\"\n"
                                "grouping 3;3\n"
                                "END LC_NUMERIC\n";

} // namespace

CDecimalCommaLocale::CDecimalCommaLocale()
{
    m_previousLocale = std::setlocale(LC_NUMERIC, nullptr);
    if (const char* locPath = std::getenv("LOCPATH"))
        m_previousLocPath = locPath;

    const std::string source = m_folder.Write("comma.def", kDefinition).utf8_string();
    const std::string target = (m_folder.Path() / kLocaleName).string();
    // localedef warns about the categories left out and says so in its exit code, so success is
    // judged by the locale taking effect.
    const std::string command = "localedef -c -i '" + source + "' -f UTF-8 '" + target + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1)
        return;
    setenv("LOCPATH", m_folder.Path().c_str(), 1);
    m_active = std::setlocale(LC_NUMERIC, kLocaleName) != nullptr &&
               std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

CDecimalCommaLocale::~CDecimalCommaLocale()
{
    std::setlocale(LC_NUMERIC, m_previousLocale.c_str());
    if (m_previousLocPath)
        setenv("LOCPATH", m_previousLocPath->c_str(), 1);
    else
        unsetenv("LOCPATH");
}

} // namespace panlark::test
