#include "core/edit/ReclassifyChoice.h"

#include "core/boxes/DataFolderFixture.h"

namespace reclassify_choice_test
{

using panlark::CReclassifyChoice;

namespace
{

// Keywords of the support database in their list order: Bread (10) and Bread Machine (11) first,
// then Cakes (12); one custom tag.
class ReclassifyChoice : public panlark::test::CDataFolderTest
{
protected:
    ReclassifyChoice()
    {
        CSupportDB& support = context.Support();
        EXPECT_EQ(support.Execute("DELETE FROM Keywords"), 1);
        EXPECT_EQ(support.Execute(
                      "INSERT INTO Keywords (ID, Keyword, KeywordGroup) VALUES "
                      "(10, 'Bread', 'Baking'), (11, 'Bread Machine', 'Baking'), (12, 'Cakes', 'Baking')"),
                  1);
        context.Settings().ck = {};
        context.Settings().ck[0] = " Sunday ";
    }
    std::vector<wxString> Texts(const panlark::CFillRows& rows)
    {
        std::vector<wxString> texts;
        for (const auto& row : rows)
            texts.push_back(wxString::Format("%s %ld", row.text, row.id));
        return texts;
    }
    int Index(CReclassifyChoice& choice, const wxString& text)
    {
        for (size_t i = 0; i < choice.Items().size(); ++i)
            if (choice.Items()[i].text == text)
                return static_cast<int>(i);
        ADD_FAILURE() << text;
        return -1;
    }
    panlark::CMainWindowState& state() { return context.WindowState(); }
};

} // namespace

TEST_F(ReclassifyChoice, OkGivesTheChosenItemsOwnIdAndName)
{
    CReclassifyChoice choice(context);
    // Dropped down twice: every keyword once, then the custom tag.
    choice.Refill();
    EXPECT_EQ(Texts(choice.Refill()),
              (std::vector<wxString>{"Bread 10", "Bread Machine 11", "Cakes 12", "Sunday 0"}));

    // Bread, although Bread Machine follows and begins with the same text.
    choice.Select(Index(choice, "Bread"));
    choice.Ok();
    EXPECT_EQ(choice.ChosenId(), 10);
    EXPECT_EQ(state().m_nReclassifyCategoryId, 10);
    EXPECT_EQ(state().m_strReclassifyCategory, "Bread");

    // A custom tag has no keyword id: its name tells it.
    choice.Select(Index(choice, "Sunday"));
    choice.Ok();
    EXPECT_EQ(state().m_nReclassifyCategoryId, 0);
    EXPECT_EQ(state().m_strReclassifyCategory, "Sunday");
}

TEST_F(ReclassifyChoice, NothingChosenAndCancelGiveMinusOne)
{
    // OK with the list never opened: it is still empty.
    CReclassifyChoice unopened(context);
    unopened.Ok();
    EXPECT_EQ(unopened.ChosenId(), -1);
    EXPECT_EQ(state().m_nReclassifyCategoryId, -1);
    EXPECT_EQ(state().m_strReclassifyCategory, "");

    CReclassifyChoice chosen(context);
    chosen.Refill();
    chosen.Select(Index(chosen, "Cakes"));
    chosen.Cancel();
    EXPECT_EQ(chosen.ChosenId(), -1);
    EXPECT_EQ(state().m_nReclassifyCategoryId, -1);
    EXPECT_EQ(state().m_strReclassifyCategory, "");
}

TEST_F(ReclassifyChoice, ChoiceSurvivesTheListDroppingDownAgain)
{
    CReclassifyChoice choice(context);
    choice.Refill();
    choice.Select(Index(choice, "Cakes"));
    ASSERT_EQ(context.Support().Execute("INSERT INTO Keywords (ID, Keyword, KeywordGroup) VALUES "
                                        "(9, 'Biscuits', 'Baking')"),
              1);
    choice.Refill();
    choice.Ok();
    EXPECT_EQ(state().m_nReclassifyCategoryId, 12);
}

} // namespace reclassify_choice_test
