// Job attribute values of the PJL header: feature values with rules of
// their own, and the attribute block (booklet placeholder, job-control
// block, fax lines).
#include "core/job_attributes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "core/dm_merge.h"
#include "core/dm_rules.h"
#include "core/driver_temp.h"
#include "core/fax_attrs.h"
#include "core/util.h"
#include "job_header_internal.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/time.h"
#include "win/winspool.h"

using namespace jobhdr;

namespace {

// Produces feature values and attribute lines for a PJL job header. JOB_WriteFeatureValue writes a
// prefix and one feature's value, by a rule of its own for some ids and through GenericValue for
// the rest. JOB_WriteAttributeBlock writes the booklet line, the job-control lines and the fax
// destination lines, in that order. The block writers take a start position and return the bytes
// written or an error, and callers advance by that count. Texts from the job-control library come
// through JobControl, which loads it on first use and keeps its handle in the context.
constexpr char kUnknownUser[] = "UnknownUser";
constexpr size_t kFaxTextBytes = 9600;

bool Flag(const JOB_HEADER_CONTEXT* ctx, int n) {
  return DDD_TestDeviceFlag(&ctx->flags, DDD_DEVICE_FLAG(n)) != FALSE;
}

LONG Write(const JOB_HEADER_CONTEXT* ctx, DWORD pos, const std::string& text) { return AppendText(ctx, pos, text); }

// The quoted JOBATTR form of key and value (both already clean).
std::string Quoted(const std::string& key, const std::string& value) {
  // Cleans the value but not the key. Quoted("@FARE=", "FINE") gives @PJL SET
  // JOBATTR="@FARE=FINE", without a line end, which the caller adds.
  return "@PJL SET JOBATTR=\"" + key + Sanitized(value, true) + "\"";
}

// ---- single-byte and double-byte character rules ----

bool SingleByteOk(unsigned char b) { return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF); }

// ---- document name ----

LONG DocumentNameLimit(const JOB_HEADER_CONTEXT* ctx) {
  LONG error = 0;
  LONG value = ReadNumber(ctx, 8215, &error);
  LONG lo = 0, hi = 0;
  // The setting counts only if it can be read, its range is known and it is positive and within
  // that range. Otherwise the limit is 64 bytes with device flag 1 and 12 without.
  if (!error && ctx->model &&
      DDD_GetFeatureRange(8215, ctx->model->mainReader, ctx->model->linkedReader, &lo, &hi) && value >= lo &&
      value <= hi && value > 0)
    return value;
  return Flag(ctx, 1) ? 64 : 12;
}

// ---- send time ----

// The next occurrence of hour:minute in local time, as a tm; false when it
// cannot be made.
bool NextOccurrence(LONG hour, LONG minute, struct tm* out) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  struct tm t{};
  t.tm_year = now.wYear - 1900;
  t.tm_mon = now.wMonth - 1;
  t.tm_mday = now.wDay;
  t.tm_hour = static_cast<int>(hour);
  t.tm_min = static_cast<int>(minute);
  // Lets mktime work out whether daylight saving time applies.
  t.tm_isdst = -1;
  // Compares times as numbers: 09:15 is 915 and 15:40 is 1540, so 09:15 then means tomorrow. The
  // test is strict, so the current minute still counts as today.
  if (hour * 100 + minute < now.wHour * 100 + now.wMinute) {
    t.tm_mday += 1;
    // mktime also carries the day over the end of a month or year.
    if (mktime(&t) == static_cast<time_t>(-1)) return false;
    // mktime can shift the hour across a daylight saving change, so the requested time is put
    // back.
    t.tm_hour = static_cast<int>(hour);
    t.tm_min = static_cast<int>(minute);
  }
  *out = t;
  return true;
}

LONG SendTime(const JOB_HEADER_CONTEXT* ctx, const char* prefix, DWORD hourId, DWORD minuteId, DWORD pos) {
  LONG e1 = 0, e2 = 0;
  LONG hour = ReadNumber(ctx, hourId, &e1) & 0xFF;
  if (e1) return e1;
  LONG minute = ReadNumber(ctx, minuteId, &e2) & 0xFF;
  if (e2) return e2;
  struct tm t{};
  // Without a usable time nothing is written and the result is 0, not an error.
  if (!NextOccurrence(hour, minute, &t)) return 0;
  char buf[48];
  snprintf(buf, sizeof buf, "%04d:%02d:%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
           t.tm_min);
  return Write(ctx, pos, std::string(prefix) + buf);
}

// ---- paper names ----

struct PaperName {
  LONG code;
  const char* name;
};
// Codes below 256 are the Windows paper numbers, such as 9 for A4; Windows leaves those from 256
// on to the driver. JOB_WriteFeatureValue answers a code that is neither here nor custom with
// JOB_ERR_ATTRIBUTE.
constexpr PaperName kPapers[] = {
    {8, "A3"},        {9, "A4"},          {11, "A5"},        {70, "A6"},       {12, "B4"},
    {13, "B5"},       {1, "INCH85_11"},   {14, "INCH85_13"}, {5, "INCH85_14"}, {3, "INCH11_17"},
    {6, "INCH55_85"}, {259, "INCH8_10"},  {260, "INCH12_18"}, {261, "SRA3"},   {257, "8KAI"},
    {258, "16KAI"},   {43, "HAGAKI"},
};

// Two separate ranges, of 5 and 15 codes; the codes between them are not custom sizes.
bool IsCustomPaper(LONG code) { return (code >= 262 && code <= 266) || (code >= 287 && code <= 301); }

