#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>

namespace hostile {

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& name);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string write(const std::string& name, const std::string& bytes) const;
    // A file of the given size that holds only the tail at its end; the rest is a hole that
    // takes no disk space.
    std::string writeSparse(const std::string& name, std::uint64_t size,
                            const std::string& tail) const;

private:
    std::filesystem::path path_;
};

// While it lives, files are opened as the user nobody; a test that runs as root would otherwise
// read every file. Does nothing when not run as root.
class UnprivilegedFileAccess {
public:
    UnprivilegedFileAccess();
    ~UnprivilegedFileAccess();
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

    bool dropped() const { return dropped_; }

private:
    bool dropped_ = false;
};

// While it lives, the process may map only this many more bytes than it has mapped now; the
// soft limit it had comes back afterwards. Address space rather than a byte count, so it holds
// under AddressSanitizer too, whose shadow memory is mapped before the limit is set.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::uint64_t headroom);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit previous_{};
};

// The first block device under /dev, or an empty string.
std::string anyBlockDevice();

} // namespace hostile
