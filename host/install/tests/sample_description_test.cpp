// The shipped sample description (samples/printer/OCC45.pds): the build's
// files are the compiled source, and everything in it reads back through the
// description reader: every header field, every record by ID and by
// position, option values of the types the feature table gives, constraint
// and PJL conditions the job header and the constraint checks can compare,
// and device fonts whose data holds together.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/value_access.h"
#include "ddc/compiler.h"
#include "host/install.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/heap.h"

namespace {

// The record types of the directory, in its order.
const uint16_t kRecordTypes[] = {3, 4, 5, 6, 17, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25};

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string U8(const WCHAR* s) { return s ? plat::WideToUtf8(std::u16string(s)) : std::string("<none>"); }

// The source compiled once for all tests.
struct Compiled {
  ddc::Description d;
  ddc::Output out;
  std::string error;
  bool ok = false;
};

const Compiled& Sample() {
  static const Compiled* c = [] {
    auto* r = new Compiled;
    const std::string folder = SAMPLE_PRINTER_SOURCE;
    const std::vector<uint8_t> source = ReadFile(folder + "/OCC45.pds");
    r->ok = !source.empty() && ddc::CompileToFiles(std::string(source.begin(), source.end()), "OCC45.pds", folder,
                                                   &r->out, &r->d, &r->error);
    return r;
  }();
  return *c;
}

// A record read through the reader, freed at the end.
struct Rec {
  DDD_RECORD* r = nullptr;
  Rec() = default;
  Rec(const Rec&) = delete;
  Rec& operator=(const Rec&) = delete;
  ~Rec() {
    if (r) DDD_FreeRecord(&r, -1);
  }
  DDD_RECORD** out() { return &r; }
  template <class T>
  const T* as() const {
    return reinterpret_cast<const T*>(r);
  }
};

class SampleDescription : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    const Compiled& c = Sample();
    ASSERT_TRUE(c.ok) << c.error;
    ASSERT_FALSE(c.out.linked.empty());
    ASSERT_EQ(DDD_OK, DDD_LoadFromMemory(c.out.main.data(), static_cast<DWORD>(c.out.main.size()),
                                         c.out.linked.data(), static_cast<DWORD>(c.out.linked.size()), &main_,
                                         &linked_));
  }
  void TearDown() override { DDD_ReleaseFiles(&main_, &linked_); }

  DDD_STATUS Read(uint16_t type, uint16_t id, Rec* rec, int mode = DDD_MODE_FULL) {
    return DDD_ReadRecord(mode, &main_, &linked_, type, id, 0, rec->out());
  }

  // The value type that settings of the feature are read with.
  static bool FeatureType(uint16_t feature, DM_VALUE_TYPE* type) {
    // Without buffers the lookup answers "no address", but finds the row.
    DM_VALUE_TYPE stored = 0, reported = 0;
    DM_LookupFeature(feature, &stored, &reported, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (stored == 0) return false;
    *type = reported ? reported : stored;
    return true;
  }

  // A condition's value type, value arrays resolved to their elements' type.
  BYTE ConditionType(const DDD_ITEM& item) {
    if (item.value.type != DDD_VT_ARRAY_REF) return item.value.type;
    DDD_VALUE copy = item.value;  // the reference points into the file buffer
    copy.owned = 0;
    EXPECT_EQ(DDD_OK, DDD_ResolveValueArray(&main_, &copy));
    const BYTE t = copy.type;
    DDD_FreeValue(&copy);
    return t;
  }

  DDD_READER main_ = {};
  DDD_READER linked_ = {};
};

TEST_F(SampleDescription, TheBuildInstallsTheCompiledSource) {
  const std::string bin = host::ProgramFolder();
  EXPECT_EQ(Sample().out.main, ReadFile(bin + "/OCC45.DDD")) << "rebuild the target sample_printer";
  EXPECT_EQ(Sample().out.linked, ReadFile(bin + "/" + Sample().d.linkedName));
  EXPECT_EQ(ReadFile(std::string(SAMPLE_PRINTER_SOURCE) + "/OCC45.cfg"), ReadFile(bin + "/OCC45.cfg"));
  EXPECT_EQ("OCC45.DDL", Sample().d.linkedName);
  EXPECT_EQ(0x2000u, DDD_GetFormatVersion(&main_));
}

