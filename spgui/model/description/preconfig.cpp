#include "model/preconfig.h"

#include <list>
#include <vector>

#include "model/printer_files.h"
#include "win/file.h"
#include "win/ini.h"

namespace Qzpf {

namespace {

struct Macro {
  const char* key;
  std::vector<const char*> lines;
};

const Macro kMacros[] = {
    {"SECURE_PRINT",
     {"JobType.display=dimout", "JobType.enforced=secure_print", "Option_HardDisk.display=dimout",
      "Option_HardDisk.enforced=on"}},
    {"MONOCOLOR_PRINT", {"ColorMode.display=dimout", "ColorMode.enforced=gray"}},
    {"BANNER_PRINT", {"BannerSheet.display=dimout", "BannerSheet.enforced=1"}},
    {"DUPLEX_PRINT_LONG",
     {"Duplex.display=dimout", "Duplex.enforced=1", "Option_Duplex.display=dimout", "Option_Duplex.enforced=on"}},
    {"DUPLEX_PRINT_SHORT",
     {"Duplex.display=dimout", "Duplex.enforced=2", "Option_Duplex.display=dimout", "Option_Duplex.enforced=on"}},
};

const std::pair<const char*, const char*> kWords[] = {
    {"on", "1"},          {"off", "0"},          {"true", "1"},         {"false", "0"},      {"auto_color", "0"},
    {"gray", "1"},        {"color", "2"},        {"hide", "0"},         {"dimout", "1"},     {"show", "2"},
    {"normal_print", "0"}, {"secure_print", "1"}, {"sample_print", "2"}, {"box_print", "3"}, {"delay_print", "4"},
    {"dfax_print", "5"},  {"use_setting", "0"},  {"start_page", "1"},   {"none", "2"},       {"none_duplex", "0"},
    {"duplex_long", "1"}, {"duplex_short", "2"},
};

struct Setting {
  const char* name;
  const char* feature;
  std::vector<const char*> options;  // by number
};

const Setting kSettings[] = {
    {"JobType", "JobType", {"NormalPrint", "SecurePrint", "SamplePrint", "SaveToMailBox", "DelayedPrint", "Fax"}},
    {"Option_HardDisk", "HardDisk", {"False", "True"}},
    {"BannerSheet", "BannerSheet", {"Printer", "StartPage", "None"}},
    {"ColorMode", "OutputColor", {"Auto", "Gray", "Color"}},
    {"Option_Duplex", "DuplexOption", {"False", "True"}},
    {"Duplex", "Duplex", {"None", "DuplexLongEdge", "DuplexShortEdge"}},
};

const char* const kDisplay[] = {"HIDE", "DIMOUT", "NORMAL"};

bool SameNoCase(const NString& a, const char* b) { return ToUpperAscii(a) == ToUpperAscii(b); }

NString KeyOf(const NString& line) { return line.substr(0, line.find('=')); }

NString ValueOf(const NString& line) {
  const size_t eq = line.find('=');
  return eq == NString::npos ? NString() : line.substr(eq + 1);
}

// The option of a number text among `options`, or none.
const char* OptionOf(const std::vector<const char*>& options, const NString& number) {
  uint32_t n = 0;
  if (number.empty() || !ParseUnsigned(number.c_str(), &n) || n >= options.size()) return nullptr;
  return options[n];
}

}  // namespace

CPreConfigInfo::CPreConfigInfo(HANDLE printer, const WString* path) : printer_(printer) {
  const WString file = path ? *path : FindDependentFile(printer, u".cfg");
  Read(file);
}

void CPreConfigInfo::Read(const WString& path) {
  const uint32_t size = path.empty() ? 0 : GetFileSizeByName(path);
  if (size == 0) return;
  NString section = WideToUtf8(GetPrinterDriverName(printer_));
  for (char& c : section) {
    if (c == ' ' || c == '/' || c == '-') c = '_';
  }
  std::vector<WCHAR> buffer(static_cast<size_t>(size) + 2, 0);
  DWORD got = GetPrivateProfileSectionW(Utf8ToWide(section).c_str(), buffer.data(),
                                        static_cast<DWORD>(buffer.size()), path.c_str());
  if (got == 0) {
    got = GetPrivateProfileSectionW(u"DEFAULT", buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
  }
  if (got == 0) return;
  std::list<NString> lines;
  for (const WCHAR* p = buffer.data(); *p;) {
    const WString line(p);
    lines.push_back(WideToUtf8(line));
    p += line.size() + 1;
  }
  // Macro keys stand for fixed lines, which go first and so win.
  std::list<NString> expanded;
  std::list<NString> rest;
  for (const NString& line : lines) {
    const Macro* macro = nullptr;
    for (const Macro& m : kMacros) {
      if (SameNoCase(KeyOf(line), m.key)) macro = &m;
    }
    if (!macro) {
      rest.push_back(line);
      continue;
    }
    const NString v = ValueOf(line);
    if (SameNoCase(v, "on") || v == "1") {
      for (const char* l : macro->lines) expanded.push_back(l);
    }
  }
  for (const NString& l : expanded) Take(l);
  for (const NString& l : rest) Take(l);
}

void CPreConfigInfo::Take(const NString& line) {
  const size_t dot = line.find('.');
  const size_t eq = line.find('=');
  if (dot == NString::npos || eq == NString::npos || eq < dot) return;
  const NString name = line.substr(0, dot);
  const NString kind = line.substr(dot + 1, eq - dot - 1);
  NString value = line.substr(eq + 1);
  for (const auto& w : kWords) {
    if (SameNoCase(value, w.first)) {
      value = w.second;
      break;
    }
  }
  const Setting* setting = nullptr;
  for (const Setting& s : kSettings) {
    if (SameNoCase(name, s.name)) setting = &s;
  }
  if (!setting) return;
  std::map<NString, NString>* map = nullptr;
  const char* translated = nullptr;
  if (SameNoCase(kind, "enforced") || SameNoCase(kind, "default")) {
    map = SameNoCase(kind, "enforced") ? &enforced_ : &default_;
    translated = OptionOf(setting->options, value);
  } else if (SameNoCase(kind, "display")) {
    map = &display_;
    translated = OptionOf({kDisplay[0], kDisplay[1], kDisplay[2]}, value);
  }
  if (!map || !translated) return;
  map->emplace(setting->feature, translated);  // the first line for a feature wins
}

NString CPreConfigInfo::Statements() const {
  NString text;
  for (const auto& [f, v] : display_) {
    text += "*ForcedConstraintsArray: PreConfig_" + f + "_display_" + v + "\n{\n*Constraint: LIST(" + f + ", " + v +
            ", NONE)\n}\n";
  }
  for (const auto& [f, v] : default_) text += "*Feature: " + f + "\n{\n*DefaultOption: " + v + "\n}\n";
  for (const auto& [f, v] : enforced_) {
    text += "*Feature: " + f + "\n{\n*DefaultOption: " + v + "\n}\n";
    text += "*ForcedConstraintsArray: PreConfig_" + f + "_enforced_" + v + "\n{\n";
    text += "*Constraint: LIST(" + f + ".!" + v + ", SILENTCHANGE, " + f + "." + v + ")\n";
    text += "*Constraint: LIST(DocProp:OPEN, SILENTCHANGE, " + f + "." + v + ")\n";
    text += "*Constraint: LIST(Printing:START, SILENTCHANGE, " + f + "." + v + ")\n}\n";
  }
  return text;
}

bool CPreConfigInfo::MakeStatementsFile(WString* path) {
  const NString text = Statements();
  if (text.empty() || !path) return false;
  WCHAR folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH, folder);
  if (n == 0 || n > MAX_PATH) return false;
  WCHAR name[MAX_PATH + 1] = {};
  if (!GetTempFileNameW(folder, u"PML", 0, name)) return false;
  CQzFile file;
  const bool written = file.Open(name, 1) && file.Write(text.data(), static_cast<uint32_t>(text.size())) == text.size();
  file.Close();
  if (!written) {
    DeleteFileW(name);
    return false;
  }
  *path = name;
  return true;
}

bool CPreConfigInfo::FindEnforcedValue(const NString& feature, NString* value) const {
  const auto it = enforced_.find(feature);
  if (it == enforced_.end()) return false;
  if (value) *value = it->second;
  return true;
}

bool CPreConfigInfo::FindDefaultValue(const NString& feature, NString* value) const {
  const auto it = default_.find(feature);
  if (it == default_.end()) return false;
  if (value) *value = it->second;
  return true;
}

}  // namespace Qzpf
