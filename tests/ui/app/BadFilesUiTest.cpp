// Every kind of file the program opens, given what it is not: a named pipe, a device that never
// ends, a folder, a file past its cap, an empty file, and for a recipe box a database of another
// layout, a damaged box and a box of a newer program. Each is refused or read up to its cap, with a
// message that says what happened; a file is left as it was, a pipe is not written, and the main
// window goes on answering.
#include "core/app/CmdLineArgs.h"
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/db/ADODatabase.h"
#include "core/files/FileUtils.h"
#include "core/files/ReadLimits.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxSchema.h"
#include "support/NewUserHome.h"
#include "support/ScriptedWxPrompt.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/app/SplashScreenEx.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/weakref.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestPaths.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bad_files_ui_test
{

namespace
{

using panlark::JoinPath;
using panlark::test::CTempDir;
using Answer = CUserPrompt::Answer;

// The caps, lowered so that a few kilobytes pass them.
constexpr std::size_t kCap = 4096;
constexpr panlark::CReadLimits kLimits{kCap, 1024, 2048, kCap};

std::string Repeated(const std::string& piece, std::size_t size)
{
    std::string text;
    while (text.size() <= size)
        text += piece;
    return text;
}

std::string Fixture(const char* relative)
{
    return panlark::test::ReadBytes(PANLARK_SOURCE_DIR "/tests/fixtures/" + wxString(relative));
}

enum class Bad
{
    Pipe,
    Device,
    Folder,
    OverCap,
    Empty,
    OtherSchema,
    Damaged,
    Newer,
};

const char* Name(Bad bad)
{
    static const char* const names[] = {"pipe",       "device",       "folder",  "over the cap",
                                        "zero bytes", "other schema", "damaged", "newer"};
    return names[static_cast<int>(bad)];
}

// The program's prompt, with no folder ever chosen; a message with a sound is a message like any other.
class CPrompt : public panlark::test::CScriptedWxPrompt
{
public:
    wxString BrowseForFolder(const wxString&, const wxString&) override { return CUserPrompt::NoFolder(); }
    Answer MessageWithSound(const wxString& text, const wxString& caption, const wxString&) override
    {
        return Message(text, caption, Buttons::Ok, Icon::None);
    }
};

// The bytes of a file past the cap, in each format.
std::string OverCap(const wxString& extension)
{
    if (extension == "mmf")
        return Repeated(Fixture("mealmaster/v8-mmmmm.mmf"), kCap);
    if (extension == "mxp")
        return Repeated(Fixture("mxp/all-lines.mxp"), kCap);
    if (extension == "mx2")
        return "<?xml version=\"1.0\"?>\n<mx2>\n" +
               Repeated("<RcpE name=\"Soup\"><DirS><DirT>Simmer it.</DirT></DirS></RcpE>\n", kCap) +
               "</mx2>\n";
    const std::string head = extension == "pks" ? "<SHOPPINGLIST>" : "<RECIPE><TITLE>Long Soup</TITLE>";
    return head + std::string(kCap + 1 - head.size(), ' ');
}

// A box made by the program, changed by the statements given.
void MakeBox(const wxString& path, const std::vector<const char*>& statements)
{
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(path));
    CADODatabase db;
    ASSERT_TRUE(db.Open(CADODatabase::ConnectionStringFor(path)));
    for (const char* statement : statements)
        ASSERT_EQ(db.Execute(statement), 1) << statement;
}

// The bad input of that kind at temp/name; the path.
wxString MakeBad(const CTempDir& temp, const wxString& name, Bad bad)
{
    const wxString path = temp.File(name);
    const wxString extension = wxFileName(name).GetExt();
    switch (bad)
    {
    case Bad::Pipe:
        EXPECT_EQ(mkfifo(path.fn_str(), 0600), 0);
        break;
    case Bad::Device:
        std::filesystem::create_symlink("/dev/zero", path.fn_str().data());
        break;
    case Bad::Folder:
        EXPECT_TRUE(wxFileName::Mkdir(path));
        break;
    case Bad::OverCap:
        temp.Write(name, OverCap(extension));
        break;
    case Bad::Empty:
        temp.Write(name, "");
        break;
    case Bad::OtherSchema:
    {
        CADODatabase db;
        EXPECT_TRUE(db.Create(path));
        EXPECT_EQ(db.Execute("CREATE TABLE Recipes (ID INTEGER PRIMARY KEY, Dish TEXT, Guests INTEGER)"), 1);
        EXPECT_EQ(db.Execute("CREATE INDEX Recipes_Title ON Recipes (Dish)"), 1);
        EXPECT_EQ(db.Execute("INSERT INTO Recipes (Dish, Guests) VALUES ('Paella', 6)"), 1);
        break;
    }
    case Bad::Damaged:
    {
        MakeBox(path, {"INSERT INTO Recipes (Title) VALUES ('Stew')"});
        std::string bytes = panlark::test::ReadBytes(path);
        for (size_t i = 4096; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0xA5 ^ i);
        temp.Write(name, bytes);
        break;
    }
    case Bad::Newer:
    {
        const std::string newer =
            "PRAGMA user_version = " + std::to_string(panlark::kBoxSchemaGeneration + 1);
        MakeBox(path, {"INSERT INTO Recipes (Title) VALUES ('Stew')", newer.c_str()});
        break;
    }
    }
    return path;
}

// How a kind of file reaches the program.
enum class Way
{
    Menu,    // a File menu command, the file chosen in its chooser
    Startup, // named on the command line
    Paste,   // pasted text in the screen import
};

struct Kind
{
    const char* name;
    const char* extension;
    Way way;
    int command;
    std::vector<Answer> answers; // the questions asked before the file is read
};

// What the program says of a bad input of a kind: a part of one of its messages or reports.
wxString Expected(const Kind& kind, Bad bad, const wxString& path)
{
    const wxString extension = kind.extension;
    const bool box = extension == "crb";
    switch (bad)
    {
    case Bad::Pipe:
    case Bad::Device:
        return "It is a device or a pipe, not a file; only files are read.";
    case Bad::Folder:
        // A folder in a box's place is a box that is not there: another is opened instead.
        if (box)
            return "The recipe box " + path + " was not found";
        return "It is a folder, not a file.";
    case Bad::OverCap:
        if (kind.way == Way::Paste)
            return "The pasted text is longer than 4 KB";
        if (extension == "pkx" || extension == "pks")
            return path + ": It is too large to be read: larger than 4 KB";
        return panlark::FileLimitMessage(path, kCap);
    case Bad::Empty:
        if (box)
            return path + " is not a Panlark recipe box";
        if (extension == "pks")
            return "Could not read Panlark Shopping List.";
        if (extension == "pkx")
            return "Could not read Panlark Recipe.";
        if (extension == "mx2")
            return "This file does not appear to be a valid MX2 file.";
        if (kind.way == Way::Paste)
            return "";
        return "No recipe was imported from " + wxFileName(path).GetFullName();
    case Bad::OtherSchema:
        return path + " is not a Panlark recipe box";
    case Bad::Damaged:
        return "The recipe box " + path + " is damaged";
    case Bad::Newer:
        return "The recipe box " + path + " was made by a newer version of Panlark";
    }
    return wxString();
}

// The bad inputs that apply to a kind.
std::vector<Bad> Applying(const Kind& kind)
{
    if (kind.way == Way::Paste)
        return {Bad::OverCap, Bad::Empty};
    if (wxString(kind.extension) == "crb")
        return {Bad::Pipe, Bad::Device, Bad::Folder, Bad::Empty, Bad::OtherSchema, Bad::Damaged, Bad::Newer};
    return {Bad::Pipe, Bad::Device, Bad::Folder, Bad::OverCap, Bad::Empty};
}

void PutOnClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// Every text the user was shown: the messages, and the reports' headlines and lines.
std::vector<wxString> Shown(const CPrompt& prompt)
{
    std::vector<wxString> texts = prompt.messages;
    for (const auto& report : prompt.reports)
    {
        texts.push_back(report.headline);
        texts.insert(texts.end(), report.lines.begin(), report.lines.end());
    }
    return texts;
}

wxString Lines(const std::vector<wxString>& texts)
{
    wxString lines;
    for (const wxString& text : texts)
        lines += text + "\n";
    return lines;
}

bool AnyContains(const std::vector<wxString>& texts, const wxString& part)
{
    for (const wxString& text : texts)
        if (text.Contains(part))
            return true;
    return false;
}

// Whether the window handles an event within two seconds.
bool Answers(wxWindow* window)
{
    bool answered = false;
    window->CallAfter([&answered] { answered = true; });
    return panlark::test::WaitFor([&answered] { return answered; }, 2000);
}

// The program as a new user starts it, with the caps lowered and the files given on its command
// line; its splash screen gone.
CLarderonDlg* Start(const panlark::CCommandLineFiles& files = {})
{
    auto* frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
    frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    frame->GetContext().SetReadLimits(kLimits);
    frame->SetCommandLineFiles(files);
    if (!frame->OnInitDialog())
    {
        ADD_FAILURE() << "start-up ended with " << frame->GetEndResult();
        frame->Destroy();
        return nullptr;
    }
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* splash = dynamic_cast<CSplashScreenEx*>(window))
            splash->Hide();
    panlark::test::RunEventLoop(200);
    return frame;
}

