/*
 * Turns an import's result into the caption, headline and icon of its closing report, shown after
 * the main window's completion hook has run.
 */
#include "core/exchange/ImportReport.h"

#include "core/app/AppContext.h"

#include <wx/filename.h>

namespace panlark
{

wxString ImportReportCaption(const CImportReport& report)
{
    // Cancel is tested first, so five recipes stored before it still read as cancelled.
    if (report.cancelled)
        return "Import Cancelled";
    return report.stored > 0 ? "Import Complete" : "Nothing Imported";
}

wxString ImportReportHeadline(const CImportReport& report)
{
    const wxString file = report.from.empty() ? wxFileName(report.file).GetFullName() : report.from;
    wxString headline;
    if (report.stored == 0)
        headline = wxString::Format("No recipe was imported from %s.", file);
    else if (report.stored == 1)
        headline = wxString::Format("1 recipe was imported from %s.", file);
    else
        headline = wxString::Format("%d recipes were imported from %s.", report.stored, file);
    // Cancelled with 0 stored gives both the no-recipe sentence and this one; the other ending is
    // left out when there are messages to read instead.
    if (report.cancelled)
        headline += "  The import was cancelled; the rest of the file was not read.";
    else if (report.stored == 0 && report.messages.empty())
        headline += "  It holds no recipe that could be read.";
    return headline;
}

void CompleteImport(CAppContext& context, const CImportReport& report)
{
    context.Hooks().ImportComplete();
    // One message among ten stored recipes is enough for the warning icon.
    const bool clean = report.stored > 0 && !report.cancelled && report.messages.empty();
    context.Prompt().ShowReport(ImportReportCaption(report), ImportReportHeadline(report), report.messages,
                                clean ? CUserPrompt::Icon::Information : CUserPrompt::Icon::Warning);
}

} // namespace panlark
