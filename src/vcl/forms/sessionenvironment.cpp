#include "sessionenvironment.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What Qt accepts as a runtime folder without creating or changing anything: an absolute path
// to a real folder (no symbolic link) owned by the effective user with mode 0700.
bool IsPrivateFolder(const std::string& path) {
    struct stat status = {};
    return path.starts_with('/') && lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & 07777) == S_IRWXU;
}

// The user bus socket that the D-Bus library looks for in the runtime folder before it would
// launch a bus.
bool HasUserBus(const char* runtimeFolder) {
    if (runtimeFolder == nullptr)
        return false;
    const std::string socketPath = std::string(runtimeFolder) + "/bus";
    struct stat status = {};
    return lstat(socketPath.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == geteuid();
}

// The transports whose addresses make the D-Bus library start a program rather than connect:
// dbus-launch for autolaunch, any command for unixexec, the launch daemon's helper for launchd.
constexpr std::string_view kStartingTransports[] = {"autolaunch:", "unixexec:", "launchd:"};

// The addresses of a list (separated by ';') that only connect, in their order.
std::string ConnectingAddresses(std::string_view addresses) {
    std::string kept;
    while (!addresses.empty()) {
        const std::size_t end = std::min(addresses.find(';'), addresses.size());
        const std::string_view address = addresses.substr(0, end);
        const bool starts = std::any_of(
            std::begin(kStartingTransports), std::end(kStartingTransports),
            [address](std::string_view transport) { return address.starts_with(transport); });
        if (!address.empty() && !starts) {
            kept += kept.empty() ? "" : ";";
            kept += address;
        }
        addresses.remove_prefix(std::min(end + 1, addresses.size()));
    }
    return kept;
}

} // namespace

void SettleSessionEnvironment() {
    std::vector<std::string> candidates{"/run/user/" + std::to_string(geteuid())};
    if (const char* home = std::getenv("HOME"))
        candidates.emplace_back(home);
    SettleSessionEnvironment(candidates);
}

void SettleSessionEnvironment(const std::vector<std::string>& runtimeCandidates) {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given == nullptr || !IsPrivateFolder(given)) {
        const auto chosen =
            std::find_if(runtimeCandidates.cbegin(), runtimeCandidates.cend(), IsPrivateFolder);
        if (chosen != runtimeCandidates.cend())
            setenv("XDG_RUNTIME_DIR", chosen->c_str(), 1);
    }
    // An address that would start a program counts as none.
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        const std::string connecting = ConnectingAddresses(bus);
        if (connecting.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else if (connecting != bus)
            setenv("DBUS_SESSION_BUS_ADDRESS", connecting.c_str(), 1);
    }
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr &&
        !HasUserBus(std::getenv("XDG_RUNTIME_DIR")))
        setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
}
