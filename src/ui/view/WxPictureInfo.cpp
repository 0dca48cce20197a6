#include "ui/view/WxPictureInfo.h"

#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace panlark
{

namespace
{

void InstallImageHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
}

// A picture held as a toolkit image.
class CWxPicture : public IPicture
{
public:
    explicit CWxPicture(wxImage image) : m_image(std::move(image)) {}

    int GetWidth() const override { return m_image.GetWidth(); }
    int GetHeight() const override { return m_image.GetHeight(); }
    std::string ScaledJpeg(int width, int height) const override
    {
        if (width <= 0 || height <= 0)
            return std::string();
        InstallImageHandlers();
        // A picture that cannot be written is the caller's to report, not a log window's.
        wxLogNull quiet;
        const wxImage scaled = m_image.Scale(width, height, wxIMAGE_QUALITY_BILINEAR);
        wxMemoryOutputStream stream;
        if (!scaled.IsOk() || !scaled.SaveFile(stream, wxBITMAP_TYPE_JPEG))
            return std::string();
        std::string bytes(static_cast<size_t>(stream.GetLength()), '\0');
        stream.CopyTo(bytes.data(), bytes.size());
        return bytes;
    }

private:
    wxImage m_image;
};

} // namespace

int CWxPictureInfo::PictureWidth(const wxString& path)
{
    const std::unique_ptr<IPicture> picture = LoadPicture(path);
    return picture ? picture->GetWidth() : -1;
}

std::unique_ptr<IPicture> CWxPictureInfo::LoadPicture(const wxString& path)
{
    InstallImageHandlers();
    // A file that is not a picture is an answer here (no picture), not an error to show.
    wxLogNull quiet;
    wxImage image;
    if (!wxFileExists(path) || !image.LoadFile(path) || !image.IsOk())
        return nullptr;
    return std::make_unique<CWxPicture>(std::move(image));
}

std::unique_ptr<IPicture> CWxPictureInfo::ClipboardPicture()
{
    wxLogNull quiet;
    wxClipboardLocker clipboard;
    if (!clipboard || !wxTheClipboard->IsSupported(wxDF_BITMAP))
        return nullptr;
    wxBitmapDataObject data;
    if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk())
        return nullptr;
    return std::make_unique<CWxPicture>(data.GetBitmap().ConvertToImage());
}

} // namespace panlark
