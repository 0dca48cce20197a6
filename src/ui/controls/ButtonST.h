#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

// The push button the program's windows use in place of plain buttons: it draws itself with an
// image beside or above its caption, its own colours for the normal, hovered or pressed and
// focused states, a flat look that shows a raised border only under the mouse, and an optional
// check-box behaviour (a checked button draws pressed and shows its first image). A click sends
// wxEVT_BUTTON with the button's id, in check-box mode after the check state flipped.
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

    CButtonST() { Init(); }
    CButtonST(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0)
    {
        Init();
        Create(parent, id, label, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // The images by the program's bitmap ids (the first is shown pressed or hovered, the second
    // otherwise); secondId 0 means one image, GreyCopy or DarkerCopy a copy of the first. Pixels of
    // the transparent colour are not drawn (an invalid colour: the bitmap's own transparency).
    int SetBitmaps(int firstId, const wxColour& transparent1, int secondId = 0,
                   const wxColour& transparent2 = wxNullColour);
    int SetBitmaps(const wxBitmap& first, const wxColour& transparent1, const wxBitmap& second = wxNullBitmap,
                   const wxColour& transparent2 = wxNullColour, int secondCopy = 0);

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

    // Paint the parent's background under the button instead of filling it.
    using wxControl::SetTransparent;
    int SetTransparent(bool repaint);
    bool IsTransparentMode() const { return m_transparent; }

    void SetDefaultButton(bool isDefault) { m_defaultButton = isDefault; }
    bool IsDefaultButton() const { return m_defaultButton; }

    // What the drawing shows now (for the window tests).
    bool IsHovered() const { return m_mouseOver; }
    bool ShowsFirstImage() const;
    const wxBitmap& GetImage(int which) const { return m_images[which == 0 ? 0 : 1]; }

    bool AcceptsFocus() const override { return IsEnabled(); }
    bool Enable(bool enable = true) override;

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

    wxDECLARE_DYNAMIC_CLASS(CButtonST);
};
