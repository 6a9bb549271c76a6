#include "headlessapplication.h"

#include "vcl/forms/sessionenvironment.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace thumbnailer {

namespace {

// What a session may name that would have Qt load plugins reading the desktop's settings (a
// platform theme) or opening its devices (input plugins).
constexpr std::array kSessionPlugins = {"QT_QPA_PLATFORMTHEME", "QT_QPA_GENERIC_PLUGINS"};

// Qt falls back to a folder it makes in the temporary folder when the session names no private
// runtime folder; nothing can ever be made in this one, so Qt makes none and goes on without.
constexpr const char* kNoTemporaryFolder = "/dev/null";

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

// The folders that may serve as Qt's runtime folder, in order: the session's own, the output's,
// the home folder.
std::vector<std::string> runtimeCandidates(const std::string& outputFolder) {
    std::vector<std::string> candidates{"/run/user/" + std::to_string(::geteuid())};
    std::error_code error;
    std::filesystem::path output =
        std::filesystem::absolute(outputFolder, error).lexically_normal();
    if (!output.has_filename())
        output = output.parent_path();
    if (!error)
        candidates.push_back(output.string());
    if (const char* home = std::getenv("HOME"))
        candidates.emplace_back(home);
    return candidates;
}

} // namespace

HeadlessApplication::HeadlessApplication(std::string programName, const std::string& outputFolder)
    : programName_(std::move(programName)) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const char* plugins : kSessionPlugins)
        ::unsetenv(plugins);
    SettleSessionEnvironment(runtimeCandidates(outputFolder));
    FcConfigEnableHome(FcFalse);

    // Qt looks for its runtime folder once, while the application is made.
    const std::optional<std::string> temporaryFolder = variable("TMPDIR");
    ::setenv("TMPDIR", kNoTemporaryFolder, 1);
    argv_ = {programName_.data(), nullptr};
    application_ = std::make_unique<QGuiApplication>(argc_, argv_.data());
    restore("TMPDIR", temporaryFolder);
    // The platform's plugin is loaded; no other is needed, as the PNG writer is Qt's own, and
    // looking through the image format plugins would cost a tenth of a thumbnail's time.
    QCoreApplication::setLibraryPaths({});
}

HeadlessApplication::~HeadlessApplication() = default;

} // namespace thumbnailer
