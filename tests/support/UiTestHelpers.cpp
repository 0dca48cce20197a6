#include "support/UiTestHelpers.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace panlark::test
{

void PumpEvents(int milliseconds)
{
    wxStopWatch watch;
    do
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

bool SaveScreenshot(wxWindow* window, const wxString& pngPath)
{
    if (!window || !window->IsShownOnScreen())
        return false;
    PumpEvents(200);
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetWidth(), rect.GetHeight());
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    return bitmap.ConvertToImage().SaveFile(pngPath, wxBITMAP_TYPE_PNG);
}

} // namespace panlark::test
