// The user's watermarks: one sub key per watermark under the per-user
// key of the description, named by the hexadecimal form of the name,
// with its place in the list in "Order".
#include <algorithm>
#include <cstring>

#include "model/conversions.h"
#include "model/user_registry.h"
#include "userdata/watermarks.h"
#include "win/error.h"
#include "win/registry.h"

namespace Qzpf {
namespace {

// Keeps the user's named watermarks in the registry and copies them to and from the current
// settings. The constructor builds names_ from the sub keys, and a name's index there is its
// place, the same number as the key's Order. Save, Remove and RemoveAll change registry and list
// together, so later calls rely on names_ without listing the keys again. Save, Load and
// IsModified walk the one table kValues, whose Kind picks the conversion for each setting. Without
// a registry root path_ stays empty, and saving or deleting then fails.
enum class Kind { kText, kWide, kBinary, kNumber };

struct StoredValue {
  const char* feature;
  const char16_t* value;
  Kind kind;
};

// In the order they are written, read and compared.
const StoredValue kValues[] = {
    {"wmType", u"wmType", Kind::kText},
    {"wmText", u"wmText", Kind::kWide},
    {"wmBitmap", u"wmBitmap", Kind::kWide},
    {"wmTimeFormat", u"wmTimeFormat", Kind::kText},
    {"wmLogfont", u"wmLogfont", Kind::kBinary},
    {"wmColor", u"wmColor", Kind::kNumber},
    {"wmAngle", u"wmAngle", Kind::kNumber},
    {"wmDensity", u"wmDensity", Kind::kNumber},
    {"wmScale", u"wmScale", Kind::kNumber},
    {"wmPosition", u"wmPosition", Kind::kText},
    {"wmHorizontal", u"wmHorizontal", Kind::kNumber},
    {"wmVertical", u"wmVertical", Kind::kNumber},
    {"wmRepeatOnWholePage", u"wmRepeatOnWholePage", Kind::kText},
    {"wmBorder", u"wmBorder", Kind::kText},
};

constexpr DWORD kFontBytes = sizeof(LOGFONTW);

// Save and IsModified both take their texts from here, so a stored text is compared in the same
// wide form in which it was written.
WString CurrentText(IDataMgr* data, const StoredValue& v) {
  if (v.kind == Kind::kWide) {
    WString text;
    data->GetOptionW(v.feature, &text);
    return text;
  }
  NString text;
  data->GetOption(v.feature, &text);
  return Utf8ToWide(text);
}

std::vector<uint8_t> CurrentFont(IDataMgr* data) {
  std::vector<uint8_t> bytes(kFontBytes, 0);
  uint32_t size = kFontBytes;
  // The buffer is cleared again on failure, as the call may have filled part of it. Save then
  // stores a zeroed font, and IsModified compares with the same zeros.
  if (data->GetOptionBinary("wmLogfont", bytes.data(), &size) != S_OK) std::fill(bytes.begin(), bytes.end(), 0);
  return bytes;
}

}  // namespace

CWaterMarkUserDef::CWaterMarkUserDef(IDataMgr* data) {
  if (!data) return;
  const WString root = GetRegistryRoot(static_cast<HANDLE>(data->GetOwner()));
  if (root.empty()) return;
  // Set before the key is opened, so a user whose key can't be opened yet gets an empty list but
  // keeps a usable path.
  path_ = root + u"\\WaterMark";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  DWORD count = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr) != ERROR_SUCCESS) {
    RegCloseKey(key);
    return;
  }
  // One place per sub key, all empty at first; an empty string marks a free place in the loops
  // below.
  names_.assign(count, WString());
  std::vector<WString> collided;
  for (DWORD i = 0; i < count; ++i) {
    char16_t buffer[256] = {};
    // The call overwrites chars with the length it found, without the terminator, so it must be
    // set again in every round.
    DWORD chars = 255;
    if (RegEnumKeyExW(key, i, buffer, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) continue;
    const WString subkey(buffer, chars);
    DWORD order = 0;
    // A key without a readable Order claims place 0 and, if that is taken, joins the collided
    // ones. With three keys of Order 0, 1 and 1, the second to claim place 1 moves to the free
    // place 2.
    if (!CCurrentUserRegAccess(path_ + u"\\" + subkey).GetDword(u"Order", &order)) order = 0;
    if (order >= count) continue;
    const WString name = DecodeHexWide(subkey);
    if (names_[order].empty()) {
      names_[order] = name;
    } else {
      collided.push_back(name);
    }
  }
  RegCloseKey(key);
  // Two keys that claim one place (or a name that did not survive a
  // crash half-way through a Remove) must not hide a watermark: the
  // later ones take the free places, and their Order is put right so
  // that the places stay 0 to n-1.
  for (const WString& name : collided) {
    // Searching for an empty string finds the lowest free place.
    auto free = std::find(names_.begin(), names_.end(), WString());
    if (free == names_.end()) break;
    *free = name;
    CCurrentUserRegAccess(SubKey(name)).SetDword(u"Order", static_cast<DWORD>(free - names_.begin()));
  }
}

