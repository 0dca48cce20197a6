/*
 * Describes the main window's menus, shortcut keys and toolbar as plain data, and translates
 * command ids and menu labels into the forms the toolkit takes. MainMenu and RecipeContextMenu
 * nest MenuDef nodes into trees, with the site name passed in by the caller. The hint in a label
 * and the row in Accelerators are separate data, so changing a shortcut means changing both.
 * WxIdForCommand and CommandForWxId read one table of moved ranges in opposite directions, which
 * keeps each the inverse of the other for the ids in use.
 */
#include "core/app/CommandTable.h"

#include "core/app/CommandIds.h"

#include <wx/defs.h>

#include <array>
#include <utility>

namespace panlark
{

MenuDef MenuDef::Item(const wxString& text, int id, bool greyed)
{
    MenuDef def;
    def.kind = Kind::Item;
    def.text = text;
    def.id = id;
    def.greyed = greyed;
    return def;
}

// Text and id keep their defaults, so code walking the tree has to go by kind.
MenuDef MenuDef::Separator()
{
    MenuDef def;
    def.kind = Kind::Separator;
    return def;
}

// The children come by value and are moved into the node, so nesting popups does not copy the
// whole subtree once more at this step. A popup gets no id, since it only opens its children and
// sends no command itself.
MenuDef MenuDef::Popup(const wxString& text, std::vector<MenuDef> children)
{
    MenuDef def;
    def.kind = Kind::Popup;
    def.text = text;
    def.children = std::move(children);
    return def;
}

namespace
{

using M = MenuDef;

// The recipe-box items, numbered from FirstRecipeBoxItem, are not part of this tree; the Open
// Recipe Box popup holds fixed entries only. In a label "&" marks the access key, so one inside
// siteName would be read as such a mark too.
MenuDef FileMenu(const wxString& siteName)
{
    // The access keys of this level are all different: N, O, P, H, V, I, U, B and X. That is why
    // some marks sit inside a word, as in "S&hopping" and "Sa&ve"; a new entry needs a letter
    // still free.
    return M::Popup("&File",
                    {
                        M::Item("&New Recipe Box\t(ctrl-n)", cmd::NewRecipeBox),
                        M::Popup("&Open Recipe Box",
                                 {
                                     M::Item("Browse...\t(ctrl-o)", cmd::BrowseRecipeBox),
                                     M::Separator(),
                                     M::Item("Download more!   (Internet)", cmd::DownloadMoreBoxes),
                                 }),
                        M::Separator(),
                        M::Item("&Print...\t(ctrl-p)", cmd::Print),
                        M::Separator(),
                        M::Item("Open S&hopping List", cmd::OpenShoppingList),
                        M::Item("Sa&ve Shopping List", cmd::SaveShoppingList),
                        M::Separator(),
                        M::Popup("&Import Recipes",
                                 {
                                     M::Item("from Panlark Recipe File (.PKX)", cmd::ImportPkx),
                                     M::Item("from Panlark Recipe Box (.CRB)", cmd::ImportCrb),
                                     M::Item("from Cook'n (.DBF)", cmd::ImportCookn),
                                     M::Item("from MealMaster (.MMF)", cmd::ImportMealMaster),
                                     M::Item("from MasterCook (.MX2)", cmd::ImportMx2),
                                     M::Item("from MasterCook (.MXP)", cmd::ImportMxp),
                                     M::Item("from Clipboard (Text or Web)", cmd::ImportClipboard),
                                     M::Separator(),
                                     M::Item("Download bonus recipe boxes!", cmd::DownloadBonusBoxes),
                                 }),
                        M::Popup("P&ublish Recipes",
                                 {
                                     M::Item("To HTML", cmd::PublishHtml),
                                     M::Item("To " + siteName, cmd::PublishToSite),
                                     M::Item("To Mobile Device", cmd::PublishMobile),
                                 }),
                        M::Separator(),
                        M::Item("&Backup...", cmd::Backup),
                        M::Separator(),
                        M::Item("E&xit", cmd::Exit),
                    });
}

// The hints here have to agree with Accelerators. Some differ from common habit: ctrl-z resizes
// the recipe and is no undo, and ctrl-i imports.
MenuDef EditMenu()
{
    return M::Popup("&Edit", {
                                 M::Item("Copy recipe &text\t(ctrl-t)", cmd::CopyRecipeText),
                                 M::Separator(),
                                 M::Item("&Screen Import (Paste)\t(ctrl-i)", cmd::ScreenImport),
                                 M::Separator(),
                                 M::Item("&Find Recipes...\t(ctrl-f)", cmd::FindRecipes),
                                 M::Separator(),
                                 // Greyed at start and never handled: marking is done from the
                                 // context menu and the result list.
                                 M::Item("&Mark Recipe\t(ctrl-m)", cmd::MarkRecipe, true),
                                 M::Item("&Unmark All Recipes\t(ctrl-u)", cmd::UnmarkAllRecipes),
                                 M::Separator(),
                                 M::Item("C&lear Meal Plan...", cmd::ClearMealPlan),
                                 M::Separator(),
                                 M::Item("Ra&te recipe\t(ctrl-r)", cmd::RateRecipe),
                                 M::Item("Resi&ze recipe\t(ctrl-z)", cmd::ResizeRecipe),
                                 M::Separator(),
                                 M::Item("Select &All\t(ctrl-a)", cmd::SelectAll),
                             });
}

// The text sizes run from largest to smallest, but their ids do not: 32931, 32930, 32927, 32928,
// 32929. A size can't be worked out from an id by its offset; each has to be matched by name.
MenuDef ViewMenu()
{
    return M::Popup("&View", {
                                 M::Item("Recipe &Box Information", cmd::RecipeBoxInformation),
                                 M::Separator(),
                                 M::Item("&Recipes\t(Alt-r)", cmd::ViewRecipes),
                                 M::Item("&Shopping List\t(Alt-s)", cmd::ViewShoppingList),
                                 M::Item("Meal &Calendar\t(Alt-c)", cmd::ViewMealCalendar),
                                 M::Item("&Nutrient Information\t(Alt-n)", cmd::ViewNutrients),
                                 M::Separator(),
                                 M::Item("Expand/Contract &Web View\t(ctrl-w)", cmd::ExpandContractWebView),
                                 M::Popup("&Text Size",
                                          {
                                              M::Item("Largest", cmd::TextLargest),
                                              M::Item("Larger", cmd::TextLarger),
                                              M::Item("Medium", cmd::TextMedium),
                                              M::Item("Smaller", cmd::TextSmaller),
                                              M::Item("Smallest", cmd::TextSmallest),
                                          }),
                             });
}

// Tell a Friend sends TellAFriendMenu (32882), while the toolbar button sends TellAFriend (32828).
// Code that handles, enables or disables one of them does not reach the other.
MenuDef ToolsMenu(const wxString& siteName)
{
    return M::Popup("&Tools", {
                                  M::Item("Create &Shopping List from Meal Plan", cmd::ShoppingListFromPlan),
                                  M::Item("Post &Grocery List to " + siteName, cmd::PostGroceryList),
                                  M::Separator(),
                                  M::Item("Recipe &Archive (Internet)\t(Alt-a)", cmd::RecipeArchive),
                                  M::Item("&Leftover Wizard\t(ctrl-l)", cmd::LeftoverWizard),
                                  M::Separator(),
                                  M::Item("Unit &Converter", cmd::UnitConverter),
                                  M::Separator(),
                                  M::Item("Tell a &Friend !  (Internet)", cmd::TellAFriendMenu),
                                  M::Separator(),
                                  M::Item("&Options...", cmd::Options),
                                  M::Separator(),
                                  M::Item("&Eliminate Duplicates", cmd::EliminateDuplicates),
                              });
}

// The questions entry is a popup around a single item, so it sends nothing itself; the command
// comes from the Online Support Center item inside.
MenuDef HelpMenu()
{
    return M::Popup("&Help", {
                                 M::Item("&Index...", cmd::HelpIndex),
                                 M::Popup("&Frequently Asked Questions (Internet)...",
                                          {
                                              M::Item("Online Support Center", cmd::SupportCenter),
                                          }),
                                 M::Separator(),
                                 M::Item("Check for &Updates...  (Internet)", cmd::CheckForUpdates),
                                 M::Separator(),
                                 M::Item("&About...", cmd::About),
                             });
}

} // namespace

// Built anew on each call, because the File and Tools labels contain the site name. A tree made
// earlier keeps the old name until the caller asks again.
std::vector<MenuDef> MainMenu(const wxString& siteName)
{
    return {FileMenu(siteName), EditMenu(), ViewMenu(), ToolsMenu(siteName), HelpMenu()};
}

// Similar labels can carry different ids. "Try Soon!" is TagTrySoon (32871) in the Add Tag popup
// and TrySoon (32879) at the top level, and the calendar item is AddToCalendarMenu (32825), not
// the toolbar's AddToCalendar (32801). Add to Shopping List, in contrast, shares id 231 with its
// toolbar button. Mark uses MarkSelected, apart from the greyed MarkRecipe of the Edit menu.
MenuDef RecipeContextMenu(const wxString& siteName)
{
    return M::Popup("&RecipeContext",
                    {
                        M::Item("Unmark", cmd::UnmarkRecipe),
                        M::Item("Mark", cmd::MarkSelected),
                        M::Separator(),
                        M::Item("&Copy to Clipboard", cmd::CopyToClipboard),
                        M::Separator(),
                        M::Item("P&rint...", cmd::PrintRecipe),
                        M::Item("&Send via email", cmd::SendViaEmail),
                        M::Separator(),
                        M::Item("&Delete", cmd::DeleteRecipe),
                        M::Separator(),
                        M::Item("&Add Recipe Ingredients to Shopping List", cmd::AddToShoppingList),
                        M::Item("Add Recipe to &Calendar", cmd::AddToCalendarMenu),
                        M::Separator(),
                        M::Item("&Find this recipe on " + siteName, cmd::FindOnSite),
                        M::Item("&Unlink Recipe from Archive", cmd::UnlinkFromArchive),
                        M::Separator(),
                        M::Item("Publish to &Mobile Device", cmd::PublishRecipeMobile),
                        M::Item("P&ublish to HTML...", cmd::PublishRecipeHtml),
                        M::Separator(),
                        M::Popup("Add Tag",
                                 {
                                     M::Item("@&Favorite", cmd::TagFavorite),
                                     M::Item("@&Try Soon!", cmd::TagTrySoon),
                                     M::Item("@My &Diet", cmd::TagMyDiet),
                                     M::Separator(),
                                     M::Item("&Appetizers", cmd::TagAppetizers),
                                     M::Item("&Salads", cmd::TagSalads),
                                     M::Item("&Main Dish", cmd::TagMainDish),
                                     M::Item("S&ide Dish", cmd::TagSideDish),
                                     M::Item("D&essert", cmd::TagDessert),
                                     M::Separator(),
                                     M::Item("Low &Cal", cmd::TagLowCal),
                                     M::Item("&Low Carb", cmd::TagLowCarb),
                                     M::Item("Low &Fat", cmd::TagLowFat),
                                     M::Separator(),
                                     M::Item("Customize...", cmd::CustomizeTags),
                                 }),
                        M::Separator(),
                        M::Item("@&Try Soon!", cmd::TrySoon),
                        M::Separator(),
                        M::Item("Mo&ve to Panlark Recipe Box...", cmd::MoveToBox),
                        M::Item("Co&py to Panlark Recipe Box...", cmd::CopyToBox),
                    });
}

// One command may have several keys, as FindRecipes has Ctrl+F and Ctrl+F5, but each combination
// of modifiers and key stands once. The modifiers are bits joined with "|", and they alone tell
// Ctrl+I (ScreenImport) from Ctrl+Alt+I (IdeaWizard). The table is static, so the returned
// reference stays valid.
const std::vector<AcceleratorDef>& Accelerators()
{
    static const std::vector<AcceleratorDef> table = {
        {AccelCtrl | AccelAlt, 'I', cmd::IdeaWizard},
        {AccelCtrl, 'U', cmd::UnmarkAllRecipes},
        {AccelCtrl, 'T', cmd::CopyRecipeText},
        {AccelCtrl, 'F', cmd::FindRecipes},
        {AccelCtrl, WXK_F5, cmd::FindRecipes},
        {AccelCtrl, 'I', cmd::ScreenImport},
        {AccelCtrl, 'M', cmd::MarkRecipe},
        {AccelCtrl, 'R', cmd::RateRecipe},
        {AccelCtrl, 'Z', cmd::ResizeRecipe},
        {AccelCtrl, 'E', cmd::EmailRecipe},
        {AccelCtrl, 'N', cmd::NewRecipeBox},
        {AccelCtrl, 'O', cmd::BrowseRecipeBox},
        {AccelCtrl, 'P', cmd::Print},
        {AccelAlt, 'R', cmd::ViewRecipes},
        {AccelCtrl, 'L', cmd::LeftoverWizard},
        {AccelAlt, 'A', cmd::RecipeArchive},
        {AccelCtrl, 'W', cmd::ExpandContractWebView},
        {AccelAlt, 'C', cmd::ViewMealCalendar},
        {AccelAlt, 'N', cmd::ViewNutrients},
        {AccelCtrl, 'S', cmd::ViewShoppingList},
        {AccelAlt, 'S', cmd::ViewShoppingList},
        {AccelCtrl, 'A', cmd::SelectAll},
    };
    return table;
}

// The rows give the buttons in order, with separators as rows of their own. Print here is
// PrintRecipe (151), the command of the context menu, whereas the File menu and Ctrl+P send Print
// (242).
const std::vector<ToolDef>& ToolbarLayout()
{
    // Has to stand before the table, which copies it into every gap while it is being built. Its
    // id 0 belongs to no command.
    static const ToolDef separator{true, 0, wxString()};
    static const std::vector<ToolDef> table = {
        {false, cmd::BrowseRecipeBox, "Open Box"},
        separator,
        {false, cmd::FindRecipes, "Find"},
        separator,
        {false, cmd::EmailRecipe, "Send"},
        separator,
        {false, cmd::PrintRecipe, "Print"},
        separator,
        {false, cmd::NewRecipe, "New"},
        separator,
        {false, cmd::AddToShoppingList, "Add Shop"},
        {false, cmd::AddToCalendar, "Add Cal"},
        separator,
        {false, cmd::PreviousRecipe, "Previous"},
        {false, cmd::NextRecipe, "Next"},
        separator,
        {false, cmd::PostRecipe, "Post Recipe"},
        separator,
        {false, cmd::TellAFriend, "Tell a Friend"},
    };
    return table;
}

wxString CommandString(int id)
{
    // The table covers the eleven toolbar commands and the Idea Wizard. Its size is part of the
    // type: a further row does not compile until 12 is raised, while too few rows would leave an
    // entry with key 0 and a null text.
    static const std::array<std::pair<int, const char*>, 12> strings = {{
        {cmd::BrowseRecipeBox, "Open a different recipe box"},
        {cmd::FindRecipes, "Find Recipes"},
        {cmd::EmailRecipe, "Email Recipe"},
        {cmd::PrintRecipe, "Print"},
        {cmd::NewRecipe, "New Recipe"},
        {cmd::AddToShoppingList, "Add Recipe to Shopping List"},
        {cmd::AddToCalendar, "Add Recipe to Calendar"},
        {cmd::PreviousRecipe, "Previous Recipe"},
        {cmd::NextRecipe, "Next Recipe"},
        {cmd::PostRecipe, "Post Recipe"},
        {cmd::TellAFriend, "Tell a friend about Panlark!"},
        {cmd::IdeaWizard, "Stuck for ideas?  Try the Idea Wizard!"},
    }};
    for (const auto& [key, text] : strings)
        if (key == id)
            return wxString::FromUTF8(text);
    // An id without a row gives an empty string, so callers can ask for any command.
    return wxString();
}

// Rewrites the hint after the tab into the form wxWidgets reads as a shortcut:
// "&Print...\t(ctrl-p)" becomes "&Print...\tCtrl+P", and "(Alt-n)" becomes "Alt+N". A label that
// fails one of the tests comes back unchanged, including its tab and hint.
wxString MenuLabelForDisplay(const wxString& text)
{
    const int tab = text.Find('\t');
    if (tab == wxNOT_FOUND)
        return text;
    const wxString hint = text.Mid(tab + 1);
    // "(ctrl-x)" or "(Alt-x)": one modifier word, a dash and one key.
    if (hint.length() < 4 || !hint.StartsWith("(") || !hint.EndsWith(")"))
        return text;
    // Lengths are unsigned, so the subtraction relies on the test above: with at least 4
    // characters the result is 2 or more and can't wrap round. For "(ctrl-p)" it leaves "ctrl-p".
    const wxString inner = hint.Mid(1, hint.length() - 2);
    const wxString modifier = inner.BeforeFirst('-').Lower();
    const wxString key = inner.AfterFirst('-');
    // With no dash in it, "(ctrl)" leaves an empty key and is turned away here. So is "(ctrl-F5)",
    // whose key has two characters, and "(shift-x)", whose modifier is neither of the two known.
    if (key.length() != 1 || (modifier != "ctrl" && modifier != "alt"))
        return text;
    return text.Left(tab) + "\t" + (modifier == "ctrl" ? "Ctrl+" : "Alt+") + key.Upper();
}

namespace
{

// Command ids the toolkit cannot take as they are, moved to ids it can. A menu id must lie below
// 0x7FFF, where most command ids (32786 and up) do not; they move to 24000 + (id - 32767), a
// range no other id of the program uses. The dialog default 1 becomes the toolkit's OK.
struct MovedRange
{
    // Both first and last belong to the range. Ids keep their distance from the start when moved,
    // first + n becoming wxFirst + n, so no end is stored for the target side.
    int first;
    int last;
    int wxFirst;
};
// The second row takes 32767 to 33766 into 24000 to 24999. A command numbered above 33766 would
// pass through unmoved, so the row has to grow before such an id is added. Neither the source
// ranges nor the target ranges may overlap, or an id could not be traced back to one command.
constexpr std::array<MovedRange, 2> kMovedIds = {{
    {cmd::EnterKey, cmd::EnterKey, wxID_OK},
    {0x7FFF, 0x7FFF + 999, 24000},
}};

} // namespace

// CopyRecipeText, 32874, lies 107 above 32767 and becomes 24107. Print, 242, is in neither range
// and is returned as it is.
int WxIdForCommand(int command)
{
    for (const auto& range : kMovedIds)
        if (command >= range.first && command <= range.last)
            return range.wxFirst + (command - range.first);
    return command;
}

// The way back for ids arriving in toolkit events: 24107 becomes 32767 + 107 = 32874, and wxID_OK
// becomes EnterKey. Because the whole target range is taken as moved ids, a command numbered 24000
// to 24999 would come back as a different one.
int CommandForWxId(int wxId)
{
    // The end of the target range is worked out from the width of the source range: 24000 + (33766
    // - 32767) = 24999, itself included.
    for (const auto& range : kMovedIds)
        if (wxId >= range.wxFirst && wxId <= range.wxFirst + (range.last - range.first))
            return range.first + (wxId - range.wxFirst);
    return wxId;
}

} // namespace panlark
