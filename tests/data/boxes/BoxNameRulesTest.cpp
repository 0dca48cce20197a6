/*
 * Checks two rule sets for a typed recipe box name, one for creating a box and one for renaming
 * it. Each test runs a table of typed texts through its check and compares the verdict, name,
 * message and text left in the field. Renaming is stricter about characters and also tidies the
 * name.
 */
#include "data/boxes/BoxNameRules.h"

#include <gtest/gtest.h>

TEST(BoxNameRules, NewBoxNames)
{
    const wxString special = panlark::SpecialCharactersMessage();
    struct Case
    {
        const char* typed;
        bool accepted;
        wxString message;
    };
    // A blank name, or ".crb" alone, is refused without a message, while "...crb" gets one: before
    // its ".crb" stands "..", which is refused too.
    const Case cases[] = {
        {"Soups", true, ""},        {"Soups.crb", true, ""}, // the command removes ".crb" itself
        {"Mom & Dad #2", true, ""}, {"Mom's", false, special}, {"a/b", false, special},
        {"a\\b", false, special},   {"", false, ""},           {"   ", false, ""},
        {".crb", false, ""},        {".", false, special},     {"..", false, special},
        {"...crb", false, special},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const auto check = panlark::CheckNewRecipeBoxName(c.typed);
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.fieldText, c.typed) << "the field keeps the refused name";
        // Refused rows leave the name unchecked; an accepted one comes back as typed, so
        // "Soups.crb" keeps its ending.
        if (c.accepted)
        {
            EXPECT_EQ(check.name, c.typed);
        }
    }
}

TEST(BoxNameRules, RenamedBoxNames)
{
    const wxString refused = "Please use only letters, numbers, or spaces in your recipe box name";
    struct Case
    {
        const char* typed;
        bool accepted;
        const char* name;
        const char* field;
        wxString message;
    };
    // An accepted name loses its outer spaces and ".crb", but the field loses only the ending: "
    // .crb " leaves two leading and one trailing space.
    const Case cases[] = {
        {"Desserts", true, "Desserts", "Desserts", ""},
        {"  Desserts 2 ", true, "Desserts 2", "  Desserts 2 ", ""},
        {"Desserts.crb", true, "Desserts", "Desserts", ""},
        {"Desserts.CRB", true, "Desserts", "Desserts", ""},
        {"Mom's", false, "", "Mom's", refused},
        {"No #1", false, "", "No #1", refused},
        {"a/b", false, "", "a/b", refused},
        {"a\\b", false, "", "a\\b", refused},
        {"<b>", false, "", "<b>", refused},
        {"say \"hi\"", false, "", "say \"hi\"", refused},
        {"", false, "", "", ""},
        {"  .crb ", false, "", "   ", ""},
        {"..", false, "", "..", refused},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const auto check = panlark::CheckRenamedRecipeBoxName(c.typed);
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.name, c.name);
        EXPECT_EQ(check.fieldText, c.field);
        EXPECT_EQ(check.message, c.message);
    }
}
