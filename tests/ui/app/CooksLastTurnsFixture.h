#pragma once

#include "core/app/AppContext.h"
#include "support/NewUserProgram.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"

// The program of a new cook, its first box open and listed, once start-up's pages have loaded:
// the window cases of commands that act on the recipe shown, keys that reach their field and pages that show
// what is so.
class CooksLastTurns : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    CooksLastTurns() : CNewUserProgramTest(true)
    {
        if (!frame)
            return;
        // The shopping page's tip, shown once to a new user, would stand over the grid.
        context().Settings().ShopListTip = 1;
        panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
};
