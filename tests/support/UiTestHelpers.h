#pragma once

#include "core/recipe/Recipe.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CLarderonDlg;
class CPropPageGeneral;
class wxDialog;
class wxFrame;
class wxWindow;

namespace panlark::test
{

// Lets the toolkit handle what is pending (painting, sizing, posted events) for a short while.
void PumpEvents(int milliseconds = 50);

// Runs a real event loop for a while: the toolkit lays out, paints and takes simulated input only
// then.
void RunEventLoop(int milliseconds);

// Moves the pointer over a shown window, so that simulated keys reach its top window: without a
// window manager (Xvfb) the keyboard goes to the window under the pointer.
void PointAt(wxWindow* window);

// Runs the event loop until the condition holds, at most the given time; whether it came to hold.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 20000);

// A frame at a known place on the screen, shown, raised and laid out while the object lives, for
// the controls a test puts on it; destroyed with the object.
class CPlacedFrame
{
public:
    CPlacedFrame();
    ~CPlacedFrame();
    CPlacedFrame(const CPlacedFrame&) = delete;
    CPlacedFrame& operator=(const CPlacedFrame&) = delete;

    wxFrame* frame;
};

// Saves a picture of a shown window as PNG; returns false when it could not.
bool SaveScreenshot(wxWindow* window, const wxString& pngPath);

// A picture of a shown window as it draws itself after a real event loop has run; an invalid image
// when it cannot be had.
wxImage GrabWindow(wxWindow* window);

// Shows the HTML in a browser control (WebKit here) of the given size in a frame of its own,
// waits until the page has loaded (at most 20 seconds) and its pictures are drawn, and saves a
// picture of it as PNG. Addresses in the page resolve against baseUrl. False when the page did
// not load or the picture could not be saved.
bool SaveWebPageScreenshot(const wxString& html, const wxString& baseUrl, const wxSize& size,
                           const wxString& pngPath);

// The bytes of a JPEG picture of one colour, for pictures a test server sends.
std::string JpegBytes(int width, int height, const wxColour& colour);

// Answers the modal dialogs a test expects, in the order given, while it lives: each answer runs
// inside its dialog's own modal loop, where it sets controls and presses a button (Press). A
// dialog nobody expected, or of another title, fails the test and is cancelled unshown.
class CModalDialogAnswers : public wxModalDialogHook
{
public:
    using Answer = std::function<void(wxDialog& dialog)>;

    CModalDialogAnswers() { Register(); }
    ~CModalDialogAnswers() override { Unregister(); }

    CModalDialogAnswers& Expect(const wxString& title, Answer answer);
    // Fails the test for every expected dialog that was not shown, then forgets them.
    void VerifyAllMet();
    // The titles of the dialogs shown, in order.
    const std::vector<wxString>& Shown() const { return m_shown; }

    // A click on the dialog's button of that id (wxID_OK runs the dialog's checks and transfers).
    static void Press(wxDialog& dialog, int buttonId);

protected:
    int Enter(wxDialog* dialog) override;

private:
    std::deque<std::pair<wxString, Answer>> m_expected;
    std::vector<wxString> m_shown;
};

// The main window started as the program starts it (its start-up on the program's own first data
// folder, in the home the test set up), its splash screen gone, then restored to the given size so
// that the test knows where its parts are (wxDefaultSize: left as the program placed it). Null,
// after a test failure, when start-up ended.
// With waitForStartupPages, also the pages start-up shows have loaded (WaitForStartupPages).
CLarderonDlg* StartMainWindow(const wxSize& size = wxSize(1200, 800), bool waitForStartupPages = false);

// Runs the event loop until the pages the View tab's browser began loading have all loaded and no
// other has begun for a while (at most 20 seconds): a page beginning to load shows that tab, over
// the view a test chose. Called right after start-up, before an event loop has run, as it counts
// the loads from then. Whether the pages loaded.
bool WaitForStartupPages(CLarderonDlg& frame);

// The quick find of the results page run over every box for the word, its dialog answered.
void QuickFindEveryBox(CLarderonDlg& frame, CModalDialogAnswers& dialogs, const wxString& word);
// A command sent as the menu sends it: to the window, from it.
void SendCommand(wxWindow& window, int command);

// The quick find dialog ("Find...") is expected: the text typed into it, then OK.
void ExpectQuickFind(CModalDialogAnswers& dialogs, const wxString& text);
// In the Options sheet shown, its General page's "..." beside the data folder pressed (the folder
// question follows); the page.
CPropPageGeneral& PressDataFolderBrowse(wxDialog& optionsSheet);
// The new-recipe dialog ("Add a New Recipe") is expected: the name typed into it, then OK.
void ExpectNewRecipeDialog(CModalDialogAnswers& dialogs, const wxString& name);

// The scale dialog of that recipe title, answered with that yield and OK.
void ExpectScaleDialog(CModalDialogAnswers& dialogs, const wxString& title, const wxString& yield);

// A recipe of four servings, to mix and bake, with that title and no lines yet; not stored.
CRecipe FourServings(const wxString& title);

// Chooses the Recipes view and on it the Edit tab, as the user clicks them. The view shows the View
// tab first, which renders the recipe anew when its page is stale; once that page begins to load
// it takes the tab, as the user sees it. So the Edit tab is chosen after the load began, lest it
// go from under the keys typed into it. Whether the Edit tab is shown (within five seconds).
bool ShowEditTabOfRecipesView(CLarderonDlg& frame);

// Loads a recipe of the open box and shows it on the Edit tab, as a click on its row does while
// that tab is chosen; the tab is chosen again should a page loading in the View tab take it
// meanwhile. Whether the recipe loaded and the tab is shown (within five seconds).
bool ShowOnEditTab(CLarderonDlg& frame, int recipeId);

} // namespace panlark::test
