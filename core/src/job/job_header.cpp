// The PJL job header: UEL, comment lines and the description's command
// records with their conditions; the trailer and its pieces.
#include "core/job_header.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/constraints.h"
#include "core/forms.h"
#include "core/paper_constraints.h"
#include "job_header_internal.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/time.h"

namespace jobhdr {

LONG Append(const JOB_HEADER_CONTEXT* ctx, DWORD pos, const void* bytes, size_t n) {
  if (!ctx || !ctx->out || pos > ctx->capacity || n > ctx->capacity - pos) return JOB_ERR_NO_ROOM;
  if (n) memcpy(ctx->out + pos, bytes, n);
  if (n < ctx->capacity - pos) ctx->out[pos + n] = 0;
  return static_cast<LONG>(n);
}

LONG ReadFeature(const JOB_HEADER_CONTEXT* ctx, DWORD featureId, FeatureValue* value) {
  if (featureId > 0xFFFF) return JOB_ERR_UNKNOWN_FEATURE;
  DMRESULT r = DM_GetValue(static_cast<DM_FEATURE_ID>(featureId), ctx->request ? ctx->request->devmode : nullptr,
                           ctx->request ? ctx->request->second : nullptr, &value->type, &value->length,
                           &value->slot);
  if (r == DMR_NO_RANGE) return JOB_ERR_UNKNOWN_FEATURE;
  if (r != DMR_OK) return JOB_ERR_VALUE_READ;
  return 0;
}

// The number held by a slot of the type, sign-extended for the signed types.
static bool SlotNumber(const FeatureValue& v, LONG* number) {
  switch (v.type) {
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_UINT32:
    case 10:
      if (v.length != 4) return false;
      *number = static_cast<LONG>(static_cast<int32_t>(v.slot.u & 0xFFFFFFFFu));
      return true;
    case DMT_INT16:
      if (v.length != 2) return false;
      *number = static_cast<int16_t>(v.slot.u & 0xFFFF);
      return true;
    case DMT_UINT16:
      if (v.length != 2) return false;
      *number = static_cast<LONG>(v.slot.u & 0xFFFF);
      return true;
    case DMT_UINT8:
      if (v.length != 1) return false;
      *number = static_cast<LONG>(v.slot.u & 0xFF);
      return true;
    default:
      return false;
  }
}

LONG ReadNumber(const JOB_HEADER_CONTEXT* ctx, DWORD featureId, LONG* error) {
  FeatureValue v;
  LONG r = ReadFeature(ctx, featureId, &v);
  LONG n = 0;
  if (r == 0 && !SlotNumber(v, &n)) r = JOB_ERR_VALUE_SIZE;
  if (error) *error = r;
  return r == 0 ? n : 0;
}

LONG ReadNumberOr(const JOB_HEADER_CONTEXT* ctx, DWORD featureId, LONG fallback) {
  LONG error = 0;
  LONG n = ReadNumber(ctx, featureId, &error);
  return error ? fallback : n;
}

std::string Sanitized(const std::string& text, bool quoted) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) continue;
    if (quoted && b == '"') continue;
    out.push_back(c);
  }
  return out;
}

BOOL WideToAnsi(const WCHAR* text, size_t maxChars, std::string* out) {
  out->clear();
  if (!text) return TRUE;
  size_t n = 0;
  while (n < maxChars && text[n]) ++n;
  if (n == 0) return TRUE;
  int need = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  if (need <= 0) return FALSE;
  std::string buf(static_cast<size_t>(need), '\0');
  int got = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), &buf[0], need, nullptr, nullptr);
  if (got <= 0) return FALSE;
  buf.resize(static_cast<size_t>(got));
  *out = buf;
  return TRUE;
}

void CutAtCharacter(std::string* text, size_t maxBytes) {
  if (text->size() <= maxBytes) return;
  const bool utf8 = GetACP() == CP_UTF8;
  size_t end = 0;
  size_t i = 0;
  while (i < text->size()) {
    unsigned char b = static_cast<unsigned char>((*text)[i]);
    size_t len = 1;
    if (utf8) {
      if (b >= 0xF0) len = 4;
      else if (b >= 0xE0) len = 3;
      else if (b >= 0xC0) len = 2;
    } else if (IsDBCSLeadByte(b)) {
      len = 2;
    }
    if (i + len > maxBytes) break;
    i += len;
    end = i;
  }
  text->resize(end);
}

