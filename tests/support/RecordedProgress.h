/*
 * Keeps an importer's reported titles and messages in call order, so a test can check them
 * afterwards without a window.
 */
#pragma once

#include "core/exchange/ImportProgress.h"

#include <vector>

namespace panlark::test
{

// Records what an importer reports, and cancels when told.
class CRecordedProgress : public panlark::IImportProgress
{
public:
    void ShowRecipe(const wxString& title, int) override { titles.push_back(title); }
    void AddMessage(const wxString& text) override { messages.push_back(text); }
    // Reads the flag at each call, so setting it midway stops at the next one.
    bool StopRequested(int) override { return stop; }
    void Hide() override { hidden = true; }

    std::vector<wxString> titles;
    std::vector<wxString> messages;
    bool stop = false;
    bool hidden = false;
};

} // namespace panlark::test
