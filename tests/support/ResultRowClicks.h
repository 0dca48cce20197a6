#pragma once

#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "support/LoadedSymbol.h"
#include "support/UiTestHelpers.h"
#include "ui/view/DBResultCtrl.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <vector>

namespace panlark::test
{

// The middle of a result-list row's title on the screen, the row scrolled into view first.
inline wxPoint ResultRowPoint(CDBResultCtrl& list, int row)
{
    list.EnsureRowVisible(row);
    RunEventLoop(50);
    const wxRect cell = list.GetItemRect(list.ItemOfRow(row), list.GetColumn(0));
    return list.ClientToScreen(wxPoint(cell.x + 40, cell.y + cell.height / 2));
}

// The keys that choose a command of a result-list row's menu once it is open: a letter is the one
// its item underlines (pressed twice, the second of two items that share it), arrows move.
namespace rowmenu
{
inline const std::vector<int> kClose = {WXK_ESCAPE};
inline const std::vector<int> kDelete = {'d'};
inline const std::vector<int> kShoppingList = {'a'};
inline const std::vector<int> kCalendar = {'c', 'c', WXK_RETURN};
inline const std::vector<int> kTrySoon = {'t'};
inline const std::vector<int> kMoveToBox = {'v'};
inline const std::vector<int> kCopyToBox = {'p'};
// Up from the end to "Add Tag", then its first tag, "@Favorite".
inline const std::vector<int> kFavoriteTag = {WXK_UP, WXK_UP, WXK_UP, WXK_UP, WXK_RIGHT, WXK_RETURN};
} // namespace rowmenu

// A right click on a row of the result list; once the menu it opens is shown, the keys are pressed
// in it, from inside the menu's own loop (a letter chooses the item that underlines it, arrows
// move, Escape closes). Whether the menu opened and took the keys.
inline bool RightClickResultRow(CDBResultCtrl& list, int row, const std::vector<int>& menuKeys,
                                wxUIActionSimulator& keys)
{
    wxWindow* frame = wxGetTopLevelParent(&list);
    bool opened = false;
    const auto onOpen = [&opened](wxMenuEvent& event)
    {
        event.Skip();
        opened = opened || event.IsPopup();
    };
    frame->Bind(wxEVT_MENU_OPEN, onOpen);
    bool pressed = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (!opened || pressed)
                       return;
                   pressed = true;
                   for (const int key : menuKeys)
                   {
                       keys.Char(key);
                       wxMilliSleep(60);
                   }
               });
    timer.Start(100);
    keys.MouseMove(ResultRowPoint(list, row));
    RunEventLoop(50);
    keys.MouseClick(wxMOUSE_BTN_RIGHT);
    const bool took = WaitFor([&pressed] { return pressed; }, 5000);
    // The chosen command runs once the menu has closed.
    RunEventLoop(300);
    timer.Stop();
    frame->Unbind(wxEVT_MENU_OPEN, onOpen);
    return took;
}

// A click on the middle of the tool of that command on a toolbar (wxWidgets does not place the
// toolkit's tools; the toolkit is asked). Whether the toolbar shows it.
inline bool ClickToolOf(wxToolBar& bar, int command, wxUIActionSimulator& keys)
{
    // The window of the toolbar holds the toolkit's toolbar.
    const auto child = LoadedSymbol<void* (*)(void*)>("gtk_bin_get_child");
    const auto nthItem = LoadedSymbol<void* (*)(void*, int)>("gtk_toolbar_get_nth_item");
    const auto translate =
        LoadedSymbol<int (*)(void*, void*, int, int, int*, int*)>("gtk_widget_translate_coordinates");
    const auto width = LoadedSymbol<int (*)(void*)>("gtk_widget_get_allocated_width");
    const auto height = LoadedSymbol<int (*)(void*)>("gtk_widget_get_allocated_height");
    const int position = bar.GetToolPos(WxIdForCommand(command));
    void* toolbar = child ? child(bar.GetHandle()) : nullptr;
    void* item = toolbar && nthItem && position >= 0 ? nthItem(toolbar, position) : nullptr;
    int x = 0, y = 0;
    if (!item || !translate || !width || !height || !translate(item, bar.GetHandle(), 0, 0, &x, &y))
        return false;
    keys.MouseMove(bar.GetScreenPosition() + wxPoint(x + width(item) / 2, y + height(item) / 2));
    RunEventLoop(50);
    keys.MouseClick();
    RunEventLoop(300);
    return true;
}

} // namespace panlark::test