LONG GenericValue(const JOB_HEADER_CONTEXT* ctx, DWORD featureId, std::string* text) {
  FeatureValue v;
  LONG r = ReadFeature(ctx, featureId, &v);
  if (r) return r;
  char buf[32];
  LONG n = 0;
  switch (v.type) {
    case DMT_INT32:
      if (!SlotNumber(v, &n)) return JOB_ERR_VALUE_SIZE;
      *text = n == 1 ? "ON" : "OFF";
      return 0;
    case DMT_INT16:
    case DMT_SINT32:
    case 10:  // a 32-bit number: signed decimal, as the other signed types
      if (!SlotNumber(v, &n)) return JOB_ERR_VALUE_SIZE;
      snprintf(buf, sizeof buf, "%ld", static_cast<long>(n));
      *text = buf;
      return 0;
    case DMT_UINT16:
    case DMT_UINT8:
      if (!SlotNumber(v, &n)) return JOB_ERR_VALUE_SIZE;
      snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(n));
      *text = buf;
      return 0;
    case DMT_UINT32:
      if (!SlotNumber(v, &n)) return JOB_ERR_VALUE_SIZE;
      snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(static_cast<uint32_t>(n)));
      *text = buf;
      return 0;
    case DMT_TEXT: {
      if (!v.slot.p) return JOB_ERR_VALUE_READ;
      std::string ansi;
      if (!WideToAnsi(static_cast<const WCHAR*>(v.slot.p), v.length / sizeof(WCHAR), &ansi)) return JOB_ERR_ANSI_MEMORY;
      *text = Sanitized(ansi, ctx->quoted != FALSE);
      return 0;
    }
    case 7:
    case 9:
      return JOB_ERR_TYPE;
    default:
      return JOB_ERR_GENERIC_TYPE;
  }
}

}  // namespace jobhdr

using namespace jobhdr;

namespace {

constexpr char kUel[] = "\x1b%-12345X";
constexpr char kQuotedJobAttr[] = "@PJL SET JOBATTR=";
constexpr DWORD kFieldPjlAllowance = 2;
constexpr DWORD kFieldSizeFactor1 = 24;
constexpr DWORD kFieldSizeFactor2 = 25;
constexpr size_t kKeyChars = 127;

// A header field number of the description, whatever width it is stored in.
bool HeaderNumber(DDD_READER* reader, DWORD field, LONG* value) {
  BYTE b[4] = {};
  if (DDD_ReadHeaderField(reader, field, 4, 0, b) == DDD_OK) {
    *value = static_cast<LONG>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<DWORD>(b[3]) << 24));
    return true;
  }
  if (DDD_ReadHeaderField(reader, field, 2, 0, b) == DDD_OK) {
    *value = static_cast<int16_t>(b[0] | (b[1] << 8));
    return true;
  }
  if (DDD_ReadHeaderField(reader, field, 1, 0, b) == DDD_OK) {
    *value = b[0];
    return true;
  }
  return false;
}

