#pragma once

#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

namespace panlark::test
{

// A window test of the recipe editor, in a new user's home with a scripted prompt that fails the
// test on any message nobody expected: the test starts the main window into `frame`, which is
// closed at the end as the user closes it.
class CEditTabWindowTest : public testing::Test, protected CSimulatedUser
{
protected:
    ~CEditTabWindowTest() override
    {
        if (frame)
            frame->Close();
        RunEventLoop(100);
    }

    CRecipeDB& box() const { return frame->GetContext().RecipeBox(); }
    CTabRecipeMain& page() const { return *frame->GetRecipeEditTab(); }
    gxListCtrl& grid() const { return *page().GetGrid(); }

    CNewUserHome home;
    CScriptedPrompt prompt;
    wxWeakRef<CLarderonDlg> frame;
};

} // namespace panlark::test
