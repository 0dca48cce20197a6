#pragma once

#include <wx/string.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The USDA National Nutrient Database for Standard Reference, release 21, as far as the seed tool
// uses it: ABBREV.txt (nutrients per 100 g of every food), FOOD_DES.txt (descriptions and food
// groups) and WEIGHT.txt (household measures). Fields are separated by '^', texts enclosed in
// '~'; an empty field is a value that is not known.
namespace panlark::seed
{

// One food of ABBREV.txt: its number as written ("01001") and its fields in file order, as text,
// without the '~' of text fields; an empty field is unknown.
struct CAbbrevFood
{
    std::string ndbNo;
    std::vector<std::string> fields;
};

struct CFoodDescription
{
    std::string group;    // FdGrp_Cd, e.g. "0100"
    wxString description; // Long_Desc, e.g. "Butter, salted"
};

// One household measure of a food: Amount units of Msre_Desc weigh Gm_Wgt grams.
struct CHouseholdWeight
{
    double amount = 0;
    std::string measure;
    double grams = 0;

    double GramsOfOne() const { return grams / amount; }
};

class CUsdaData
{
public:
    // Reads the three files from the folder.
    explicit CUsdaData(const std::filesystem::path& folder);

    const std::vector<CAbbrevFood>& Foods() const { return m_foods; }
    // The description of a food number ("01001"); null when FOOD_DES.txt has none.
    const CFoodDescription* Describe(const std::string& ndbNo) const;
    // The household measures of a food in their file order (Seq); empty when it has none.
    const std::vector<CHouseholdWeight>& Weights(const std::string& ndbNo) const;

    // The number of fields of an ABBREV.txt row.
    static constexpr size_t kAbbrevFields = 51;

private:
    std::vector<CAbbrevFood> m_foods;
    std::map<std::string, CFoodDescription> m_descriptions;
    std::map<std::string, std::vector<CHouseholdWeight>> m_weights;
};

} // namespace panlark::seed
