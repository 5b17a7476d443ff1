// The outside accounting tool asked for the account data of a job (see
// ui/pages/account_prompt.h): an in-process component that is told what
// each of its three items may hold and answers with the user's entries.
#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/pages/account_prompt.h"
#include "win/com.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/winuser.h"

namespace {

constexpr CLSID kToolClass = {0xF2A5AEC9, 0x686E, 0x4C95, {0xBD, 0x6D, 0xDD, 0x58, 0xDD, 0x40, 0xE3, 0xA7}};
constexpr IID kToolInterface = {0xF8CEAD2F, 0xBF3E, 0x4DA0, {0xA9, 0x61, 0x29, 0x74, 0x14, 0xCF, 0xCA, 0x4C}};
constexpr DWORD kAnswerBytes = 1024;
// Device flag 30: the tool's password comes in plain and is scrambled here.
constexpr uint32_t kScrambleAnswerFlag = 30;
constexpr uint16_t kAnswerFeatures[3] = {5174, 5176, 5175};  // user ID, account ID, password

// The tool's table: the three entries of every component, two the driver
// does not call, the item setter and the query.
struct Tool;
struct ToolTable {
  HRESULT (*QueryInterface)(Tool* self, REFIID iid, void** object);
  ULONG (*AddRef)(Tool* self);
  ULONG (*Release)(Tool* self);
  void* reserved[2];
  HRESULT (*SetItem)(Tool* self, const char* name, const char* value);
  HRESULT (*Query)(Tool* self, HWND owner, const char* names, char* answer, DWORD size);
};
struct Tool {
  const ToolTable* table;
};

bool Narrow(int32_t id, std::string* out) {
  WCHAR wide[512] = {};
  const int chars = LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), wide, 512);
  if (chars <= 0) return false;
  char narrow[1024] = {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, chars, narrow, sizeof narrow - 1, nullptr, nullptr);
  if (bytes <= 0) return false;
  out->assign(narrow, static_cast<size_t>(bytes));
  return true;
}

// The comma-joined texts of the strings; in a double-byte list every other
// comma goes with the trail byte after it, so that only the lead bytes'
// ranges are named.
std::string Joined(const int32_t* ids, bool leadBytesOnly) {
  std::string joined;
  for (const int32_t* id = ids; *id != 0; ++id) {
    std::string text;
    if (!Narrow(*id, &text) || text.empty()) continue;
    if (leadBytesOnly) {
      std::string kept;
      int commas = 0;
      for (size_t n = 0; n < text.size(); ++n) {
        if (text[n] == ',' && commas++ % 2 == 0) {
          n += 2;
          continue;
        }
        kept.push_back(text[n]);
      }
      text = kept;
    }
    if (!joined.empty()) joined += ",";
    joined += text;
  }
  return joined;
}

