// Reading a job file from the host's file system.
#include "plat/input_file.h"
#include "xlinspect/inspect.h"

namespace xlinspect {

bool ParseFile(const std::string& path, std::vector<Item>* items, Error* error) {
  if (items) items->clear();
  std::string bytes, why;
  if (!plat::ReadInputFile(path, kLargestJobFile, &bytes, &why)) {
    if (error) *error = Error{0, "cannot read the job: " + why};
    return false;
  }
  return Parse(std::string_view(bytes), items, error);
}

}  // namespace xlinspect
