#pragma once

#include <wx/string.h>

#include <memory>
#include <string>

namespace panlark
{

// A picture read into memory by the window toolkit's image library.
class IPicture
{
public:
    virtual ~IPicture() = default;

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The picture resampled (bilinear) to the size, as the bytes of a JPEG file; empty when it
    // cannot be made.
    virtual std::string ScaledJpeg(int width, int height) const = 0;
};

// What the recipe pages need of pictures: how wide a picture file is, and a picture of a file or
// of the clipboard to store. Reading an image takes the window toolkit's image library, so the
// window side gives the reader (CWxPictureInfo); the pages themselves stay free of windows.
class IPictureInfo
{
public:
    virtual ~IPictureInfo() = default;

    // The picture's width in pixels; -1 when the file cannot be read as a picture.
    virtual int PictureWidth(const wxString& path) = 0;
    // The picture of a file; null when the file cannot be read as a picture (a reader of widths
    // alone reads none).
    virtual std::unique_ptr<IPicture> LoadPicture(const wxString& path)
    {
        (void)path;
        return nullptr;
    }
    // The picture the clipboard holds; null when it holds none.
    virtual std::unique_ptr<IPicture> ClipboardPicture() { return nullptr; }
};

// Knows no picture: every width is unknown, no file and no clipboard holds one.
class CNoPictureInfo : public IPictureInfo
{
public:
    int PictureWidth(const wxString&) override { return -1; }
};

} // namespace panlark
