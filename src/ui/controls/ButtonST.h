#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/sound.h>

#include <functional>
#include <memory>

class CXInfoTip;

// The push button the program's windows use in place of plain buttons: it draws itself with an
// image beside or above its caption, its own colours for the normal, hovered or pressed and
// focused states, a flat look that shows a raised border only under the mouse, and an optional
// check-box behaviour (a checked button draws pressed and shows its first image), a cursor and
// sounds of its own, and a pop-up menu or a web address opened by a click. A click sends
// wxEVT_BUTTON with the button's id, in check-box mode after the check state flipped, after the
// menu was closed or the address opened.
class CButtonST : public wxControl
{
public:
    // Results of the setters.
    enum Result
    {
        Done = 0,
        BadImage = 1,
        MaskFailed = 2,
        BadColorIndex = 3,
        BadAlignment = 4,
        BadArgument = 5,
        BadPressedStyle = 6,
    };
    // The six colours.
    enum ColorIndex
    {
        HotBackground = 0, // while pressed or hovered
        HotText = 1,
        NormalBackground = 2,
        NormalText = 3,
        FocusBackground = 4,
        FocusText = 5,
        ColorCount = 6,
    };
    enum Alignment
    {
        ImageLeft = 0,
        ImageAbove = 1,
        ImageRight = 2,
        ImageOverlap = 3,
    };
    // A second image given as one of these is made from the first one.
    static constexpr int GreyCopy = -2;
    static constexpr int DarkerCopy = -3;

