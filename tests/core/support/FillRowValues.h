#pragma once

#include "core/support/FillRow.h"

#include <vector>

namespace panlark::test
{

// The texts and the ids of fill rows, in order, for comparing a fill with what it should give.
inline std::vector<wxString> Texts(const CFillRows& rows)
{
    std::vector<wxString> texts;
    for (const CFillRow& row : rows)
        texts.push_back(row.text);
    return texts;
}

inline std::vector<long> Ids(const CFillRows& rows)
{
    std::vector<long> ids;
    for (const CFillRow& row : rows)
        ids.push_back(row.id);
    return ids;
}

} // namespace panlark::test
