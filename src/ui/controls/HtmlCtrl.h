#pragma once

#include "core/files/ReadLimits.h"

#include <wx/event.h>
#include <wx/panel.h>

#include <functional>
#include <set>
#include <vector>

class wxWebView;
class wxWebViewEvent;

namespace panlark
{
class IApplicationLinkTarget;
}

// Sent to the owner (it propagates to the parent) when the browser starts on a page it is allowed
// to open, and when a page has loaded and its source could be read (the event's string). A page
// longer than the source limit is not read whole: the event's int is then 1 and its string the
// page's head (GetSource), which still tells what kind of page it is.
wxDECLARE_EVENT(EVT_HTMLCTRL_DOWNLOAD_BEGIN, wxCommandEvent);
wxDECLARE_EVENT(EVT_HTMLCTRL_DOWNLOAD_COMPLETE, wxCommandEvent);

// The embedded browser (WebKit) as an ordinary child control: it shows web pages, files and HTML
// texts, turns the program's own application links ("app:") into commands of the main window, and
// opens nothing but web pages (http, https), the empty page and the program's own local pages
// (files in the folders it is given): every other address is refused before it is opened.
// Application links act only while the page shown is one the program wrote into its private
// temporary folder, never on a page from anywhere else. Load errors reach the owner as
// wxEVT_WEBVIEW_ERROR.
class CHtmlCtrl : public wxPanel
{
public:
    CHtmlCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

    wxWebView* GetBrowser() const { return m_browser; }

    // Folders whose files the browser may open besides the private temporary folder (the data
    // folder with its local pages).
    void SetLocalFolders(const std::vector<wxString>& folders) { m_localFolders = folders; }
    // Where the application links go (not owned); without one, to the program's main window.
    void SetLinkTarget(panlark::IApplicationLinkTarget* target) { m_linkTarget = target; }

    // Whether the address is one the browser may open.
    bool IsAllowed(const wxString& url) const;
    // Opens the address; false, opening nothing, when it is not one the browser may open.
    bool Navigate(const wxString& url);
    // Replaces the page by the HTML text, as a page of the program's own. False when there is no
    // browser.
    bool WriteHtml(const wxString& html);
    // Replaces the body of the page shown.
    void SetBodyHtml(const wxString& html);
    // The HTML source of the page shown; empty when it cannot be read or is longer than maxBytes
    // (then *tooLong is set): such a page is not made text, but for its head, its first maxBytes
    // bytes, each one character (panlark::ReadPageSource), given in *head when asked for.
    wxString GetSource(std::size_t maxBytes = panlark::kReadLimits.documentBytes, bool* tooLong = nullptr,
                       wxString* head = nullptr) const;
    // The most of a page's source the complete event carries (the owner's read limits, which
    // tests lower); the document limit when none is given.
    void SetSourceLimit(std::function<std::size_t()> limit) { m_sourceLimit = std::move(limit); }
    // Counts the loads asked for (addresses and written pages); a failure reported for an earlier
    // load than the last one asked for is about a page the user has already left.
    unsigned GetLoadSerial() const { return m_loadSerial; }
    const wxString& GetLastRequestedAddress() const { return m_lastRequested; }
    // The address of the last page the browser set out to open: one asked for, or one the page
    // shown led to (a link, a form sent, a redirect).
    const wxString& GetLastNavigatedAddress() const { return m_lastNavigated; }
    // The address of the page whose load ended last (the page the complete event is about).
    const wxString& GetLoadedAddress() const { return m_lastLoaded; }

    // An application link of a page of the program's own (the text after "app:").
    virtual void OnApplicationLink(const wxString& link);

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    // The load of the address ended: the complete event with the page's source.
    void ReportLoaded(const wxString& url);
    // A load the program asks for: counted, and the load under way taken as broken off.
    void BeginRequest(const wxString& url);
    std::vector<wxString> ProgramFolders() const;

    wxWebView* m_browser = nullptr;
    std::vector<wxString> m_localFolders;
    panlark::IApplicationLinkTarget* m_linkTarget = nullptr;
    unsigned m_loadSerial = 0;
    wxString m_lastRequested;
    wxString m_lastNavigated;
    // Addresses asked for before the last one, whose start may still be reported.
    std::set<wxString> m_superseded;
    wxString m_lastLoaded;
    std::function<std::size_t()> m_sourceLimit;
};
