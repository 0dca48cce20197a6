// Two copies of the program on one data folder: this test program runs one (the real start-up, in
// its own window), and starts the program built in this tree as the other, with the same home and
// display.
#include "core/app/DataFolderClaim.h"
#include "core/files/FileUtils.h"
#include "core/settings/ApplicationSettings.h"
#include "support/NewUserHome.h"
#include "support/ProgramProcess.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestPaths.h"
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace running_copy_ui_test
{

using panlark::JoinPath;
using panlark::test::CNewUserHome;
using panlark::test::CScriptedPrompt;
using panlark::test::StartProgram;
using panlark::test::WaitFor;
using panlark::test::WaitForEnd;
using Answer = CUserPrompt::Answer;

namespace
{

// The default data folder's box of that name, made as a copy of the first box.
wxString AddBox(CLarderonDlg& frame, const wxString& name)
{
    const wxString first = frame.GetContext().RecipeBox().GetDatabasePath();
    const wxString folder = JoinPath(frame.GetContext().Settings().GetRecipeBoxFolder(), name);
    EXPECT_TRUE(wxFileName::Mkdir(JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString path = JoinPath(folder, name + ".crb");
    EXPECT_TRUE(wxCopyFile(first, path));
    return path;
}

// Where the program claims the data folder of a new user.
wxString AddressOfTheDataFolder()
{
    return JoinPath(panlark::PrivateChannelFolder(),
                    panlark::CDataFolderClaim::ChannelName(CApplicationSettings::GetDefaultDataFolder()) +
                        ".sock");
}

// Whether a copy of the program holds the lock in the data folder, as the system lists the locks
// held (seen without taking it, which would keep that copy from its own).
bool FolderLockHeld(const wxString& dataFolder)
{
    struct stat status = {};
    if (stat(JoinPath(dataFolder, panlark::CDataFolderClaim::kFolderLockName).fn_str(), &status) != 0)
        return false;
    char file[64];
    std::snprintf(file, sizeof file, " %02x:%02x:%lu ", major(status.st_dev), minor(status.st_dev),
                  static_cast<unsigned long>(status.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
        if (line.find(file) != std::string::npos)
            return true;
    return false;
}

// The session's runtime folder for the length of a test: set to a folder, or unset (nullopt).
class CRuntimeFolder
{
public:
    CRuntimeFolder()
    {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old)
            m_saved = old;
    }
    ~CRuntimeFolder() { Set(m_saved); }
    CRuntimeFolder(const CRuntimeFolder&) = delete;
    CRuntimeFolder& operator=(const CRuntimeFolder&) = delete;

    void Set(const std::optional<std::string>& folder)
    {
        if (folder)
            setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> m_saved;
};

} // namespace

// Two starts on one data folder from sessions of their own (another runtime folder, or none at
// all), so that the second cannot hand anything to the first: the first runs on, the second says
// that Panlark already runs there and ends. Once the first has gone, a start from the other
// session runs.
TEST(CopiesAreWhole, AStartFromAnotherSessionSaysPanlarkRunsThereAndEnds)
{
    CNewUserHome home;
    CRuntimeFolder runtime;
    const std::string sessionA = home.File("run-a").utf8_string(),
                      sessionB = home.File("run-b").utf8_string();
    for (const std::string& folder : {sessionA, sessionB})
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const wxString dataFolder = CApplicationSettings::GetDefaultDataFolder();

    runtime.Set(sessionA);
    const pid_t first = StartProgram({});
    ASSERT_TRUE(WaitFor([&] { return wxFileName::Exists(AddressOfTheDataFolder()); }, 60000))
        << "the first copy listens";
    // Its first start makes the data folder, and then holds it.
    EXPECT_TRUE(WaitFor([&] { return FolderLockHeld(dataFolder); }, 60000));

    CScriptedPrompt prompt;
    for (const std::optional<std::string>& session :
         {std::optional<std::string>(sessionB), std::optional<std::string>()})
    {
        SCOPED_TRACE(session ? "another runtime folder" : "no runtime folder");
        runtime.Set(session);
        prompt.ExpectMessage(Answer::Ok, "Panlark is already running with your recipes in " + dataFolder +
                                             ", started from another session");
        wxWeakRef<CLarderonDlg> frame(new CLarderonDlg(CLarderonDlg::Build::BehindSplash));
        frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
        EXPECT_FALSE(frame->OnInitDialog()) << "this start ends";
        EXPECT_EQ(frame->GetEndResult(), 0);
        EXPECT_FALSE(frame->IsShown());
        frame->Destroy();
        panlark::test::PumpEvents(100);
        prompt.VerifyAllMet();
        int status = 0;
        EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first copy runs on";
    }

    ASSERT_EQ(kill(first, SIGKILL), 0);
    int status = 0;
    waitpid(first, &status, 0);
    runtime.Set(sessionB);
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame) << "the claim went with the copy that held it";
    EXPECT_TRUE(FolderLockHeld(dataFolder));
    frame->Destroy();
    panlark::test::PumpEvents(50);
}

// A second start on the data folder the program runs on opens no second copy: it hands its box
// file to the copy that runs, which opens it, and ends at once.
TEST(NothingLostAtTheEdges, ASecondStartHandsItsFileToTheCopyThatRuns)
{
    CNewUserHome home;
    CScriptedPrompt prompt; // the running copy asks nothing
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame);
    const wxString family = AddBox(*frame, "Family");

    EXPECT_EQ(WaitForEnd(StartProgram({family.utf8_string()})), 0) << "the second start ends on its own";
    EXPECT_TRUE(WaitFor([&] { return frame->GetContext().RecipeBox().GetDatabasePath() == family; }))
        << "the running copy opens the box handed to it";
    EXPECT_EQ(frame->GetTitle(), "Panlark [ Family.crb ]");
    EXPECT_TRUE(frame->IsShown());

    // A start with no file only brings the running copy forward.
    EXPECT_EQ(WaitForEnd(StartProgram({})), 0);
    panlark::test::PumpEvents(200);
    EXPECT_EQ(frame->GetContext().RecipeBox().GetDatabasePath(), family);
    frame->Destroy();
    panlark::test::PumpEvents(50);
}

// A copy killed while it ran leaves its claim behind: the next start takes it over and runs, and
// later starts hand their files to it.
TEST(NothingLostAtTheEdges, TheClaimOfAKilledCopyIsTakenOver)
{
    CNewUserHome home;
    const pid_t killed = StartProgram({});
    const wxString address = AddressOfTheDataFolder();
    ASSERT_TRUE(WaitFor([&] { return wxFileName::Exists(address); }, 60000)) << "the first copy listens";
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    int status = 0;
    waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(wxFileName::Exists(address)) << "it left its address behind";

    CScriptedPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame) << "this copy runs";
    const wxString family = AddBox(*frame, "Family");
    EXPECT_EQ(WaitForEnd(StartProgram({family.utf8_string()})), 0);
    EXPECT_TRUE(WaitFor([&] { return frame->GetContext().RecipeBox().GetDatabasePath() == family; }));
    frame->Destroy();
    panlark::test::PumpEvents(50);
}

} // namespace running_copy_ui_test
