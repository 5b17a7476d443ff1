#include "mfc/text.h"

#include "win/module.h"

CString CString::FromNarrow(const std::string& text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (unsigned char c : text) wide.push_back(static_cast<char16_t>(c));
  return CString(wide);
}

bool CString::LoadString(HINSTANCE module, UINT id) {
  WCHAR buffer[1024] = {0};
  const int n = LoadStringW(module, id, buffer, 1024);
  text_.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  return n > 0;
}

std::string CString::ToNarrow() const {
  std::string narrow;
  narrow.reserve(text_.size());
  for (char16_t c : text_) narrow.push_back(c < 256 ? static_cast<char>(c) : '?');
  return narrow;
}

int CString::Find(char16_t c) const {
  const size_t at = text_.find(c);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  return CString(text_.substr(0, count < 0 ? 0 : static_cast<size_t>(count)));
}

CString CString::Mid(int first) const {
  if (first < 0) first = 0;
  if (static_cast<size_t>(first) >= text_.size()) return CString();
  return CString(text_.substr(static_cast<size_t>(first)));
}

CString CString::Trimmed() const {
  size_t b = 0, e = text_.size();
  while (b < e && (text_[b] == u' ' || text_[b] == u'\t')) ++b;
  while (e > b && (text_[e - 1] == u' ' || text_[e - 1] == u'\t')) --e;
  return CString(text_.substr(b, e - b));
}
