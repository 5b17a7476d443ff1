// The streams a job defines (BeginStream, ReadStream ..., EndStream), put
// back together from their pieces so that their own operators can be read.
#include "xlinspect/inspect.h"

namespace xlinspect {

// Joins the data of the ReadStream operators between a BeginStream and its EndStream into one
// definition and collects the definitions as they close. The open flag enforces the order:
// definitions cannot nest, and pieces need an open one. On failure the error carries the offset of
// the offending operator, or of the BeginStream left open, and definitions closed earlier stay in
// the output. A null streams still checks the whole sequence.
bool StreamDefinitions(const std::vector<Item>& items, std::vector<StreamDefinition>* streams, Error* error) {
  std::vector<StreamDefinition> local;
  std::vector<StreamDefinition>& out = streams ? *streams : local;
  out.clear();
  if (error) *error = Error();
  const auto fail = [&](size_t offset, std::string message) {
    if (error) *error = Error{offset, std::move(message)};
    return false;
  };
  bool open = false;
  StreamDefinition current;
  for (const Item& item : items) {
    if (item.kind != ItemKind::kOperator) continue;
    if (item.name == "BeginStream") {
      if (open) return fail(item.offset, "BeginStream inside the definition of \"" + current.name + "\"");
      std::optional<std::string> name = item.TextAttr("StreamName");
      if (!name || name->empty()) return fail(item.offset, "BeginStream without a StreamName");
      current = StreamDefinition();
      current.name = *name;
      current.offset = item.offset;
      open = true;
    } else if (item.name == "ReadStream") {
      if (!open) return fail(item.offset, "ReadStream outside a stream definition");
      current.bytes.insert(current.bytes.end(), item.data.bytes.begin(), item.data.bytes.end());
    } else if (item.name == "EndStream") {
      if (!open) return fail(item.offset, "EndStream outside a stream definition");
      // The moved-from current is not read again until BeginStream assigns a fresh one.
      out.push_back(std::move(current));
      open = false;
    }
  }
  if (open) return fail(current.offset, "the definition of \"" + current.name + "\" has no EndStream");
  return true;
}

}  // namespace xlinspect
