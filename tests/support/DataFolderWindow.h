#pragma once

#include "core/settings/RegistryStore.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/config.h>

#include <memory>
#include <vector>

class CLarderonDlg;

namespace panlark::test
{

// The main window on a data folder of its own in a temporary folder, made as the program makes its
// first one (support database, themes, first box) and open in its context, with a settings file of
// its own; the scripted prompt fails the test on any message nobody expected. The window is
// destroyed at the end of the test.
class CDataFolderWindowTest : public testing::Test
{
protected:
    CDataFolderWindowTest();
    ~CDataFolderWindowTest() override;

    // Shows the window, its start-up done, at a fixed size with the open box listed by title.
    void ShowListedByTitle();
    // A command as the menu (or the context menu) sends it to the window.
    void Command(int command);
    // Selects exactly these rows of the result list.
    void SelectRows(const std::vector<int>& rows);

    CTempDir temp;
    std::unique_ptr<wxConfigBase> store;
    CScopedRegistryStore storeScope;
    CScriptedPrompt prompt;
    CLarderonDlg* frame;
};

} // namespace panlark::test