// "UNFIXED:a:b" of a custom paper code: the size in millimetres of the form
// of its custom slot, in the order the paper's orientation gives.
LONG CustomPaperName(const JOB_HEADER_CONTEXT* ctx, LONG code, std::string* name) {
  const WORD slot = DM_CustomPaperSlotOfCode(static_cast<DWORD>(code));
  if (slot == DM_CUSTOM_SLOT_NONE) return JOB_ERR_ATTRIBUTE;
  WCHAR formName[64] = {};
  if (!UTIL_MakeCustomName(slot, formName, 64)) return JOB_ERR_ATTRIBUTE;
  DWORD needed = 0;
  // The first call has no buffer and serves only to learn the size needed, so its result is not
  // tested.
  GetFormW(ctx->request->printer, formName, 1, nullptr, 0, &needed);
  // Too small a size means that no form was found or that it could not hold the structure read
  // below; the upper bound limits the allocation.
  if (needed < sizeof(FORM_INFO_1W) || needed > 65536) return JOB_ERR_ATTRIBUTE;
  std::vector<BYTE> buffer(needed);
  if (!GetFormW(ctx->request->printer, formName, 1, buffer.data(), needed, &needed)) return JOB_ERR_ATTRIBUTE;
  const FORM_INFO_1W* form = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
  // Rounds thousandths of a millimetre to tenths first and then to whole millimetres. The two
  // steps matter: 148450 becomes 1485 and then 149, where rounding once would give 148.
  auto mm = [](LONG thousandths) { return static_cast<unsigned>(((thousandths + 50) / 100 + 5) / 10); };
  const unsigned width = mm(form->Size.cx);
  const unsigned height = mm(form->Size.cy);
  LONG error = 0;
  // Feature 409 tells where the orientation is kept: 4 points to feature 412 and 264 to feature
  // 413. Any other value is refused.
  const LONG source = ReadNumber(ctx, 409, &error);
  if (error) return JOB_ERR_ATTRIBUTE;
  LONG orientation;
  if (source == 4) orientation = ReadNumber(ctx, 412, &error);
  else if (source == 264) orientation = ReadNumber(ctx, 413, &error);
  else return JOB_ERR_ATTRIBUTE;
  if (error) return JOB_ERR_ATTRIBUTE;
  char text[40];
  // Orientation 2 puts the width first: a form of 210 by 297 mm gives UNFIXED:210:297, and any
  // other orientation gives UNFIXED:297:210.
  if (orientation == 2) snprintf(text, sizeof text, "UNFIXED:%u:%u", width & 0xFFFF, height & 0xFFFF);
  else snprintf(text, sizeof text, "UNFIXED:%u:%u", height & 0xFFFF, width & 0xFFFF);
  *name = text;
  return 0;
}

// ---- job-control library ----

LONG JobControl(JOB_HEADER_CONTEXT* ctx, const char* entry, FARPROC* proc) {
  // The library is loaded once per context; later calls only look up their entry. After a failed
  // load the handle stays null, so the next call tries again.
  if (!ctx->jobControl) {
    WCHAR path[2 * MAX_PATH] = {};
    LPWSTR name = nullptr;
    if (!UTIL_GetModuleFolder(path, sizeof(path))) return JOB_ERR_JOB_CONTROL;
    if (DDD_GetNamedText(ctx->model->mainReader, DDD_TEXT_JOB_CONTROL, &name) != DDD_OK || !name)
      return JOB_ERR_JOB_CONTROL;
    // Folder and name are joined without a separator, so the folder has to end in a backslash.
    std::u16string full = std::u16string(path) + name;
    GlobalFree(name);
    // With a full path, this flag makes Windows look for the library's own dependencies in the
    // library's folder first.
    ctx->jobControl = LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!ctx->jobControl) return JOB_ERR_JOB_CONTROL;
  }
  *proc = GetProcAddress(ctx->jobControl, entry);
  return *proc ? 0 : JOB_ERR_JOB_CONTROL;
}

// A job-control text as it goes into the header: the quoted form without a
// key with device flag 18, else the text alone.
std::string JobControlLine(const JOB_HEADER_CONTEXT* ctx, const char* buffer, size_t bytes) {
  // Bounded by the buffer size, as the library may fill the buffer without leaving a NUL.
  std::string text(buffer, strnlen(buffer, bytes));
  if (ctx->quoted) return Quoted("", text);
  return Sanitized(text, false);
}

// Fetches the entry, calls it with a fixed buffer and turns the result into a header line; the
// other Call functions work the same way. The compiler cannot check the cast against the library,
// so the parameter types must stay exactly as the entry expects them.
LONG CallNup(JOB_HEADER_CONTEXT* ctx, LONG code, std::string* line) {
  FARPROC p = nullptr;
  if (LONG r = JobControl(ctx, "DHGetVJCLStringOfNup", &p)) return r;
  char buf[18] = {};
  WORD size = sizeof buf;
  LONG outValue = 0;
  auto fn = reinterpret_cast<BOOL (*)(LONG, char*, WORD*, LONG*)>(p);
  if (!fn(code, buf, &size, &outValue)) return JOB_ERR_JOB_CONTROL;
  *line = JobControlLine(ctx, buf, sizeof buf);
  return 0;
}

LONG CallHostAddress(JOB_HEADER_CONTEXT* ctx, std::string* line) {
  FARPROC p = nullptr;
  if (LONG r = JobControl(ctx, "DHGetVJCLStringOfHostAddress", &p)) return r;
  char buf[48] = {};
  WORD size = sizeof buf;
  LONG outValue = 0;
  auto fn = reinterpret_cast<BOOL (*)(char*, WORD*, LONG*)>(p);
  if (!fn(buf, &size, &outValue)) return JOB_ERR_JOB_CONTROL;
  *line = JobControlLine(ctx, buf, sizeof buf);
  return 0;
}

