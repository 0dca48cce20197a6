#include "ui/app/LarderonDlg.h"

#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/app/DataFolderClaim.h"
#include "core/app/HandOver.h"
#include "core/app/HelpBook.h"
#include "core/app/ViewNavigation.h"
#include "core/boxes/DataBackup.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeBoxManagement.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/boxes/SqlUpdateFile.h"
#include "core/boxes/SupportDamageCommands.h"
#include "core/edit/IngredientGridModel.h"
#include "core/edit/NewRecipeCommand.h"
#include "core/edit/RecipeEditorTexts.h"
#include "core/edit/RecipeScale.h"
#include "core/exchange/CopyRecipeText.h"
#include "core/exchange/HandheldPublishing.h"
#include "core/exchange/HtmlPublishing.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/PrintDocument.h"
#include "core/exchange/RecipeMailing.h"
#include "core/exchange/SimpleMapiMailer.h"
#include "core/exchange/WebCommands.h"
#include "core/files/FileInfo.h"
#include "core/files/FileUtils.h"
#include "core/plan/MealPlanCommands.h"
#include "core/plan/ShoppingListCommands.h"
#include "core/recipe/DecimalText.h"
#include "core/recipebox/BoxCheck.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/SearchIndexer.h"
#include "core/settings/RecipeSite.h"
#include "core/view/FindCriteria.h"
#include "core/view/OptionsValues.h"
#include "core/view/RecipeDisplay.h"
#include "core/view/RecipeSearch.h"
#include "core/view/RecipeTagCommands.h"
#include "core/view/ResultRowCommands.h"
#include "ui/app/AboutBoxDialog.h"
#include "ui/app/InfoDialog.h"
#include "ui/app/LarderonApp.h"
#include "ui/app/RunningCopy.h"
#include "ui/app/SplashScreenEx.h"
#include "ui/app/WindowManager.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/NoProgramDlg.h"
#include "ui/controls/ResourceArt.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/TrueColorToolBar.h"
#include "ui/edit/AddNewRecipeDlg.h"
#include "ui/edit/CategoryEditDlg.h"
#include "ui/edit/EditCategoriesDlg.h"
#include "ui/edit/RatingDlg.h"
#include "ui/edit/ScaleDialog.h"
#include "ui/edit/TabEditNutrients.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/UnitConverterDlg.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/exchange/ClipboardImportDlg.h"
#include "ui/exchange/ConfigEmailDlg.h"
#include "ui/exchange/ImportFromCRBDlg.h"
#include "ui/exchange/PostWizardDlg.h"
#include "ui/exchange/PrintPreviewDlg.h"
#include "ui/exchange/PublishToMobileDlg.h"
#include "ui/exchange/SendEmailDlg.h"
#include "ui/plan/AddToCalendarDlg.h"
#include "ui/plan/AddToShoppingListDlg.h"
#include "ui/plan/DlgClearMealPlan.h"
#include "ui/plan/TabPlan.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/OptionsSheet.h"
#include "ui/view/RecipeDragDrop.h"
#include "ui/view/RecipeTabNotes.h"
#include "ui/view/RecipeTabNutrition.h"
#include "ui/view/ResultsPageOwner.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>
#include <utility>

using panlark::CShortcutBarModel;
namespace cmd = panlark::cmd;

namespace
{

constexpr int kShortcutBarWidth = 84;
constexpr int kExpandButtonWidth = 10;
constexpr int kExpandButtonHeight = 52;
// The status bar's panes: the messages and the recipe count, the time, and while the word index is
// built a third for its progress.
constexpr int kStatusWidths[2] = {-1, 100};
constexpr int kStatusWidthsIndexing[3] = {kStatusWidths[0], kStatusWidths[1], -1};
// The expand button's bitmaps have no colour of their own to leave out.
const wxColour kExpandTransparent(236, 233, 216);

const wxString kGroceryTip =
    "Create grocery lists by dragging here!  To create a grocery shopping list, simply click "
    "and drag\nrecipes from the results list on the left, and drop them onto\nthis shopping "
    "list window.\n\nThe program will automatically group shopping list items by aisle.";

void AppendMenuEntries(wxMenu* menu, const std::vector<panlark::MenuDef>& entries, wxMenu** openBoxMenu)
{
    using Kind = panlark::MenuDef::Kind;
    for (const auto& entry : entries)
    {
        switch (entry.kind)
        {
        case Kind::Separator:
            menu->AppendSeparator();
            break;
        case Kind::Item:
            menu->Append(panlark::WxIdForCommand(entry.id), panlark::MenuLabelForDisplay(entry.text));
            break;
        case Kind::Popup:
        {
            auto* sub = new wxMenu;
            AppendMenuEntries(sub, entry.children, openBoxMenu);
            if (openBoxMenu && entry.text == "&Open Recipe Box")
                *openBoxMenu = sub;
            menu->AppendSubMenu(sub, entry.text);
            break;
        }
        }
    }
}

void CollectGreyed(const std::vector<panlark::MenuDef>& entries, std::vector<int>& ids)
{
    for (const auto& entry : entries)
    {
        if (entry.kind == panlark::MenuDef::Kind::Item && entry.greyed)
            ids.push_back(entry.id);
        CollectGreyed(entry.children, ids);
    }
}

std::unique_ptr<wxImageList> BuildImageList(int size, const std::vector<int>& ids)
{
    auto list = std::make_unique<wxImageList>(size, size, true, static_cast<int>(ids.size()));
    for (int id : ids)
    {
        // A picture that cannot be had adds nothing, so the later indexes shift, as they always have.
        const wxBitmap bitmap = panlark::ResourceBitmap(id);
        if (bitmap.IsOk())
            list->Add(bitmap);
    }
    return list;
}

} // namespace

CLarderonDlg::CLarderonDlg(Build build)
    : wxFrame(nullptr, wxID_ANY, "Panlark", wxDefaultPosition, wxSize(1024, 720)),
      m_context(nullptr, &m_secrets)
{
    SetIcons(panlark::ProgramIcons());
    CreateMenuBar();
    CreateAccelerators();
    BindCommands();
    DisableMarkRecipeMenu();
    m_tip.Create(this);
    m_context.SetHooks(this);
    m_context.SetPictureInfo(&m_pictureInfo);
    m_context.SetTransferPump(&m_transferPump);
    if (build == Build::Whole)
        BuildPages();
}

CLarderonDlg::~CLarderonDlg()
{
    m_context.RecipeBox().Indexer().SetListener({});
    m_context.RecipeBox().Check().SetListener({});
    m_context.Support().Check().SetListener({});
    m_context.SetHooks(nullptr);
    m_context.SetPictureInfo(nullptr);
    m_context.SetTransferPump(nullptr);
    // The notebook and the bar refer to the image lists; let them go first.
    if (m_tabRecipe)
        m_tabRecipe->SetImageList(nullptr);
    if (m_shortcutBar)
        m_shortcutBar->SetImageLists(nullptr, nullptr);
}

// ---- command map ----

void CLarderonDlg::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    for (const auto& popup : panlark::MainMenu(m_context.Settings().Site().name))
    {
        auto* menu = new wxMenu;
        AppendMenuEntries(menu, popup.children, &m_pOpenBoxMenu);
        bar->Append(menu, popup.text);
    }
    SetMenuBar(bar);
}

void CLarderonDlg::DisableMarkRecipeMenu()
{
    std::vector<int> greyed;
    CollectGreyed(panlark::MainMenu(m_context.Settings().Site().name), greyed);
    for (int id : greyed)
        GetMenuBar()->Enable(panlark::WxIdForCommand(id), false);
}

std::unique_ptr<wxMenu> CLarderonDlg::CreateRecipeContextMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    AppendMenuEntries(menu.get(), panlark::RecipeContextMenu(m_context.Settings().Site().name).children,
                      nullptr);
    return menu;
}

std::unique_ptr<wxMenu> CLarderonDlg::PrepareRecipeContextMenu()
{
    std::unique_ptr<wxMenu> menu = CreateRecipeContextMenu();
    const int trySoon = panlark::WxIdForCommand(cmd::TrySoon);
    size_t position = 0;
    if (wxMenuItem* item = menu->FindChildItem(trySoon, &position))
    {
        const wxString label = item->GetItemLabel();
        menu->Destroy(item);
        menu->InsertCheckItem(position, trySoon, label)
            ->Check(panlark::CRecipeTagCommands(m_context).CurrentRecipeHasTag(
                panlark::CRecipeTagCommands::kTrySoonTag));
    }
    wxMenu* tags = nullptr;
    const int customizeId = panlark::WxIdForCommand(cmd::CustomizeTags);
    if (wxMenuItem* customize = menu->FindItem(customizeId, &tags); customize && tags)
    {
        const wxString label = customize->GetItemLabel();
        tags->Destroy(customize);
        const auto& custom = m_context.Settings().ck;
        for (size_t i = 0; i < std::size(custom); ++i)
        {
            const wxString tag = wxString(custom[i]).Trim().Trim(false);
            if (!tag.empty())
            {
                wxString shown = tag;
                shown.Replace("&", "&&"); // the tag as typed, not a mnemonic
                tags->Append(panlark::WxIdForCommand(cmd::FirstCustomTag + static_cast<int>(i)), shown);
            }
        }
        tags->AppendSeparator();
        tags->Append(customizeId, label);
    }
    return menu;
}

void CLarderonDlg::ShowRecipeContextMenu()
{
    const std::unique_ptr<wxMenu> menu = PrepareRecipeContextMenu();
    PopupMenu(menu.get());
}

