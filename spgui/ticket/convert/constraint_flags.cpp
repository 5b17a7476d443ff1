// The special-pages constraint flags that travel to the host as items
// 2305 to 2541, and the setting handler's exchange with the host.
#include <cstring>
#include <vector>

#include "ticket/convert_table.h"

namespace Qzpf {

namespace {

// A flag's item is firstItem plus its position in the list. Inserting or removing a name in the
// middle therefore moves the names after it to other items, and the host would read and write the
// wrong flags.
struct FlagGroup {
  uint16_t firstItem;
  std::vector<const char*> flags;  // items rise by one
};

// The runs cover 2305-2463, 2467-2478, 2521-2523, 2479-2502 and 2524-2541, so they don't overlap,
// but some meet end to end. A name added at the end of the 2467 run would get 2479, which belongs
// to SP_CNST_7110_2HOLES. The groups aren't in rising order; their order here decides the order of
// the tables in the chain, not the item numbers. The list is built on the first call and lives
// until the program ends, so returning a reference is fine.
const std::vector<FlagGroup>& FlagGroups() {
  static const std::vector<FlagGroup> kGroups = {
      {2305,
       {"SP_CNST_6551", "SP_CNST_6548", "SP_CNST_6558", "SP_CNST_6566", "SP_CNST_6569", "SP_CNST_6574",
        "SP_CNST_6586", "SP_CNST_6589", "SP_CNST_6595", "SP_CNST_6618_COVER", "SP_CNST_6618_OPTION", "SP_CNST_6621",
        "SP_CNST_6623", "SP_CNST_6624", "SP_CNST_6626_2HOLES", "SP_CNST_6627", "SP_CNST_6629", "SP_CNST_6630",
        "SP_CNST_6631", "SP_CNST_6632", "SP_CNST_6633", "SP_CNST_6634", "SP_CNST_6644", "SP_CNST_6646_2HOLES",
        "SP_CNST_6648_2HOLES", "SP_CNST_6651_2HOLES", "SP_CNST_6652_TOP", "SP_CNST_6652_FACEUP",
        "SP_CNST_6652_HCSTACK", "SP_CNST_6652_LARGESTACK", "SP_CNST_6654_TOP", "SP_CNST_6654_FACEUP",
        "SP_CNST_6654_HCSTACK", "SP_CNST_6654_LARGESTACK", "SP_CNST_6657_Z_FOLD", "SP_CNST_6657_TWO_FOLD",
        "SP_CNST_6657_TWO_FOLD_MULTI", "SP_CNST_6657_THREE_FOLD", "SP_CNST_6659_Z_FOLD", "SP_CNST_6659_TWO_FOLD",
        "SP_CNST_6659_TWO_FOLD_MULTI", "SP_CNST_6659_THREE_FOLD", "SP_CNST_6661", "SP_CNST_6662", "SP_CNST_6663",
        "SP_CNST_6664", "SP_CNST_6665", "SP_CNST_6666", "SP_CNST_6667", "SP_CNST_6668", "SP_CNST_6669",
        "SP_CNST_6670", "SP_CNST_6681", "SP_CNST_6683_2HOLES", "SP_CNST_6685_2HOLES", "SP_CNST_6688_2HOLES",
        "SP_CNST_6689_TOP", "SP_CNST_6689_FACEUP", "SP_CNST_6689_HCSTACK", "SP_CNST_6689_LARGESTACK",
        "SP_CNST_6691_TOP", "SP_CNST_6691_FACEUP", "SP_CNST_6691_HCSTACK", "SP_CNST_6691_LARGESTACK",
        "SP_CNST_6693_Z_FOLD", "SP_CNST_6693_TWO_FOLD", "SP_CNST_6693_TWO_FOLD_MULTI", "SP_CNST_6693_THREE_FOLD",
        "SP_CNST_6695_Z_FOLD", "SP_CNST_6695_TWO_FOLD", "SP_CNST_6695_TWO_FOLD_MULTI", "SP_CNST_6695_THREE_FOLD",
        "SP_CNST_6697_2HOLES", "SP_CNST_6700_2HOLES", "SP_CNST_6701", "SP_CNST_6702", "SP_CNST_6703",
        "SP_CNST_6704", "SP_CNST_6705", "SP_CNST_6706", "SP_CNST_6707", "SP_CNST_6708", "SP_CNST_6709",
        "SP_CNST_6710", "SP_CNST_6721", "SP_CNST_6724_TOP", "SP_CNST_6724_FACEUP", "SP_CNST_6724_HCSTACK",
        "SP_CNST_6724_LARGESTACK", "SP_CNST_6726_TOP", "SP_CNST_6726_FACEUP", "SP_CNST_6726_HCSTACK",
        "SP_CNST_6726_LARGESTACK", "SP_CNST_6729_Z_FOLD", "SP_CNST_6729_TWO_FOLD", "SP_CNST_6729_TWO_FOLD_MULTI",
        "SP_CNST_6729_THREE_FOLD", "SP_CNST_6731_Z_FOLD", "SP_CNST_6731_TWO_FOLD", "SP_CNST_6731_TWO_FOLD_MULTI",
        "SP_CNST_6731_THREE_FOLD", "SP_CNST_6740", "SP_CNST_6851", "SP_CNST_6852", "SP_CNST_6868", "SP_CNST_6614",
        "SP_CNST_6615", "SP_CNST_6616", "SP_CNST_6628", "SP_CNST_7017", "SP_CNST_6972", "SP_CNST_7019",
        "SP_CNST_6601", "SP_CNST_6626_3HOLES", "SP_CNST_6626_4HOLES", "SP_CNST_6697_3HOLES", "SP_CNST_6697_4HOLES",
        "SP_CNST_6646_3HOLES", "SP_CNST_6646_4HOLES", "SP_CNST_6648_3HOLES", "SP_CNST_6648_4HOLES",
        "SP_CNST_6683_3HOLES", "SP_CNST_6683_4HOLES", "SP_CNST_6685_3HOLES", "SP_CNST_6685_4HOLES", "SP_CNST_7031",
        "SP_CNST_6700_3HOLES", "SP_CNST_6700_4HOLES", "SP_CNST_6688_3HOLES", "SP_CNST_6688_4HOLES",
        "SP_CNST_6651_3HOLES", "SP_CNST_6651_4HOLES", "SP_CNST_6553", "SP_CNST_6580", "SP_CNST_6604",
        "SP_CNST_7108_2HOLES", "SP_CNST_7108_3HOLES", "SP_CNST_7108_4HOLES", "SP_CNST_7109_2HOLES",
        "SP_CNST_7109_3HOLES", "SP_CNST_7109_4HOLES", "SP_CNST_7102", "SP_CNST_7103", "SP_CNST_7104",
        "SP_CNST_7105", "SP_CNST_7106", "SP_CNST_7107", "SP_CNST_7090", "SP_CNST_7091", "SP_CNST_7092",
        "SP_CNST_7093", "SP_CNST_7094", "SP_CNST_7095", "SP_CNST_7096", "SP_CNST_7097", "SP_CNST_7098",
        "SP_CNST_7099", "SP_CNST_7100", "SP_CNST_7101"}},
      {2467,
       {"SP_CNST_6618_PAPERTYPE", "SP_CNST_7079", "SP_CNST_7076", "SP_CNST_7078", "SP_CNST_7070", "SP_CNST_7074",
        "SP_CNST_7068", "SP_CNST_7072", "SP_CNST_7085", "SP_CNST_7087", "SP_CNST_7081", "SP_CNST_7083"}},
      {2521, {"SP_CNST_7645", "SP_CNST_7915", "SP_CNST_SC16251"}},
      {2479,
       {"SP_CNST_7110_2HOLES", "SP_CNST_7110_3HOLES", "SP_CNST_7110_4HOLES", "SP_CNST_7111_2HOLES",
        "SP_CNST_7111_3HOLES", "SP_CNST_7111_4HOLES", "SP_CNST_7112_2HOLES", "SP_CNST_7112_3HOLES",
        "SP_CNST_7112_4HOLES", "SP_CNST_7113_2HOLES", "SP_CNST_7113_3HOLES", "SP_CNST_7113_4HOLES",
        "SP_CNST_6652_FACEDOWN", "SP_CNST_6652_MAILBIN", "SP_CNST_6654_FACEDOWN", "SP_CNST_6654_MAILBIN",
        "SP_CNST_6689_FACEDOWN", "SP_CNST_6689_MAILBIN", "SP_CNST_6691_FACEDOWN", "SP_CNST_6691_MAILBIN",
        "SP_CNST_6724_FACEDOWN", "SP_CNST_6724_MAILBIN", "SP_CNST_6726_FACEDOWN", "SP_CNST_6726_MAILBIN"}},
      {2524,
       {"SP_CNST_6626_COIL", "SP_CNST_6697_COIL", "SP_CNST_6700_COIL", "SP_CNST_7108_COIL", "SP_CNST_7109_COIL",
        "SP_CNST_6646_COIL", "SP_CNST_6648_COIL", "SP_CNST_6651_COIL", "SP_CNST_7110_COIL", "SP_CNST_7111_COIL",
        "SP_CNST_6683_COIL", "SP_CNST_6685_COIL", "SP_CNST_6688_COIL", "SP_CNST_7112_COIL", "SP_CNST_7113_COIL",
        "SP_CNST_7965_7966_7967_7968_INDEX1_2", "SP_CNST_7965_7966_7967_7968_OHPSHEET",
        "SP_CNST_6624_6644_6681_THIN_PAPER"}},
  };
  return kGroups;
}

// This name has no conversion table. GetOption and SetOption compare it first and exchange the
// whole block of bytes as hex text, without going through the chain.
constexpr char kSummary[] = "SpecialPagesSummary";

}  // namespace

// The table takes over the current host_, so the callbacks must be set before the flags are built.
// The two values serve reading: host value 1 is answered as "True", and a value other than 0 or 1
// has no name and fails. Writing accepts the same two words in
// ConvertTable_IP_ConstFlag::SetOption.
void CSPSettingHandler::AddConstraintFlag(const char* flag, uint16_t item) {
  auto table = std::make_unique<ConvertTable_IP_ConstFlag>(flag, item, host_);
  table->AddValue(0, "False");
  table->AddValue(1, "True");
  root_.Append(std::move(table));
}

// Flattens the runs into name and item pairs. The names point to string literals, so they stay
// valid after the vector is gone.
std::vector<std::pair<const char*, uint16_t>> SpecialPagesConstraintFlags() {
  std::vector<std::pair<const char*, uint16_t>> flags;
  for (const FlagGroup& group : FlagGroups()) {
    // Counting starts afresh for each group: in the 2467 run SP_CNST_6618_PAPERTYPE gets 2467,
    // SP_CNST_7079 gets 2468, and SP_CNST_7083 ends it at 2478.
    uint16_t item = group.firstItem;
    for (const char* flag : group.flags) flags.emplace_back(flag, item++);
  }
  return flags;
}

void CSPSettingHandler::BuildConstraintFlags() {
  for (const auto& flag : SpecialPagesConstraintFlags()) AddConstraintFlag(flag.first, flag.second);
}

// The result tells the cases apart: S_FALSE means that no table knows the feature, and a failure
// code that the value could not be read or has no name. The caller's string is written only on
// success.
HRESULT CSPSettingHandler::GetOption(const char* feature, NString* option) {
  if (!host_ || !feature || !option) return E_FAIL;
  if (std::strcmp(feature, kSummary) == 0) {
    if (!host_->GetSpecialPages) return E_FAIL;
    DWORD needed = 0;
    // The first call passes no buffer and serves to learn the size. Just negative results count as
    // failure here, so S_FALSE from the host passes.
    if (host_->GetSpecialPages(host_->HostContext, nullptr, 0, &needed) < 0) return E_FAIL;
    std::vector<BYTE> bytes(needed);
    DWORD size = needed;
    // With nothing to fetch the second call is left out and the summary is encoded from zero
    // bytes. The host may also report fewer bytes this time: if it announced 10 and then wrote 6,
    // only 6 are encoded.
    if (needed != 0 && host_->GetSpecialPages(host_->HostContext, bytes.data(), needed, &size) < 0) return E_FAIL;
    // A host that reports more than it was asked for gets its bytes cut.
    *option = EncodeHexBytes(bytes.data(), size < needed ? size : needed);
    return S_OK;
  }
  // The text belongs to the table that answers, and a number table overwrites its text on the next
  // read. Copying it into the caller's string before returning removes that dependence.
  const char* text = nullptr;
  const HRESULT hr = root_.GetOption(feature, &text);
  if (hr == S_OK) *option = text ? text : "";
  return hr;
}

HRESULT CSPSettingHandler::SetOption(const char* feature, const char* option) {
  if (!host_ || !feature || !option) return E_FAIL;
  if (std::strcmp(feature, kSummary) == 0) {
    if (!host_->SetSpecialPages) return E_FAIL;
    uint32_t size = 0;
    const NString text(option);
    // Without a buffer, E_OUTOFMEMORY is the expected answer, as it comes with the size needed.
    // Another result, or a size of zero, ends the call before the host is touched, so a summary of
    // no bytes can't be set this way.
    if (DecodeHexBytes(text, nullptr, &size) != E_OUTOFMEMORY || size == 0) return E_FAIL;
    std::vector<BYTE> bytes(size);
    // The second pass fills the buffer and may set the size again; that last size is what the host
    // receives.
    if (DecodeHexBytes(text, bytes.data(), &size) != S_OK) return E_FAIL;
    return host_->SetSpecialPages(host_->HostContext, bytes.data(), size);
  }
  // The caller gets S_OK whatever the chain answers, so a feature that no table knows is passed
  // over without an error.
  root_.SetOption(feature, option);
  return S_OK;
}

}  // namespace Qzpf
