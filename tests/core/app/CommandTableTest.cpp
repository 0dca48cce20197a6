/*
 * Pins down the command tables: the menus, accelerators, toolbar and command strings, and the
 * mapping between command ids and toolkit ids. Menus are turned into indented text and compared
 * with a whole expected outline, so a moved, renamed, greyed or renumbered entry shows up as a
 * text difference. Other tests compare the tables with one another: each shortcut hint in the main
 * menu must have its accelerator, and ids gathered from menus and toolbar must map to distinct
 * toolkit ids and back.
 */
#include "core/app/CommandTable.h"
#include "core/app/CommandIds.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <set>

namespace command_table_test
{

using panlark::MenuDef;

namespace
{

// One line per entry, indented by depth: "text = id", "text = id (greyed)", "---" or "text >".
// Tabs are written as "\t" so that the expected outlines read like the tables they come from.
void Outline(const MenuDef& def, int depth, wxString& out)
{
    wxString text = def.text;
    text.Replace("\t", "\\t");
    // Two spaces for each level, so a child of a top-level popup starts at column 2 and its own
    // children at column 4.
    out += wxString(' ', static_cast<size_t>(2 * depth));
    switch (def.kind)
    {
    case MenuDef::Kind::Separator:
        out += "---\n";
        return;
    case MenuDef::Kind::Item:
        out += wxString::Format("%s = %d%s\n", text, def.id, def.greyed ? " (greyed)" : "");
        return;
    case MenuDef::Kind::Popup:
        out += text + " >\n";
        // The children follow their popup at once, one level deeper, which keeps the outline in
        // menu order.
        for (const MenuDef& child : def.children)
            Outline(child, depth + 1, out);
        return;
    }
}

// Outlines several top-level entries one after the other, each starting at depth 0.
wxString Outline(const std::vector<MenuDef>& defs)
{
    wxString out;
    for (const MenuDef& def : defs)
        Outline(def, 0, out);
    return out;
}

// Every command id of a menu tree, popups' children included.
void CollectIds(const MenuDef& def, std::multiset<int>& ids)
{
    // Only items add an id; separators and popups have none worth checking, though a popup's
    // children are still visited.
    if (def.kind == MenuDef::Kind::Item)
        ids.insert(def.id);
    for (const MenuDef& child : def.children)
        CollectIds(child, ids);
}

} // namespace

TEST(CommandTable, MainMenuMatchesTheMenuResource)
{
    // The text is a raw string, so "\t" in it is a backslash and a letter, just what Outline
    // writes for a tab. The first entry follows the opening parenthesis directly, as a line break
    // there would become part of the expected text.
    const wxString expected = R"(&File >
  &New Recipe Box\t(ctrl-n) = 235
  &Open Recipe Box >
    Browse...\t(ctrl-o) = 169
    ---
    Download more!   (Internet) = 32918
  ---
  &Print...\t(ctrl-p) = 242
  ---
  Open S&hopping List = 32834
  Sa&ve Shopping List = 32832
  ---
  &Import Recipes >
    from Panlark Recipe File (.PKX) = 32850
    from Panlark Recipe Box (.CRB) = 32836
    from Cook'n (.DBF) = 32848
    from MealMaster (.MMF) = 32835
    from MasterCook (.MX2) = 32846
    from MasterCook (.MXP) = 32847
    from Clipboard (Text or Web) = 32851
    ---
    Download bonus recipe boxes! = 32923
  P&ublish Recipes >
    To HTML = 32843
    To Site = 32845
    To Mobile Device = 32876
  ---
  &Backup... = 32830
  ---
  E&xit = 32831
&Edit >
  Copy recipe &text\t(ctrl-t) = 32874
  ---
  &Screen Import (Paste)\t(ctrl-i) = 237
  ---
  &Find Recipes...\t(ctrl-f) = 251
  ---
  &Mark Recipe\t(ctrl-m) = 32893 (greyed)
  &Unmark All Recipes\t(ctrl-u) = 32827
  ---
  C&lear Meal Plan... = 32821
  ---
  Ra&te recipe\t(ctrl-r) = 32880
  Resi&ze recipe\t(ctrl-z) = 32883
  ---
  Select &All\t(ctrl-a) = 32941
&View >
  Recipe &Box Information = 32813
  ---
  &Recipes\t(Alt-r) = 32900
  &Shopping List\t(Alt-s) = 32839
  Meal &Calendar\t(Alt-c) = 32840
  &Nutrient Information\t(Alt-n) = 32841
  ---
  Expand/Contract &Web View\t(ctrl-w) = 32837
  &Text Size >
    Largest = 32931
    Larger = 32930
    Medium = 32927
    Smaller = 32928
    Smallest = 32929
&Tools >
  Create &Shopping List from Meal Plan = 32922
  Post &Grocery List to Site = 32948
  ---
  Recipe &Archive (Internet)\t(Alt-a) = 32881
  &Leftover Wizard\t(ctrl-l) = 32826
  ---
  Unit &Converter = 32932
  ---
  Tell a &Friend !  (Internet) = 32882
  ---
  &Options... = 217
  ---
  &Eliminate Duplicates = 32946
&Help >
  &Index... = 32810
  &Frequently Asked Questions (Internet)... >
    Online Support Center = 32939
  ---
  Check for &Updates...  (Internet) = 32812
  ---
  &About... = 32808
)";
    // The name passed in appears in the captions that mention the site, such as "Post &Grocery
    // List to Site".
    EXPECT_EQ(Outline(panlark::MainMenu("Site")), expected);
}

