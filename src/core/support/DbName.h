#pragma once

#include "core/recipebox/BoxSchema.h"
#include "core/support/SupportSchema.h"

#include <wx/string.h>

#include <string_view>

// Table and column names that reach SQL as text come only from the program's own schema. These
// two types check that when the program is compiled: their constructors run at compile time and
// a name outside the schema stops the build, so no text from data can become an identifier.
namespace panlark
{

namespace db_name_detail
{

// Called only when a check fails; being no constant expression, it stops the compilation here.
void NameIsNotInTheSchema();
void OrderIsNotMadeOfSchemaColumns();

constexpr bool IsSchemaName(std::string_view name)
{
    for (std::span<const CTableDef> tables :
         {std::span<const CTableDef>(kRecipeBoxTables), std::span<const CTableDef>(kSupportTables)})
        for (const CTableDef& table : tables)
        {
            if (table.name == name)
                return true;
            for (const CColumnDef& column : table.columns)
                if (column.name == name)
                    return true;
        }
    return false;
}

constexpr std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// One key of an ORDER BY list: a column, or length(column), then ASC or DESC or nothing.
constexpr bool IsOrderKey(std::string_view key)
{
    key = Trimmed(key);
    for (std::string_view direction : {" DESC", " ASC"})
        if (key.size() > direction.size() && key.substr(key.size() - direction.size()) == direction)
        {
            key = Trimmed(key.substr(0, key.size() - direction.size()));
            break;
        }
    constexpr std::string_view length = "length(";
    if (key.substr(0, length.size()) == length && !key.empty() && key.back() == ')')
        key = key.substr(length.size(), key.size() - length.size() - 1);
    return IsSchemaName(key);
}

constexpr bool IsOrderList(std::string_view order)
{
    if (Trimmed(order).empty())
        return false;
    for (size_t comma = order.find(','); comma != std::string_view::npos; comma = order.find(','))
    {
        if (!IsOrderKey(order.substr(0, comma)))
            return false;
        order.remove_prefix(comma + 1);
    }
    return IsOrderKey(order);
}

} // namespace db_name_detail

// A table or column of the recipe box or the support database.
class CDbName
{
public:
    consteval CDbName(const char* name) : m_name(name)
    {
        if (!db_name_detail::IsSchemaName(name))
            db_name_detail::NameIsNotInTheSchema();
    }

    constexpr const char* Get() const { return m_name; }
    wxString Text() const { return wxString::FromAscii(m_name); }

private:
    const char* m_name;
};

// An ORDER BY list of schema columns, each plain or through length(), each ASC or DESC:
// "KeywordText", "length(KeywordText) DESC, KeywordText".
class CDbOrder
{
public:
    consteval CDbOrder(const char* order) : m_order(order)
    {
        if (!db_name_detail::IsOrderList(order))
            db_name_detail::OrderIsNotMadeOfSchemaColumns();
    }
    consteval CDbOrder(CDbName column) : m_order(column.Get()) {}

    wxString Text() const { return wxString::FromAscii(m_order); }

private:
    const char* m_order;
};

} // namespace panlark
