#pragma once

#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/SearchIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

// Random recipes and random searches, and the comparison of what a box's word index finds with
// what reading every recipe finds.
namespace panlark::test
{

// Words of several scripts and forms: accents composed and not, letters that fold to two (L"ß"),
// final sigma, quotes and characters the index's query syntax knows.
inline const wxString kIndexWords[] = {
    "Lemon", "TART",  L"crème", L"Cre\u0300me", "STRASSE",    L"straße", L"σαλάτα", L"ΣΑΛΆΤΑ",
    L"борщ", L"БОРЩ", "apple",  L"Äpfel",       "\"quoted\"", "a*b",     "x-y",     "AND",
    "or",    "NEAR",  L"ﬁlo",   "FILO",         L"café",      "cafe",    "pie",     "piece",
};

inline wxString RandomWords(std::mt19937& random, int most, const wxString& joint = " ")
{
    std::uniform_int_distribution<size_t> word(0, std::size(kIndexWords) - 1);
    const int count = std::uniform_int_distribution<int>(0, most)(random);
    wxString text;
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? wxString() : joint) + kIndexWords[word(random)];
    return text;
}

inline CDbValue MaybeNull(std::mt19937& random, const wxString& text)
{
    return std::uniform_int_distribution<int>(0, 9)(random) == 0 ? CDbValue() : CDbValue(text);
}

// A recipe of random texts, some of them null, with up to four ingredient lines.
inline void AddRandomRecipe(CRecipeDB& box, std::mt19937& random, int id, int& lineId)
{
    ASSERT_EQ(
        box.Execute("INSERT INTO Recipes (RecipeID, Title, Instructions, Cuisine, PrimaryIngredient, "
                    "AllCategoriesText, AllIngredientsText) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {id, MaybeNull(random, RandomWords(random, 4)),
                     MaybeNull(random, RandomWords(random, 12, "\n")),
                     MaybeNull(random, RandomWords(random, 1)), MaybeNull(random, RandomWords(random, 1)),
                     MaybeNull(random, "|" + RandomWords(random, 2, "|")),
                     MaybeNull(random, RandomWords(random, 6))}),
        1)
        << box.GetLastErrorText();
    const int lines = std::uniform_int_distribution<int>(0, 4)(random);
    for (int i = 0; i < lines; ++i)
        AddLine(box, ++lineId, id, RandomWords(random, 3));
}

inline void AddRandomRecipes(CRecipeDB& box, std::mt19937& random, int first, int last, int& lineId)
{
    for (int id = first; id <= last; ++id)
        AddRandomRecipe(box, random, id, lineId);
}

// A new box holding random recipes with ids 1 to `recipes`, and the random numbers that made them,
// for what comes next.
struct CRandomRecipesBox : CScratchBox
{
    std::mt19937 random;
    int lineId = 0;

    CRandomRecipesBox(unsigned seed, int recipes) : random(seed)
    {
        AddRandomRecipes(box, random, 1, recipes, lineId);
    }
};

// A query the user might type: a piece of a stored text, its letters' case changed, or words put
// together that no recipe holds.
inline wxString RandomQuery(std::mt19937& random)
{
    wxString text = RandomWords(random, 3);
    if (std::uniform_int_distribution<int>(0, 1)(random) == 0 && !text.empty())
    {
        const size_t from = std::uniform_int_distribution<size_t>(0, text.length() - 1)(random);
        text = text.Mid(from, std::uniform_int_distribution<size_t>(1, 8)(random));
    }
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
        text = text.Upper();
    return text;
}

// The recipes holding the text in the fields, by id: through the index, or read from the rows.
inline std::vector<int> Matching(CRecipeDB& box, const wxString& text, std::span<const SearchField> fields,
                                 bool indexed)
{
    CDbParams params;
    const wxString condition = ContainsCondition(text, fields, indexed, params);
    return Ids(box, "SELECT RecipeID FROM Recipes WHERE " + condition + " ORDER BY RecipeID", params);
}

// Runs `count` random searches, over all fields and over each field alone, through the box's index
// and by reading its rows (and, when given, through the index of a second box holding the same
// recipes), and reports each that differs (the first five in full). The number of searches that
// found something.
inline int ExpectIndexFindsWhatTheScanFinds(CRecipeDB& box, std::mt19937& random, int count,
                                            CRecipeDB* other = nullptr)
{
    const std::vector<SearchField> single[] = {{SearchField::Title},          {SearchField::Tags},
                                               {SearchField::Instructions},   {SearchField::Cuisine},
                                               {SearchField::MainIngredient}, {SearchField::IngredientNames},
                                               {SearchField::IngredientsText}};
    int differing = 0, nonEmpty = 0;
    for (int i = 0; i < count; ++i)
    {
        const wxString text = RandomQuery(random);
        const bool all = i % 2 == 0;
        const std::span<const SearchField> fields = all ? std::span<const SearchField>(kAllSearchFields)
                                                        : std::span<const SearchField>(single[i / 2 % 7]);
        const std::vector<int> scanned = Matching(box, text, fields, false);
        const std::vector<int> indexed = Matching(box, text, fields, true);
        const std::vector<int> elsewhere = other ? Matching(*other, text, fields, true) : indexed;
        nonEmpty += scanned.empty() ? 0 : 1;
        if ((indexed != scanned || elsewhere != scanned) && ++differing <= 5)
            ADD_FAILURE() << "index and scan differ for \"" << text << "\" ("
                          << (all ? "all fields" : "one field") << "): " << ::testing::PrintToString(indexed)
                          << " / " << ::testing::PrintToString(scanned)
                          << (other ? " / the other box's index: " + ::testing::PrintToString(elsewhere)
                                    : std::string());
    }
    EXPECT_EQ(differing, 0);
    return nonEmpty;
}

} // namespace panlark::test
