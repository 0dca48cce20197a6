#pragma once

#include "core/controls/EditState.h"

#include <optional>
#include <vector>

namespace panlark
{

// One line of a folder listing.
struct CFolderEntry
{
    wxString name;
    bool folder = false;

    bool operator==(const CFolderEntry&) const = default;
};

// One choice of the listing's filter: what the user reads and the name patterns (";" between
// several). The pattern "." lists folders only.
struct CFolderFilter
{
    wxString description;
    wxString pattern;

    bool operator==(const CFolderFilter&) const = default;
};

// The folder picker apart from its windows: the folder it shows, its "Folder:" edit with
// folder-name completion, and the checks of Enter and of the "Open" button, which offer to create
// a missing folder. Messages and questions go through the user prompt. Texts that do not begin
// with "/" name paths below the folder shown.
class CFolderPickerRules
{
public:
    // The start folder is shown in the edit until the picker shows a folder.
    explicit CFolderPickerRules(const wxString& startFolder);

    // The folder shown, ending in "/" once a folder was shown: the chosen one after "Open".
    const wxString& GetFolder() const { return m_folder; }
    const CEditState& GetEdit() const { return m_edit; }
    // The user edited the field in a way the rules take no part in (pasting, moving the caret).
    void SetEdit(const CEditState& edit) { m_edit = edit; }

    // The listing's filters: "Show Folders Only", then the caller's ("Text|pattern|..." pairs), or
    // "All Files (*.*)" without one.
    static std::vector<CFolderFilter> Filters(const wxString& extraFilter);
    // The folder's visible entries: its subfolders, then the files that match the pattern, each
    // sorted without letter case. Names beginning with "." are hidden.
    static std::vector<CFolderEntry> List(const wxString& folder, const wxString& pattern);
    // The only subfolder of the typed path's folder whose name begins with the typed name (letter
    // case ignored) completes it: the name as spelled on disk, its untyped rest selected. Nothing
    // when no folder or several match. base: the folder a path without "/" lies in.
    static std::optional<CEditState> CompleteFolderName(const CEditState& edit, const wxString& base);

    // The full path a text names: below the folder shown unless it begins with "/"; "." and ".."
    // resolved; no trailing "/" but for the root.
    wxString Resolve(const wxString& text) const;
    // The picker shows a folder (at start, or the user opened one in the listing): the edit
    // shows it with the caret at the end. False when the path is not a folder.
    bool OpenFolder(const wxString& path);

    // A character typed into the edit (Backspace included; not Enter or Tab).
    void OnChar(wxUniChar character);
    // The same once the edit has inserted the character (or taken one away) itself.
    void AfterTyping(wxUniChar character) { FollowTyping(character != '\b'); }
    // The Delete key in the edit, and the same once the edit has deleted.
    void OnDelete();
    void AfterDelete() { FollowTyping(false); }
    // Enter in the edit: goes to the folder typed, offering to create it when it is missing.
    void OnEnter();
    // The "Open" button: true when the folder typed is accepted (it is then the folder shown and
    // the picker ends with OK); false after a message, the picker staying open.
    bool OnOpen();

private:
    // Has the picker open the folder the text names; the edit then shows it, or keeps what was
    // typed when it shows another folder.
    void GoTo(const wxString& text);
    // After a character or Delete: a typed "/" opens the folder it ends.
    void FollowTyping(bool complete);
    // Asks whether to create the missing folder and creates its whole chain on Yes. False on No
    // and after failMessage on failure.
    bool AskToCreate(const wxString& text, const wxString& failMessage);

    wxString m_folder;
    CEditState m_edit;
};

} // namespace panlark
