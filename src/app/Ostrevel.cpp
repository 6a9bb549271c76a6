#include "Unit1.h"
#include "Unit2.h"
#include "sessionenvironment.h"
#include "vcl/tapplication.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Before Qt reads the environment.
    SettleSessionEnvironment();
    // Every argument belongs to the document path: taken before Qt removes its own options
    // (-style, -platform, ...) from argv.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    vcl::TApplication application(argc, argv, std::move(arguments));

    application.Initialize();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    return application.Run();
}
