#pragma once

#include <wx/string.h>

#include <unordered_map>

class CADODatabase;
class CRecipe;
class CStoredRecipe;

namespace panlark
{

// Which nutrient links of an imported recipe come into this data folder. The foods of the USDA table
// carry the same numbers in every data folder; the foods a cook adds are numbered from
// kFirstCustomNutrientId in each, so such a number names another food here, and a box or an exchange
// file does not say which data folder it came from. An import keeps a link to a USDA food that this
// data folder's nutrient table holds, with its gram weight, and leaves out every other link: its line
// arrives unlinked. (A copy between the boxes of the open data folder carries every link: one nutrient
// table.)
class CNutrientLinkRule
{
public:
    // The nutrient table is that of the data folder's support database; with none, no link is kept.
    explicit CNutrientLinkRule(CADODatabase* nutrients = nullptr) : m_nutrients(nutrients) {}

    // Whether a link to the food arrives.
    bool Keeps(long long nutrientId);

    // Leaves out the links the rule does not keep: the record's lines or the stored rows. The number
    // of lines that had a link and now arrive without one.
    int Apply(CRecipe& recipe);
    int Apply(CStoredRecipe& recipe);

private:
    CADODatabase* m_nutrients;
    // What the table answered, by food: an import asks about the same few foods again and again.
    std::unordered_map<long long, bool> m_held;
};

// The sentence an import's report and message give the lines that arrived unlinked; "" for none.
wxString UnlinkedLinesText(int lines);

} // namespace panlark
