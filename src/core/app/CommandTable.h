#pragma once

#include <wx/string.h>

#include <vector>

// The main window's command vocabulary as data: the main menu, the recipe context menu, the
// accelerators and the toolbar. The window builds its bars from these tables, so one table says
// what the user sees and which command each entry sends.
namespace panlark
{

struct MenuDef
{
    enum class Kind
    {
        Item,
        Separator,
        Popup,
    };

    Kind kind = Kind::Item;
    // As the user reads it: "&" marks the mnemonic; after a tab comes the shortcut hint.
    wxString text;
    int id = 0;
    bool greyed = false;
    std::vector<MenuDef> children; // popups only

    static MenuDef Item(const wxString& text, int id, bool greyed = false);
    static MenuDef Separator();
    static MenuDef Popup(const wxString& text, std::vector<MenuDef> children);
};

// The main menu's popups in order ("&File" to "&Help"). siteName is the recipe web site's display
// name, which three items carry. The "&Open Recipe Box" popup gets its "Open <BOX>" items at run
// time, before "Download more!   (Internet)".
std::vector<MenuDef> MainMenu(const wxString& siteName);

// The recipe context menu: the one popup "&RecipeContext".
MenuDef RecipeContextMenu(const wxString& siteName);

// Modifier bits of an accelerator.
inline constexpr int AccelCtrl = 1;
inline constexpr int AccelAlt = 2;

struct AcceleratorDef
{
    int modifiers; // AccelCtrl | AccelAlt
    int keyCode;   // an upper-case letter, or a wx key code (WXK_F5)
    int command;
};

// The accelerator table in its order. Ctrl+S shows the shopping list; it does not save it.
const std::vector<AcceleratorDef>& Accelerators();

struct ToolDef
{
    bool separator = false;
    int id = 0;
    wxString caption;
};

// The toolbar's nineteen positions, separators included.
const std::vector<ToolDef>& ToolbarLayout();

// The string table entry with a command's id: the tool tip of a toolbar button. Empty when the
// command has none.
wxString CommandString(int id);

// A menu text as the window shows it: a shortcut hint such as "\t(ctrl-n)" or "\t(Alt-r)" becomes
// "\tCtrl+N" / "\tAlt+R", so that the toolkit puts it in its shortcut column; other texts stay.
wxString MenuLabelForDisplay(const wxString& text);

// The one place where a command id and the id the toolkit sees differ: ids the toolkit cannot take
// (menu ids end below 0x7FFF) or gives a meaning of its own (the dialog default 1) are moved.
// Every other id stays as it is. Windows bind and compare toolkit ids; tables hold command ids.
int WxIdForCommand(int command);
int CommandForWxId(int wxId);

} // namespace panlark