void CLarderonDlg::CreateAccelerators()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const auto& accel : panlark::Accelerators())
    {
        int flags = wxACCEL_NORMAL;
        if (accel.modifiers & panlark::AccelCtrl)
            flags |= wxACCEL_CTRL;
        if (accel.modifiers & panlark::AccelAlt)
            flags |= wxACCEL_ALT;
        entries.emplace_back(flags, accel.keyCode, panlark::WxIdForCommand(accel.command));
    }
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void CLarderonDlg::BindCommands()
{
    auto on = [this](int command, void (CLarderonDlg::*handler)())
    {
        Bind(
            wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); },
            panlark::WxIdForCommand(command));
    };
    on(cmd::ViewRecipes, &CLarderonDlg::OnViewRecipes);
    on(cmd::ViewShoppingList, &CLarderonDlg::OnViewShoppingList);
    on(cmd::SaveShoppingList, &CLarderonDlg::OnSaveShoppingList);
    on(cmd::OpenShoppingList, &CLarderonDlg::OnOpenShoppingList);
    on(cmd::AddToShoppingList, &CLarderonDlg::OnAddRecipeToShoppingList);
    on(cmd::ViewMealCalendar, &CLarderonDlg::OnViewMealCalendar);
    on(cmd::ClearMealPlan, &CLarderonDlg::OnClearMealPlan);
    on(cmd::ShoppingListFromPlan, &CLarderonDlg::OnMakeShoppingListFromPlan);
    on(cmd::AddToCalendar, &CLarderonDlg::OnAddRecipeToCalendar);
    on(cmd::AddToCalendarMenu, &CLarderonDlg::OnAddRecipeToCalendar);
    on(cmd::ViewNutrients, &CLarderonDlg::OnViewNutrients);
    on(cmd::ExpandContractWebView, &CLarderonDlg::OnExpandContractWebView);
    on(cmd::PreviousRecipe, &CLarderonDlg::OnPreviousRecipe);
    on(cmd::NextRecipe, &CLarderonDlg::OnNextRecipe);
    on(cmd::NewRecipeBox, &CLarderonDlg::OnNewRecipeBox);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnNewRecipe(); }, panlark::WxIdForCommand(cmd::NewRecipe));
    on(cmd::UnitConverter, &CLarderonDlg::OnUnitConverter);
    on(cmd::RenameRecipeBox, &CLarderonDlg::OnRenameRecipeBox);
    on(cmd::DeleteRecipeBox, &CLarderonDlg::OnDeleteRecipeBox);
    on(cmd::Exit, &CLarderonDlg::OnExit);
    on(cmd::BrowseRecipeBox, &CLarderonDlg::OnOpenRecipeBox);
    on(cmd::About, &CLarderonDlg::OnAbout);
    on(cmd::RecipeBoxInformation, &CLarderonDlg::OnRecipeBoxInformation);
    on(cmd::HelpContents, &CLarderonDlg::OnHelpContents);
    on(cmd::HelpIndex, &CLarderonDlg::OnHelpIndex);
    on(cmd::HelpSearch, &CLarderonDlg::OnHelpSearch);
    on(cmd::TextLargest, &CLarderonDlg::OnTextSizeLargest);
    on(cmd::TextLarger, &CLarderonDlg::OnTextSizeLarger);
    on(cmd::TextMedium, &CLarderonDlg::OnTextSizeMedium);
    on(cmd::TextSmaller, &CLarderonDlg::OnTextSizeSmaller);
    on(cmd::TextSmallest, &CLarderonDlg::OnTextSizeSmaller);
    on(cmd::EmailRecipe, &CLarderonDlg::OnEmailRecipe);
    on(cmd::EmailOptions, &CLarderonDlg::OnEmailOptions);
    on(cmd::PostRecipe, &CLarderonDlg::OnPostRecipe);
    on(cmd::PublishToSite, &CLarderonDlg::OnPublishToWebSite);
    on(cmd::PostGroceryList, &CLarderonDlg::OnPostGroceryList);
    on(cmd::FindOnSite, &CLarderonDlg::OnFindRecipeOnWebSite);
    on(cmd::UnlinkFromArchive, &CLarderonDlg::OnUnlinkRecipe);
    on(cmd::RecipeArchive, &CLarderonDlg::OnRecipeArchive);
    on(cmd::LeftoverWizard, &CLarderonDlg::OnLeftoverWizard);
    on(cmd::DownloadMoreBoxes, &CLarderonDlg::OnDownloadMore);
    on(cmd::DownloadBonusBoxes, &CLarderonDlg::OnDownloadBonusBoxes);
    on(cmd::CheckForUpdates, &CLarderonDlg::OnCheckForUpdates);
    on(cmd::TellAFriend, &CLarderonDlg::OnTellAFriend);
    on(cmd::TellAFriendMenu, &CLarderonDlg::OnTellAFriendMenu);
    for (int command : {cmd::SupportCenter, cmd::SupportCenterOther, cmd::SupportCenterThird})
        on(command, &CLarderonDlg::OnSupportCenter);
    on(cmd::SupportPage, &CLarderonDlg::OnSupportPage);
    on(cmd::RateRecipe, &CLarderonDlg::OnRateRecipe);
    on(cmd::Options, &CLarderonDlg::OnOptions);
    on(cmd::CustomizeTags, &CLarderonDlg::OnCustomizeTags);
    on(cmd::ResizeRecipe, &CLarderonDlg::OnResizeRecipe);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { OnOpenRecipeBoxMenuItem(panlark::CommandForWxId(event.GetId())); },
        panlark::WxIdForCommand(panlark::kFirstRecipeBoxCommand),
        panlark::WxIdForCommand(panlark::kLastRecipeBoxCommand));
    Bind(wxEVT_CLOSE_WINDOW, &CLarderonDlg::OnClose, this);
    // A read that found the box damaged is told once the window is idle again, never inside a
    // dialog (whose work may still be using the box).
    Bind(wxEVT_IDLE,
         [this](wxIdleEvent& event)
         {
             event.Skip();
             // The focus may also go with a control hidden by other means than a new view.
             KeepKeyboardFocusShown();
             const bool told = m_bInitDone && IsEnabled() && IsShown() &&
                               (CRecipeBoxCommands(m_context).TellFoundDamage() ||
                                panlark::CSupportDamageCommands(m_context).TellFoundDamage());
             if (!told && HandOverIfFree())
                 event.RequestMore();
         });
    // The word index is built on a thread of its own, which tells of its progress here.
    m_context.RecipeBox().Indexer().SetListener([this] { CallAfter(&CLarderonDlg::ShowIndexProgress); });
    // So is the open box's check: a box found whole has the program's own work begin on it (keys
    // another program left stale, folded now, order the list anew); damage it finds is told once
    // the window is idle (above).
    m_context.RecipeBox().Check().SetListener(
        [this]
        {
            CallAfter(
                [this]
                {
                    if (m_context.RecipeBox().CheckEnded())
                        ApplyFilters();
                    ShowIndexProgress();
                });
        });
    // Damage the support database's check finds is told once the window is idle (above).
    m_context.Support().Check().SetListener([this] { CallAfter([] {}); });
    // F1 opens the help wherever the focus is, and the key then goes on as usual.
    Bind(wxEVT_CHAR_HOOK,
         [this](wxKeyEvent& event)
         {
             if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers())
             {
                 wxCommandEvent help(wxEVT_MENU, panlark::WxIdForCommand(cmd::HelpContents));
                 help.SetEventObject(this);
                 ProcessWindowEvent(help);
             }
             event.Skip();
         });
    // Enter and Ctrl+Alt+I reach handlers that do nothing.
    for (int command : {cmd::EnterKey, cmd::IdeaWizard})
        Bind(
            wxEVT_MENU, [](wxCommandEvent&) {}, panlark::WxIdForCommand(command));

    BindResultCommands();
    BindTagCommands();
}

void CLarderonDlg::BindPageCommands()
{
    m_btnExpand->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExpandButton(); });
    m_shortcutBar->Bind(EVT_SHORTCUT_ITEM_CLICK, [this](wxCommandEvent& event)
                        { OnShortcutBarItemClick(event.GetInt(), static_cast<int>(event.GetExtraLong())); });
    m_shortcutBar->Bind(EVT_SHORTCUT_ITEM_RIGHT_CLICK, [this](wxCommandEvent& event)
                        { OnShortcutBarRightClick(event.GetInt(), static_cast<int>(event.GetExtraLong())); });
    m_tabRecipe->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                      [this](wxBookCtrlEvent& event)
                      {
                          if (event.GetEventObject() == m_tabRecipe)
                              OnRecipeTabChange();
                          event.Skip();
                      });
    m_client->Bind(wxEVT_SIZE,
                   [this](wxSizeEvent& event)
                   {
                       event.Skip();
                       LayoutControls();
                   });
}

void CLarderonDlg::BuildPages()
{
    if (m_client)
        return;
    CreateImageLists();
    CreateStatusBar();
    CreateToolBar();
    CreatePages();
    InitRecipeTabs();
    BuildShortcutBar(panlark::ShortcutBarContent{});
    BindPageCommands();
}

// ---- layout, status bar and toolbar ----

void CLarderonDlg::CreateImageLists()
{
    m_pLargeImages = BuildImageList(32, panlark::LargeImageIds());
    m_pSmallImages = BuildImageList(16, panlark::SmallImageIds());
    m_pTabImages = BuildImageList(16, panlark::TabImageIds());
}

void CLarderonDlg::CreateStatusBar()
{
    wxFrame::CreateStatusBar(2);
    // Pane 0 carries the messages and the recipe count; pane 1 keeps its first text.
    GetStatusBar()->SetStatusWidths(2, kStatusWidths);
    wxFrame::SetStatusText("Time", 1);
}

wxToolBar* CLarderonDlg::OnCreateToolBar(long style, wxWindowID id, const wxString& name)
{
    auto* toolBar = new CTrueColorToolBar(this, id, wxDefaultPosition, wxDefaultSize, style);
    toolBar->SetName(name);
    return toolBar;
}

void CLarderonDlg::CreateToolBar()
{
    m_toolBar = static_cast<CTrueColorToolBar*>(
        wxFrame::CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_NODIVIDER, wxID_ANY));
    if (!m_toolBar)
        return;
    m_toolBar->SetToolBitmapSize(wxSize(32, 32));
    const wxBitmap blank = wxBitmap(wxImage(32, 32, true));
    for (const auto& tool : panlark::ToolbarLayout())
    {
        if (tool.separator)
            m_toolBar->AddSeparator();
        else
            m_toolBar->AddTool(panlark::WxIdForCommand(tool.id), tool.caption, blank,
                               panlark::CommandString(tool.id));
    }
    m_toolBar->LoadTrueColorToolBar(32, panlark::bmp::ToolbarNormal, panlark::bmp::ToolbarHot,
                                    panlark::bmp::ToolbarDisabled);
    m_toolBar->Realize();
}

void CLarderonDlg::CreatePages()
{
    m_client = new wxPanel(this, wxID_ANY);
    m_clientSizer = new wxBoxSizer(wxHORIZONTAL);

    m_shortcutBar = new CShortcutBar(m_client, wxID_ANY);
    m_shortcutBar->SetNarrowestWidth(kShortcutBarWidth);
    m_shortcutBar->SetImageLists(m_pLargeImages.get(), m_pSmallImages.get());
    m_clientSizer->Add(m_shortcutBar, wxSizerFlags().Expand().Border(wxLEFT | wxTOP | wxBOTTOM, 2));

    CreateResultsPage();
    m_clientSizer->Add(m_pResultsPage, wxSizerFlags().Expand().Border(wxLEFT | wxTOP | wxBOTTOM, 2));

    m_btnExpand = new CButtonST(m_client, cmd::ExpandButton, wxString(), wxDefaultPosition,
                                wxSize(kExpandButtonWidth, kExpandButtonHeight));
    m_btnExpand->SetMinSize(wxSize(kExpandButtonWidth, kExpandButtonHeight));
    m_btnExpand->SetBitmaps(panlark::bmp::ExpandShowList, kExpandTransparent, panlark::bmp::ExpandShowList,
                            kExpandTransparent);
    m_btnExpand->SetFlat(true);
    m_clientSizer->Add(m_btnExpand, wxSizerFlags().Top().Border(wxTOP, 40));

    m_pageArea = new wxPanel(m_client, wxID_ANY);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    m_tabRecipe = new wxNotebook(m_pageArea, wxID_ANY);
    m_pWebView = new CTabWebView(m_tabRecipe, *this);
    m_pWebViewPage = m_pWebView;
    m_pRecipeEditPage = m_pRecipeEdit = new CTabRecipeMain(m_tabRecipe, *this);
    m_pNotesPage = m_pNotes = new CRecipeTabNotes(m_tabRecipe, *this);
    m_pNutritionPage = m_pNutrition = new CRecipeTabNutrition(m_tabRecipe, *this);
    m_pShoppingPage = m_pShopping = new CTabShoppingList(m_pageArea, *this);
    m_pCalendarPage = m_pTabPlan = new CTabPlan(m_pageArea, *this);
    m_pNutrientEditPage = m_pNutrients = new CTabEditNutrients(m_pageArea, *this);
    for (wxWindow* page :
         {static_cast<wxWindow*>(m_tabRecipe), m_pShoppingPage, m_pCalendarPage, m_pNutrientEditPage})
        pageSizer->Add(page, wxSizerFlags(1).Expand());
    m_pageArea->SetSizer(pageSizer);
    m_clientSizer->Add(m_pageArea, wxSizerFlags(1).Expand().Border(wxALL, 2));

    m_client->SetSizer(m_clientSizer);

    m_pRecipeDrag = std::make_unique<CRecipeDragDrop>(*this);
    m_pRecipeDrag->InstallDropTargets();
}

