#include "ui/edit_controls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "win/locale.h"
#include "win/window.h"
#include "win/winuser.h"

namespace devprobe {
namespace {

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

void AddStyle(HWND edit, LONG style) {
  SetWindowLongW(edit, GWL_STYLE, GetWindowLongW(edit, GWL_STYLE) | style);
}

bool AllOf(const std::u16string& t, bool (*ok)(char16_t)) {
  for (char16_t c : t)
    if (!ok(c)) return false;
  return true;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }
bool IsAddressChar(char16_t c) {
  return IsDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-' || c == u'.' ||
         c == u':' || c == u'_';
}
bool IsCommunityChar(char16_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF66 && c <= 0xFF9F); }

}  // namespace

void CUiEditControl::Enable(bool on) { EnableWindow(GetDlgItem(dialog_, id_), on); }

std::u16string CUiEditControl::Read(int id) const {
  char16_t text[256] = {0};
  GetDlgItemTextW(dialog_, id, text, 256);
  return text;
}

void CUiEditControl::Restore(int id, const std::u16string& text) const {
  HWND edit = GetDlgItem(dialog_, id);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  SetWindowTextW(edit, text.c_str());
  // The caret goes back to where it was before the rejected character.
  const DWORD at = start > 0 ? start - 1 : 0;
  SendMessageW(edit, EM_SETSEL, at, at);
  MessageBeep(0);
}

// ---- IPv4 ----

void CTcpipControl::Init(HWND dialog, const std::string& text) {
  dialog_ = dialog;
  for (int i = 0; i < 4; ++i) {
    HWND edit = GetDlgItem(dialog, id_ + i);
    AddStyle(edit, ES_NUMBER);
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    EnableWindow(edit, TRUE);
    last_[i].clear();
  }
  SetText(text);
}

void CTcpipControl::Enable(bool on) {
  for (int i = 0; i < 4; ++i) EnableWindow(GetDlgItem(dialog_, id_ + i), on);
}

void CTcpipControl::OnCommand(int id, HWND, int code) {
  if (code != EN_UPDATE || id < id_ || id >= id_ + 4) return;
  std::u16string text = Read(id).substr(0, 3);
  const int i = id - id_;
  if (text.empty() || (AllOf(text, IsDigit) && std::stoi(std::string(text.begin(), text.end())) < 256)) {
    last_[i] = text;
  } else if (text != last_[i]) {
    Restore(id, last_[i]);
  }
}

bool CTcpipControl::GetText(std::string* text) const {
  int part[4];
  for (int i = 0; i < 4; ++i) {
    const std::u16string t = Read(id_ + i);
    if (t.empty() || !AllOf(t, IsDigit)) return false;
    part[i] = std::stoi(std::string(t.begin(), t.end()));
  }
  char out[32];
  std::snprintf(out, sizeof(out), "%d.%d.%d.%d", part[0], part[1], part[2], part[3]);
  *text = out;
  return true;
}

bool CTcpipControl::SetText(const std::string& text) {
  const std::string t = text.substr(0, 31);
  size_t dots = 0;
  for (char c : t) dots += c == '.';
  if (dots != 3) return false;
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t to = t.find('.', from);
    const std::string part = t.substr(from, to == std::string::npos ? std::string::npos : to - from);
    const long value = std::strtol(part.c_str(), nullptr, 10);
    if (value < 0 || value > 255) return false;
    const std::u16string shown = Widen(std::to_string(value));
    SetDlgItemTextW(dialog_, id_ + i, shown.c_str());
    last_[i] = shown;
    from = to + 1;
  }
  return true;
}

// ---- host name or address ----

void CInetAddrControl::Init(HWND dialog, const std::string&) {
  dialog_ = dialog;
  HWND edit = GetDlgItem(dialog, id_);
  SendMessageW(edit, EM_LIMITTEXT, 255, 0);
  EnableWindow(edit, TRUE);
}

void CInetAddrControl::OnCommand(int id, HWND, int code) {
  if (code != EN_UPDATE || id != id_) return;
  if (AllOf(Read(id), IsAddressChar)) return;
  // Typing goes one character at a time: the one before the caret is it.
  SendMessageW(GetDlgItem(dialog_, id), WM_CHAR, VK_BACK, 1);
  MessageBeep(0);
}

