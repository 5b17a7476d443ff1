// The printer information read through the device probe: the connection,
// the installed options and what each tray holds, written into the
// settings.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <vector>

#include "controls/info_controls.h"
#include "controls/option_list.h"
#include "controls/tray_record.h"
#include "ui/pages/probe_client.h"
#include "win/winspool.h"

namespace Qzpf {

namespace {

constexpr UINT kLanguageString = 8308;
constexpr int32_t kTolerance = 1000;  // thousandths of a millimetre
// Trays a printer can report through the probe's 16-bit index; a count
// beyond it is no answer of a printer.
constexpr uint32_t kMostTrays = 0xFFFF;
const char kUndefined[] = "*Undefined";

struct Pair {
  const char* device;
  const char* keyword;
};

// The printer's names as the settings carry them.
NString Narrow(LPCWSTR text) { return text ? WideToUtf8(WString(text)) : NString(); }

bool StartsWith(const NString& text, const char* head) { return text.compare(0, std::strlen(head), head) == 0; }

}  // namespace

CADCInfomationControl::CADCInfomationControl(HWND owner, IDataMgr* data) : data_(data), owner_(owner) {}

CADCInfomationControl::~CADCInfomationControl() = default;

bool CADCInfomationControl::ReadPrinterNames() {
  HANDLE printer = data_ ? static_cast<HANDLE>(data_->GetOwner()) : nullptr;
  if (!printer) return false;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed == 0) return false;
  std::vector<BYTE> block(needed);
  if (!GetPrinterW(printer, 2, block.data(), needed, &needed)) return false;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(block.data());
  driverName_ = Narrow(info->pDriverName);
  portName_ = Narrow(info->pPortName);
  return true;
}

bool CADCInfomationControl::Connect() {
  WString modules, language;
  if (!data_ || !data_->GetResourceModules("String", &modules)) return false;
  uint32_t id = 0;
  if (data_->LoadString(modules, kLanguageString, &language)) {
    for (size_t i = 0; i < language.size() && language[i] >= u'0' && language[i] <= u'9' && id <= 0xFFFF; ++i)
      id = id * 10 + static_cast<uint32_t>(language[i] - u'0');
  }
  languageId_ = id <= 0xFFFF ? static_cast<uint16_t>(id) : 0;
  if (!ReadPrinterNames()) return false;

  HANDLE printer = static_cast<HANDLE>(data_->GetOwner());
  DWORD needed = 0;
  GetPrinterDriverA(printer, nullptr, 3, nullptr, 0, &needed);
  if (needed > 0) {
    std::vector<BYTE> block(needed);
    NString probe;
    if (GetPrinterDriverA(printer, nullptr, 3, block.data(), needed, &needed) &&
        data_->GetDeviceAttribute("*DriverADCDLL:", &probe) == S_OK) {
      const auto* info = reinterpret_cast<const DRIVER_INFO_3A*>(block.data());
      const NString first = info->pDependentFiles ? NString(info->pDependentFiles) : NString();
      const size_t slash = first.find_last_of("\\/");
      const size_t colon = first.find(':');
      const size_t driveEnd = colon != NString::npos && colon < 2 ? colon + 1 : 0;
      const NString drive = first.substr(0, driveEnd);
      const NString folder = slash == NString::npos || slash < driveEnd ? NString()
                                                                         : first.substr(driveEnd, slash + 1 - driveEnd);
      // The probe is a library beside the driver's files: a path in the
      // description would load a library from anywhere.
      if (!first.empty() && drive.size() <= 3 && folder.size() <= 256 && !probe.empty() &&
          probe.find_first_of("\\/:") == NString::npos && probe != "." && probe != "..")
        probePath_ = drive + folder + probe;
    }
  }
  if (probePath_.empty()) return false;

  NString value;
  if (data_->GetDeviceAttribute("*AddResoDLL:", &value) == S_OK) addressLibrary_ = value;
  if (data_->GetDeviceAttribute("*DeviceDLL:", &value) == S_OK) statusLibrary_ = value;
  if (data_->GetDeviceAttribute("*SysObjectID:", &value) == S_OK) deviceFilter_ = value;
  if (data_->GetOption("CommunityName", &value) == S_OK) communityName_ = value;

  device_ = nullptr;
  device_ = OpenDeviceProbe();
  return device_ != nullptr;
}

