#include "ui/controls/HtmlCtrl.h"

#include "core/controls/BrowserRules.h"
#include "core/files/FileUtils.h"
#include "core/files/FileVersionInfo.h"
#include "core/files/TextFiles.h"
#include "ui/controls/SoftwareDrawing.h"
#include "ui/controls/WebViewModule.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <utility>

wxDEFINE_EVENT(EVT_HTMLCTRL_DOWNLOAD_BEGIN, wxCommandEvent);
wxDEFINE_EVENT(EVT_HTMLCTRL_DOWNLOAD_COMPLETE, wxCommandEvent);

namespace
{

// The address the program's own HTML texts are shown under: a file of its private temporary
// folder, so that they count as its own pages and may show its local pictures.
wxString OwnPageAddress()
{
    const wxString folder = panlark::GetPrivateTempFolder();
    return folder.empty() ? wxString("about:blank")
                          : wxFileSystem::FileNameToURL(wxFileName(panlark::JoinPath(folder, "page.htm")));
}

} // namespace

CHtmlCtrl::CHtmlCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size)
{
    panlark::DrawPagesInSoftwareWithoutGpu();
    wxString moduleError;
    if (!panlark::WebViewModule(&moduleError))
    {
        // Told once: every page of the program would say the same.
        static bool told = false;
        if (!std::exchange(told, true))
            wxLogError("%s Pages cannot be shown.", moduleError);
    }
    m_browser = panlark::NewWebView(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (m_browser)
    {
        sizer->Add(m_browser, wxSizerFlags(1).Expand());
        CFileVersionInfo version;
        version.Create();
        m_browser->SetUserAgent(panlark::BrowserUserAgent(version.GetFileVersion()));
        m_browser->EnableContextMenu(true);
        m_browser->Bind(panlark::WebViewNavigatingEvent(), &CHtmlCtrl::OnNavigating, this);
        m_browser->Bind(panlark::WebViewNewWindowEvent(), &CHtmlCtrl::OnNewWindow, this);
        m_browser->Bind(panlark::WebViewLoadedEvent(), &CHtmlCtrl::OnLoaded, this);
        // The mouse's back and forward buttons move through the history.
        m_browser->Bind(wxEVT_AUX1_DOWN,
                        [this](wxMouseEvent&)
                        {
                            if (m_browser->CanGoBack())
                                m_browser->GoBack();
                        });
        m_browser->Bind(wxEVT_AUX2_DOWN,
                        [this](wxMouseEvent&)
                        {
                            if (m_browser->CanGoForward())
                                m_browser->GoForward();
                        });
    }
    SetSizer(sizer);
}

std::vector<wxString> CHtmlCtrl::ProgramFolders() const
{
    std::vector<wxString> folders = m_localFolders;
    folders.push_back(panlark::GetPrivateTempFolder());
    return folders;
}

bool CHtmlCtrl::IsAllowed(const wxString& url) const
{
    return panlark::IsAllowedAddress(url, ProgramFolders());
}

bool CHtmlCtrl::Navigate(const wxString& url)
{
    if (!m_browser || !IsAllowed(url))
        return false;
    BeginRequest(url);
    m_browser->LoadURL(url);
    return true;
}

void CHtmlCtrl::BeginRequest(const wxString& url)
{
    ++m_loadSerial;
    // The load under way, if any, is broken off: the page the browser now sets out to open is this
    // one, and news of the earlier one (its start, its failure) comes late.
    if (!m_lastRequested.empty() && m_lastRequested != url)
        m_superseded.insert(m_lastRequested);
    m_superseded.erase(url);
    m_lastRequested = url;
    m_lastNavigated = url;
}

bool CHtmlCtrl::WriteHtml(const wxString& html)
{
    if (!m_browser)
        return false;
    BeginRequest(OwnPageAddress());
    m_browser->SetPage(html, OwnPageAddress());
    return true;
}

void CHtmlCtrl::SetBodyHtml(const wxString& html)
{
    if (!m_browser)
        return;
    // The text goes in as a script string: every character that could end it is escaped.
    wxString quoted;
    for (const wxUniChar c : html)
    {
        if (c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || c < 0x20 || c == 0x2028 ||
            c == 0x2029)
            quoted += wxString::Format("\\u%04x", static_cast<unsigned>(c.GetValue()));
        else
            quoted += c;
    }
    m_browser->RunScriptAsync("document.body.innerHTML = \"" + quoted + "\";");
}

wxString CHtmlCtrl::GetSource(std::size_t maxBytes, bool* tooLong, wxString* head) const
{
    wxString source;
    const panlark::PageSourceRead read = m_browser ? panlark::ReadPageSource(*m_browser, maxBytes, source)
                                                   : panlark::PageSourceRead::Unreadable;
    if (tooLong)
        *tooLong = read == panlark::PageSourceRead::TooLong;
    if (read != panlark::PageSourceRead::TooLong)
        return source;
    if (head)
        *head = std::move(source);
    return wxString();
}

void CHtmlCtrl::OnApplicationLink(const wxString& link)
{
    panlark::IApplicationLinkTarget* target = m_linkTarget;
    if (!target && wxTheApp)
        target = dynamic_cast<panlark::IApplicationLinkTarget*>(wxTheApp->GetTopWindow());
    if (target)
        panlark::RunApplicationLink(link, *target);
}

void CHtmlCtrl::OnNavigating(wxWebViewEvent& event)
{
    const wxString url = event.GetURL();
    if (const std::optional<wxString> link = panlark::ApplicationLinkText(url))
    {
        event.Veto();
        // Only a page the program wrote itself may give the program commands.
        if (panlark::IsProgramPageAddress(m_browser->GetCurrentURL(), {panlark::GetPrivateTempFolder()}))
            OnApplicationLink(*link);
        return;
    }
    if (!IsAllowed(url))
    {
        event.Veto();
        return;
    }
    // The start of a load asked for before the last one is no page the browser goes on to.
    if (event.GetTarget().empty() && m_superseded.count(url) == 0)
        m_lastNavigated = url;
    if (url == m_lastRequested)
        m_superseded.clear();
    wxCommandEvent begin(EVT_HTMLCTRL_DOWNLOAD_BEGIN, GetId());
    begin.SetEventObject(this);
    begin.SetString(url);
    ProcessWindowEvent(begin);
}

void CHtmlCtrl::OnNewWindow(wxWebViewEvent& event)
{
    // A page that asks for a window of its own opens here, under the same rules.
    Navigate(event.GetURL());
}

void CHtmlCtrl::OnLoaded(wxWebViewEvent& event)
{
    event.Skip();
    // Reading the source runs the event loop, where the window may go (the program closing while a
    // page loads): it is read after this event, and only while the window is still there.
    CallAfter([this, url = event.GetURL()] { ReportLoaded(url); });
}

void CHtmlCtrl::ReportLoaded(const wxString& url)
{
    m_lastLoaded = url;
    const wxWeakRef<CHtmlCtrl> alive(this);
    bool tooLong = false;
    wxString head;
    const wxString source =
        GetSource(m_sourceLimit ? m_sourceLimit() : panlark::kReadLimits.documentBytes, &tooLong, &head);
    if (!alive || (source.empty() && !tooLong))
        return;
    wxCommandEvent complete(EVT_HTMLCTRL_DOWNLOAD_COMPLETE, GetId());
    complete.SetEventObject(this);
    complete.SetString(tooLong ? head : source);
    complete.SetInt(tooLong ? 1 : 0);
    ProcessWindowEvent(complete);
}
