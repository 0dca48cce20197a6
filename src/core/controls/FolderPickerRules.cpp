/*
 * Keeps the folder shown and the edit text in step: typing, Delete, Enter and Open work on m_edit,
 * and GoTo turns its text into the folder shown. Resolve makes a full path of the text, then
 * OpenFolder sets m_folder and m_edit together. After a character or Delete, FollowTyping either
 * opens a folder whose "/" ends the text or lets CompleteFolderName fill in the rest. OnEnter and
 * OnOpen pass a missing folder to AskToCreate before they go there. Listing and completion both
 * read the disk through Names.
 */
#include "core/controls/FolderPickerRules.h"

#include "core/prompt/UserPrompt.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace panlark
{

namespace
{

const char* const kCreateQuestion = "\nThis folder does not exist.\n\nDo you want to create it?";

void SortWithoutCase(std::vector<CFolderEntry>& entries)
{
    // A stable sort keeps names that differ only in letter case in the order the disk gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CFolderEntry& a, const CFolderEntry& b)
                     { return a.name.CmpNoCase(b.name) < 0; });
}

std::vector<wxString> Names(const wxString& folder, int kind)
{
    std::vector<wxString> names;
    // Silences the library's own error messages while this object lives, so a folder that cannot
    // be read simply gives an empty list.
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), kind); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

bool MatchesPattern(const wxString& name, const wxString& pattern)
{
    const wxString lower = name.Lower();
    wxStringTokenizer patterns(pattern, ";");
    while (patterns.HasMoreTokens())
    {
        // Blanks around a pattern are dropped and both sides are lowered, so "*.png; *.jpg"
        // matches "Photo.JPG".
        const wxString one = patterns.GetNextToken().Trim(false).Trim().Lower();
        // "*.*" meant every file where it was written; a name without a dot matches it too.
        if (one == "*.*" || wxMatchWild(one, lower, false))
            return true;
    }
    return false;
}

bool EqualsNoCase(const wxString& a, const wxString& b)
{
    return a.CmpNoCase(b) == 0;
}

void Warn(const wxString& text)
{
    CUserPrompt::Get().Message(text, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                               CUserPrompt::Icon::Warning);
}

} // namespace

CFolderPickerRules::CFolderPickerRules(const wxString& startFolder) : m_folder(startFolder)
{
    const long end = static_cast<long>(startFolder.length());
    m_edit = CEditState{startFolder, end, end};
}

std::vector<CFolderFilter> CFolderPickerRules::Filters(const wxString& extraFilter)
{
    const wxString all =
        "Show Folders Only|.|" + (extraFilter.empty() ? wxString("All Files (*.*)|*.*||") : extraFilter);
    std::vector<CFolderFilter> filters;
    // Empty tokens must be returned, or an empty pattern would shift the pairs after it. The
    // default text ends in "||", which yields an empty pair, and that pair ends the loop.
    wxStringTokenizer parts(all, "|", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens())
    {
        const wxString description = parts.GetNextToken();
        const wxString pattern = parts.HasMoreTokens() ? parts.GetNextToken() : wxString();
        if (description.empty() && pattern.empty())
            break;
        filters.push_back({description, pattern});
    }
    return filters;
}

