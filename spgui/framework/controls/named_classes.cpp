// The registered makers of named classes, asked in the order they came.
#include "framework/named_classes.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Qzpf {
namespace {

// As local statics, the lock and the list come into being at first use, so a registration from
// another file's static initialiser finds them ready.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
std::vector<const NamedClassMaker*>& Makers() {
  static std::vector<const NamedClassMaker*> makers;
  return makers;
}

template <class Make>
auto First(Make make) -> decltype(make(nullptr)) {
  // The makers run on a copy, outside the lock. The mutex is not recursive, so a maker that
  // registers or makes something itself would otherwise deadlock.
  std::vector<const NamedClassMaker*> makers;
  {
    std::lock_guard<std::mutex> hold(Lock());
    makers = Makers();
  }
  // The first non-null answer wins, so an earlier registration goes before a later one for the
  // same name.
  for (const NamedClassMaker* m : makers)
    if (auto* made = make(m)) return made;
  return nullptr;
}

}  // namespace

void RegisterNamedClasses(const NamedClassMaker* maker) {
  // Just the pointer is stored, so the maker must outlive all later lookups. Null and repeated
  // pointers are ignored.
  if (!maker) return;
  std::lock_guard<std::mutex> hold(Lock());
  auto& makers = Makers();
  if (std::find(makers.begin(), makers.end(), maker) == makers.end()) makers.push_back(maker);
}

CCtrlBase* MakeNamedControl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item,
                            const NString& dialogLayout) {
  return First([&](const NamedClassMaker* m) -> CCtrlBase* {
    // A maker without a control function counts as answering null, and the next one is asked.
    return m && m->control ? m->control(info, data, dialog, item, dialogLayout) : nullptr;
  });
}

CMenuEntry* MakeNamedMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                               uint16_t firstId) {
  return First([&](const NamedClassMaker* m) -> CMenuEntry* {
    return m && m->menuEntry ? m->menuEntry(info, data, dialog, name, firstId) : nullptr;
  });
}

CDspDlg* MakeNamedDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  return First([&](const NamedClassMaker* m) -> CDspDlg* {
    return m && m->dialog ? m->dialog(info, data, editable, layoutName) : nullptr;
  });
}

}  // namespace Qzpf