LONG CallHostName(JOB_HEADER_CONTEXT* ctx, std::string* line) {
  FARPROC p = nullptr;
  if (LONG r = JobControl(ctx, "DHGetVJCLStringOfHostNameEx", &p)) return r;
  char buf[47] = {};
  WORD size = sizeof buf;
  LONG outValue = 0;
  auto fn = reinterpret_cast<BOOL (*)(LONG, char*, WORD*, void*, LONG*)>(p);
  if (!fn(32, buf, &size, nullptr, &outValue)) return JOB_ERR_JOB_CONTROL;
  *line = JobControlLine(ctx, buf, sizeof buf);
  return 0;
}

LONG CallOwnerFromUserHost(JOB_HEADER_CONTEXT* ctx, WORD m, WORD pages, WORD source, std::string* line) {
  FARPROC p = nullptr;
  if (LONG r = JobControl(ctx, "DHGetVJCLStringOfJobOwnerStringFromUserHostName", &p)) return r;
  char buf[47] = {};
  WORD size = sizeof buf;
  LONG outValue = 0;
  auto fn = reinterpret_cast<BOOL (*)(WORD, WORD, WORD, char*, WORD*, LONG*)>(p);
  if (!fn(m, pages, source, buf, &size, &outValue)) return JOB_ERR_JOB_CONTROL;
  *line = JobControlLine(ctx, buf, sizeof buf);
  return 0;
}

// The owner is passed on as given, so the caller has to clean it first, as JobOwner does.
LONG CallOwnerFromInput(JOB_HEADER_CONTEXT* ctx, WORD m, const std::string& owner, WORD pages, WORD source,
                        std::string* line) {
  FARPROC p = nullptr;
  if (LONG r = JobControl(ctx, "DHGetVJCLStringOfJobOwnerFromInputA", &p)) return r;
  char buf[47] = {};
  WORD size = sizeof buf;
  LONG outValue = 0;
  auto fn = reinterpret_cast<BOOL (*)(WORD, const char*, WORD, WORD, char*, WORD*, LONG*)>(p);
  if (!fn(m, owner.c_str(), pages, source, buf, &size, &outValue)) return JOB_ERR_JOB_CONTROL;
  *line = JobControlLine(ctx, buf, sizeof buf);
  return 0;
}

// The text of a text feature in the system code page; empty when unreadable.
std::string FeatureText(const JOB_HEADER_CONTEXT* ctx, DWORD id) {
  FeatureValue v;
  std::string out;
  // A feature of another type or without a pointer counts as unreadable. The length is in bytes
  // and is turned into characters for the conversion.
  if (ReadFeature(ctx, id, &v) == 0 && v.type == DMT_TEXT && v.slot.p)
    WideToAnsi(static_cast<const WCHAR*>(v.slot.p), v.length / sizeof(WCHAR), &out);
  return out;
}

WORD PaperSourceCode(const JOB_HEADER_CONTEXT* ctx) {
  LONG source;
  // Device flag 4 decides which of features 13 and 265 is asked first. The other one is read only
  // when the first holds its special value, 15 for feature 13 or 258 for feature 265.
  if (Flag(ctx, 4)) {
    source = ReadNumberOr(ctx, 13, 0);
    if (source == 15) source = ReadNumberOr(ctx, 265, 0);
  } else {
    source = ReadNumberOr(ctx, 265, 0);
    if (source == 258) source = ReadNumberOr(ctx, 13, 0);
  }
  // For these two sources feature 388 decides the code: 3 gives 9, the values 1, 2, 7 and 8 give
  // 10, and anything else gives 8.
  if (source == 4 || source == 260) {
    LONG f = ReadNumberOr(ctx, 388, 0);
    if (f == 3) return 9;
    if (f == 1 || f == 2 || f == 7 || f == 8) return 10;
    return 8;
  }
  // An unreadable source was read as 0 and ends in the default, code 11.
  switch (source) {
    case 7: return 0;
    case 1: return 1;
    case 3: return 2;
    case 265: return 3;
    case 266: return 4;
    case 267: return 5;
    case 2: return 6;
    case 257: return 7;
    default: return 11;
  }
}

// While this holds, feature 321 set to booklet layout has no effect in NupCode, and
// JOB_WriteAttributeBlock writes no booklet line.
bool JobType3Rule(const JOB_HEADER_CONTEXT* ctx) { return Flag(ctx, 42) && ReadNumberOr(ctx, 334, 0) == 3; }

