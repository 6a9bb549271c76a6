// The runtime folder and the session bus named before Qt starts: never a folder Qt would make or
// change, never an address that makes the D-Bus library launch a bus.
#include "vcl/forms/sessionenvironment.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An address that only names a socket, so using it starts no program. The tests compare the text
// and never connect.
constexpr const char* kGivenBus = "unix:path=/given/bus";

// Folders by name under a fresh folder: "private" (0700), "open" (0755), "link" (a symbolic link
// to private), "bus" (0700 with a user bus socket), "missing" (not there).
struct Case {
    // Becomes part of the test's name through PrintTo, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // A folder name under the fresh folder, turned into a full path by Path; nullopt means the
    // variable is unset before the call.
    std::optional<std::string> givenRuntime;
    // Taken literally, not as a folder name; null means unset.
    const char* givenBus;
    std::vector<std::string> candidates;
    std::optional<std::string> runtime;
    // The address expected afterwards; null means the variable must be unset, which leaves the
    // D-Bus library to find the user bus itself.
    const char* bus;
};

// GoogleTest finds this by the type of its argument, and PrintToStringParamName uses the output as
// the test's suffix.
void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Builds the folders afresh for each case and puts the process's environment back afterwards,
// because the code under test changes it for the whole process.
class SessionEnvironmentTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ostrevel-session.XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // string then holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directory(root_ / "private");
        // Set explicitly because the mode given by create_directory depends on the umask.
        fs::permissions(root_ / "private", fs::perms::owner_all);
        fs::create_directory(root_ / "open");
        fs::permissions(root_ / "open", fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
        // The target is suitable in itself, so a case that passes over this entry shows that the
        // link is refused for being a link.
        fs::create_directory_symlink(root_ / "private", root_ / "link");
        fs::create_directory(root_ / "bus");
        fs::permissions(root_ / "bus", fs::perms::owner_all);
        MakeSocket(root_ / "bus" / "bus");
        Keep("XDG_RUNTIME_DIR");
        Keep("DBUS_SESSION_BUS_ADDRESS");
    }
    void TearDown() override {
        // A variable that was unset before is removed again rather than set to an empty value,
        // which other code could tell apart.
        for (const auto& [name, value] : kept_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        fs::remove_all(root_);
    }

    std::string Path(const std::string& name) const {
        return name.starts_with('/') ? name : (root_ / name).string();
    }

private:
    void Keep(const char* name) {
        // The pointer from getenv may become invalid once the variable is changed, so the value is
        // copied at once.
        const char* value = std::getenv(name);
        kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // bind creates the socket file, and closing the descriptor leaves it in place. Nothing listens
    // on it, so the code under test has only the file itself to go by.
    static void MakeSocket(const fs::path& path) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // copy adds no terminator; leaving out the last byte of the zeroed array keeps one there.
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }

    fs::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Sets both variables as the case says, makes the call, then reads the results back from the
// environment, which is the function's only output here.
TEST_P(SessionEnvironmentTest, namesOnlyWhatNeedsNoWriting) {
    const Case& testCase = GetParam();
    if (testCase.givenRuntime)
        setenv("XDG_RUNTIME_DIR", Path(*testCase.givenRuntime).c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    if (testCase.givenBus)
        setenv("DBUS_SESSION_BUS_ADDRESS", testCase.givenBus, 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::vector<std::string> candidates;
    for (const std::string& name : testCase.candidates)
        candidates.push_back(Path(name));

    SettleSessionEnvironment(candidates);

    const std::optional<std::string> runtime =
        testCase.runtime ? std::optional<std::string>(Path(*testCase.runtime)) : std::nullopt;
    EXPECT_EQ(Variable("XDG_RUNTIME_DIR"), runtime);
    EXPECT_EQ(Variable("DBUS_SESSION_BUS_ADDRESS"),
              testCase.bus ? std::optional<std::string>(testCase.bus) : std::nullopt);
    // Nothing made: the missing folder is still missing.
    EXPECT_FALSE(fs::exists(Path("missing")));
}

// In the first case missing does not exist, open is readable by others and link is a symbolic
// link, so private is chosen; it has no bus socket, hence kNoSessionBus. With bus chosen instead,
// the address stays unset. A suitable given folder wins over the candidates, and an unsuitable one
// is kept if no candidate fits. From a list of addresses, the parts that would start a program are
// dropped and a plain socket address remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEnvironmentTest,
    testing::Values(
        Case{"neitherGiven_firstPrivateCandidate_noBus",
             std::nullopt,
             nullptr,
             {"missing", "open", "link", "private"},
             "private",
             kNoSessionBus},
        Case{"neitherGiven_candidateWithUserBus_busLeftToTheLibrary",
             std::nullopt,
             nullptr,
             {"bus", "private"},
             "bus",
             nullptr},
        Case{"neitherGiven_noPrivateCandidate_runtimeStaysUnset",
             std::nullopt,
             nullptr,
             {"missing", "open", "relative/path"},
             std::nullopt,
             kNoSessionBus},
        Case{"privateGiven_kept", "private", nullptr, {"bus"}, "private", kNoSessionBus},
        Case{"givenWithUserBus_kept", "bus", nullptr, {"private"}, "bus", nullptr},
        Case{"missingGiven_replaced", "missing", nullptr, {"private"}, "private", kNoSessionBus},
        Case{"openGiven_replaced", "open", nullptr, {"private"}, "private", kNoSessionBus},
        Case{"unsuitableGiven_noCandidate_kept",
             "open",
             nullptr,
             {"missing"},
             "open",
             kNoSessionBus},
        Case{"busGiven_kept", "private", kGivenBus, {}, "private", kGivenBus},
        Case{"busGiven_withoutRuntime_kept", std::nullopt, kGivenBus, {}, std::nullopt, kGivenBus},
        // Addresses that would start a program count as none.
        Case{"autolaunchGiven_noBus", "private", "autolaunch:", {}, "private", kNoSessionBus},
        Case{"autolaunchGiven_userBusLeftToTheLibrary", "bus", "autolaunch:", {}, "bus", nullptr},
        Case{"autolaunchAfterAGivenBus_givenBusKept",
             "private",
             "unix:path=/given/bus;autolaunch:scope=x",
             {},
             "private",
             kGivenBus},
        Case{"commandGiven_noBus",
             "private",
             "unixexec:path=/bin/true;launchd:env=X",
             {},
             "private",
             kNoSessionBus}),
    testing::PrintToStringParamName());

} // namespace