// Hexadecimal digits hold no backslash, so any name, even one with a backslash in it, stays a
// single key level. The constructor reverses this with DecodeHexWide.
WString CWaterMarkUserDef::SubKey(const WString& name) const { return path_ + u"\\" + EncodeHexWide(name); }

bool CWaterMarkUserDef::Contains(const WString& name) {
  // An empty name is a place no key filled, never a watermark.
  return !name.empty() && std::find(names_.begin(), names_.end(), name) != names_.end();
}

// Counts places, including those no key filled.
uint32_t CWaterMarkUserDef::GetCount() { return static_cast<uint32_t>(names_.size()); }

uint32_t CWaterMarkUserDef::GetMaxCount(IDataMgr* data) {
  std::vector<NString> options;
  if (!data || data->GetOptionList("Watermark", &options, 0) != S_OK) options.clear();
  return static_cast<uint32_t>(options.size()) - 1u;
}

// Appends in list order without clearing the caller's list; an unfilled place is passed on as an
// empty name.
void CWaterMarkUserDef::GetNames(WatermarkNames* names) {
  for (const WString& name : names_) names->push_back(name);
}

// Saving under a known name overwrites its values and keeps its place, without testing the limit.
// Only a new name is counted against GetMaxCount.
HRESULT CWaterMarkUserDef::Save(IDataMgr* data, const WString& name) {
  if (path_.empty() || name.empty()) return E_FAIL;
  CCurrentUserRegAccess key(SubKey(name));
  if (!Contains(name)) {
    if (GetCount() >= GetMaxCount(data)) return E_FAIL;
    // The count before the push is the index the new name will get: with three names stored, it is
    // written as Order 3 and lands at names_[3]. If the write fails, the list is unchanged.
    if (!key.SetDword(u"Order", GetCount())) return E_FAIL;
    names_.push_back(name);
  }
  for (const StoredValue& v : kValues) {
    switch (v.kind) {
      case Kind::kText:
      case Kind::kWide:
        key.SetString(v.value, CurrentText(data, v));
        break;
      case Kind::kBinary: {
        const std::vector<uint8_t> font = CurrentFont(data);
        key.SetBinary(v.value, font.data(), kFontBytes);
        break;
      }
      case Kind::kNumber: {
        int32_t number = 0;
        data->GetOptionInt(v.feature, &number);
        // The cast keeps the bits, so -45 is stored as 4294967251 and Load's cast back gives -45
        // again.
        key.SetDword(v.value, static_cast<DWORD>(number));
        break;
      }
    }
  }
  return S_OK;
}

// Overwrites the current settings with the stored ones. The name must be in names_, so an unknown
// name fails before any setting changes.
HRESULT CWaterMarkUserDef::Load(IDataMgr* data, const WString& name) {
  if (!Contains(name)) return E_FAIL;
  NString typeBefore;
  // Must be read before the loop, which may replace wmType; the test at the end needs the old
  // value.
  data->GetOption("wmType", &typeBefore);
  // IsModified and SaveOrLoad find their key through wmName, so from here on they refer to the
  // loaded watermark.
  data->SetOptionW("wmName", name);
  CCurrentUserRegAccess key(SubKey(name));
  // A value missing from the key (or of another type) keeps the setting.
  for (const StoredValue& v : kValues) {
    switch (v.kind) {
      case Kind::kText:
      case Kind::kWide: {
        WString text;
        if (!key.GetString(v.value, &text)) break;
        if (v.kind == Kind::kWide) {
          data->SetOptionW(v.feature, text);
        } else {
          data->SetOption(v.feature, WideToUtf8(text));
        }
        break;
      }
      case Kind::kBinary: {
        std::vector<uint8_t> font(kFontBytes, 0);
        DWORD size = kFontBytes;
        // A shorter stored font is accepted; the zeroed buffer fills up the rest, and the full
        // size is handed on.
        if (key.GetBinary(v.value, font.data(), &size) && size <= kFontBytes)
          data->SetOptionBinary(v.feature, font.data(), kFontBytes);
        break;
      }
      case Kind::kNumber: {
        DWORD number = 0;
        if (key.GetDword(v.value, &number)) data->SetOptionInt(v.feature, static_cast<int32_t>(number));
        break;
      }
    }
  }
  NString typeAfter;
  data->GetOption("wmType", &typeAfter);
  // Only a change to Bitmap sets Background. Loading one bitmap watermark after another leaves
  // WatermarkOptions as it is.
  if (typeAfter != typeBefore && typeAfter == "Bitmap") data->SetOption("WatermarkOptions", "Background");
  return S_OK;
}