void CLarderonDlg::InitRecipeTabs()
{
    m_tabRecipe->SetImageList(m_pTabImages.get());
    m_tabRecipe->AddPage(m_pWebViewPage, "View", true, 3);
    m_tabRecipe->AddPage(m_pRecipeEditPage, "Edit", false, 0);
    m_tabRecipe->AddPage(m_pNotesPage, "Notes/Tags", false, 1);
    m_tabRecipe->AddPage(m_pNutritionPage, "Nutrition", false, 2);
}

void CLarderonDlg::LayoutControls()
{
    if (!m_bInitDone)
        return;
    const bool recipes = m_page == Page::RecipeTabs;
    const bool listWanted =
        m_page == Page::Shopping || m_page == Page::Calendar || (recipes && m_bResultsPaneShown);
    m_pResultsPage->Show(listWanted && !m_bResultsPageHidden);
    m_pResultsPage->SetMinSize(wxSize(panlark::ResultsPaneWidth(GetSize().x), -1));
    m_btnExpand->Show(m_bExpandButtonShown);
    m_tabRecipe->Show(recipes);
    m_pShoppingPage->Show(m_page == Page::Shopping);
    m_pCalendarPage->Show(m_page == Page::Calendar);
    m_pNutrientEditPage->Show(m_page == Page::Nutrients);
    m_pageArea->Layout();
    m_client->Layout();

    m_rcBar = m_shortcutBar->GetRect();
    m_rcList = m_pResultsPage->IsShown() ? m_pResultsPage->GetRect()
                                         : wxRect(m_rcBar.GetRight() + 1, m_rcBar.y, 0, m_rcBar.height);
    m_rcPage = m_pageArea->GetRect();
    KeepKeyboardFocusShown();
}

void CLarderonDlg::KeepKeyboardFocusShown()
{
    if (!m_bInitDone || !IsActive() || !IsEnabled())
        return;
    const wxWindow* focus = FindFocus();
    if (focus && focus->IsShownOnScreen())
        return;
    wxWindow* view = m_tabRecipe;
    if (m_page == Page::Shopping)
        view = m_pShoppingPage;
    else if (m_page == Page::Calendar)
        view = m_pCalendarPage;
    else if (m_page == Page::Nutrients)
        view = m_pNutrientEditPage;
    else if (m_pResultsPage->IsShown())
        view = m_pResultsPage;
    if (view && view->IsShownOnScreen())
        view->SetFocus();
}

void CLarderonDlg::ToggleWebViewSize()
{
    m_bResultsPaneShown = !m_bResultsPaneShown;
    // Pointing right brings the results back; pointing left hides them.
    const int bitmap = m_bResultsPaneShown ? panlark::bmp::ExpandShowList : panlark::bmp::ExpandShowPages;
    m_btnExpand->SetBitmaps(bitmap, kExpandTransparent, bitmap, kExpandTransparent);
    LayoutControls();
}

void CLarderonDlg::ShowResultsPane(bool show)
{
    m_bResultsPaneShown = !show;
    ToggleWebViewSize();
}

void CLarderonDlg::GetPageRect(wxRect* rect) const
{
    if (rect)
        *rect = m_rcPage;
}

void CLarderonDlg::SetStatusText(int pane, const wxString& text)
{
    if (GetStatusBar() && pane >= 0 && pane < GetStatusBar()->GetFieldsCount())
        GetStatusBar()->SetStatusText(text, pane);
}

void CLarderonDlg::SetStatusMessage(const wxString& text)
{
    SetStatusText(0, text);
}

void CLarderonDlg::ShowIndexProgress()
{
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    const panlark::CSearchIndexer::Progress progress = m_context.RecipeBox().Indexer().GetProgress();
    // A pane of its own while the index is built, so that the messages and the recipe count keep
    // theirs; it goes when the index is whole.
    constexpr int kIndexPane = 2;
    const bool checking = m_context.RecipeBox().Check().GetState() == panlark::CBoxCheck::State::Running;
    if ((progress.building && progress.total > 0) || checking)
    {
        if (bar->GetFieldsCount() <= kIndexPane)
            bar->SetFieldsCount(3, kStatusWidthsIndexing);
        // The index's progress says more while both go on; the check is told once it is built.
        bar->SetStatusText(progress.building && progress.total > 0
                               ? panlark::IndexProgressText(progress.indexed, progress.total)
                               : wxString(panlark::kBoxCheckStatusText),
                           kIndexPane);
    }
    else if (bar->GetFieldsCount() > kIndexPane)
        bar->SetFieldsCount(2, kStatusWidths);
}

void CLarderonDlg::OnExpandButton()
{
    ToggleWebViewSize();
}

void CLarderonDlg::OnExpandContractWebView()
{
    const bool wasShown = m_bResultsPaneShown;
    SelectView(1);
    ShowResultsPane(!wasShown);
}

// ---- shortcut bar and views ----

void CLarderonDlg::BuildShortcutBar(const panlark::ShortcutBarContent& content)
{
    CShortcutBarModel& model = m_shortcutBar->Model();
    model = CShortcutBarModel();
    panlark::BuildShortcutGroups(model, content);
    m_recipeBoxFiles = content.recipeBoxFiles;
    m_shortcutBar->ModelChanged();
}

int CLarderonDlg::GetCurrentView() const
{
    return m_shortcutBar->Model().GetCurrentView();
}

int CLarderonDlg::SelectView(int view)
{
    if (view < 1 || view > 4)
        return 0;
    m_shortcutBar->SetActiveGroup(CShortcutBarModel::Views);
    OnShortcutBarItemClick(CShortcutBarModel::Views, view - 1);
    return 0;
}

void CLarderonDlg::ShowPage(Page page)
{
    // What was typed on the Notes/Tags tab is stored before the tab goes out of sight.
    m_pNotes->CommitTypedText();
    m_page = page;
}

void CLarderonDlg::ShowResultsPageWindow(bool show)
{
    m_bResultsPageHidden = !show;
}

void CLarderonDlg::ShowRecipeLayout()
{
    ShowPage(Page::RecipeTabs);
    ShowResultsPageWindow(true);
    SetResultListMultiSelect(true);
    ShowRecipeTab(TabView);
}

void CLarderonDlg::OnShortcutBarItemClick(int group, int item)
{
    CShortcutBarModel& model = m_shortcutBar->Model();
    if (group < 0 || group >= model.GroupCount() || item < 0 || item >= model.ItemCount(group))
        return;

    if (group == CShortcutBarModel::Views)
    {
        model.SelectViewItem(item);
        m_shortcutBar->ModelChanged();
        const bool pageWasHidden = m_bResultsPageHidden;
        switch (item)
        {
        case 0: // Recipes
            ShowRecipeLayout();
            m_bExpandButtonShown = true;
            // Recipes always shows the list: after the nutrient editor and the Web view, which hid
            // it, as after the expanded page.
            if (pageWasHidden || !m_bResultsPaneShown)
                ShowResultsPane(true);
            break;
        case 1: // Shopping
            m_bExpandButtonShown = false;
            if (pageWasHidden)
                ShowResultsPane(true);
            ShowPage(Page::Shopping);
            ShowResultsPageWindow(true);
            SetResultListMultiSelect(false);
            // Once per user: the setting is saved with the others.
            if (m_context.Settings().ShopListTip != 1)
            {
                LayoutControls();
                ShowGroceryTip();
                m_context.Settings().ShopListTip = 1;
            }
            break;
        case 2: // Calendar
            m_bExpandButtonShown = false;
            if (pageWasHidden)
                ShowResultsPane(true);
            ShowPage(Page::Calendar);
            ShowResultsPageWindow(true);
            SetResultListMultiSelect(false);
            break;
        case 3: // Nutrients
            m_bExpandButtonShown = false;
            m_bResultsPaneShown = true;
            ShowPage(Page::Nutrients);
            ShowResultsPageWindow(false);
            ToggleWebViewSize();
            SetResultListMultiSelect(false);
            break;
        case 4: // Web
            ShowRecipeLayout();
            m_bExpandButtonShown = false;
            ShowResultsPane(false);
            NavigateWebView(m_context.Settings().Site().Address() + "/recipes");
            break;
        default:
            break;
        }
        LayoutControls();
        return;
    }

    // The other groups list recipes in the recipe layout.
    if (group == CShortcutBarModel::Cuisines)
        m_bExpandButtonShown = true;
    ShowRecipeLayout();
    // The list is refilled: it must be seen, after the Web view and the expanded layout as after
    // the nutrient editor.
    if (m_bInitDone && !m_bResultsPaneShown)
        ShowResultsPane(true);
    LayoutControls();

    if (group == CShortcutBarModel::RecipeBoxes)
    {
        // The bar's box items are the box list's menu items, in the same order.
        if (item < static_cast<int>(m_recipeBoxFiles.size()))
            OnOpenRecipeBoxMenuItem(panlark::kFirstRecipeBoxCommand + item);
        return;
    }
    if (const auto query = panlark::QueryForShortcutItem(group, model.GetItem(group, item).caption))
        FillResultList(*query);
}

void CLarderonDlg::OnShortcutBarRightClick(int group, int item)
{
    if (group != CShortcutBarModel::RecipeBoxes || !SelectContextBox(item))
        return;
    const std::unique_ptr<wxMenu> menu = CreateRecipeBoxContextMenu(m_strContextBoxName);
    PopupMenu(menu.get());
}

bool CLarderonDlg::SelectContextBox(int item)
{
    const CShortcutBarModel& model = m_shortcutBar->Model();
    if (CShortcutBarModel::RecipeBoxes >= model.GroupCount() || item < 0 ||
        item >= model.ItemCount(CShortcutBarModel::RecipeBoxes))
        return false;
    m_strContextBoxName = model.GetItem(CShortcutBarModel::RecipeBoxes, item).caption;
    // The bar's box items are the box list's, in the same order: the commands act on the file.
    m_strContextBoxPath = item < m_context.RecipeBoxFiles().GetSize()
                              ? m_context.RecipeBoxFiles()[item].GetFilePath()
                              : wxString();
    return true;
}

std::unique_ptr<wxMenu> CLarderonDlg::CreateRecipeBoxContextMenu(const wxString& boxName) const
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(cmd::RenameRecipeBox, "&Rename " + boxName);
    menu->Append(cmd::DeleteRecipeBox, "&Delete " + boxName);
    return menu;
}

void CLarderonDlg::ShowGroceryTip()
{
    const wxPoint at = m_pShoppingPage->GetScreenPosition() + wxPoint(200, 200);
    m_tip.Show(kGroceryTip, &at);
}

void CLarderonDlg::OnRecipeTabChange()
{
    ShowRecipeTab(m_tabRecipe->GetSelection());
}

void CLarderonDlg::OnViewRecipes()
{
    SelectView(1);
}

void CLarderonDlg::OnViewShoppingList()
{
    SelectView(2);
}

void CLarderonDlg::OnViewMealCalendar()
{
    SelectView(3);
}

void CLarderonDlg::OnViewNutrients()
{
    SelectView(4);
}

void CLarderonDlg::OnPreviousRecipe()
{
    if (!m_pResultRows)
        return;
    const int row = panlark::StepRecipeRow(*m_pResultRows, false);
    if (row >= 0)
        ShowResultRowRecipe(row);
}

