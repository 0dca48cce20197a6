#include "ui/view/WxPictureInfo.h"

#include <wx/image.h>
#include <wx/log.h>

namespace panlark
{

int CWxPictureInfo::PictureWidth(const wxString& path)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
    // A file that is not a picture is an answer here (width unknown), not an error to show.
    wxLogNull quiet;
    wxImage image;
    if (!wxFileExists(path) || !image.LoadFile(path))
        return -1;
    return image.GetWidth();
}

} // namespace panlark
