#pragma once

#include "core/controls/ShortcutBarModel.h"

#include <wx/event.h>
#include <wx/panel.h>

class wxImageList;

// A click on an item of the bar: GetInt() is the group's index, GetExtraLong() the item's.
wxDECLARE_EVENT(EVT_SHORTCUT_ITEM_CLICK, wxCommandEvent);
// A right click on an item, with the same indexes.
wxDECLARE_EVENT(EVT_SHORTCUT_ITEM_RIGHT_CLICK, wxCommandEvent);
// The user opened another group's header; GetInt() is the group now open.
wxDECLARE_EVENT(EVT_SHORTCUT_GROUP_OPENED, wxCommandEvent);

// The outlook-style shortcut bar: a stack of group headers, the open group's items shown as large
// icons with their captions under them on the group's background colour. It draws a
// CShortcutBarModel; whoever changes the model calls ModelChanged.
class CShortcutBar : public wxPanel
{
public:
    CShortcutBar(wxWindow* parent, wxWindowID id);

    panlark::CShortcutBarModel& Model() { return m_model; }
    const panlark::CShortcutBarModel& Model() const { return m_model; }
    // Redraws the model; the bar widens where a word of a caption would not fit, up to a limit.
    void ModelChanged();
    // The width the bar keeps however short its captions are.
    void SetNarrowestWidth(int width);

    // The 32 x 32 images the items show by index, and the 16 x 16 ones (kept for small-icon use).
    // Not owned.
    void SetImageLists(wxImageList* large, wxImageList* small);
    wxImageList* GetLargeImages() const { return m_large; }
    wxImageList* GetSmallImages() const { return m_small; }

    // Opens a group as a click on its header would, without the event.
    void SetActiveGroup(int group);
    int GetActiveGroup() const { return m_model.GetActiveGroup(); }

    // Where a header or an item of the open group is drawn (empty when not shown).
    wxRect GetHeaderRect(int group) const;
    wxRect GetItemRect(int item) const;

    // Reports a click (or right click) on an item as the user's would.
    void SendItemClick(int group, int item, bool right = false);

private:
    int HeaderHeight() const;
    // The width that shows every word of every caption whole, within the limits.
    int WidthForCaptions() const;
    int ItemHeight() const;
    wxRect ItemArea() const;
    int MaxScroll() const;
    // The group whose header is at the point, or -1; the item of the open group, or -1.
    int HeaderAt(const wxPoint& point) const;
    int ItemAt(const wxPoint& point) const;
    wxArrayString WrapCaption(wxDC& dc, const wxString& caption, int width) const;

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);

    panlark::CShortcutBarModel m_model;
    wxImageList* m_large = nullptr;
    wxImageList* m_small = nullptr;
    int m_narrowest = 0;
    int m_scroll = 0;   // pixels the open group's items are scrolled up
    int m_hotItem = -1; // the item under the mouse
    int m_pressedItem = -1;
};
