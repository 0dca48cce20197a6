#pragma once

// The main window's command ids. They stay the numbers the program has always used: the recipe-box
// items (6000 + i) and the custom tags (1074 + i) are ranges of them. The toolkit takes menu ids
// below 0x7FFF only and gives 1 a meaning of its own, so those ids are moved for it in one table
// (CommandTable.h, WxIdForCommand); none falls in its stock range (wxID_LOWEST to wxID_HIGHEST).
namespace panlark::cmd
{

// File
inline constexpr int NewRecipeBox = 235;
inline constexpr int BrowseRecipeBox = 169;
inline constexpr int DownloadMoreBoxes = 32918;
inline constexpr int Print = 242;
inline constexpr int OpenShoppingList = 32834;
inline constexpr int SaveShoppingList = 32832;
inline constexpr int ImportPkx = 32850;
inline constexpr int ImportCrb = 32836;
inline constexpr int ImportCookn = 32848;
inline constexpr int ImportMealMaster = 32835;
inline constexpr int ImportMx2 = 32846;
inline constexpr int ImportMxp = 32847;
inline constexpr int ImportClipboard = 32851;
inline constexpr int DownloadBonusBoxes = 32923;
inline constexpr int PublishHtml = 32843;
inline constexpr int PublishToSite = 32845;
inline constexpr int PublishMobile = 32876;
inline constexpr int Backup = 32830;
inline constexpr int Exit = 32831;

// Edit
inline constexpr int CopyRecipeText = 32874;
inline constexpr int ScreenImport = 237;
inline constexpr int FindRecipes = 251;
inline constexpr int MarkRecipe = 32893;
inline constexpr int UnmarkAllRecipes = 32827;
inline constexpr int ClearMealPlan = 32821;
inline constexpr int RateRecipe = 32880;
inline constexpr int ResizeRecipe = 32883;
inline constexpr int SelectAll = 32941;

// View
inline constexpr int RecipeBoxInformation = 32813;
inline constexpr int ViewRecipes = 32900;
inline constexpr int ViewShoppingList = 32839;
inline constexpr int ViewMealCalendar = 32840;
inline constexpr int ViewNutrients = 32841;
inline constexpr int ExpandContractWebView = 32837;
inline constexpr int TextLargest = 32931;
inline constexpr int TextLarger = 32930;
inline constexpr int TextMedium = 32927;
inline constexpr int TextSmaller = 32928;
inline constexpr int TextSmallest = 32929;

// Tools
inline constexpr int ShoppingListFromPlan = 32922;
inline constexpr int PostGroceryList = 32948;
inline constexpr int RecipeArchive = 32881;
inline constexpr int LeftoverWizard = 32826;
inline constexpr int UnitConverter = 32932;
inline constexpr int TellAFriendMenu = 32882;
inline constexpr int Options = 217;
// The e-mail options; no menu, toolbar or accelerator carries it.
inline constexpr int EmailOptions = 218;
inline constexpr int EliminateDuplicates = 32946;

// Help
inline constexpr int HelpIndex = 32810;
inline constexpr int SupportCenter = 32939;
inline constexpr int CheckForUpdates = 32812;
inline constexpr int About = 32808;
// Two more ways to the support site, and the support page opened with the window as owner; no
// menu, toolbar or accelerator carries them.
inline constexpr int SupportCenterOther = 32935;
inline constexpr int SupportCenterThird = 32938;
inline constexpr int SupportPage = 32852;

// Recipe context menu
inline constexpr int UnmarkRecipe = 32920;
inline constexpr int MarkSelected = 32919;
inline constexpr int CopyToClipboard = 32875;
inline constexpr int PrintRecipe = 151;
inline constexpr int SendViaEmail = 32824;
inline constexpr int DeleteRecipe = 154;
inline constexpr int AddToShoppingList = 231;
inline constexpr int AddToCalendarMenu = 32825;
inline constexpr int FindOnSite = 32823;
inline constexpr int UnlinkFromArchive = 32940;
inline constexpr int PublishRecipeMobile = 32877;
inline constexpr int PublishRecipeHtml = 32916;
inline constexpr int TagFavorite = 32865;
inline constexpr int TagTrySoon = 32871;
inline constexpr int TagMyDiet = 32867;
inline constexpr int TagAppetizers = 32857;
inline constexpr int TagSalads = 32858;
inline constexpr int TagMainDish = 32859;
inline constexpr int TagSideDish = 32868;
inline constexpr int TagDessert = 32869;
inline constexpr int TagLowCal = 32862;
inline constexpr int TagLowCarb = 32863;
inline constexpr int TagLowFat = 32870;
inline constexpr int CustomizeTags = 32921;
inline constexpr int TrySoon = 32879;
inline constexpr int MoveToBox = 32925;
inline constexpr int CopyToBox = 32924;

// Toolbar buttons that no menu item carries
inline constexpr int NewRecipe = 32786;
inline constexpr int EmailRecipe = 32787;
inline constexpr int AddToCalendar = 32801;
inline constexpr int PreviousRecipe = 32802;
inline constexpr int NextRecipe = 32803;
inline constexpr int PostRecipe = 32829;
inline constexpr int TellAFriend = 32828;

// Commands without a menu item
inline constexpr int EnterKey = 1;         // the dialog default; Enter never ends the main window
inline constexpr int ImportComplete = 252; // sent by the end of an import
inline constexpr int IdeaWizard = 32872;
inline constexpr int HelpContents = 32809;
inline constexpr int HelpSearch = 32811;
inline constexpr int ExpandButton = 1319;
inline constexpr int RenameRecipeBox = 1296;
inline constexpr int DeleteRecipeBox = 1297;
inline constexpr int FirstRecipeBoxItem = 6000; // "Open <BOX>" item of box i is 6000 + i
inline constexpr int LastRecipeBoxItem = 8000;
inline constexpr int FirstCustomTag = 1074; // custom tag i is 1074 + i
inline constexpr int LastCustomTag = 1123;
inline constexpr int EditCategories = 170; // the Edit Categories dialog
inline constexpr int CuisineMessage = 213; // a message box reading "Cuisine"
// Three ids whose handlers show nothing.
inline constexpr int QuietAddKeyword = 164;
inline constexpr int QuietAddCustomKeyword = 214;
inline constexpr int QuietEditTags = 1009;

} // namespace panlark::cmd
