// Label texts with access keys.
#include "ui/framework/label_text.h"

#include <string>

#include "core/ddd_model.h"
#include "core/util.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/window_record.h"
#include "win/winuser.h"

namespace {

constexpr int kPartChars = 16;  // key, suffix and marker: 15 characters each

// A missing string gives empty text, and a longer one is cut to 15 characters by the buffer size.
std::u16string Load(HMODULE module, int32_t id) {
  if (id == UI_NO_ID) return std::u16string();
  WCHAR text[kPartChars] = {};
  if (LoadStringW(module, static_cast<UINT>(id), text, kPartChars) <= 0) return std::u16string();
  return text;
}

// Folds only a to z, so access keys match regardless of case for these letters; other characters
// must be equal.
char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Appends as much of `text` as the buffer holds, never half of a pair.
void AppendBounded(std::u16string* to, const std::u16string& text, size_t room) {
  // `room` is the limit for the whole of `to`, not for the added part. With 14 characters held and
  // room for 15, a surrogate pair would need 16, so copying stops there. Nothing after the stop is
  // added.
  for (size_t n = 0; n < text.size() && to->size() < room; ++n) {
    if (IsHighSurrogate(text[n]) && (to->size() + 2 > room || n + 1 >= text.size())) break;
    to->push_back(text[n]);
  }
}

// The key letter: the character after the marker's first character in the
// key string; 0 when there is none.
char16_t KeyLetter(const std::u16string& key, const std::u16string& marker) {
  // With the marker "&", the key text "(&P)" gives the letter P. A marker at the end of the text,
  // or one followed by an ampersand, names no key.
  if (marker.empty()) return 0;
  const size_t at = key.find(marker[0]);
  if (at == std::u16string::npos || at + 1 >= key.size()) return 0;
  const char16_t letter = key[at + 1];
  return letter == u'&' ? 0 : letter;
}

// `outChars` includes the terminator and must be at least 1, which both callers check first.
void Write(LPWSTR out, int32_t outChars, const std::u16string& text) {
  std::u16string bounded;
  AppendBounded(&bounded, text, static_cast<size_t>(outChars) - 1);
  bounded.copy(out, bounded.size());
  out[bounded.size()] = 0;
}

// The parts are joined as name, `extra`, key and suffix. The key text is added only when no letter
// of the name could be marked: "Size" with "(&Z)" becomes "Si&ze", but with "(&P)" it becomes
// "Size(&P)".
int Compose(HMODULE module, LPWSTR out, int32_t outChars, const std::u16string& name, int32_t keyId, int32_t suffixId,
            LPCWSTR extra) {
  if (module == nullptr || out == nullptr || outChars <= 0) return 0;
  // Ampersands of the name show as themselves.
  std::u16string doubled;
  // The limit counts characters of the name before doubling, so the doubled text can be longer
  // than UI_LABEL_NAME_CHARS.
  for (size_t n = 0; n < name.size() && n < UI_LABEL_NAME_CHARS; ++n) {
    doubled.push_back(name[n]);
    if (name[n] == u'&') doubled.push_back(u'&');
  }
  const std::u16string key = Load(module, keyId);
  const std::u16string suffix = Load(module, suffixId);
  const std::u16string marker = Load(module, UI_IDS_ACCESS_KEY_MARKER);
  // Two extra characters hold the mark and the terminator: "Size" gets 6, and "&Size" with its
  // zero fills them. The mark is thus never refused for lack of space here, whatever the size of
  // `out`.
  std::u16string label(doubled.size() + 2, u'\0');
  const int inserted = UI_InsertAccessKey(&label[0], static_cast<int32_t>(label.size()), doubled.c_str(), key.c_str(),
                                          marker.c_str());
  label.resize(label.find(u'\0'));
  const size_t room = static_cast<size_t>(outChars) - 1;
  std::u16string result;
  AppendBounded(&result, label, room);
  if (extra != nullptr) AppendBounded(&result, extra, room);
  if (!inserted) AppendBounded(&result, key, room);
  AppendBounded(&result, suffix, room);
  Write(out, outChars, result);
  return 1;
}

}  // namespace

extern "C" {

// Expects a name whose ampersands are already doubled. Returns 1 only if a mark was put in;
// otherwise the plain name is written, cut to the buffer, and the 0 tells Compose to append the
// key text.
int UI_InsertAccessKey(LPWSTR out, int32_t outChars, LPCWSTR name, LPCWSTR key, LPCWSTR marker) {
  if (out == nullptr || outChars <= 0) return 0;
  const std::u16string text = name != nullptr ? name : u"";
  const char16_t letter = KeyLetter(key != nullptr ? key : u"", marker != nullptr ? marker : u"");
  if (letter != 0) {
    for (size_t n = 0; n < text.size(); ++n) {
      if (text[n] == u'&') {
        ++n;  // a doubled ampersand is a character of the name, not a mark
        continue;
      }
      if (Fold(text[n]) != Fold(letter)) continue;
      // A four-letter name needs a buffer of at least 6: four letters, the mark and the zero. With
      // 5 the name is written unmarked.
      if (text.size() + 1 > static_cast<size_t>(outChars) - 1) break;  // no room for the mark
      Write(out, outChars, text.substr(0, n) + u"&" + text.substr(n));
      return 1;
    }
  }
  Write(out, outChars, text);
  return 0;
}

int UI_ComposeLabelText(HMODULE module, LPWSTR out, int32_t outChars, LPCWSTR name, int32_t keyId, int32_t suffixId,
                        LPCWSTR extra) {
  return Compose(module, out, outChars, name != nullptr ? name : u"", keyId, suffixId, extra);
}

int UI_LabelFromString(HMODULE module, LPWSTR out, int32_t outChars, int32_t nameId, int32_t keyId, int32_t suffixId,
                       LPCWSTR extra) {
  if (nameId == UI_NO_ID || module == nullptr) return 0;
  WCHAR name[UI_LABEL_NAME_CHARS + 1] = {};
  if (LoadStringW(module, static_cast<UINT>(nameId), name, UI_LABEL_NAME_CHARS + 1) < 0) return 0;
  return Compose(module, out, outChars, name, keyId, suffixId, extra);
}

int UI_ModelItemLabel(HWND window, LPWSTR out, int32_t outChars, uint16_t featureId, int32_t keyId, int32_t suffixId,
                      LPCWSTR extra) {
  DDD_MODEL* model = UI_WndGetModel(window);
  if (model == nullptr) return 0;
  LPCWSTR name = nullptr;
  DDD_RECORD* record = nullptr;
  if (!DDD_GetFeatureInfo(model, featureId, nullptr, nullptr, &name, &record, nullptr) || name == nullptr) {
    DDD_FreeFeatureInfo(&record);
    return 0;
  }
  // The name is copied before the record is released, so the label does not depend on the record's
  // lifetime.
  const std::u16string copy = name;
  DDD_FreeFeatureInfo(&record);
  return Compose(UTIL_GetResourceModule(), out, outChars, copy, keyId, suffixId, extra);
}

}  // extern "C"
