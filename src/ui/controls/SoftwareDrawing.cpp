#include "ui/controls/SoftwareDrawing.h"

#include <wx/utils.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace panlark
{

namespace
{

bool HasGpuRenderNode()
{
#ifdef __linux__
    std::error_code error;
    for (const auto& device : std::filesystem::directory_iterator("/dev/dri", error))
        if (device.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
#else
    return true;
#endif
}

// Sets the variable to the value where no GPU draws, unless the user set it. True when set here.
bool SetWithoutGpu(const char* variable, const char* value)
{
    return !wxGetEnv(variable, nullptr) && !HasGpuRenderNode() && wxSetEnv(variable, value);
}

} // namespace

bool SkipToolkitGlWithoutGpu()
{
    return SetWithoutGpu("GDK_GL", "disable");
}

void EndToolkitGlChoice()
{
    wxUnsetEnv("GDK_GL");
}

void DrawPagesInSoftwareWithoutGpu()
{
    SetWithoutGpu("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
}

} // namespace panlark
