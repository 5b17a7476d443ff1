// A fax library that shows no dialog: it records what the driver hands it,
// answers from the test's script, and hands out the script's cover texts in
// memory of its own that FreeAllocatedMemory_Fax takes back.
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "fax_standin.h"
#include "win/window.h"

namespace {

// The 72-byte cover record as the driver passes it.
struct CoverRecord {
  DWORD coverFlag;
  BYTE paper;
  BYTE recipientKind;
  BYTE sender;
  // Fills the eighth byte, so that the pointers start at offset 8.
  BYTE unused;
  WCHAR* slots[8];
};
// 4 bytes of flag, 4 single bytes and 8 pointers of 8 bytes: 4 + 4 + 64 = 72.
static_assert(sizeof(CoverRecord) == 72, "the cover record is 72 bytes");

// Guards the three variables below. The exported calls take it; Record, WriteFaxData and HandOut
// rely on it being held and must not lock it again, since it is not recursive.
std::mutex g_lock;
// All zero until the first FaxStandIn_Reset, so startOk is FALSE and both start calls refuse until
// then.
FAX_STANDIN_SCRIPT g_script;
// Held by pointer so that a reference from Record stays good when the vector grows;
// FaxStandIn_Reset ends it.
std::vector<std::unique_ptr<FAX_STANDIN_CALL>> g_calls;
std::set<WCHAR*> g_outstanding;

FAX_STANDIN_CALL& Record(const char* name, HMODULE resources, HWND owner, const char* faxData, DWORD flags) {
  auto call = std::make_unique<FAX_STANDIN_CALL>();
  std::memset(call.get(), 0, sizeof(FAX_STANDIN_CALL));
  // The record was zeroed, so stopping one short keeps the name terminated.
  std::strncpy(call->name, name, sizeof(call->name) - 1);
  call->resourceModule = reinterpret_cast<uintptr_t>(resources);
  call->owner = reinterpret_cast<uintptr_t>(owner);
  call->ownerEnabled = owner != nullptr ? IsWindowEnabled(owner) : TRUE;
  call->flags = flags;
  // Copies the full 9600 bytes whatever the text's length, so a caller's buffer must be at least
  // that large.
  if (faxData != nullptr) std::memcpy(call->faxData, faxData, FAX_STANDIN_DATA_BYTES);
  g_calls.push_back(std::move(call));
  return *g_calls.back();
}

void WriteFaxData(char* faxData) {
  if (faxData == nullptr || g_script.faxData[0] == 0) return;
  // Bounded, as a script may fill all 512 characters. Only n + 1 bytes change; the rest of the
  // driver's data stays.
  const size_t n = strnlen(g_script.faxData, sizeof g_script.faxData);
  std::memcpy(faxData, g_script.faxData, n);
  faxData[n] = 0;
}

#ifndef FAX_STANDIN_WITHOUT_EX
// A copy of slot `i` of the script in the stand-in's memory; NULL for none.
WCHAR* HandOut(int i) {
  const WCHAR* text = g_script.slots[i];
  if (text[0] == 0) return nullptr;
  size_t chars = 0;
  if (i == 0) {
    // Through the list's final empty string.
    while (chars + 1 < FAX_STANDIN_TEXT_CHARS && !(text[chars] == 0 && text[chars + 1] == 0)) ++chars;
    // Counts both terminators: "A", 0, "B", 0, 0 stops at index 3 and gives 5.
    chars += 2;
  } else {
    while (chars < FAX_STANDIN_TEXT_CHARS - 1 && text[chars] != 0) ++chars;
    chars += 1;
  }
  WCHAR* copy = new WCHAR[chars]();
  // The last character is not copied; the zeroed allocation supplies it, so the copy ends in 0
  // even when the slot is full.
  std::memcpy(copy, text, (chars - 1) * sizeof(WCHAR));
  g_outstanding.insert(copy);
  return copy;
}
#endif

}  // namespace

extern "C" {

PCL_EXPORT void FaxStandIn_Reset(const FAX_STANDIN_SCRIPT* script) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_calls.clear();
  // Texts never given back are freed here, so pointers to them from before a reset are no longer
  // valid.
  for (WCHAR* text : g_outstanding) delete[] text;
  g_outstanding.clear();
  if (script != nullptr) {
    g_script = *script;
  } else {
    std::memset(&g_script, 0, sizeof g_script);
    g_script.startOk = TRUE;
    g_script.freeOk = TRUE;
  }
}

