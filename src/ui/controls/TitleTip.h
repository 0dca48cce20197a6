#pragma once

#include "core/controls/TitleTipPlacement.h"

#include <wx/font.h>
#include <wx/popupwin.h>
#include <wx/weakref.h>

#include <optional>
#include <vector>

class wxDC;

// The whole text of an item that its window shows cut off, over the item in the tooltip colours.
// It never takes the focus: keys go on to the window that has it. A mouse move out of the item
// (or of the hover rectangle given) hides it, and a click on it hides it and goes to the window
// under the pointer.
class CTitleTip : public wxPopupWindow
{
public:
    CTitleTip() = default;
    ~CTitleTip() override;

    // The window whose items the tip shows.
    virtual bool Create(wxWindow* parent);

    // Shows the text of the item at itemRect (the parent's client coordinates), whose text starts
    // xOffset pixels into it, when the text does not fit in it; nothing happens otherwise, or
    // while the tip is shown. maxChars above 0 limits its width to that many average characters;
    // hoverRect (the item when none) is where the mouse may move without hiding it; the text is
    // measured and drawn in font, else in the parent's font.
    void Show(const wxRect& itemRect, const wxString& text, int xOffset = 0, int maxChars = 0,
              const wxRect* hoverRect = nullptr, const wxFont* font = nullptr);
    using wxPopupWindow::Show;
    void Hide();

    // The text shown and where it is drawn, in screen coordinates.
    const wxString& GetText() const { return m_strText; }
    const wxRect& GetTextRect() const { return m_rectText; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnParentMouse(wxMouseEvent& event);
    void OnTipMouse(wxMouseEvent& event);
    void OnTipKey(wxKeyEvent& event);
    bool IsOverHoverRect(const wxPoint& screenPoint) const;
    // The text's lines wrapped to the width in the tip's font.
    std::vector<wxString> WrapLines(wxDC& dc, int width) const;
    wxFont TipFont() const;

    wxWeakRef<wxWindow> m_pParent;
    wxRect m_rectHover; // the parent's client coordinates
    wxRect m_rectText;  // screen coordinates
    wxString m_strText;
    std::optional<wxFont> m_font; // the font of the last Show, when it gave one
};
