// The session start: what the first page of a settings session does
// before the settings are shown.
#include <cstdlib>
#include <exception>
#include <vector>

#include "constraints/sp_host.h"
#include "framework/data_mgr_wiring.h"
#include "framework/dialogs.h"
#include "framework/controls.h"
#include "framework/temp_files.h"
#include "framework/ui_commands.h"
#include "model/preconfig.h"
#include "model/user_registry.h"
#include "ticket/sp_setting_list.h"
#include "win/locale.h"

namespace Qzpf {

namespace {

// Brings a settings session to its starting state: OnSessionStart loads the printer's settings
// into the data manager, writes the solutions found for opening over them, and then runs the
// follow-up steps. The steps share no state but the data manager, so their order counts: each
// reads options that the loading or the solutions may have changed. The passcode and special page
// steps run just for a document host or when no system information is there, the decimal separator
// in both cases.
void SetPairs(IDataMgr* data, const dmgr::CFinalSolutionsInfo& solutions) {
  for (const auto& pair : solutions.solutions) data->SetOption(pair.first, pair.second);
}

// A pair for a feature already in the list replaces that pair's option.
void Merge(dmgr::CFinalSolutionsInfo* into, const dmgr::CFinalSolutionsInfo& more) {
  for (const auto& pair : more.solutions) {
    bool replaced = false;
    for (auto& existing : into->solutions) {
      if (existing.first != pair.first) continue;
      // The pair keeps its place in the list, so the order in which SetPairs writes the features
      // does not change.
      existing.second = pair.second;
      replaced = true;
    }
    if (!replaced) into->solutions.push_back(pair);
  }
}

// Secure printing with too short a passcode falls back to normal printing, unless the job type is
// enforced. With a minimum of 4, "123" falls back; with a minimum of 0 even an empty passcode
// passes.
void PasscodeStep(IDataMgr* data) {
  NString jobType;
  if (data->GetOption("JobType", &jobType) != S_OK || jobType != "SecurePrint") return;
  NString passcode;
  if (data->GetOption("SecurePrintPasscode", &passcode) != S_OK) passcode.clear();
  if (passcode.size() >= GetMinPasscodeDigits(data)) return;
  CPreConfigInfo preconfig(static_cast<HANDLE>(data->GetOwner()), nullptr);
  NString enforced;
  if (!preconfig.FindEnforcedValue("JobType", &enforced)) data->SetOption("JobType", "NormalPrint");
}

void SpecialPagesStep(IDataMgr* data) {
  NString remove, rom;
  if (data->GetDeviceAttribute("*DeleteSPInfo:", &remove) != S_OK || remove != "True") return;
  if (data->GetOption("ROMVersion", &rom) != S_OK || (rom != "Brenmoor2a" && rom != "Brenmoor2c")) return;
  uint32_t size = 0;
  // The size is asked for first to allocate the buffer, then passed again as the buffer's
  // capacity.
  if (!BinarySize(data, "SpecialPagesSummary", &size) || size == 0) return;
  std::vector<uint8_t> bytes(size);
  if (data->GetOptionBinary("SpecialPagesSummary", bytes.data(), &size) != S_OK) return;
  CSPSettingList list;
  list.Read(bytes.data(), size);
  if (list.RecordCount() == 0) return;
  // Every special page goes: the header stays, the end record follows it.
  std::vector<uint8_t> empty(bytes.begin(), bytes.begin() + (size < kSPHeaderBytes ? size : kSPHeaderBytes));
  // A header shorter than kSPHeaderBytes is filled up with zeros, so the end record lands at the
  // same offset in every case.
  empty.resize(kSPHeaderBytes, 0);
  empty.push_back(kSPEnd);
  data->SetOptionBinary("SpecialPagesSummary", empty.data(), static_cast<uint32_t>(empty.size()));
  data->SetOption("CoverOptions", "Off");
  auto* facade = dynamic_cast<CDescriptionDataMgr*>(data);
  // Resetting the flags needs the engine handler and the device model; without them the step ends
  // with the emptied list and the cover option.
  if (facade && facade->GetEngineHandler() && data->GetDeviceModelMgr()) {
    CSPConstraintHost host(data->GetDeviceModelMgr(), facade->GetEngineHandler(), {});
    CSPConstraintEvaluator(&host).ResetFlags();
  }
}

void DecimalSeparator(IDataMgr* data) {
  // With a null buffer the call returns the length needed, including the terminating null.
  const int chars = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0);
  if (chars <= 0) return;
  std::vector<WCHAR> buffer(static_cast<size_t>(chars) + 1, 0);
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(), chars) <= 0) return;
  const WString separator(buffer.data());
  // A separator of several characters is not stored, and the option keeps its value.
  if (separator.size() != 1) return;
  const NString bytes = WideToUtf8(separator);
  if (bytes.empty() || IsDBCSLeadByte(static_cast<BYTE>(bytes[0]))) return;
  data->SetOptionW("DecimalComma", separator);
}

}  // namespace

// Returns 1 to 12, or 0 when there is no data manager, no such option or no matching keyword;
// PasscodeStep then accepts any length.
uint32_t GetMinPasscodeDigits(IDataMgr* data) {
  NString text;
  if (!data || data->GetOption("MinDigitPasscode", &text) != S_OK) return 0;
  // Only the exact keywords count: "07" is no keyword of the list.
  for (uint32_t digits = 1; digits <= 12; ++digits)
    if (text == std::to_string(digits)) return digits;
  return 0;
}

void CDspBase::OnSessionStart(bool checkLoaded, HWND window) {
  IDataMgr* data = GetDataMgr();
  // With checkLoaded, modified data means that a session is already under way, and loading again
  // would overwrite it.
  if (!data || (checkLoaded && data->IsModified())) return;
  CSystemUIInfo* info = GetSystemUIInfo();
  OpenContext context = kOpenContextSpecialPages;
  if (info) {
    info->owner = window;
    context = info->GetOpenContext(window, nullptr);
  }
  HANDLE printer = static_cast<HANDLE>(data->GetOwner());
  const WString root = GetRegistryRoot(printer);
  if (!root.empty()) CDocPropFile(root + u"\\TempFile").DeleteStaleFiles();
  data->LoadSettings(printer, context, true);

  dmgr::CFinalSolutionsInfo solutions;
  data->FindFinalSolutions(nullptr, 0, "AllProp", "OPEN", &solutions);
  SetPairs(data, solutions);
  if (!info || info->hostKind == 1) {
    dmgr::CFinalSolutionsInfo document;
    data->FindFinalSolutions(nullptr, 0, "DocProp", "OPEN", &document);
    // For a feature in both lists the document's option wins, and the merged list is then written
    // as a whole.
    Merge(&solutions, document);
    SetPairs(data, solutions);
    PasscodeStep(data);
    SpecialPagesStep(data);
  }
  DecimalSeparator(data);
}

}  // namespace Qzpf
