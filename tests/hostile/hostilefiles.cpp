/*
 * Sets up difficult conditions for tests: awkward files in a folder of their own, file access
 * without root's rights, and a capped address space. The last two change the whole process from
 * constructor to destructor, so their scope should hold just the calls under test. A failed step
 * in setting them up throws through require, while their destructors ignore failures.
 */
#include "hostilefiles.h"

#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace hostile {

namespace fs = std::filesystem;

namespace {

// The user and group nobody on Debian.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

void require(bool condition, const char* what) {
    if (!condition)
        throw std::runtime_error(what);
}

// The first number in statm is the process's mapped size in pages, hence the multiplication: 1000
// pages of 4096 bytes give 4096000.
std::uint64_t mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    require(static_cast<bool>(statm), "cannot read /proc/self/statm");
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

TemporaryFolder::TemporaryFolder(const std::string& name)
    : path_(fs::temp_directory_path() / ("ostrevel-" + name + "-" + std::to_string(::getpid()))) {
    // A process id can come round again, so what an earlier run left under this name goes first.
    fs::remove_all(path_);
    fs::create_directories(path_);
    // Searchable by everyone, for the tests that open files as another user.
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports failures instead of throwing, and an exception leaving
    // a destructor would end the process.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TemporaryFolder::write(const std::string& name, const std::string& bytes) const {
    const std::string file = (path_ / name).string();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string TemporaryFolder::writeSparse(const std::string& name, std::uint64_t size,
                                         const std::string& tail) const {
    const std::string file = (path_ / name).string();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "cannot create a sparse file");
    // The tail must not be longer than size, or the unsigned offset wraps. Size 10 with a tail of
    // 3 bytes writes at offset 7.
    const bool written =
        ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
        ::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(size - tail.size())) ==
            static_cast<ssize_t>(tail.size());
    ::close(fd);
    // Checked only after the close, so that a throw does not leak the descriptor.
    require(written, "cannot write a sparse file");
    return file;
}

UnprivilegedFileAccess::UnprivilegedFileAccess() {
    if (::geteuid() != 0)
        return;
    // The group changes first, because without root as effective user the process could no longer
    // switch to it.
    require(::setegid(kNoGroup) == 0 && ::seteuid(kNobody) == 0, "cannot become nobody");
    dropped_ = true;
}

UnprivilegedFileAccess::~UnprivilegedFileAccess() {
    if (dropped_) {
        // The real user is still root, so the effective one can come back.
        [[maybe_unused]] const int user = ::seteuid(0);
        // Comes after the user, since setting the group back needs root again.
        [[maybe_unused]] const int group = ::setegid(0);
    }
}

AddressSpaceLimit::AddressSpaceLimit(std::uint64_t headroom) {
    require(::getrlimit(RLIMIT_AS, &previous_) == 0, "cannot read the address-space limit");
    rlimit limited = previous_;
    // Only the soft limit moves; the hard one stays, so the destructor can raise the soft limit
    // again without privileges.
    limited.rlim_cur = mappedBytes() + headroom;
    require(::setrlimit(RLIMIT_AS, &limited) == 0, "cannot limit the address space");
}

AddressSpaceLimit::~AddressSpaceLimit() {
    ::setrlimit(RLIMIT_AS, &previous_);
}

std::string anyBlockDevice() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev", error))
        if (entry.is_block_file(error))
            return entry.path().string();
    return {};
}

} // namespace hostile
