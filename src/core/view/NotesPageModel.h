#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

class CAppContext;
class CCategoryCollection;

namespace panlark
{

class IPicture;

// True when the path exists and is a folder (wantFolder) or an entry that is not one (!wantFolder).
bool FileOrFolderExists(const wxString& path, bool wantFolder);

// What the Notes/Tags page does to the current recipe, without its window: the short description
// and the notes stored as typed, the picture taken from a file or the clipboard and kept as a JPEG
// file in the box's Pictures folder, and the tags. Every change marks the View tab's rendering out
// of date. A recipe is current when its id is above 0.
class CNotesPageModel
{
public:
    // The two texts the page stores.
    enum class Text
    {
        SubHead,
        Notes,
    };
    // Which way a picture came: "Browse..." (and a picture file given by the program) or
    // "Paste JPG". Their file names differ in one character: only a pasted one turns "/" into "_".
    enum class PictureSource
    {
        Browse,
        Paste,
    };
    struct PictureSize
    {
        int width = 0;
        int height = 0;
        bool operator==(const PictureSize&) const = default;
    };

    // The longer side of a stored picture, in pixels.
    static constexpr int kPictureSide = 300;

    explicit CNotesPageModel(CAppContext& context) : m_context(context) {}

    // "<recipe id>_<title>.jpg", the title's "\", "'", ".", ":", "*", '"', blanks and control
    // characters made "_" (a pasted picture's "/" too) and the rest made a plain file name, so that
    // the picture always lies in the Pictures folder.
    static wxString PictureFileName(int recipeId, const wxString& title, PictureSource source);
    // A chosen picture wider than 300 pixels shrinks to 300 on its longer side; a narrower one
    // stays as it is, also when it is taller. A pasted one is brought to 300 on its longer side,
    // enlarged when smaller. Sizes below 1 count as 1.
    static PictureSize BrowsedPictureSize(int width, int height);
    static PictureSize PastedPictureSize(int width, int height);
    // The path of a picture name in the folder; empty unless the name is a plain file name (no
    // folder part, not "." or ".."), so that nothing outside the folder is ever reached through it.
    static wxString PicturePathInFolder(const wxString& folder, const wxString& name);

    // Stores a text typed for a recipe of a box (the one shown when the typing began), in that
    // box whichever box is open now; the current recipe takes it when it is that recipe. 0; -1
    // when it could not be stored (nothing changed).
    int StoreText(Text which, int recipeId, const wxString& boxFile, const wxString& text);
    // Stores the current recipe's picture name. 0; -1 when it could not be stored.
    int StorePictureFile(const wxString& name);

    // The folder the picture chooser opens in: the box's Pictures folder when it exists, else the
    // last one used (the settings' PicturePath).
    wxString BrowseStartFolder() const;
    // "Browse...": the user chooses a JPEG file, which is stored as the current recipe's picture,
    // shrunk to 300 pixels when wider. "Paste JPG": the clipboard's picture, brought to 300 pixels.
    // A picture that cannot be read or written is reported and the recipe keeps the picture it
    // had. True when the recipe has the new picture.
    bool BrowsePicture();
    bool PastePicture();
    // A picture file the program fetched becomes the current recipe's picture as it is (copied
    // into the Pictures folder under the chosen-picture name, not scaled). True when the recipe
    // has it; false, after telling the user, when there is no current recipe or the file cannot
    // be read or copied.
    bool SetPictureFromFile(const wxString& imagePath);
    // "Clear": the picture shown by that name is deleted from the Pictures folder when the user
    // agrees, and the current recipe loses its picture name. Only a plain file name of the folder
    // is ever deleted; any other name is only cleared.
    void ClearPicture(const wxString& shownName);

    // The tag list's names, as the page lists them: sorted descending, letter case ignored.
    static std::vector<wxString> TagListNames(const CCategoryCollection& categories);
    // The Delete key on a tag: the tag (letter case counting) leaves the current recipe, whose
    // tags are stored and shown again. Returns 0.
    int RemoveTag(const wxString& name);
    // The current recipe's tags read again from the box. Returns 0.
    int ReloadTags();
    // A typed tag joins the current recipe's tags, which are stored. Returns 0.
    int AddTag(const wxString& text);

private:
    bool HasRecipe() const;
    void Tell(const wxString& text);
    // Writes the picture at the size under the source's name and makes it the recipe's picture.
    bool StorePicture(const IPicture& picture, PictureSize size, PictureSource source);
    // The JPEG file's bytes become the recipe's picture under the source's name.
    bool WritePicture(const std::string& jpeg, PictureSource source);
    // The recipe takes the name: it is shown, stored and the View tab renders it anew.
    void TakePictureName(const wxString& name);

    CAppContext& m_context;
};

} // namespace panlark
