// Reading a file that a user names on a host program's command line.
//
// The programs read their input whole; this reader gives them the one
// bound and the one set of messages: a folder, a device or an over-long
// stream (/dev/zero) is refused with the cause rather than read without
// end.
#pragma once

#include <cstddef>
#include <string>

#include "win/types.h"

namespace plat {

// Reads the host file at `path` into *bytes, at most `limit` bytes. A
// regular file or a pipe is read; a folder, a device or a file longer
// than `limit` is refused. False with the cause in *error (without the
// path, which the caller names): "is a folder", "is not a file",
// "is larger than N bytes", or the system's reason it cannot be read.
PLAT_API bool ReadInputFile(const std::string& path, size_t limit, std::string* bytes, std::string* error);

// For a reader that keeps the file open and moves about in it: true when
// `path` is a regular file of at most `limit` bytes that can be opened for
// reading. False with the cause as above; a pipe is "is not a file" here.
PLAT_API bool CheckInputFile(const std::string& path, size_t limit, std::string* error);

}  // namespace plat
