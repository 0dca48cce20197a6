#pragma once

// The loader of the handheld's desktop-to-device database filter, one per process. No such
// synchronisation library exists on this platform, so none is loaded: every transfer returns the
// error of the failed load, and the caller tells the user the transfer is not available.
class CAdoFiltr
{
public:
    // The error a transfer returns: the filter's library was not found.
    static constexpr long kLibraryNotFound = 126;

    // The loader, made on first use and kept; it holds nothing that changes afterwards.
    static CAdoFiltr* GetInstance();

    virtual ~CAdoFiltr() = default;
    CAdoFiltr(const CAdoFiltr&) = delete;
    CAdoFiltr& operator=(const CAdoFiltr&) = delete;

    // Copies a desktop file into a database of the device, or back. 0 when done; otherwise the
    // stored error of the load (always so here).
    long DesktopToDevice(const char* desktopPath, const char* tableList, bool sync, int overwrite,
                         const char* devicePath) const;
    long DeviceToDesktop(const char* desktopPath, const char* tableList, bool sync, int overwrite,
                         const char* devicePath) const;

private:
    CAdoFiltr() = default;

    // The error of the load, which never finds the library here.
    long m_loadError = kLibraryNotFound;
};