TEST(BadFiles, EveryKindOfFileRefusesWhatItIsNot)
{
    panlark::test::CNewUserHome home;
    const std::vector<Kind> kinds = {
        {"recipe box", "crb", Way::Menu, panlark::cmd::BrowseRecipeBox, {}},
        {"exchange file", "pkx", Way::Menu, panlark::cmd::ImportPkx, {}},
        {"shopping list", "pks", Way::Menu, panlark::cmd::OpenShoppingList, {}},
        {"MealMaster file", "mmf", Way::Menu, panlark::cmd::ImportMealMaster, {Answer::No}},
        {"MasterCook text", "mxp", Way::Menu, panlark::cmd::ImportMxp, {Answer::No}},
        {"MasterCook XML", "mx2", Way::Menu, panlark::cmd::ImportMx2, {Answer::No}},
        {"pasted text", "txt", Way::Paste, panlark::cmd::ImportClipboard, {}},
        {"shopping list at start-up", "pks", Way::Startup, 0, {}},
        {"recipe box at start-up", "crb", Way::Startup, 0, {}},
    };
    CTempDir temp;
    wxWeakRef<CLarderonDlg> frame(Start());
    ASSERT_TRUE(frame);
    for (const Kind& kind : kinds)
        for (const Bad bad : Applying(kind))
        {
            const wxString name =
                wxString::Format("%s-%d-%d.%s", kind.extension, static_cast<int>(&kind - kinds.data()),
                                 static_cast<int>(bad), kind.extension);
            SCOPED_TRACE(std::string(kind.name) + ", " + Name(bad));
            const wxString path = kind.way == Way::Paste ? wxString() : MakeBad(temp, name, bad);
            struct stat info = {};
            const bool file = !path.empty() && ::lstat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
            const std::size_t before = file ? std::hash<std::string>{}(panlark::test::ReadBytes(path)) : 0;

            CPrompt prompt;
            prompt.recordReportsOnly = true;
            prompt.answers.assign(kind.answers.begin(), kind.answers.end());
            // A damaged box is offered the salvage: declined here.
            if (bad == Bad::Damaged)
                prompt.answers.push_back(Answer::No);
            wxWeakRef<CLarderonDlg> started;
            CLarderonDlg* window = frame;
            if (kind.way == Way::Startup)
            {
                panlark::CCommandLineFiles files;
                (kind.extension == std::string("crb") ? files.recipeBox : files.shoppingList) = path;
                started = Start(files);
                ASSERT_TRUE(started);
                window = started;
            }
            else if (kind.way == Way::Paste)
            {
                PutOnClipboard(bad == Bad::Empty ? wxString()
                                                 : wxString(Repeated("A line of text.\n", kCap)));
                panlark::test::CModalDialogAnswers dialogs;
                dialogs.Expect("Import from Clipboard or Web Page", [](wxDialog& dialog)
                               { panlark::test::CModalDialogAnswers::Press(dialog, wxID_CANCEL); });
                panlark::test::SendCommand(*window, kind.command);
                dialogs.VerifyAllMet();
            }
            else
            {
                prompt.fileToOpen = path;
                panlark::test::SendCommand(*window, kind.command);
            }

            const wxString expected = Expected(kind, bad, path);
            const std::vector<wxString> shown = Shown(prompt);
            if (!expected.empty())
            {
                EXPECT_TRUE(AnyContains(shown, expected)) << "expected: " << expected << "\nshown:\n"
                                                          << Lines(shown);
            }
            if (file)
            {
                EXPECT_EQ(std::hash<std::string>{}(panlark::test::ReadBytes(path)), before)
                    << "the file is left as it was";
            }
            if (bad == Bad::Pipe)
            {
                // Nothing waits in the pipe, and nobody holds it open for writing.
                const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK);
                char byte = 0;
                EXPECT_EQ(::read(fd, &byte, 1), 0);
                ::close(fd);
            }
            EXPECT_TRUE(window->GetContext().RecipeBox().IsOpen()) << "the program is on a box";
            EXPECT_TRUE(Answers(window)) << "the main window answers within 2 s";
            if (started)
            {
                started->Destroy();
                panlark::test::PumpEvents(50);
            }
        }
    frame->Close();
    panlark::test::PumpEvents(100);
}

