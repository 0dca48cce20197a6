/*
 * Loads three caret-separated food tables into memory once, in the constructor, and then answers
 * lookups by food number. Each table goes through ReadCaretFile, which splits the lines and hands
 * the fields to a lambda that stores them. The food number in the first field is the key that
 * links the three containers, and it is compared as text, so leading zeros count. Nutrient fields
 * stay text; only the amounts and gram weights are parsed here.
 */
#include "UsdaData.h"

#include "SeedFiles.h"

namespace panlark::seed
{

namespace
{

// The fields of one line; the '~' around text fields are taken off.
std::vector<std::string> SplitCaretLine(const std::string& line)
{
    // Starting with one field makes n carets yield n + 1 fields, so empty ones keep their
    // position: "~01001~^^5" gives "01001", "" and "5".
    std::vector<std::string> fields(1);
    for (char c : line)
    {
        if (c == '^')
            fields.emplace_back();
        else if (c != '~')
            fields.back() += c;
    }
    return fields;
}

template <typename Handle>
void ReadCaretFile(const std::filesystem::path& file, size_t minimumFields, Handle handle)
{
    const std::vector<std::string> lines = ReadLines(file);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // Blank lines are skipped but still counted, so the reported number matches the line in
        // the file.
        if (lines[i].empty())
            continue;
        std::vector<std::string> fields = SplitCaretLine(lines[i]);
        const int lineNumber = static_cast<int>(i) + 1;
        // The handlers index fields without checking, so minimumFields must exceed the highest
        // index they use. Longer rows pass.
        if (fields.size() < minimumFields)
            Fail(file, lineNumber,
                 "has " + std::to_string(fields.size()) + " fields, expected " +
                     std::to_string(minimumFields));
        handle(lineNumber, std::move(fields));
    }
}

double NumberField(const std::filesystem::path& file, int line, const std::string& text)
{
    double value = 0;
    if (!ParseNumber(text, value))
        Fail(file, line, "\"" + text + "\" is not a number");
    return value;
}

} // namespace

CUsdaData::CUsdaData(const std::filesystem::path& folder)
{
    const std::filesystem::path abbrev = folder / "ABBREV.txt";
    ReadCaretFile(abbrev, kAbbrevFields,
                  [&](int line, std::vector<std::string> fields)
                  {
                      if (fields.size() != kAbbrevFields)
                          Fail(abbrev, line, "has more fields than expected");
                      // Copied before the row is moved, so the number also stays at index 0 and
                      // the other indexes keep matching the file's columns.
                      std::string ndbNo = fields[0];
                      m_foods.push_back({std::move(ndbNo), std::move(fields)});
                  });

    // The manufacturer field holds a few Latin-1 letters; the descriptions used here are ASCII.
    const std::filesystem::path foodDes = folder / "FOOD_DES.txt";
    ReadCaretFile(foodDes, 3,
                  [&](int, std::vector<std::string> fields) {
                      // A repeated food number replaces the earlier description, whereas m_weights
                      // collects every row.
                      m_descriptions[fields[0]] = {fields[1], wxString(fields[2].c_str(), wxConvISO8859_1)};
                  });

    const std::filesystem::path weight = folder / "WEIGHT.txt";
    ReadCaretFile(weight, 5,
                  [&](int line, std::vector<std::string> fields)
                  {
                      CHouseholdWeight entry{NumberField(weight, line, fields[2]), fields[3],
                                             NumberField(weight, line, fields[4])};
                      // GramsOfOne divides by this amount: 2 units weighing 10 g give 5 g each.
                      if (entry.amount <= 0)
                          Fail(weight, line, "has an amount that is not above 0");
                      m_weights[fields[0]].push_back(std::move(entry));
                  });
}

// The pointer refers into m_descriptions, so it must not outlive this object.
const CFoodDescription* CUsdaData::Describe(const std::string& ndbNo) const
{
    auto found = m_descriptions.find(ndbNo);
    return found == m_descriptions.end() ? nullptr : &found->second;
}

const std::vector<CHouseholdWeight>& CUsdaData::Weights(const std::string& ndbNo) const
{
    // Static, so the returned reference stays valid after the call for a food without measures.
    static const std::vector<CHouseholdWeight> none;
    auto found = m_weights.find(ndbNo);
    return found == m_weights.end() ? none : found->second;
}

} // namespace panlark::seed
