// A job-control library that composes fixed attribute texts from its
// arguments and records every call (see jobctl_standin.h).
#include "jobctl_standin.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_lock;
JOBCTL_STANDIN_SCRIPT g_script{};
std::vector<JOBCTL_STANDIN_CALL> g_calls;

JOBCTL_STANDIN_CALL& Record(const char* name, WORD* size) {
  JOBCTL_STANDIN_CALL call;
  std::memset(&call, 0, sizeof call);
  std::strncpy(call.name, name, sizeof(call.name) - 1);
  call.bufferSize = size != nullptr ? *size : 0;
  g_calls.push_back(call);
  return g_calls.back();
}

// The text into the caller's buffer of *size bytes, with its NUL; the
// length in *out. FALSE when it does not fit or an argument is missing.
BOOL Answer(const std::string& text, char* buffer, WORD* size, LONG* out, DWORD failBit) {
  if (g_script.failMask & failBit) return FALSE;
  if (buffer == nullptr || size == nullptr || text.size() + 1 > *size) return FALSE;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (out != nullptr) *out = static_cast<LONG>(text.size());
  return TRUE;
}

std::string Owner(WORD mode, WORD pages, WORD source, const std::string& who) {
  return "@JCOW=" + std::to_string(mode) + ":" + std::to_string(pages) + ":" + std::to_string(source) + ":" + who;
}

}  // namespace

PCL_EXPORT BOOL DHGetVJCLStringOfNup(LONG code, char* buffer, WORD* size, LONG* out) {
  std::lock_guard<std::mutex> hold(g_lock);
  Record("DHGetVJCLStringOfNup", size).code = code;
  return Answer("@JCNP=" + std::to_string(code), buffer, size, out, JOBCTL_FAIL_NUP);
}

PCL_EXPORT BOOL DHGetVJCLStringOfHostAddress(char* buffer, WORD* size, LONG* out) {
  std::lock_guard<std::mutex> hold(g_lock);
  Record("DHGetVJCLStringOfHostAddress", size);
  return Answer("@JCHA=127.0.0.1", buffer, size, out, JOBCTL_FAIL_HOST_ADDRESS);
}

PCL_EXPORT BOOL DHGetVJCLStringOfHostNameEx(LONG kind, char* buffer, WORD* size, void* reserved, LONG* out) {
  std::lock_guard<std::mutex> hold(g_lock);
  JOBCTL_STANDIN_CALL& call = Record("DHGetVJCLStringOfHostNameEx", size);
  call.code = kind;
  call.nullArgument = reserved == nullptr;
  return Answer("@JCHN=" + std::to_string(kind) + ":standin-host", buffer, size, out, JOBCTL_FAIL_HOST_NAME);
}

PCL_EXPORT BOOL DHGetVJCLStringOfJobOwnerStringFromUserHostName(WORD mode, WORD pages, WORD source, char* buffer,
                                                                 WORD* size, LONG* out) {
  std::lock_guard<std::mutex> hold(g_lock);
  JOBCTL_STANDIN_CALL& call = Record("DHGetVJCLStringOfJobOwnerStringFromUserHostName", size);
  call.mode = mode;
  call.pages = pages;
  call.source = source;
  return Answer(Owner(mode, pages, source, "user@standin-host"), buffer, size, out, JOBCTL_FAIL_OWNER_FROM_USER);
}

PCL_EXPORT BOOL DHGetVJCLStringOfJobOwnerFromInputA(WORD mode, const char* owner, WORD pages, WORD source,
                                                    char* buffer, WORD* size, LONG* out) {
  std::lock_guard<std::mutex> hold(g_lock);
  JOBCTL_STANDIN_CALL& call = Record("DHGetVJCLStringOfJobOwnerFromInputA", size);
  call.mode = mode;
  call.pages = pages;
  call.source = source;
  if (owner != nullptr) std::strncpy(call.owner, owner, sizeof(call.owner) - 1);
  return Answer(Owner(mode, pages, source, owner != nullptr ? owner : ""), buffer, size, out,
                JOBCTL_FAIL_OWNER_FROM_INPUT);
}

PCL_EXPORT void JobCtlStandIn_Reset(const JOBCTL_STANDIN_SCRIPT* script) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_script = script != nullptr ? *script : JOBCTL_STANDIN_SCRIPT{};
  g_calls.clear();
}

PCL_EXPORT DWORD JobCtlStandIn_CallCount(void) {
  std::lock_guard<std::mutex> hold(g_lock);
  return static_cast<DWORD>(g_calls.size());
}

PCL_EXPORT BOOL JobCtlStandIn_GetCall(DWORD index, JOBCTL_STANDIN_CALL* call) {
  std::lock_guard<std::mutex> hold(g_lock);
  if (call == nullptr || index >= g_calls.size()) return FALSE;
  *call = g_calls[index];
  return TRUE;
}

