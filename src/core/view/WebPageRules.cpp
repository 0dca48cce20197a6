/*
 * Sorts page sources by the marks they carry and holds the fixed texts and the local path the web
 * view uses.
 */
#include "core/view/WebPageRules.h"

#include "core/files/FileUtils.h"

namespace panlark
{

const wchar_t* const kOfflinePage =
    L"<HTML><BODY><BR><BR>Cannot load the webpage.  You do not appear to be online, or your Internet "
    L"firewall is blocking Panlark's Internet access.  Please check your Internet connection, and your "
    L"Internet firewall settings, and try again.<BR><BR></BODY></HTML>";

const wchar_t* const kImportTip =
    L"Tip:  Clicking on the button marked 'Import!' will instantly import\nthis "
    L"recipe into your local recipe box.\n\nTry clicking it!";

int PageKindOfSource(const wxString& source)
{
    // The source is put in upper case once, so both searches below ignore letter case:
    // "<!--@zvBegin" matches too.
    const wxString upper = source.Upper();
    // Tested first, so a source with both marks counts as importable.
    if (upper.Contains("<!--@ZVBEGIN"))
        return kImportablePage;
    if (upper.Contains("<!--@ZVLOCAL"))
        return kRenderedRecipePage;
    return kOtherPage;
}

wxString WelcomePagePath(const wxString& dataFolder)
{
    return JoinPath(JoinPath(dataFolder, "htm"), "welcomeb3.htm");
}

} // namespace panlark