LONG JobOwner(JOB_HEADER_CONTEXT* ctx, std::string* line) {
  // JobControlBlock reuses one string for several lines. Without this, an early return here would
  // leave the previous line in it, and that line would be written twice.
  line->clear();
  if (ReadNumberOr(ctx, 5203, 0) != 1) return 0;
  // Selects between two sets of features further down: a nonzero value reads 5165, 5178 and 5150,
  // zero reads 5164, 5127 and 5121.
  const LONG a = ReadNumberOr(ctx, 5163, 0) & 0xFF;
  bool chosen = false;
  std::string owner;
  // With device flag 25 the settings can fix the owner beforehand. The second test comes later and
  // wins, so it can replace a name from feature 5174 with UnknownUser.
  if (Flag(ctx, 25)) {
    if (ReadNumberOr(ctx, a ? 5165 : 5164, 0) == 1) {
      owner = ReadNumberOr(ctx, 5183, 0) == 1 ? std::string(kUnknownUser) : FeatureText(ctx, 5174);
      chosen = true;
    }
    LONG e1 = 0, e2 = 0;
    LONG f4367 = ReadNumber(ctx, 4367, &e1);
    LONG f5204 = ReadNumber(ctx, 5204, &e2) & 0xFF;
    // UnknownUser applies when feature 5204 is 1, or when feature 4367 is 3 and either 5204 is 0
    // or accounting is active. If one of the two cannot be read, the rule is skipped.
    if (!e1 && !e2 &&
        (f5204 == 1 || (f5204 == 0 && f4367 == 3) ||
         (DM_IsAccountingActive(ctx->model->mainReader, ctx->request->devmode) && f4367 == 3))) {
      owner = kUnknownUser;
      chosen = true;
    }
  }
  // An unreadable feature becomes 0xFFFF, which matches none of the rules below.
  const LONG k = ReadNumberOr(ctx, a ? 5178 : 5127, -1) & 0xFFFF;
  WORD m, p, s;
  if (Flag(ctx, 2) || Flag(ctx, 3)) {
    m = Flag(ctx, 21) ? 5 : 1;
    p = 0;
    s = 0;
  } else {
    LONG pages = ReadNumberOr(ctx, 295, 0);
    // A single page per sheet is replaced according to feature 321: 1 gives 100 and 2 gives 2.
    // JobType3Rule switches this off.
    if (pages == 1 && !JobType3Rule(ctx)) {
      LONG layout = ReadNumberOr(ctx, 321, 0);
      if (layout == 1) pages = 100;
      else if (layout == 2) pages = 2;
    }
    p = static_cast<WORD>(pages);
    s = PaperSourceCode(ctx);
    // An unlisted value ends here without a line, even when an owner was already chosen above.
    if (k == 0 || k == 1 || k == 5 || k == 7) m = 3;
    else if (k == 3 || k == 4 || k == 6) m = 4;
    else return 0;
  }
  // A chosen owner goes before the rules: it is passed as text even where 0 or 3 would have asked
  // for the user and host name.
  if (chosen) return CallOwnerFromInput(ctx, m, Sanitized(owner, true), p, s, line);
  if (k == 0 || k == 3) return CallOwnerFromUserHost(ctx, m, p, s, line);
  if (k == 1 || k == 4 || k == 5 || k == 6 || k == 7)
    return CallOwnerFromInput(ctx, m, Sanitized(FeatureText(ctx, a ? 5150 : 5121), true), p, s, line);
  return 0;
}

LONG NupCode(const JOB_HEADER_CONTEXT* ctx) {
  const LONG layout = ReadNumberOr(ctx, 321, 0);
  // Booklet layout gives the same code as two pages per sheet, whatever feature 295 says.
  if (layout == 2 && !JobType3Rule(ctx)) return 1;
  if (layout == 1) {
    // A value not listed falls through to the count in feature 295. With layout 1, 771 gives 10
    // directly, while an unknown value with a count of 4 gives 2.
    switch (ReadNumberOr(ctx, 296, 0)) {
      case 258: return 7;
      case 259: return 13;
      case 260: return 8;
      case 514: return 8;
      case 771: return 10;
      case 1028: return 11;
      default: break;
    }
  }
  switch (ReadNumberOr(ctx, 295, 0)) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 4;
    case 16: return 6;
    case 32: return 12;
    // -1 means there is no code; JobControlBlock then writes an empty line instead of calling the
    // library.
    default: return -1;
  }
}

bool AddressesAllowed(const JOB_HEADER_CONTEXT* ctx) {
  // Feature 5203 set to 1 allows the addresses whatever feature 1333 says. An unreadable 1333
  // counts as 0 and allows them too.
  return ReadNumberOr(ctx, 5203, 0) == 1 || ReadNumberOr(ctx, 1333, 0) != 1;
}

// The driver's private temporary folder, with its final backslash.
std::u16string PrivateTempFolder() {
  WCHAR folder[MAX_PATH + 16] = {};
  return STORE_GetDriverTempFolder(folder, MAX_PATH + 16) ? std::u16string(folder) : std::u16string();
}

// The fax text file of the settings: read only from the driver's own
// temporary folder (a bare file name is taken inside it; any other folder,
// or a name with "..", gives an empty text), at most 9,600 bytes, printable
// text and line ends only.
std::string FaxText(const JOB_HEADER_CONTEXT* ctx) {
  auto wide = [&](DWORD id) {
    FeatureValue v;
    std::u16string s;
    if (ReadFeature(ctx, id, &v) == 0 && v.type == DMT_TEXT && v.slot.p) {
      // Stops at the first NUL or at the stored length, so the text need not be terminated.
      const WCHAR* w = static_cast<const WCHAR*>(v.slot.p);
      for (size_t i = 0; i < v.length / sizeof(WCHAR) && w[i]; ++i) s.push_back(w[i]);
    }
    return s;
  };
  std::u16string name = wide(375);
  // Feature 1799 is only the fallback for an empty or unreadable 375.
  if (name.empty()) name = wide(1799);
  // Refuses two dots in a row anywhere in the name, even in a plain name such as a..b.
  if (name.empty() || name.find(u"..") != std::u16string::npos) return std::string();
  std::u16string folder = PrivateTempFolder();
  if (folder.empty()) return std::string();
  // A bare name is taken inside the folder; a path must name a file of it.
  const bool bare = name.find_first_of(u"\\/:") == std::u16string::npos;
  const std::u16string path = bare ? folder + name : name;
  // Tests the final path, so a bare name joined to the folder passes the same check as a full
  // path.
  if (!STORE_IsDriverTempFile(path.c_str())) return std::string();
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::vector<char> buf(kFaxTextBytes);
  DWORD got = 0;
  BOOL ok = ReadFile(file, buf.data(), static_cast<DWORD>(buf.size()), &got, nullptr);
  CloseHandle(file);
  if (!ok) return std::string();
  std::string text;
  for (DWORD i = 0; i < got; ++i) {
    unsigned char b = static_cast<unsigned char>(buf[i]);
    // Carriage returns and tabs are dropped, so CR LF becomes LF. Bytes from 0x80 up stay, as they
    // may belong to double-byte characters.
    if (b == '\n' || (b >= 0x20 && b != 0x7F)) text.push_back(static_cast<char>(b));
  }
  return text;
}