// Compares the settings with the key that wmName names and stops at the first difference. It reads
// the registry on each call, so nothing has to be remembered after a Save or Load.
bool CWaterMarkUserDef::IsModified(IDataMgr* data) {
  WString name;
  data->GetOptionW("wmName", &name);
  CCurrentUserRegAccess key(SubKey(name));
  // A value the key lacks counts as different.
  for (const StoredValue& v : kValues) {
    switch (v.kind) {
      case Kind::kText:
      case Kind::kWide: {
        WString stored;
        if (!key.GetString(v.value, &stored) || stored != CurrentText(data, v)) return true;
        break;
      }
      case Kind::kBinary: {
        std::vector<uint8_t> stored(kFontBytes, 0);
        DWORD size = kFontBytes;
        if (!key.GetBinary(v.value, stored.data(), &size) || size > kFontBytes) return true;
        // Compares only as many bytes as the key returned.
        if (std::memcmp(stored.data(), CurrentFont(data).data(), size) != 0) return true;
        break;
      }
      case Kind::kNumber: {
        DWORD stored = 0;
        int32_t current = 0;
        data->GetOptionInt(v.feature, &current);
        if (!key.GetDword(v.value, &stored) || stored != static_cast<DWORD>(current)) return true;
        break;
      }
    }
  }
  return false;
}

HRESULT CWaterMarkUserDef::SaveOrLoad(IDataMgr* data, bool load) {
  WString name;
  data->GetOptionW("wmName", &name);
  return load ? Load(data, name) : Save(data, name);
}

// Deletes the key with everything below it but leaves names_ alone; Remove is the call that keeps
// the list in step.
HRESULT CWaterMarkUserDef::Delete(const WString& name) {
  // An empty name would name the store's own key.
  if (name.empty() || path_.empty()) return E_FAIL;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return E_FAIL;
  const LSTATUS status = RegDeleteTreeW(key, EncodeHexWide(name).c_str());
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? S_OK : E_FAIL;
}

HRESULT CWaterMarkUserDef::Remove(const WString& name) {
  if (!Contains(name)) return E_FAIL;
  const auto at = std::find(names_.begin(), names_.end(), name);
  // Each later watermark moves down one place to close the gap: removing place 1 of 0 to 3 turns
  // Order 2 and 3 into 1 and 2. The erase below shifts names_ in the same way.
  for (auto later = at + 1; later != names_.end(); ++later) {
    // An unfilled place has no key to renumber.
    if (later->empty()) continue;
    CCurrentUserRegAccess key(SubKey(*later));
    DWORD order = 0;
    if (key.GetDword(u"Order", &order) && order > 0) key.SetDword(u"Order", order - 1);
  }
  if (Delete(name) != S_OK) return E_FAIL;
  // The iterator is still valid here, because neither the loop nor Delete changes names_.
  names_.erase(at);
  return S_OK;
}

// An empty list succeeds without touching the registry. Otherwise the whole store key goes in one
// call, and names_ is cleared only once that has worked.
HRESULT CWaterMarkUserDef::RemoveAll() {
  if (names_.empty()) return S_OK;
  // The path is resolved against HKEY_CURRENT_USER itself, so an empty one must be turned away
  // before the delete.
  if (path_.empty() || RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()) != ERROR_SUCCESS) return E_FAIL;
  names_.clear();
  return S_OK;
}

}  // namespace Qzpf
