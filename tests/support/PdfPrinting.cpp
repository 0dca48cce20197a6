/*
 * Drives GTK's file printer, so that print jobs end in a PDF file, and reads the result back with
 * poppler's command line tools. A job gets there by print data set up beforehand, by a timer that
 * answers the print dialog, or by WebKit's print operation; all three use the same file settings.
 * GTK and WebKit functions are looked up by name while the program runs, and a missing one ends
 * the step early. The waits keep the event loop turning, because the jobs make progress only
 * there.
 */
#include "support/PdfPrinting.h"

#include "support/UiTestHelpers.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/webview.h>

#ifdef __WXGTK__
#include <wx/gtk/print.h>

#include "support/LoadedSymbol.h"
#endif

namespace panlark::test
{

namespace
{

#ifdef __WXGTK__
// GTK asks every print backend for its printers; the CUPS backend waits on a print server that a
// test machine does not run. Only the file printer is asked for.
void UseFilePrinterOnly()
{
    auto defaultSettings = LoadedSymbol<void* (*)()>("gtk_settings_get_default");
    auto setProperty = LoadedSymbol<void (*)(void*, const char*, const char*, void*)>("g_object_set");
    // The null pointer ends the list of property names and values that g_object_set reads.
    if (defaultSettings && setProperty)
        setProperty(defaultSettings(), "gtk-print-backends", "file", nullptr);
}

// The settings of GTK's file printer writing a PDF to the path.
void SetFileOutput(void* settings, const wxString& pdfPath)
{
    auto set = LoadedSymbol<void (*)(void*, const char*, const char*)>("gtk_print_settings_set");
    if (!set)
        return;
    // GTK's file printer; the tests run in the C locale, where its name is not translated.
    set(settings, "printer", "Print to File");
    set(settings, "output-file-format", "pdf");
    set(settings, "output-uri", ("file://" + pdfPath).utf8_str());
    UseFilePrinterOnly();
}
#endif

// Keeps a path with spaces together as one argument of the command.
wxString Quoted(const wxString& text)
{
    return "'" + text + "'";
}

// The standard output of a command, lines joined with LF; empty when it failed.
wxString Run(const wxString& command)
{
    wxArrayString output, errors;
    if (wxExecute(command, output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return wxString();
    // The '\0' turns off wxJoin's escaping, so backslashes in the output stay as they are.
    return wxJoin(output, '\n', '\0');
}

} // namespace

// The dialog blocks its caller in an event loop of its own, where a timer still fires; so the
// answer is given from there. The print backends are set before the dialog opens and gathers its
// printers.
CPrintDialogAnswer::CPrintDialogAnswer(const wxString& pdfPath) : m_pdfPath(pdfPath), m_timer(new wxTimer)
{
#ifdef __WXGTK__
    UseFilePrinterOnly();
#endif
    m_timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    m_timer->Start(100);
}

CPrintDialogAnswer::~CPrintDialogAnswer()
{
    m_timer->Stop();
    delete m_timer;
}

// Takes the dialog one stage further at each tick: find it, give it the settings, wait for the
// file printer to be selected, respond. With a path this needs at least two ticks, so a dialog
// found at 100 ms gets its OK at 200 ms or later; a Cancel goes out at the tick that finds the
// dialog.
void CPrintDialogAnswer::OnTimer()
{
#ifdef __WXGTK__
    // Laid out as GLib's own list node, whose memory is read through it: the order of the fields
    // must not change.
    struct GList
    {
        void* data;
        GList* next;
        GList* prev;
    };
    auto toplevels = LoadedSymbol<GList* (*)()>("gtk_window_list_toplevels");
    auto freeList = LoadedSymbol<void (*)(GList*)>("g_list_free");
    auto typeName = LoadedSymbol<const char* (*)(void*)>("g_type_name_from_instance");
    auto setSettings = LoadedSymbol<void (*)(void*, void*)>("gtk_print_unix_dialog_set_settings");
    auto selected = LoadedSymbol<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
    auto printerName = LoadedSymbol<const char* (*)(void*)>("gtk_printer_get_name");
    auto newSettings = LoadedSymbol<void* (*)()>("gtk_print_settings_new");
    auto respond = LoadedSymbol<void (*)(void*, int)>("gtk_dialog_response");
    if (m_answered || !toplevels || !freeList || !typeName || !setSettings || !selected || !printerName ||
        !newSettings || !respond)
        return;
    if (!m_dialog)
    {
        GList* windows = toplevels();
        for (GList* node = windows; node; node = node->next)
            if (wxString(typeName(node->data)) == "GtkPrintUnixDialog")
                m_dialog = node->data;
        // Frees the list nodes only; the windows belong to GTK, so the dialog pointer kept above
        // stays usable.
        freeList(windows);
        if (!m_dialog)
            return;
    }
    constexpr int kOk = -5;
    constexpr int kCancel = -6;
    if (m_pdfPath.empty())
    {
        m_answered = true;
        respond(m_dialog, kCancel);
        return;
    }
    if (!m_settingsGiven)
    {
        void* settings = newSettings();
        SetFileOutput(settings, m_pdfPath);
        setSettings(m_dialog, settings);
        m_settingsGiven = true;
        // The dialog fills its printer list in the event loop, so the selection is looked at from
        // the next tick on.
        return;
    }
    void* printer = selected(m_dialog);
    if (!printer || wxString(printerName(printer)) != "Print to File")
        return;
    // Set before the response, so that a tick arriving while the response is handled does not
    // answer twice.
    m_answered = true;
    respond(m_dialog, kOk);
#endif
}

wxPrintData PrintDataToPdf(const wxString& pdfPath)
{
    wxPrintData data;
    data.SetPrinterName("Print to File");
    data.SetFilename(pdfPath);
#ifdef __WXGTK__
    // wxWidgets hands the printer name to GTK but not the file name; the native settings, shared by
    // every copy of this print data, take the file.
    data.ConvertToNative();
    if (auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData()))
        SetFileOutput(native->GetPrintConfig(), pdfPath);
#endif
    return data;
}

bool PrintWebViewToPdf(wxWebView* browser, const wxString& pdfPath)
{
#ifdef __WXGTK__
    auto newSettings = LoadedSymbol<void* (*)()>("gtk_print_settings_new");
    auto newOperation = LoadedSymbol<void* (*)(void*)>("webkit_print_operation_new");
    auto setSettings = LoadedSymbol<void (*)(void*, void*)>("webkit_print_operation_set_print_settings");
    auto print = LoadedSymbol<void (*)(void*)>("webkit_print_operation_print");
    auto connect = LoadedSymbol<unsigned long (*)(void*, const char*, void (*)(), void*, void*, int)>(
        "g_signal_connect_data");
    auto unref = LoadedSymbol<void (*)(void*)>("g_object_unref");
    // Checked before anything is created, so this early return has nothing to release.
    if (!browser || !newSettings || !newOperation || !setSettings || !print || !connect || !unref)
        return false;

    struct Outcome
    {
        bool finished = false;
        bool failed = false;
    } outcome;
    void* settings = newSettings();
    SetFileOutput(settings, pdfPath);
    void* operation = newOperation(browser->GetNativeBackend());
    setSettings(operation, settings);
    using Handler = void (*)(void*, void*);
    // A lambda without captures converts to the plain function pointer GLib calls; the outcome
    // therefore travels as the signal's data.
    const Handler onFinished = [](void*, void* data) { static_cast<Outcome*>(data)->finished = true; };
    connect(operation, "finished", reinterpret_cast<void (*)()>(onFinished), &outcome, nullptr, 0);
    // "failed" passes the error before the data.
    using FailHandler = void (*)(void*, void*, void*);
    const FailHandler onFailed = [](void*, void*, void* data) { static_cast<Outcome*>(data)->failed = true; };
    connect(operation, "failed", reinterpret_cast<void (*)()>(onFailed), &outcome, nullptr, 0);
    print(operation);

    wxStopWatch watch;
    // WebKit emits "finished" after "failed" as well, so waiting for the one flag covers both
    // ends.
    while (!outcome.finished && watch.Time() < 30000)
        RunEventLoop(50);
    unref(operation);
    unref(settings);
    return outcome.finished && !outcome.failed && wxFileName::FileExists(pdfPath);
#else
    (void)browser;
    (void)pdfPath;
    return false;
#endif
}

// Asks for two equal, positive page counts in a row, 300 ms or more apart. Readings of -1, 2, 2
// return 2 at the third look. When the time runs out, the last reading is returned, settled or
// not.
int WaitForPdf(const wxString& pdfPath, int milliseconds)
{
    // The file printer writes the file while the job runs; it is whole once its page count holds.
    wxStopWatch watch;
    int last = -1;
    while (watch.Time() < milliseconds)
    {
        RunEventLoop(300);
        const int pages = wxFileName::FileExists(pdfPath) ? PdfPageCount(pdfPath) : -1;
        if (pages > 0 && pages == last)
            return pages;
        last = pages;
    }
    return last;
}

int PdfPageCount(const wxString& pdfPath)
{
    const wxString info = Run("pdfinfo " + Quoted(pdfPath));
    long pages = -1;
    // "Pages:          3" loses its first six characters and the blanks on the left, and gives 3.
    // Without such a line, as when pdfinfo failed, the count stays -1.
    for (const wxString& line : wxSplit(info, '\n', '\0'))
        if (line.StartsWith("Pages:"))
            line.Mid(6).Trim(false).ToLong(&pages);
    return static_cast<int>(pages);
}

wxString PdfText(const wxString& pdfPath, int page)
{
    wxString range;
    if (page > 0)
        range = wxString::Format(" -f %d -l %d", page, page);
    // The final "-" sends the text to standard output, where Run collects it; page 2 gives " -f 2
    // -l 2", and 0 gives no range.
    return Run("pdftotext -raw" + range + " " + Quoted(pdfPath) + " -");
}

bool PdfPageToPng(const wxString& pdfPath, int page, const wxString& pngPath, int dotsPerInch)
{
    // pdftoppm adds the extension to the name it is given.
    wxFileName target(pngPath);
    target.ClearExt();
    wxArrayString output, errors;
    // With -singlefile no page number is added to the name: for "a.png" the tool is given "a" and
    // writes "a.png", the file checked for below.
    const long result =
        wxExecute(wxString::Format("pdftoppm -png -r %d -f %d -l %d -singlefile ", dotsPerInch, page, page) +
                      Quoted(pdfPath) + " " + Quoted(target.GetFullPath()),
                  output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE);
    return result == 0 && wxFileName::FileExists(pngPath);
}

} // namespace panlark::test
