#pragma once

#include <wx/string.h>

// What the web view page decides about the pages and addresses it shows, without a window.
namespace panlark
{

// The kinds of page the web view tells apart by the marks in the page source.
enum PageKind
{
    kOtherPage = -1,
    kRenderedRecipePage = 1, // "<!--@ZVLOCAL": a recipe the program rendered
    kImportablePage = 2,     // "<!--@ZVBEGIN": a page that carries a recipe to import
};

// The page kind of a page source (the marks in any letter case); kOtherPage for an empty source,
// which is what a source that cannot be read gives.
int PageKindOfSource(const wxString& source);

// The local welcome page in the data folder (the settings' GetDataFolder): htm/welcomeb3.htm.
wxString WelcomePagePath(const wxString& dataFolder);

// The page shown in place of one the browser could not load.
extern const wchar_t* const kOfflinePage;
// The tip shown the first time a page with a recipe to import is shown.
extern const wchar_t* const kImportTip;

} // namespace panlark
