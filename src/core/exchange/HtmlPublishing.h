#pragma once

#include <wx/string.h>

#include <vector>

class CAppContext;

// The title with each blank, "/", ".", "!" and "," made "_", in that order.
wxString MakeFileNameFromTitle(const wxString& title);

namespace panlark
{

struct CSelectedRecipe;

// The published page of a recipe: MakeFileNameFromTitle, "_", the RecipeID and ".htm", with each
// "'", ":" and "*" made "_" and double quotes dropped; what is left of the title is then made a
// plain name by RecipeFileName's rules, so that no title leads out of the folder or holds a
// character a web server's file system refuses ("Aunt Mae's Pie, v.2!" with id 17 gives
// "Aunt_Mae_s_Pie__v_2__17.htm").
wxString PublishedPageFileName(const wxString& title, long recipeId);

// The "To HTML" command: the selected recipes as a small web site in the data folder's "Publish"
// folder, ready to be copied to a web server as it is. Every address in it is relative: the
// program's page pictures (Data/htm/images), the theme's ornaments and the recipes' pictures lie
// in "Publish/images", where the pages look for them.
class CHtmlPublishing
{
public:
    explicit CHtmlPublishing(CAppContext& app) : m_app(app) {}

    // "Publish" in the data folder.
    wxString PublishFolder() const;

    // With no rows the user is told to select recipes, and nothing is written. Otherwise the user
    // is asked whether the pages carry the nutrition facts box; each row's recipe (its box opened
    // when it is another one, so the last row's box stays open) is written as its page in the
    // settings' theme with its exchange document embedded; the index "recipe_index.htm", from the
    // template "recipe_index_template.htm" of Data/htm, lists the pages in row order by their
    // titles. The index opens in the user's browser and the user is told where the site is.
    // Pages and index replace those of an earlier run. A recipe that cannot be loaded (the load
    // says so) gets no page and no entry.
    void PublishToHtml(const std::vector<CSelectedRecipe>& rows);

private:
    void CopyPagePictures(const wxString& imagesFolder);

    CAppContext& m_app;
};

} // namespace panlark
