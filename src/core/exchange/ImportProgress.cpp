/*
 * Holds one import's window, messages and Cancel state, and stores its records. Titles and
 * occasional line checks share one update, which restarts the line count and remembers Cancel.
 * Messages are kept apart from the window and outlast it.
 */
#include "core/exchange/ImportProgress.h"

#include "core/exchange/NutrientLinkRule.h"
#include "core/prompt/UserPrompt.h"
#include "core/recipe/Recipe.h"

#include <algorithm>

namespace panlark
{

CImportProgress::CImportProgress(CUserPrompt& prompt) : m_window(prompt.BeginImportProgress())
{
    if (m_window)
        m_window->SetRange(100);
}

CImportProgress::~CImportProgress() = default;

void CImportProgress::Update(int percent, const wxString& text)
{
    m_linesSinceTurn = 0;
    if (m_window && !m_window->Update(std::clamp(percent, 0, 100), text))
        m_cancelled = true;
}

void CImportProgress::ShowRecipe(const wxString& title, int percent)
{
    Update(percent, title);
}

void CImportProgress::AddMessage(const wxString& text)
{
    m_messages.push_back(text);
    if (m_window)
        m_window->AddMessage(text);
}

bool CImportProgress::StopRequested(int percent)
{
    // After 1023 counted lines the next call gives the window its turn; a remembered Cancel ends
    // these turns.
    if (!m_cancelled && ++m_linesSinceTurn >= kLinesPerTurn)
        Update(percent, wxString());
    return m_cancelled || (m_window && m_window->WasCancelled());
}

void CImportProgress::Hide()
{
    m_window.reset();
}

int SaveNewRecipe(CRecipe& recipe, CRecipeDB& box, CNutrientLinkRule& links, IImportProgress& progress,
                  bool& duplicate, int& unlinked)
{
    duplicate = false;
    // Links are settled before saving; unlinked is set even when the save fails.
    unlinked = links.Apply(recipe);
    return recipe.SaveNew(box,
                          [&](const wxString& line)
                          {
                              duplicate = true;
                              progress.AddMessage(line);
                          });
}

} // namespace panlark