// ---- fax destination lines ----

// The sender's prefixes and flags as the settings hold them.
void FaxSender(const JOB_HEADER_CONTEXT* ctx, FAX_SENDER* sender) {
  // A prefix that cannot be read stays empty because of this clearing.
  std::memset(sender, 0, sizeof *sender);
  sender->value = static_cast<DWORD>(ReadNumberOr(ctx, 4111, 0));
  const struct {
    DWORD id;
    WCHAR* to;
  } texts[] = {{5141, sender->prefixA}, {5143, sender->prefixB}};
  for (const auto& t : texts) {
    FeatureValue v;
    if (ReadFeature(ctx, t.id, &v) == 0 && v.type == DMT_TEXT && v.slot.p) {
      // Takes at most five characters, the same bound with which the cover layout reads these
      // prefixes.
      const size_t chars = std::min<size_t>(v.length / sizeof(WCHAR), 5);
      std::memcpy(t.to, v.slot.p, chars * sizeof(WCHAR));
    }
  }
  sender->flagA = static_cast<WORD>(ReadNumberOr(ctx, 5142, 0));
  sender->flagB = static_cast<WORD>(ReadNumberOr(ctx, 5144, 0));
  sender->flagNoPrefix = static_cast<WORD>(ReadNumberOr(ctx, 5145, 0));
}

// One "@FANU=" (or "@FAEN=") line per destination of the request's range,
// each ending in CR LF.
LONG FaxDestinationLines(JOB_HEADER_CONTEXT* ctx, DWORD pos) {
  const JOB_FAX_RANGE* range = ctx->request->faxRange;
  const LONG count = ReadNumberOr(ctx, 380, 0);
  if (range->first > range->last || static_cast<LONG>(range->last) >= count) return JOB_ERR_ATTRIBUTE;
  std::vector<BYTE> header(FAX_HEADER_BYTES);
  if (!JOB_CopyFaxHeader(range->list, header.data())) return JOB_ERR_ATTRIBUTE;
  // A list of another count than the settings' is not this job's.
  const WORD listed = static_cast<WORD>(header[FAX_COUNT_OFFSET] | (header[FAX_COUNT_OFFSET + 1] << 8));
  // Returns 0, so the header goes on without destination lines and no error is raised.
  if (listed != count) return 0;
  FAX_SENDER sender;
  FaxSender(ctx, &sender);
  const DWORD format = Flag(ctx, 30) ? FAX_FORMAT_ENCODED : FAX_FORMAT_NUMBER;
  const DWORD style = static_cast<DWORD>(ReadNumberOr(ctx, 4369, 0)) & 0xFF;
  constexpr DWORD kLineCapacity = 512;
  std::vector<BYTE> entry(FAX_ENTRY_BYTES);
  std::vector<char> line(kLineCapacity);
  const DWORD start = pos;
  for (DWORD i = range->first; i <= range->last; ++i) {
    if (!JOB_CopyFaxDestination(range->list, i, entry.data())) return JOB_ERR_ATTRIBUTE;
    INT length = 0;
    if (!JOB_BuildFaxAttribute(format, entry.data(), &sender, kLineCapacity, ctx->quoted, FALSE, line.data(), &length,
                               style) ||
        length <= 0 || static_cast<DWORD>(length) > kLineCapacity)
      return JOB_ERR_ATTRIBUTE;
    // The texts come from the sender's list: none may end the line early
    // or start another command.
    std::string text(line.data(), static_cast<size_t>(length));
    // The line end is checked and taken off so that the cleaning covers only the text; it is put
    // back before the line is written.
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) return JOB_ERR_ATTRIBUTE;
    text.resize(text.size() - 2);
    // Cleans in place and returns the new length, to which the string is then cut.
    text.resize(static_cast<size_t>(JOB_SanitizePjlValue(&text[0], static_cast<int>(text.size()), FALSE)));
    if (ctx->quoted) {
      // The first and last quotes are taken as the attribute's own, and those between them are
      // removed: A="x"y" becomes A="xy". A line with fewer than two quotes is refused.
      const size_t open = text.find('"');
      const size_t close = text.rfind('"');
      if (open == std::string::npos || close == open) return JOB_ERR_ATTRIBUTE;
      std::string inner = text.substr(open + 1, close - open - 1);
      inner.erase(std::remove(inner.begin(), inner.end(), '"'), inner.end());
      text = text.substr(0, open + 1) + inner + text.substr(close);
    }
    text += "\r\n";
    const LONG n = Append(ctx, pos, text.data(), text.size());
    // An error ends the run at once; lines of earlier destinations may already have been appended.
    if (n < 0) return n;
    pos += static_cast<DWORD>(n);
  }
  return static_cast<LONG>(pos - start);
}

