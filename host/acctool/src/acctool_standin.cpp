// The accounting tool stand-in (see acctool_standin.h): a class factory and
// one object whose table has the three entries every component has, two
// that the driver does not call, the item setter and the query.
#include "acctool_standin.h"

#include <cstring>
#include <mutex>

#include "win/com.h"

namespace {

constexpr IID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kToolInterface = {0xF8CEAD2F, 0xBF3E, 0x4DA0, {0xA9, 0x61, 0x29, 0x74, 0x14, 0xCF, 0xCA, 0x4C}};
constexpr CLSID kToolClass = {0xF2A5AEC9, 0x686E, 0x4C95, {0xBD, 0x6D, 0xDD, 0x58, 0xDD, 0x40, 0xE3, 0xA7}};

bool Same(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

std::mutex g_lock;
ACCTOOL_GIVEN g_given = {};
char g_answer[ACCTOOL_TEXT_BYTES] = {};
DWORD g_answerBytes = 0;
HRESULT g_result = E_FAIL;

// Copies a NUL-separated list ended by an empty text (at most `room` bytes).
void CopyList(char* out, size_t room, const char* in) {
  size_t n = 0;
  while (in != nullptr && n + 2 < room && !(in[n] == 0 && (n == 0 || in[n - 1] == 0))) {
    out[n] = in[n];
    ++n;
  }
  out[n] = 0;
  if (n + 1 < room) out[n + 1] = 0;
}

struct Tool;
struct ToolTable {
  HRESULT (*QueryInterface)(Tool* self, REFIID iid, void** object);
  ULONG (*AddRef)(Tool* self);
  ULONG (*Release)(Tool* self);
  HRESULT (*Reserved1)(Tool* self);
  HRESULT (*Reserved2)(Tool* self);
  HRESULT (*SetItem)(Tool* self, const char* name, const char* value);
  HRESULT (*Query)(Tool* self, HWND owner, const char* names, char* answer, DWORD size);
};
struct Tool {
  const ToolTable* table;
  ULONG references;
};

HRESULT ToolQueryInterface(Tool* self, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (!Same(iid, kUnknown) && !Same(iid, kToolInterface)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ++self->references;
  *object = self;
  return S_OK;
}
ULONG ToolAddRef(Tool* self) { return ++self->references; }
ULONG ToolRelease(Tool* self) {
  const ULONG left = --self->references;
  if (left == 0) {
    {
      std::lock_guard<std::mutex> g(g_lock);
      ++g_given.released;
    }
    delete self;
  }
  return left;
}
HRESULT ToolReserved(Tool*) { return E_NOTIMPL; }
HRESULT ToolSetItem(Tool*, const char* name, const char* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  std::lock_guard<std::mutex> g(g_lock);
  if (g_given.setCount < 3) {
    char* out = g_given.items[g_given.setCount];
    const size_t nameBytes = std::strlen(name) + 1;
    if (nameBytes < ACCTOOL_TEXT_BYTES) {
      std::memcpy(out, name, nameBytes);
      CopyList(out + nameBytes, ACCTOOL_TEXT_BYTES - nameBytes, value);
    }
  }
  ++g_given.setCount;
  return S_OK;
}
HRESULT ToolQuery(Tool*, HWND owner, const char* names, char* answer, DWORD size) {
  if (names == nullptr || answer == nullptr) return E_POINTER;
  std::lock_guard<std::mutex> g(g_lock);
  CopyList(g_given.queried, sizeof g_given.queried, names);
  g_given.answerSize = size;
  g_given.owner = reinterpret_cast<uintptr_t>(owner);
  if (FAILED(g_result)) return g_result;
  const DWORD bytes = g_answerBytes < size ? g_answerBytes : size;
  std::memcpy(answer, g_answer, bytes);
  return g_result;
}
const ToolTable kToolTable = {ToolQueryInterface, ToolAddRef, ToolRelease, ToolReserved,
                              ToolReserved,       ToolSetItem, ToolQuery};

struct Factory;
struct FactoryTable {
  HRESULT (*QueryInterface)(Factory* self, REFIID iid, void** object);
  ULONG (*AddRef)(Factory* self);
  ULONG (*Release)(Factory* self);
  HRESULT (*CreateInstance)(Factory* self, void* outer, REFIID iid, void** object);
  HRESULT (*LockServer)(Factory* self, BOOL lock);
};
struct Factory {
  const FactoryTable* table;
};
HRESULT FactoryQueryInterface(Factory* self, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = Same(iid, kUnknown) || Same(iid, IID_IClassFactory) ? self : nullptr;
  return *object != nullptr ? S_OK : E_NOINTERFACE;
}
ULONG FactoryAddRef(Factory*) { return 2; }
ULONG FactoryRelease(Factory*) { return 1; }
HRESULT FactoryCreateInstance(Factory*, void* outer, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return E_NOINTERFACE;
  auto* tool = new Tool{&kToolTable, 0};
  const HRESULT result = ToolQueryInterface(tool, iid, object);
  if (FAILED(result)) {
    delete tool;
    return result;
  }
  std::lock_guard<std::mutex> g(g_lock);
  ++g_given.created;
  return result;
}
HRESULT FactoryLockServer(Factory*, BOOL) { return S_OK; }
const FactoryTable kFactoryTable = {FactoryQueryInterface, FactoryAddRef, FactoryRelease, FactoryCreateInstance,
                                    FactoryLockServer};
Factory g_factory = {&kFactoryTable};

}  // namespace

extern "C" {

PCL_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!Same(clsid, kToolClass)) return REGDB_E_CLASSNOTREG;
  return FactoryQueryInterface(&g_factory, iid, object);
}

PCL_EXPORT void AccTool_SetAnswer(const char* answer, DWORD bytes, HRESULT result) {
  std::lock_guard<std::mutex> g(g_lock);
  g_answerBytes = bytes < sizeof g_answer ? bytes : sizeof g_answer;
  if (answer != nullptr) std::memcpy(g_answer, answer, g_answerBytes);
  g_result = result;
}

PCL_EXPORT void AccTool_GetGiven(ACCTOOL_GIVEN* given) {
  std::lock_guard<std::mutex> g(g_lock);
  if (given != nullptr) *given = g_given;
}

PCL_EXPORT void AccTool_Reset(void) {
  std::lock_guard<std::mutex> g(g_lock);
  g_given = ACCTOOL_GIVEN{};
  g_answerBytes = 0;
  g_result = E_FAIL;
}

}  // extern "C"
