#pragma once

#include <wx/string.h>

class CAppContext;

namespace panlark
{

// The site's answer to a posted recipe, read from every page the browser has loaded: a page of
// the site's own origin (SiteBase's scheme, host and port) whose source holds
// "<!--@CRFASSIGNUNIQUEID=<web id>-->" while a posting awaits its web id (the window state's
// m_bPostPending). The recipe is then marked posted and the user thanked; a current recipe
// without a web id takes this one (UniqueID and Color 1 stored, the pending flag cleared). Pages
// of any other origin, and pages without the mark, do nothing. upperSource: the page source in
// upper case. True when the answer was taken.
bool AcknowledgePosting(CAppContext& context, const wxString& upperSource, const wxString& pageAddress);

} // namespace panlark
