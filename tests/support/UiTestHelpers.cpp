/*
 * Drives the program's real windows from tests: it runs event loops, answers modal dialogs, sends
 * commands and takes pictures of windows. Nearly everything that has to wait goes through
 * RunEventLoop, or through WaitFor, which repeats it until a condition holds. Answers to dialogs
 * are queued in CModalDialogAnswers before the action that opens the dialog, and its Enter hands
 * them out in that order. The start-up and tab helpers build on these waits and report by their
 * result, some also by a test failure.
 */
#include "support/UiTestHelpers.h"

#include "support/SimulatedUser.h"

#include "core/app/CommandTable.h"
#include "core/view/QuickFind.h"
#include "ui/app/LarderonDlg.h"
#include "ui/app/SplashScreenEx.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/AddNewRecipeDlg.h"
#include "ui/edit/ScaleDialog.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/view/OptionsSheet.h"
#include "ui/view/PropPageGeneral.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/webview.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include "support/LoadedSymbol.h"
#endif

#include "TestPaths.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace panlark::test
{

// Handles what is queued and gives idle turns without starting a loop of its own. It makes at
// least one round, even for 0 milliseconds.
void PumpEvents(int milliseconds)
{
    wxStopWatch watch;
    do
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        // The idle turn is also when windows given to Destroy are really deleted.
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

// Runs a real nested loop for about the given time, longer when a modal dialog is open as the time
// runs out.
void RunEventLoop(int milliseconds)
{
    wxGUIEventLoop loop;
    // Makes this loop the active one and puts the former one back at the end of the scope.
    wxEventLoopActivator active(&loop);
    wxTimer stop;
    // A modal dialog opened by what the loop handled runs a loop of its own; this one can end only
    // once it is the running loop again, so the timer waits for the dialog to close.
    stop.Bind(wxEVT_TIMER,
              [&loop, &stop](wxTimerEvent&)
              {
                  // IsRunning is true only while this loop is the active one. Under a dialog's
                  // loop the timer tries again every 10 ms.
                  if (loop.IsRunning())
                      loop.Exit();
                  else
                      stop.StartOnce(10);
              });
    stop.StartOnce(milliseconds);
    loop.Run();
    // Handles events still queued when the loop ended.
    PumpEvents(20);
}

// Four pixels in from the top left corner lies inside the window and not on its edge. The loop
// then lets the pointer events arrive.
void PointAt(wxWindow* window)
{
    CSimulatedUser().MoveTo(window->GetScreenRect().GetPosition() + wxPoint(4, 4));
    RunEventLoop(100);
}

// Checks the condition before anything else, so one that already holds costs no time. The time is
// looked at only after a failed check, so a condition met in the last round still counts. Rounds
// are not cut short: the wait can overrun the limit by one round and by whatever the condition
// itself takes.
bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    wxStopWatch watch;
    while (!condition())
    {
        if (watch.Time() > milliseconds)
            return false;
        RunEventLoop(50);
        // Calls posted for later (CallAfter) do not always get their idle turn in a loop this short.
        wxTheApp->ProcessPendingEvents();
    }
    return true;
}

namespace
{

#ifdef __WXGTK__
// A GTK tree view (the native wxDataViewCtrl) leaves its column headings out when it is asked to
// draw itself into an image: they are drawn only for the display, on a window of their own. So
// each shown list's heading buttons draw themselves at their places on the screen, `origin` being
// the image's top left corner there.
void DrawListHeadings(wxWindow* window, const wxPoint& origin, void* cr)
{
    // Has the layout of GTK's own allocation struct, four ints in this order, because GTK writes
    // through the pointer.
    struct Allocation
    {
        int x, y, width, height;
    };
    // The functions are looked up by name, so nothing checks these signatures: each has to match
    // the C declaration, with GTK's booleans as int.
    auto headersVisible = LoadedSymbol<int (*)(void*)>("gtk_tree_view_get_headers_visible");
    auto columnCount = LoadedSymbol<unsigned (*)(void*)>("gtk_tree_view_get_n_columns");
    auto column = LoadedSymbol<void* (*)(void*, int)>("gtk_tree_view_get_column");
    auto columnVisible = LoadedSymbol<int (*)(void*)>("gtk_tree_view_column_get_visible");
    auto button = LoadedSymbol<void* (*)(void*)>("gtk_tree_view_column_get_button");
    auto allocation = LoadedSymbol<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
    auto gdkWindow = LoadedSymbol<void* (*)(void*)>("gtk_widget_get_window");
    auto windowOrigin = LoadedSymbol<int (*)(void*, int*, int*)>("gdk_window_get_origin");
    auto save = LoadedSymbol<void (*)(void*)>("cairo_save");
    auto restore = LoadedSymbol<void (*)(void*)>("cairo_restore");
    auto translate = LoadedSymbol<void (*)(void*, double, double)>("cairo_translate");
    auto rectangle = LoadedSymbol<void (*)(void*, double, double, double, double)>("cairo_rectangle");
    auto clip = LoadedSymbol<void (*)(void*)>("cairo_clip");
    auto draw = LoadedSymbol<void (*)(void*, void*)>("gtk_widget_draw");
    // Without any one of them the headings are left out and the rest of the picture stands.
    if (!headersVisible || !columnCount || !column || !columnVisible || !button || !allocation ||
        !gdkWindow || !windowOrigin || !save || !restore || !translate || !rectangle || !clip || !draw)
        return;
    for (wxWindow* child : window->GetChildren())
    {
        // Top-level children, such as dialogs, are windows of their own and not part of this
        // picture.
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        auto* list = dynamic_cast<wxDataViewCtrl*>(child);
        if (!list)
        {
            // The origin is passed on unchanged, since all places are worked out in screen
            // coordinates.
            DrawListHeadings(child, origin, cr);
            continue;
        }
        void* tree = list->GtkGetTreeView();
        if (!tree || !headersVisible(tree) || !list->IsShownOnScreen())
            continue;
        const wxRect shown(list->ClientToScreen(wxPoint(0, 0)), list->GetClientSize());
        for (unsigned i = 0; i < columnCount(tree); ++i)
        {
            void* heading = column(tree, static_cast<int>(i));
            // A hidden column, or one without a button, gives null here and is passed over below,
            // as is a button that has no window yet.
            void* part = heading && columnVisible(heading) ? button(heading) : nullptr;
            void* headingWindow = part ? gdkWindow(part) : nullptr;
            if (!headingWindow)
                continue;
            int x = 0;
            int y = 0;
            // The heading's place is relative to this window, so both are added and the image's
            // corner taken off: a window at x 300, a heading at 80 and an image from 250 give 300
            // + 80 - 250 = 130.
            windowOrigin(headingWindow, &x, &y);
            Allocation place{};
            allocation(part, &place);
            // Keeps the clip and the shift of one heading from adding to those of the next.
            save(cr);
            // A list scrolled sideways has headings beyond its edges.
            rectangle(cr, shown.x - origin.x, shown.y - origin.y, shown.width, shown.height);
            // The clip comes before the shift because its rectangle is given in image coordinates.
            clip(cr);
            translate(cr, x + place.x - origin.x, y + place.y - origin.y);
            draw(part, cr);
            restore(cr);
        }
    }
}

// GTK 3 draws through cairo, and a screen DC gives none of the window's pixels back; the display's
// pixels would hold whatever lies over the window. So the window is asked to draw itself into an
// image surface, through the libraries the toolkit already loaded.
wxImage GrabScreenRect(wxWindow* window, const wxRect& rect)
{
    auto createSurface = LoadedSymbol<void* (*)(int, int, int)>("cairo_image_surface_create");
    auto createContext = LoadedSymbol<void* (*)(void*)>("cairo_create");
    auto flush = LoadedSymbol<void (*)(void*)>("cairo_surface_flush");
    auto data = LoadedSymbol<unsigned char* (*)(void*)>("cairo_image_surface_get_data");
    auto stride = LoadedSymbol<int (*)(void*)>("cairo_image_surface_get_stride");
    auto destroyContext = LoadedSymbol<void (*)(void*)>("cairo_destroy");
    auto destroySurface = LoadedSymbol<void (*)(void*)>("cairo_surface_destroy");
    auto draw = LoadedSymbol<void (*)(void*, void*)>("gtk_widget_draw");
    // An invalid image tells the caller that this way of drawing is not available.
    if (!createSurface || !createContext || !flush || !data || !stride || !destroyContext ||
        !destroySurface || !draw || !window->GetHandle())
        return wxImage();

    // The value of CAIRO_FORMAT_ARGB32: four bytes a pixel, which the copying loop below counts
    // on.
    constexpr int argb32 = 0;
    void* surface = createSurface(argb32, rect.width, rect.height);
    void* cr = createContext(surface);
    // The toolkit leaves the window background to the top window, which does not draw here.
    auto setColour = LoadedSymbol<void (*)(void*, double, double, double)>("cairo_set_source_rgb");
    auto paint = LoadedSymbol<void (*)(void*)>("cairo_paint");
    if (setColour && paint)
    {
        const wxColour face = window->GetBackgroundColour();
        // Cairo takes colours from 0 to 1, so a channel of 51 becomes 0.2. The fill is opaque, so
        // parts drawn with transparency blend with the window's background.
        setColour(cr, face.Red() / 255.0, face.Green() / 255.0, face.Blue() / 255.0);
        paint(cr);
    }
    // A frame with a menu bar draws nothing of its own here, so each of its parts draws itself at
    // its place: the menu bar, the bars and the client windows.
    auto save = LoadedSymbol<void (*)(void*)>("cairo_save");
    auto restore = LoadedSymbol<void (*)(void*)>("cairo_restore");
    auto translate = LoadedSymbol<void (*)(void*, double, double)>("cairo_translate");
    std::vector<wxWindow*> parts;
    if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->GetMenuBar())
        parts.push_back(frame->GetMenuBar());
    // Collects the visible children in their order. The search keeps a menu bar that is also a
    // child from being drawn twice.
    for (wxWindow* child : window->GetChildren())
        if (child->IsShown() && !child->IsTopLevel() &&
            std::find(parts.begin(), parts.end(), child) == parts.end())
            parts.push_back(child);
    if (parts.empty() || !save || !restore || !translate)
        draw(window->GetHandle(), cr);
    for (wxWindow* part : parts)
    {
        // GTK gives a box frame's screen place below its caption, where its contents start, so a
        // box is placed from its position in the window instead.
        const wxPoint screen = dynamic_cast<wxStaticBox*>(part) ? window->ClientToScreen(part->GetPosition())
                                                                : part->GetScreenPosition();
        // From screen to image coordinates: a part at (150, 230) in a window at (100, 200) goes to
        // (50, 30).
        const wxPoint at = screen - rect.GetPosition();
        save(cr);
        translate(cr, at.x, at.y);
        draw(part->GetHandle(), cr);
        restore(cr);
    }
    // Comes after the parts, whose own drawing would otherwise cover the headings.
    DrawListHeadings(window, rect.GetPosition(), cr);
    // Cairo may hold drawing back; it must be written to memory before the pixels are read
    // directly.
    flush(surface);
    wxImage image(rect.width, rect.height);
    const unsigned char* pixels = data(surface);
    // A row can be longer than four bytes times the width, so rows are found by the stride.
    const int rowBytes = stride(surface);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
        {
            // Native-endian 0xAARRGGBB: blue, green, red, alpha in memory on this machine.
            const unsigned char* p = pixels + y * rowBytes + 4 * x;
            // The pixel 0xFF336699 lies in memory as 99 66 33 FF, so p[2], p[1], p[0] give red 33,
            // green 66, blue 99. Alpha is dropped.
            image.SetRGB(x, y, p[2], p[1], p[0]);
        }
    // The image has its own copy of the pixels by now, so the context and the surface can go.
    destroyContext(cr);
    destroySurface(surface);
    return image;
}
#else
// The invalid image sends SaveScreenshot to its copy from the screen; GrabWindow passes it on to
// its caller.
wxImage GrabScreenRect(wxWindow*, const wxRect&)
{
    return wxImage();
}
#endif

} // namespace

