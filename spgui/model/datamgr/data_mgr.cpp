// The data-manager facade: forwarding to its four handlers, the
// "UsedPSMemory" diversion and option bitmaps.
#include "model/data_mgr.h"

#include <cstring>

namespace Qzpf {
namespace {

// This name does not reach the device model handler as a setting: SetOption, SetOptionPair,
// SetOptionRaw and SetOptionExRaw compare the feature with it and hand a match to SetUsedPSMemory.
const char kUsedPSMemory[] = "UsedPSMemory";
const char kPSMemoryName[] = "%PSMemory";  // with its zero: 10 bytes
constexpr size_t kPSMemoryBuffer = 64;
// The 2 is for the value's own zero and the zero that ends the list, so the limit is 64 - 10 - 2 =
// 52 characters. A longer name lowers it by itself, but the 12 in SetUsedPSMemory has to follow by
// hand.
constexpr size_t kPSMemoryMaxValue = kPSMemoryBuffer - sizeof(kPSMemoryName) - 2;

// The variable lives inside the function so that it is ready at its first use, even when another
// source file sets the factory during its own static initialization.
CstMessageCreatorFactory& Factory() {
  static CstMessageCreatorFactory factory = nullptr;
  return factory;
}

// Messages of a facade without the constraint engine: nothing is shown.
class CSilentMessage : public dmgr::ICstMessage {
 public:
  // True counts as the user's consent. Given this message, ChangeOption carries out kCstChange and
  // kCstSelection without asking, whereas with no creator at all it refuses them. kCstNotAllow
  // stays refused, as the answer is ignored there.
  bool Confirm(const NString&, const NString&, const std::list<NString>&) override { return true; }
};
class CSilentMessageCreator : public dmgr::ICstMessageCreator {
 public:
  std::unique_ptr<dmgr::ICstMessage> Create(uint32_t, const NString&) override {
    return std::make_unique<CSilentMessage>();
  }
};

}  // namespace

// Replaces the factory for creators made from now on; those already handed out are not touched.
// Null brings back the silent messages.
void SetCstMessageCreatorFactory(CstMessageCreatorFactory factory) { Factory() = factory; }

// The factory is looked up at each call and not remembered by the facade, so one installed late
// still counts for the next change. The caller owns the creator.
std::unique_ptr<dmgr::ICstMessageCreator> MakeCstMessageCreator(IDataMgr* facade, const WString& stringModule,
                                                                HWND owner) {
  if (Factory()) return Factory()(facade, stringModule, owner);
  return std::make_unique<CSilentMessageCreator>();
}

// Each forwarding operation asks the facade's own getter, so that a
// subclass overriding a getter redirects its whole group.
#define PCL_VIA(getter, fail, call)   \
  do {                                \
    auto* target = getter();          \
    return target ? target->call : fail; \
  } while (0)
// The void form of PCL_VIA: without a handler the call is dropped and the caller is not told. Both
// macros run the getter once, so the handler tested is the handler called.
#define PCL_VIA_VOID(getter, call) \
  do {                             \
    auto* target = getter();       \
    if (target) target->call;      \
  } while (0)

void CDataMgr::ReservedSetterA(void* pointer) { PCL_VIA_VOID(GetDeviceModelMgr, ReservedSetterA(pointer)); }
void CDataMgr::ReservedSetterB(void* pointer) { PCL_VIA_VOID(GetDeviceModelMgr, ReservedSetterB(pointer)); }
void CDataMgr::ReservedSetterC(void* pointer) { PCL_VIA_VOID(GetDeviceModelMgr, ReservedSetterC(pointer)); }
void CDataMgr::ReservedSetterD(void* pointer) { PCL_VIA_VOID(GetDeviceModelMgr, ReservedSetterD(pointer)); }
void CDataMgr::SetDeviceDescription(CDeviceDescription_PlugIn* description) {
  PCL_VIA_VOID(GetDeviceModelMgr, SetDeviceDescription(description));
}

HRESULT CDataMgr::GetOptionBinary(const NString& feature, void* buffer, uint32_t* size) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionBinary(feature, buffer, size));
}
HRESULT CDataMgr::GetOptionW(const NString& feature, WString* option) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionW(feature, option, 0));
}
HRESULT CDataMgr::GetOptionInt(const NString& feature, int32_t* value) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionInt(feature, value, 0));
}
HRESULT CDataMgr::GetOption(const NString& feature, NString* option) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOption(feature, option, 0));
}
HRESULT CDataMgr::GetOptionExRaw(const void* devmode, uint32_t size, const char* feature, const char** option) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionExRaw(devmode, size, feature, option));
}

