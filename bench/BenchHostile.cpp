
// bench_hostile [--size MB] [--keep FOLDER] [FORMAT...]: for each reader, writes a file of SIZE
// megabytes (100 by default) that is one recipe with one field filling it, imports it into a new
// recipe box in a process of its own, and prints how long the import took, that process's peak
// resident memory, and how the recipe came out (stored, or refused with the import's words, each
// message cut to 160 characters here). The formats: mmf (MealMaster, a direction line), mxp
// (MasterCook text, a direction line), mx2 (MasterCook XML, the title attribute, as
// <RcpE name="Long xxx...">), pkx (an exchange file of one recipe, its title), pkx-collection
// (a PKX collection, its first recipe's title) and text (the program's own recipe text, a direction
// line); all of them when none is named. The files go to a temporary folder, removed afterwards,
// or are kept in FOLDER.
//
// bench_hostile --import FORMAT FILE: one import, as the benchmark runs it in its own process.

#include "core/app/AppContext.h"
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/MealMasterImport.h"
#include "core/exchange/RecipeTextReader.h"
#include "core/recipebox/BoxSchema.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/FillRow.h"

#include "BoxTakenWhole.h"
#include "Figures.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

const char* const kFormats[] = {"mmf", "mxp", "mx2", "pkx", "pkx-collection", "text"};

void Say(const wxString& text)
{
    std::printf("    %s\n", text.Left(160).utf8_str().data());
}

// Every message and report line, printed.
class CPrintingPrompt : public CSilentPrompt
{
public:
    Answer Message(const wxString& text, const wxString& caption, Buttons buttons, Icon icon) override
    {
        Say(text);
        return CSilentPrompt::Message(text, caption, buttons, icon);
    }
};

// Writes the file a piece at a time: the benchmark's own memory stays out of the figures.
void WriteFile(const std::string& path, const std::string& head, std::size_t fieldBytes,
               const std::string& tail)
{
    std::ofstream out(path, std::ios::binary);
    out << head << "Long ";
    const std::string piece(1 << 20, 'x');
    for (std::size_t written = 0; written < fieldBytes; written += piece.size())
        out.write(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), fieldBytes - written)));
    out << tail;
}

void WriteFormat(const std::string& format, const std::string& path, std::size_t bytes)
{
    const std::string mealMaster =
        "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n      Title: Long Soup\r\n"
        " Categories: Soups\r\n      Yield: 4 servings\r\n\r\n      2 c  water\r\n\r\n  ";
    const std::string masterCook = "*  Exported from  MasterCook  *\r\n\r\n                Long Soup\r\n\r\n"
                                   "Recipe By     : \r\nServing Size  : 4     Preparation Time :0:45\r\n"
                                   "Categories    : Soups\r\n\r\n"
                                   "  Amount  Measure       Ingredient -- Preparation Method\r\n"
                                   "--------  ------------  --------------------------------\r\n"
                                   "   2      cups          water\r\n\r\n";
    const std::string ownText = "-= Exported from Panlark =-\r\n\r\n                 Long Soup\r\n\r\n"
                                "-= Ingredients =-\r\n2 cups water\r\n\r\n-= Instructions =-\r\n";
    if (format == "mmf")
        WriteFile(path, mealMaster, bytes, "\r\n\r\nMMMMM\r\n");
    else if (format == "mxp")
        WriteFile(path, masterCook, bytes,
                  "\r\n\r\n                   - - - - - - - - - - - - - - - - - - \r\n");
    else if (format == "mx2")
        WriteFile(path, "<?xml version=\"1.0\"?>\r\n<mx2>\r\n<RcpE name=\"", bytes,
                  "\"><IngR name=\"water\" unit=\"cups\" qty=\"2\"/></RcpE>\r\n</mx2>\r\n");
    else if (format == "pkx")
        WriteFile(path, "<RECIPE>\r\n<TITLE>", bytes,
                  "</TITLE>\r\n<INSTRUCTIONS>Simmer.</INSTRUCTIONS>\r\n</RECIPE>\r\n");
    else if (format == "pkx-collection")
        WriteFile(path, "<PKX>\r\n<RECIPE>\r\n<TITLE>", bytes,
                  "</TITLE>\r\n<INSTRUCTIONS>Simmer.</INSTRUCTIONS>\r\n</RECIPE>\r\n</PKX>\r\n");
    else
        WriteFile(path, ownText, bytes, "\r\n\r\n");
}

