#pragma once

#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "support/LoadedSymbol.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/view/DBResultCtrl.h"

#include <gtest/gtest.h>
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
// move, Escape closes). The menu is the toolkit's own: its keys are checked to have been taken
// there, and sent again only while it took none. Whether the menu opened, took the keys and
// closed.
inline bool RightClickResultRow(CDBResultCtrl& list, int row, const std::vector<int>& menuKeys,
                                CSimulatedUser& user)
{
    wxWindow* frame = wxGetTopLevelParent(&list);
    wxMenu* menu = nullptr;
    bool closed = false;
    const auto onOpen = [&menu](wxMenuEvent& event)
    {
        event.Skip();
        if (event.IsPopup() && !menu)
            menu = event.GetMenu();
    };
    const auto onClose = [&menu, &closed](wxMenuEvent& event)
    {
        event.Skip();
        closed = closed || (menu && event.GetMenu() == menu);
    };
    frame->Bind(wxEVT_MENU_OPEN, onOpen);
    frame->Bind(wxEVT_MENU_CLOSE, onClose);
    bool done = false;
    {
        const CMenuKeys keys(user, menuKeys, [&] { return closed ? nullptr : menu; });
        bool clicked = user.ClickAt(&list, ResultRowPoint(list, row), wxMOUSE_BTN_RIGHT);
        if (clicked && !WaitFor([&menu] { return menu != nullptr; }, CSimulatedUser::kArrivalMs))
        {
            ADD_FAILURE() << "the right click reached the list's row " << row << ", yet no menu opened";
            clicked = false;
        }
        done = clicked && WaitFor([&closed] { return closed; }, 3 * CSimulatedUser::kArrivalMs);
        if (!keys.Failure().empty())
            ADD_FAILURE() << "the menu of the list's row " << row << ": " << keys.Failure();
        else if (clicked && !done)
            ADD_FAILURE() << "the menu of the list's row " << row << " never closed";
        done = done && keys.Failure().empty();
    }
    // The chosen command runs once the menu has closed.
    RunEventLoop(300);
    frame->Unbind(wxEVT_MENU_OPEN, onOpen);
    frame->Unbind(wxEVT_MENU_CLOSE, onClose);
    return done;
}

inline bool RightClickResultRow(CDBResultCtrl& list, int row, const std::vector<int>& menuKeys,
                                wxUIActionSimulator&)
{
    CSimulatedUser user;
    return RightClickResultRow(list, row, menuKeys, user);
}

// A click on the middle of the tool of that command on a toolbar (wxWidgets does not place the
// toolkit's tools; the toolkit is asked). Whether the toolbar shows it and the click reached it.
inline bool ClickToolOf(wxToolBar& bar, int command, CSimulatedUser& user)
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
    if (!user.ClickAt(&bar, bar.GetScreenPosition() + wxPoint(x + width(item) / 2, y + height(item) / 2)))
        return false;
    RunEventLoop(100);
    return true;
}

inline bool ClickToolOf(wxToolBar& bar, int command, wxUIActionSimulator&)
{
    CSimulatedUser user;
    return ClickToolOf(bar, command, user);
}

} // namespace panlark::test