TEST_F(SampleDescription, EveryHeaderFieldReadsBack) {
  const ddc::Description& d = Sample().d;
  for (int field = 1; field <= DDD_HEADER_FIELD_COUNT; ++field) {
    SCOPED_TRACE("field " + std::to_string(field));
    ASSERT_NE(nullptr, DDD_FindHeaderField(&main_, field));
    const ddc::FieldShape& shape = ddc::HeaderFieldShape(field);
    const ddc::HeaderField& given = d.fields[field];
    const DWORD count = DDD_GetHeaderFieldCount(&main_, field);
    if (shape.size == 0) {
      // Texts: a fixed field holds one (empty when not given).
      EXPECT_EQ(shape.count ? shape.count : given.texts.size(), count);
      for (DWORD i = 0; i < count; ++i) {
        LPWSTR text = nullptr;
        ASSERT_EQ(DDD_OK, DDD_ReadHeaderFieldText(&main_, field, i, &text)) << "element " << i;
        EXPECT_EQ(i < given.texts.size() ? given.texts[i].utf8 : std::string(), U8(text)) << "element " << i;
        GlobalFree(text);
      }
      LPWSTR past = nullptr;
      EXPECT_EQ(DDD_ERR_BAD, DDD_ReadHeaderFieldText(&main_, field, count, &past));
    } else {
      EXPECT_EQ(shape.count ? shape.count : given.numbers.size(), count);
      const uint64_t mask = shape.size >= 4 ? 0xFFFFFFFFull : (1ull << (8 * shape.size)) - 1;
      for (DWORD i = 0; i < count; ++i) {
        const uint32_t expected = i < given.numbers.size() ? static_cast<uint32_t>(given.numbers[i] & mask) : 0;
        EXPECT_EQ(expected, DDD_GetHeaderFieldValue(&main_, field, shape.size, i)) << "element " << i;
      }
    }
  }
  EXPECT_EQ(nullptr, DDD_FindHeaderField(&main_, 42));
}

TEST_F(SampleDescription, EveryRecordReadsBackByIdAndByPosition) {
  const ddc::Description& d = Sample().d;
  std::map<uint16_t, std::vector<uint16_t>> idsByType;
  for (const ddc::Record& r : d.records) {
    SCOPED_TRACE("record " + std::to_string(r.id) + " of type " + std::to_string(r.type));
    idsByType[r.type].push_back(r.id);
    Rec rec;
    ASSERT_EQ(DDD_OK, Read(r.type, r.id, &rec));
    EXPECT_EQ(r.type, rec.r->type);
    EXPECT_EQ(r.id, rec.r->id);
    EXPECT_EQ(r.linked, rec.r->fileCode != DDD_FILE_CODE_MAIN);
    Rec brief;
    EXPECT_EQ(DDD_OK, Read(r.type, r.id, &brief, DDD_MODE_BRIEF));
  }
  for (uint16_t type : kRecordTypes) {
    SCOPED_TRACE("type " + std::to_string(type));
    const std::vector<uint16_t>& ids = idsByType[type];
    ASSERT_EQ(ids.size(), DDD_GetRecordCount(&main_, type));
    for (DWORD position = 1; position <= ids.size(); ++position) {
      Rec rec;
      ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(DDD_MODE_FULL, &main_, &linked_, type, position, rec.out()));
      EXPECT_EQ(ids[position - 1], rec.r->id);
      // Options and constraints are read by position as well as by ID.
      if (type == 7 || type == 8 || type == 13 || type == 14) {
        EXPECT_EQ(position, rec.r->id);
      }
    }
    Rec past;
    EXPECT_EQ(DDD_ERR_MISSING,
              DDD_ReadRecordByIndex(DDD_MODE_FULL, &main_, &linked_, type, static_cast<DWORD>(ids.size() + 1),
                                    past.out()));
  }
  // What the sample is made of.
  EXPECT_EQ(13u, idsByType[DDD_REC_PAPER].size());
  EXPECT_EQ(6u, idsByType[DDD_REC_LIST5].size());
  EXPECT_EQ(3u, idsByType[DDD_REC_LIST6].size());
  EXPECT_EQ(2u, idsByType[DDD_REC_FONT].size());
  EXPECT_EQ(23u, idsByType[DDD_REC_PJL].size());
  EXPECT_EQ(6u, idsByType[DDD_REC_VALUE_ARRAY].size());
  EXPECT_EQ(4u, idsByType[DDD_REC_FAVORITE].size());
  EXPECT_EQ(10u, idsByType[DDD_REC_LAYER].size());
  EXPECT_EQ(8u, idsByType[DDD_REC_PICTURE].size());
}