HRESULT CDataMgr::SetOptionExRaw(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                                 uint32_t count, uint32_t* written, DWORD* result) {
  // The tests run left to right, so pairs[0] is read only when the array is there and not empty,
  // and strcmp never gets a null name.
  if (pairs && count > 0 && pairs[0].pszFeature && std::strcmp(pairs[0].pszFeature, kUsedPSMemory) == 0)
    return SetUsedPSMemory(pairs[0].pszOption ? pairs[0].pszOption : "", result);
  PCL_VIA(GetDeviceModelMgr, E_FAIL, SetOptionExRaw(devmode, size, resolve, pairs, count, written, result));
}
HRESULT CDataMgr::SetOptionBinary(const NString& feature, const void* data, uint32_t size) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, SetOptionBinary(feature, data, size));
}
HRESULT CDataMgr::SetOptionW(const NString& feature, const WString& option) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, SetOptionW(feature, option));
}
HRESULT CDataMgr::SetOptionInt(const NString& feature, int32_t option) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, SetOptionInt(feature, option));
}
HRESULT CDataMgr::SetOption(const NString& feature, const NString& option) {
  if (feature == kUsedPSMemory) {
    DWORD result = 0;
    return SetUsedPSMemory(option, &result);
  }
  PCL_VIA(GetDeviceModelMgr, E_FAIL, SetOption(feature, option));
}
HRESULT CDataMgr::SetOptionPair(const PRINT_FEATURE_OPTION& pair, DWORD* result) {
  // A null option becomes an empty string because SetUsedPSMemory takes an NString, which cannot
  // be built from a null pointer. The empty value is still sent on to the print core.
  if (pair.pszFeature && std::strcmp(pair.pszFeature, kUsedPSMemory) == 0)
    return SetUsedPSMemory(pair.pszOption ? pair.pszOption : "", result);
  PCL_VIA(GetDeviceModelMgr, E_FAIL, SetOptionPair(pair, result));
}
HRESULT CDataMgr::SetOptionRaw(const char* feature, const char* option, DWORD* result) {
  if (feature && std::strcmp(feature, kUsedPSMemory) == 0) return SetUsedPSMemory(option ? option : "", result);
  PCL_VIA(GetDeviceModelMgr, E_FAIL, SetOptionRaw(feature, option, result));
}

// Builds a list of zero-ended strings, name then value, and passes it to the print core; no device
// model handler is needed on this path. For the value 4096 the list is %PSMemory with its zero (10
// bytes), 4096 (4 bytes) and two zeros, 16 bytes in all. When the check below fails, result is
// left as it was.
HRESULT CDataMgr::SetUsedPSMemory(const NString& value, DWORD* result) {
  // A value past the list's 64 bytes would overrun it, and without the
  // print core there is nobody to tell.
  if (!printCore_ || value.size() > kPSMemoryMaxValue) return E_FAIL;
  // Clearing the whole buffer supplies the two zeros after the value, which nothing below writes.
  char buffer[kPSMemoryBuffer] = {};
  std::memcpy(buffer, kPSMemoryName, sizeof(kPSMemoryName));
  std::memcpy(buffer + sizeof(kPSMemoryName), value.data(), value.size());
  // 12 is the name with its zero (10) plus the two closing zeros, so the longest value gives 52 +
  // 12 = 64, exactly the buffer.
  const auto bytes = static_cast<DWORD>(value.size() + 12);
  return printCore_->SetOptions(printCoreObject_, 2, buffer, bytes, result);
}

HRESULT CDataMgr::GetFeatureList(std::vector<NString>* features) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetFeatureList(features));
}
HRESULT CDataMgr::GetFeatureList(std::list<NString>* features) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetFeatureList(features));
}
HRESULT CDataMgr::GetFeatureNamesRaw(const char* const** names, uint32_t* count) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetFeatureNamesRaw(names, count));
}
HRESULT CDataMgr::GetOptionList(const NString& feature, std::vector<NString>* options, int flags) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionList(feature, options, flags));
}
HRESULT CDataMgr::GetOptionList(const NString& feature, std::list<NString>* options, int flags) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionList(feature, options, flags));
}
HRESULT CDataMgr::GetDeviceAttribute(const NString& keyword, NString* value) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetDeviceAttribute(keyword, value));
}
HRESULT CDataMgr::GetDeviceAttributeRaw(const char* keyword, uint32_t* type, const void** value, uint32_t* size) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetDeviceAttributeRaw(keyword, type, value, size));
}
HRESULT CDataMgr::GetDeviceElement(const char* keyword, CDDElement* element) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetDeviceElement(keyword, element));
}
HRESULT CDataMgr::GetFeatureAttribute(const NString& feature, const NString& keyword, std::vector<NString>* values) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetFeatureAttribute(feature, keyword, values));
}
HRESULT CDataMgr::GetFeatureAttributeRaw(const char* feature, const char* keyword, uint32_t* type,
                                         const void** value, uint32_t* size) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetFeatureAttributeRaw(feature, keyword, type, value, size));
}
HRESULT CDataMgr::GetOptionAttribute(const NString& feature, const NString& option, const NString& keyword,
                                     std::vector<NString>* values) {
  // Bitmaps are taken apart here rather than forwarded, and only for this exact keyword, star and
  // colon included. GetOptionAttributeRaw has no such case and passes on the handler's own answer.
  if (keyword == "*Bitmap:") return GetBitmap(feature, option, values);
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionAttribute(feature, option, keyword, values));
}
HRESULT CDataMgr::GetOptionAttributeRaw(const char* feature, const char* option, const char* keyword, uint32_t* type,
                                        const void** value, uint32_t* size) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionAttributeRaw(feature, option, keyword, type, value, size));
}

