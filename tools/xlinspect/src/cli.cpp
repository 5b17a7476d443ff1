// The pclxlinspect command.
#include "xlinspect/cli.h"

#include "xlinspect/inspect.h"

namespace xlinspect {

int RunInspectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  FormatOptions options;
  std::string path;
  bool usage = false;
  for (const std::string& arg : args) {
    if (arg == "--offsets" || arg == "-o") {
      options.offsets = true;
    } else if (!arg.empty() && arg[0] == '-') {
      usage = true;
    } else if (path.empty()) {
      path = arg;
    } else {
      usage = true;
    }
  }
  if (usage || path.empty()) {
    err << "usage: pclxlinspect [--offsets] JOBFILE\n";
    return 2;
  }
  std::vector<Item> items;
  Error error;
  const bool ok = ParseFile(path, &items, &error);
  out << Format(items, options);
  out.flush();
  if (!ok) {
    err << "pclxlinspect: " << path << ": " << FormatError(error) << "\n";
    return 1;
  }
  // Each stream the job defines, with its own operators indented below it.
  std::vector<StreamDefinition> streams;
  if (!StreamDefinitions(items, &streams, &error)) {
    err << "pclxlinspect: " << path << ": " << FormatError(error) << "\n";
    return 1;
  }
  for (const StreamDefinition& stream : streams) {
    out << "STREAM \"" << stream.name << "\" bytes=" << stream.bytes.size() << "\n";
    std::vector<Item> inner;
    const bool read = Parse(stream.bytes, &inner, &error);
    FormatOptions nested = options;
    nested.offsets = false;
    for (const Item& item : inner) out << "  " << FormatItem(item, nested) << "\n";
    out.flush();
    if (!read) {
      err << "pclxlinspect: " << path << ": stream \"" << stream.name << "\": " << FormatError(error) << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace xlinspect
