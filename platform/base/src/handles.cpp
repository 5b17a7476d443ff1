// One table for every kernel object handle of the layer (files, mappings,
// find handles, events, threads). Handle values are never reused within a
// process, so a stale handle fails with ERROR_INVALID_HANDLE instead of
// reaching a newer object.
#include <mutex>
#include <unordered_map>

#include "internal.h"
#include "win/error.h"

namespace plat {
namespace internal {

namespace {

struct HandleTable {
  std::mutex lock;
  std::unordered_map<uintptr_t, std::shared_ptr<HandleObject>> objects;
  uintptr_t next = 0x1000;
};

HandleTable& Table() {
  static HandleTable* t = new HandleTable;  // outlives static destructors
  return *t;
}

}  // namespace

HANDLE AddHandle(std::shared_ptr<HandleObject> object) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> l(t.lock);
  uintptr_t value = t.next;
  t.next += 4;
  t.objects[value] = std::move(object);
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<HandleObject> LookupHandle(HANDLE h, HandleKind kind) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> l(t.lock);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
  if (it == t.objects.end() || it->second->kind != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

std::shared_ptr<HandleObject> RemoveHandle(HANDLE h) {
  std::shared_ptr<HandleObject> object;
  HandleTable& t = Table();
  std::lock_guard<std::mutex> l(t.lock);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
  if (it == t.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  object = std::move(it->second);
  t.objects.erase(it);
  return object;  // released by the caller, outside the table's lock
}

}  // namespace internal
}  // namespace plat
