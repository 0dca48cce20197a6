/*
 * Checks the plain text layout helpers: padding to a column and breaking long text into lines.
 * Both count characters in ways that differ from the plain width, so the expected values are
 * exact.
 */
#include "exchange/TextLayout.h"

#include <wx/arrstr.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

TEST(RecipeText, PadTextAddsOneBlankMoreThanTheWidthLeaves)
{
    struct Row
    {
        bool rightAlign;
        const char* text;
        int width;
        const char* padded;
    };
    const Row rows[] = {
        {false, "abcde", 5, "abcde "},
        {true, "abcde", 5, " abcde"},
        {false, "abcdefg", 10, "abcdefg    "}, // 11 characters for a width of 10
        {true, "Yields: ", 20, "             Yields: "},
        {false, "abcdef", 5, "abcdef"}, // longer than the width: unchanged
        {false, "", 0, " "},
        {true, "abc", 1001, "abc"}, // width above 1000: unchanged
        {true, "abc", 1000, nullptr},
    };
    for (const Row& row : rows)
    {
        const wxString padded = PadText(row.rightAlign, row.text, row.width);
        // A null expectation marks the row at the width limit, where only the length is compared:
        // 3 characters and 998 blanks make 1001.
        if (row.padded)
            EXPECT_EQ(padded, row.padded) << row.text << " " << row.width;
        else
            EXPECT_EQ(padded.length(), 1001u);
    }
}

std::vector<size_t> LineLengths(const wxString& text)
{
    std::vector<size_t> lengths;
    // The '\0' turns off wxSplit's escape character, so a backslash before a break would not hide
    // it.
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        lengths.push_back(line.length());
    return lengths;
}

TEST(RecipeText, WrapTextBreaksByCountNotByWords)
{
    const wxString text(wxString('a', 65) + wxString('b', 65));
    const wxString wrapped = WrapText(text, 60);
    // At width 60 the first line takes 62 characters and the next 61, leaving 130 - 123 = 7.
    EXPECT_EQ(LineLengths(wrapped), (std::vector<size_t>{62, 61, 7}));
    wxString unwrapped = wrapped;
    unwrapped.Replace("\n", "");
    EXPECT_EQ(unwrapped, text);

    // Line breaks of the text count as characters and start no new count.
    EXPECT_EQ(WrapText("ab\ncdefgh", 2), "ab\nc\ndef\ngh");
    EXPECT_EQ(WrapText("", 60), "");
    EXPECT_EQ(WrapText("short", 60), "short");
}

} // namespace
