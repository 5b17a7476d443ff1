// The maker's picture and the web address it opens.
#include <cstdlib>
#include <vector>

#include "controls/feature_controls.h"
#include "win/shellapi.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

constexpr UINT kMakerWebAddress = 8311;

bool IsHostChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

// Unreserved and reserved characters of an address path, less the quote
// and angle characters that the shell or a command line could take apart.
bool IsPathChar(char16_t c) {
  if (IsHostChar(c)) return true;
  static const char16_t kMarks[] = u"_~/?#[]@!$&()*+,;=%:";
  for (const char16_t* m = kMarks; *m; ++m)
    if (*m == c) return true;
  return false;
}

}  // namespace

bool IsWebAddress(const WString& address) {
  size_t at = 0;
  if (address.compare(0, 7, u"http://") == 0) {
    at = 7;
  } else if (address.compare(0, 8, u"https://") == 0) {
    at = 8;
  } else {
    return false;
  }
  const size_t hostStart = at;
  if (at < address.size() && address[at] == u'[') {
    const size_t close = address.find(u']', at);
    if (close == WString::npos || close == at + 1) return false;
    for (size_t i = at + 1; i < close; ++i) {
      const char16_t c = address[i];
      if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u':'))
        return false;
    }
    at = close + 1;
  } else {
    while (at < address.size() && IsHostChar(address[at])) ++at;
    if (at == hostStart || address[hostStart] == u'.' || address[hostStart] == u'-') return false;
  }
  if (at < address.size() && address[at] == u':') {
    const size_t portStart = ++at;
    while (at < address.size() && address[at] >= u'0' && address[at] <= u'9') ++at;
    if (at == portStart || at - portStart > 5) return false;
  }
  if (at == address.size()) return true;
  if (address[at] != u'/') return false;
  for (; at < address.size(); ++at)
    if (!IsPathChar(address[at])) return false;
  return true;
}

bool OpenMakerWebSite(IDataMgr* data) {
  if (!data || !data->GetResourceHandler()) return false;
  WString modules, address;
  if (!data->GetResourceModules("String", &modules) ||
      !data->GetResourceHandler()->LoadString(modules, kMakerWebAddress, &address) || !IsWebAddress(address))
    return false;
  const HINSTANCE answer = ShellExecuteW(nullptr, u"open", address.c_str(), nullptr, nullptr, SW_SHOW);
  return reinterpret_cast<INT_PTR>(answer) > 32;
}

LRESULT CActionBitmap_Corporation::Fill(CMsgInfo* message) {
  const LRESULT result = CBitmapCtrl::Refresh(message);
  std::vector<NString> values;
  if (!data_ || !window_ || data_->GetFeatureAttribute(GetFeatureName(), "*Bitmap:", &values) != S_OK ||
      values.size() < 2)
    return result;
  const UINT id = static_cast<UINT>(std::strtoul(values[1].c_str(), nullptr, 10));
  HMODULE module = data_->FindResourceModule(Utf8ToWide(values[0]), id, RT_BITMAP, 0);
  HGDIOBJ bitmap = module ? static_cast<HGDIOBJ>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0))
                          : nullptr;
  BITMAP size{};
  if (bitmap && GetObjectW(bitmap, sizeof(size), &size) == sizeof(size) && size.bmWidth > 0 && size.bmHeight > 0)
    SetWindowPos(window_, nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOZORDER | SWP_NOMOVE);
  if (bitmap) DeleteObject(bitmap);
  return result;
}

bool CActionBitmap_Corporation::RunAction(CMsgInfo*) {
  OpenMakerWebSite(data_);
  return true;
}

}  // namespace Qzpf