void* CADCInfomationControl::OpenDeviceProbe() {
  if (!PAGE_ProbeSetModulePath(Utf8ToWide(probePath_).c_str())) return nullptr;
  void* device = PAGE_ProbeOpenDevice(addressLibrary_.c_str(), statusLibrary_.c_str());
  if (!device) return nullptr;
  bool ready = true;
  if (languageId_ != 0) ready = PAGE_ProbeSetAttribute(device, "_DEVPROBE_LangId", &languageId_) == 0;
  ready = ready && PAGE_ProbeSetAttribute(device, "_DEVPROBE_Mode", &mode_) == 0;
  if (ready && (mode_ == kProbeAddressOrWizard || mode_ == kProbeAddressOnly) && !networkAddress_.empty())
    ready = PAGE_ProbeSetAttribute(device, "_DEVPROBE_EWSTryAddress", networkAddress_.c_str()) == 0;
  ready = ready && PAGE_ProbeSetAttribute(device, "_DEVPROBE_CommunityName", communityName_.c_str()) == 0;
  ready = ready && PAGE_ProbeSelectDevice(device, owner_, portName_.c_str(), driverName_.c_str(),
                                          deviceFilter_.c_str()) == 0;
  if (!ready) {
    PAGE_ProbeCloseDevice(device);
    return nullptr;
  }
  return device;
}

void CADCInfomationControl::CloseDevice() {
  if (device_) PAGE_ProbeCloseDevice(device_);
  device_ = nullptr;
}

bool CADCInfomationControl::ReadString(const char* name, NString* value) {
  char buffer[256] = {};
  if (PAGE_ProbeGetValueString(device_, name, 0, buffer) != 0) return false;
  buffer[255] = '\0';
  *value = buffer;
  return true;
}

HRESULT CADCInfomationControl::QueryDevice(uint16_t mode, NString* address) {
  mode_ = mode;
  NString stored;
  networkAddress_ = data_ && data_->GetOption("NetworkAddress", &stored) == S_OK ? stored : NString();
  if (!Connect()) return E_FAIL;
  if (networkAddress_.empty() && !ReadString("_DEVPROBE_NetworkAddress", &networkAddress_)) {
    CloseDevice();
    return E_FAIL;
  }
  NString community;
  if (!ReadString("_DEVPROBE_CommunityName", &community)) {
    CloseDevice();
    return E_FAIL;
  }
  // The user may have typed another community in the probe's wizard.
  if (community != communityName_) {
    communityName_ = community;
    data_->SetOption("CommunityName", community);
  }
  if (mode != kProbeAddressOrWizard) {
    std::list<NString> listed;
    if (data_->GetOptionList("InstallableOptionList", &listed, 0) != S_OK) listed.clear();
    ApplyInstallableOptions(std::vector<NString>(listed.begin(), listed.end()));
    DeviceTrayMap trays;
    if (GetTrayInformation(&trays) == S_OK)
      for (const auto& entry : trays) data_->SetOption(entry.first, entry.second);
    dmgr::CFinalSolutionsInfo solutions;
    data_->FindFinalSolutions(nullptr, 0, "DocProp", "OPEN", &solutions);
    for (const auto& pair : solutions.solutions) data_->SetOption(pair.first, pair.second);
  }
  CloseDevice();
  if (address) *address = networkAddress_;
  return S_OK;
}

void CADCInfomationControl::UpdateCommunicationSettings(NString* address) {
  NString found;
  const bool on = QueryDevice(kProbePortOrWizard, &found) == S_OK;
  if (address) *address = on ? found : NString();
  RecordCommunicationOutcome(data_, on, found);
}