// Splits the option's one bitmap entry at the first equals sign and appends two strings, name then
// picture. Preview=@Pic gives Preview and what the macro @Pic yields; A=B=C gives A and B=C; Plain
// gives Plain twice. They go behind what values already holds, and on failure nothing is added.
HRESULT CDataMgr::GetBitmap(const NString& feature, const NString& option, std::vector<NString>* values) {
  IDeviceModelMgr* manager = GetDeviceModelMgr();
  if (!manager || !values) return E_FAIL;
  // The raw entry goes into a list of its own, so the caller's list never holds the unsplit text.
  // The handler is asked directly, because this class's GetOptionAttribute would lead straight
  // back here.
  std::vector<NString> bitmaps;
  const HRESULT hr = manager->GetOptionAttribute(feature, option, "*Bitmap:", &bitmaps);
  if (hr != S_OK) return hr;
  if (bitmaps.size() != 1) return E_FAIL;
  const NString& value = bitmaps.front();
  const size_t equals = value.find('=');
  const NString name = equals == NString::npos ? value : value.substr(0, equals);
  NString picture = equals == NString::npos ? value : value.substr(equals + 1);
  // A leading @ marks a macro for the constraint handler; other text is used as it stands. The
  // emptiness test comes first for entries such as Preview=, which have no character to look at.
  if (!picture.empty() && picture[0] == '@') {
    std::vector<NString> results;
    dmgr::ICstHandler* constraints = GetCstHandler();
    // The answer of EvaluateMacro is not used: the results alone decide, and the first one wins.
    // Without a constraint handler the list stays empty.
    if (constraints) constraints->EvaluateMacro(picture, NString(), &results);
    // A macro without a result leaves no picture.
    picture = results.empty() ? NString() : results.front();
  }
  values->push_back(name);
  values->push_back(picture);
  return S_OK;
}