// A single recipe whose ingredient texts are longer than the box keeps them says what it cut, as the
// collections and the text imports say it: the recipe and each text.
TEST(BadFiles, ASingleRecipeFileReportsTheTextsCut)
{
    panlark::test::CNewUserHome home;
    wxWeakRef<CLarderonDlg> frame(Start());
    ASSERT_TRUE(frame);
    CRecipe recipe;
    recipe.Title = "Long Lines Stew";
    recipe.Instructions = "Stew it.";
    const wxString name(wxString('n', 60));
    const wxString measure(wxString('m', 25));
    const wxString note(wxString('p', 70));
    recipe.Ingredients.AddLine(false, "", measure, name, note, 2.0, 0, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "cup", "water", "", 1.0, 0, 0.0, -1, false);
    CTempDir temp;
    const wxString path = temp.File("stew.pkx");
    ASSERT_TRUE(WriteTextFile(recipe.ToXml(), path));

    CPrompt prompt;
    prompt.fileToOpen = path;
    panlark::test::SendCommand(*frame, panlark::cmd::ImportPkx);
    ASSERT_EQ(prompt.messages.size(), 1u);
    const wxString& told = prompt.messages[0];
    EXPECT_TRUE(told.StartsWith("** Long Lines Stew ** has been successfully imported")) << told;
    for (const wxString& cut :
         {"Long Lines Stew: the ingredient unit \"" + measure + "\" was cut to 20 characters.",
          "Long Lines Stew: the ingredient name \"" + name + "\" was cut to 50 characters.",
          "Long Lines Stew: the ingredient preparation note \"" + note + "\" was cut to 64 characters."})
        EXPECT_TRUE(told.Contains(cut)) << cut << "\n" << told;
    EXPECT_FALSE(told.Contains("water"));
    frame->Close();
    panlark::test::PumpEvents(100);
}

} // namespace

} // namespace bad_files_ui_test
