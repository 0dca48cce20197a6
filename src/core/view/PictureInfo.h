#pragma once

#include <wx/string.h>

namespace panlark
{

// The one thing the recipe pages need to know of a picture file: how wide it is. Reading an
// image takes the window toolkit's image library, so the window side gives the reader
// (CWxPictureInfo); the pages themselves stay free of windows.
class IPictureInfo
{
public:
    virtual ~IPictureInfo() = default;

    // The picture's width in pixels; -1 when the file cannot be read as a picture.
    virtual int PictureWidth(const wxString& path) = 0;
};

// Knows no picture: every width is unknown.
class CNoPictureInfo : public IPictureInfo
{
public:
    int PictureWidth(const wxString&) override { return -1; }
};

} // namespace panlark
