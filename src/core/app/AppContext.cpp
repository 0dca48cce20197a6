/*
 * Ties the program's data objects together and keeps the lists that dialogs and data code search
 * in step with the support database. Opening that database starts the chain: the SQL runner is
 * handed over, the measures and ingredient keywords are read, then the background check begins.
 * The Fill methods empty each combo list before reading it again. File and folder questions share
 * one memory of start folders, and a window-side helper that was not set is replaced by an object
 * that does nothing.
 */
#include "core/app/AppContext.h"

#include "core/boxes/SqlUpdateFile.h"
#include "core/edit/MeasureWeight.h"
#include "core/exchange/TransferPump.h"
#include "core/files/FileUtils.h"
#include "core/view/PictureInfo.h"

#include <wx/filename.h>

#include <algorithm>

CAppContext::CAppContext(CUserPrompt* prompt, panlark::CSecretStore* secrets)
    : m_prompt(prompt), m_settings(secrets)
{
}

panlark::IMainWindowHooks& CAppContext::Hooks() const
{
    // Static, so the reference handed out outlives the call; callers can use the result without
    // testing for null, whether or not a window is attached.
    static panlark::CNoWindowHooks none;
    return m_hooks ? *m_hooks : none;
}

panlark::IPictureInfo& CAppContext::PictureInfo() const
{
    static panlark::CNoPictureInfo none;
    return m_pictureInfo ? *m_pictureInfo : none;
}

panlark::ITransferPump& CAppContext::TransferPump() const
{
    static panlark::CNoTransferPump none;
    return m_transferPump ? *m_transferPump : none;
}

void CAppContext::ApplySettings()
{
    Hooks().SettingsChanged();
}

std::optional<wxString> CAppContext::ChooseFileToOpen(const wxString& caption, const wxString& wildcard,
                                                      const wxString& folder, const wxString& defaultFile)
{
    return AskForFile(&CUserPrompt::ChooseFileToOpen, caption, wildcard, folder, defaultFile);
}

std::optional<wxString> CAppContext::ChooseFileToSave(const wxString& caption, const wxString& wildcard,
                                                      const wxString& folder, const wxString& defaultFile)
{
    return AskForFile(&CUserPrompt::ChooseFileToSave, caption, wildcard, folder, defaultFile);
}

// The member pointer selects which prompt method runs, so opening and saving share the same folder
// memory.
std::optional<wxString> CAppContext::AskForFile(FileQuestion question, const wxString& caption,
                                                const wxString& wildcard, const wxString& folder,
                                                const wxString& defaultFile)
{
    // The kind is worked out from the wildcard alone; an open and a save question with the same
    // wildcard therefore start in the same folder.
    const wxString kind = panlark::CStartFolders::FileKind(wildcard);
    const std::optional<wxString> chosen = (Prompt().*question)(
        caption, wildcard, m_startFolders.For(kind, folder, m_settings.MyPanlarkRecipes), defaultFile);
    // Only the folder part is kept, "/home/a" for "/home/a/soup.pkx". A cancelled question leaves
    // the earlier folder in place.
    if (chosen)
        m_startFolders.Remember(kind, wxFileName(*chosen).GetPath());
    return chosen;
}

wxString CAppContext::ProgramPath() const
{
    return m_programPath.empty() ? GetProgramFilePath() : m_programPath;
}

wxString CAppContext::BrowseForFolder(const wxString& title, const wxString& folder)
{
    const wxString kind = panlark::CStartFolders::FolderKind(title);
    const wxString chosen =
        Prompt().BrowseForFolder(title, m_startFolders.For(kind, folder, m_settings.MyPanlarkRecipes));
    // A cancel comes back as the NoFolder() value, not as an empty optional, and must not be
    // remembered as if it were a chosen folder.
    if (chosen != CUserPrompt::NoFolder())
        m_startFolders.Remember(kind, chosen);
    return chosen;
}

bool CAppContext::OpenSupportDatabase()
{
    // On failure nothing below runs, so the lists keep their earlier contents.
    if (!m_support.OpenSupportDatabase(GetSupportDatabasePath(m_settings.GetDataFolder())))
        return false;
    // An older support database gets its missing sugar values from the update file the program
    // ships in the data folder.
    m_support.SetSqlFileRunner([this](const wxString& fileName)
                               { return panlark::RunSqlFile(m_settings, m_support, fileName); });
    // Both reads need the open database. Their counts are not looked at, so a failed list query
    // does not turn a successful open into a failure.
    LoadMeasures();
    LoadIngredientKeywords();
    // Damage the reads meet shows only where they meet it; the check finds what they pass over.
    m_support.CheckWholeInBackground();
    return true;
}

int CAppContext::LoadMeasures()
{
    m_measures.clear();
    const int count = m_support.FillChoiceList(panlark::ChoiceList::Measures, m_measures);
    if (count < 0)
        m_measures.clear();
    // A support database made before the program wrote or weighed a unit still reads it in a line,
    // as "tbsp" is offered (FillIngredientLists).
    for (const wxString& measure : panlark::MeasuresWrittenOrWeighed())
        AddMissingMeasure(measure);
    // This is the query's own result; measures added by the loop are not counted in it, so the
    // list can be longer than the number returned.
    return count;
}

int CAppContext::LoadIngredientKeywords()
{
    return m_support.LoadIngredientKeywords(m_ingredientKeywords);
}

int CAppContext::ReloadIngredientMasterLists()
{
    const int count = LoadIngredientKeywords();
    panlark::CFillRows& departments = m_lists.m_cboDepartments;
    departments.clear();
    m_support.FillDepartmentCombo(departments);
    return count;
}

void CAppContext::FillKeywordLists()
{
    m_lists.m_cboKeywords.clear();
    m_lists.m_cboCustomKeywords.clear();
    m_support.FillKeywordCombo(m_lists.m_cboKeywords, false, m_settings);
    m_support.FillKeywordCombo(m_lists.m_cboCustomKeywords, true, m_settings);
}

void CAppContext::FillIngredientLists()
{
    // The ingredient names and the measures came with the support database; a database without
    // "tbsp" still offers it.
    AddMissingMeasure("tbsp");
    m_lists.m_cboDepartments.clear();
    m_support.FillDepartmentCombo(m_lists.m_cboDepartments);
}

void CAppContext::FillNutrientLists()
{
    m_lists.m_pNutrientCombo.clear();
    m_support.FillNutrientCombo(m_lists.m_pNutrientCombo);
}

void CAppContext::FillPrepNotes()
{
    m_lists.m_cboPrepNotes.clear();
    m_support.FillComboWithIds("PrepNotes", "PrepNote", "ID", "PrepNote", m_lists.m_cboPrepNotes);
}

void CAppContext::AddMissingMeasure(const wxString& measure)
{
    if (std::ranges::any_of(m_measures,
                            [&](const panlark::CFillRow& row) { return row.text.CmpNoCase(measure) == 0; }))
        return;
    // The list is sorted as a sorted combo box sorts, without regard to letter case.
    const auto place = std::ranges::find_if(m_measures, [&](const panlark::CFillRow& row)
                                            { return row.text.CmpNoCase(measure) > 0; });
    // The new entry goes before the first greater one: with "cup", "pint" and "tsp" in the list,
    // "tbsp" lands between "pint" and "tsp". When nothing is greater, place is the end and the row
    // is appended. This holds only while the list is already sorted without regard to case.
    panlark::CFillRow row;
    row.text = measure;
    m_measures.insert(place, row);
}
