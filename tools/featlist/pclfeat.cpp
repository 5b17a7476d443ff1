// pclfeat: lists the driver's feature descriptor table, or the settings held
// in a saved device mode.
//
//   pclfeat                      every feature: group, ID, area, offset, types, size
//   pclfeat DEVMODE [SECOND]     every feature's value in a device mode file
//                                (5,872 or 1,604 bytes) and, when given, a
//                                second settings buffer file (5,452 bytes)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "plat/input_file.h"

namespace {

// Prints the feature table, or the values of the features in saved settings files, one feature a
// line. Both listings walk the groups and ask DM_GetGroupFeatureId for entry 0, 1, 2 and so on
// until it returns 0. ListValues first loads its files through ReadFile and checks their sizes,
// because DM_GetValue receives bare pointers without lengths. main chooses the listing by the
// number of arguments and passes its result on as the exit status.
const char* AreaName(DM_AREA area) {
  switch (area) {
    case DM_AREA_DEVMODE: return "devmode";
    case DM_AREA_EXTENSION: return "extension";
    case DM_AREA_SECOND: return "second";
    default: return "?";
  }
}

// Reads a settings file of at most `limit` bytes; false with "PATH: cause"
// on stderr.
bool ReadFile(const char* path, size_t limit, std::vector<uint8_t>* bytes) {
  std::string text, why;
  if (!plat::ReadInputFile(path, limit, &text, &why)) {
    std::fprintf(stderr, "pclfeat: %s: cannot read it: %s\n", path, why.c_str());
    return false;
  }
  bytes->assign(text.begin(), text.end());
  return true;
}

// A wide text of the layer as printable UTF-8 (non-ASCII as \uXXXX).
std::string Printable(const uint8_t* text, uint32_t maxBytes) {
  std::string out;
  // The length is in bytes and only whole pairs are read, so an odd last byte is ignored: with 5
  // bytes the units at 0 and 2 count.
  for (uint32_t i = 0; i + 1 < maxBytes; i += 2) {
    unsigned unit = text[i] | (text[i + 1] << 8);
    // The length is an upper bound; the text may end earlier at a zero unit.
    if (unit == 0) break;
    if (unit >= 0x20 && unit < 0x7f) {
      out += static_cast<char>(unit);
    } else {
      // Room for the six characters of the escape and the closing zero; a unit has at most four
      // hex digits.
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04X", unit);
      out += esc;
    }
  }
  return out;
}

int ListTable() {
  std::printf("%-5s %-6s %-9s %7s %6s %8s %5s\n", "group", "id", "area", "offset", "type", "reported", "size");
  unsigned rows = 0;
  for (unsigned group = 0; group < DM_RANGE_COUNT; ++group) {
    for (unsigned n = 0;; ++n) {
      DM_FEATURE_ID id = DM_GetGroupFeatureId(group, n);
      if (id == 0) break;
      DM_VALUE_TYPE type = 0, reported = 0;
      uint32_t width = 0, size = 0;
      uint64_t offset = 0;
      DM_AREA area = 0;
      // The null arguments are results this listing has no column for.
      DM_LookupFeature(id, &type, &reported, &width, &size, nullptr, nullptr, nullptr, &offset, &area);
      std::printf("%-5u %-6u %-9s %7llu %6u %8u %5u\n", group, id, AreaName(area),
                  static_cast<unsigned long long>(offset), type, reported, size);
      ++rows;
    }
  }
  std::printf("%u features\n", rows);
  return 0;
}

int ListValues(const char* devmodePath, const char* secondPath) {
  std::vector<uint8_t> devmode, second;
  if (!ReadFile(devmodePath, DM_FULL_SIZE, &devmode)) return 1;
  // Two sizes are valid, and the shorter file lacks the extension area. The read limit above is
  // the larger of the two.
  if (devmode.size() != DM_FULL_SIZE && devmode.size() != DM_AREA0_SIZE) {
    std::fprintf(stderr, "pclfeat: %s: holds %zu bytes; a device mode has %u or %u\n", devmodePath,
                 devmode.size(), DM_AREA0_SIZE, DM_FULL_SIZE);
    return 1;
  }
  const bool full = devmode.size() == DM_FULL_SIZE;
  if (secondPath) {
    if (!ReadFile(secondPath, DM_SECOND_SIZE, &second)) return 1;
    if (second.size() != DM_SECOND_SIZE) {
      std::fprintf(stderr, "pclfeat: %s: is no second settings buffer of %u bytes\n", secondPath, DM_SECOND_SIZE);
      return 1;
    }
  }
  for (unsigned group = 0; group < DM_RANGE_COUNT; ++group) {
    DM_AREA area = 0;
    DM_GetGroupArea(group, &area);
    // Groups whose area is not in the given files are left out before any value is asked for: the
    // extension for a short device mode, the second buffer when no file was named.
    if ((area == DM_AREA_EXTENSION && !full) || (area == DM_AREA_SECOND && second.empty())) continue;
    for (unsigned n = 0;; ++n) {
      DM_FEATURE_ID id = DM_GetGroupFeatureId(group, n);
      if (id == 0) break;
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      DM_VALUE_SLOT slot{};
      DMRESULT r = DM_GetValue(id, devmode.data(), second.empty() ? nullptr : second.data(), &type, &length, &slot);
      if (r != DMR_OK) {
        std::printf("%-6u (unreadable: %u)\n", id, r);
      } else if (type == DMT_TEXT) {
        std::printf("%-6u \"%s\"\n", id, Printable(static_cast<const uint8_t*>(slot.p), length).c_str());
      } else if (type == DMT_BLOCK) {
        std::printf("%-6u (block of %u bytes)\n", id, length);
      } else if (type == DMT_INT16) {
        // Narrowing to 16 bits first restores the sign: 0xFFFF prints as -1, not 65535.
        std::printf("%-6u %d\n", id, static_cast<int16_t>(slot.u));
      } else if (type == DMT_INT32 || type == DMT_SINT32 || type == DMT_INT32_B) {
        std::printf("%-6u %d\n", id, static_cast<int32_t>(slot.u));
      } else {
        // The remaining types print unsigned, from the low 32 bits of the slot only.
        std::printf("%-6u %llu\n", id, static_cast<unsigned long long>(slot.u & 0xFFFFFFFFu));
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 || (argc > 1 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")))) {
    // Asked-for help goes to stdout with status 0, too many arguments to stderr with status 2.
    std::fprintf(argc > 3 ? stderr : stdout, "usage: pclfeat [DEVMODE-FILE [SECOND-BUFFER-FILE]]\n");
    return argc > 3 ? 2 : 0;
  }
  if (argc == 1) return ListTable();
  return ListValues(argv[1], argc == 3 ? argv[2] : nullptr);
}
