// Writer of the layer's resource module format (see platform/base's
// resource reader for the layout). Used by the resource compiler and by
// tests that need a resource module made on the fly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rsc {

// Resource type numbers, as the module header of the platform layer names them.
constexpr uint16_t kTypeCursor = 1;
constexpr uint16_t kTypeBitmap = 2;
constexpr uint16_t kTypeIcon = 3;
constexpr uint16_t kTypeMenu = 4;
constexpr uint16_t kTypeDialog = 5;
constexpr uint16_t kTypeString = 6;
constexpr uint16_t kTypeRcData = 10;
constexpr uint16_t kTypeGroupIcon = 14;
constexpr uint16_t kTypeVersion = 16;
constexpr uint16_t kTypeManifest = 24;

// A resource type or name: a number, or a text (compared without case).
class Id {
 public:
  Id(uint16_t number) : number_(number) {}  // NOLINT: numbers are the usual case
  static Id Text(const std::u16string& text);
  bool isText() const { return isText_; }
  uint16_t number() const { return number_; }
  const std::u16string& text() const { return text_; }
  // Numbers before texts; texts by their upper-case form.
  int Compare(const Id& other) const;

 private:
  Id() = default;
  bool isText_ = false;
  uint16_t number_ = 0;
  std::u16string text_;
};

class ModuleWriter {
 public:
  // Adds one resource. False when the type, name and language are taken
  // already, or a text id is empty or longer than 65535 units.
  bool Add(const Id& type, const Id& name, uint16_t language, std::vector<uint8_t> data);
  // A string table entry: the text as UTF-16LE without a terminator.
  bool AddString(uint16_t id, const std::u16string& text, uint16_t language = 0);
  size_t count() const { return entries_.size(); }
  // The module's bytes; entries sorted by type, name and language.
  std::vector<uint8_t> Build() const;

 private:
  struct Entry {
    Id type;
    Id name;
    uint16_t language;
    std::vector<uint8_t> data;
  };
  std::vector<Entry> entries_;
};

// A C++ source that defines the two exported symbols through which a
// library or program carries `block` as its own resources.
std::string CppSourceFor(const std::vector<uint8_t>& block, const std::string& comment);

// Writes a file whole or not at all (a new file renamed over the old).
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace rsc
