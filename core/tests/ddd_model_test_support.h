// Helpers of the description model tests: a builder of small descriptions
// (features with options that link to papers), a driver folder C:\drv in
// the test's system root with the driver's own module and its resource
// module, and models that close themselves.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../src/util_internal.h"
#include "core/admin_settings.h"
#include "core/ddd_model.h"
#include "core/util.h"
#include "ddc/writer.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/module.h"

namespace model_test {

inline std::string U8(const WCHAR* s) { return s ? plat::WideToUtf8(std::u16string(s)) : std::string("<null>"); }

// Writes bytes to a path of the layer.
inline void PutFile(const std::u16string& path, const std::vector<uint8_t>& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f) << U8(path.c_str());
  DWORD written = 0;
  ASSERT_TRUE(bytes.empty() || WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(f);
}

inline void PutText(const std::u16string& path, const std::string& text) {
  PutFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// A resource module holding string resources only, in the layer's format:
// a 16-byte header, 20-byte directory entries, the texts as UTF-16LE.
inline std::vector<uint8_t> StringModule(const std::map<uint16_t, std::u16string>& strings) {
  std::vector<uint8_t> bytes(16 + 20 * strings.size());
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  const uint8_t magic[8] = {'P', 'C', 'L', 'R', 'S', 'R', 'C', 1};
  for (int i = 0; i < 8; ++i) bytes[i] = magic[i];
  put32(8, static_cast<uint32_t>(strings.size()));
  size_t n = 0;
  for (const auto& s : strings) {
    const size_t at = 16 + 20 * n++;
    const size_t offset = bytes.size();
    put32(at, 6);
    put32(at + 4, s.first);
    put32(at + 12, static_cast<uint32_t>(offset));
    put32(at + 16, static_cast<uint32_t>(s.second.size() * 2));
    for (char16_t c : s.second) {
      bytes.push_back(static_cast<uint8_t>(c));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  return bytes;
}

// An option of a feature being built.
struct Opt {
  std::string name;
  ddc::Value value;
  uint16_t linkedType = 0;
  uint16_t linkedId = 0;
  uint16_t iconId = 0;
};

// Builds descriptions record by record. Option records are numbered so
// that their IDs equal their index positions; size pair records go into the
// linked file "testmodel.dat", so that papers are read through both files.
class Builder {
 public:
  ddc::Description d;

  Builder() {
    d.description = "Test description";
    d.model = "Test Model";
    d.linkedName = "testmodel.dat";
    d.formatVersion = 0x2000;
    Size(0, 0);  // so that the linked file always exists
  }

  uint16_t Size(uint16_t w, uint16_t l, uint16_t w2 = 0, uint16_t l2 = 0) {
    ddc::SizeRecord s;
    s.first = {w, l};
    s.second = {w2, l2};
    const uint16_t id = nextSize_++;
    Add(DDD_REC_SIZE, id, s, true);
    return id;
  }

  // A paper record of that code and size (slot 1), with margins and a
  // printable area.
  void Paper(uint16_t code, const std::string& name, uint16_t w, uint16_t l) {
    ddc::PaperRecord p;
    p.name = name;
    p.slot1 = Size(w, l, w + 1, l + 1);
    p.slot2 = Size(40, 50, 40, 50);
    p.slot3 = Size(w - 80, l - 100);
    p.mediaCode = code;
    Add(DDD_REC_PAPER, code, p);
  }

  // A feature record of `type` (3 or 4) and its options.
  void Feature(uint16_t type, uint16_t id, const std::string& name, uint16_t defaultOption,
               const std::vector<Opt>& options, uint16_t iconId = 0) {
    ddc::FeatureRecord f;
    f.name = name;
    f.displayKind = 2;
    f.defaultOption = defaultOption;
    f.iconId = iconId;
    const uint16_t optionType = type == DDD_REC_FEATURE2 ? DDD_REC_OPTION2 : DDD_REC_OPTION;
    uint16_t& next = optionType == DDD_REC_OPTION2 ? nextOption13_ : nextOption14_;
    for (const Opt& o : options) {
      ddc::OptionRecord r;
      r.name = o.name;
      r.linkedType = o.linkedType;
      r.linkedId = o.linkedId;
      r.value = o.value;
      r.iconId = o.iconId;
      const uint16_t optionId = next++;
      f.options.push_back(optionId);
      Add(optionType, optionId, r);
    }
    Add(type, id, f);
  }

  // A type-4 feature whose options are papers: option n has the value
  // codes[n] (16-bit) and links to the paper of that code.
  void PaperFeature(uint16_t id, uint16_t defaultOption, const std::vector<uint16_t>& codes) {
    std::vector<Opt> options;
    for (uint16_t code : codes) options.push_back({"opt" + std::to_string(code), ddc::Value::Uint16(code), 10, code});
    Feature(DDD_REC_FEATURE, id, "Paper feature", defaultOption, options);
  }

  template <class Body>
  void Add(uint16_t type, uint16_t id, const Body& body, bool linked = false) {
    ddc::Record r;
    r.type = type;
    r.id = id;
    r.linked = linked;
    r.body = body;
    d.records.push_back(r);
  }

  void Flags(uint32_t low, uint32_t high = 0) {
    d.fields[26].numbers = {low};
    d.fields[39].numbers = {high};
  }

  ddc::Output Write() const {
    ddc::Output out;
    std::string error;
    EXPECT_TRUE(ddc::Write(d, &out, &error)) << error;
    return out;
  }

 private:
  uint16_t nextSize_ = 1;
  uint16_t nextOption13_ = 1;
  uint16_t nextOption14_ = 1;
};

// A model that is closed at the end.
struct Model {
  DDD_MODEL* m = nullptr;
  Model() = default;
  explicit Model(DDD_MODEL* model) : m(model) {}
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;
  ~Model() { Reset(); }
  void Reset() {
    if (m) DDD_CloseModel(m);
    m = nullptr;
  }
  DDD_READER* main() const { return m->mainReader; }
  DDD_READER* linked() const { return m->linkedReader; }
  DDD_MODEL* operator->() const { return m; }
};

// The driver folder C:\drv with the driver's own module (naming the
// resource module res.rsb) and the description files.
class ModelTest : public pcltest::SysRootTest {
 protected:
  static constexpr const char16_t* kFolder = u"C:\\drv";
  static constexpr const char16_t* kDataFile = u"C:\\drv\\testmodel.ddd";
  static constexpr const char16_t* kSettingsFile = u"C:\\drv\\testmodel.cfg";

  void SetUp() override {
    core_util::ResetProcessState();
    ASSERT_TRUE(CreateDirectoryW(kFolder, nullptr));
    PutFile(u"C:\\drv\\own.rsb", StringModule({{UTIL_IDS_RESOURCE_MODULE, u"res.rsb"}}));
    own_ = LoadLibraryExW(u"C:\\drv\\own.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
  }

  void TearDown() override {
    core_util::ResetProcessState();
    UTIL_SetModuleHandle(nullptr);
    if (own_) FreeLibrary(own_);
  }

  void ResourceStrings(const std::map<uint16_t, std::u16string>& strings) {
    PutFile(u"C:\\drv\\res.rsb", StringModule(strings));
  }

  // Writes the description (and its linked file) into the driver folder.
  void Install(const Builder& b, const std::u16string& path = kDataFile) {
    const ddc::Output out = b.Write();
    PutFile(path, out.main);
    if (!out.linked.empty()) PutFile(std::u16string(kFolder) + u"\\" + plat::Utf8ToWide(b.d.linkedName), out.linked);
  }

  DDD_MODEL* Open(const Builder& b) {
    Install(b);
    return DDD_OpenModelFromPath(kDataFile);
  }

  HMODULE own_ = nullptr;
};

}  // namespace model_test
