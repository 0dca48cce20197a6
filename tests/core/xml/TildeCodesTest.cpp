/*
 * Checks the tilde codes that stand for special characters in recipe and shopping list texts. Most
 * cases are tables of plain and coded text run through an encoder and its decoder; single checks
 * cover input that reads differently from how it would be written.
 */
#include "core/xml/TildeCodes.h"

#include <gtest/gtest.h>

namespace tilde_codes_test
{

namespace
{

using Coding = wxString (*)(const wxString&);

struct TwoWay
{
    const char* plain;
    const char* coded;
};

// Rows must survive both directions, so a plain text with doubled apostrophes does not belong
// here: the decoders make them single.
void ExpectBothWays(Coding encode, Coding decode, std::initializer_list<TwoWay> rows)
{
    for (const TwoWay& row : rows)
    {
        EXPECT_EQ(encode(wxString::FromUTF8(row.plain)), wxString::FromUTF8(row.coded)) << row.plain;
        EXPECT_EQ(decode(wxString::FromUTF8(row.coded)), wxString::FromUTF8(row.plain)) << row.coded;
    }
}

TEST(TildeCodes, RecipeTextsBothWays)
{
    ExpectBothWays(panlark::EncodeRecipeTildeCodes, panlark::DecodeRecipeTildeCodes,
                   {
                       {"", ""},
                       {"1 < 2", "1 ~~lt 2"},
                       {"mail me@home", "mail me~~at;home"},
                       {"Salt & pepper", "Salt ~~amp pepper"},
                       {"<@&>", "~~lt~~at;~~amp>"}, // ">" is left to the XML layer
                       {"Mom's \"best\"", "Mom's \"best\""},
                       {"Crème\r\nbrûlée", "Crème\r\nbrûlée"},
                   });
}

// This encoder has no decoder of its own here; the recipe decoder reads its code back.
TEST(TildeCodes, IngredientTextsCodeOnlyTheAmpersand)
{
    ExpectBothWays(panlark::EncodeAmpersandTildeCode, panlark::DecodeRecipeTildeCodes,
                   {
                       {"salt & pepper", "salt ~~amp pepper"},
                   });
    EXPECT_EQ(panlark::EncodeAmpersandTildeCode("<b>@"), "<b>@");
}

TEST(TildeCodes, RecipeReaderTakesTheQuoteCodesAndCollapsesDoubledApostrophes)
{
    // Peers write the quote codes; the reader's last step makes SQL-doubled apostrophes single.
    EXPECT_EQ(panlark::DecodeRecipeTildeCodes("Mom~quotes ~doublequotebest~doublequote"), "Mom's \"best\"");
    EXPECT_EQ(panlark::DecodeRecipeTildeCodes("Mom''s"), "Mom's");
    // Both codes become apostrophes first, and the pair then collapses to one.
    EXPECT_EQ(panlark::DecodeRecipeTildeCodes("~quote~quote"), "'");
    // Pairs are taken once, without starting over: the first two become one and the third stays,
    // leaving two.
    EXPECT_EQ(panlark::DecodeRecipeTildeCodes("'''"), "''");
}

TEST(TildeCodes, ShoppingListTextsBothWays)
{
    ExpectBothWays(panlark::EncodeListTildeCodes, panlark::DecodeListTildeCodes,
                   {
                       {"", ""},
                       {"Mom's", "Mom~quotes"},
                       {"\"big\" eggs", "~doublequotebig~doublequote eggs"},
                       {"a@b<c", "a~~at;b~~ltc"},
                       {"salt & pepper", "salt & pepper"}, // no ampersand code in lists
                   });
    // The list decoder leaves the ampersand code alone, yet collapses doubled apostrophes as the
    // recipe decoder does.
    EXPECT_EQ(panlark::DecodeListTildeCodes("~~amp and Mom''s"), "~~amp and Mom's");
}

} // namespace

} // namespace tilde_codes_test
