#include "ui_tools.h"

#include <algorithm>
#include <cstring>

#include "win/locale.h"
#include "win/module.h"
#include "win/winuser.h"

namespace devprobe {
namespace {

// An address inside this module, to find the module by.
void Anchor() {}

}  // namespace

CUiTools::CUiTools(WORD language) : language_(language) {
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(reinterpret_cast<const void*>(&Anchor)), &module_);
}

HRSRC CUiTools::FindResourceByLanguage(UINT id, LPCWSTR type) const {
  LPCWSTR name = MAKEINTRESOURCEW(id);
  if (HRSRC r = FindResourceExW(module_, type, name, language_)) return r;
  if (HRSRC r = FindResourceExW(module_, type, name, static_cast<WORD>(language_ & 0x3FF))) return r;
  return FindResourceW(module_, name, type);
}

int CUiTools::LoadStringByLanguage(UINT id, char16_t* buffer, int capacity) const {
  if (!buffer || capacity <= 0) return 0;
  buffer[0] = 0;
  // The layer keeps each string as a resource of its own: its characters,
  // without a terminator.
  HRSRC entry = FindResourceByLanguage(id, RT_STRING);
  if (!entry) return 0;
  const void* text = LockResource(LoadResource(module_, entry));
  if (!text) return 0;
  const int length = static_cast<int>(SizeofResource(module_, entry) / 2);
  const int copied = std::min(length, capacity - 1);
  std::memcpy(buffer, text, 2 * static_cast<size_t>(copied));
  buffer[copied] = 0;
  return copied;
}

std::vector<uint8_t> CUiTools::CopyDialogTemplate(UINT id) const {
  HRSRC entry = FindResourceByLanguage(id, RT_DIALOG);
  if (!entry) return {};
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module_, entry)));
  if (!bytes) return {};
  return std::vector<uint8_t>(bytes, bytes + SizeofResource(module_, entry));
}

WORD CUiTools::DialogLanguage(UINT id) const {
  LPCWSTR name = MAKEINTRESOURCEW(id);
  if (FindResourceExW(module_, RT_DIALOG, name, language_)) return language_;
  const WORD primary = static_cast<WORD>(language_ & 0x3FF);
  if (FindResourceExW(module_, RT_DIALOG, name, primary)) return primary;
  return 0;
}

std::u16string CUiTools::String(UINT id) const {
  char16_t text[512];
  const int n = LoadStringByLanguage(id, text, 512);
  return std::u16string(text, n);
}

int CUiTools::MessageBoxById(HWND owner, UINT textId, UINT captionId, UINT style) const {
  return MessageBoxW(owner, String(textId).c_str(), String(captionId).c_str(), style);
}

int CUiTools::MessageBoxFormatted(HWND owner, UINT textId, UINT captionId, UINT style, const char* argument) const {
  if (!argument) return 0;
  char16_t wide[1024] = {0};
  MultiByteToWideChar(CP_ACP, 0, argument, -1, wide, 1023);
  std::u16string text = String(textId);
  const size_t at = text.find(u"%s");
  if (at != std::u16string::npos) text.replace(at, 2, wide);
  if (text.size() > 511) text.resize(511);
  return MessageBoxW(owner, text.c_str(), String(captionId).c_str(), style);
}

}  // namespace devprobe