std::u16string WideOf(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

// The reader hands out an empty text for a record field that is not there.
bool HasText(LPCWSTR text) { return text && text[0]; }

// The key memory of the suppression rule, kept for one header.
struct Suppression {
  bool remembered = false;
  std::u16string commandKey;
  std::u16string attributeKey;
  bool mode336 = false;
};

enum class KeyKind { kCommand, kAttribute, kAttributeWithin, kNever };

KeyKind RecordKey(const JOB_HEADER_CONTEXT* ctx, const DDD_PJL_RECORD* rec, std::u16string* key) {
  std::u16string command = WideOf(rec->name);
  std::u16string value = WideOf(rec->text2);
  if (!ctx->quoted || !HasText(rec->text2)) {
    *key = command;
    return KeyKind::kCommand;
  }
  if (rec->featureId) {
    *key = value;
    return KeyKind::kAttribute;
  }
  if (command == u"@PJL SET JOBATTR=") {
    size_t eq = value.find(u'=');
    if (eq == std::u16string::npos) return KeyKind::kNever;
    std::u16string k = value.substr(0, eq + 1);
    if (!k.empty() && k[0] == u'"') k.erase(0, 1);
    *key = k;
    return KeyKind::kAttributeWithin;
  }
  *key = command;
  return KeyKind::kCommand;
}

// True when the record is to be skipped by the suppression rule.
bool Suppressed(const JOB_HEADER_CONTEXT* ctx, const DDD_PJL_RECORD* rec, Suppression* memory) {
  std::u16string key;
  KeyKind kind = RecordKey(ctx, rec, &key);
  if (memory->remembered && kind != KeyKind::kNever) {
    if (kind == KeyKind::kCommand && key == memory->commandKey) return true;
    if (kind == KeyKind::kAttribute && key == memory->attributeKey) return true;
    if (kind == KeyKind::kAttributeWithin && !key.empty() && memory->attributeKey.find(key) != std::u16string::npos)
      return true;
  }
  if (!memory->mode336) return false;
  WORD flags = 0;
  if (DDD_GetRecordFlags(&rec->hdr, &flags) == DDD_OK && (flags & 1)) return false;
  if (kind != KeyKind::kNever) {
    std::u16string cut = key.substr(0, kKeyChars);
    if (kind == KeyKind::kCommand) memory->commandKey = cut;
    else memory->attributeKey = cut;
    memory->remembered = true;
  }
  return true;
}

// ---- conditions ----

LONG ElementNumber(const DDD_VALUE& value, WORD index, DM_VALUE_TYPE type, int64_t* out) {
  if (!value.data) return JOB_ERR_TYPE;
  const BYTE* p = static_cast<const BYTE*>(value.data) + static_cast<size_t>(index) * value.size;
  uint64_t raw = 0;
  size_t n = value.size < 8 ? value.size : 8;
  for (size_t i = 0; i < n; ++i) raw |= static_cast<uint64_t>(p[i]) << (8 * i);
  switch (type) {
    case DMT_INT16: *out = static_cast<int16_t>(raw & 0xFFFF); break;
    case DMT_SINT32:
    case 10: *out = static_cast<int32_t>(raw & 0xFFFFFFFFu); break;
    case DMT_UINT16: *out = static_cast<int64_t>(raw & 0xFFFF); break;
    case DMT_UINT32:
    case DMT_INT32: *out = static_cast<int64_t>(raw & 0xFFFFFFFFu); break;
    case DMT_UINT8: *out = static_cast<int64_t>(raw & 0xFF); break;
    default: return JOB_ERR_TYPE;
  }
  return 0;
}

// One comparison of condition value c with setting v: 1 true, 0 false, or
// a negative code.
LONG CompareNumber(BYTE op, int64_t v, int64_t c) {
  switch (op) {
    case 1: case 7: case 8: case 10: case 11: case 12: return v == c;
    case 2: return v != c;
    case 3: return v < c;
    case 4: return v <= c;
    case 5: return v > c;
    case 6: return v >= c;
    default: return JOB_ERR_OPERATOR;
  }
}

std::u16string BoundedWide(const void* p, size_t maxChars) {
  std::u16string s;
  if (!p) return s;
  const WCHAR* w = static_cast<const WCHAR*>(p);
  for (size_t i = 0; i < maxChars && w[i]; ++i) s.push_back(w[i]);
  return s;
}

LONG ConditionTest(const JOB_HEADER_CONTEXT* ctx, const DDD_ITEM& item) {
  if (!item.hasValue || (item.value.count == 0 && item.value.size == 0)) return 0;
  FeatureValue v;
  LONG r = ReadFeature(ctx, item.featureId, &v);
  if (r) return r;
  if (item.featureId == 8 && v.length == 2 && ctx->request) {
    WORD code = 0;
    if (DM_FormToPaperCode(ctx->request->printer, ctx->request->devmode, ctx->request->second,
                           static_cast<DWORD>(v.slot.u & 0xFFFF), &code) == 1) {
      v.slot.u = code;
    }
  }
  DDD_VALUE value = item.value;
  bool resolved = false;
  if (value.type == 128) {
    if (DDD_ResolveValueArray(ctx->model->mainReader, &value) != DDD_OK) return 0;  // unresolvable: does not hold
    resolved = true;
  }
  struct Holder {
    DDD_VALUE* v;
    bool own;
    ~Holder() { if (own) DDD_FreeValue(v); }
  } holder{&value, resolved && value.owned};

  if (value.count == 0) {
    if (item.code == 1) return 0;
    if (item.code == 2) return 1;
    return 0;  // an empty list with another operator does not hold
  }
  if (value.type != v.type) return JOB_ERR_CONDITION_TYPE;
  const bool all = item.code == 2;
  if (v.type == DMT_TEXT) {
    if (item.code != 1 && item.code != 2) return JOB_ERR_BOOL_OPERATOR;
    std::u16string setting = BoundedWide(v.slot.p, v.length / sizeof(WCHAR));
    std::u16string cond = BoundedWide(value.data, value.size / sizeof(WCHAR));
    bool equal = setting == cond;
    bool t = item.code == 1 ? equal : !equal;
    return t ? 1 : 0;
  }
  LONG sv = 0;
  if (!SlotNumber(v, &sv)) {
    if (v.type == DMT_INT32 || v.type == DMT_INT16 || v.type == DMT_UINT16 || v.type == DMT_SINT32 ||
        v.type == DMT_UINT32 || v.type == DMT_UINT8 || v.type == 10)
      return JOB_ERR_VALUE_SIZE;
    return JOB_ERR_TYPE;
  }
  int64_t setting = sv;
  if (v.type == DMT_UINT32) setting = static_cast<uint32_t>(sv);
  for (WORD i = 0; i < value.count; ++i) {
    int64_t c = 0;
    LONG e = ElementNumber(value, i, v.type, &c);
    if (e) return e;
    LONG t;
    if (v.type == DMT_INT32) {
      if (item.code != 1 && item.code != 2) return JOB_ERR_BOOL_OPERATOR;
      t = item.code == 1 ? setting == c : setting != c;
    } else {
      t = CompareNumber(item.code, setting, c);
      if (t < 0) return t;
    }
    if (all && !t) return 0;
    if (!all && t) return 1;
  }
  return all ? 1 : 0;
}

// Skip forward from entry i with value s and a stop connective; *stop is
// the entry where the skip stopped.
bool SkipForward(const DDD_FLAGGED_LIST& list, WORD i, bool s, BYTE stop, WORD* at, bool* ended) {
  *ended = false;
  for (; i < list.count; ++i) {
    BYTE k = list.items[i].flag;
    if (k == 3 || k == 4) { *at = i; return s; }
    if (k == 6) { *at = i; return !s; }
    if (k == 5) {
      if (!s) { *at = i; return false; }
      for (WORD j = i + 1; j < list.count; ++j) {
        BYTE kj = list.items[j].flag;
        if (kj == 3 || kj == 4 || kj == 6) { *at = j; return false; }
      }
      *at = list.count;
      *ended = true;
      return false;
    }
    if (k == stop) { *at = i; return false; }
  }
  *at = list.count;
  *ended = true;
  return s;
}

}  // namespace

