#include "ui/app/HtmlHelp.h"

#include "core/app/HelpBook.h"
#include "core/prompt/UserPrompt.h"
#include "core/support/SupportDB.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

#include <string>

namespace
{

// Reads the book's pages as HTML by their names. The viewer goes by a file's type, and the desktop's
// type table may call an .htm file XHTML, which the viewer would show as plain text.
class CHelpPageFilter : public wxHtmlFilter
{
public:
    bool CanRead(const wxFSFile& file) const override
    {
        const wxString extension = file.GetLocation().AfterLast('.').Lower();
        return extension == "htm" || extension == "html";
    }
    wxString ReadFile(const wxFSFile& file) const override
    {
        wxInputStream* stream = file.GetStream();
        if (!stream)
            return wxString();
        std::string bytes;
        char buffer[4096];
        while (stream->Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, stream->LastRead());
        const wxString text = wxString::FromUTF8(bytes);
        return text.empty() && !bytes.empty() ? wxString(bytes.data(), wxConvISO8859_1, bytes.size()) : text;
    }
};

// The viewer's filters and file-system handlers are the toolkit's, shared by the whole program.
void PrepareViewer(const wxString& book)
{
    // The book is a zip file; the viewer reads it through the file system's zip handler.
    if (!wxFileSystem::HasHandlerForPath(book + "#zip:"))
        wxFileSystem::AddHandler(new wxZipFSHandler);
    static bool filterAdded = false;
    if (!filterAdded)
    {
        wxHtmlWindow::AddFilter(new CHelpPageFilter); // the toolkit owns its filters
        filterAdded = true;
    }
}

} // namespace

CHtmlHelp::CHtmlHelp(wxWindow* parentWindow) : m_pParentWindow(parentWindow)
{
}

CHtmlHelp::~CHtmlHelp() = default;

bool CHtmlHelp::Load()
{
    if (m_controller)
        return true;
    const wxString book =
        panlark::FindHelpBook(m_strProgramPath.empty() ? GetProgramFilePath() : m_strProgramPath);
    if (book.empty())
    {
        CUserPrompt::Get().Error(wxString::Format("The help file \"%s\" was not found beside the program.",
                                                  panlark::kHelpBookFileName));
        return false;
    }
    PrepareViewer(book);
    auto controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, m_pParentWindow);
    bool added = false;
    {
        wxLogNull quiet; // a book that cannot be read is reported below, once
        added = controller->AddBook(wxFileName(book), false);
    }
    if (!added)
    {
        CUserPrompt::Get().Error(wxString::Format("The help file \"%s\" could not be read.", book));
        return false;
    }
    m_controller = std::move(controller);
    return true;
}

bool CHtmlHelp::DisplayContents()
{
    return Load() && m_controller->DisplayContents();
}

bool CHtmlHelp::DisplayIndex()
{
    return Load() && m_controller->DisplayIndex();
}

bool CHtmlHelp::SearchFullText(const wxString& words)
{
    return Load() && m_controller->KeywordSearch(words, wxHELP_SEARCH_ALL);
}

bool CHtmlHelp::DisplayTopic(const wxString& topic)
{
    return Load() && m_controller->Display(topic);
}
