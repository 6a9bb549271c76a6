#include "Unit1.h"
#include "Unit2.h"
#include "displaycheck.h"
#include "vcl/forms/sessionenvironment.h"
#include "vcl/forms/tapplication.h"
#include "vcl/registration/controlclasses.h"
#include "vcl/richedit/reading/memorygiveback.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The exit code when no display can be reached, as when a window cannot be created.
constexpr int kNoDisplayExitCode = 1;

} // namespace

int main(int argc, char** argv) {
    // Before Qt reads the environment.
    SettleSessionEnvironment();
    // Qt would abort; a desktop program without a display says so in one line.
    if (const auto unreachable = UnreachableDisplay()) {
        std::fprintf(stderr, "ostrevel: %s\n", unreachable->c_str());
        return kNoDisplayExitCode;
    }
    // Every argument belongs to the document path. Qt is handed the program's name alone, so a
    // word of a file name such as -platform, -reverse or -stylesheet never changes how the
    // program runs; the display comes from the environment, as for every Qt program.
    std::vector<std::string> arguments;
    if (argc > 1)
        arguments.assign(argv + 1, argv + argc);
    // A process may be started with no argument vector at all.
    char fallbackName[] = "ostrevel";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    // Made first, so it ends last: the program's end waits for the documents' memory it gives
    // back, which is over sooner than the system's own end of the process would take it.
    vcl::MemoryGiveBack givingBackMemory;
    vcl::TApplication application(qtArgc, qtArgv, std::move(arguments), vcl::controlClasses());

    application.Initialize();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.EndProcessWithRun();
    return application.Run();
}