// 1 the record applies, 0 not, or a negative code.
LONG jobhdr::EvaluateConditions(const JOB_HEADER_CONTEXT* ctx, const DDD_PJL_RECORD* rec) {
  const DDD_FLAGGED_LIST& list = rec->conditions;
  if (list.count == 0 || !list.items) return 1;
  WORD i = 0;
  while (i < list.count) {
    const DDD_FLAGGED_ITEM& entry = list.items[i];
    LONG t;
    if (entry.item.code == 9) {
      CST_CONTEXT cc{ctx->model, ctx->request->devmode, ctx->request->second};
      t = CST_PaperExceedsLimits(ctx->request->printer, &cc, &entry.item) == 1;
    } else {
      t = ConditionTest(ctx, entry.item);
      if (t < 0) return t;
    }
    BYTE k = entry.flag;
    if (k == 5 || k == 6) t = !t;
    WORD at = 0;
    bool ended = false;
    switch (k) {
      case 1:
        if (t) { ++i; continue; }
        if (SkipForward(list, i, false, 0, &at, &ended)) return 1;
        if (ended) return 0;
        i = at + 1;
        continue;
      case 2:
        if (!t) { ++i; continue; }
        if (SkipForward(list, i, true, 1, &at, &ended)) return 1;
        if (ended) return 0;
        i = at + 1;
        continue;
      case 3:
        if (t) return 1;
        ++i;
        continue;
      case 4:
      case 6:
        return t ? 1 : 0;
      case 5: {
        if (t) { ++i; continue; }
        WORD j = i + 1;
        while (j < list.count && list.items[j].flag != 3 && list.items[j].flag != 4 && list.items[j].flag != 6) ++j;
        i = j + 1;
        continue;
      }
      default:
        return JOB_ERR_CONNECTIVE;
    }
  }
  return 0;
}

