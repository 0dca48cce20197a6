#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/menu.h>

// A push button with a small picture on its left, a centred caption and, on its right, a drop-down
// part with an arrow that opens the button's menu below it. A click on the main part sends
// wxEVT_BUTTON with the button's id; a chosen menu item sends its command (wxEVT_MENU), which
// reaches the parent as any command does. Until the menu has an item the arrow part is a part of
// the button like the rest.
class CCoolBtn : public wxControl
{
public:
    // The width of the drop-down part.
    static constexpr int kDropDownWidth = 16;

    CCoolBtn(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxSize(120, 24));

    // The picture by the program's bitmap id; pixels of the mask colour are left out (the drawn
    // pictures bring their own transparency). Returns true.
    bool SetButtonImage(int bitmapId, const wxColour& mask = wxColour(0, 255, 0));

    // Appends an item; an empty text appends a separator, which keeps the id (so that it can be
    // removed by it). True when the menu took it.
    bool AddMenuItem(int id, const wxString& text);
    // Removes the item (or separator) with the id; false when the menu has none.
    bool RemoveMenuItem(int id);
    wxMenu& GetMenu() { return m_menu; }

    void SetDefaultButton(bool isDefault);

    // Whether a point of the button (client coordinates) is on the drop-down part: the rightmost
    // 16 pixels, once the menu has had an item.
    bool IsOnDropDown(const wxPoint& point) const;
    // What the drawing shows now (for the window tests).
    bool IsPushed() const { return m_pushed; }
    bool IsMenuPushed() const { return m_menuPushed; }

    bool AcceptsFocus() const override { return IsEnabled(); }
    bool Enable(bool enable = true) override;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    void Click();
    void OpenMenu();

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxMenu m_menu;
    wxBitmap m_image;
    bool m_pushed = false;      // pressed on the main part, the mouse still on the button
    bool m_menuPushed = false;  // the menu is open
    bool m_menuPresent = false; // an item was ever added
    bool m_defaultButton = false;
};
