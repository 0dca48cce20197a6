#pragma once

#include "core/exchange/Printer.h"

#include <wx/gdicmn.h>

class wxDC;
class wxFont;

// The page-layout classes' device on a wxWidgets drawing context: a printer's, or a preview's. The
// page's pixels are the printer's (pagePixelsPerInch); a preview's context draws them smaller
// through the scale it comes with, which this device keeps under its own. Fonts get the size
// their points have at the page's resolution on this context; pictures are read with wxImage.
class CDcPrinter : public CPrinter
{
public:
    CDcPrinter(wxDC& dc, const wxSize& pagePixelsPerInch);
    ~CDcPrinter() override;

    int PixelsPerInchX() const override { return m_pixelsPerInch.x; }
    int PixelsPerInchY() const override { return m_pixelsPerInch.y; }
    void SetMapping(const panlark::CPrintMapping& mapping) override;

    panlark::CPrintExtent MeasureLine(const panlark::CPrintFont& font, const wxString& line) override;
    int MaxCharWidth(const panlark::CPrintFont& font) override;
    void DrawTextLine(const panlark::CPrintFont& font, const panlark::CPrintLine& line, uint32_t colour,
                      const panlark::CPrintRect* clip) override;
    void FillDeviceRect(const panlark::CPrintRect& rect, int fillFlags) override;
    void DrawLine(int x1, int y1, int x2, int y2, int penWidth, panlark::EPrintPen pen, uint32_t colour,
                  const panlark::CPrintRect* clip) override;
    void DrawBox(const panlark::CPrintRect& rect, int penWidth, int fillFlags, panlark::EPrintPen pen,
                 uint32_t colour, const panlark::CPrintRect* clip) override;
    void FillRect(const panlark::CPrintRect& rect, int fillFlags) override;
    bool DrawPicture(const wxString& path, const panlark::CPrintRect& rect) override;

private:
    // Texts are placed in the page's pixels, everything else in the page's units.
    void UsePagePixels();
    void UsePageUnits();
    wxFont FontFor(const panlark::CPrintFont& font) const;
    void Fill(const panlark::CPrintRect& rect, int fillFlags);

    wxDC& m_dc;
    wxSize m_pixelsPerInch;
    double m_fontScale;
    // The context's own scale and origin, as it came.
    double m_baseScaleX = 1.0;
    double m_baseScaleY = 1.0;
    wxPoint m_baseOrigin;
};