bool CInetAddrControl::GetText(std::string* text) const {
  const std::u16string t = Read(id_);
  if (t.empty() || !AllOf(t, IsAddressChar)) return false;
  text->assign(t.begin(), t.end());
  return true;
}

// ---- IPX ----

void CIpxControl::Init(HWND dialog, const std::string&) {
  dialog_ = dialog;
  for (int i = 0; i < 2; ++i) {
    HWND edit = GetDlgItem(dialog, id_ + i);
    AddStyle(edit, ES_UPPERCASE);
    SendMessageW(edit, EM_LIMITTEXT, i == 0 ? 8 : 12, 0);
    EnableWindow(edit, TRUE);
    last_[i].clear();
  }
}

void CIpxControl::Enable(bool on) {
  for (int i = 0; i < 2; ++i) EnableWindow(GetDlgItem(dialog_, id_ + i), on);
}

void CIpxControl::OnCommand(int id, HWND, int code) {
  if (code != EN_UPDATE || id < id_ || id >= id_ + 2) return;
  const std::u16string text = Read(id);
  if (AllOf(text, IsHex)) last_[id - id_] = text;
  else if (text != last_[id - id_]) Restore(id, last_[id - id_]);
}

bool CIpxControl::GetText(std::string* text) const {
  const std::u16string net = Read(id_), node = Read(id_ + 1);
  if (net.size() != 8 || node.size() != 12 || !AllOf(net, IsHex) || !AllOf(node, IsHex)) return false;
  *text = std::string(net.begin(), net.end()) + ":" + std::string(node.begin(), node.end());
  return true;
}

// ---- community ----

CCommuNamControl::~CCommuNamControl() {
  // The secret leaves nothing behind in freed memory.
  std::fill(kept_.begin(), kept_.end(), '\0');
}

void CCommuNamControl::Init(HWND dialog, const std::string& community, bool shown) {
  dialog_ = dialog;
  std::fill(kept_.begin(), kept_.end(), '\0');
  kept_ = community;
  HWND edit = GetDlgItem(dialog, id_);
  SendMessageW(edit, EM_LIMITTEXT, 32, 0);
  SendMessageW(edit, EM_SETPASSWORDCHAR, u'*', 0);
  if (shown) {
    SetText(community);
  } else {
    ShowWindow(GetDlgItem(dialog, 3308), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, 3307), SW_HIDE);
    ShowWindow(edit, SW_HIDE);
  }
}

void CCommuNamControl::OnCommand(int id, HWND, int code) {
  if (code != EN_UPDATE || id != id_) return;
  // Once cleared, what the user types anew is shown as typed.
  HWND edit = GetDlgItem(dialog_, id_);
  if (GetWindowTextLengthW(edit) == 0) SendMessageW(edit, EM_SETPASSWORDCHAR, 0, 0);
}

bool CCommuNamControl::SetText(const std::string& text) {
  char16_t wide[64] = {0};
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, 63);
  const bool ok = SetDlgItemTextW(dialog_, id_, wide) != 0;
  std::memset(wide, 0, sizeof(wide));
  return ok;
}

bool CCommuNamControl::GetTextWide(std::u16string* text) const {
  char16_t wide[33] = {0};
  GetDlgItemTextW(dialog_, id_, wide, 33);
  text->assign(wide);
  std::memset(wide, 0, sizeof(wide));
  return true;
}

bool CCommuNamControl::Validate() {
  char16_t wide[34] = {0};
  GetDlgItemTextW(dialog_, id_, wide, 34);
  bool ok = true;
  for (int i = 0; i < 33 && wide[i]; ++i) ok = ok && IsCommunityChar(wide[i]);
  std::memset(wide, 0, sizeof(wide));
  if (ok) return true;
  HWND edit = GetDlgItem(dialog_, id_);
  if (!kept_.empty()) SendMessageW(edit, EM_SETPASSWORDCHAR, u'*', 0);
  SetText(kept_);
  SetFocus(edit);
  return false;
}

}  // namespace devprobe