void CLarderonDlg::OnNextRecipe()
{
    if (!m_pResultRows)
        return;
    const int row = panlark::StepRecipeRow(*m_pResultRows, true);
    if (row >= 0)
        ShowResultRowRecipe(row);
}

// ---- recipe boxes ----

void CLarderonDlg::OnNewRecipeBox()
{
    CRecipeBoxManagement(m_context).OnNewRecipeBox();
}

void CLarderonDlg::OnRenameRecipeBox()
{
    CRecipeBoxManagement(m_context).OnRenameRecipeBox(m_strContextBoxPath);
}

void CLarderonDlg::OnDeleteRecipeBox()
{
    CRecipeBoxManagement(m_context).OnDeleteRecipeBox(m_strContextBoxPath);
}

void CLarderonDlg::OnExit()
{
    Close();
}

// ---- the View tab's browser ----

void CLarderonDlg::NavigateWebView(const wxString& url)
{
    m_pWebView->Navigate(url);
}

// ---- start-up and closing ----

void CLarderonDlg::SetCommandLineFiles(const panlark::CCommandLineFiles& files)
{
    panlark::CMainWindowState& state = m_context.WindowState();
    state.m_strCmdLineExchangeFile = files.exchangeFile;
    state.m_bImportExchangeFile = files.importExchangeFile;
    state.m_strCmdLineRecipeBox = files.recipeBox;
    state.m_strCmdLineShoppingList = files.shoppingList;
}

bool CLarderonDlg::OnInitDialog()
{
    panlark::CStartupSequence sequence(m_context, *this);
    m_bStarting = true;
    const bool running = sequence.Run();
    m_bStarting = false;
    if (!running)
        m_nEndResult = sequence.EndResult();
    // An end asked for on the way (the user gave up finding a box) ends start-up all the same.
    if (running && m_bEndRequested)
    {
        m_bInitDone = false;
        Hide();
        return false;
    }
    return running;
}

void CLarderonDlg::OnClose(wxCloseEvent&)
{
    // A transfer is running under the command that started it: the window and its data stay
    // until that transfer has been abandoned and its command has returned.
    if (m_transferPump.IsTransferring())
    {
        m_transferPump.RequestClose();
        return;
    }
    // Asked to close while start-up still runs (a request from outside during one of its
    // questions): start-up ends when it returns, and the window goes then.
    if (m_bStarting)
    {
        EndProgram(-1);
        return;
    }
    // A file handed over from now on would be lost with the window: a later start waits for this
    // copy to go instead.
    m_pListener.reset();
    // Only a window that finished starting holds data to save; start-up's own ends do without.
    if (m_bInitDone && !m_bClosingDone)
    {
        m_bClosingDone = true;
        StoreTypedText();
        panlark::CShutdownSequence(m_context, *this).Run();
    }
    Destroy();
}

bool CLarderonDlg::ClaimDataFolder(const wxString& dataFolder)
{
    const panlark::CMainWindowState& state = m_context.WindowState();
    const wxString file =
        panlark::CCommandLineFiles{state.m_strCmdLineExchangeFile, state.m_bImportExchangeFile,
                                   state.m_strCmdLineRecipeBox, state.m_strCmdLineShoppingList}
            .Path();
    using State = panlark::CDataFolderClaim::State;
    // Again once start-up has made the data folder: this copy runs on it unless another took it
    // meanwhile.
    if (m_pClaim && m_pClaim->GetState() != State::HeldByAnother)
    {
        if (m_pClaim->ClaimFolderItself())
            return true;
        TellRunningElsewhere(dataFolder, file);
        return false;
    }
    // The copy that holds the claim may be starting (not listening yet) or closing (no longer
    // listening, its claim going with it): a few tries before this start gives up.
    constexpr int kTries = 40;
    for (int attempt = 1;; ++attempt)
    {
        m_pClaim = std::make_unique<panlark::CDataFolderClaim>(dataFolder);
        const panlark::CDataFolderClaim::State claim = m_pClaim->GetState();
        if (claim == panlark::CDataFolderClaim::State::Unavailable)
            // Without a private folder to meet in, this copy runs as every copy did before.
            return true;
        if (claim == panlark::CDataFolderClaim::State::Claimed)
        {
            m_pListener = std::make_unique<CRunningCopyListener>(
                [window = wxWeakRef<CLarderonDlg>(this)](const wxString& text)
                {
                    if (window)
                        window->TakeHandedOverFile(text);
                });
            // Without the listener this copy runs all the same; later starts then say that it did
            // not answer.
            if (!m_pListener->Listen(m_pClaim->GetAddress()))
                m_pListener.reset();
            return true;
        }
        // A copy of another session takes no file from this one: only its end frees the folder.
        if (claim == State::HeldByAnother && HandToRunningCopy(m_pClaim->GetAddress(), file))
            return false;
        if (attempt == kTries || claim == State::LockedOut)
            break;
        m_pClaim.reset();
        wxMilliSleep(250);
    }
    if (m_pClaim->GetState() != State::HeldByAnother)
    {
        TellRunningElsewhere(dataFolder, file);
        return false;
    }
    m_context.Prompt().Message("Panlark is already running with your recipes in " + dataFolder +
                                   ", but it did not answer.\n\nPlease switch to its window" +
                                   (file.empty() ? wxString(".") : " and open " + file + " there."),
                               CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                               CUserPrompt::Icon::Warning);
    return false;
}

void CLarderonDlg::TellRunningElsewhere(const wxString& dataFolder, const wxString& file)
{
    const wxString openFile = file.empty() ? wxString() : " to open " + file;
    wxString text;
    switch (m_pClaim->GetState())
    {
    case panlark::CDataFolderClaim::State::HeldByOtherUser:
        text = "Panlark is already running with the recipes in " + dataFolder +
               " as another user.\n\nPlease use that copy" + openFile +
               ", or ask its user to close it before you start Panlark here.";
        break;
    case panlark::CDataFolderClaim::State::LockedOut:
        text = m_pClaim->GetProblem() + "\n\nPanlark cannot start on the recipes in " + dataFolder +
               " while another user may have them open.";
        break;
    default:
        text = "Panlark is already running with your recipes in " + dataFolder +
               ", started from another session, where this one cannot reach it.\n\n"
               "Please use that copy" +
               openFile + ", or close it before you start Panlark here.";
        break;
    }
    m_context.Prompt().Message(text, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                               CUserPrompt::Icon::Warning);
}

void CLarderonDlg::TakeHandedOverFile(const wxString& text)
{
    m_handedOver.push_back(text);
    // The copy the user started again comes to the front at once, whatever it is doing.
    if (m_bInitDone && IsShown())
    {
        if (IsIconized())
            Iconize(false);
        Raise();
        if (!IsActive())
            RequestUserAttention();
    }
    wxWakeUpIdle();
}

bool CLarderonDlg::HandOverIfFree()
{
    // A dialog open, a command that waits in a loop of its own (a drag, a transfer), or start-up
    // still running: the file waits, as a file given while the program starts waits for the window.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    wxEventLoopBase* main = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
    if (m_handedOver.empty() || !m_bInitDone || !IsShown() || !IsEnabled() || !loop || loop->IsYielding() ||
        (main && loop != main) || m_transferPump.IsTransferring())
        return false;
    const wxString text = m_handedOver.front();
    m_handedOver.pop_front();
    panlark::OpenHandedOverFile(m_context, text);
    return true;
}

void CLarderonDlg::ShowSplashScreen(const wxString& versionText)
{
    auto* splash = new CSplashScreenEx();
    m_pSplash = splash;
    splash->Create(this, nullptr, 4000,
                   CSplashScreenEx::kFadeIn | CSplashScreenEx::kShadow | CSplashScreenEx::kCenterScreen);
    splash->SetBitmap(panlark::bmp::Splash, 255, 255, 239);
    splash->Show();
    splash->SetTextFont("Tahoma", 84, 0);
    splash->SetTextRect(wxRect(wxPoint(472, 240), wxPoint(602, 390)));
    splash->SetTextColor(wxColour(64, 64, 64));
    splash->SetTextFormat(CSplashScreenEx::kTextVCenter | CSplashScreenEx::kTextWordBreak);
    splash->SetTextRect2(wxRect(wxPoint(230, 240), wxPoint(600, 320)));
    splash->SetText2(versionText);
    // Start-up goes on without the event loop, building the window behind the splash: it is on
    // the screen first (a short wait for the display to map and draw it).
    const wxLongLong until = wxGetLocalTimeMillis() + 500;
    while (!splash->IsPainted() && wxGetLocalTimeMillis() < until)
    {
        YieldToSplash();
        if (!splash->IsPainted())
            wxMilliSleep(2);
    }
}

void CLarderonDlg::YieldToSplash()
{
    if (wxEventLoopBase* running = wxEventLoopBase::GetActive())
        running->YieldFor(wxEVT_CATEGORY_UI);
    else
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        loop.YieldFor(wxEVT_CATEGORY_UI);
    }
}

void CLarderonDlg::SetSplashText(const wxString& text)
{
    if (!m_pSplash)
        return;
    m_pSplash->SetText(text);
    // Start-up runs before the event loop does: let the splash screen paint its new line.
    YieldToSplash();
}

void CLarderonDlg::HideSplashScreen()
{
    if (m_pSplash)
        m_pSplash->Hide();
}

void CLarderonDlg::BuildBars()
{
    // The bars, tabs and pages are built here, behind the splash screen, unless the window was
    // built whole.
    BuildPages();
    SetStatusText(0, m_strTitle);
    m_fontGrid = wxFont(wxFontInfo(wxSize(0, 16)).Family(wxFONTFAMILY_SWISS).FaceName("MS Sans Serif"));
    m_fontSmall = wxFont(wxFontInfo(wxSize(0, 12)).Family(wxFONTFAMILY_SWISS).FaceName("Tahoma"));
    m_fontCellEdit = wxFont(wxFontInfo(wxSize(0, 12)).FaceName("MS Sans Serif"));
}

void CLarderonDlg::BuildShortcutBar()
{
    std::vector<wxString> boxes;
    for (const CFileInfo& box : m_context.RecipeBoxFiles())
        boxes.push_back(box.GetFilePath());
    BuildShortcutBar(panlark::ReadShortcutBarContent(m_context.RecipeBox(), boxes));
}

void CLarderonDlg::PlaySound(const wxString& name)
{
    CLarderonApp::PlayWaveResource(name);
}

void CLarderonDlg::ShowRecipeList()
{
    m_tabRecipe->Show();
    // Fresh: an import at start-up may have listed the box already.
    m_pResults->GetList()->Clear();
    ShowAllByTitle();
}

void CLarderonDlg::SelectRecipesView()
{
    SelectView(1);
    ShowRecipeTab(TabView);
}

void CLarderonDlg::FinishInitialisation()
{
    m_bInitDone = true;
    LayoutControls();
    Show();
    Maximize();
    // Where no window manager maximises it, the window takes the screen's working area itself.
    if (!panlark::WindowManagerMaximises())
        SetSize(wxDisplay(this).GetClientArea());
    // The splash screen stays in front until it hides itself; the window keeps no hold on it.
    if (m_pSplash && m_pSplash->IsShown())
        m_pSplash->Raise();
    m_pSplash = nullptr;
}

// ---- the context's hooks ----

void CLarderonDlg::SetTitle(const wxString& title)
{
    wxFrame::SetTitle(title);
}