// "first,last" pairs as "first-last" ("first" when both are equal); a pair
// whose end lies below its start is left out.
std::string Ranges(const std::string& joined) {
  std::vector<std::string> values;
  size_t start = 0;
  while (start <= joined.size() && !joined.empty()) {
    const size_t comma = joined.find(',', start);
    values.push_back(joined.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::string out;
  for (size_t n = 0; n + 1 < values.size(); n += 2) {
    const unsigned long first = std::strtoul(values[n].c_str(), nullptr, 16);
    const unsigned long last = std::strtoul(values[n + 1].c_str(), nullptr, 16);
    if (last < first) continue;
    if (!out.empty()) out += ",";
    out += first == last ? values[n] : values[n] + "-" + values[n + 1];
  }
  return out;
}

// Three texts, each with its terminator, and the list's own.
std::string List3(const std::string& a, const std::string& b, const std::string& c) {
  std::string list = a;
  list.push_back(0);
  list += b;
  list.push_back(0);
  list += c;
  list.push_back(0);
  list.push_back(0);
  return list;
}

bool StoreText(void* devmode, void* second, uint16_t id, const std::u16string& text) {
  DM_VALUE_SLOT slot{};
  slot.p = text.c_str();
  return DM_SetValue(id, devmode, second, DMT_TEXT, static_cast<uint32_t>((text.size() + 1) * 2), &slot) == DMR_OK;
}

void Wipe(void* block, size_t bytes) {
  volatile BYTE* p = static_cast<BYTE*>(block);
  for (size_t n = 0; p != nullptr && n < bytes; ++n) p[n] = 0;
}

// Stores the three answers ("name=value" each, NUL-separated): true when
// all three were there and stored.
bool StoreAnswers(char* answer, DWORD bytes, void* devmode, void* second, DDD_MODEL* model) {
  answer[bytes - 1] = 0;
  const char* at = answer;
  int stored = 0;
  for (int n = 0; n < 3 && at < answer + bytes - 1; ++n) {
    const size_t length = std::strlen(at);
    const char* equals = static_cast<const char*>(std::memchr(at, '=', length));
    if (equals == nullptr) return false;
    const char* value = equals + 1;
    const int valueBytes = static_cast<int>(at + length - value);
    WCHAR wide[256] = {};
    const int chars = valueBytes == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, value, valueBytes, wide, 255);
    if (valueBytes > 0 && chars <= 0) return false;
    std::u16string text(wide, static_cast<size_t>(chars));
    Wipe(wide, sizeof wide);
    if (n == 2 && DDD_HasDeviceFlag(model->mainReader, DDD_DEVICE_FLAG(kScrambleAnswerFlag))) {
      LPWSTR scrambled = nullptr;
      if (!UTIL_ScrambleText(1, text.c_str(), &scrambled) || scrambled == nullptr) return false;
      Wipe(&text[0], text.size() * 2);
      text = scrambled;
      UTIL_Free(scrambled);
    }
    const bool ok = StoreText(devmode, second, kAnswerFeatures[n], text);
    if (!text.empty()) Wipe(&text[0], text.size() * 2);
    if (!ok) return false;
    ++stored;
    at += length + 1;
  }
  return stored == 3;
}

}  // namespace

extern "C" {

int ACCT_QueryAccountingTool(HWND owner, void* devmode, void* second, DDD_MODEL* model) {
  if (devmode == nullptr || second == nullptr || model == nullptr) return 0;
  // The three items, their names and the two texts that go with each.
  std::string names[3], texts[6];
  for (int n = 0; n < 3; ++n) {
    if (!Narrow(9263 + n, &names[n])) return 0;
  }
  for (int n = 0; n < 6; ++n) {
    if (!Narrow(9267 + n, &texts[n])) return 0;
  }
  std::string prefix;
  Narrow(9266, &prefix);
  static const int32_t kFirstSingles[] = {9235, 9220, 9221, 0};
  static const int32_t kFirstDoubles[] = {9222, 0};
  static const int32_t kOtherSingles[] = {9235, 9220, 0};
  static const int32_t kOtherDoubles[] = {9233, 0};
  std::string values[3];
  for (int n = 0; n < 3; ++n) {
    const std::string singles = Ranges(Joined(n == 0 ? kFirstSingles : kOtherSingles, false));
    const std::string doubles = Ranges(Joined(n == 0 ? kFirstDoubles : kOtherDoubles, true));
    const std::string characters =
        prefix + singles + (!singles.empty() && !doubles.empty() ? "," : "") + doubles;
    values[n] = List3(characters, texts[n], texts[n + 3]);
  }
  const std::string asked = List3(names[0], names[1], names[2]);

  const HRESULT init = CoInitialize(nullptr);
  Tool* tool = nullptr;
  int result = 0;
  if (SUCCEEDED(CoCreateInstance(kToolClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER, kToolInterface,
                                 reinterpret_cast<void**>(&tool))) &&
      tool != nullptr) {
    bool ok = true;
    for (int n = 0; n < 3 && ok; ++n) ok = SUCCEEDED(tool->table->SetItem(tool, names[n].c_str(), values[n].c_str()));
    char answer[kAnswerBytes] = {};
    if (ok && SUCCEEDED(tool->table->Query(tool, owner, asked.c_str(), answer, kAnswerBytes))) {
      result = StoreAnswers(answer, kAnswerBytes, devmode, second, model) ? 1 : 0;
    }
    Wipe(answer, sizeof answer);
    tool->table->Release(tool);
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return result;
}

}  // extern "C"