HRESULT CADCInfomationControl::GetTrayInformation(DeviceTrayMap* map) {
  if (!map) return E_FAIL;
  if (!device_) {
    mode_ = kProbeAddressOnly;
    NString stored;
    networkAddress_ = data_ && data_->GetOption("NetworkAddress", &stored) == S_OK ? stored : NString();
    if (!Connect()) return E_FAIL;
  }
  uint32_t count = 0;
  if (PAGE_ProbeGetNumberOfInputTrayInfo(device_, &count) != 0) {
    CloseDevice();
    return E_FAIL;
  }
  // More trays than the probe can index is no printer's answer: nothing
  // of it is taken.
  if (count > kMostTrays) count = 0;
  for (uint32_t i = 0; i < count; ++i) {
    STAT_TRAY_RECORD record{};
    if (PAGE_ProbeGetInputTrayInfo(device_, static_cast<uint16_t>(i), &record) != 0) {
      map->clear();
      break;
    }
    const NString n = std::to_string(i + 1);
    int32_t first = 0, second = 0;
    const bool sized = TrayDimensions(record, &first, &second);
    (*map)["PaperSize_Tray" + n] = TrayPaperSize(record);
    (*map)["PaperDirection_Tray" + n] = sized && first > second ? "SEF" : "LEF";
    (*map)["PaperType_Tray" + n] = TrayPaperType(record);
    (*map)["PaperColor_Tray" + n] = TrayPaperColor(record);
  }
  CloseDevice();
  return S_OK;
}

bool CADCInfomationControl::TrayDimensions(const STAT_TRAY_RECORD& record, int32_t* first, int32_t* second) {
  return TrayRecordDimensions(record, first, second);
}

NString CADCInfomationControl::TrayPaperSize(const STAT_TRAY_RECORD& record) {
  int32_t first = 0, second = 0;
  if (!TrayDimensions(record, &first, &second) || first <= 0 || second <= 0) return kUndefined;
  const int64_t s = std::min(first, second);
  const int64_t l = std::max(first, second);
  std::list<NString> options;
  if (!data_ || data_->GetOptionList("PaperSize", &options, 0) != S_OK) return kUndefined;
  for (const NString& option : options) {
    std::vector<NString> values;
    if (data_->GetOptionAttribute("PaperSize", option, "PaperDimension", &values) != S_OK || values.empty()) continue;
    // "x,y" in one value, or x and y as two.
    NString xText = values[0], yText = values.size() > 1 ? values[1] : NString();
    const size_t comma = xText.find(',');
    if (comma != NString::npos) {
      yText = xText.substr(comma + 1);
      xText = xText.substr(0, comma);
    }
    int32_t x = 0, y = 0;
    if (!ParseInt(xText.c_str(), &x) || !ParseInt(yText.c_str(), &y)) continue;
    const int64_t dx = s - x, dy = l - y;
    if (dx <= kTolerance && dx >= -kTolerance && dy <= kTolerance && dy >= -kTolerance) return option;
  }
  char text[32];
  std::snprintf(text, sizeof(text), "*Size:%ld,%ld", static_cast<long>(s), static_cast<long>(l));
  return text;
}

NString CADCInfomationControl::TrayPaperType(const STAT_TRAY_RECORD& record) { return TrayRecordPaperType(record); }

NString CADCInfomationControl::TrayPaperColor(const STAT_TRAY_RECORD& record) {
  return TrayRecordPaperColor(record);
}

uint32_t CADCInfomationControl::ParseRomVersion(const NString& text) { return RomVersionOfText(text); }

// ---- installed options ----

NString CADCInfomationControl::GetBooleanText(const char* option) {
  BOOL value = 0;
  if (PAGE_ProbeGetValueBoolean(device_, option, 0, &value) != 0) return NString();
  return value ? "True" : "False";
}

