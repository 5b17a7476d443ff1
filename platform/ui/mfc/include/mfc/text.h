// Texts of the application framework: a wide string with the few
// operations the programs built on the framework use, and the conversion
// to and from the narrow texts of the libraries they call.
#pragma once

#include <string>

#include "win/types.h"

class CString {
 public:
  CString() = default;
  CString(const char16_t* text) : text_(text ? text : u"") {}  // NOLINT: texts convert as in the framework
  CString(const std::u16string& text) : text_(text) {}         // NOLINT
  // A narrow text of the status libraries (bytes as Latin-1 characters).
  static CString FromNarrow(const std::string& text);

  // The string `id` of `module`; false (and empty) when it has none.
  bool LoadString(HINSTANCE module, UINT id);
  bool IsEmpty() const { return text_.empty(); }
  int GetLength() const { return static_cast<int>(text_.size()); }
  void Empty() { text_.clear(); }
  operator const char16_t*() const { return text_.c_str(); }  // NOLINT
  const std::u16string& str() const { return text_; }
  // The narrow text, each character cut to a byte ('?' above 255).
  std::string ToNarrow() const;

  CString& operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
  }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
  bool operator==(const CString& other) const { return text_ == other.text_; }
  bool operator!=(const CString& other) const { return text_ != other.text_; }
  int Find(char16_t c) const;
  CString Left(int count) const;
  CString Mid(int first) const;
  // Without blanks (spaces and tabs) at both ends.
  CString Trimmed() const;

 private:
  std::u16string text_;
};
