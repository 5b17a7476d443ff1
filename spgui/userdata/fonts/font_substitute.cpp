// The font substitution table of a printer and the font lists of the
// dialogs that pick fonts.
#include "userdata/font_substitute.h"

#include <algorithm>
#include <cstring>

#include "core/printer_data.h"
#include "model/printer_files.h"
#include "win/error.h"
#include "win/wingdi.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace Qzpf {

namespace {

const char kNoSubstitution[] = "DontSubstiture";
// A PostScript OpenType face among a printer's fonts: not a device font the
// printer can stand in with.
constexpr DWORD kPostScriptOpenType = 0x20000;

WString TextOf(const WCHAR* text) { return text ? WString(text) : WString(); }

// Family names of the TrueType faces a DC lists.
int CALLBACK AddTrueTypeFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM data) {
  if (fontType & TRUETYPE_FONTTYPE) reinterpret_cast<FontNames*>(data)->push_back(TextOf(font->lfFaceName));
  return 1;
}

// Full names of the TrueType faces of one family ("Arial", "Arial Bold").
int CALLBACK AddTrueTypeFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM data) {
  if (fontType & TRUETYPE_FONTTYPE) {
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
    reinterpret_cast<FontNames*>(data)->push_back(TextOf(full->elfFullName));
  }
  return 1;
}

// Full names of a printer's own fonts, less TrueType and PostScript
// OpenType faces.
int CALLBACK AddDeviceFace(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data) {
  const auto* ntm = reinterpret_cast<const NEWTEXTMETRICEXW*>(metrics);
  if ((fontType & DEVICE_FONTTYPE) && !(fontType & TRUETYPE_FONTTYPE) &&
      !(ntm->ntmTm.ntmFlags & kPostScriptOpenType)) {
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
    reinterpret_cast<FontNames*>(data)->push_back(TextOf(full->elfFullName));
  }
  return 1;
}

FontNames Families(HDC dc, FONTENUMPROCW proc) {
  FontNames names;
  if (!dc) return names;
  LOGFONTW all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &all, proc, reinterpret_cast<LPARAM>(&names), 0);
  return names;
}

}  // namespace

// ---- the table form of the printer data ----