TEST(CommandTable, RecipeContextMenuMatchesItsResource)
{
    const wxString expected = R"(&RecipeContext >
  Unmark = 32920
  Mark = 32919
  ---
  &Copy to Clipboard = 32875
  ---
  P&rint... = 151
  &Send via email = 32824
  ---
  &Delete = 154
  ---
  &Add Recipe Ingredients to Shopping List = 231
  Add Recipe to &Calendar = 32825
  ---
  &Find this recipe on Site = 32823
  &Unlink Recipe from Archive = 32940
  ---
  Publish to &Mobile Device = 32877
  P&ublish to HTML... = 32916
  ---
  Add Tag >
    @&Favorite = 32865
    @&Try Soon! = 32871
    @My &Diet = 32867
    ---
    &Appetizers = 32857
    &Salads = 32858
    &Main Dish = 32859
    S&ide Dish = 32868
    D&essert = 32869
    ---
    Low &Cal = 32862
    &Low Carb = 32863
    Low &Fat = 32870
    ---
    Customize... = 32921
  ---
  @&Try Soon! = 32879
  ---
  Mo&ve to Panlark Recipe Box... = 32925
  Co&py to Panlark Recipe Box... = 32924
)";
    // The context menu is a single popup, so it is wrapped in a list of one to use the same
    // outline as the main menu.
    EXPECT_EQ(Outline({panlark::RecipeContextMenu("Site")}), expected);
}

TEST(CommandTable, AcceleratorsInTableOrder)
{
    using panlark::AccelAlt;
    using panlark::AccelCtrl;
    // Each row is modifiers, key and command. A command may have two keys: 251 answers to Ctrl+F
    // and Ctrl+F5, and 32839 to Ctrl+S and Alt+S. The order counts too, since rows are compared by
    // index.
    const std::vector<std::tuple<int, int, int>> expected = {
        {AccelCtrl | AccelAlt, 'I', 32872},
        {AccelCtrl, 'U', 32827},
        {AccelCtrl, 'T', 32874},
        {AccelCtrl, 'F', 251},
        {AccelCtrl, WXK_F5, 251},
        {AccelCtrl, 'I', 237},
        {AccelCtrl, 'M', 32893},
        {AccelCtrl, 'R', 32880},
        {AccelCtrl, 'Z', 32883},
        {AccelCtrl, 'E', 32787},
        {AccelCtrl, 'N', 235},
        {AccelCtrl, 'O', 169},
        {AccelCtrl, 'P', 242},
        {AccelAlt, 'R', 32900},
        {AccelCtrl, 'L', 32826},
        {AccelAlt, 'A', 32881},
        {AccelCtrl, 'W', 32837},
        {AccelAlt, 'C', 32840},
        {AccelAlt, 'N', 32841},
        {AccelCtrl, 'S', 32839}, // shows the shopping list; it does not save
        {AccelAlt, 'S', 32839},
        {AccelCtrl, 'A', 32941},
    };
    const auto& table = panlark::Accelerators();
    // A different size must end the test here, because the loop indexes both lists by the same
    // number.
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].modifiers, std::get<0>(expected[i]));
        EXPECT_EQ(table[i].keyCode, std::get<1>(expected[i]));
        EXPECT_EQ(table[i].command, std::get<2>(expected[i]));
    }
}