    // Out of line: the tip is a class this header only names.
    CButtonST();
    CButtonST(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // The images by the program's bitmap ids (the first is shown pressed or hovered, the second
    // otherwise); secondId 0 means one image, GreyCopy or DarkerCopy a copy of the first. Pixels of
    // the transparent colour are not drawn (an invalid colour: the bitmap's own transparency).
    int SetBitmaps(int firstId, const wxColour& transparent1, int secondId = 0,
                   const wxColour& transparent2 = wxNullColour);
    int SetBitmaps(const wxBitmap& first, const wxColour& transparent1, const wxBitmap& second = wxNullBitmap,
                   const wxColour& transparent2 = wxNullColour, int secondCopy = 0);

    // Icons in place of bitmaps, kept as they are (their own transparency); the same choice of the
    // second image. An invalid first icon leaves the button without images (BadImage).
    int SetIcons(const wxIcon& first, const wxIcon& second = wxNullIcon, int secondCopy = 0);
    // By the program's picture ids, at the given sizes (0 x 0: the picture's own).
    int SetIcons(int firstId, int cx1, int cy1, int secondId = 0, int cx2 = 0, int cy2 = 0);
    // Margins 0 and the button's size that of its first image.
    int FitToImage();

    int SetImageAlignment(int alignment, bool repaint = true);
    // 0: image and caption move by (1, 1) while pressed; 1: by (0, 2).
    int SetPressedOffsetStyle(int style, bool repaint = true);
    int SetFlat(bool flat, bool repaint = true);
    int SetDrawBorder(bool drawBorder, bool repaint = true);
    int SetFlatFocus(bool flatFocus, bool repaint = true);
    // The check-box behaviour (a check-box style of the button it replaces).
    void SetCheckBoxMode(bool checkBox);
    bool IsCheckBoxMode() const { return m_checkBoxMode; }
    // Check-box mode only: the check state becomes (check != 0).
    int SetCheck(int check, bool repaint = true);
    int GetCheck() const { return m_check; }

    int ResetColors(bool repaint = true);
    int SetColor(int index, const wxColour& colour, bool repaint = true);
    int GetColor(int index, wxColour* colour) const;
    // Brightens or darkens one colour by -255..255, keeping its channels' differences.
    int ShiftColor(int index, int amount, bool repaint = true);

    // A NULL or empty text changes nothing.
    int SetTooltipText(const wxString& text, bool activate = true);
    int EnableTooltip(bool enable);
    // The tooltip comes up as the program's balloon (CXInfoTip) pointing at the pointer, rather
    // than as the desktop's plain tooltip.
    int UseBalloonTooltip();
    bool UsesBalloonTooltip() const { return m_balloonTooltip; }
    // The balloon while it is used (null before the first hover).
    const CXInfoTip* GetBalloon() const { return m_balloon.get(); }

    // Hover is tracked also while none of the program's windows is active (the default).
    void SetTrackWhenInactive(bool track) { m_trackWhenInactive = track; }
    // The cursor shown over the button; wxCURSOR_NONE (or an invalid cursor) for the default one.
    int SetHoverCursor(wxStockCursor cursor, bool repaint = true);
    int SetHoverCursor(const wxCursor& cursor, bool repaint = true);
    const wxCursor& GetHoverCursor() const { return m_hoverCursor; }

    // The sound played when the pointer comes over the button (onClick false) or on a click: a
    // sound of the program's own by name (resource true) or a sound file; empty for none. Played
    // while the program goes on when async, else before it does.
    int SetSound(const wxString& sound, bool resource, bool onClick, bool async = true);

    // The menu a click pops up below the button (the button owns it; null for none); the chosen
    // item's command (wxEVT_MENU with its id) goes to owner. The button draws pressed while the
    // menu is up.
    int AttachMenu(wxMenu* menu, wxWindow* owner, bool repaint = true);
    // Told before the menu pops up: target gets an event of that type with the menu as its client
    // data and data as its extra long, so that it can set the menu's items.
    int SetMenuNotify(wxEvtHandler* target, wxEventType type, long data = 0);
    bool IsMenuShown() const { return m_menuShown; }

    // The address a click opens when no menu is attached (at most 259 characters; empty for
    // none), through the opener: the desktop's browser unless a test gives its own.
    int SetLinkUrl(const wxString& url);
    const wxString& GetLinkUrl() const { return m_linkUrl; }
    using LinkOpener = std::function<bool(const wxString& url)>;
    void SetLinkOpener(LinkOpener opener) { m_linkOpener = std::move(opener); }

    // Paint the parent's background under the button instead of filling it: the copy of the
    // parent's pixels CaptureBackground took, else the parent's colour. Drops that copy.
    using wxControl::SetTransparent;
    int SetTransparent(bool repaint);
    bool IsTransparentMode() const { return m_transparent; }
    // Transparent mode only: copies the button's area of the parent's drawing in dc (the client
    // size, at the button's place in its parent) as what the button paints under itself.
    // BadArgument when not transparent or without a dc.
    int CaptureBackground(wxDC* dc);

    void SetDefaultButton(bool isDefault) { m_defaultButton = isDefault; }
    bool IsDefaultButton() const { return m_defaultButton; }

    // What the drawing shows now (for the window tests).
    bool IsHovered() const { return m_mouseOver; }
    bool ShowsFirstImage() const;
    const wxBitmap& GetImage(int which) const { return m_images[which == 0 ? 0 : 1]; }

    bool AcceptsFocus() const override { return IsEnabled(); }
    bool Enable(bool enable = true) override;
    ~CButtonST() override;

protected:
    wxSize DoGetBestClientSize() const override;

    // The drawing steps, in order.
    virtual void PaintBackground(wxDC& dc, wxRect& rect);
    virtual void PaintBorder(wxDC& dc, const wxRect& rect);
    virtual void PaintImage(wxDC& dc, bool hasCaption, const wxRect& rect, wxRect& captionRect);
    virtual void PaintCaption(wxDC& dc, const wxString& text, wxRect captionRect);

private:
    void Init();
    void Repaint(bool repaint);
    bool IsDrawnPressed() const;
    void Click();
    void ShowMenu();
    void PlaySound(int which);
    void SetHover(bool hover);

    void OnPaint(wxPaintEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    int m_marginX = 3;
    int m_marginY = 3;
    wxPoint m_pressedOffset{1, 1};
    bool m_flat = true;
    bool m_mouseOver = false;
    bool m_transparent = false;
    bool m_mouseDown = false; // the left button went down on the button and is still held
    bool m_defaultButton = false;
    bool m_checkBoxMode = false;
    int m_alignment = ImageLeft;
    bool m_drawBorder = true;
    bool m_flatFocus = false;
    wxColour m_colors[ColorCount];
    int m_check = 0;
    wxString m_tooltip;
    wxBitmap m_images[2]; // first: pressed or hovered; second: otherwise (may be invalid)
    bool m_trackWhenInactive = true;
    bool m_balloonTooltip = false;
    std::unique_ptr<CXInfoTip> m_balloon;
    wxCursor m_hoverCursor;
    wxBitmap m_background; // the parent's pixels under the button, when captured
    std::unique_ptr<wxMenu> m_menu;
    wxWindow* m_menuOwner = nullptr;
    bool m_menuShown = false;
    wxEvtHandler* m_menuNotify = nullptr;
    wxEventType m_menuNotifyType = wxEVT_NULL;
    long m_menuNotifyData = 0;
    wxString m_linkUrl;
    LinkOpener m_linkOpener;
    struct Sound
    {
        wxString name;
        bool resource = false;
        bool async = true;
        std::unique_ptr<wxSound> loaded;
    };
    Sound m_sounds[2]; // on hover, on click

    wxDECLARE_DYNAMIC_CLASS(CButtonST);
};