void CADCInfomationControl::ApplyBooleanOption(const NString& feature, const char* option) {
  const NString text = GetBooleanText(option);
  if (!text.empty()) data_->SetOption(feature, text);
}

bool CADCInfomationControl::ReadInteger(const char* option, int32_t* value) {
  return PAGE_ProbeGetValueInteger(device_, option, 0, value) == 0;
}

void CADCInfomationControl::ApplyRomVersion() {
  int32_t major = 0, minor = 0, revision = 0;
  if (!ReadInteger("PrinterRomVersionMajor", &major) || !ReadInteger("PrinterRomVersionMinor", &minor) ||
      !ReadInteger("PrinterRomVersionRevision", &revision))
    return;
  const uint32_t version = ((static_cast<uint32_t>(major) << 8) | static_cast<uint32_t>(minor)) << 8 |
                           static_cast<uint32_t>(revision);
  if (version == 0) return;
  std::vector<NString> options;
  if (data_->GetOptionList("ROMVersion", &options, 0) != S_OK || options.empty()) return;
  for (const NString& option : options) {
    if (option == options.back()) {
      data_->SetOption("ROMVersion", option);
      return;
    }
    std::vector<NString> limit;
    if (data_->GetOptionAttribute("ROMVersion", option, "*Orrery_ROMLimit:", &limit) != S_OK || limit.empty()) return;
    const uint32_t bound = ParseRomVersion(limit[0]);
    if (bound == 0) return;
    if (version < bound) {
      data_->SetOption("ROMVersion", option);
      return;
    }
  }
}

void CADCInfomationControl::ApplyFinisher() {
  int32_t type = 0;
  NString fold;
  std::vector<NString> options;
  if (data_->GetOptionList("Finisher", &options, 0) == S_OK &&
      std::find(options.begin(), options.end(), "DFinisherFold") != options.end())
    fold = GetBooleanText("FinisherFolder");
  if (!ReadInteger("FinisherType", &type)) return;
  const char* finisher = type == 6   ? "AFinisher"
                         : type == 2 ? "BFinisher"
                         : type == 4 ? "CFinisher"
                         : type == 5 ? (fold == "True" ? "DFinisherFold" : "DFinisher")
                                     : "None";
  data_->SetOption("Finisher", finisher);
  if (!fold.empty()) data_->SetOption("TriFoldOutputTray", fold);
}

