/*
 * Answers questions about features, options and device fonts by searching a plug-in's device
 * description. A query finds its element, then reads a child keyword as narrow text or as UTF-16,
 * loading a string resource where the value refers to one. Converted and assembled strings live in
 * cache_ or handedOut_, so callers receive pointers they do not own. Display names, register names
 * and bitmaps go through CachedName, which looks in the cache first, runs a loader on a miss and
 * stores a copy of a successful answer. The description is borrowed and has to outlive the model.
 */
#include "model/plugin_model.h"

#include <cstring>
#include <stdexcept>

#include "model/resource_reference.h"

using Qzpf::CDDAttribute;
using Qzpf::CDDElement;
using Qzpf::NString;
using Qzpf::WString;

namespace {

// Searched for with strstr, so a value counts as a reference wherever this text occurs in it, not
// just at the start.
const char kStringReference[] = "RESDLL.StringRes.";
const char16_t kUnknown[] = u"unknown";
// Static storage, because GetBooleanValue hands out the addresses of these two.
const uint32_t kTrue = 1;
const uint32_t kFalse = 0;

std::unique_ptr<uint8_t[]> Copy(const void* data, size_t bytes) {
  // At least one byte is allocated, so an empty block still has an address of its own; memcpy is
  // skipped for zero bytes because data may then be null.
  std::unique_ptr<uint8_t[]> block(new uint8_t[bytes ? bytes : 1]());
  if (bytes) std::memcpy(block.get(), data, bytes);
  return block;
}

// One more than size() takes in the terminator: "A4" becomes 3 bytes here and 6 in WideBlock.
std::unique_ptr<uint8_t[]> NarrowBlock(const NString& text) { return Copy(text.c_str(), text.size() + 1); }

std::unique_ptr<uint8_t[]> WideBlock(const WString& text) {
  return Copy(text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

}  // namespace

CDeviceModel_PlugIn::CDeviceModel_PlugIn(Qzpf::CDeviceDescription_PlugIn* description, void* devmode)
    : description_(description), devmode_(devmode) {
  // Checked ahead of the dereference below. The settings store is not built here; Settings() makes
  // it on first use.
  if (!description) throw std::invalid_argument("CDeviceModel_PlugIn");
  resources_ = std::make_unique<Qzpf::CResourceHandler>(description->GetSourceDirectory());
}

// Turns a bare name into the form used for searching: ColorDevice becomes *ColorDevice:. Null
// gives an empty string, which the readers refuse with E_INVALIDARG.
NString CDeviceModel_PlugIn::MakeKeyword(const char* name) { return name ? "*" + NString(name) + ":" : NString(); }

// A null part still gets its slot between separators, so a feature's key differs from that of its
// options: PageSize, null, DisplayName gives *%*PageSize*%**%*DisplayName*%*.
NString CDeviceModel_PlugIn::MakeCacheKey(const char* feature, const char* option, const char* attribute) {
  NString key = "*%*";
  for (const char* part : {feature, option, attribute}) {
    if (part) key += part;
    key += "*%*";
  }
  return key;
}

// A result other than S_OK, success codes such as S_FALSE included, counts as not found; out is to
// be used only after true.
bool CDeviceModel_PlugIn::FeatureElement(const char* feature, CDDElement* out) {
  return feature && description_->FindElementByValue(nullptr, out, "*Feature:", feature) == S_OK;
}

// Searches in two steps, because the same option name can stand under several features: the
// feature is found first and then bounds the search for the option.
bool CDeviceModel_PlugIn::OptionElement(const char* feature, const char* option, CDDElement* out) {
  CDDElement f(description_, 0);
  return option && FeatureElement(feature, &f) &&
         description_->FindElementByValue(&f, out, "*Option:", option) == S_OK;
}

bool CDeviceModel_PlugIn::FontElement(const char* font, CDDElement* out) {
  return font && description_->FindElementByValue(nullptr, out, "*DeviceFont:", font) == S_OK;
}

// Takes ownership and returns an address that stays good while the block is in handedOut_: when
// the container grows it moves the unique_ptrs, not the bytes they point to.
const void* CDeviceModel_PlugIn::Keep(std::unique_ptr<uint8_t[]> block) {
  handedOut_.push_back(std::move(block));
  return handedOut_.back().get();
}

HRESULT CDeviceModel_PlugIn::EnumFeatures(const char* const** features, uint32_t* count) {
  return description_->GetValues(nullptr, features, count, "*Feature:", false);
}

HRESULT CDeviceModel_PlugIn::EnumOptions(const char* feature, const char* const** options, uint32_t* count) {
  CDDElement f(description_, 0);
  if (!FeatureElement(feature, &f)) return E_FAIL;
  return description_->GetValues(&f, options, count, "*Option:", false);
}

HRESULT CDeviceModel_PlugIn::GetGlobalKeyword(const char* keyword, CDDAttribute* out) {
  return BindKeywordElement(nullptr, keyword, out);
}

HRESULT CDeviceModel_PlugIn::GetFeatureKeyword(const char* feature, const char* keyword, CDDAttribute* out) {
  CDDElement f(description_, 0);
  if (!FeatureElement(feature, &f)) return E_FAIL;
  return BindKeywordElement(&f, keyword, out);
}

HRESULT CDeviceModel_PlugIn::GetOptionKeyword(const char* feature, const char* option, const char* keyword,
                                              CDDAttribute* out) {
  CDDElement o(description_, 0);
  if (!OptionElement(feature, option, &o)) return E_FAIL;
  return BindKeywordElement(&o, keyword, out);
}

// Either step can fail: the reference is parsed into a library list and a string number, then the
// string is loaded from there. text is meaningful only on true.
bool CDeviceModel_PlugIn::ResolveString(const NString& reference, WString* text) {
  WString libraries;
  uint32_t number = 0;
  if (!Qzpf::ParseResourceReference(description_, reference, &libraries, &number)) return false;
  return resources_->LoadString(libraries, number, text);
}

// Reads a child keyword's value as narrow text. A plain value is passed on uncopied, with the
// pointer and length GetElementValue gave; a resource reference is loaded, converted to UTF-8 and
// cached. type may already be written when resolving fails.
HRESULT CDeviceModel_PlugIn::ReadTextValue(const CDDElement* element, const char* keyword, uint32_t* type,
                                           const void** value, uint32_t* size) {
  if (!keyword || !value || !size) return E_FAIL;
  if (!*keyword) return E_INVALIDARG;
  CDDElement child(description_, 0);
  HRESULT hr = description_->FindChild(element, &child, keyword, 0);
  if (hr != S_OK) return hr;
  const char* text = nullptr;
  uint32_t length = 0;
  hr = description_->GetElementValue(&child, &text, &length);
  // S_OK with no text is turned into E_FAIL, since strstr below needs a string.
  if (hr != S_OK || !text) return hr != S_OK ? hr : E_FAIL;
  if (type) *type = kAttrText;
  if (!std::strstr(text, kStringReference)) {
    *value = text;
    *size = length;
    return S_OK;
  }
  uint32_t cachedType = 0;
  const void* cached = nullptr;
  uint32_t cachedSize = 0;
  // The raw reference text is the key, so two keywords that name the same resource share one
  // entry.
  if (cache_.Find(text, &cachedType, &cached, &cachedSize)) {
    if (type) *type = cachedType;
    *value = cached;
    *size = cachedSize;
    return S_OK;
  }
  WString loaded;
  if (!ResolveString(text, &loaded)) return E_FAIL;
  const NString narrow = Qzpf::WideToUtf8(loaded);
  auto block = NarrowBlock(narrow);
  // Taken before the move, which empties block. The cache then owns the bytes that value points
  // to.
  const void* p = block.get();
  cache_.Store(text, kAttrText, std::move(block), static_cast<uint32_t>(narrow.size() + 1));
  *value = p;
  *size = static_cast<uint32_t>(narrow.size() + 1);
  return S_OK;
}

// Converts into a new block given to Keep on each successful call; CachedName and the watermark
// lookup add caching on top. size is in bytes with the terminator: "A4" gives 6.
HRESULT CDeviceModel_PlugIn::ReadWideValue(const CDDElement* element, const char* keyword, uint32_t* type,
                                           const void** value, uint32_t* size) {
  if (!keyword || !value || !size) return E_FAIL;
  if (!*keyword) return E_INVALIDARG;
  CDDElement child(description_, 0);
  HRESULT hr = description_->FindChild(element, &child, keyword, 0);
  if (hr != S_OK) return hr;
  const char* text = nullptr;
  hr = description_->GetElementValue(&child, &text, nullptr);
  if (hr != S_OK || !text) return hr != S_OK ? hr : E_FAIL;
  if (type) *type = kAttrWide;
  WString wide;
  if (std::strstr(text, kStringReference)) {
    if (!ResolveString(text, &wide)) return E_FAIL;
  } else {
    wide = Qzpf::CodePage932ToWide(text);
    // An empty result from a non-empty text is taken as a failed code page 932 conversion. An
    // empty value is valid and yields the terminator alone, 2 bytes.
    if (wide.empty() && *text) return E_FAIL;
  }
  *value = Keep(WideBlock(wide));
  *size = static_cast<uint32_t>((wide.size() + 1) * sizeof(char16_t));
  return S_OK;
}

// out may be null, which makes this a test for the keyword's presence; it is attached only when
// the child was found.
HRESULT CDeviceModel_PlugIn::BindKeywordElement(const CDDElement* element, const char* keyword, CDDAttribute* out) {
  if (!keyword) return E_FAIL;
  if (!*keyword) return E_INVALIDARG;
  CDDElement child(description_, 0);
  const HRESULT hr = description_->FindChild(element, &child, keyword, 0);
  if (hr == S_OK && out) out->Attach(description_, child);
  return hr;
}

HRESULT CDeviceModel_PlugIn::GetBooleanValue(const CDDElement* element, const char* keyword, uint32_t* type,
                                             const void** value, uint32_t* size) {
  const void* text = nullptr;
  uint32_t length = 0;
  // Locals are passed because ReadTextValue refuses null outputs, while value and size are
  // optional here.
  const HRESULT hr = ReadTextValue(element, keyword, nullptr, &text, &length);
  if (hr != S_OK) return hr;
  const char* t = static_cast<const char*>(text);
  // The match is exact: FALSE and False give kFalse, and other text, TRUE or an empty value alike,
  // gives kTrue.
  const bool off = std::strcmp(t, "FALSE") == 0 || std::strcmp(t, "False") == 0;
  if (type) *type = kAttrBoolean;
  if (value) *value = off ? &kFalse : &kTrue;
  if (size) *size = 1;
  return S_OK;
}

HRESULT CDeviceModel_PlugIn::GetBytesValue(const CDDElement* element, const char* keyword, uint32_t* type,
                                           const void** value, uint32_t* size) {
  // Also rejects a null size, which is why the subtraction below has no check. For a resolved
  // reference the count includes the terminator, so ABC arrives as 4 and leaves as 3.
  const HRESULT hr = ReadTextValue(element, keyword, type, value, size);
  if (hr != S_OK) return hr;
  if (type) *type = kAttrBytes;
  *size -= 1;
  return S_OK;
}

HRESULT CDeviceModel_PlugIn::GetGlobalKeywordText(const char* keyword, const void** value, uint32_t* size) {
  if (!keyword || !value || !size) return E_FAIL;
  return ReadTextValue(nullptr, keyword, nullptr, value, size);
}

HRESULT CDeviceModel_PlugIn::GetFeatureKeywordText(const char* feature, const char* keyword, const void** value,
                                                   uint32_t* size) {
  CDDElement f(description_, 0);
  if (!feature || !keyword || !value || !size || !FeatureElement(feature, &f)) return E_FAIL;
  return ReadTextValue(&f, keyword, nullptr, value, size);
}

HRESULT CDeviceModel_PlugIn::GetFeatureKeywordWide(const char* feature, const char* keyword, const void** value,
                                                   uint32_t* size) {
  CDDElement f(description_, 0);
  if (!feature || !keyword || !value || !size || !FeatureElement(feature, &f)) return E_FAIL;
  return ReadWideValue(&f, keyword, nullptr, value, size);
}

HRESULT CDeviceModel_PlugIn::GetOptionKeywordText(const char* feature, const char* option, const char* keyword,
                                                  const void** value, uint32_t* size) {
  CDDElement o(description_, 0);
  if (!feature || !option || !keyword || !value || !size || !OptionElement(feature, option, &o)) return E_FAIL;
  return ReadTextValue(&o, keyword, nullptr, value, size);
}

HRESULT CDeviceModel_PlugIn::GetOptionKeywordWide(const char* feature, const char* option, const char* keyword,
                                                  const void** value, uint32_t* size) {
  CDDElement o(description_, 0);
  if (!feature || !option || !keyword || !value || !size || !OptionElement(feature, option, &o)) return E_FAIL;
  return ReadWideValue(&o, keyword, nullptr, value, size);
}

HRESULT CDeviceModel_PlugIn::GetDeviceFontKeywordWide(const char* font, const char* keyword, const void** value,
                                                      uint32_t* size) {
  CDDElement f(description_, 0);
  if (!font || !keyword || !value || !size || !FontElement(font, &f)) return E_FAIL;
  return ReadWideValue(&f, keyword, nullptr, value, size);
}

HRESULT CDeviceModel_PlugIn::LoadFeatureDisplayName(const char* feature, uint32_t* type, const void** value,
                                                    uint32_t* size) {
  HRESULT hr = GetFeatureKeywordWide(feature, "*rcNameID:", value, size);
  // Reached on any failure of the first read, a resource that would not load included, so *Name:
  // serves as the second source.
  if (hr != S_OK) hr = GetFeatureKeywordWide(feature, "*Name:", value, size);
  if (hr == S_OK && type) *type = kAttrWide;
  return hr;
}

HRESULT CDeviceModel_PlugIn::LoadOptionDisplayName(const char* feature, const char* option, uint32_t* type,
                                                   const void** value, uint32_t* size) {
  HRESULT hr = GetOptionKeywordWide(feature, option, "*rcNameID:", value, size);
  if (hr != S_OK) hr = GetOptionKeywordWide(feature, option, "*Name:", value, size);
  if (hr == S_OK && type) *type = kAttrWide;
  return hr;
}

HRESULT CDeviceModel_PlugIn::LoadOptionRegisterName(const char* feature, const char* option, uint32_t* type,
                                                    const void** value, uint32_t* size) {
  // No second keyword is tried: if this read fails, GetOptionRegisterName answers with kUnknown.
  const HRESULT hr = GetOptionKeywordWide(feature, option, "*rcRegisterNameID:", value, size);
  if (hr == S_OK && type) *type = kAttrWide;
  return hr;
}

HRESULT CDeviceModel_PlugIn::LoadDeviceFontName(const char* font, uint32_t* type, const void** value,
                                                uint32_t* size) {
  HRESULT hr = GetDeviceFontKeywordWide(font, "*rcNameID:", value, size);
  if (hr != S_OK) hr = GetDeviceFontKeywordWide(font, "*Name:", value, size);
  if (hr == S_OK && type) *type = kAttrWide;
  return hr;
}

// With fallback set, a failed load gives S_OK and kUnknown, 16 bytes with its terminator; without
// it the load's code is returned and the outputs stay untouched. The template body stands in this
// source file, so a caller in another one could not instantiate it.
template <class Load>
HRESULT CDeviceModel_PlugIn::CachedName(const NString& key, bool fallback, uint32_t* type, const void** value,
                                        uint32_t* size, Load load) {
  uint32_t t = 0;
  const void* v = nullptr;
  uint32_t s = 0;
  if (cache_.Find(key, &t, &v, &s)) {
    if (type) *type = t;
    if (value) *value = v;
    if (size) *size = s;
    return S_OK;
  }
  // The loaders need real output pointers, while the caller's may be null, hence the locals.
  const HRESULT hr = load(&t, &v, &s);
  if (hr == S_OK) {
    // The cache keeps its own copy, so that the answer outlives the buffer
    // of the load.
    auto block = Copy(v, s);
    const void* kept = block.get();
    cache_.Store(key, t, std::move(block), s);
    if (type) *type = t;
    if (value) *value = kept;
    if (size) *size = s;
    return S_OK;
  }
  if (!fallback) return hr;
  // Nothing is cached: the next question reads the description again.
  if (type) *type = kAttrWide;
  if (value) *value = kUnknown;
  if (size) *size = sizeof(kUnknown);
  return S_OK;
}

HRESULT CDeviceModel_PlugIn::GetFeatureDisplayName(const char* feature, uint32_t* type, const void** value,
                                                   uint32_t* size) {
  return CachedName(MakeCacheKey(feature, nullptr, "DisplayName"), true, type, value, size,
                    [&](uint32_t* t, const void** v, uint32_t* s) { return LoadFeatureDisplayName(feature, t, v, s); });
}

HRESULT CDeviceModel_PlugIn::GetOptionDisplayName(const char* feature, const char* option, uint32_t* type,
                                                  const void** value, uint32_t* size) {
  return CachedName(MakeCacheKey(feature, option, "DisplayName"), true, type, value, size,
                    [&](uint32_t* t, const void** v, uint32_t* s) {
                      return LoadOptionDisplayName(feature, option, t, v, s);
                    });
}

HRESULT CDeviceModel_PlugIn::GetOptionRegisterName(const char* feature, const char* option, uint32_t* type,
                                                   const void** value, uint32_t* size) {
  return CachedName(MakeCacheKey(feature, option, "*rcRegisterNameID:"), true, type, value, size,
                    [&](uint32_t* t, const void** v, uint32_t* s) {
                      return LoadOptionRegisterName(feature, option, t, v, s);
                    });
}

HRESULT CDeviceModel_PlugIn::GetDeviceFontDisplayName(const char* font, uint32_t* type, const void** value,
                                                      uint32_t* size) {
  return CachedName(MakeCacheKey(font, nullptr, "DisplayName"), true, type, value, size,
                    [&](uint32_t* t, const void** v, uint32_t* s) { return LoadDeviceFontName(font, t, v, s); });
}

namespace {

// "feature.option.id" into its parts; false with fewer than two dots.
bool SplitBitmap(const NString& text, NString* feature, NString* option, NString* id) {
  // Dots after the second remain in id: Icons.Main.12.b gives Icons, Main and 12.b. The outputs
  // are written only on success.
  const size_t first = text.find('.');
  if (first == NString::npos) return false;
  const size_t second = text.find('.', first + 1);
  if (second == NString::npos) return false;
  *feature = text.substr(0, first);
  *option = text.substr(first + 1, second - first - 1);
  *id = text.substr(second + 1);
  return true;
}

}  // namespace

HRESULT CDeviceModel_PlugIn::LoadFeatureBitmap(const char* feature, uint32_t* type, const void** value,
                                               uint32_t* size) {
  // The null option makes LoadOptionBitmap read *Bitmap: from the feature itself.
  return LoadOptionBitmap(feature, nullptr, type, value, size);
}

// Follows a bitmap value to the option it names. If *Bitmap: holds Icons.Main.12 and option Main
// of feature Icons has the *Name: pics.dll, the answer is pics.dll=12, reported as 12 bytes with
// the terminator. A missing keyword, too few dots or an unknown target all end in E_FAIL.
HRESULT CDeviceModel_PlugIn::LoadOptionBitmap(const char* feature, const char* option, uint32_t* type,
                                              const void** value, uint32_t* size) {
  const void* text = nullptr;
  uint32_t length = 0;
  const HRESULT hr = option ? GetOptionKeywordText(feature, option, "*Bitmap:", &text, &length)
                            : GetFeatureKeywordText(feature, "*Bitmap:", &text, &length);
  if (hr != S_OK) return E_FAIL;
  NString f, o, id;
  if (!SplitBitmap(static_cast<const char*>(text), &f, &o, &id)) return E_FAIL;
  const void* name = nullptr;
  uint32_t nameSize = 0;
  if (GetOptionKeywordText(f.c_str(), o.c_str(), "*Name:", &name, &nameSize) != S_OK) return E_FAIL;
  const NString answer = NString(static_cast<const char*>(name)) + "=" + id;
  if (type) *type = kAttrText;
  if (value) *value = Keep(NarrowBlock(answer));
  if (size) *size = static_cast<uint32_t>(answer.size() + 1);
  return S_OK;
}

HRESULT CDeviceModel_PlugIn::GetFeatureBitmap(const char* feature, uint32_t* type, const void** value,
                                              uint32_t* size) {
  // Fallback is off: a feature without a bitmap is reported as a failure, not as the text unknown.
  return CachedName(MakeCacheKey(feature, nullptr, "*Bitmap:"), false, type, value, size,
                    [&](uint32_t* t, const void** v, uint32_t* s) { return LoadFeatureBitmap(feature, t, v, s); });
}

HRESULT CDeviceModel_PlugIn::GetOptionBitmap(const char* feature, const char* option, uint32_t* type,
                                             const void** value, uint32_t* size) {
  return CachedName(MakeCacheKey(feature, option, "*Bitmap:"), false, type, value, size,
                    [&](uint32_t* t, const void** v, uint32_t* s) {
                      return LoadOptionBitmap(feature, option, t, v, s);
                    });
}

HRESULT CDeviceModel_PlugIn::GetDefaultOption(const char* feature, uint32_t* type, const void** value,
                                              uint32_t* size) {
  CDDElement f(description_, 0);
  if (!FeatureElement(feature, &f)) return E_FAIL;
  // Without a readable *DefaultOption: the value of an *Option: entry of the same feature is used,
  // so a description need not name a default.
  const HRESULT hr = ReadTextValue(&f, "*DefaultOption:", type, value, size);
  return hr == S_OK ? hr : ReadTextValue(&f, "*Option:", type, value, size);
}