PCL_EXPORT DWORD FaxStandIn_CallCount(void) {
  std::lock_guard<std::mutex> guard(g_lock);
  return static_cast<DWORD>(g_calls.size());
}

PCL_EXPORT BOOL FaxStandIn_GetCall(DWORD index, FAX_STANDIN_CALL* call) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (index >= g_calls.size() || call == nullptr) return FALSE;
  *call = *g_calls[index];
  return TRUE;
}

PCL_EXPORT DWORD FaxStandIn_Outstanding(void) {
  std::lock_guard<std::mutex> guard(g_lock);
  return static_cast<DWORD>(g_outstanding.size());
}

#ifndef FAX_STANDIN_WITHOUT_EX
PCL_EXPORT BOOL StartDocFaxEx(HMODULE resources, HWND owner, char* faxData, DWORD flags, HANDLE printer,
                              void* cover) {
  std::lock_guard<std::mutex> guard(g_lock);
  FAX_STANDIN_CALL& call = Record("StartDocFaxEx", resources, owner, faxData, flags);
  call.printer = reinterpret_cast<uintptr_t>(printer);
  call.cover = reinterpret_cast<uintptr_t>(cover);
  // Tested after recording: a refused call still counts, but changes neither the fax data nor the
  // cover record.
  if (!g_script.startOk) return FALSE;
  WriteFaxData(faxData);
  if (cover != nullptr) {
    CoverRecord* record = static_cast<CoverRecord*>(cover);
    record->coverFlag = g_script.coverFlag;
    record->paper = g_script.paper;
    record->recipientKind = g_script.recipientKind;
    record->sender = g_script.sender;
    for (int i = 0; i < 8; ++i) record->slots[i] = HandOut(i);
  }
  return TRUE;
}
#endif

PCL_EXPORT BOOL StartDocFax(HMODULE resources, HWND owner, char* faxData, DWORD flags) {
  std::lock_guard<std::mutex> guard(g_lock);
  // Recorded before WriteFaxData, so the call shows the data as it came in. Printer and cover stay
  // 0.
  Record("StartDocFax", resources, owner, faxData, flags);
  if (!g_script.startOk) return FALSE;
  WriteFaxData(faxData);
  return TRUE;
}

// The phonebook: records the owner and the registry key it was given (as
// UTF-16 bytes in the call's fax data).
PCL_EXPORT BOOL uiPhonebook(HWND owner, LPCWSTR subkey) {
  std::lock_guard<std::mutex> guard(g_lock);
  FAX_STANDIN_CALL& call = Record("uiPhonebook", nullptr, owner, nullptr, 0);
  // The bound leaves the last two bytes zero, so a cut key is still terminated.
  for (size_t n = 0; subkey != nullptr && subkey[n] != 0 && 2 * n + 3 < FAX_STANDIN_DATA_BYTES; ++n) {
    call.faxData[2 * n] = static_cast<BYTE>(subkey[n] & 0xFF);
    call.faxData[2 * n + 1] = static_cast<BYTE>(subkey[n] >> 8);
  }
  return TRUE;
}

PCL_EXPORT BOOL FreeAllocatedMemory_Fax(void* cover) {
  std::lock_guard<std::mutex> guard(g_lock);
  FAX_STANDIN_CALL& call = Record("FreeAllocatedMemory_Fax", nullptr, nullptr, nullptr, 0);
  call.cover = reinterpret_cast<uintptr_t>(cover);
  if (cover == nullptr) return FALSE;
  CoverRecord* record = static_cast<CoverRecord*>(cover);
  for (WCHAR*& text : record->slots) {
    // Only pointers found in the set are deleted; any other is just cleared from the record, which
    // also makes a second call on the same record harmless.
    if (text != nullptr && g_outstanding.erase(text) != 0) delete[] text;
    text = nullptr;
  }
  // The scripted answer comes after the texts are freed, so a FALSE here does not leave them
  // outstanding.
  return g_script.freeOk;
}

}  // extern "C"
