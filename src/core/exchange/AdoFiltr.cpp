/*
 * Hands out one process-wide object whose two transfers ignore their arguments and return the
 * stored error.
 */
#include "core/exchange/AdoFiltr.h"

CAdoFiltr* CAdoFiltr::GetInstance()
{
    static CAdoFiltr instance;
    return &instance;
}

long CAdoFiltr::DesktopToDevice(const char*, const char*, bool, int, const char*) const
{
    return m_loadError;
}

long CAdoFiltr::DeviceToDesktop(const char*, const char*, bool, int, const char*) const
{
    return m_loadError;
}