TEST_F(SampleDescription, OptionsHoldValuesOfTheFeaturesTypes) {
  for (const ddc::Record& r : Sample().d.records) {
    if (r.type != DDD_REC_FEATURE && r.type != DDD_REC_FEATURE2) continue;
    SCOPED_TRACE("feature " + std::to_string(r.id));
    DM_VALUE_TYPE type = 0;
    // Features from 0x8000 up are the description's own lists (the presets
    // 36888), never settings: their options carry 16-bit numbers.
    if (r.id >= 0x8000) {
      type = DMT_UINT16;
    } else {
      ASSERT_TRUE(FeatureType(r.id, &type)) << "the feature table has no row for it";
    }
    Rec feature;
    ASSERT_EQ(DDD_OK, Read(r.type, r.id, &feature));
    const auto* f = feature.as<DDD_FEATURE_RECORD>();
    const DWORD count = f->options.count;
    EXPECT_NE(0, f->displayKind) << "the pages cannot show a feature of display kind 0";
    ASSERT_GT(count, 0u);
    EXPECT_GE(f->defaultOption, 1);
    EXPECT_LE(f->defaultOption, count);
    for (DWORD n = 1; n <= count; ++n) {
      Rec option;
      ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &main_, &linked_, r.type, r.id, n, option.out()));
      const auto* o = option.as<DDD_OPTION_RECORD>();
      EXPECT_EQ(type, o->value.type) << "option " << U8(o->name);
      // The record an option stands for is there.
      if (o->linkedType != 0) {
        DWORD linkedType = 0;
        Rec linked;
        EXPECT_EQ(DDD_OK, DDD_ReadLinkedRecord(DDD_MODE_BRIEF, &main_, &linked_, option.r, &linkedType, linked.out()))
            << "option " << U8(o->name);
        EXPECT_EQ(o->linkedType, linkedType);
      }
      // The constraints it names are there and concern this feature.
      for (WORD i = 0; i < o->constraints1.count; ++i) {
        Rec c;
        ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(DDD_MODE_FULL, &main_, &linked_, DDD_REC_CONSTRAINT1,
                                                o->constraints1.items[i], c.out()));
        EXPECT_EQ(r.id, c.as<DDD_CONSTRAINT_RECORD>()->condition.featureId) << "option " << U8(o->name);
      }
    }
  }
}

TEST_F(SampleDescription, ConditionsCompareValuesOfTheSettingsTypes) {
  const DWORD constraints = DDD_GetRecordCount(&main_, DDD_REC_CONSTRAINT1);
  ASSERT_GT(constraints, 0u);
  for (DWORD n = 1; n <= constraints; ++n) {
    SCOPED_TRACE("constraint " + std::to_string(n));
    Rec rec;
    ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(DDD_MODE_FULL, &main_, &linked_, DDD_REC_CONSTRAINT1, n, rec.out()));
    const auto* c = rec.as<DDD_CONSTRAINT_RECORD>();
    DM_VALUE_TYPE type = 0;
    ASSERT_TRUE(FeatureType(c->condition.featureId, &type));
    EXPECT_EQ(type, ConditionType(c->condition));
    EXPECT_NE(0, c->actionFlags & 0xFF) << "a conflict code";
    for (WORD i = 0; i < c->flaggedItems.count; ++i) {
      const DDD_ITEM& item = c->flaggedItems.items[i].item;
      ASSERT_TRUE(FeatureType(item.featureId, &type)) << "feature " << item.featureId;
      EXPECT_EQ(type, ConditionType(item)) << "feature " << item.featureId;
    }
    for (WORD i = 0; i < c->items.count; ++i) {
      ASSERT_TRUE(FeatureType(c->items.items[i].featureId, &type));
      EXPECT_EQ(type, c->items.items[i].value.type);
    }
  }

  const DWORD lines = DDD_GetRecordCount(&main_, DDD_REC_PJL);
  for (DWORD n = 1; n <= lines; ++n) {
    SCOPED_TRACE("PJL record " + std::to_string(n));
    Rec rec;
    ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(DDD_MODE_FULL, &main_, &linked_, DDD_REC_PJL, n, rec.out()));
    const auto* p = rec.as<DDD_PJL_RECORD>();
    for (WORD i = 0; i < p->conditions.count; ++i) {
      const DDD_FLAGGED_ITEM& cond = p->conditions.items[i];
      DM_VALUE_TYPE type = 0;
      ASSERT_TRUE(FeatureType(cond.item.featureId, &type));
      EXPECT_EQ(type, ConditionType(cond.item));
      EXPECT_TRUE(cond.item.code == 1 || cond.item.code == 2) << "equal or different";
      // The last condition of a line decides; any before it joins it with
      // "and" (1) or "or" (3).
      if (i + 1 == p->conditions.count) {
        EXPECT_EQ(4, cond.flag) << "the last condition ends the line's test";
      } else {
        EXPECT_TRUE(cond.flag == 1 || cond.flag == 3) << "and, or";
      }
    }
  }
}

