#pragma once

#include <string>
#include <vector>

// Settles the two parts of the environment that would otherwise make Qt write a folder or start
// programs, before the application object exists:
// - XDG_RUNTIME_DIR: Qt looks into it at start-up and, when it is missing or not a private
//   folder, makes one under the temporary folder. A given private folder is kept; otherwise the
//   first private one of the candidates (existing, a real folder, ours, mode 0700) is named.
// - DBUS_SESSION_BUS_ADDRESS: with no bus named, the D-Bus library runs dbus-launch, whose bus
//   daemon outlives the program. A user bus socket in the runtime folder is what the library
//   finds by itself; with none, an address that never answers is named, and accessibility then
//   has no bus. A bus that is named is kept, but for addresses that would start a program
//   (autolaunch:, unixexec:, launchd:), which count as none.
void SettleSessionEnvironment();

// The address that never answers: connecting to a path that is never a socket fails at once, and
// the D-Bus library tries nothing else once an address is named.
inline constexpr const char* kNoSessionBus = "unix:path=/dev/null";
// The same with the runtime folder candidates in order (the user's folder under /run/user, then
// the home folder, for the program).
void SettleSessionEnvironment(const std::vector<std::string>& runtimeCandidates);