int CDataMgr::GetFeatureType(const NString& feature) { PCL_VIA(GetDeviceModelMgr, 0, GetFeatureType(feature)); }
int CDataMgr::GetFeatureTypeRaw(const char* feature) { PCL_VIA(GetDeviceModelMgr, 0, GetFeatureTypeRaw(feature)); }
// Unlike the feature type above, the input type falls back to 11 when there is no handler, so a
// caller testing for 0 would not notice its absence.
int CDataMgr::GetInputType(const NString& feature) { PCL_VIA(GetDeviceModelMgr, 11, GetInputType(feature)); }
int CDataMgr::GetInputTypeRaw(const char* feature) { PCL_VIA(GetDeviceModelMgr, 11, GetInputTypeRaw(feature)); }
uint32_t CDataMgr::HasOption(const NString& feature, const NString& option) {
  PCL_VIA(GetDeviceModelMgr, 0, HasOption(feature, option));
}
uint32_t CDataMgr::HasOptionRaw(const char* feature, const char* option) {
  PCL_VIA(GetDeviceModelMgr, 0, HasOptionRaw(feature, option));
}
bool CDataMgr::GetFeatureDisplayName(const NString& feature, WString* name) {
  PCL_VIA(GetDeviceModelMgr, false, GetFeatureDisplayName(feature, name));
}
HRESULT CDataMgr::GetFeatureDisplayNameRaw(const char* feature, const WCHAR** name) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetFeatureDisplayNameRaw(feature, name));
}
bool CDataMgr::GetOptionDisplayName(const NString& feature, const NString& option, WString* name) {
  PCL_VIA(GetDeviceModelMgr, false, GetOptionDisplayName(feature, option, name));
}
HRESULT CDataMgr::GetOptionDisplayNameRaw(const char* feature, const char* option, const WCHAR** name) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, GetOptionDisplayNameRaw(feature, option, name));
}
SettingsMap* CDataMgr::GetCurrentSettings() { PCL_VIA(GetDeviceModelMgr, nullptr, GetCurrentSettings()); }
void CDataMgr::SetSettings(const SettingsMap& settings) { PCL_VIA_VOID(GetDeviceModelMgr, SetSettings(settings)); }
HRESULT CDataMgr::SaveSettings(HANDLE printer, uint32_t type) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, SaveSettings(printer, type));
}
HRESULT CDataMgr::LoadSettings(HANDLE printer, uint32_t type, bool markModified) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, LoadSettings(printer, type, markModified));
}
void CDataMgr::SetOwner(void* owner) { PCL_VIA_VOID(GetDeviceModelMgr, SetOwner(owner)); }
void* CDataMgr::GetOwner() { PCL_VIA(GetDeviceModelMgr, nullptr, GetOwner()); }
bool CDataMgr::IsModified() { PCL_VIA(GetDeviceModelMgr, false, IsModified()); }
HRESULT CDataMgr::ModelReservedA(void*, void*) { PCL_VIA(GetDeviceModelMgr, E_FAIL, ModelReservedA()); }
HRESULT CDataMgr::ModelReservedB(void*, void*) { PCL_VIA(GetDeviceModelMgr, E_FAIL, ModelReservedB()); }
HRESULT CDataMgr::ModelReservedC() { PCL_VIA(GetDeviceModelMgr, 0, ModelReservedC()); }
HRESULT CDataMgr::ModelReservedD(void*) { PCL_VIA(GetDeviceModelMgr, E_FAIL, ModelReservedD()); }
HRESULT CDataMgr::ModelReservedE(void*, void*) { PCL_VIA(GetDeviceModelMgr, E_FAIL, ModelReservedE()); }
HRESULT CDataMgr::ModelReservedF(void*, void*, void*) { PCL_VIA(GetDeviceModelMgr, E_FAIL, ModelReservedF()); }
HRESULT CDataMgr::ModelReservedG(void*, void*, void*, void*, void*) {
  PCL_VIA(GetDeviceModelMgr, E_FAIL, ModelReservedG());
}

bool CDataMgr::GetResourceDllList(std::list<NString>* names) {
  PCL_VIA(GetLayoutHandler, false, GetResourceDllList(names));
}
// ChangeOptionWithMessages and ChangeOptionIntWithMessages ask for the kind String and do not look
// at the answer; without a layout handler the name they give the message creator stays empty.
bool CDataMgr::GetResourceDllName(const NString& kind, WString* name) {
  PCL_VIA(GetLayoutHandler, false, GetResourceDllName(kind, name));
}
bool CDataMgr::EnumTopLevels(const NString& hierarchy, std::list<NString>* items) {
  PCL_VIA(GetLayoutHandler, false, EnumTopLevels(hierarchy, items));
}
bool CDataMgr::EnumTabs(const NString& topLevel, std::list<NString>* tabs) {
  PCL_VIA(GetLayoutHandler, false, EnumTabs(topLevel, tabs));
}
bool CDataMgr::EnumLayoutTree(const NString& item, std::list<NString>* items, bool unique) {
  PCL_VIA(GetLayoutHandler, false, EnumLayoutTree(item, items, unique));
}
bool CDataMgr::EnumLayout(const NString& item, std::list<NString>* items, bool flag) {
  PCL_VIA(GetLayoutHandler, false, EnumLayout(item, items, flag));
}
HRESULT CDataMgr::GetResource(const NString& item, const NString& keyword, WString* text, uint32_t* id) {
  PCL_VIA(GetLayoutHandler, E_FAIL, GetResource(item, keyword, text, id));
}
HRESULT CDataMgr::GetFeature(const NString& item, NString* feature) {
  PCL_VIA(GetLayoutHandler, E_FAIL, GetFeature(item, feature));
}
bool CDataMgr::GetItemFeatureByName(const NString& name, NString* feature) {
  PCL_VIA(GetLayoutHandler, false, GetItemFeatureByName(name, feature));
}
uint32_t CDataMgr::GetLayoutTypeID(const NString& item) { PCL_VIA(GetLayoutHandler, 0, GetLayoutTypeID(item)); }
uint32_t CDataMgr::GetHelpID(const NString& item) { PCL_VIA(GetLayoutHandler, 0, GetHelpID(item)); }
uint32_t CDataMgr::GetFavoriteID(const NString& item) { PCL_VIA(GetLayoutHandler, 0, GetFavoriteID(item)); }
uint32_t CDataMgr::GetLayoutLevel(const NString& item) { PCL_VIA(GetLayoutHandler, 0, GetLayoutLevel(item)); }