void CLarderonDlg::RemoveMenuItems(const std::vector<int>& commandIds)
{
    for (int command : commandIds)
    {
        if (command == panlark::kRecipeBoxMenuSeparator)
        {
            if (m_pRecipeBoxMenuSeparator)
                m_pOpenBoxMenu->Destroy(m_pRecipeBoxMenuSeparator);
            m_pRecipeBoxMenuSeparator = nullptr;
        }
        else if (m_pOpenBoxMenu->FindItem(panlark::WxIdForCommand(command)))
            m_pOpenBoxMenu->Destroy(panlark::WxIdForCommand(command));
    }
}

void CLarderonDlg::InsertRecipeBoxMenuItems(const std::vector<panlark::CRecipeBoxMenuItem>& items)
{
    // Before "Download more!", wherever it stands now.
    size_t position = m_pOpenBoxMenu->GetMenuItemCount();
    m_pOpenBoxMenu->FindChildItem(panlark::WxIdForCommand(cmd::DownloadMoreBoxes), &position);
    for (const panlark::CRecipeBoxMenuItem& item : items)
    {
        if (item.isSeparator)
        {
            if (m_pRecipeBoxMenuSeparator)
                m_pOpenBoxMenu->Destroy(m_pRecipeBoxMenuSeparator);
            m_pRecipeBoxMenuSeparator = m_pOpenBoxMenu->InsertSeparator(position++);
        }
        else
            m_pOpenBoxMenu->Insert(position++, panlark::WxIdForCommand(item.commandId), item.text);
    }
}

void CLarderonDlg::FillRecipeBoxGroup(const std::vector<panlark::CRecipeBoxBarItem>& items)
{
    // Before the bar is built (a box salvaged at start-up), start-up fills it from the boxes then.
    if (!m_shortcutBar)
        return;
    CShortcutBarModel& model = m_shortcutBar->Model();
    model.RemoveAllItems(CShortcutBarModel::RecipeBoxes);
    for (const panlark::CRecipeBoxBarItem& item : items)
        model.AddItem(CShortcutBarModel::RecipeBoxes, item.caption, item.image);
    model.SetActiveGroup(CShortcutBarModel::RecipeBoxes);
    m_recipeBoxFiles.clear();
    for (const CFileInfo& box : m_context.RecipeBoxFiles())
        m_recipeBoxFiles.push_back(box.GetFilePath());
    m_shortcutBar->ModelChanged();
}

bool CLarderonDlg::IsEndRequested() const
{
    const auto* app = dynamic_cast<const CLarderonApp*>(wxTheApp);
    return m_bEndRequested || (app && app->IsStopping());
}

void CLarderonDlg::EndProgram(int result)
{
    m_nEndResult = result;
    if (m_bStarting)
    {
        m_bEndRequested = true;
        return;
    }
    CallAfter([this] { Close(true); });
}

void CLarderonDlg::BeginBusyCursor()
{
    wxBeginBusyCursor();
}

void CLarderonDlg::EndBusyCursor()
{
    wxEndBusyCursor();
}

void CLarderonDlg::SettingsChanged()
{
    if (m_pResults)
        m_pResults->RefreshCustomKeywordMenu();
}

// ---- recipe-box commands ----

void CLarderonDlg::OnOpenRecipeBox()
{
    CRecipeBoxCommands(m_context).OnOpenRecipeBox();
}

void CLarderonDlg::OnOpenRecipeBoxMenuItem(int command)
{
    CRecipeBoxCommands(m_context).OnOpenRecipeBoxMenuItem(command);
}

void CLarderonDlg::StoreTypedText()
{
    // Before the pages are built nothing was typed.
    if (!m_pRecipeEdit || !m_pNotes)
        return;
    m_pRecipeEdit->StorePendingChanges();
    m_pNotes->CommitTypedText();
}

void CLarderonDlg::ShowRecipeLater()
{
    CallAfter([this] { ShowRecipe(); });
}

int CLarderonDlg::ScaleCurrentRecipe()
{
    const bool keep = std::exchange(m_bKeepCalendar, true);
    const panlark::ScaleResult result =
        panlark::CRecipeScaler(m_context).ScaleCurrentRecipe(&CScaleDialog::Ask);
    m_bKeepCalendar = keep;
    return result == panlark::ScaleResult::Scaled ? 0 : -1;
}

void CLarderonDlg::OnResizeRecipe()
{
    if (GetCurrentRecipeID() > 0)
        m_pRecipeEdit->OnScaleRecipe();
    else
        panlark::TellUser(m_context, "You must be viewing a recipe first.");
}

void CLarderonDlg::IngredientListsChanged()
{
    m_pRecipeEdit->RefillIngredientBoxes();
    m_pShopping->RefillItemBox();
}

void CLarderonDlg::SupportDatabaseChanged()
{
    m_pWebView->DataFolderChanged();
    m_pRecipeEdit->FillLists();
    m_pShopping->RefillItemBox();
    m_pShopping->ReloadList();
    m_pTabPlan->ShowSelectedDay();
    m_pNutrients->FillAllEntries();
}

// ---- the pages readied once the lists and settings are loaded ----

void CLarderonDlg::PreparePages()
{
    m_pResults->PrepareList(m_pSmallImages.get(), m_fontGrid, m_fontSmall);
    m_pNutrients->OnInitDialog();
    m_pRecipeEdit->FillLists();
    SetupIngredientGridColumns();
    m_pShopping->OnInitDialog();
    m_pTabPlan->OnInitDialog();
}

void CLarderonDlg::SetupIngredientGridColumns()
{
    m_pRecipeEdit->GetGrid()->SetupColumns(panlark::IngredientGridWidths(m_context.Settings()));
}

class CLarderonDlg::CNewRecipeLink : public panlark::INewRecipeWindow
{
public:
    CNewRecipeLink(CLarderonDlg& window, const wxString& proposedName)
        : m_window(window), m_proposedName(proposedName)
    {
    }

    void SelectRecipesView() override { m_window.SelectView(1); }
    std::optional<panlark::CNewRecipeTexts> AskForNewRecipe() override
    {
        CAddNewRecipeDlg dialog(nullptr, m_window.m_pRecipeEdit->GetYieldUnitBox(), m_proposedName);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return dialog.GetTexts();
    }
    int LoadRecipe(int recipeId) override
    {
        return m_window.LoadRecipe(recipeId, m_window.m_context.RecipeBox().GetDatabasePath(), false);
    }
    void ShowAloneInResults(int recipeId) override
    {
        if (const auto query = panlark::FindByColumnEqualsQuery("RecipeID", wxString::Format("%d", recipeId)))
        {
            m_window.m_pResults->ShowQuery(*query);
            // The filter would say "All" beside a list of one.
            m_window.m_pResults->SetListCaption("New Recipe");
        }
        // The new recipe's row is the one chosen: the commands on the selection act on the recipe
        // open in every tab.
        m_window.SelectResultRecipe(recipeId);
    }
    void ShowOnEditTab() override
    {
        m_window.ShowRecipeTab(TabEdit);
        m_window.ShowRecipe();
        m_window.m_pRecipeEdit->GetQuantityEdit()->SetFocus();
    }

private:
    CLarderonDlg& m_window;
    wxString m_proposedName;
};

void CLarderonDlg::OnNewRecipe(const wxString& proposedName)
{
    // What was typed for the recipe shown until now is stored for it before the new one takes
    // its place.
    StoreTypedText();
    CNewRecipeLink link(*this, proposedName);
    panlark::CNewRecipeCommand(m_context, link).Run();
}

void CLarderonDlg::OpenShoppingListFile(const wxString& path)
{
    panlark::CShoppingListCommands(m_context).OpenShoppingListFile(path);
}

void CLarderonDlg::PrepareOptionsSheet()
{
    // The sheet's pages take their values from the settings each time it opens; it opens first at
    // its General page.
    m_nOptionsPage = COptionsSheet::PageGeneral;
}

void CLarderonDlg::CheckForUpdates()
{
    OnCheckForUpdates();
}

void CLarderonDlg::SaveDayNotesIfChanged()
{
    m_pTabPlan->SaveDayNotes();
}

void CLarderonDlg::SaveNutrientEntryIfChanged()
{
    m_pNutrients->SavePendingChangeSilently();
}

void CLarderonDlg::OnUnitConverter()
{
    CUnitConverterDlg dialog(nullptr);
    dialog.ShowModal();
}

void CLarderonDlg::SaveShoppingList(const wxString& namedFile)
{
    panlark::CShoppingListCommands(m_context).SaveShoppingList(namedFile);
}

// ---- the shopping list ----

bool CLarderonDlg::IsShoppingListCombined() const
{
    return m_pShopping->IsCombined();
}

void CLarderonDlg::OnSaveShoppingList()
{
    panlark::CShoppingListCommands(m_context).SaveShoppingList();
}

void CLarderonDlg::OnOpenShoppingList()
{
    panlark::CShoppingListCommands(m_context).OpenShoppingList();
}

void CLarderonDlg::OnAddRecipeToShoppingList()
{
    const std::vector<ResultRow> rows = m_pResults->GetSelectedRows();
    panlark::CShoppingListCommands(m_context).AddRecipesToShoppingList(
        rows, [this](const CRecipe& recipe, const wxString& title)
        { CAddToShoppingListDlg::Run(this, m_context, recipe, title, recipe.ScaleMultiple); });
}

void CLarderonDlg::RefreshIngredientLists()
{
    m_pRecipeEdit->FillLists();
}

void CLarderonDlg::ReloadShoppingList()
{
    m_pShopping->ReloadList();
}

void CLarderonDlg::ShowSelectedMealPlanDay()
{
    m_pTabPlan->ShowSelectedDay();
}

// ---- the meal-plan commands ----

void CLarderonDlg::OnClearMealPlan()
{
    CDlgClearMealPlan dialog(this, m_context);
    if (dialog.ShowModal() == wxID_OK)
        m_pTabPlan->ShowSelectedDay();
}

void CLarderonDlg::OnMakeShoppingListFromPlan()
{
    m_pTabPlan->OnMakeShoppingList();
}

void CLarderonDlg::OnAddRecipeToCalendar()
{
    const std::vector<ResultRow> rows = m_pResults->GetSelectedRows();
    panlark::CMealPlanCommands(m_context).AddRecipesToCalendar(
        rows,
        [this](const CRecipe& recipe, const wxString& title)
        {
            CAddToCalendarDlg dialog(this, m_context, recipe, title);
            dialog.ShowModal();
        });
}

// ---- help, the about box, the recipe-box information and the text size ----

void CLarderonDlg::OnAbout()
{
    CAboutBoxDialog dialog(nullptr, m_strTitle);
    dialog.ShowModal();
}

void CLarderonDlg::ShowInfoDialog()
{
    CInfoDialog dialog(this, m_context);
    dialog.ShowModal();
}

void CLarderonDlg::OnRecipeBoxInformation()
{
    ShowInfoDialog();
}

void CLarderonDlg::OnHelpContents()
{
    m_help.DisplayContents();
}

void CLarderonDlg::OnHelpIndex()
{
    m_help.DisplayIndex();
}

void CLarderonDlg::OnHelpSearch()
{
    m_help.SearchFullText(panlark::kHelpSearchText);
}

void CLarderonDlg::ShowHelpTopic(const wxString& topic)
{
    m_help.DisplayTopic(topic);
}

// The browser's levels: 4 largest to 1 smaller; the smallest level, 0, is not offered.
void CLarderonDlg::OnTextSizeLargest()
{
    m_pWebView->SetZoom(4);
}

