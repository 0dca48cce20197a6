#pragma once

#include <wx/cmndata.h>
#include <wx/string.h>
#include <wx/timer.h>

class wxWebView;

namespace panlark::test
{

// Print data that sends a print job to a PDF file instead of a printer: GTK's own file printer
// with the file as its output, so that the job runs the whole print path without a dialog.
wxPrintData PrintDataToPdf(const wxString& pdfPath);

// Answers the next GTK print dialog that opens while it lives: with the file printer writing a
// PDF to the path, or with Cancel when the path is empty.
class CPrintDialogAnswer
{
public:
    explicit CPrintDialogAnswer(const wxString& pdfPath);
    ~CPrintDialogAnswer();
    CPrintDialogAnswer(const CPrintDialogAnswer&) = delete;
    CPrintDialogAnswer& operator=(const CPrintDialogAnswer&) = delete;

    // Whether a dialog was answered.
    bool Answered() const { return m_answered; }

private:
    void OnTimer();

    wxString m_pdfPath;
    wxTimer* m_timer;
    void* m_dialog = nullptr;
    bool m_settingsGiven = false;
    bool m_answered = false;
};

// Prints the page a browser control shows into a PDF file through WebKit's own print operation,
// with no dialog, and waits until the file is written (at most 30 seconds). False when the
// operation failed or did not finish.
bool PrintWebViewToPdf(wxWebView* browser, const wxString& pdfPath);

// Waits until a print job has written the whole PDF file (at most the given time); its number of
// pages, -1 when there is none.
int WaitForPdf(const wxString& pdfPath, int milliseconds = 30000);

// What poppler's tools read of a PDF file: the number of pages (-1 when the file is no PDF), the
// text of one page (1-based; 0 for all pages), and one page as a PNG picture at the
// given resolution (false when it could not be made). The text comes in the order it was drawn.
int PdfPageCount(const wxString& pdfPath);
wxString PdfText(const wxString& pdfPath, int page = 0);
bool PdfPageToPng(const wxString& pdfPath, int page, const wxString& pngPath, int dotsPerInch = 60);

} // namespace panlark::test
