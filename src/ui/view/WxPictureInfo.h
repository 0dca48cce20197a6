#pragma once

#include "core/view/PictureInfo.h"

namespace panlark
{

// Reads a picture's width with the toolkit's image handlers (installed on first use).
class CWxPictureInfo : public IPictureInfo
{
public:
    int PictureWidth(const wxString& path) override;
};

} // namespace panlark