TEST(CommandTable, ToolbarPositionsCaptionsAndToolTips)
{
    struct Row
    {
        size_t position;
        int id;
        const char* caption;
        const char* toolTip;
    };
    // A null tool tip means that the exact text is not compared, only that the command has some
    // string.
    const Row expected[] = {
        {0, 169, "Open Box", nullptr},
        {2, 251, "Find", "Find Recipes"},
        {4, 32787, "Send", "Email Recipe"},
        {6, 151, "Print", "Print"},
        {8, 32786, "New", "New Recipe"},
        {10, 231, "Add Shop", "Add Recipe to Shopping List"},
        {11, 32801, "Add Cal", "Add Recipe to Calendar"},
        {13, 32802, "Previous", "Previous Recipe"},
        {14, 32803, "Next", "Next Recipe"},
        {16, 32829, "Post Recipe", "Post Recipe"},
        {18, 32828, "Tell a Friend", "Tell a friend about Panlark!"},
    };
    const auto& layout = panlark::ToolbarLayout();
    // The 19 places are the 11 tools above and the 8 separators checked next; a shorter layout
    // must stop the test before it is indexed.
    ASSERT_EQ(layout.size(), 19u);
    for (size_t position : {1u, 3u, 5u, 7u, 9u, 12u, 15u, 17u})
        EXPECT_TRUE(layout[position].separator) << position;
    for (const Row& row : expected)
    {
        SCOPED_TRACE(row.caption);
        const auto& tool = layout[row.position];
        EXPECT_FALSE(tool.separator);
        EXPECT_EQ(tool.id, row.id);
        EXPECT_EQ(tool.caption, row.caption);
        if (row.toolTip)
            EXPECT_EQ(panlark::CommandString(row.id), row.toolTip);
        else
            EXPECT_FALSE(panlark::CommandString(row.id).empty()) << "the open-box button has a prompt";
    }
    EXPECT_EQ(panlark::CommandString(32872), "Stuck for ideas?  Try the Idea Wizard!");
    EXPECT_EQ(panlark::CommandString(32900), "") << "a tool whose id has no string gets an empty tip";
}

TEST(CommandTable, ShortcutHintsBecomeToolkitShortcuts)
{
    // The hint behind the tab, "(ctrl-n)", becomes "Ctrl+N", the form the toolkit parses. A
    // parenthesis without a tab before it, such as "(Internet)", is part of the caption and stays.
    EXPECT_EQ(panlark::MenuLabelForDisplay("&New Recipe Box\t(ctrl-n)"), "&New Recipe Box\tCtrl+N");
    EXPECT_EQ(panlark::MenuLabelForDisplay("&Recipes\t(Alt-r)"), "&Recipes\tAlt+R");
    EXPECT_EQ(panlark::MenuLabelForDisplay("Download more!   (Internet)"), "Download more!   (Internet)");
    EXPECT_EQ(panlark::MenuLabelForDisplay("Check for &Updates...  (Internet)"),
              "Check for &Updates...  (Internet)");

    // Every hint in the menus names the accelerator that the table binds to the same command.
    const auto menu = panlark::MainMenu("Site");
    // The tree is walked with a list of pointers instead of recursion. They point into menu, which
    // must therefore live unchanged until the loop ends.
    std::vector<const MenuDef*> stack;
    for (const MenuDef& top : menu)
        stack.push_back(&top);
    int hints = 0;
    while (!stack.empty())
    {
        const MenuDef* def = stack.back();
        stack.pop_back();
        for (const MenuDef& child : def->children)
            stack.push_back(&child);
        // Popups and items without a tab carry no hint to check, but a popup's children have
        // already been pushed.
        if (def->kind != MenuDef::Kind::Item || !def->text.Contains("\t"))
            continue;
        ++hints;
        const wxString shown = panlark::MenuLabelForDisplay(def->text).AfterFirst('\t');
        // Whatever does not start with "Ctrl+" is taken as an Alt shortcut, so a hint with another
        // or a second modifier would need more here.
        const int modifiers = shown.StartsWith("Ctrl+") ? panlark::AccelCtrl : panlark::AccelAlt;
        // The key is the last character alone: "Ctrl+N" gives 'N'. This holds for hints that end
        // in a single letter; one naming F5 would be read as '5'.
        const int key = static_cast<int>(shown.Last().GetValue());
        bool bound = false;
        for (const auto& accel : panlark::Accelerators())
            bound |= accel.modifiers == modifiers && accel.keyCode == key && accel.command == def->id;
        EXPECT_TRUE(bound) << def->text;
    }
    // The count shows that the walk really met the hints. It is 18 against 22 accelerators, as
    // Ctrl+Alt+I, Ctrl+F5, Ctrl+E and Ctrl+S appear in no menu hint.
    EXPECT_EQ(hints, 18);
}

