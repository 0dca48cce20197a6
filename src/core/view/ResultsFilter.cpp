/*
 * Turns the commands of the results page's two menus into button captions, and the captions into
 * one SQL query. OnCommand finds the caption for a command id, stores it and returns an Effect
 * telling the page what else to do; Query then hands both captions to FilterQuery. The captions
 * are the only state, so their exact text, ampersands included, is what ties the menus to the
 * query's conditions.
 */
#include "core/view/ResultsFilter.h"

#include "core/db/DbValue.h"
#include "core/recipe/Utils.h"
#include "core/settings/ApplicationSettings.h"

namespace panlark
{

namespace
{

// FilterQuery compares against these in upper case. They must match the captions in
// kFilterEffects, or the filter falls through to the plain list by title.
const wxString kRecentCaption = "&Recent";
const wxString kMarkedCaption = "&Marked";

// The caption each filter item gives the filter button, and the picture it shows afterwards.
struct FilterItemEffect
{
    int id;
    const char* caption;
    int imageAfter;
    bool clearFirst;
};
// Each caption except "&All" has its own test in FilterQuery; a new one without a test there would
// list every recipe by title. An imageAfter of 0 leaves the button's picture as it is.
constexpr FilterItemEffect kFilterEffects[] = {
    {resultcmd::AllByTitle, "&All", filterimage::AllCards, false},
    {resultcmd::AllByRecency, "&Recent", 0, false},
    {resultcmd::MarkedRecipes, "&Marked", filterimage::Marked, true},
    {resultcmd::ViewedToday, "&Today", filterimage::Clock, false},
    {resultcmd::ViewedYesterday, "&Yesterday", filterimage::Clock, false},
    {resultcmd::LastSevenDays, "Last &7", filterimage::Clock, false},
    {resultcmd::LastThirtyDays, "Last &30", filterimage::Clock, false},
};

// The caption a fixed keyword item gives; "Salads" lists every recipe whose tags contain "Salad".
wxString FixedKeywordCaption(int command)
{
    constexpr int kSaladsItem = 1177;
    if (command == kSaladsItem)
        return "Salad";
    // Separators share id 0, which no caller passes: OnCommand sends only KeywordAll and the ids
    // 1173 to 1183.
    for (const FilterMenuItem& item : KeywordMenuItems())
        if (item.id == command)
            return item.text;
    return wxString();
}

} // namespace

const std::vector<FilterMenuItem>& FilterMenuItems()
{
    static const std::vector<FilterMenuItem> items = {
        {resultcmd::AllByTitle, "&All (by A-Z)"},          {resultcmd::AllByRecency, "All (by &Recency)"},
        {resultcmd::MarkedRecipes, "&Marked Recipes"},     {resultcmd::ViewedToday, "Viewed &Today"},
        {resultcmd::ViewedYesterday, "Viewed &Yesterday"}, {resultcmd::LastSevenDays, "Last &7 Days"},
        {resultcmd::LastThirtyDays, "Last &30 Days"},
    };
    return items;
}

const std::vector<FilterMenuItem>& KeywordMenuItems()
{
    // The ids must stay within FirstFixedKeyword to LastFixedKeyword, since OnCommand recognizes
    // fixed keywords by that range.
    static const std::vector<FilterMenuItem> items = {
        {resultcmd::KeywordAll, "All"},
        {0, ""},
        {1173, "@Favorite"},
        {1174, "@Try Soon!"},
        {1175, "@My Diet"},
        {0, ""},
        {1176, "Appetizers"},
        {1177, "Salads"},
        {1178, "Main Dish"},
        {1179, "Side Dish"},
        {1180, "Dessert"},
        {0, ""},
        {1181, "Low Cal"},
        {1182, "Low Carb"},
        {1183, "Low Fat"},
        {0, ""},
    };
    return items;
}

std::vector<FilterMenuItem> CustomKeywordMenuItems(const CApplicationSettings& settings)
{
    std::vector<FilterMenuItem> items;
    for (size_t i = 0; i < settings.ck.size(); ++i)
    {
        const wxString tag = Trimmed(settings.ck[i]);
        // The id comes from the tag's index in the settings, not from its place in the menu. With
        // the tags "Soup", blank and "Grill", the items get 1184 and 1186, and OnCommand turns
        // 1186 back into index 2.
        if (!tag.empty())
            items.push_back({resultcmd::FirstCustomKeyword + static_cast<int>(i), tag});
    }
    items.push_back({resultcmd::CustomizeSeparator, ""});
    items.push_back({resultcmd::CustomizeKeywords, "Customize..."});
    return items;
}

CResultsFilter::Effect CResultsFilter::OnCommand(int command, const CApplicationSettings& settings)
{
    Effect effect;
    if (command == resultcmd::FilterButton || command == resultcmd::KeywordButton)
    {
        // Pressing a button itself changes no caption; the list is just rebuilt with the current
        // ones.
        effect.handled = effect.apply = true;
        return effect;
    }
    for (const FilterItemEffect& item : kFilterEffects)
    {
        if (item.id != command)
            continue;
        m_filterCaption = item.caption;
        effect.handled = effect.apply = true;
        effect.clearFirst = item.clearFirst;
        effect.imageAfter = item.imageAfter;
        return effect;
    }
    if (command == resultcmd::KeywordAll ||
        (command >= resultcmd::FirstFixedKeyword && command <= resultcmd::LastFixedKeyword))
    {
        // The filter caption is left alone, so both conditions combine: "&Marked" followed by
        // "Dessert" lists the marked recipes tagged as desserts.
        m_keywordCaption = FixedKeywordCaption(command);
        effect.handled = effect.apply = true;
        return effect;
    }
    if (command >= resultcmd::FirstCustomKeyword && command <= resultcmd::LastCustomKeyword)
    {
        const size_t tag = static_cast<size_t>(command - resultcmd::FirstCustomKeyword);
        // An index past the end of the tags keeps the previous caption, and the list is still
        // rebuilt.
        if (tag < settings.ck.size())
            m_keywordCaption = Trimmed(settings.ck[tag]);
        effect.handled = effect.apply = true;
        return effect;
    }
    if (command == resultcmd::CustomizeKeywords)
        effect.handled = effect.openCustomTags = true;
    return effect;
}

RecipeListQuery CResultsFilter::Query(const wxDateTime& today) const
{
    return FilterQuery(m_keywordCaption, m_filterCaption, today);
}

RecipeListQuery FilterQuery(const wxString& keywordCaption, const wxString& filterCaption,
                            const wxDateTime& today)
{
    RecipeListQuery query;
    // The always-true WHERE 1 lets every later condition be added with AND. Parameters must be
    // appended in the order of their question marks: keyword first, then dates.
    query.sql = kRecipeListSelect + " WHERE 1";
    const wxString keyword = keywordCaption.Upper();
    if (keyword != "KEYWORD =" && keyword != "ALL")
    {
        // A plain substring of the joined tag text, every letter folded: a tag's quotes, % or _ are
        // only characters.
        query.sql += " AND instr(foldcase(AllCategoriesText), foldcase(?)) > 0";
        query.params.emplace_back(keywordCaption);
    }

    const wxString filter = Trimmed(filterCaption.Upper());
    const wxDateTime midnight = today.GetDateOnly();
    // Dates compare as ISO text: a day's date sorts before every time of that day, and after
    // every time of the day before, whether a view was stored with its time or without.
    const auto since = [&](int daysBack)
    {
        query.sql += " AND LastViewed IS NOT NULL AND LastViewed >= ?";
        query.params.push_back(CDbValue::Date(midnight - wxDateSpan::Days(daysBack)));
    };
    if (filter == kMarkedCaption.Upper())
        query.sql += " AND Marked <> 0";
    else if (filter == "&TODAY")
        since(0);
    else if (filter == "&YESTERDAY")
    {
        // Two bounds are needed here: on 10 May the view must be at or after 9 May and before 10
        // May.
        since(1);
        query.sql += " AND LastViewed < ?";
        query.params.push_back(CDbValue::Date(midnight));
    }
    else if (filter == "LAST &7")
        since(7);
    else if (filter == "LAST &30")
        since(30);

    // "&Recent" adds no condition and only changes the order; the date filters are sorted by title
    // too.
    query.sql += filter == kRecentCaption.Upper() ? kRecipeListByRecency : kRecipeListByTitle;
    return query;
}

} // namespace panlark