void CLarderonDlg::OnTextSizeLarger()
{
    m_pWebView->SetZoom(3);
}

void CLarderonDlg::OnTextSizeMedium()
{
    m_pWebView->SetZoom(2);
}

void CLarderonDlg::OnTextSizeSmaller()
{
    m_pWebView->SetZoom(1);
}

// ---- the current recipe: loading and showing ----

int CLarderonDlg::LoadRecipe(int recipeId, const wxString& boxFile, bool showTip)
{
    return CRecipeBoxCommands(m_context).LoadRecipe(recipeId, boxFile, showTip);
}

int CLarderonDlg::LoadRecipeInto(int recipeId, const wxString& boxFile, bool showMessage, CRecipe& target)
{
    return CRecipeBoxCommands(m_context).LoadRecipeInto(recipeId, boxFile, showMessage, target);
}

int CLarderonDlg::ShowResultRowRecipe(int row)
{
    if (!m_pResultRows)
        return 0;
    // The row's recipe lives in the box it was listed from, which may no longer be the open one; the
    // same id in another box is another recipe.
    const int recipeId = m_pResultRows->RecipeIdOfRow(row);
    wxString boxFile = m_pResultRows->BoxFileOfRow(row);
    if (boxFile.empty())
        boxFile = m_context.RecipeBox().GetDatabasePath();
    if (recipeId < 0 || panlark::IsCurrentRecipe(m_context, recipeId, boxFile))
        return 0;
    if (LoadRecipe(recipeId, boxFile, true) == 0)
        ShowRecipe();
    return 0;
}

int CLarderonDlg::GetCurrentRecipeID()
{
    return m_context.CurrentRecipe().RecipeID;
}

void CLarderonDlg::ShowRecipe()
{
    ShowRecipePages(!m_bKeepCalendar);
}

void CLarderonDlg::ShowRecipeKeepingCalendar()
{
    ShowRecipePages(false);
}

void CLarderonDlg::ShowRecipePages(bool leaveCalendar)
{
    // The Metric and long-measure-name settings change the rendered page only (CRecipe::ToHtml);
    // the record and the box keep the lines as they are.
    CRecipe& recipe = m_context.CurrentRecipe();
    // What was typed for the recipe shown before is stored for it before the pages change.
    m_pNotes->CommitTypedText();
    CApplicationSettings& settings = m_context.Settings();

    // The recipe tabs take the meal calendar's place.
    if (leaveCalendar && m_page == Page::Calendar)
    {
        ShowPage(Page::RecipeTabs);
        LayoutControls();
    }

    // The editor's ingredient grid gets the rows of the lines as stored; building them also
    // writes the nutrition log. An edit still open in it is stored first.
    gxListCtrl* grid = m_pRecipeEdit->GetGrid();
    grid->EndCellEdit();
    // From here on the pages are the current recipe's, and what is typed into them goes to it.
    const panlark::CMainWindowState& shownBefore = m_context.WindowState();
    const bool anotherRecipe = shownBefore.m_nShownRecipeId != recipe.RecipeID ||
                               !panlark::SamePath(shownBefore.m_strShownRecipeBox, recipe.RecipeBoxFile);
    panlark::NoteRecipeShown(m_context);
    // A recipe shown by any other way than the list's own choice (New Recipe, an import, a drag)
    // becomes the list's choice too: the commands on the chosen rows act on the recipe on screen.
    if (anotherRecipe)
        m_pResults->GetList()->ChooseShownRecipe();
    const panlark::CFillRows& rows = m_pRecipeEdit->GetGridModel().Fill();
    grid->ShowRows();
    constexpr int kIngredientNameColumn = 3;
    if (panlark::ListHasEmptyCell(rows, kIngredientNameColumn) && !settings.RecipeFormatWarn)
    {
        const wxPoint at = m_tabRecipe->ClientToScreen(m_pRecipeEditPage->GetPosition()) + wxPoint(40, 100);
        m_tip.Show(panlark::kNamelessLineWarning, &at);
    }
    m_pRecipeEdit->ShowTexts(panlark::RecipeEditorTexts(recipe));

    m_pNotes->ShowRecipe(recipe);
    m_pNutrition->SetRecipe(recipe);

    // The editor page fills itself from the record when it arrives; the View tab renders it now,
    // or as soon as it is selected (or comes out from under the calendar: a page that begins to
    // load takes the calendar's place); the Nutrition tab computes the totals again.
    const int tab = m_tabRecipe->GetSelection();
    if (tab == TabView && m_page != Page::Calendar)
        m_pWebView->ShowCurrentRecipe();
    else
        m_pWebView->m_bStale = true;
    if (tab == TabNutrition)
        m_pNutrition->OnAnalyze();

    // Its rows in the result list show it as stored, as the pages do (a rating or a title stored
    // since the list was filled).
    if (recipe.RecipeID >= 0)
        RecipeRowChanged(recipe.RecipeID);
}

void CLarderonDlg::RecipeRowChanged(int recipeId)
{
    m_pResults->GetList()->ShowStoredRecipe(recipeId);
}

void CLarderonDlg::MarkRecipeViewStale()
{
    m_pWebView->m_bStale = true;
}

void CLarderonDlg::ShowRecipeTab(int tab)
{
    m_pNotes->CommitTypedText();
    if (tab == TabView)
        SetStatusMessage("Loading Web View...");
    else if (tab == TabNutrition)
    {
        SetStatusMessage("Calculating...");
        CRecipe& recipe = m_context.CurrentRecipe();
        ReloadIngredientLines(recipe);
        m_context.RecipeBox().ComputeNutrition(recipe, m_context.Support());
    }

    const bool hidesShoppingList = tab == TabEdit || tab == TabNotes;
    if (m_page == Page::Calendar || (hidesShoppingList && m_page == Page::Shopping))
    {
        ShowPage(Page::RecipeTabs);
        LayoutControls();
    }
    if (tab >= 0 && tab < static_cast<int>(m_tabRecipe->GetPageCount()) && m_tabRecipe->GetSelection() != tab)
        m_tabRecipe->ChangeSelection(static_cast<size_t>(tab));

    if (tab == TabView && m_pWebView->m_bStale)
    {
        // The page shows an older state (or another recipe): the current one is read and rendered.
        const int recipeId = GetCurrentRecipeID();
        if (recipeId >= 0)
            LoadRecipe(recipeId, m_context.CurrentRecipe().RecipeBoxFile, false);
        m_pWebView->ShowCurrentRecipe();
        m_pWebView->m_bStale = false;
    }
    if (tab == TabNutrition)
        ShowNutritionWeightLine(m_context.CurrentRecipe());
    if (tab == TabView || tab >= TabNutrition)
        CRecipeBoxCommands(m_context).UpdateRecipeCount();
}

void CLarderonDlg::ShowRecipePageForSelection()
{
    static constexpr RecipeTab kPages[] = {TabEdit, TabNotes, TabNutrition};
    const int selection = m_tabRecipe->GetSelection();
    if (selection < 0 || selection >= static_cast<int>(std::size(kPages)))
        return;
    const RecipeTab page = kPages[selection];
    if (page == TabNutrition)
    {
        SetStatusMessage("Calculating...");
        CRecipe& recipe = m_context.CurrentRecipe();
        m_context.RecipeBox().ComputeNutrition(recipe, m_context.Support());
        ShowNutritionWeightLine(recipe);
        SetStatusMessage(wxString());
    }
    if (m_page == Page::Calendar)
    {
        ShowPage(Page::RecipeTabs);
        LayoutControls();
    }
    m_tabRecipe->ChangeSelection(page);
}

void CLarderonDlg::DisplayRecipe(int recipeId)
{
    if (m_page == Page::Calendar)
    {
        ShowPage(Page::RecipeTabs);
        LayoutControls();
    }
    CRecipe& recipe = m_context.CurrentRecipe();
    const int shownBefore = recipe.RecipeID;
    // What was typed belongs to the recipe shown until now.
    StoreTypedText();
    m_context.RecipeBox().LoadRecipe(recipeId, recipe);
    gxListCtrl* grid = m_pRecipeEdit->GetGrid();
    m_pRecipeEdit->GetGridModel().Fill();
    grid->ShowRows();
    panlark::CRecipeEditorTexts texts = panlark::RecipeEditorTexts(recipe);
    // This older fill shows the yield as a whole number and the id of the recipe shown before.
    texts.yieldNumber = panlark::FormatFixed(recipe.YieldNumber, 0);
    texts.recipeId = wxString::Format("#%d", shownBefore);
    m_pRecipeEdit->ShowTexts(texts);
    m_pNotes->GetTitleLabel()->SetLabelText(recipe.Title);
    m_pNotes->GetPictureNameBox()->ChangeValue(recipe.PictureFile1);
    m_pNutrition->GetTitleLabel()->SetLabelText(recipe.Title);
    recipe.RecipeID = recipeId;
    panlark::NoteRecipeShown(m_context);
}

int CLarderonDlg::RunSqlFile(const wxString& fileName)
{
    return panlark::RunSqlFile(m_context.Settings(), m_context.Support(), fileName);
}

void CLarderonDlg::ReloadIngredientLines(CRecipe& recipe)
{
    m_context.RecipeBox().LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
    recipe.Nutrition.Clear();
    ShowNutritionWeightLine(recipe);
    // The log tells of the lines just read.
    panlark::CFillRows rows;
    CRecipeDB::FillIngredientNutritionList(recipe, rows);
    m_pNutrition->SetLog(recipe.NutritionLog);
}

void CLarderonDlg::ShowNutritionWeightLine(CRecipe& recipe)
{
    m_pNutrition->SetWeightLine(panlark::NutritionWeightLine(recipe));
    m_pNutrition->ShowNutrition(recipe);
}

void CLarderonDlg::ShowChangingBoxNotice(const wxString& boxFile)
{
    const wxPoint at = ClientToScreen(wxPoint(150, 20));
    m_tip.Show(wxString::Format("Changing to recipe box %s", boxFile), &at);
}

void CLarderonDlg::ShowWebViewForDownload()
{
    if (m_tabRecipe->GetSelection() != TabView)
        m_tabRecipe->ChangeSelection(TabView);
    if (m_page == Page::Calendar)
    {
        ShowPage(Page::RecipeTabs);
        LayoutControls();
    }
}

void CLarderonDlg::ShowWelcomePage()
{
    // The settings are loaded by now: the web view takes its addresses and text size from them.
    m_pWebView->ApplySettings();
    m_pWebView->OnHome();
}

// ---- finding recipes ----

void CLarderonDlg::FindByColumnLike(const wxString& column, const wxString& pattern)
{
    m_pResults->GetList()->Clear();
    if (const std::optional<panlark::RecipeListQuery> query = panlark::FindByColumnLikeQuery(column, pattern))
        m_pResults->GetList()->Fill(*query);
}

void CLarderonDlg::FindByColumnEquals(const wxString& column, const wxString& value)
{
    m_pResults->GetList()->Clear();
    if (const std::optional<panlark::RecipeListQuery> query = panlark::FindByColumnEqualsQuery(column, value))
        m_pResults->GetList()->Fill(*query);
}

void CLarderonDlg::OnFindRecipes()
{
    m_pResults->OpenSimpleFind();
}

int CLarderonDlg::ShowResultsPage(int)
{
    if (!m_bResultsPaneShown)
        ShowResultsPane(true);
    return 0;
}