TEST(CommandTable, ToolkitIdsAreValidAndMapBack)
{
    // A command may stand in several places, as 251 does in the Edit menu and on the toolbar, so
    // repeated ids are expected here.
    std::multiset<int> ids;
    for (const MenuDef& top : panlark::MainMenu("Site"))
        CollectIds(top, ids);
    CollectIds(panlark::RecipeContextMenu("Site"), ids);
    for (const auto& tool : panlark::ToolbarLayout())
        if (!tool.separator)
            ids.insert(tool.id);
    // Further commands are added by hand; for recipe box items and custom tags the first and last
    // id stand for the range.
    for (int id : {panlark::cmd::ExpandButton, panlark::cmd::RenameRecipeBox, panlark::cmd::DeleteRecipeBox,
                   panlark::cmd::FirstRecipeBoxItem, panlark::cmd::LastRecipeBoxItem,
                   panlark::cmd::FirstCustomTag, panlark::cmd::LastCustomTag})
        ids.insert(id);
    std::set<int> wxIds;
    for (int id : ids)
    {
        const int wxId = panlark::WxIdForCommand(id);
        // The toolkit keeps the ids from wxID_LOWEST to wxID_HIGHEST for its own standard
        // commands, so none of these commands may land there.
        EXPECT_TRUE(wxId < wxID_LOWEST || wxId > wxID_HIGHEST) << id;
        // Many command ids lie above 0x7FFF, which is 32767, and have to be moved down to pass;
        // 32839 is one of them.
        EXPECT_TRUE(wxId >= 0 && wxId < 0x7FFF) << id << " is no valid menu id";
        EXPECT_EQ(panlark::CommandForWxId(wxId), id);
        wxIds.insert(wxId);
    }
    // No two commands share a toolkit id, and no moved id lands on a command that stays.
    std::set<int> distinct(ids.begin(), ids.end());
    // Equal sizes mean that no two different commands were given the same toolkit id; repeats are
    // dropped from both sets first.
    EXPECT_EQ(wxIds.size(), distinct.size());
    for (int id : distinct)
    {
        // A command that keeps its number must also be what that number maps back to, or a moved
        // one would have taken its place.
        if (panlark::WxIdForCommand(id) == id)
        {
            EXPECT_EQ(panlark::CommandForWxId(id), id);
        }
    }
    // Worked out, 32839 lies 72 above 0x7FFF and so becomes 24072.
    EXPECT_EQ(panlark::WxIdForCommand(32839), 24000 + 32839 - 0x7FFF);
    // The dialog default moves to the toolkit's OK id and back.
    EXPECT_EQ(panlark::WxIdForCommand(panlark::cmd::EnterKey), wxID_OK);
    EXPECT_EQ(panlark::CommandForWxId(wxID_OK), panlark::cmd::EnterKey);
}

} // namespace command_table_test
