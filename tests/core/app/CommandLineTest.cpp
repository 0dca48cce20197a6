/*
 * Checks how the words of a command line are read, in two layers. The first test goes through
 * ReadCommandLineFiles, which picks at most one file to open from word 1 by its extension; the
 * second asks CCmdLineArgs itself about words, switches, parameters and switch values. Word 0
 * stands for the program throughout, so the words that matter start at index 1.
 */
#include "core/app/CmdLineArgs.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <ostream>

using panlark::CCommandLineFiles;

namespace panlark
{
// GoogleTest finds this by the argument's namespace, so it must stay in panlark; a failed
// comparison then prints the three paths and the import flag.
void PrintTo(const CCommandLineFiles& files, std::ostream* os)
{
    *os << "{pkx \"" << files.exchangeFile.utf8_string() << "\""
        << (files.importExchangeFile ? " import" : "") << ", crb \"" << files.recipeBox.utf8_string()
        << "\", pks \"" << files.shoppingList.utf8_string() << "\"}";
}
} // namespace panlark

namespace
{

// Both "-" and "/" begin a switch here, yet an absolute path such as "/tmp/a.crb" in word 1 is
// still expected to be taken as a file.
CCommandLineFiles Read(const std::vector<wxString>& words)
{
    return panlark::ReadCommandLineFiles(CCmdLineArgs("-/", words));
}

// The expected result for a recipe box: the other two paths stay empty and the import flag keeps
// its default.
CCommandLineFiles Box(const wxString& path)
{
    CCommandLineFiles files;
    files.recipeBox = path;
    return files;
}

} // namespace

TEST(CommandLine, TheFirstArgumentIsRoutedByItsExtension)
{
    CCommandLineFiles exchange;
    exchange.exchangeFile = "/home/Cook/Downloads/Apple Pie.pkx";
    exchange.importExchangeFile = true;
    CCommandLineFiles list;
    list.shoppingList = "/home/Cook/Lists/Week.PKS";
    const wxString program = "/usr/bin/panlark";

    struct Case
    {
        std::vector<wxString> words;
        CCommandLineFiles expected;
    };
    const Case cases[] = {
        {{program}, {}},
        {{}, {}},
        {{program, "/home/Cook/Downloads/Apple Pie.pkx"}, exchange},
        {{program, "/home/Cook/Recipes/Family.crb"}, Box("/home/Cook/Recipes/Family.crb")},
        {{program, "/home/Cook/Lists/Week.PKS"}, list},
        {{program, "/home/Cook/Recipes/FAMILY.CRB"}, Box("/home/Cook/Recipes/FAMILY.CRB")},
        // Only the extension counts: one kind per file, and a name merely holding ".crb" is none.
        {{program, "/tmp/list.pks.crb"}, Box("/tmp/list.pks.crb")},
        {{program, "/tmp/family.crb.txt"}, {}},
        {{program, "/tmp/boxes.crb/notes"}, {}},
        {{program, "/tmp/notes.txt"}, {}},
        // Only word 1: a second file and a file after a switch are ignored.
        {{program, "/tmp/a.crb", "/tmp/b.pks"}, Box("/tmp/a.crb")},
        {{program, "-x", "/tmp/a.crb"}, {}},
        {{program, ""}, {}},
    };
    for (const Case& c : cases)
    {
        // The first two cases have no word 1, so the size is checked before it is read.
        SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : wxString("(no argument)"));
        EXPECT_EQ(Read(c.words), c.expected);
    }

    // A relative path is made absolute against the current folder, its letter case kept.
    wxFileName expected("Boxes/My Box.CRB");
    // The expected path is made absolute at run time, because the folder the tests run in is not
    // fixed.
    expected.MakeAbsolute();
    EXPECT_EQ(Read({program, "Boxes/My Box.CRB"}), Box(expected.GetFullPath()));
}

