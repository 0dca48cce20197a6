#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class CProgressSink;
class CRecipe;
class CRecipeDB;
class CUserPrompt;

namespace panlark
{

class CNutrientLinkRule;

// What an importer tells the user while it reads a file recipe by recipe, and how it hears of
// Cancel. The readers call StopRequested once for every line they read and leave their loop when
// it says so; the window takes its waiting input only in these calls, so nothing else of the
// program acts while an import runs.
class IImportProgress
{
public:
    virtual ~IImportProgress() = default;

    // The recipe being read, and how far through the file the reader is (0 to 100).
    virtual void ShowRecipe(const wxString& title, int percent) = 0;
    // A line for the message list: a recipe that was not added, and why.
    virtual void AddMessage(const wxString& text) = 0;
    // Called for every line read, with how far through the file the reader is. True once the
    // user has pressed Cancel.
    virtual bool StopRequested(int percent) = 0;
    // Takes the window away, as before a message that the file cannot be read.
    virtual void Hide() = 0;
    // A batch of recipes was committed: imported recipes are now in the box for good, whatever
    // becomes of the program.
    virtual void Committed(int imported) { (void)imported; }
};

// The import window of the user prompt ("Import Recipes...", CUserPrompt::BeginImportProgress)
// for one import: it shows the title of each recipe read, the bar, and the message list, and
// passes Cancel on. The window goes when this object does.
class CImportProgress : public IImportProgress
{
public:
    // Lines between two turns of the window when no title moves it.
    static constexpr unsigned kLinesPerTurn = 1024;

    explicit CImportProgress(CUserPrompt& prompt);
    ~CImportProgress() override;
    CImportProgress(const CImportProgress&) = delete;
    CImportProgress& operator=(const CImportProgress&) = delete;

    void ShowRecipe(const wxString& title, int percent) override;
    void AddMessage(const wxString& text) override;
    bool StopRequested(int percent) override;
    void Hide() override;

    bool WasCancelled() const { return m_cancelled; }
    // Every line given to the message list, in order: the import's report lists them again.
    const std::vector<wxString>& Messages() const { return m_messages; }

private:
    void Update(int percent, const wxString& text);

    std::unique_ptr<CProgressSink> m_window;
    std::vector<wxString> m_messages;
    unsigned m_linesSinceTurn = 0;
    bool m_cancelled = false;
};

// Stores an imported record as a new recipe of the box (CRecipe::SaveNew), with the nutrient links
// the rule keeps (unlinked: the lines that lost theirs), the line of a duplicate going to the
// progress's message list. 0 when stored; -1 when not, duplicate then telling whether the box held
// the recipe already.
int SaveNewRecipe(CRecipe& recipe, CRecipeDB& box, CNutrientLinkRule& links, IImportProgress& progress,
                  bool& duplicate, int& unlinked);

} // namespace panlark
