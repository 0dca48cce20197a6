#pragma once

#include "core/app/AppContext.h"
#include "support/NewUserProgram.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"

// The program of a new cook, its first box open and listed, once start-up's pages have loaded:
// the window cases of recipes that keep what the box holds through copies, conversions and files.
class RecipesTravelWhole : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    RecipesTravelWhole() : CNewUserProgramTest(true)
    {
        if (!frame)
            return;
        // The shopping page's tip, shown once to a new user, would stand over the grid.
        context().Settings().ShopListTip = 1;
        panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
};