std::vector<uint8_t> SerializeFontSubTable(const std::map<WString, WString>& table) {
  std::vector<uint8_t> bytes;
  auto put = [&bytes](const WString& text) {
    for (char16_t c : text) {
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
  };
  for (const auto& [face, device] : table) {
    put(face);
    put(device);
  }
  put(WString());
  return bytes;
}

void ParseFontSubTable(const uint8_t* data, size_t size, std::map<WString, WString>* table) {
  size_t at = 0;
  auto next = [&]() {
    WString text;
    while (at + 1 < size) {
      const char16_t c = static_cast<char16_t>(data[at] | (data[at + 1] << 8));
      at += 2;
      if (c == 0) break;
      text.push_back(c);
    }
    if (at + 1 >= size) at = size;  // an odd last byte is no character
    return text;
  };
  while (at < size) {
    const WString face = next();
    if (face.empty()) break;  // the table's end
    const WString device = next();
    table->emplace(face, device);  // an earlier pair of the face stays
  }
}

// ---- base ----

CFontSubstitute* CFontSubstitute::Create(IDataMgr* data, HANDLE printer) {
  NString host;
  CFontSubstitute* table = nullptr;
  if (data && data->GetOption("PluginType", &host) == S_OK && host == "PScript") {
    table = new CFontSubstitutePS(data, printer);
  } else {
    table = new CFontSubstituteUni(data, printer);
  }
  table->EnumerateFonts();
  return table;
}

CFontSubstitute::CFontSubstitute(IDataMgr* data, HANDLE printer) : data_(data), printer_(printer) {
  screen_ = GetDC(GetDesktopWindow());
  if (!screen_) {
    // Without a screen (a service, the headless window system) a memory DC
    // of the screen's kind lists the same installed faces.
    screen_ = CreateCompatibleDC(nullptr);
    memoryDc_ = screen_ != nullptr;
  }
}

CFontSubstitute::~CFontSubstitute() {
  if (screen_) {
    if (memoryDc_) {
      DeleteDC(screen_);
    } else {
      ReleaseDC(GetDesktopWindow(), screen_);
    }
  }
}

bool CFontSubstitute::NoSubstitutionText(WString* text) {
  text->clear();
  return data_ && data_->GetFeatureDisplayName(kNoSubstitution, text);
}

void CFontSubstitute::SortUnique(FontNames* names) {
  std::sort(names->begin(), names->end());
  names->erase(std::unique(names->begin(), names->end()), names->end());
}

HRESULT CFontSubstitute::GetDeviceFonts(FontNames*) { return S_OK; }

HRESULT CFontSubstitute::GetTrueTypeFonts(FontNames* fonts) {
  if (!fonts || trueType_.empty()) return E_FAIL;
  fonts->insert(fonts->begin(), trueType_.begin(), trueType_.end());
  return S_OK;
}

HRESULT CFontSubstitute::GetSubstitute(const WString&, WString*) { return S_OK; }
HRESULT CFontSubstitute::SetSubstitute(const WString&, const WString&) { return S_OK; }
void CFontSubstitute::Save() {}
void CFontSubstitute::Load() {}
void CFontSubstitute::BuildDefaults() {}
void CFontSubstitute::AddTrueTypeFont(const WString& name) { trueType_.push_back(name); }
void CFontSubstitute::EnumerateFonts() { SortUnique(&trueType_); }

// ---- PostScript host ----

CFontSubstitutePS::CFontSubstitutePS(IDataMgr* data, HANDLE printer) : CFontSubstitute(data, printer) {
  PrinterInfoBuffer info;
  info.printer = printer;
  info.level = 4;
  if (printer && LoadPrinterInfo(&info)) {
    const auto* p4 = static_cast<const PRINTER_INFO_4W*>(info.Get());
    if (p4->pPrinterName && p4->pPrinterName[0]) info_ = CreateDCW(nullptr, p4->pPrinterName, nullptr, nullptr);
    if (info_) SetGraphicsMode(info_, GM_ADVANCED);
  }
}

CFontSubstitutePS::~CFontSubstitutePS() {
  if (info_) DeleteDC(info_);
  deviceFonts_.clear();
}

void CFontSubstitutePS::AddDeviceFont(const WString& name) { deviceFonts_.push_back(name); }

void CFontSubstitutePS::EnumerateFonts() {
  for (const WString& family : Families(ScreenDc(), AddTrueTypeFamily)) AddTrueTypeFont(family);
  SortUnique(&trueType_);
  for (const WString& face : Families(info_, AddDeviceFace)) AddDeviceFont(face);
  SortUnique(&deviceFonts_);
}

HRESULT CFontSubstitutePS::GetDeviceFonts(FontNames* fonts) {
  if (!fonts) return E_FAIL;
  fonts->clear();
  WString none;
  NoSubstitutionText(&none);
  fonts->push_back(none);
  fonts->insert(fonts->end(), deviceFonts_.begin(), deviceFonts_.end());
  return S_OK;
}

HRESULT CFontSubstitutePS::GetSubstitute(const WString& trueType, WString* deviceFont) {
  if (!deviceFont || !data_) return E_FAIL;
  deviceFont->clear();
  WString text;
  const HRESULT rc = data_->GetFontSubstitution(trueType, &text);
  if (rc == S_OK) *deviceFont = text;
  return rc;
}

HRESULT CFontSubstitutePS::SetSubstitute(const WString& trueType, const WString& deviceFont) {
  if (!data_) return E_FAIL;
  return data_->SetFontSubstitution(trueType, deviceFont.empty() ? nullptr : deviceFont.c_str());
}

void CFontSubstitutePS::Save() {
  if (!data_) return;
  std::vector<NString> features;
  if (data_->GetFeatureList(&features) != S_OK) return;
  for (const NString& feature : features) {
    if (data_->GetFeatureType(feature) != 2) continue;
    std::vector<NString> map;
    if (data_->GetFeatureAttribute(feature, "*PPDKeywordMap:", &map) != S_OK || map.empty()) continue;
    // Setting the current option again makes the host take up its own
    // substitution settings. A feature whose current option the host does
    // not answer is not set: an empty option would be no option at all.
    NString option;
    if (data_->GetOption(feature, &option) == S_OK && !option.empty()) data_->SetOption(feature, option);
    return;
  }
}

// ---- other hosts: the table in the printer's data ----

CFontSubstituteUni::~CFontSubstituteUni() { table_.clear(); }

void CFontSubstituteUni::EnumerateFonts() {
  for (const WString& family : Families(ScreenDc(), AddTrueTypeFamily)) {
    LOGFONTW faces = {};
    faces.lfCharSet = DEFAULT_CHARSET;
    const size_t n = std::min<size_t>(family.size(), LF_FACESIZE - 1);
    std::memcpy(faces.lfFaceName, family.data(), n * sizeof(WCHAR));
    FontNames names;
    EnumFontFamiliesExW(ScreenDc(), &faces, AddTrueTypeFace, reinterpret_cast<LPARAM>(&names), 0);
    for (const WString& name : names) AddTrueTypeFont(name);
  }
  SortUnique(&trueType_);
}

HRESULT CFontSubstituteUni::GetDeviceFonts(FontNames* fonts) {
  if (!fonts || !data_) return E_FAIL;
  fonts->clear();
  WString none;
  NoSubstitutionText(&none);
  fonts->push_back(none);
  std::vector<NString> keywords;
  if (data_->GetDeviceFontList(&keywords) != S_OK) return E_FAIL;
  for (const NString& keyword : keywords) {
    uint32_t type = 0;
    const void* value = nullptr;
    uint32_t size = 0;
    if (data_->GetDeviceFontAttribute(keyword, "DisplayName", &type, &value, &size) != S_OK || !value) {
      return E_FAIL;  // the names appended so far stay
    }
    fonts->push_back(TextOf(static_cast<const WCHAR*>(value)));
  }
  return S_OK;
}

HRESULT CFontSubstituteUni::GetSubstitute(const WString& trueType, WString* deviceFont) {
  if (!deviceFont) return E_FAIL;
  const auto found = table_.find(trueType);
  if (found != table_.end()) {
    *deviceFont = found->second;
    return S_OK;
  }
  WString none;
  if (!NoSubstitutionText(&none)) return S_OK;
  *deviceFont = none;
  return 1;
}

HRESULT CFontSubstituteUni::SetSubstitute(const WString& trueType, const WString& deviceFont) {
  WString none;
  NoSubstitutionText(&none);
  if (deviceFont == none) {
    table_.erase(trueType);
  } else {
    table_[trueType] = deviceFont;
  }
  return S_OK;
}

void CFontSubstituteUni::Save() {
  const std::vector<uint8_t> bytes = SerializeFontSubTable(table_);
  // The driver's own writer of the chunked value; a failing write is not
  // reported, as the table object has no caller who could act on it.
  STORE_WriteChunksByKind(printer_, bytes.data(), static_cast<DWORD>(bytes.size()), STORE_KIND_FONT_SUB_TABLE);
}

void CFontSubstituteUni::Load() {
  DWORD size = 0;
  if (!STORE_ReadChunksByKind(printer_, STORE_KIND_FONT_SUB_TABLE, nullptr, &size) || size == 0) return;
  std::vector<uint8_t> bytes(size);
  if (!STORE_ReadChunksByKind(printer_, STORE_KIND_FONT_SUB_TABLE, bytes.data(), &size)) return;
  ParseFontSubTable(bytes.data(), size, &table_);
}

void CFontSubstituteUni::BuildDefaults() {
  FontNames installed;
  GetTrueTypeFonts(&installed);
  std::vector<NString> keywords;
  if (data_ && data_->GetDeviceFontList(&keywords) == S_OK) {
    for (const NString& keyword : keywords) {
      std::vector<WString> faces;
      data_->GetDeviceFontDefaults(keyword, &faces);
      uint32_t type = 0;
      const void* value = nullptr;
      uint32_t size = 0;
      if (data_->GetDeviceFontAttribute(keyword, "DisplayName", &type, &value, &size) != S_OK || !value) continue;
      const WString display = TextOf(static_cast<const WCHAR*>(value));
      for (const WString& face : faces) {
        if (std::find(installed.begin(), installed.end(), face) != installed.end()) table_[face] = display;
      }
    }
  }
  if (!table_.empty()) Save();
}

}  // namespace Qzpf