bool CDataMgr::GetConstrainedFeatures(const void* devmode, uint32_t size, std::set<NString>* features) {
  PCL_VIA(GetCstHandler, false, GetConstrainedFeatures(devmode, size, features));
}
bool CDataMgr::GetConstrainedOptions(const void* devmode, uint32_t size, const NString& feature,
                                     std::set<NString>* options) {
  PCL_VIA(GetCstHandler, false, GetConstrainedOptions(devmode, size, feature, options));
}
// False can also mean that there is no constraint handler, and info is then left as the caller
// passed it. ChangeOption does not come this way; it calls the handler it is given.
bool CDataMgr::CheckOptionChange(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                                 dmgr::CWhyCstInfo* info) {
  PCL_VIA(GetCstHandler, false, CheckOptionChange(devmode, size, feature, option, info));
}
bool CDataMgr::FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                                  dmgr::CFinalSolutionsInfo* info) {
  PCL_VIA(GetCstHandler, false, FindFinalSolutions(devmode, size, feature, option, info));
}
void CDataMgr::UpdateConstrainedFeatures() { PCL_VIA_VOID(GetCstHandler, UpdateConstrainedFeatures()); }
// Without a constraint handler the action is kCstNormal, the same one under which ChangeOption
// sets an option just as asked.
uint32_t CDataMgr::GetFeatureAction(const NString& feature) {
  PCL_VIA(GetCstHandler, dmgr::kCstNormal, GetFeatureAction(feature));
}
bool CDataMgr::EvaluateMacro(const NString& macro, const NString& argument, std::vector<NString>* texts) {
  PCL_VIA(GetCstHandler, false, EvaluateMacro(macro, argument, texts));
}

HMODULE CDataMgr::FindResourceModule(const WString& modules, UINT id, const WCHAR* type, DWORD flags) {
  PCL_VIA(GetResourceHandler, nullptr, FindResourceModule(modules, id, type, flags));
}
void CDataMgr::SetResourceFolder(const WString& folder) { PCL_VIA_VOID(GetResourceHandler, SetResourceFolder(folder)); }
bool CDataMgr::LoadString(const WString& modules, UINT id, WString* text) {
  PCL_VIA(GetResourceHandler, false, LoadString(modules, id, text));
}

// ---- host font services: none for this library's own description ----

HRESULT CDataMgr::GetDeviceFontList(std::vector<NString>* fonts) {
  // The output is emptied before the failure is reported, so a caller that overlooks the result
  // finds no fonts rather than old ones.
  if (fonts) fonts->clear();
  return E_FAIL;
}
HRESULT CDataMgr::GetDeviceFontAttribute(const NString&, const NString&, uint32_t* type, const void** data,
                                         uint32_t* size) {
  if (type) *type = 0;
  if (data) *data = nullptr;
  if (size) *size = 0;
  return E_FAIL;
}
HRESULT CDataMgr::GetDeviceFontDefaults(const NString&, std::vector<WString>* trueTypeFaces) {
  if (trueTypeFaces) trueTypeFaces->clear();
  return E_FAIL;
}
HRESULT CDataMgr::GetFontSubstitution(const WString&, WString*) { return E_FAIL; }
HRESULT CDataMgr::SetFontSubstitution(const WString&, const WCHAR*) { return E_FAIL; }

#undef PCL_VIA
#undef PCL_VIA_VOID

}  // namespace Qzpf

namespace Qzpf {

// Reads the attribute's first text as a decimal number: blanks, one optional sign, then digits up
// to the first other character. 12pt gives 12, and a text without digits gives 0. The fallback is
// used only when GetFirstFeatureAttribute returns false, not for text that is no number. Results
// outside 32 bits are held at the nearest limit.
int32_t IDataMgr::GetFeatureAttributeNumber(const NString& feature, const NString& keyword, int32_t fallback) {
  NString text;
  if (!GetFirstFeatureAttribute(feature, keyword, &text)) return fallback;
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  // The index moves on after the character is read, within the comparison, so a plus is stepped
  // over just like a minus.
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // Holding the value at 2147483648 keeps the multiplication far from the 64-bit limit however
    // many digits follow. It is one more than INT32_MAX because INT32_MIN has that size:
    // -3000000000 ends as -2147483648.
    if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  // The negative side needs no test, as -2147483648 still fits. For a positive text the extra one
  // is taken off here: 3000000000 ends as 2147483647.
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace Qzpf
