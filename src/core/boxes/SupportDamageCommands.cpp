/*
 * Tells the cook about a damaged support database and, on a yes, replaces it with a salvaged one.
 * TellFoundDamage serves a database that is open, OfferSalvageOfUnopened one that could not be
 * opened; both end in SalvageSupportDatabase, which closes the connection, builds the new file and
 * opens the database again through ReopenSupportDatabase. The path kept in the window state stops
 * the same damage from being told twice, and a successful salvage clears it.
 */
#include "core/boxes/SupportDamageCommands.h"

#include "core/app/AppContext.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/support/SupportSalvage.h"

#include <memory>

namespace panlark
{

namespace
{

// Ends both damage messages, whose earlier text names the file that "it" refers to; the Yes button
// answers this question.
constexpr const char* kSupportSalvageOffer =
    "Shall Panlark make a new support database of everything it can still read of it, with the foods and "
    "lists Panlark comes with put back where they cannot be read?  The damaged file is kept beside it.";

} // namespace

wxString DamagedSupportText(const wxString& path)
{
    return "The support database " + path +
           " is damaged: parts of the file cannot be read.\n\nUntil it is replaced, what Panlark reads from "
           "it may be incomplete or wrong: the nutrition figures of your recipes, the foods of the nutrient "
           "list, the ingredient list, your meal plan and your shopping list.  Nothing more is written to "
           "it: changes to them are not stored.";
}

bool CSupportDamageCommands::TellFoundDamage()
{
    CSupportDB& support = m_context.Support();
    if (!support.IsOpen() || !support.FoundDamage())
        return false;
    // A reference into the window state, so the assignment below outlasts this object.
    wxString& told = m_context.WindowState().m_strDamagedSupportTold;
    const wxString path = support.GetDataSource();
    if (told == path)
        return false;
    // Set before the question is shown: a call that arrives while it is still open returns false
    // above instead of asking again.
    told = path;
    const wxString found = support.DamageFound();
    if (m_context.Prompt().Message(DamagedSupportText(path) +
                                       (found.empty() ? wxString() : "\n\nWhat Panlark found:\n" + found) +
                                       "\n\n" + kSupportSalvageOffer,
                                   CAppContext::ProgramTitle(), CUserPrompt::Buttons::YesNo,
                                   CUserPrompt::Icon::Warning) == CUserPrompt::Answer::Yes)
        SalvageSupportDatabase();
    // True for either answer, and also when the salvage was accepted but failed: it reports the
    // telling, not the outcome.
    return true;
}

bool CSupportDamageCommands::OfferSalvageOfUnopened(const wxString& path, const wxString& found)
{
    // The order of the conditions matters: the salvage runs only after a Yes, and IsOpen is asked
    // last because SalvageSupportDatabase also returns true when the new file was made but could
    // not be opened. Passing false leaves the lists and pages unfilled.
    return m_context.Prompt().Message("The support database " + path +
                                          " is damaged: Panlark cannot open it." +
                                          (found.empty() ? wxString() : "\n\nWhat Panlark found:\n" + found) +
                                          "\n\n" + kSupportSalvageOffer,
                                      CAppContext::ProgramTitle(), CUserPrompt::Buttons::YesNo,
                                      CUserPrompt::Icon::Warning) == CUserPrompt::Answer::Yes &&
           SalvageSupportDatabase(false) && m_context.Support().IsOpen();
}

bool CSupportDamageCommands::SalvageSupportDatabase(bool refillPages)
{
    CSupportDB& support = m_context.Support();
    // A database that never opened has no data source to ask, so its path is worked out from the
    // data folder.
    const wxString path = support.IsOpen() ? support.GetDataSource()
                                           : GetSupportDatabasePath(m_context.Settings().GetDataFolder());
    // Taken before the connection is closed, so that a failed salvage can note the same damage on
    // the reopened file.
    const wxString found = support.DamageFound();
    const wxString skeleton = FindSkeletonDataFolder(m_context.ProgramPath());
    // Without a skeleton folder the shipped path stays empty, and the salvage is still tried.
    const wxString shipped = skeleton.empty()
                                 ? wxString()
                                 : JoinPath(JoinPath(skeleton, kDataSubfolder), kSupportDatabaseFileName);
    // No connection of the program's may hold the file its new one replaces.
    support.Close();
    wxString error;
    CSupportSalvageReport report;
    bool made = false;
    {
        // The busy cursor and the progress live only in this block, so both are gone before the
        // database is reopened and the cook is told the result.
        CBusyCursor busy(m_context.Hooks());
        const std::unique_ptr<CProgressSink> progress = m_context.Prompt().BeginProgress(
            CAppContext::ProgramTitle(), "Reading what can still be read of " + path + "...", 100, false);
        // The qualifier is needed: inside this class the bare name would find the member function
        // of the same name.
        made = panlark::SalvageSupportDatabase(path, shipped, &error, &report, progress.get());
    }
    // Done whether or not a new file was made, since the connection was closed above and the
    // program would otherwise be left without a support database.
    const bool reopened = ReopenSupportDatabase(refillPages);
    if (!made)
    {
        // The file opened again is the damaged one: nothing is written into it, as before.
        if (support.IsOpen())
            support.NoteDamage(found.empty() ? wxString("The file is damaged.") : found);
        TellUser(m_context,
                 "Could not make a new support database in place of " + path + "\n\n" + error +
                     "\n\nThe damaged file was left as it was, and nothing more is written to it.");
        return false;
    }
    // A new file: damage found in it would be told anew.
    m_context.WindowState().m_strDamagedSupportTold.clear();
    TellUser(m_context, "A new support database was made in place of the damaged " + path +
                            ".  The damaged file is kept as " + report.keptPath + ".\n\n" +
                            SupportSalvageReportText(report) +
                            (reopened ? wxString()
                                      : "\n\nThe new support database could not be opened: " +
                                            support.GetLastErrorText() + "\nPlease restart Panlark."));
    // The new file exists even if reopening it failed; the message has then said so and asked for
    // a restart.
    return true;
}

bool CSupportDamageCommands::ReopenSupportDatabase(bool refillPages)
{
    // When the database does not open, the lists are left as they are.
    if (!m_context.OpenSupportDatabase())
        return false;
    if (!refillPages)
        return true;
    m_context.FillKeywordLists();
    m_context.FillIngredientLists();
    m_context.FillNutrientLists();
    m_context.FillPrepNotes();
    // Comes after the four fills, so the window hears of the change when the lists have already
    // been read again.
    m_context.Hooks().SupportDatabaseChanged();
    return true;
}

} // namespace panlark
