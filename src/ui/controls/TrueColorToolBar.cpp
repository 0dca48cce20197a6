/*
 * Cuts a bitmap strip into equal images and hands them to the toolbar's tools in order. The tools
 * must already be on the bar, as only those present get an image.
 */
#include "ui/controls/TrueColorToolBar.h"

#include "ui/controls/ResourceArt.h"

#include <wx/image.h>

bool CTrueColorToolBar::LoadTrueColorToolBar(int buttonWidth, int normalId, int hotId, int disabledId)
{
    // The first strip that fails ends the loading; images already set by an earlier strip stay.
    if (!SetTrueColorImageList(ImageKind::Normal, normalId, buttonWidth) ||
        !SetTrueColorImageList(ImageKind::Hot, hotId, buttonWidth))
        return false;
    if (disabledId == 0)
        return true;
    return SetTrueColorImageList(ImageKind::Disabled, disabledId, buttonWidth);
}

bool CTrueColorToolBar::SetTrueColorImageList(ImageKind kind, int bitmapId, int buttonWidth)
{
    if (buttonWidth <= 0)
        return false;
    wxBitmap strip = panlark::ResourceBitmap(bitmapId);
    if (!strip.IsOk())
        return false;
    // Whole images only: a strip 100 wide with buttons of 16 gives 6, and the last 4 pixels are
    // unused.
    const int count = strip.GetWidth() / buttonWidth;
    if (count <= 0)
        return false;
    if (!strip.HasAlpha() && !strip.GetMask())
    {
        // A strip without transparency: its lower-left pixel's colour is the background.
        wxImage image = strip.ConvertToImage();
        const int y = image.GetHeight() - 1;
        image.SetMaskColour(image.GetRed(0, y), image.GetGreen(0, y), image.GetBlue(0, y));
        strip = wxBitmap(image);
    }
    if (kind == ImageKind::Hot)
        return true;

    int image = 0;
    // Only a tool that takes an image advances the index, so button, separator, button use images
    // 0 and 1. Tools beyond the strip's last image are left as they are.
    for (size_t pos = 0; pos < GetToolsCount() && image < count; ++pos)
    {
        const wxToolBarToolBase* tool = GetToolByPos(static_cast<int>(pos));
        if (!tool || tool->IsSeparator())
            continue;
        const wxBitmap bitmap =
            strip.GetSubBitmap(wxRect(image * buttonWidth, 0, buttonWidth, strip.GetHeight()));
        if (kind == ImageKind::Normal)
            SetToolNormalBitmap(tool->GetId(), bitmap);
        else
            SetToolDisabledBitmap(tool->GetId(), bitmap);
        ++image;
    }
    return true;
}
