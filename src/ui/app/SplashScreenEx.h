#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/region.h>
#include <wx/timer.h>

// A borderless splash window that stays on top: a picture cut to its shape by a transparent
// colour, two texts in two rectangles in one font, colour and format, optional fading in and out,
// centring on the screen or on the parent, and hiding on a timer or on a key or mouse press. It is
// owned by its parent and goes with it; Hide only hides it.
class CSplashScreenEx : public wxFrame
{
public:
    // Style flags.
    static constexpr unsigned kFadeIn = 1;
    static constexpr unsigned kFadeOut = 2;
    static constexpr unsigned kShadow = 4; // the desktop draws the shadow or none
    static constexpr unsigned kCenterScreen = 8;
    static constexpr unsigned kCenterParent = 16;
    static constexpr unsigned kHideOnKeyOrClick = 32;
    // Text format flags, the values the program has always used.
    static constexpr unsigned kTextCenter = 1;
    static constexpr unsigned kTextVCenter = 4;
    static constexpr unsigned kTextWordBreak = 16;
    // A colour part of this value (or more) asks for no transparent colour.
    static constexpr unsigned kNoTransparency = 0xFFFF;

    CSplashScreenEx();

    // Makes the (hidden) window. parent must exist. text: the first text, or nullptr for none;
    // timeout in milliseconds after Show, 0 for never.
    bool Create(wxWindow* parent, const wxString* text, unsigned timeout, unsigned style);

    // Loads a picture of the program's own (by bitmap id) or a picture file, sizes and places the
    // window, and cuts it to the picture's shape unless the colour asks for no transparency. The
    // first text's rectangle becomes the whole picture. False when the picture cannot be had (a
    // file that cannot be read keeps the old picture).
    bool SetBitmap(int bitmapId, unsigned red, unsigned green, unsigned blue);
    bool SetBitmapFile(const wxString& path, unsigned red, unsigned green, unsigned blue);

    // Shows the window at its place and starts the timer; show(false) hides it as Hide does.
    bool Show(bool show = true) override;

    // The font of both texts: size in tenths of a point; style bits 1 bold, 2 italic, 4 underline.
    bool SetTextFont(const wxString& faceName, int tenthsOfPoint, unsigned style);
    bool SetDefaultTextFont();
    // The first text redraws the window only while it is not hidden.
    void SetText(const wxString& text);
    void SetText2(const wxString& text);
    void SetTextColor(const wxColour& colour);
    void SetTextRect(const wxRect& rect);
    void SetTextRect2(const wxRect& rect);
    void SetTextFormat(unsigned format) { m_format = format; }

    const wxString& GetText() const { return m_text; }
    const wxString& GetText2() const { return m_text2; }
    bool IsHiddenSplash() const { return m_hidden; }
    // Drawn on the screen at least once since it was made.
    bool IsPainted() const { return m_painted; }
    unsigned GetTimeout() const { return m_timeout; }
    const wxRect& GetTextRect() const { return m_textRect; }

private:
    bool UseBitmap(const wxBitmap& bitmap, unsigned red, unsigned green, unsigned blue);
    // Shows or hides with the toolkit's blend, where it has one.
    bool ShowFading(bool show, unsigned milliseconds);
    void Redraw();
    void DrawWindow(wxDC& dc);
    void DrawTextIn(wxDC& dc, const wxString& text, const wxRect& rect) const;
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnPress(wxEvent& event);

    wxWindow* m_splashParent = nullptr;
    wxBitmap m_bitmap;
    wxFont m_font;
    wxRegion m_region;
    unsigned m_style = 0;
    unsigned m_timeout = 2000;
    wxString m_text;
    wxString m_text2;
    wxRect m_textRect;
    wxRect m_textRect2;
    unsigned m_format = kTextCenter | kTextVCenter | kTextWordBreak;
    wxColour m_textColour = *wxBLACK;
    int m_width = 0;
    int m_height = 0;
    int m_x = 0;
    int m_y = 0;
    bool m_hidden = true;
    bool m_painted = false;
    bool m_inEffect = false;
    wxTimer m_timer;
};
