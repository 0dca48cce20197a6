#pragma once

#include "core/view/PictureInfo.h"

namespace panlark
{

// Reads pictures with the toolkit's image handlers (installed on first use): a file's width, a
// file's picture and the clipboard's.
class CWxPictureInfo : public IPictureInfo
{
public:
    int PictureWidth(const wxString& path) override;
    std::unique_ptr<IPicture> LoadPicture(const wxString& path) override;
    std::unique_ptr<IPicture> ClipboardPicture() override;
};

} // namespace panlark