TEST_F(SampleDescription, PjlLinesWriteInTheirOrder) {
  std::vector<std::string> names, texts;
  const DWORD lines = DDD_GetRecordCount(&main_, DDD_REC_PJL);
  ASSERT_EQ(23u, lines);
  for (DWORD n = 1; n <= lines; ++n) {
    Rec rec;
    ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(DDD_MODE_FULL, &main_, &linked_, DDD_REC_PJL, n, rec.out()));
    const auto* p = rec.as<DDD_PJL_RECORD>();
    names.push_back(U8(DDD_PjlGetName(rec.r)));
    texts.push_back(U8(DDD_PjlGetText(rec.r)));
    EXPECT_FALSE(names.back().empty()) << "a line without command text fails the header";
    if (p->featureId == 0 && names.back()[0] != '%') {
      EXPECT_FALSE(texts.back().empty()) << names.back() << ": a fixed line needs its value text";
    }
    WORD flags = 0;
    EXPECT_EQ(DDD_OK, DDD_GetRecordFlags(rec.r, &flags));
  }
  EXPECT_EQ("@PJL SET JOBATTR=", names[0]);
  EXPECT_EQ("@JOBN=", texts[0]);
  // The job type and what it needs go just before the language line.
  EXPECT_EQ("@JOBK=", texts[15]);
  EXPECT_EQ("@USID=", texts[16]);
  EXPECT_EQ("@PSCD=", texts[17]);
  // The tab paper's margin shift, when one is chosen.
  EXPECT_EQ("@TBSH=", texts[18]);
  // The fold and where it lies, when the sheets are folded.
  EXPECT_EQ("@FOLD=", texts[19]);
  EXPECT_EQ("@FLDP=", texts[20]);
  // The booklet's front cover tray, with a cover sheet.
  EXPECT_EQ("@CVTR=", texts[21]);
  EXPECT_EQ('%', names[2][0]) << "the attribute marker";
  EXPECT_EQ("@PJL ENTER LANGUAGE=", names.back());
  EXPECT_EQ("PCLXL", texts.back());
}

// A pass code or password goes into the job only in the scrambled form the
// settings keep it in.
TEST_F(SampleDescription, NoJobHeaderLineCarriesAPlainPassCode) {
  const DWORD lines = DDD_GetRecordCount(&main_, DDD_REC_PJL);
  bool scrambled = false;
  for (DWORD n = 1; n <= lines; ++n) {
    Rec rec;
    ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(DDD_MODE_FULL, &main_, &linked_, DDD_REC_PJL, n, rec.out()));
    const WORD feature = rec.as<DDD_PJL_RECORD>()->featureId;
    EXPECT_NE(5130, feature) << "the plain pass code";
    EXPECT_NE(436, feature) << "the plain password";
    EXPECT_NE(1858, feature) << "the password";
    if (feature == 5159) scrambled = true;
  }
  EXPECT_TRUE(scrambled) << "the secure job's pass code line";
  // The pages keep the pass code scrambled on this printer (device flag 30).
  EXPECT_TRUE(DDD_HasDeviceFlag(&main_, 0xFFFF0000u + 30));
}