namespace {

// ---- command records ----

LONG WriteValue(JOB_HEADER_CONTEXT* ctx, const std::string& prefix, DWORD featureId, DWORD pos) {
  if (JOB_HasOwnValueRule(featureId)) return JOB_WriteFeatureValue(ctx, prefix.c_str(), featureId, pos);
  std::string value;
  LONG r = GenericValue(ctx, featureId, &value);
  if (r) return r;
  return AppendText(ctx, pos, prefix + value);
}

LONG WriteCommandRecord(JOB_HEADER_CONTEXT* ctx, const DDD_PJL_RECORD* rec, DWORD pos) {
  if (!HasText(rec->name)) return JOB_ERR_NO_COMMAND;
  std::string command;
  std::string valueText;
  if (!WideToAnsi(rec->name, 0x7FFFFFFF, &command)) return JOB_ERR_ANSI_MEMORY;
  if (HasText(rec->text2) && !WideToAnsi(rec->text2, 0x7FFFFFFF, &valueText)) return JOB_ERR_ANSI_MEMORY;
  if (!rec->featureId) {
    if (!HasText(rec->text2)) return JOB_ERR_NO_VALUE_TEXT;
    return AppendText(ctx, pos, command + valueText);
  }
  if (!ctx->quoted) return WriteValue(ctx, command, rec->featureId, pos);
  bool closeQuote = false;
  std::string prefix = command;
  if (HasText(rec->text2)) {
    prefix += "\"" + valueText;
    closeQuote = true;
  } else {
    FeatureValue v;
    if (ReadFeature(ctx, rec->featureId, &v) == 0 && v.type == DMT_TEXT && rec->featureId != 435) {
      prefix += "\"";
      closeQuote = true;
    }
  }
  LONG n = WriteValue(ctx, prefix, rec->featureId, pos);
  // A full buffer, and a value this build cannot make yet, are never hidden
  // as a line that is simply left out.
  if (n == JOB_ERR_NO_ROOM || n == JOB_ERR_NOT_BUILT) return n;
  if (n <= 0) {
    if (ctx->out && pos < ctx->capacity) ctx->out[pos] = 0;
    return 0;
  }
  if (closeQuote) {
    LONG q = Append(ctx, pos + static_cast<DWORD>(n), "\"", 1);
    if (q < 0) return q;
    n += q;
  }
  return n;
}

LONG WriteComments(JOB_HEADER_CONTEXT* ctx, DWORD pos) {
  SYSTEMTIME date{};
  GetLocalTime(&date);
  SYSTEMTIME time{};
  GetLocalTime(&time);
  char buf[64];
  snprintf(buf, sizeof buf, "@PJL COMMENT DATE=%02d/%02d/%04d\n", date.wMonth, date.wDay, date.wYear);
  std::string lines = buf;
  snprintf(buf, sizeof buf, "@PJL COMMENT TIME=%02d:%02d:%02d\n", time.wHour, time.wMinute, time.wSecond);
  lines += buf;
  std::string name;
  if (ctx->request->documentName && !WideToAnsi(ctx->request->documentName, 0x7FFFFFFF, &name))
    return JOB_ERR_ANSI_MEMORY;
  name = Sanitized(name, false);
  CutAtCharacter(&name, JOB_DNAME_MAX_BYTES);
  lines += "@PJL COMMENT DNAME=" + name + "\n";
  return AppendText(ctx, pos, lines);
}

const char* EojText(DDD_MODEL* model) {
  return DDD_HasDeviceFlag(model ? model->mainReader : nullptr, DDD_DEVICE_FLAG(18)) ? "@PJL EOJ" : "@EOJO";
}

}  // namespace

