#include "core/app/HelpBook.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "TestPaths.h"
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

namespace help_book_test
{

using panlark::test::CTempDir;

namespace
{

// The entries of a zip file by name, with their text.
std::map<std::string, std::string> ReadZip(const wxString& path)
{
    std::map<std::string, std::string> entries;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return entries;
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        std::string text;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            text.append(buffer, zip.LastRead());
        entries[entry->GetName(wxPATH_UNIX).utf8_string()] = text;
    }
    return entries;
}

// A link as the page at `from` gives it, as a name inside the book ("" for a link out of the book).
std::string Resolve(const std::string& from, std::string link)
{
    link = link.substr(0, link.find('#'));
    if (link.empty() || link.find(':') != std::string::npos)
        return "";
    std::string folder = from.substr(0, from.rfind('/') + 1);
    while (link.rfind("../", 0) == 0)
    {
        link.erase(0, 3);
        folder = folder.empty() ? "<outside>/" : folder.substr(0, folder.rfind('/', folder.size() - 2) + 1);
    }
    return folder + link;
}

// The value after "key=" on a line of the project file.
std::string ProjectValue(const std::string& project, const std::string& key)
{
    std::smatch match;
    const std::regex line("(?:^|\n)" + key + "=([^\r\n]*)");
    return std::regex_search(project, match, line) ? match[1].str() : "";
}

} // namespace

TEST(HelpBook, FoundBesideTheProgramWhateverTheLetterCase)
{
    CTempDir dir;
    // The build tree: beside the program, whose path has capitals in it.
    dir.Write("Build Tree/panlark_html_help.htb", "book");
    // An installed program: in the share folder beside its bin folder.
    dir.Write("usr/share/panlark/panlark_html_help.htb", "book");
    dir.Write("usr/bin/other.txt", "");

    struct Case
    {
        const char* program;
        const char* book;
    };
    const Case cases[] = {
        {"Build Tree/Panlark", "Build Tree/panlark_html_help.htb"},
        {"Build Tree/PANLARK.EXE", "Build Tree/panlark_html_help.htb"},
        {"usr/bin/panlark", "usr/share/panlark/panlark_html_help.htb"},
        {"usr/lib/panlark", "usr/share/panlark/panlark_html_help.htb"},
        {"elsewhere/panlark", ""},
    };
    for (const Case& c : cases)
    {
        const wxString expected = *c.book ? dir.File(c.book) : wxString();
        EXPECT_EQ(panlark::FindHelpBook(dir.File(c.program)), expected) << c.program;
    }
    EXPECT_EQ(panlark::FindHelpBook(""), "");
}

TEST(HelpBook, PackedBookHoldsTopicsIndexContentsAndNoBrokenLink)
{
    // The book the build packed is the one the program finds beside itself.
    const wxString book = panlark::FindHelpBook(PANLARK_BINARY_DIR "/panlark");
    ASSERT_FALSE(book.empty());
    const std::map<std::string, std::string> entries = ReadZip(book);

    std::string project;
    for (const auto& [name, text] : entries)
        if (name.ends_with(".hhp"))
            project = text;
    ASSERT_FALSE(project.empty()) << "a project file";
    const std::string contents = ProjectValue(project, "Contents file");
    const std::string index = ProjectValue(project, "Index file");
    const std::string start = ProjectValue(project, "Default topic");
    for (const std::string& name : {contents, index, start, std::string(panlark::kFindRecipesHelpTopic),
                                    std::string(panlark::kNutritionHelpTopic)})
        EXPECT_TRUE(entries.count(name)) << "missing: " << name;

    // Every page the project names is in the book.
    ASSERT_NE(project.find("[FILES]"), std::string::npos);
    const std::string files = project.substr(project.find("[FILES]") + 7);
    const std::regex fileLine(R"(([^\r\n]+))");
    for (std::sregex_iterator it(files.begin(), files.end(), fileLine), end; it != end; ++it)
        EXPECT_TRUE(entries.count((*it)[1].str())) << "the project names " << (*it)[1].str();

    // The contents lead to both topics; the index has entries.
    const std::regex local(R"re(<param\s+name="Local"\s+value="([^"]*)")re", std::regex::icase);
    std::set<std::string> listed;
    const std::string& toc = entries.count(contents) ? entries.at(contents) : project;
    for (std::sregex_iterator it(toc.begin(), toc.end(), local), end; it != end; ++it)
        listed.insert((*it)[1].str());
    EXPECT_TRUE(listed.count(panlark::kFindRecipesHelpTopic));
    EXPECT_TRUE(listed.count(panlark::kNutritionHelpTopic));
    ASSERT_TRUE(entries.count(index));
    EXPECT_TRUE(std::regex_search(entries.at(index), local));

    // Every link of every page, of the contents and of the index reaches a page of the book.
    const std::regex link(R"re((?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    int links = 0;
    for (const auto& [name, text] : entries)
    {
        if (!name.ends_with(".htm") && !name.ends_with(".hhc") && !name.ends_with(".hhk"))
            continue;
        for (const std::regex* pattern : {&link, &local})
            for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
            {
                const std::string target = Resolve(name, (*it)[1].str());
                ++links;
                EXPECT_TRUE(target.empty() || entries.count(target))
                    << name << " links to " << (*it)[1].str() << ", not in the book";
            }
    }
    EXPECT_GT(links, 20);
}

} // namespace help_book_test