// Each preset names a favorite record whose entries are values of the
// settings' own types, so that the preset can be applied as written.
TEST_F(SampleDescription, PresetsNameFavoritesOfTheSettingsTypes) {
  Rec feature;
  ASSERT_EQ(DDD_OK, Read(DDD_REC_FEATURE, 36888, &feature));
  const DWORD count = feature.as<DDD_FEATURE_RECORD>()->options.count;
  ASSERT_EQ(5u, count) << "four presets and the entry of the user's favorites";
  for (DWORD n = 1; n < count; ++n) {
    Rec option;
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &main_, &linked_, DDD_REC_FEATURE, 36888, n, option.out()));
    const auto* o = option.as<DDD_OPTION_RECORD>();
    SCOPED_TRACE(U8(o->name));
    EXPECT_NE(std::string::npos, U8(o->name).find('\r')) << "a name and a comment";
    uint16_t id = 0;
    std::memcpy(&id, o->value.data, 2);
    Rec preset;
    ASSERT_EQ(DDD_OK, Read(DDD_REC_FAVORITE, id, &preset));
    const DWORD entries = DDD_FavoriteGetCount(preset.r);
    ASSERT_GT(entries, 0u);
    for (DWORD e = 1; e <= entries; ++e) {
      WORD featureId = 0, size = 0;
      BYTE type = 0;
      const void* value = nullptr;
      ASSERT_EQ(DDD_OK, DDD_FavoriteGetEntry(preset.r, e, &featureId, &size, &type, &value));
      DM_VALUE_TYPE settingType = 0;
      ASSERT_TRUE(FeatureType(featureId, &settingType)) << "feature " << featureId;
      EXPECT_EQ(settingType, type) << "feature " << featureId;
    }
  }
}

TEST_F(SampleDescription, DeviceFontDataHoldsTogether) {
  const struct {
    uint16_t id;
    const char* name;
    const char* pclName;
    const char* identifier;
  } fonts[] = {{1, "Courier", "Courier         ", "0101"}, {2, "Line Printer", "LinePrinter     ", "0102"}};
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.name);
    Rec rec;
    ASSERT_EQ(DDD_OK, Read(DDD_REC_FONT, f.id, &rec));
    EXPECT_EQ(f.name, U8(DDD_GetRecordName(rec.r)));
    const BYTE* data = nullptr;
    DWORD size = 0;
    ASSERT_EQ(DDD_OK, DDD_GetFontDetail(rec.r, &data, &size));
    ASSERT_GE(size, 85u);
    auto u32 = [&](DWORD at) { return data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t(data[at + 3]) << 24; };
    auto u16 = [&](DWORD at) { return static_cast<uint16_t>(data[at] | data[at + 1] << 8); };
    EXPECT_EQ(size, u32(0)) << "the head gives the data's size";
    EXPECT_EQ(0x30, data[30]) << "fixed pitch";
    EXPECT_EQ(600, u16(31));
    EXPECT_EQ(600, u16(33));
    EXPECT_EQ(32, data[35]);
    EXPECT_EQ(255, data[36]);
    // Body offsets (from byte 6) of the names, the metrics block and the identifier.
    const DWORD names = 6 + u32(45), metrics = 6 + u32(59), identifier = 6 + u32(79);
    ASSERT_LT(names, size);
    EXPECT_EQ(std::string(f.name), reinterpret_cast<const char*>(data + names));
    const DWORD second = names + static_cast<DWORD>(std::strlen(f.name)) + 1;
    EXPECT_EQ(std::string(f.name), reinterpret_cast<const char*>(data + second));
    EXPECT_EQ(second + std::strlen(f.name) + 1, metrics);
    EXPECT_EQ(metrics + 52, identifier);
    ASSERT_EQ(identifier + 5, size);
    EXPECT_EQ(std::string(f.identifier), reinterpret_cast<const char*>(data + identifier));
    EXPECT_EQ(0u, u32(63)) << "no width table";
    EXPECT_EQ(0u, u32(71)) << "no kerning table";

    ASSERT_EQ(2u, DDD_GetEntryCount(rec.r));
    WORD entrySize = 0;
    BYTE type = 0;
    const void* value = nullptr;
    ASSERT_EQ(DDD_OK, DDD_GetEntry(rec.r, 1, &entrySize, &type, &value));
    EXPECT_EQ(DDD_VT_TEXT, type);
    EXPECT_EQ(f.pclName, U8(static_cast<const WCHAR*>(value)));
    ASSERT_EQ(DDD_OK, DDD_GetEntry(rec.r, 2, &entrySize, &type, &value));
    EXPECT_EQ(DDD_VT_UINT16, type);
    uint16_t symbolSet = 0;
    std::memcpy(&symbolSet, value, 2);
    EXPECT_EQ(629, symbolSet);
  }
  // The fax cover finds its fonts by these identifiers (header field 27).
  EXPECT_EQ(0x0101u, DDD_GetHeaderFieldValue(&main_, 27, 2, 0));
  EXPECT_EQ(0x0102u, DDD_GetHeaderFieldValue(&main_, 27, 2, 1));
}

}  // namespace
