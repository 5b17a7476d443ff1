// Strings and message boxes of the device probe in the language its caller
// chose ("_DEVPROBE_LangId"), from devprobe's own resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace devprobe {

class CUiTools {
 public:
  // `language`: a language identifier such as 1041; the module is the one
  // that holds this code (devprobe.so, or the program it is linked into).
  explicit CUiTools(WORD language);
  virtual ~CUiTools() = default;

  void set_language(WORD language) { language_ = language; }
  WORD language() const { return language_; }
  HMODULE module() const { return module_; }

  // The resource in the exact language, else in its primary language, else
  // the platform's own choice; null when there is none.
  HRSRC FindResourceByLanguage(UINT id, LPCWSTR type) const;
  // String `id` into buffer (at most capacity - 1 characters, terminated);
  // the characters copied, 0 for a missing string or no capacity.
  int LoadStringByLanguage(UINT id, char16_t* buffer, int capacity) const;
  std::u16string String(UINT id) const;
  // A copy of dialog template `id` in the language FindResourceByLanguage
  // settles on, as many bytes as the resource holds; empty when missing.
  std::vector<uint8_t> CopyDialogTemplate(UINT id) const;
  // The language whose template of dialog `id` FindResourceByLanguage
  // finds: the exact one, its primary language, or 0 for the platform's
  // own choice.
  WORD DialogLanguage(UINT id) const;
  // A message box of two strings (each at most 511 characters); the button.
  int MessageBoxById(HWND owner, UINT textId, UINT captionId, UINT style) const;
  // As MessageBoxById, the text used as a format for one narrow (ANSI)
  // argument in place of its "%s", cut to 511 characters; 0 and nothing
  // shown for a null argument.
  int MessageBoxFormatted(HWND owner, UINT textId, UINT captionId, UINT style, const char* argument) const;

 private:
  HMODULE module_ = nullptr;
  WORD language_;
};

}  // namespace devprobe
