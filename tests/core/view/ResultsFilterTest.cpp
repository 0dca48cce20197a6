/*
 * Checks how a keyword caption and a filter caption become a recipe query, and how menu commands
 * change the two captions. FilterQuery gets both captions and a fixed time and returns SQL with
 * bound values; the tests run it on a scratch box through CResultListModel and compare titles, or
 * look at the bound values alone. CResultsFilter is driven separately: OnCommand takes a command
 * id and the settings, returns an Effect, and keeps the captions for the next command. The menu
 * test needs no filter object, only the item lists and the custom tags in the settings.
 */
#include "core/view/ResultsFilter.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/settings/ApplicationSettings.h"
#include "core/view/ResultListModel.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace results_filter_test
{

using panlark::CResultsFilter;
using panlark::FilterMenuItem;
namespace resultcmd = panlark::resultcmd;

namespace
{

// "Today" is 20 May 2011 in every test here.
const wxDateTime kToday(20, wxDateTime::May, 2011, 15, 42, 7);

// A box whose recipes were last viewed on fixed days (with or without the time), with tags and
// marks.
struct ViewedBox : panlark::test::CScratchBox
{
    ViewedBox()
    {
        // The days sit on the edges of the date filters. Counted back from 20 May, 7 days give 13
        // May, so Echo is just in and Foxtrot, an hour before that midnight, is just out. 30 days
        // give 20 April, so Golf is in and Lima, one second earlier, is out.
        add(1, "Alpha", "2011-05-20", "|@Favorite|Salads");
        add(2, "Bravo", "2011-05-19 23:59:59", "|Main Dish", true);
        add(3, "Charlie", "2011-05-19", "");
        add(4, "Delta", "2011-05-18 12:00:00", "");
        add(5, "Echo", "2011-05-13", "|tom's \"best\"");
        add(6, "Foxtrot", "2011-05-12 23:00:00", "");
        add(7, "Golf", "2011-04-20", "|All Day");
        // With no view date this recipe falls in no date filter, but &All, &Marked and &Recent
        // still list it.
        add(8, "Hotel", nullptr, "|Green Salad", true);
        add(9, "Juliet", "2011-05-20 08:30:00", "|50% off_cuts");
        // The same moment as Alpha's bare date, with the time written out. The &Recent case
        // expects Kilo before Alpha: as text the longer value sorts above its own prefix, and the
        // order is descending.
        add(10, "Kilo", "2011-05-20 00:00:00", "");
        add(11, "Lima", "2011-04-19 23:59:59", "|Low Fat");
    }

    void add(int id, const wxString& title, const CDbValue& viewed, const wxString& tags, bool marked = false)
    {
        // ASSERT_EQ needs a function returning void, which is why the insert is here and not in
        // the constructor. A failure leaves this helper only; the constructor goes on with the
        // next recipe.
        ASSERT_EQ(box.Execute("INSERT INTO Recipes (RecipeID, Title, LastViewed, AllCategoriesText, Marked) "
                              "VALUES (?, ?, ?, ?, ?)",
                              {id, title, viewed, tags, marked}),
                  1)
            << box.GetLastErrorText();
    }

    std::vector<wxString> Listed(const panlark::RecipeListQuery& query)
    {
        panlark::test::CScriptedPrompt prompt;
        panlark::CResultListModel model;
        // A negative result means the query failed. The SQL is printed then, since the empty list
        // alone would not tell a failure from a filter that matches nothing.
        EXPECT_GE(model.Fill(box, query, prompt), 0) << query.sql;
        std::vector<wxString> titles;
        for (int row = 0; row < model.RowCount(); ++row)
            titles.push_back(model.GetTitle(row));
        return titles;
    }
};

using Titles = std::vector<wxString>;

// The values bound to a query, as the database gets them.
std::vector<std::string> Bound(const panlark::RecipeListQuery& query)
{
    std::vector<std::string> texts;
    for (const CDbValue& value : query.params)
        texts.push_back(value.GetTextUtf8());
    return texts;
}
using Texts = std::vector<std::string>;

} // namespace

TEST(ResultsFilter, EachCaptionListsItsRecipes)
{
    ViewedBox box;
    const Titles all{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot",
                     "Golf",  "Hotel", "Juliet",  "Kilo",  "Lima"};
    const struct
    {
        wxString keyword;
        wxString filter;
        Titles listed;
    } cases[] = {
        {"Keyword =", "&All", all},
        {"All", "&All", all},
        // Today counts from midnight, whether a view was stored with its time or without.
        {"Keyword =", "&Today", {"Alpha", "Juliet", "Kilo"}},
        // From yesterday 00:00:00 up to, not including, today 00:00:00.
        {"Keyword =", "&Yesterday", {"Bravo", "Charlie"}},
        {"Keyword =", "Last &7", {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Juliet", "Kilo"}},
        {"Keyword =",
         "Last &30",
         {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Juliet", "Kilo"}},
        {"Keyword =", "&Marked", {"Bravo", "Hotel"}},
        // Most recent first; never viewed last.
        {"Keyword =",
         "&Recent",
         {"Juliet", "Kilo", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Lima",
          "Hotel"}},
        // A tag is a part of the joined tag text, letter case ignored.
        {"@Favorite", "&All", {"Alpha"}},
        {"Salad", "&All", {"Alpha", "Hotel"}},
        {"Salad", "&Marked", {"Hotel"}},
        {"Main Dish", "&Today", {}},
        {"Main Dish", "&Yesterday", {"Bravo"}},
        // A custom tag with quotes in it is only text.
        {"Tom's \"Best\"", "&All", {"Echo"}},
        {"Tom's \"Best\"", "Last &7", {"Echo"}},
        // % and _ are characters, not patterns.
        {"50% OFF_", "&All", {"Juliet"}},
        {"5_%", "&All", {}},
        // "all" in any case is no keyword filter.
        {"aLL", "&Today", {"Alpha", "Juliet", "Kilo"}},
        {"All Day", "&All", {"Golf"}},
        // The filter caption is compared trimmed and without letter case.
        {"Keyword =", " &MARKED ", {"Bravo", "Hotel"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keyword + " / " + c.filter);
        // Vectors compare element by element, so each case fixes the order of the titles as well
        // as the selection.
        EXPECT_EQ(box.Listed(panlark::FilterQuery(c.keyword, c.filter, kToday)), c.listed);
    }
}

TEST(ResultsFilter, DatesAreBoundAsIsoDays)
{
    // The time of day in kToday must not show up in the bound values. Bare days work for both
    // stored forms: "2011-05-19" and "2011-05-19 23:59:59" are both at or above the first value
    // and below "2011-05-20".
    EXPECT_EQ(Bound(panlark::FilterQuery("Keyword =", "&Yesterday", kToday)),
              (Texts{"2011-05-19", "2011-05-20"}));
    // Only a lower bound is bound here; 20 May less 30 days is 20 April, and that day itself still
    // counts.
    EXPECT_EQ(Bound(panlark::FilterQuery("Keyword =", "Last &30", kToday)), Texts{"2011-04-20"});
    // Across a year's end.
    EXPECT_EQ(Bound(panlark::FilterQuery("Keyword =", "Last &7", wxDateTime(3, wxDateTime::Jan, 2012))),
              Texts{"2011-12-27"});
    // The keyword reaches the query only as a bound value.
    const panlark::RecipeListQuery tagged = panlark::FilterQuery("x' OR 1=1 --", "&All", kToday);
    EXPECT_EQ(tagged.sql.Find("OR 1=1"), wxNOT_FOUND);
    // &All adds no date, so the keyword is the single value, unchanged down to its quote.
    EXPECT_EQ(Bound(tagged), Texts{"x' OR 1=1 --"});
}

TEST(ResultsFilter, CommandsSetTheCaptions)
{
    CApplicationSettings settings;
    settings.ck[0] = "  Tom's \"Best\" ";
    // A custom tag may read "all". Its caption keeps the lower case, unlike the "All" of
    // KeywordAll, but FilterQuery ignores case there and so filters by neither.
    settings.ck[3] = "all";
    CResultsFilter filter;
    EXPECT_EQ(filter.FilterCaption(), "&All");
    EXPECT_EQ(filter.KeywordCaption(), "Keyword =");

    // The steps run in order on one filter, so each row's captions build on the rows before it. A
    // filter command leaves the keyword alone and a keyword command leaves the filter: 1177
    // changes the keyword to "Salad" while "&Today" stays from the first step. Moving a row
    // changes what the later ones must expect.
    const struct
    {
        int command;
        wxString filter;
        wxString keyword;
        int imageAfter;
        bool clearFirst;
    } steps[] = {
        {resultcmd::ViewedToday, "&Today", "Keyword =", panlark::filterimage::Clock, false},
        {resultcmd::KeywordButton, "&Today", "Keyword =", 0, false},
        {1177, "&Today", "Salad", 0, false}, // the item reads "Salads"
        {resultcmd::MarkedRecipes, "&Marked", "Salad", panlark::filterimage::Marked, true},
        {1175, "&Marked", "@My Diet", 0, false},
        {resultcmd::AllByRecency, "&Recent", "@My Diet", 0, false},
        {resultcmd::ViewedYesterday, "&Yesterday", "@My Diet", panlark::filterimage::Clock, false},
        {resultcmd::LastSevenDays, "Last &7", "@My Diet", panlark::filterimage::Clock, false},
        {resultcmd::LastThirtyDays, "Last &30", "@My Diet", panlark::filterimage::Clock, false},
        {resultcmd::FirstCustomKeyword, "Last &30", "Tom's \"Best\"", 0, false},
        {resultcmd::FirstCustomKeyword + 3, "Last &30", "all", 0, false},
        {resultcmd::KeywordAll, "Last &30", "All", 0, false},
        {resultcmd::AllByTitle, "&All", "All", panlark::filterimage::AllCards, false},
        {resultcmd::FilterButton, "&All", "All", 0, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.command);
        const CResultsFilter::Effect effect = filter.OnCommand(step.command, settings);
        EXPECT_TRUE(effect.handled);
        EXPECT_TRUE(effect.apply);
        EXPECT_EQ(effect.imageAfter, step.imageAfter);
        EXPECT_EQ(effect.clearFirst, step.clearFirst);
        EXPECT_EQ(filter.FilterCaption(), step.filter);
        EXPECT_EQ(filter.KeywordCaption(), step.keyword);
    }
    // Customizing is the one command here that asks for the tag dialog, and it must not apply the
    // list.
    const CResultsFilter::Effect customize = filter.OnCommand(resultcmd::CustomizeKeywords, settings);
    EXPECT_TRUE(customize.openCustomTags);
    EXPECT_FALSE(customize.apply);
    EXPECT_FALSE(filter.OnCommand(4711, settings).handled);
}

TEST(ResultsFilter, TheKeywordMenuEndsWithTheCustomTags)
{
    CApplicationSettings settings;
    settings.ck[0] = " Grill ";
    settings.ck[1] = "   "; // blank: no item
    settings.ck[2] = "Picnic";
    const std::vector<FilterMenuItem> custom = panlark::CustomKeywordMenuItems(settings);
    // Two tags that are not blank, the separator and "Customize..." make four.
    ASSERT_EQ(custom.size(), 4u);
    // The id follows the slot in ck, not the place in the menu: slot 0 gives 1184, slot 2 gives
    // 1186, and the blank slot 1 leaves 1185 unused. OnCommand depends on this to get from an id
    // back to its tag.
    EXPECT_EQ(custom[0].id, 1184);
    EXPECT_EQ(custom[0].text, "Grill");
    EXPECT_EQ(custom[1].id, 1186);
    EXPECT_EQ(custom[1].text, "Picnic");
    EXPECT_EQ(custom[2].id, resultcmd::CustomizeSeparator);
    EXPECT_TRUE(custom[2].text.empty());
    EXPECT_EQ(custom[3].id, resultcmd::CustomizeKeywords);
    EXPECT_EQ(custom[3].text, "Customize...");

    const auto& fixed = panlark::KeywordMenuItems();
    EXPECT_EQ(fixed.front().text, "All");
    EXPECT_EQ(fixed[6].text, "Appetizers");
    // The menu text is not the caption: choosing this item sets "Salad", which as a part of the
    // tag text finds both "Salads" and "Green Salad".
    EXPECT_EQ(fixed[7].text, "Salads");
    EXPECT_TRUE(fixed.back().text.empty()) << "a separator before the custom tags";
    EXPECT_EQ(panlark::FilterMenuItems().front().text, "&All (by A-Z)");
    EXPECT_EQ(panlark::FilterMenuItems().back().text, "Last &30 Days");
}

} // namespace results_filter_test
