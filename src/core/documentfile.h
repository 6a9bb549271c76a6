#pragma once

#include "bytebuffer.h"

#include <string>

namespace ostrevel {

enum class ReadStatus {
    ok,
    openFailed,  // missing, not readable, or not a regular file
    outOfMemory, // the file does not fit in memory
};

struct FileContent {
    ReadStatus status = ReadStatus::openFailed;
    ByteBuffer bytes;
};

// Reads a regular file whole, by its path's exact bytes. A read error after opening ends the
// file; the file is closed before this returns.
FileContent readDocumentFile(const std::string& path);

} // namespace ostrevel