TEST(CommandLine, WordsSwitchesAndParameters)
{
    // The indexes used below are 0 the program, 1 "-size:12", 2 "first file", 3 "/q", 4 "42abc", 5
    // "-out" and 6 "x.txt".
    const CCmdLineArgs args("-/",
                            {"/usr/bin/panlark", "-size:12", "first file", "/q", "42abc", "-out", "x.txt"});
    EXPECT_EQ(args.GetArgCount(), 7);
    EXPECT_EQ(args.GetArg(2), "first file");
    // With the flag set, the word and all that follow it are joined by spaces; an index outside
    // the list gives an empty text.
    EXPECT_EQ(args.GetArg(5, true), "-out x.txt");
    EXPECT_EQ(args.GetArg(7), "");
    EXPECT_EQ(args.GetArg(-1), "");
    // Leading digits are enough, so "42abc" gives 42, and a word without them gives 0.
    EXPECT_EQ(args.GetArgInt(4), 42);
    EXPECT_EQ(args.GetArgInt(2), 0);
    EXPECT_EQ(args.GetFullCommandLine(), "/usr/bin/panlark -size:12 first file /q 42abc -out x.txt");

    EXPECT_TRUE(args.IsSwitch("/q"));
    EXPECT_TRUE(args.IsSwitch(""));
    EXPECT_FALSE(args.IsSwitch("q"));
    EXPECT_EQ(args.GetFirstParamIndex(), 2);
    EXPECT_EQ(args.JoinParams(false, false), "first file 42abc x.txt");
    EXPECT_EQ(args.JoinParams(true, false), "");
    EXPECT_EQ(args.GetFirstParam(), "first file");

    // A switch word holding ":" and every one after it match by their beginning.
    EXPECT_EQ(args.FindSwitch("size", false), 1);
    EXPECT_EQ(args.FindSwitch("SIZ", false), 1);
    EXPECT_EQ(args.FindSwitch("Q", false), 3);
    // Zero means not found, which is free for that use since word 0 is the program. The second
    // argument asks for matching case, so "Q" misses "/q".
    EXPECT_EQ(args.FindSwitch("Q", true), 0);
    EXPECT_EQ(args.FindSwitch("-ou", true), 5);
    EXPECT_EQ(args.FindSwitch("", false), 0);
    // A value is taken from behind the ":" of the switch word, or else from the next word.
    EXPECT_EQ(args.GetSwitchValue("size", "8", false), "12");
    EXPECT_EQ(args.GetSwitchValue("out", "-", false), "x.txt");
    EXPECT_EQ(args.GetSwitchValue("q", "none", false), "42abc") << "the next word, not being a switch";
    EXPECT_EQ(args.GetSwitchValue("missing", "none", false), "none");

    const CCmdLineArgs plain("-/", {"/usr/bin/panlark", "-quiet", "-q"});
    EXPECT_EQ(plain.FindSwitch("q", false), 2) << "without \":\" a switch must match whole";
    EXPECT_EQ(plain.FindSwitch("q*", false), 1) << "a prefix name finds the first switch beginning with it";
    EXPECT_EQ(plain.FindSwitch("/qu*", false), 1);
    EXPECT_EQ(plain.FindSwitch("x*", false), 0);

    // The flag decides whether a command line with nothing after the program counts as asking for
    // help.
    EXPECT_TRUE(CCmdLineArgs("-/", {"p", "/?"}).IsHelpRequested(false));
    EXPECT_FALSE(CCmdLineArgs("-/", {"p", "x"}).IsHelpRequested(true));
    EXPECT_TRUE(CCmdLineArgs("-/", {"p"}).IsHelpRequested(true));
    EXPECT_FALSE(CCmdLineArgs("-/", {"p"}).IsHelpRequested(false));

    // Words past kMaxArgs are not counted.
    std::vector<wxString> many(150, "w");
    EXPECT_EQ(CCmdLineArgs("-/", many).GetArgCount(), CCmdLineArgs::kMaxArgs);
}