std::vector<CFolderEntry> CFolderPickerRules::List(const wxString& folder, const wxString& pattern)
{
    std::vector<CFolderEntry> folders;
    for (const wxString& name : Names(folder, wxDIR_DIRS))
        folders.push_back({name, true});
    SortWithoutCase(folders);
    if (pattern.empty() || pattern == ".")
        return folders;
    std::vector<CFolderEntry> files;
    for (const wxString& name : Names(folder, wxDIR_FILES))
    {
        if (MatchesPattern(name, pattern))
            files.push_back({name, false});
    }
    SortWithoutCase(files);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

std::optional<CEditState> CFolderPickerRules::CompleteFolderName(const CEditState& edit, const wxString& base)
{
    const wxString& text = edit.text;
    const size_t slash = text.rfind('/');
    const wxString parent = slash == wxString::npos ? wxString() : text.Left(slash + 1);
    const wxString typed = text.Mid(parent.length()).Lower();
    // With nothing typed after the last "/", each subfolder would count as a match.
    if (typed.empty())
        return std::nullopt;
    wxString folder = parent.StartsWith("/") ? parent : base + (base.EndsWith("/") ? "" : "/") + parent;

    std::optional<wxString> only;
    // Hidden folders take part here although List leaves them out, so a name beginning with "."
    // can be completed.
    for (const wxString& name : Names(folder, wxDIR_DIRS | wxDIR_HIDDEN))
    {
        if (!name.Lower().StartsWith(typed))
            continue;
        // A second match makes the choice ambiguous, even when the first equals the typed name.
        if (only)
            return std::nullopt;
        only = name;
    }
    if (!only)
        return std::nullopt;
    // The name keeps its own spelling, the typed letters included: the file system tells case.
    CEditState completed;
    completed.text = parent + *only;
    // The selection starts after the typed letters: "do" completed to "Documents" selects 2 to 9,
    // and the next character typed replaces that tail.
    completed.from = static_cast<long>(parent.length() + typed.length());
    completed.to = completed.Length();
    return completed;
}

wxString CFolderPickerRules::Resolve(const wxString& text) const
{
    const wxString full = text.StartsWith("/") ? text : m_folder + (m_folder.EndsWith("/") ? "" : "/") + text;
    // DirName takes the last part as a folder too, so a closing ".." is resolved: with "/home/a/"
    // shown, "../b" gives "/home/b".
    wxFileName name = wxFileName::DirName(full);
    name.Normalize(wxPATH_NORM_DOTS);
    const wxString path = name.GetPath();
    return path.empty() ? wxString("/") : path;
}

bool CFolderPickerRules::OpenFolder(const wxString& path)
{
    // On failure both the folder and the edit stay as they were; GoTo relies on this.
    if (!wxDirExists(path))
        return false;
    m_folder = path.EndsWith("/") ? path : path + "/";
    const long end = static_cast<long>(m_folder.length());
    m_edit = CEditState{m_folder, end, end};
    return true;
}

void CFolderPickerRules::GoTo(const wxString& text)
{
    // Copied first because OpenFolder overwrites m_edit.
    const CEditState typed = m_edit;
    // An empty text opens no folder; the edit then only gets its caret put at the end.
    const wxString full = text.empty() ? wxString() : Resolve(text);
    if (!full.empty())
        OpenFolder(full);
    // A name below the folder shown is shown resolved, so that it names the same folder once the
    // picker has moved there.
    const bool showsText =
        EqualsNoCase(m_edit.text, text) || EqualsNoCase(m_edit.text, text + "/") ||
        (!full.empty() && (EqualsNoCase(m_edit.text, full) || EqualsNoCase(m_edit.text, full + "/")));
    if (!(text.empty() || text.StartsWith(".") || showsText))
        m_edit = typed;
    else
        m_edit.from = m_edit.to = m_edit.Length();
}

void CFolderPickerRules::FollowTyping(bool complete)
{
    const wxString text = m_edit.text;
    // This and the next check ignore complete, so deleting back to a "/" opens that folder as
    // well.
    if (text == "/")
    {
        GoTo(text);
        return;
    }
    if (text.EndsWith("/"))
    {
        // A path that names no folder is left as typed, so the user can go on and have Enter or
        // Open offer to create it.
        if (wxDirExists(Resolve(text)))
            GoTo(text);
        return;
    }
    // Completes only with the caret at the end and nothing selected; filling in a name during an
    // edit further left would move the caret away.
    if (complete && m_edit.from == m_edit.Length())
    {
        if (auto completed = CompleteFolderName(m_edit, m_folder))
            m_edit = *completed;
    }
}

void CFolderPickerRules::OnChar(wxUniChar character)
{
    m_edit.Type(character);
    AfterTyping(character);
}

void CFolderPickerRules::OnDelete()
{
    m_edit.DeleteForward();
    AfterDelete();
}

bool CFolderPickerRules::AskToCreate(const wxString& text, const wxString& failMessage)
{
    if (CUserPrompt::Get().Message(text + kCreateQuestion, CUserPrompt::DefaultCaption(),
                                   CUserPrompt::Buttons::YesNo,
                                   CUserPrompt::Icon::Question) != CUserPrompt::Answer::Yes)
        return false;
    // The library's own message is silenced so that the user sees only failMessage.
    wxLogNull quiet;
    if (wxFileName::Mkdir(Resolve(text), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return true;
    Warn(failMessage);
    return false;
}

void CFolderPickerRules::OnEnter()
{
    wxString text = m_edit.text;
    if (text != "/" && text.EndsWith("/"))
    {
        // The "/" is dropped from both the local text and the edit, so the later steps and the
        // question see the same name.
        text.RemoveLast();
        m_edit = CEditState{text, static_cast<long>(text.length()), static_cast<long>(text.length())};
    }
    if (text.empty() || text == "/")
    {
        GoTo(text);
        return;
    }
    // Resolved before GoTo can change the folder shown: "sub" below "/home/a/" must give
    // "/home/a/sub", not "/home/a/sub/sub".
    const wxString full = Resolve(text);
    if (wxFileName::Exists(full))
    {
        GoTo(text);
        const wxString shown = full.EndsWith("/") ? full : full + "/";
        m_edit = CEditState{shown, static_cast<long>(shown.length()), static_cast<long>(shown.length())};
        return;
    }
    if (AskToCreate(text, "You do not have permission or\notherwise cannot create this folder."))
        GoTo(text);
}

bool CFolderPickerRules::OnOpen()
{
    wxString text = m_edit.text;
    if (text != "/" && text.EndsWith("/"))
        text.RemoveLast();
    // An empty text skips the checks and accepts the folder already shown; "/" needs no check
    // either.
    if (!text.empty() && text != "/")
    {
        const wxString full = Resolve(text);
        if (!wxDirExists(full))
        {
            // Tested before the offer to create, since a folder cannot be made where a file has
            // the name.
            if (wxFileName::Exists(full))
            {
                Warn(text + "\nThis is a file not a directory.");
                return false;
            }
            if (!AskToCreate(text, "You do not have permission\nto create this folder."))
                return false;
        }
    }
    // Moves the folder shown before returning true, so that GetFolder gives the accepted one.
    GoTo(text);
    return true;
}

} // namespace panlark
