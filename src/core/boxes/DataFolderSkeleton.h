#pragma once

#include <wx/string.h>

// The skeleton data folder is the program's own copy of a new user's data folder, made when the
// program is built: Data/ with the support database and the new-box template, Rbox/<first box>/
// with its Pictures/ folder and the sample recipes, and themes/. A first start copies it.
namespace panlark
{

// The folder names inside a data folder (and inside the skeleton).
inline constexpr const char* kDataSubfolder = "Data";
inline constexpr const char* kRecipeBoxSubfolder = "Rbox";
inline constexpr const char* kThemesSubfolder = "themes";
inline constexpr const char* kPicturesSubfolder = "Pictures";
inline constexpr const char* kSupportDatabaseFileName = "support.csy";
inline constexpr const char* kNewBoxTemplateFileName = "cookbook_template_do_not_delete.crb";

// Whether the path names the new-box template (its file name, in any letter case, wherever it
// lies): it is the empty box every new one is copied from, and is never opened as a box, lest what
// is added to it turn up in every new box.
bool IsNewBoxTemplate(const wxString& path);
// The box a new data folder starts with: Rbox/standard/standard.crb, where the settings' default
// start box points.
inline constexpr const char* kFirstRecipeBoxName = "standard";

// Where the skeleton lies relative to the program: beside it in a build tree, in the share
// folder of an installation.
inline constexpr const char* kSkeletonFolderName = "skeleton";
inline constexpr const char* kInstalledSkeletonPath = "share/panlark/skeleton";

// The skeleton of the program at programPath: "<program folder>/skeleton" when it holds a
// support database, else "<program folder>/../share/panlark/skeleton" when that does. Empty when
// neither does.
wxString FindSkeletonDataFolder(const wxString& programPath);
// The message of a skeleton FindSkeletonDataFolder did not find: it names the folders looked in.
wxString SkeletonNotFoundText(const wxString& programPath);

enum class EDataFolderSetup
{
    AlreadyThere, // something exists at the data folder's path; nothing was touched
    Created,      // the data folder was made from the skeleton
    Failed,       // nothing was made; the reason is in the error text
};

// On a first start: when nothing exists at dataFolder, makes it as a copy of the skeleton. The
// copy is made beside it under a temporary name and renamed into place at the end, so a failure
// never leaves a half-made data folder that a later start would take for a real one. Missing
// parent folders are created.
EDataFolderSetup CreateDataFolderIfMissing(const wxString& dataFolder, const wxString& skeletonFolder,
                                           wxString* errorText = nullptr);

// Makes an existing folder a data folder: every folder and file of the skeleton that it lacks is
// copied into it, nothing it has is replaced. The support database comes last, under a temporary
// name renamed into place, so that a failure never leaves a folder that would be taken for a data
// folder. Created, or Failed with the reason in the error text.
EDataFolderSetup CompleteDataFolder(const wxString& dataFolder, const wxString& skeletonFolder,
                                    wxString* errorText = nullptr);

} // namespace panlark
