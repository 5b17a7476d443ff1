// Bounded reading of the files named on a host program's command line.
#include "plat/input_file.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

// Opens a path, judges it by fstat on the open descriptor, so that the checks apply to the very
// file opened, and gives any refusal as a short text. One function reads the bytes of a regular
// file or FIFO up to a limit; the other only tells whether a regular file fits it. A failed read
// hands back no partial data.
bool ReadInputFile(const std::string& path, size_t limit, std::string* bytes, std::string* error) {
  bytes->clear();
  error->clear();
  // No wait on a FIFO without a writer, and no terminal taken over.
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *error = strerror(errno);
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0;
  if (!ok) {
    *error = strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    *error = "is a folder";
    ok = false;
  } else if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    *error = "is not a file";
    ok = false;
  } else if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) {
    // Leaves the error empty; the common message for both size failures is filled in after the
    // loop.
    ok = false;
  }
  if (ok) {
    if (S_ISREG(st.st_mode)) bytes->reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *error = strerror(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      // Checked per chunk because a FIFO has no size beforehand and a regular file may grow;
      // exactly limit bytes still pass.
      if (bytes->size() + static_cast<size_t>(n) > limit) {
        ok = false;
        break;
      }
      bytes->append(buffer, static_cast<size_t>(n));
    }
  }
  if (!ok && error->empty()) *error = "is larger than " + std::to_string(limit) + " bytes";
  close(fd);
  if (!ok) bytes->clear();
  return ok;
}

bool CheckInputFile(const std::string& path, size_t limit, std::string* error) {
  error->clear();
  // O_NONBLOCK lets the open of a FIFO without a writer return at once; it is then refused as not
  // a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error = strerror(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    *error = strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    *error = "is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    *error = "is not a file";
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    *error = "is larger than " + std::to_string(limit) + " bytes";
  }
  close(fd);
  // An empty text is the success signal, so each refusal above must set one.
  return error->empty();
}

}  // namespace plat