// One import into a new box beside the file.
int ImportOne(const std::string& format, const std::string& file)
{
    wxInitializer wx;
    CPrintingPrompt prompt;
    CUserPrompt::Install(&prompt);
    const wxString boxPath = wxString::FromUTF8(file + ".crb");
    wxString error;
    if (!panlark::CreateRecipeBoxFile(boxPath, &error))
    {
        std::fprintf(stderr, "no box: %s\n", error.utf8_str().data());
        return 1;
    }
    CAppContext context(&prompt);
    CRecipeDB& box = context.RecipeBox();
    box.SetDatabasePath(boxPath);
    if (!box.Open(box.GetConnectionString()))
    {
        std::fprintf(stderr, "no box: %s\n", box.GetLastErrorText().utf8_str().data());
        return 1;
    }
    // Imported into as the program imports into the box the window works on, once it is known whole.
    if (!bench::CheckAndTakeAsWhole(box, "bench_hostile"))
        return 1;
    const wxString path = wxString::FromUTF8(file);
    const Clock::time_point start = Clock::now();
    if (format == "pkx" || format == "pkx-collection")
        CImportCommands(context).ImportSingleRecipeFile(path, false);
    else
    {
        panlark::CImportProgress progress(prompt);
        const panlark::CFillRows measures;
        if (format == "mmf")
            panlark::ImportMealMaster(box, path, progress, prompt);
        else if (format == "mxp")
            panlark::ImportMasterCookText(box, path, progress, prompt, measures);
        else if (format == "mx2")
            panlark::ImportMasterCookXmlFile(box, path, progress, prompt);
        else
            panlark::ImportExportedText(box, path, progress, prompt, measures);
        for (const wxString& message : progress.Messages())
            Say(message);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("    stored: %d recipe(s), longest title %d, longest instructions %d characters\n",
                box.GetScalarInt("SELECT count(*) FROM Recipes"),
                box.GetScalarInt("SELECT coalesce(max(length(Title)), 0) FROM Recipes"),
                box.GetScalarInt("SELECT coalesce(max(length(Instructions)), 0) FROM Recipes"));
    std::printf("    import: %s\n", bench::TimeText(seconds).c_str());
    box.Close();
    CUserPrompt::Install(nullptr);
    return 0;
}

// Runs one import in a process of its own: its peak resident memory is the import's.
bool RunImport(const char* self, const std::string& format, const std::string& file)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0)
    {
        execl("/proc/self/exe", self, "--import", format.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const Clock::time_point start = Clock::now();
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return false;
    std::printf("    process: %s, peak resident memory %.1f MiB, exit %d\n",
                bench::TimeText(std::chrono::duration<double>(Clock::now() - start).count()).c_str(),
                usage.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--import") == 0)
        return ImportOne(argv[2], argv[3]);

    std::size_t megabytes = 100;
    std::string keep;
    std::vector<std::string> formats;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            megabytes = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc)
            keep = argv[++i];
        else
            formats.push_back(argv[i]);
    }
    if (formats.empty())
        formats.assign(std::begin(kFormats), std::end(kFormats));

    namespace fs = std::filesystem;
    const fs::path folder = keep.empty()
                                ? fs::temp_directory_path() / ("bench-hostile-" + std::to_string(getpid()))
                                : fs::path(keep);
    fs::create_directories(folder);
    bool ok = true;
    for (const std::string& format : formats)
    {
        const std::string file = (folder / ("long." + format)).string();
        WriteFormat(format, file, megabytes << 20);
        std::printf("%s: %zu MB, one field of %zu MB\n", format.c_str(),
                    static_cast<std::size_t>(fs::file_size(file) >> 20), megabytes);
        ok = RunImport(argv[0], format, file) && ok;
        if (keep.empty())
            fs::remove(file);
        fs::remove(file + ".crb");
    }
    if (keep.empty())
        fs::remove_all(folder);
    return ok ? 0 : 1;
}