void CADCInfomationControl::ApplyInstallableOptions(const std::vector<NString>& features) {
  static const struct {
    const char* feature;
    const char* option;
  } kBooleans[] = {
      {"HardDisk", "HardDisk"},
      {"DuplexOption", "DuplexModule"},
      {"SeparatorsCoversTray", "FinisherInterposer"},
      {"OffsetCatchTray", "OffsetCatch"},
      {"SideOutputTray", "OutTraySide"},
      {"BookletTray", "FinisherBooklet"},
      {"TriFoldOutputTray", "FinisherFolder"},
      {"TrimmerSquareFold", "TrimmerSquareFold"},
      {"CoilPunch", "GBCPuncher"},
      {"MailboxTray", "OutTrayMailBox"},
      {"FaxModule", "FAXUnit"},
      {"Stacker", "OutTrayHCS"},
  };
  for (const NString& f : features) {
    for (const auto& rule : kBooleans)
      if (f == rule.feature) ApplyBooleanOption(f, rule.option);
    int32_t n = 0;
    if (f == "ROMVersion") {
      ApplyRomVersion();
    } else if (f == "InstalledMemory") {
      if (ReadInteger("MemorySizeInMByte", &n)) data_->SetOption(f, n <= 512 ? "512Meg" : n <= 768 ? "768Meg" : "1024Meg");
    } else if (f == "TrayComposition") {
      const NString ex2 = GetBooleanText("InTrayEx2"), hc = GetBooleanText("InTrayEx2HCF");
      // A printer that answers neither leaves the setting as it was.
      if (!ex2.empty() || !hc.empty()) data_->SetOption(f, hc == "True" ? "4TrayHC" : ex2 == "True" ? "4Tray" : "2Tray");
    } else if (f == "HCFTray") {
      static const Pair kFeeders[] = {
          {"InTrayHCF", "HCF1"}, {"InTrayHCF2", "HCF2"}, {"InTrayHCFA3", "HCF1A3"}, {"InTrayHCFA3_2", "HCF2A3"}};
      const char* chosen = nullptr;
      bool answered = false;
      for (const Pair& feeder : kFeeders) {
        const NString text = GetBooleanText(feeder.device);
        answered = answered || !text.empty();
        if (text == "True") {
          chosen = feeder.keyword;
          break;
        }
      }
      if (answered) data_->SetOption(f, chosen ? chosen : "None");
    } else if (f == "Finisher") {
      ApplyFinisher();
    } else if (f == "HolePunchingSettings") {
      const bool h2 = GetBooleanText("FinisherPunchHole2") == "True";
      const bool h3 = GetBooleanText("FinisherPunchHole3") == "True";
      const bool h4 = GetBooleanText("FinisherPunchHole4") == "True";
      const bool h24 = GetBooleanText("FinisherPunchHole2_4") == "True";
      const bool h23 = GetBooleanText("FinisherPunchHole2_3") == "True";
      const char* pattern = h24 ? "2_4_Holes" : h23 ? "2_3_Holes" : h2 ? "2_Holes"
                            : h3 && h4 ? "3_4_Holes" : h3 ? "3_Holes" : h4 ? "4_Holes" : nullptr;
      // No hole pattern answered: the setting stays.
      if (pattern) data_->SetOption(f, pattern);
    } else if (f == "MaxBookletNumber") {
      if (ReadInteger("FinisherBookletImpression", &n) && n >= 0 && n <= 999)
        data_->SetOption(f, "MaxBookletNum_" + std::to_string(n));
    } else if (StartsWith(f, "PermissionMailbox") && f.size() > 17) {
      int32_t box = 0;
      if (ParseInt(f.c_str() + 17, &box) && box >= 1 && box <= 10 && std::to_string(box) == f.substr(17) &&
          ReadInteger("MonopolyMailboxBin", &n))
        data_->SetOption(f, (static_cast<uint32_t>(n) >> (box - 1)) & 1 ? "False" : "True");
    } else if (f == "PhonebookExpansion") {
      if (ReadInteger("FAXMaxSpeedDial", &n)) data_->SetOption(f, n >= 999 ? "True" : "False");
    } else if (f == "CancelGlossLimitation") {
      if (ReadInteger("PrintLimitedOffCoating1", &n)) data_->SetOption(f, n != 0 ? "True" : "False");
    } else if (f == "RegionalPaperSetting") {
      static const char* const kGroups[] = {"Mm", "Inch", "Legal13", "Kai", "Legal"};
      if (ReadInteger("PaperSizeGroupSetting", &n) && n >= 1 && n <= 5) data_->SetOption(f, kGroups[n - 1]);
    } else if (f == "SwitchPaperSize") {
      if (ReadInteger("PaperSize8KSetting", &n)) data_->SetOption(f, n == 1 ? "Taiwan" : "GCO");
    } else if (f == "SpeedModeSetting") {
      if (ReadInteger("SpeedModeSetting", &n)) data_->SetOption(f, n != 0 ? "True" : "False");
    } else if (f == "MinDigitPasscode") {
      if (ReadInteger("MinPasswordLength", &n) && n >= 0 && n <= 99) data_->SetOption(f, std::to_string(n));
    } else if (f == "SelectAccountingID") {
      if (ReadInteger("UserPromptSetting", &n))
        data_->SetOption(f, n == 0 ? "None" : n == 1 ? "UserID" : n == 2 ? "AccountID" : "Both");
    }
  }
}

}  // namespace Qzpf