// Gives an invalid image for a null or hidden window and where the window cannot draw itself.
// Unlike SaveScreenshot it does not fall back to the screen, so check IsOk.
wxImage GrabWindow(wxWindow* window)
{
    if (!window || !window->IsShownOnScreen())
        return wxImage();
    RunEventLoop(400);
    return GrabScreenRect(window, window->GetScreenRect());
}

bool SaveScreenshot(wxWindow* window, const wxString& pngPath)
{
    if (!window || !window->IsShownOnScreen())
        return false;
    // The toolkit's frame clock lays out and paints only while a real loop runs.
    RunEventLoop(400);
    // Read after the loop, which may have laid the window out anew.
    const wxRect rect = window->GetScreenRect();
    // Saving needs the format's handler; asking first avoids registering them all again on each
    // call.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    if (const wxImage grabbed = GrabScreenRect(window, rect); grabbed.IsOk())
        return grabbed.SaveFile(pngPath, wxBITMAP_TYPE_PNG);
    // The fallback copies the display itself, so anything lying over the window is in the picture
    // too.
    wxBitmap bitmap(rect.GetWidth(), rect.GetHeight());
    {
        // The block ends before the bitmap is used: the memory DC has to let go of it first.
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    return bitmap.ConvertToImage().SaveFile(pngPath, wxBITMAP_TYPE_PNG);
}

// A one-coloured picture as the bytes of a JPEG file, zero bytes included. JPEG is lossy, so a
// decoded pixel can differ a little from the colour asked for.
std::string JpegBytes(int width, int height, const wxColour& colour)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream stream;
    EXPECT_TRUE(image.SaveFile(stream, wxBITMAP_TYPE_JPEG));
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Shows the page in a frame of its own, waits up to 20 seconds for it to load and saves a picture
// of the frame. The result is false when the page did not load in time or the file could not be
// saved. The environment variable stays set for the rest of the process.
bool SaveWebPageScreenshot(const wxString& html, const wxString& baseUrl, const wxSize& size,
                           const wxString& pngPath)
{
    // Software drawing: the test display has no GL, and the page must be drawn where GTK can
    // hand its pixels over.
    wxSetEnv("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Page", wxDefaultPosition, size);
    wxWebView* view = wxWebView::New(frame, wxID_ANY);
    bool loaded = false;
    view->Bind(wxEVT_WEBVIEW_LOADED, [&loaded](wxWebViewEvent&) { loaded = true; });
    frame->Show();
    frame->SetClientSize(size);
    view->SetSize(frame->GetClientSize());
    view->SetPage(html, baseUrl);
    wxStopWatch watch;
    while (!loaded && watch.Time() < 20000)
        RunEventLoop(50);
    bool saved = false;
    if (loaded)
    {
        RunEventLoop(1000); // the pictures, then a paint
        saved = SaveScreenshot(frame, pngPath);
    }
    // Destroy only schedules the deletion of a frame; the idle turns that follow carry it out.
    frame->Destroy();
    PumpEvents(50);
    return saved;
}

// Call it before the dialog is opened. The text is captured by value because the answer runs after
// this function has returned, and it goes into each text field directly in the dialog.
void ExpectQuickFind(CModalDialogAnswers& dialogs, const wxString& text)
{
    dialogs.Expect("Find...",
                   [text](wxDialog& dialog)
                   {
                       for (wxWindow* child : dialog.GetChildren())
                           if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
                               edit->ChangeValue(text);
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
}

// Expects the options sheet: the cast throws std::bad_cast for another dialog. A missing button is
// a test failure, and the page is returned all the same.
CPropPageGeneral& PressDataFolderBrowse(wxDialog& optionsSheet)
{
    CPropPageGeneral& general = *dynamic_cast<COptionsSheet&>(optionsSheet).GetGeneralPage();
    // The data folder's "..." is the last of them.
    wxButton* browse = nullptr;
    // Runs through all children without stopping, so the last match is the one kept.
    for (wxWindow* child : general.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == "...")
            browse = button;
    EXPECT_TRUE(browse);
    if (browse)
    {
        wxCommandEvent click(wxEVT_BUTTON, browse->GetId());
        click.SetEventObject(browse);
        // Runs the button's handler before returning, including any modal dialog the handler
        // shows.
        browse->ProcessWindowEvent(click);
    }
    return general;
}

void ExpectNewRecipeDialog(CModalDialogAnswers& dialogs, const wxString& name)
{
    dialogs.Expect(
        "Add a New Recipe",
        [name](wxDialog& dialog)
        {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CAddNewRecipeDlg::kNameEdit))->ChangeValue(name);
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
}

void ExpectScaleDialog(CModalDialogAnswers& dialogs, const wxString& title, const wxString& yield)
{
    dialogs.Expect(
        title,
        [yield](wxDialog& dialog)
        {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDialog::kYieldEdit))->ChangeValue(yield);
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
}

// Exists in memory alone and has no ingredients; AddPlainRecipe, for one, adds a line and saves
// it.
CRecipe FourServings(const wxString& title)
{
    CRecipe recipe;
    recipe.Title = title;
    recipe.Instructions = "Mix and bake.";
    recipe.YieldNumber = 4;
    recipe.YieldUnit = "servings";
    recipe.ScaleMultiple = 1;
    return recipe;
}

// Dialogs must appear in the order of these calls. Returning the object lets calls be chained.
CModalDialogAnswers& CModalDialogAnswers::Expect(const wxString& title, Answer answer)
{
    m_expected.emplace_back(title, std::move(answer));
    return *this;
}

void CModalDialogAnswers::VerifyAllMet()
{
    for (const auto& [title, answer] : m_expected)
        ADD_FAILURE() << "the dialog \"" << title << "\" was never shown";
    // Emptied so that a later check does not report the same dialogs again.
    m_expected.clear();
}

// Sends the click straight to the button's handlers, without the pointer. A missing button is a
// test failure and leaves the dialog open.
void CModalDialogAnswers::Press(wxDialog& dialog, int buttonId)
{
    wxWindow* button = dialog.FindWindow(buttonId);
    if (!button)
    {
        ADD_FAILURE() << "no button " << buttonId << " in \"" << dialog.GetTitle() << "\"";
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, buttonId);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Called as a dialog is about to be shown modally. wxID_NONE lets it appear; another value becomes
// the result of ShowModal and the dialog is not shown. Just the first expectation is compared:
// with "A" and "B" queued, a "B" shown first is a failure and is cancelled, and both stay queued.
int CModalDialogAnswers::Enter(wxDialog* dialog)
{
    m_shown.push_back(dialog->GetTitle());
    if (m_expected.empty() || m_expected.front().first != dialog->GetTitle())
    {
        ADD_FAILURE() << "unexpected dialog \"" << dialog->GetTitle() << "\"";
        return wxID_CANCEL;
    }
    // Taken off the queue before it runs, so a dialog opened by the answer itself meets the next
    // expectation.
    Answer answer = std::move(m_expected.front().second);
    m_expected.pop_front();
    // The dialog's own loop is not running yet, so the answer is posted and runs once that loop
    // handles pending calls.
    dialog->CallAfter([dialog, answer] { answer(*dialog); });
    return wxID_NONE;
}

// The loop gives the window system time to show the frame before a test uses its place on the
// screen.
CPlacedFrame::CPlacedFrame()
    : frame(new wxFrame(nullptr, wxID_ANY, "host", wxPoint(50, 50), wxSize(500, 300)))
{
    frame->Show();
    frame->Raise();
    RunEventLoop(200);
}

CPlacedFrame::~CPlacedFrame()
{
    frame->Destroy();
    RunEventLoop(50);
}

CLarderonDlg* StartMainWindow(const wxSize& size, bool waitForStartupPages)
{
    auto* frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
    frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    if (!frame->OnInitDialog())
    {
        // The result is read before the frame is given up for deletion.
        ADD_FAILURE() << "start-up ended with " << frame->GetEndResult();
        frame->Destroy();
        PumpEvents(50);
        return nullptr;
    }
    // The splash screen would stand in front of the window for four seconds.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* splash = dynamic_cast<CSplashScreenEx*>(window))
            splash->Hide();
    if (size != wxDefaultSize)
    {
        // Leaves a maximised or minimised state first, so that the size given next takes effect.
        frame->Restore();
        frame->SetSize(size);
    }
    if (waitForStartupPages)
    {
        EXPECT_TRUE(WaitForStartupPages(*frame));
    }
    RunEventLoop(200);
    return frame;
}

// False when the time runs out, which is also the outcome when the frame holds no web view.
bool WaitForStartupPages(CLarderonDlg& frame)
{
    // Searches depth first and returns the first web view found. It is a std::function because a
    // lambda cannot call itself by name.
    std::function<wxWebView*(wxWindow*)> find = [&find](wxWindow* window) -> wxWebView*
    {
        if (auto* view = dynamic_cast<wxWebView*>(window))
            return view;
        for (wxWindow* child : window->GetChildren())
            if (wxWebView* view = find(child))
                return view;
        return nullptr;
    };
    // A page that begins to load is seen by the count; one that loaded while start-up still ran
    // was seen by nobody, and nothing begins after it. Done once the browser has been idle a while.
    auto begun = std::make_shared<int>(0);
    wxWebView* browser = find(frame.GetWebView());
    if (browser)
        browser->Bind(wxEVT_WEBVIEW_NAVIGATING,
                      [begun](wxWebViewEvent& event)
                      {
                          // The handler stays bound after this function has returned, so the count
                          // is shared with it and not a local it refers to.
                          ++*begun;
                          event.Skip();
                      });
    wxStopWatch watch;
    int quiet = 0;
    return WaitFor(
        [&]
        {
            // Two seconds without a page beginning to load are taken to mean that it loaded
            // earlier.
            const bool done = (*begun > 0 || watch.Time() > 2000) && browser && !browser->IsBusy();
            // One busy check starts the count again. Thirty in a row, with a loop of at least 50
            // ms between checks, make about 1.5 seconds or more of quiet.
            quiet = done ? quiet + 1 : 0;
            return quiet >= 30;
        });
}

// Handled before the call returns, as if the menu entry had been chosen; a dialog the command
// shows modally needs its answer queued beforehand.
void SendCommand(wxWindow& window, int command)
{
    wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(command));
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// The scope and the answer have to be in place before the find opens its dialog. The scope stays
// at all boxes afterwards.
void QuickFindEveryBox(CLarderonDlg& frame, CModalDialogAnswers& dialogs, const wxString& word)
{
    frame.GetContext().WindowState().m_nFindScope = kFindAllBoxes;
    ExpectQuickFind(dialogs, word);
    frame.GetResultsTabPage()->OpenSimpleFind();
    dialogs.VerifyAllMet();
}

bool ShowEditTabOfRecipesView(CLarderonDlg& frame)
{
    // The serial is noted before the view changes; a different one afterwards shows that the
    // change asked for a page, and only then is there a beginning to wait for.
    CHtmlCtrl& html = *frame.GetWebView()->GetHtmlCtrl();
    const unsigned asked = html.GetLoadSerial();
    bool begun = false;
    const auto onBegin = [&begun](wxCommandEvent& event)
    {
        begun = true;
        event.Skip();
    };
    // Bound before the view is selected, so a load that begins during that call is seen too.
    html.Bind(EVT_HTMLCTRL_DOWNLOAD_BEGIN, onBegin);
    frame.SelectView(1);
    if (html.GetLoadSerial() != asked)
        WaitFor([&begun] { return begun; }, 10000);
    // The handler refers to a local flag, so it must go before the function returns. Unbind needs
    // the very object given to Bind, hence the named lambda.
    html.Unbind(EVT_HTMLCTRL_DOWNLOAD_BEGIN, onBegin);
    CTabRecipeMain& page = *frame.GetRecipeEditTab();
    return WaitFor(
        [&]
        {
            // Asks again in each round, since events handled in between can bring another tab to
            // the front.
            if (!page.IsShownOnScreen())
                frame.ShowRecipeTab(CLarderonDlg::TabEdit);
            RunEventLoop(50);
            return page.IsShownOnScreen();
        },
        5000);
}

// Loads the recipe from the open box and waits up to 5 seconds for the Edit tab to be visible. A
// failed load is a test failure as well as false; a tab that does not appear gives just false, so
// check the result.
bool ShowOnEditTab(CLarderonDlg& frame, int recipeId)
{
    frame.ShowRecipeTab(CLarderonDlg::TabEdit);
    const int loaded = frame.LoadRecipe(recipeId, frame.GetContext().RecipeBox().GetDatabasePath(), false);
    EXPECT_EQ(loaded, 0) << "recipe " << recipeId;
    if (loaded != 0)
        return false;
    frame.ShowRecipe();
    return WaitFor(
        [&frame]
        {
            // Lets events run before looking, so a tab change they cause is noticed and undone in
            // the same round.
            RunEventLoop(100);
            if (!frame.GetRecipeEditTab()->IsShownOnScreen())
                frame.ShowRecipeTab(CLarderonDlg::TabEdit);
            return frame.GetRecipeEditTab()->IsShownOnScreen();
        },
        5000);
}

} // namespace panlark::test