LONG JobControlBlock(JOB_HEADER_CONTEXT* ctx, DWORD pos) {
  DWORD start = pos;
  // Writes a text with its line end and moves pos on. An empty text writes nothing, unless
  // lfAlways asks for the bare line end.
  auto put = [&](const std::string& text, bool lfAlways) -> LONG {
    if (text.empty() && !lfAlways) return 0;
    LONG n = Write(ctx, pos, text + "\n");
    if (n < 0) return n;
    pos += static_cast<DWORD>(n);
    return 0;
  };
  std::string line;
  if (Flag(ctx, 2)) {
    // With device flag 2 this line is always present: a page count without a code still produces
    // an empty line.
    LONG code = NupCode(ctx);
    line.clear();
    if (code >= 0)
      if (LONG r = CallNup(ctx, code, &line)) return r;
    if (LONG r = put(line, true)) return r;
  }
  if (Flag(ctx, 3) && AddressesAllowed(ctx)) {
    if (LONG r = CallHostAddress(ctx, &line)) return r;
    if (LONG r = put(line, false)) return r;
  }
  // The fax settings and the fax text depend on the same test but are written apart, because the
  // owner line goes between them.
  const bool fax = ReadNumberOr(ctx, 334, 0) == 5 && ReadNumberOr(ctx, 4125, 0) != 0;
  if (fax) {
    const LONG quality = ReadNumberOr(ctx, 1803, 0);
    // Quality 2 gives 400, 3 gives 600 and everything else 200. Quality 1 therefore differs from
    // the default only in the @FARE value, FINE instead of NORMAL.
    if (LONG r = put(std::string("@PJL SET RESOLUTION=") + (quality == 2 ? "400" : quality == 3 ? "600" : "200"),
                     false))
      return r;
    const char* fare = quality == 1 ? "FINE" : quality == 2 ? "SUPERFINE" : quality == 3 ? "ULTRAFINE" : "NORMAL";
    if (LONG r = put(Quoted("@FARE=", fare), false)) return r;
    const LONG report = ReadNumberOr(ctx, 1860, 0);
    if (LONG r = put(Quoted("@TRRE=", report == 1 ? "ONERROR" : report == 2 ? "ON" : "OFF"), false)) return r;
    if (LONG r = put(Quoted("@TXHE=", ReadNumberOr(ctx, 1859, 0) == 1 ? "ON" : "OFF"), false)) return r;
  }
  if (LONG r = JobOwner(ctx, &line)) return r;
  if (LONG r = put(line, false)) return r;
  if (fax) {
    std::string text = FaxText(ctx);
    // Written without an added line end, so the text has to bring its own.
    LONG n = Write(ctx, pos, text);
    if (n < 0) return n;
    pos += static_cast<DWORD>(n);
  }
  if (Flag(ctx, 21) && AddressesAllowed(ctx)) {
    if (LONG r = CallHostName(ctx, &line)) return r;
    if (LONG r = put(line, false)) return r;
  }
  return static_cast<LONG>(pos - start);
}

}  // namespace

