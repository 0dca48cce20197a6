/*
 * Gives callers hooks and picture information as references that are valid even when none is set,
 * and fills the measure and keyword lists once the support database opens.
 */
#include "app/AppContext.h"

#include "view/PictureInfo.h"

CAppContext::CAppContext(CUserPrompt* prompt, panlark::CSecretStore* secrets)
    : m_prompt(prompt), m_settings(secrets)
{
}

panlark::IMainWindowHooks& CAppContext::Hooks() const
{
    static panlark::CNoWindowHooks none;
    return m_hooks ? *m_hooks : none;
}

panlark::IPictureInfo& CAppContext::PictureInfo() const
{
    static panlark::CNoPictureInfo none;
    return m_pictureInfo ? *m_pictureInfo : none;
}

void CAppContext::ApplySettings()
{
    CIngredientCollection::SetLongMeasureNames(m_settings.UILF);
}

bool CAppContext::OpenSupportDatabase()
{
    if (!m_support.OpenSupportDatabase(GetSupportDatabasePath(m_settings.GetDataFolder())))
        return false;
    // Both results are dropped: a failed load leaves its list empty, but the database still counts
    // as open.
    LoadMeasures();
    LoadIngredientKeywords();
    return true;
}

int CAppContext::LoadMeasures()
{
    m_measures.clear();
    const int count = m_support.FillComboWithIds("Measures", "Measure", "ID", "Measure", m_measures);
    // A negative count means failure; clearing again drops any rows added before it.
    if (count < 0)
        m_measures.clear();
    return count;
}

int CAppContext::LoadIngredientKeywords()
{
    m_ingredientKeywords.clear();
    // Longest first, ties by text: "brown sugar" (11) comes before "sugar" (5).
    const int count =
        m_support.FillComboWithIds("IngredientMasterTable", "KeywordText", "ID",
                                   "length(KeywordText) DESC, KeywordText", m_ingredientKeywords);
    if (count < 0)
        m_ingredientKeywords.clear();
    return count;
}