void CLarderonDlg::FindRecipes(const panlark::CSearchCriteria& criteria, std::function<void(int rows)> listed)
{
    m_pResults->ShowSearch([&criteria](bool indexed) { return panlark::FindRecipesQuery(criteria, indexed); },
                           std::move(listed));
    ShowResultsPage(2);
}

void CLarderonDlg::FindRecipesInAllBoxes(const panlark::CSearchCriteria& criteria)
{
    m_pResults->ShowAllBoxesSearch([&criteria](bool indexed)
                                   { return panlark::FindRecipesQuery(criteria, indexed); });
    ShowResultsPage(2);
}

void CLarderonDlg::FindRecipesByIngredientText(const panlark::CSearchCriteria& criteria)
{
    m_pResults->GetList()->Clear();
    ShowResultsPage(2);
    m_pWebView->AdvancedSearchOnline(panlark::SiteSearchFor(criteria));
}

void CLarderonDlg::FindByTitle(const wxString& title, bool beginsWith)
{
    ShowResultsPage(2);
    m_pResults->ShowSearch([&](bool indexed)
                           { return panlark::FindByTitleQuery(title, beginsWith, indexed); });
}

void CLarderonDlg::ShowMarkedRecipes()
{
    m_pResults->ShowQuery(panlark::MarkedRecipesQuery());
}

void CLarderonDlg::OpenCategoryEditor()
{
    CCategoryEditDlg dialog(m_context, nullptr);
    dialog.ShowModal();
}

void CLarderonDlg::OnEditCategories()
{
    CEditCategoriesDlg dialog(m_context, this);
    dialog.ShowModal();
}

void CLarderonDlg::OpenRatingDialog()
{
    CRatingDlg dialog(m_context);
    dialog.ShowModal();
}

// ---- the results page: the result list, its filters and the commands on its rows ----

// The results page's view of the window.
class CLarderonDlg::CResultsPageLink : public panlark::IResultsPageOwner
{
public:
    explicit CResultsPageLink(CLarderonDlg& window) : m_window(window) {}

    CAppContext& GetContext() override { return m_window.GetContext(); }
    int LoadRecipe(int recipeId, const wxString& boxFile, bool showNotice) override
    {
        return m_window.LoadRecipe(recipeId, boxFile, showNotice);
    }
    void ShowRecipe() override { m_window.ShowRecipe(); }
    void ShowRecipeKeepingCalendar() override { m_window.ShowRecipeKeepingCalendar(); }
    void ShowRecipeTab(int tab) override { m_window.ShowRecipeTab(tab); }
    int SelectView(int view) override { return m_window.SelectView(view); }
    void DeleteSelectedRecipes() override { m_window.DeleteSelectedRecipes(); }
    void OnCustomizeTags() override { m_window.OnCustomizeTags(); }
    void PlaySound(const wxString& name) override { m_window.PlaySound(name); }
    void ShowRecipeContextMenu() override { m_window.ShowRecipeContextMenu(); }
    void FindRecipes(const panlark::CSearchCriteria& criteria, std::function<void(int rows)> listed) override
    {
        m_window.FindRecipes(criteria, std::move(listed));
    }
    void FindRecipesInAllBoxes(const panlark::CSearchCriteria& criteria) override
    {
        m_window.FindRecipesInAllBoxes(criteria);
    }
    void FindRecipesByIngredientText(const panlark::CSearchCriteria& criteria) override
    {
        m_window.FindRecipesByIngredientText(criteria);
    }
    bool IsResultListEmpty() override { return m_window.m_pResults->GetList()->RowCount() == 0; }
    void ShowOnlineRecipe(long webId) override { m_window.m_pWebView->ShowOnlineRecipe(webId); }
    void SearchOnline(const wxString& text) override { m_window.m_pWebView->SearchOnline(text); }
    void ShowHelpTopic(const wxString& topic) override { m_window.ShowHelpTopic(topic); }
    std::optional<panlark::CDraggedRecipe> BeginRecipeDrag(int row) override
    {
        return m_window.GetRecipeDrag().BeginDrag(row);
    }

private:
    CLarderonDlg& m_window;
};

void CLarderonDlg::CreateResultsPage()
{
    m_pResultsLink = std::make_unique<CResultsPageLink>(*this);
    m_pResults = new CResultsTabPage(m_client, *m_pResultsLink);
    m_pResults->PrepareList(m_pSmallImages.get(), wxNullFont, wxNullFont);
    m_pResultsPage = m_pResults;
    SetResultRows(m_pResults->GetList());
}

void CLarderonDlg::BindResultCommands()
{
    auto on = [this](int command, auto handler)
    {
        Bind(
            wxEVT_MENU, [this, handler](wxCommandEvent&) { handler(); }, panlark::WxIdForCommand(command));
    };
    on(cmd::FindRecipes, [this] { OnFindRecipes(); });
    on(cmd::DeleteRecipe, [this] { DeleteSelectedRecipes(); });
    on(cmd::MarkSelected, [this] { SetMarkOnSelected(true); });
    on(cmd::UnmarkRecipe, [this] { SetMarkOnSelected(false); });
    on(cmd::CopyToBox, [this] { OnCopyRecipesToBox(); });
    on(cmd::MoveToBox, [this] { OnMoveRecipesToBox(); });
    on(cmd::ImportMealMaster, [this] { OnImportMealMaster(); });
    on(cmd::ImportMxp, [this] { OnImportMasterCook(); });
    on(cmd::ImportMx2, [this] { OnImportMasterCookXml(); });
    on(cmd::ImportCrb, [this] { OnImportFromRecipeBox(); });
    on(cmd::ImportCookn, [this] { OnImportCookn(); });
    on(cmd::ScreenImport, [this] { OnScreenImport(); });
    on(cmd::ImportClipboard, [this] { OnImportFromClipboard(); });
    on(cmd::ImportPkx, [this] { OnImportRecipeFile(); });
    on(cmd::ImportComplete, [this] { OnImportComplete(); });
    on(cmd::Backup, [this] { OnBackup(); });
    on(cmd::CopyRecipeText, [this] { OnCopyRecipeText(); });
    on(cmd::CopyToClipboard, [this] { OnCopyRecipeText(); });
    on(cmd::SendViaEmail, [this] { OnSendViaEmail(); });
    on(cmd::PublishHtml, [this] { PublishToHtml(); });
    on(cmd::PublishRecipeHtml, [this] { OnPublishToHtml(); });
    on(cmd::PublishMobile, [this] { OnPublishToMobile(); });
    on(cmd::PublishRecipeMobile, [this] { OnPublishToMobileContext(); });
    on(cmd::PocketPcTransfer, [this] { PublishToPocketPC(); });
    on(cmd::PocketPcTransferOther, [this] { PublishToPocketPC(); });
    on(cmd::Print, [this] { OnPrint(); });
    on(cmd::PrintRecipe, [this] { OnPrint(); });
}

std::vector<panlark::CSelectedRecipe> CLarderonDlg::GetSelectedRecipes() const
{
    std::vector<panlark::CSelectedRecipe> recipes;
    for (const ResultRow& row : m_pResults->GetSelectedRows())
        recipes.push_back({row.recipeId, row.boxFile, row.color, row.marked != 0});
    return recipes;
}

void CLarderonDlg::DeleteSelectedRecipes()
{
    const std::vector<ResultRow> rows = m_pResults->GetSelectedRows();
    if (panlark::CResultRowCommands(m_context).DeleteSelectedRecipes(rows) < 0)
        return;
    // A list of every box cannot be queried again from the one box open: the deleted rows go,
    // the others stay.
    if (m_pResults->IsAllBoxes())
        m_pResults->GetList()->RemoveRecipes(rows);
    else
        m_pResults->GetList()->Refill();
}

void CLarderonDlg::SetMarkOnSelected(bool mark)
{
    m_pResults->SetMarkOnSelected(mark);
}

void CLarderonDlg::OnCopyRecipesToBox()
{
    CRecipeTransfer(m_context).OnCopyRecipesToBox(GetSelectedRecipes());
}

void CLarderonDlg::OnMoveRecipesToBox()
{
    // What was typed belongs to the recipe shown until now, which may be one of those moved.
    StoreTypedText();
    CDBResultCtrl* list = m_pResults->GetList();
    const int first = list->FirstSelectedRow();
    if (CRecipeTransfer(m_context).OnMoveRecipesToBox(GetSelectedRecipes()) < 0)
        return;
    // The pages go on with the recipe that now stands where the first moved one stood.
    const int row = std::min(first, list->RowCount() - 1);
    if (row < 0)
        return;
    list->SelectRow(row);
    ShowResultRowRecipe(row);
}

void CLarderonDlg::OnImportMealMaster()
{
    CImportCommands(m_context).ImportMealMasterFile();
}

void CLarderonDlg::OnImportMasterCook()
{
    CImportCommands(m_context).OnImportMasterCook();
}

void CLarderonDlg::OnImportMasterCookXml()
{
    CImportCommands(m_context).OnImportMasterCookXml();
}

void CLarderonDlg::OnImportFromRecipeBox()
{
    const wxString source = CImportCommands(m_context).AskRecipeBoxToImport();
    if (source.empty())
        return;
    {
        CImportFromCRBDlg dialog(m_context, this, source);
        // A file that is no box has been told; an empty list after it would only say it again.
        if (dialog.OnInitDialog())
            dialog.ShowModal();
    }
    // Whatever the window ended with, the list shows the box as it now is.
    m_context.Hooks().ClearResultList();
    m_context.Hooks().ShowAllByRecency();
}

void CLarderonDlg::OnImportCookn()
{
    CImportCommands(m_context).OnImportCookn();
}

void CLarderonDlg::OnScreenImport()
{
    CClipboardImportDlg dialog(m_context, this);
    dialog.OnInitDialog();
    dialog.ShowModal();
}

void CLarderonDlg::OnImportFromClipboard()
{
    OnScreenImport();
}

void CLarderonDlg::OnImportRecipeFile()
{
    CImportCommands(m_context).OnImportRecipeFile();
}

void CLarderonDlg::OnImportComplete()
{
    // At start-up the window is not shown yet; it comes up when start-up ends.
    if (IsShown())
        Raise();
    SetStatusText(0, "Import complete.  Viewing Recipes...");
    // The list takes the new recipes once, before the report, in the order the filter gives: a
    // list that changes its order after the report opens another recipe than the one clicked.
    m_pResults->ApplyFilters();
    CRecipeBoxCommands(m_context).UpdateRecipeCount();
}

void CLarderonDlg::ImportComplete()
{
    wxCommandEvent complete(wxEVT_MENU, panlark::WxIdForCommand(cmd::ImportComplete));
    ProcessWindowEvent(complete);
}

void CLarderonDlg::OnBackup()
{
    CDataBackup(m_context).Backup();
}

panlark::CSelectedRecipeLoader CLarderonDlg::SelectedRowLoader(const std::vector<ResultRow>& rows)
{
    // The record is left as it was when the recipe cannot be read; the caller then leaves it out.
    return [this, &rows](size_t row, CRecipe& record)
    { return LoadRecipeInto(rows[row].recipeId, rows[row].boxFile, false, record) == 0; };
}

void CLarderonDlg::OnCopyRecipeText()
{
    const std::vector<ResultRow> rows = m_pResults->GetSelectedRows();
    const wxString text = panlark::BuildCopyRecipeText(rows.size(), SelectedRowLoader(rows),
                                                       m_context.RecipeBox(), m_context.Settings().Site());
    wxClipboardLocker clipboard;
    if (!clipboard)
    {
        m_context.Prompt().Error("The clipboard is temporarily unavailable");
        return;
    }
    wxTheClipboard->Clear();
    if (!wxTheClipboard->SetData(new wxTextDataObject(text)))
        m_context.Prompt().Error("Error setting clipboard: ");
}