extern "C" {

int JOB_HasOwnValueRule(DWORD id) {
  // Names the same ids as the cases in JOB_WriteFeatureValue; the two lists must be kept alike.
  switch (id) {
    case 12: case 329: case 410: case 411: case 412: case 438: case 435: case 478: case 1831: case 36902:
    case 1834: case 8193: case 8201: case 32784:
      return 1;
    case 1800: case 4369:
      return 1;  // decided by the accounting kind in JOB_WriteFeatureValue
    default:
      return 0;
  }
}

// Returns the length in bytes without the NUL, or 0 when there is no usable name. Once the
// arguments are accepted, out holds an empty string on every refusal.
int JOB_DocumentNameValue(const JOB_HEADER_CONTEXT* ctx, char* out, int outBytes) {
  if (!ctx || !ctx->request || !out || outBytes <= 0) return 0;
  out[0] = 0;
  std::string name;
  if (!WideToAnsi(ctx->request->documentName, 0x7FFFFFFF, &name) || name.empty()) return 0;
  if (name.find_first_not_of(' ') == std::string::npos) return 0;
  const bool dbcs = Flag(ctx, 1);
  // Whole characters: single bytes in the printable ranges, double bytes
  // only with device flag 1. Anything else refuses the name.
  std::vector<size_t> ends;
  for (size_t i = 0; i < name.size();) {
    unsigned char b = static_cast<unsigned char>(name[i]);
    if (SingleByteOk(b)) {
      ++i;
    } else if (dbcs && i + 1 < name.size()) {
      unsigned code = (b << 8) | static_cast<unsigned char>(name[i + 1]);
      // A lead byte and its second byte are checked as one number, so a pair below 0x8140 or above
      // 0xFCFC refuses the whole name.
      if (code < 0x8140 || code > 0xFCFC) return 0;
      i += 2;
    } else {
      return 0;
    }
    // Keeps the offset after each character, the only places where the name may be cut.
    ends.push_back(i);
  }
  const size_t limit = static_cast<size_t>(DocumentNameLimit(ctx));
  if (name.size() > limit) {
    // Without device flag 1 a name that is too long is refused, not shortened.
    if (!dbcs) return 0;
    size_t keep = 0;
    // Keeps the last character end within the limit: with a limit of 64 and ends at 63 and 65, the
    // name is cut to 63 bytes and no character is split.
    for (size_t e : ends)
      if (e <= limit) keep = e;
    name.resize(keep);
  }
  // The rules above already keep out control bytes; the quote is taken out
  // so that the value cannot close its attribute.
  name = Sanitized(name, ctx->quoted != FALSE);
  if (name.empty() || static_cast<int>(name.size()) >= outBytes) return 0;
  memcpy(out, name.c_str(), name.size() + 1);
  return static_cast<int>(name.size());
}

// Any failure, a blank name or an invalid character gives UnknownUser instead. The result is 0
// only for bad arguments or when the name and its NUL do not fit, and then out is left unwritten.
int JOB_UserNameValue(char* out, int outBytes) {
  if (!out || outBytes <= 0) return 0;
  WCHAR wide[513] = {};
  std::string name;
  bool ok = UTIL_GetUserName(wide, 513) != nullptr && WideToAnsi(wide, 512, &name) && !name.empty();
  if (ok) {
    bool blank = true;
    for (size_t i = 0; i < name.size() && ok;) {
      unsigned char b = static_cast<unsigned char>(name[i]);
      if (SingleByteOk(b)) {
        if (b != ' ') blank = false;
        ++i;
      } else if (b >= 0x81 && b <= 0xFC && i + 1 < name.size()) {
        // Double-byte pairs are accepted here without asking for a device flag, as no context is
        // passed in.
        unsigned char t = static_cast<unsigned char>(name[i + 1]);
        if (t < 0x40 || t > 0xFC) ok = false;
        // 0x81 0x40 is the wide space of Shift JIS, so a name made only of narrow and wide spaces
        // still counts as blank.
        if (!(b == 0x81 && t == 0x40)) blank = false;
        i += 2;
      } else {
        ok = false;
      }
    }
    if (blank) ok = false;
  }
  if (ok) {
    CutAtCharacter(&name, 255);
    name = Sanitized(name, true);
    if (name.empty()) ok = false;
  }
  if (!ok) name = kUnknownUser;
  if (static_cast<int>(name.size()) >= outBytes) return 0;
  memcpy(out, name.c_str(), name.size() + 1);
  return static_cast<int>(name.size());
}

// Returns the bytes written, 0 when the feature gives no output, or an error. With 0 the prefix is
// not written either.
LONG JOB_WriteFeatureValue(JOB_HEADER_CONTEXT* ctx, const char* prefix, DWORD id, DWORD pos) {
  if (!ctx || !prefix) return JOB_ERR_ARGUMENT;
  const std::string pre = prefix;
  std::string value;
  auto generic = [&]() -> LONG {
    LONG r = GenericValue(ctx, id, &value);
    if (r) return r;
    return Write(ctx, pos, pre + value);
  };
  switch (id) {
    case 12:
      // When the device itself collates and feature 18 is 1, the value is fixed at 1; otherwise
      // the number from the settings is used.
      if (ReadNumberOr(ctx, 18, 0) == 1 &&
          DM_GetCollateSupport(ctx->request->devmode, ctx->request->second, &ctx->flags) == DM_COLLATE_BY_DEVICE)
        return Write(ctx, pos, pre + "1");
      return generic();
    case 329: {
      // An unreadable feature 1321 reads as -1 and suppresses the text, just as any nonzero value
      // does.
      if (ReadNumberOr(ctx, 1321, -1) != 0) return 0;
      FeatureValue v;
      if (ReadFeature(ctx, 329, &v) || v.type != DMT_TEXT || !v.slot.p) return 0;
      // The text is kept as ANSI bytes in the field.
      std::string text(static_cast<const char*>(v.slot.p), strnlen(static_cast<const char*>(v.slot.p), v.length));
      if (text.empty()) return 0;
      LONG n = Write(ctx, pos, pre + Sanitized(text, ctx->quoted != FALSE));
      if (n < 0) return n;
      // Once written, the text is emptied in the settings, so a second call writes nothing. A
      // failed write returns earlier and leaves it in place.
      const WCHAR empty[1] = {0};
      DM_VALUE_SLOT slot{};
      slot.p = empty;
      DM_SetValue(329, ctx->request->devmode, ctx->request->second, DMT_TEXT, sizeof empty, &slot);
      return n;
    }
    case 410:
    case 411: {
      LONG error = 0;
      LONG code = ReadNumber(ctx, id, &error);
      if (error) return error;
      if (IsCustomPaper(code)) {
        std::string name;
        if (LONG r = CustomPaperName(ctx, code, &name)) return r;
        return Write(ctx, pos, pre + name);
      }
      for (const auto& p : kPapers)
        if (p.code == code) return Write(ctx, pos, pre + p.name);
      return JOB_ERR_ATTRIBUTE;
    }
    case 412:
    case 438: {
      LONG error = 0;
      if (id == 412) {
        // Looks for the first pair whose first feature is 1 and second is 4; feature 412 then
        // gives the direction. If no pair fits, feature 438 decides, as it does for its own id.
        static const DWORD pairs[3][2] = {{404, 407}, {405, 408}, {406, 409}};
        for (const auto& pr : pairs) {
          LONG a = ReadNumber(ctx, pr[0], &error);
          if (error) return error;
          LONG b = ReadNumber(ctx, pr[1], &error);
          if (error) return error;
          if (a == 1 && b == 4) {
            LONG e = ReadNumber(ctx, 412, &error);
            if (error) return error;
            return Write(ctx, pos, pre + ((e & 0xFFFF) == 2 ? "SEF" : "LEF"));
          }
        }
      }
      LONG e = ReadNumber(ctx, 438, &error);
      if (error) return error;
      return Write(ctx, pos, pre + ((e & 0xFF) == 2 ? "SEF" : "LEF"));
    }
    case 435: {
      LONG r = GenericValue(ctx, id, &value);
      if (r) return r;
      // Drops leading zeros: 0012 becomes 12, and a value made only of zeros leaves the prefix
      // alone.
      size_t first = value.find_first_not_of('0');
      return Write(ctx, pos, pre + (first == std::string::npos ? std::string() : value.substr(first)));
    }
    case 478: {
      // The fold position as the printer takes it: from the paper's edge.
      LONG position = 0;
      if (!DM_GetHalfLongSideLessOffset(ctx->request->devmode, ctx->request->second, ctx->model, nullptr, &position)) {
        return JOB_ERR_ARGUMENT;
      }
      return Write(ctx, pos, pre + std::to_string(position));
    }
    case 1831: {
      // 0 uses the feature's own value and 1 goes on to the document name below. Anything else, an
      // unreadable feature included, is an error.
      LONG k = ReadNumberOr(ctx, 335, -1);
      if (k == 0) {
        LONG r = GenericValue(ctx, id, &value);
        if (r) return JOB_ERR_ATTRIBUTE;
        return Write(ctx, pos, pre + value);
      }
      if (k != 1) return JOB_ERR_FEATURE_335;
    }
      [[fallthrough]];
    case 36902: {
      char name[512];
      // A refused document name leaves the value out without failing the header.
      if (JOB_DocumentNameValue(ctx, name, sizeof name) <= 0) return 0;
      return Write(ctx, pos, pre + name);
    }
    case 1834: {
      // The set sorts the numbers and removes repeats: 7, 3, 7 and 0 in these features give 3:7,
      // since values outside 2 to 9998 are skipped.
      std::set<unsigned> values;
      for (DWORD f = 1834; f <= 1853; ++f) {
        LONG v = ReadNumberOr(ctx, f, 0) & 0xFFFF;
        if (v >= 2 && v <= 9998) values.insert(static_cast<unsigned>(v));
      }
      if (values.empty()) return 0;
      std::string list;
      for (unsigned v : values) list += (list.empty() ? "" : ":") + std::to_string(v);
      return Write(ctx, pos, pre + list);
    }
    case 8193: {
      if (!(ReadNumberOr(ctx, 5203, 0) == 1 || ReadNumberOr(ctx, 1333, 0) != 1)) return 0;
      char name[300];
      if (JOB_UserNameValue(name, sizeof name) <= 0) return 0;
      return Write(ctx, pos, pre + name);
    }
    case 8201: {
      if (ctx->request->docMonitorFlag != 1) return 0;
      // The length is bounded by the array, so an id that fills it completely needs no NUL.
      std::string jobId(ctx->request->docMonitorJobId,
                        strnlen(ctx->request->docMonitorJobId, sizeof ctx->request->docMonitorJobId));
      return Write(ctx, pos, pre + Sanitized(jobId, ctx->quoted != FALSE));
    }
    case 32784:
      return SendTime(ctx, prefix, 451, 452, pos);
    case 1800:
    case 4369:
      // In this case feature 1800 gives only the time, 9 and 5 as 09:05, while 4369 gives the full
      // date and time of its next occurrence. In all other cases both take the generic value.
      if (DDD_GetAccountingKind(ctx->model->mainReader) == 2 && ReadNumberOr(ctx, 1800, 0) == 1) {
        if (id == 1800) {
          char buf[16];
          snprintf(buf, sizeof buf, "%02ld:%02ld", static_cast<long>(ReadNumberOr(ctx, 1801, 0) & 0xFF),
                   static_cast<long>(ReadNumberOr(ctx, 1802, 0) & 0xFF));
          return Write(ctx, pos, pre + buf);
        }
        return SendTime(ctx, prefix, 1801, 1802, pos);
      }
      return generic();
    default:
      return generic();
  }
}

LONG JOB_WriteAttributeBlock(JOB_HEADER_CONTEXT* ctx, DWORD pos) {
  if (!ctx || !ctx->request || !ctx->model) return JOB_ERR_ARGUMENT;
  const DWORD start = pos;
  // Booklet attribute.
  const bool bookletRule = Flag(ctx, 45) ? (ReadNumberOr(ctx, 465, 0) & 0xFF) == 2 : ReadNumberOr(ctx, 1328, 0) == 1;
  if (ReadNumberOr(ctx, 321, 0) == 2 && Flag(ctx, 26) && (ReadNumberOr(ctx, 446, 0) & 0xFF) == 1 && bookletRule &&
      !JobType3Rule(ctx)) {
    std::string line;
    // A value of 0 means the number is not known yet, so room is reserved for it instead.
    if (ctx->request->bookletValue) {
      std::string n = std::to_string(ctx->request->bookletValue);
      line = ctx->quoted ? Quoted("@BKTP=", n) : "@BKTP=" + n;
    } else {
      // The blanks are as long as the finished line may be. The quoted form has 25 fixed
      // characters, which leaves 13 for the number; the plain one has 6, which leaves 14.
      line.assign(ctx->quoted ? 38 : 20, ' ');
      // Records where the blanks start, so it must be taken before pos moves on.
      ctx->request->bookletOffset = pos;
    }
    LONG n = Write(ctx, pos, line + "\n");
    if (n < 0) return n;
    pos += static_cast<DWORD>(n);
  }
  if (ctx->request->jobControl) {
    LONG n = JobControlBlock(ctx, pos);
    if (n < 0) return n;
    pos += static_cast<DWORD>(n);
  }
  // Destination lines need both accounting kind 2 and a range in the request; they do not depend
  // on the job-control block above.
  if (DDD_GetAccountingKind(ctx->model->mainReader) == 2 && ctx->request->faxRange) {
    LONG n = FaxDestinationLines(ctx, pos);
    if (n < 0) return n;
    pos += static_cast<DWORD>(n);
  }
  return static_cast<LONG>(pos - start);
}

}  // extern "C"