extern "C" {

int JOB_SanitizePjlValue(char* text, int length, BOOL quoted) {
  if (!text) return 0;
  size_t n = length < 0 ? strlen(text) : static_cast<size_t>(length);
  std::string clean = Sanitized(std::string(text, n), quoted != FALSE);
  memcpy(text, clean.data(), clean.size());
  text[clean.size()] = 0;
  return static_cast<int>(clean.size());
}

LONG JOB_GetPjlHeaderSize(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, const BYTE* blob,
                          DWORD blobSize) {
  if (!model || !model->mainReader) return JOB_ERR_ARGUMENT;
  LONG ticket = JOB_MakeJobTicket(printer, devmode, second, model, blob, blobSize, nullptr, 0);
  if (ticket < 0) return ticket;
  return JOB_GetPjlHeaderSizeForTicket(model, static_cast<DWORD>(ticket));
}

LONG JOB_GetPjlHeaderSizeForTicket(DDD_MODEL* model, DWORD ticket) {
  if (!model || !model->mainReader) return JOB_ERR_ARGUMENT;
  DDD_DEVICE_FLAGS flags;
  if (!DDD_GetDeviceFlags(model->mainReader, &flags)) return JOB_ERR_DEVICE_FLAGS;
  auto has = [&](int n) { return DDD_TestDeviceFlag(&flags, DDD_DEVICE_FLAG(n)) != FALSE; };
  const bool q = has(18);
  LONG allowance = 0;
  if (!HeaderNumber(model->mainReader, kFieldPjlAllowance, &allowance) || allowance <= 0) return JOB_ERR_SIZE_FIELD;
  int64_t size = allowance;
  size += ticket;
  size += JOB_UEL_BYTES;
  if (q) size += 20;
  size += has(26) ? (q ? 125 : 107) : 84;
  if (has(2)) size += q ? 37 : 18;
  if (has(3)) size += q ? 67 : 48;
  if (has(21)) size += q ? 66 : 47;
  size += q ? 66 : 47;
  size += 178;
  if (DDD_GetAccountingKind(model->mainReader) == 2) {
    LONG f24 = 0, f25 = 0;
    if (!HeaderNumber(model->mainReader, kFieldSizeFactor1, &f24) ||
        !HeaderNumber(model->mainReader, kFieldSizeFactor2, &f25) || f24 == 0 || f25 == 0)
      return JOB_ERR_SIZE_FIELD;
    size += static_cast<int64_t>(f24) * f25 + (q ? 91 : 21);
  }
  size += 3 * 13 + 6 + 5 + 5 + 10263;
  // The DNAME comment is cut to a fixed length, so the bound covers it.
  size += JOB_DNAME_MAX_BYTES;
  if (size > 0x7FFFFFFF) return JOB_ERR_SIZE_FIELD;
  return static_cast<LONG>(size);
}

LONG JOB_WritePjlHeader(DDD_MODEL* model, JOB_HEADER_REQUEST* request, const BYTE* blob, DWORD blobSize, BYTE* out,
                        DWORD capacity) {
  if (!model || !model->mainReader || !request || !out) return JOB_ERR_ARGUMENT;
  request->bookletOffset = 0;
  JOB_HEADER_CONTEXT ctx{};
  ctx.model = model;
  ctx.request = request;
  ctx.out = out;
  ctx.capacity = capacity;
  if (!DDD_GetDeviceFlags(model->mainReader, &ctx.flags)) return JOB_ERR_DEVICE_FLAGS;
  ctx.quoted = DDD_TestDeviceFlag(&ctx.flags, DDD_DEVICE_FLAG(18));

  LONG result = 0;
  DWORD pos = 0;
  Suppression memory;
  memory.mode336 = ReadNumberOr(&ctx, 336, 0) == 1;
  do {
    LONG n;
    if (request->usePrebuiltTicket) {
      n = request->prebuiltTicket ? Append(&ctx, pos, request->prebuiltTicket, request->prebuiltTicketBytes) : 0;
    } else {
      n = JOB_MakeJobTicket(request->printer, request->devmode, request->second, model, blob, blobSize, out,
                            capacity);
    }
    if (n < 0) { result = n; break; }
    pos += static_cast<DWORD>(n);
    n = Append(&ctx, pos, kUel, JOB_UEL_BYTES);
    if (n < 0) { result = n; break; }
    pos += static_cast<DWORD>(n);
    n = WriteComments(&ctx, pos);
    if (n < 0) { result = n; break; }
    pos += static_cast<DWORD>(n);

    for (DWORD index = 1;; ++index) {
      DDD_RECORD* raw = nullptr;
      DDD_STATUS s = DDD_ReadRecordByIndex(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, DDD_REC_PJL,
                                           index, &raw);
      if (s == DDD_ERR_MISSING) break;
      if (s != DDD_OK || !raw) { result = JOB_ERR_RECORD_READ; break; }
      const DDD_PJL_RECORD* rec = reinterpret_cast<const DDD_PJL_RECORD*>(raw);
      LONG written = 0;
      if (!Suppressed(&ctx, rec, &memory)) {
        LONG applies = EvaluateConditions(&ctx, rec);
        if (applies < 0) {
          written = applies;
        } else if (applies) {
          if (rec->name && rec->name[0] == u'%') {
            written = JOB_WriteAttributeBlock(&ctx, pos);
          } else {
            written = WriteCommandRecord(&ctx, rec, pos);
            if (written > 0) {
              LONG lf = Append(&ctx, pos + static_cast<DWORD>(written), "\n", 1);
              written = lf < 0 ? lf : written + 1;
            }
          }
        }
      }
      if (DDD_FreeRecord(&raw, -1) != DDD_OK && written >= 0) written = JOB_ERR_RECORD_READ;
      if (written < 0) { result = written; break; }
      pos += static_cast<DWORD>(written);
    }
  } while (false);

  if (ctx.jobControl) FreeLibrary(ctx.jobControl);
  if (result < 0) return result;
  return static_cast<LONG>(pos);
}

LONG JOB_GetTrailerSize(DDD_MODEL* model) { return 1 + 1 + 8 + static_cast<LONG>(strlen(EojText(model))) + 5; }

LONG JOB_WriteTrailer(DDD_MODEL* model, BYTE* out, DWORD capacity) {
  JOB_HEADER_CONTEXT ctx{};
  ctx.out = out;
  ctx.capacity = capacity;
  std::string text = std::string(kUel) + EojText(model) + "\n";
  return AppendText(&ctx, 0, text);
}

LONG JOB_GetUelSize(void) { return 14; }

LONG JOB_WriteUel(BYTE* out, DWORD capacity) {
  JOB_HEADER_CONTEXT ctx{};
  ctx.out = out;
  ctx.capacity = capacity;
  return Append(&ctx, 0, kUel, JOB_UEL_BYTES);
}

LONG JOB_GetEojSize(DDD_MODEL* model) { return 1 + static_cast<LONG>(strlen(EojText(model))) + 5; }

LONG JOB_WriteEoj(DDD_MODEL* model, BYTE* out, DWORD capacity) {
  JOB_HEADER_CONTEXT ctx{};
  ctx.out = out;
  ctx.capacity = capacity;
  return AppendText(&ctx, 0, std::string(EojText(model)) + "\n");
}

int JOB_PatchBookletAttr(DDD_MODEL* model, WORD bookletValue, DWORD offset, BYTE* header, DWORD headerBytes) {
  if (offset == 0) return 1;
  if (!header) return 0;
  const bool q = DDD_HasDeviceFlag(model ? model->mainReader : nullptr, DDD_DEVICE_FLAG(18)) != FALSE;
  const size_t placeholder = q ? 38 : 20;
  if (offset > headerBytes || placeholder > headerBytes - offset) return 0;
  char block[78] = {};
  if (q) snprintf(block, sizeof block, "%s\"@BKTP=%d\"", kQuotedJobAttr, bookletValue);
  else snprintf(block, 42, "@BKTP=%d", bookletValue);
  size_t n = strlen(block);
  // The attribute replaces the placeholder's spaces and never more: the
  // line end after them stays where it is.
  if (n > placeholder) return 0;
  memcpy(header + offset, block, n);
  return 1;
}

}  // extern "C"