void CLarderonDlg::PublishToHtml()
{
    panlark::CHtmlPublishing(m_context).PublishToHtml(GetSelectedRecipes());
}

void CLarderonDlg::OnPublishToHtml()
{
    PublishToHtml();
}

void CLarderonDlg::OnPublishToMobile()
{
    CPublishToMobileDlg dialog(this, m_context, GetSelectedRecipes());
    dialog.ShowModal();
}

void CLarderonDlg::OnPublishToMobileContext()
{
    OnPublishToMobile();
}

void CLarderonDlg::PublishToPocketPC()
{
    panlark::PublishToPocketPC(m_context.Prompt());
}

void CLarderonDlg::OnEmailRecipe()
{
    panlark::CRecipeMailing mailing(m_context);
    if (!mailing.CheckMailSettings())
    {
        OnOptionsAtPage(COptionsSheet::PageEmailSetup);
        return;
    }
    CSendEmailDlg dialog(this, m_context, m_pResults->GetSelectedRows().size(), m_fontGrid);
    dialog.m_strSubject = mailing.DefaultSubject();
    // Sent from the open dialog: a message that fails keeps the dialog and what was typed in it,
    // and Send again tries only the messages that did not go.
    std::vector<bool> settled;
    dialog.SetSender(
        [&]
        {
            return SendRecipesByMail(dialog.m_strMessage, dialog.m_strTo, dialog.m_strSubject, dialog.m_strCc,
                                     &settled);
        });
    dialog.ShowModal();
}

void CLarderonDlg::OnSendViaEmail()
{
    OnEmailRecipe();
}

void CLarderonDlg::OnEmailOptions()
{
    CConfigEmailDlg dialog(this, m_context.Settings());
    dialog.ShowModal();
}

bool CLarderonDlg::SendRecipesByMail(const wxString& messageText, const wxString& recipients,
                                     const wxString& subject, const wxString& cc, std::vector<bool>* settled)
{
    std::vector<bool> flags;
    std::vector<bool>& done = settled ? *settled : flags;
    panlark::CRecipeMailing(m_context).SendRecipesByMail(GetSelectedRecipes(), messageText, recipients, cc,
                                                         subject, &done);
    return std::ranges::all_of(done, [](bool row) { return row; });
}

void CLarderonDlg::SendRecipesBySmtp(const wxString& messageText, const wxString& recipients,
                                     const wxString& subject)
{
    panlark::CRecipeMailing(m_context).SendRecipesBySmtp(GetSelectedRecipes(), messageText, recipients,
                                                         subject);
}

void CLarderonDlg::SendSampleMapiMail()
{
    panlark::SendSampleMapiMail(m_context);
}

void CLarderonDlg::OnPrint()
{
    CPrintPreviewDlg dialog(*this);
    dialog.ShowModal();
}

wxString CLarderonDlg::RenderSelectedRecipes(int layout, bool withNutrition, int spare, int style, bool links,
                                             const wxString& folder, bool copyPictures, bool published,
                                             bool forPosting, bool embedXml)
{
    const std::vector<ResultRow> rows = m_pResults->GetSelectedRows();
    return panlark::RenderSelectedRecipes(m_context, rows.size(), SelectedRowLoader(rows), layout,
                                          withNutrition, spare, style, links, folder, copyPictures, published,
                                          forPosting, embedXml);
}

void CLarderonDlg::FillResultList(const panlark::RecipeListQuery& query)
{
    m_pResults->ShowQuery(query);
}

void CLarderonDlg::ShowAllByTitle()
{
    m_pResults->ShowAllByTitle();
}

void CLarderonDlg::ClearResultList()
{
    m_pResults->GetList()->Clear();
}

void CLarderonDlg::ApplyFilters()
{
    m_pResults->ApplyFilters();
}

void CLarderonDlg::ShowAllByRecency()
{
    m_pResults->ShowAllByRecency();
}

void CLarderonDlg::SelectResultRecipe(int recipeId)
{
    CDBResultCtrl* list = m_pResults->GetList();
    list->UnselectAll();
    if (list->SelectRecipe(m_context.RecipeBox().GetDatabasePath(), recipeId) == 0)
        list->EnsureRowVisible(list->FirstSelectedRow());
}

void CLarderonDlg::ShowRecipeAloneInResults(int recipeId)
{
    if (const std::optional<panlark::RecipeListQuery> query =
            panlark::FindByColumnEqualsQuery("RecipeID", wxString::Format("%d", recipeId)))
        m_pResults->ShowQuery(*query);
    ShowResultsPane(true);
    m_bExpandButtonShown = true;
    m_btnExpand->Show();
    SelectResultRecipe(recipeId);
}

void CLarderonDlg::NavigateWebView(const wxString& address, bool inRecipesView)
{
    if (inRecipesView)
    {
        SelectView(1);
        ShowRecipeTab(TabView);
    }
    m_pWebView->Navigate(address);
}

void CLarderonDlg::OpenInUserBrowser(const wxString& address)
{
    // The desktop's own program for web pages and mail, or the address to copy when there is none.
    CNoProgramDlg::OpenAddress(this, address);
}

// ---- the recipe web site ----

void CLarderonDlg::OnPostRecipe()
{
    panlark::CWebCommands(m_context).OnPostRecipe(
        [this]
        {
            CPostWizardDlg wizard(this, m_context, m_context.CurrentRecipe().Title,
                                  [this] { OpenCategoryEditor(); });
            const bool ready = wizard.ShowModal() == wxID_OK;
            ShowRecipe();
            return ready;
        },
        [this] { m_pWebView->PostRecipe(); });
}

void CLarderonDlg::OnPublishToWebSite()
{
    panlark::CWebCommands(m_context).OnPublishToWebSite();
}

void CLarderonDlg::OnPostGroceryList()
{
    if (panlark::CWebCommands(m_context).CanPostGroceryList())
        m_pWebView->PostGroceryList();
}

void CLarderonDlg::OnFindRecipeOnWebSite()
{
    panlark::CWebCommands(m_context).OnFindRecipeOnWebSite();
}

void CLarderonDlg::OnUnlinkRecipe()
{
    panlark::CWebCommands(m_context).OnUnlinkRecipe();
}

void CLarderonDlg::OnRecipeArchive()
{
    panlark::CWebCommands(m_context).OnRecipeArchive();
}

void CLarderonDlg::OnLeftoverWizard()
{
    panlark::CWebCommands(m_context).OnLeftoverWizard();
}

void CLarderonDlg::OnDownloadMore()
{
    panlark::CWebCommands(m_context).OnDownloadMore();
}

void CLarderonDlg::OnDownloadBonusBoxes()
{
    panlark::CWebCommands(m_context).OnDownloadMore();
}

void CLarderonDlg::OnCheckForUpdates()
{
    panlark::CWebCommands(m_context).OnCheckForUpdates();
}

void CLarderonDlg::OnTellAFriend()
{
    m_pWebView->TellAFriend();
}

void CLarderonDlg::OnTellAFriendMenu()
{
    SelectView(1);
    m_pWebView->TellAFriend();
}

void CLarderonDlg::OnSupportCenter()
{
    panlark::CWebCommands(m_context).OnSupportCenter();
}

void CLarderonDlg::OnSupportPage()
{
    panlark::CWebCommands(m_context).OnSupportCenter();
}

void CLarderonDlg::OnRateRecipe()
{
    m_pWebView->OnRateRecipe();
}

void CLarderonDlg::SetResultListMultiSelect(bool multi)
{
    m_pResults->GetList()->SetMultiSelect(multi);
}

void CLarderonDlg::OnOptions()
{
    panlark::COptionsValues values;
    values.LoadFromSettings(m_context.Settings());
    COptionsSheet sheet(*this, values, m_nOptionsPage);
    if (sheet.ShowModal() != wxID_OK)
    {
        // The custom tags were stored as they changed: the keyword menu takes them all the same.
        m_pResults->RefreshCustomKeywordMenu();
        return;
    }
    panlark::ApplyOptions(m_context, values);
    m_pWebView->ApplySettings();
}

void CLarderonDlg::OnCustomizeTags()
{
    OnOptionsAtPage(COptionsSheet::PageMyCustomTags);
}

void CLarderonDlg::OnOptionsAtPage(int page)
{
    m_nOptionsPage = page;
    OnOptions();
    m_nOptionsPage = COptionsSheet::PageGeneral;
}

// ---- tags and the commands on the whole list ----

void CLarderonDlg::BindTagCommands()
{
    auto onTag = [this](int first, int last)
    {
        Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event) { OnTagCommand(panlark::CommandForWxId(event.GetId())); },
            panlark::WxIdForCommand(first), panlark::WxIdForCommand(last));
    };
    for (int command : {cmd::TagFavorite, cmd::TagTrySoon, cmd::TagMyDiet, cmd::TagAppetizers, cmd::TagSalads,
                        cmd::TagMainDish, cmd::TagSideDish, cmd::TagDessert, cmd::TagLowCal, cmd::TagLowCarb,
                        cmd::TagLowFat, cmd::TrySoon})
        onTag(command, command);
    onTag(cmd::FirstCustomTag, cmd::LastCustomTag);

    auto on = [this](int command, auto handler)
    {
        Bind(
            wxEVT_MENU, [handler](wxCommandEvent&) { handler(); }, panlark::WxIdForCommand(command));
    };
    on(cmd::UnmarkAllRecipes, [this] { OnUnmarkAllRecipes(); });
    on(cmd::SelectAll, [this] { OnSelectAll(); });
    on(cmd::EliminateDuplicates, [this] { OnEliminateDuplicates(); });
    on(cmd::EditCategories, [this] { OnEditCategories(); });
    on(cmd::CuisineMessage, [this] { panlark::TellUser(m_context, "Cuisine"); });
    for (int command : {cmd::QuietAddKeyword, cmd::QuietAddCustomKeyword, cmd::QuietEditTags})
        on(command, [] {});
}

void CLarderonDlg::OnTagCommand(int command)
{
    panlark::CRecipeTagCommands(m_context).OnTagCommand(command, m_pResults->GetSelectedRows());
}

void CLarderonDlg::OnUnmarkAllRecipes()
{
    panlark::CResultRowCommands(m_context).UnmarkAllRecipes();
}

void CLarderonDlg::OnSelectAll()
{
    // Ctrl+A in a text box selects its text, as everywhere else.
    if (auto* text = dynamic_cast<wxTextEntry*>(wxWindow::FindFocus()))
    {
        text->SelectAll();
        return;
    }
    m_pResults->GetList()->SelectAll();
}

void CLarderonDlg::OnEliminateDuplicates()
{
    panlark::CResultRowCommands(m_context).EliminateDuplicates();
}

void CLarderonDlg::EliminateDuplicateLinks()
{
    panlark::CResultRowCommands(m_context).EliminateDuplicateLinks();
}

void CLarderonDlg::OpenListedRecipe(int recipeId, const wxString& boxFile)
{
    if (!CRecipeBoxCommands(m_context).IsListedRecipeThere(recipeId, boxFile))
        return;
    SelectView(1);
    ShowRecipeTab(0);
    panlark::CResultRowCommands(m_context).ShowRecipeInResults(recipeId, boxFile);
    if (LoadRecipe(recipeId, boxFile, false) == 0)
        ShowRecipe();
}
