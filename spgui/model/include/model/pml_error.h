// The description error: a malformed description file, or a printer whose
// driver information cannot be read. It carries its message and, when it
// comes from a file, the file and the line (1-based) where it was found.
#pragma once

#include <stdexcept>
#include <string>

namespace Qzpf {

class CPmlError : public std::runtime_error {
 public:
  explicit CPmlError(const std::string& message, const std::string& file = std::string(), int line = 0)
      : std::runtime_error(message), file_(file), line_(line) {}
  // The file (UTF-8 path) the error was found in, empty when none.
  const std::string& File() const { return file_; }
  // The line of that file, 0 when the error belongs to no line.
  int Line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

}  // namespace Qzpf
