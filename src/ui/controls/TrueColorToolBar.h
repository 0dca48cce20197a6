#pragma once

#include <wx/toolbar.h>

// The main window's toolbar: its button images come from full-colour strips, one image per button
// of the given width, side by side in button order (separators take none).
class CTrueColorToolBar : public wxToolBar
{
public:
    enum class ImageKind
    {
        Normal,
        Hot,
        Disabled,
    };

    CTrueColorToolBar() = default;
    CTrueColorToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTB_DEFAULT_STYLE)
        : wxToolBar(parent, id, pos, size, style)
    {
    }

    // Normal and hot images, and the disabled ones unless disabledId is 0 (the toolkit then greys
    // the normal ones). False when a strip cannot be had.
    bool LoadTrueColorToolBar(int buttonWidth, int normalId, int hotId, int disabledId);
    // The images of one kind from the strip with that bitmap id. The toolkit draws the hover look
    // itself, so hot images are checked and kept for nothing else.
    bool SetTrueColorImageList(ImageKind kind, int bitmapId, int buttonWidth);
};
