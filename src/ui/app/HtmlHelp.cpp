#include "ui/app/HtmlHelp.h"

#include "core/app/HelpBook.h"
#include "core/prompt/UserPrompt.h"
#include "core/support/SupportDB.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>
#include <memory>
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

wxTreeCtrl* FindTree(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* tree = dynamic_cast<wxTreeCtrl*>(child))
            return tree;
        if (wxTreeCtrl* tree = FindTree(child))
            return tree;
    }
    return nullptr;
}

// How far right the contents' entries reach, in the tree's own coordinates, with every branch
// open: the branches opened to measure are closed again before anything is drawn.
int ContentsRight(wxTreeCtrl& tree)
{
    std::vector<wxTreeItemId> opened;
    int right = 0;
    const std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& item)
    {
        if (tree.ItemHasChildren(item) && !tree.IsExpanded(item) && item != tree.GetRootItem())
        {
            tree.Expand(item);
            opened.push_back(item);
        }
        wxRect rect;
        if (tree.GetBoundingRect(item, rect, true))
            right = std::max(right, rect.GetRight() + tree.GetScrollPos(wxHORIZONTAL));
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
             child = tree.GetNextChild(item, cookie))
            walk(child);
    };
    if (tree.GetRootItem().IsOk())
        walk(tree.GetRootItem());
    for (auto item = opened.rbegin(); item != opened.rend(); ++item)
        tree.Collapse(*item);
    return right;
}

// The viewer's contents show their longest entry whole: its navigation side widens by what that
// entry lacks, the frame growing by as much (up to half the screen), once the tree has its size.
void ShowContentsWhole(wxHtmlHelpWindow& help)
{
    wxSplitterWindow* splitter = help.GetSplitterWindow();
    wxTreeCtrl* tree = splitter ? FindTree(splitter) : nullptr;
    if (!tree)
        return;
    // The tree carries a mark once fitted: the viewer keeps its window until the user closes it.
    if (tree->GetClientObject())
        return;
    tree->SetClientObject(new wxClientData);
    const int right = ContentsRight(*tree);
    auto done = std::make_shared<bool>(false);
    tree->Bind(
        wxEVT_SIZE,
        [&help, splitter, tree, right, done](wxSizeEvent& event)
        {
            event.Skip();
            const int shown = tree->GetClientSize().x;
            if (*done || shown < 20 || !splitter->IsSplit())
                return;
            *done = true;
            const int margin = 8 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree);
            const int display = wxDisplay::GetFromWindow(&help);
            const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
            const int wider =
                std::min(right + margin - shown, screen.width / 2 - splitter->GetSashPosition());
            if (wider <= 0)
                return;
            wxWindow* frame = wxGetTopLevelParent(&help);
            frame->SetSize(frame->GetSize() + wxSize(std::min(wider, screen.width - frame->GetSize().x), 0));
            splitter->SetSashPosition(splitter->GetSashPosition() + wider);
        });
    if (tree->GetClientSize().x >= 20)
        tree->CallAfter([tree] { tree->SendSizeEvent(); });
}

// After the viewer is shown: its contents fitted the first time.
bool Fitted(bool shown, wxHtmlHelpController& controller)
{
    if (shown)
        if (wxHtmlHelpWindow* help = controller.GetHelpWindow())
            ShowContentsWhole(*help);
    return shown;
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
    return Load() && Fitted(m_controller->DisplayContents(), *m_controller);
}

bool CHtmlHelp::DisplayIndex()
{
    return Load() && Fitted(m_controller->DisplayIndex(), *m_controller);
}

bool CHtmlHelp::SearchFullText(const wxString& words)
{
    return Load() && Fitted(m_controller->KeywordSearch(words, wxHELP_SEARCH_ALL), *m_controller);
}

bool CHtmlHelp::DisplayTopic(const wxString& topic)
{
    return Load() && Fitted(m_controller->Display(topic), *m_controller);
}
