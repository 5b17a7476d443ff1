// The about dialog: the model's name, this library's version and
// copyright, and the button to the maker's web site.
#include <vector>

#include "constraints/cst_message.h"
#include "controls/feature_controls.h"
#include "framework/system_ui_info.h"
#include "win/file_version.h"
#include "win/module.h"

namespace Qzpf {

namespace {

// Gives an empty string without a data manager or string modules, so the callers can join the
// pieces without checks.
WString Text(IDataMgr* data, UINT id) {
  WString modules, text;
  if (data && data->GetResourceModules("String", &modules)) data->LoadString(modules, id, &text);
  return text;
}

// This library's own version: product version and copyright from the
// version resource of the module the code is in.
struct OwnVersion {
  uint16_t parts[4] = {};
  WString copyright;
};

OwnVersion ReadOwnVersion() {
  OwnVersion out;
  HMODULE self = nullptr;
  // The function's own address identifies the module that holds this code; a null module name
  // would give the program that loaded it. The reference count isn't raised, so there is no handle
  // to free.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&ReadOwnVersion), &self))
    return out;
  HRSRC resource = FindResourceW(self, MAKEINTRESOURCEW(1), RT_VERSION);
  const DWORD size = resource ? SizeofResource(self, resource) : 0;
  const void* bytes = size ? LockResource(LoadResource(self, resource)) : nullptr;
  if (!bytes) return out;
  // The version functions want a block of their own.
  std::vector<uint8_t> block(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(block.data(), u"\\", reinterpret_cast<LPVOID*>(&fixed), &length) && fixed &&
      length >= sizeof(VS_FIXEDFILEINFO)) {
    // Each 32-bit half holds two parts, the higher one in the upper word: 0x00020005 gives 2 and
    // 5.
    out.parts[0] = HIWORD(fixed->dwProductVersionMS);
    out.parts[1] = LOWORD(fixed->dwProductVersionMS);
    out.parts[2] = HIWORD(fixed->dwProductVersionLS);
    out.parts[3] = LOWORD(fixed->dwProductVersionLS);
  }
  WORD* pair = nullptr;
  if (!VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&pair), &length) ||
      !pair || length < 4)
    return out;
  static const char16_t kHex[] = u"0123456789abcdef";
  WString path = u"\\StringFileInfo\\";
  // Builds the string table's name from the first language and code page pair, four hex digits
  // each with the highest first: 0x0409 and 0x04B0 give "040904b0".
  for (WORD word : {pair[0], pair[1]})
    for (int shift = 12; shift >= 0; shift -= 4) path += kHex[(word >> shift) & 0xF];
  path += u"\\LegalCopyRight";
  WCHAR* copyright = nullptr;
  // The pointer leads into block, which is freed on return, so the text is copied into the result
  // here.
  if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<LPVOID*>(&copyright), &length) && copyright)
    out.copyright = copyright;
  return out;
}

WString Number(uint32_t n) { return Utf8ToWide(std::to_string(n)); }

}  // namespace

// The inserts are passed in a fixed order: the four version numbers, the text, then the detail
// number. The finished line is cut to 127 characters.
WString FormatVersionLine(const WString& format, const uint16_t version[4], const WString& insert, uint32_t detail) {
  WString line = FormatInserts(format, {Number(version[0]), Number(version[1]), Number(version[2]),
                                        Number(version[3]), insert, Number(detail)});
  if (line.size() > 127) line.resize(127);
  return line;
}

CStaticText_VersionInfo::CStaticText_VersionInfo(CSystemUIInfo* info, IDataMgr* data, HWND dialog,
                                                 const NString& name, uint32_t suffixId, const NString& text)
    : CStaticText(info, data, dialog, name, suffixId, text) {
  // Heights are kept in points here and turned into pixels by Refresh. The control's name then
  // chooses size, weight and text.
  font_.lfHeight = 12;
  font_.lfWeight = 400;
  const char16_t face[] = u"Arial";
  // The array's size includes the terminator, so the face name is copied complete with its ending
  // zero.
  for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) font_.lfFaceName[i] = face[i];
  if (name == "TXT_D029_AboutModelName") {
    font_.lfHeight = 18;
    font_.lfWeight = 700;  // bold
    NString model;
    if (data && data->GetDeviceAttribute("*ModelName:", &model) == S_OK) shown_ = Utf8ToWide(model);
  } else if (name == "TXT_D029_VersionInfo") {
    font_.lfHeight = 9;
    shown_ = BuildVersionText();
  }
}

CStaticText_VersionInfo::~CStaticText_VersionInfo() {
  // made_ is the font Refresh created last; this object owns it and has to delete it.
  if (made_) DeleteObject(made_);
}

WString CStaticText_VersionInfo::BuildVersionText() {
  const OwnVersion version = ReadOwnVersion();
  uint32_t detail = 0;
  // Without info_ the detail number stays 0 and is still passed to the version line.
  if (info_) info_->GetOpenContext(dialog_, &detail);
  WString text = Text(data_, 8307) + u"\n";
  text += FormatVersionLine(Text(data_, 8303), version.parts, Text(data_, 8308), detail) + u"\n";
  text += Text(data_, 8305) + u"\n\n";
  text += version.copyright + u"\n\n";
  // Only models of the other page description language add the version
  // of their driver's configuration file; these print PCL XL.
  return text;
}

LRESULT CStaticText_VersionInfo::Refresh(CMsgInfo*) {
  if (GetUpdateFlags() != 0 && window_) {
    // Works on a copy, so font_ keeps its height in points and a later refresh doesn't scale it
    // twice.
    LOGFONTW font = font_;
    HDC dc = GetDC(dialog_);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(dialog_, dc);
    // A negative height asks GDI for the character height without internal leading. 18 points at
    // 96 dpi become -24 pixels.
    font.lfHeight = -(font_.lfHeight * dpi / 72);
    HFONT made = CreateFontIndirectW(&font);
    if (made) {
      // The window uses the font handle itself and not a copy, so it gets the new font before the
      // old one is deleted. If creation fails, the previous font stays in use.
      SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
      if (made_) DeleteObject(made_);
      made_ = made;
    }
    SetWindowTextW(window_, shown_.c_str());
  }
  // Runs even when neither font nor text was updated.
  UpdateDisplayState();
  return 1;
}

LRESULT CButton_ExecuteWebSite::OnCommand(CMsgInfo*) {
  OpenMakerWebSite(data_);
  return 1;
}

}  // namespace Qzpf
