// The job information block and its growable page array.
#include "core/job_info.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win/heap.h"

namespace {

constexpr char kPrefix[] = "@PJL COMMENT QZJOBINFO ";
static_assert(sizeof(kPrefix) - 1 == JOB_INFO_PREFIX_BYTES, "the line prefix is 23 bytes");

template <size_t N>
const char* Name(const char* const (&table)[N], LONG index) {
  return index >= 0 && static_cast<size_t>(index) < N ? table[index] : nullptr;
}

const char* const kPdl[] = {"UNKNOWN", "MOXEL", "POSTSCRIPT", "PCLXL"};
const char* const kJobType[] = {"PRINT", "DIRECTFAX", "INTERNETFAX", "FORMREGISTRATION"};
const char* const kStored[] = {"IMMEDIATE", "SECURITY", "PROOF", "DELAY", "QUICKCOPY", "PERSONALBOX"};
const char* const kDuplex[] = {"SIMPLEX", "DUPLEX", "TUMBLE"};
const char* const kBooklet[] = {"NOBOOKLET", "NONEDIVIDE", "AUTODIVIDE", "MANUALDIVIDE"};
const char* const kTray[] = {"MAINTRAY", "SIDETRAY", "OUTBIN", "BOOKLETTRAY", "FOLDERTRAY"};
const char* const kOrder[] = {"1TON", "NTO1"};
const char* const kStaple[] = {"NOSTAPLE",    "TOPLEFT",    "TOPDUAL",    "TOPRIGHT", "RIGHTDUAL",
                               "BOTTOMRIGHT", "BOTTOMDUAL", "BOTTOMLEFT", "LEFTDUAL", "SADDLE"};
const char* const kHoles[] = {"NOPUNCH", "UNKNOWN", "TWO", "THREE", "FOUR"};
const char* const kPunchPos[] = {"TOP", "LEFT", "RIGHT", "BOTTOM"};
const char* const kFold[] = {"NOFOLD",         "BIFOLDINSIDE",    "BIFOLDOUTSIDE",  "ZFOLDLEFT",      "ZFOLDRIGHT",
                             "TRIZFOLDINSIDE", "TRIZFOLDOUTSIDE", "TRICFOLDINSIDE", "TRICFOLDOUTSIDE"};
const char* const kSlip[] = {"NOSLIPSHEET", "EMPTY", "COPY"};
const char* const kOnOff[] = {"OFF", "ON"};
const char* const kMode[] = {"UNKNOWN", "COLOR", "MONOCHROME", "EMPTY"};
const char* const kOrientation[] = {"UNKNOWN", "PORTRAIT", "LANDSCAPE", "REVPORTRAIT", "REVLANDSCAPE"};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buf[160];
  va_list args;
  va_start(args, format);
  vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

std::string Named(const char* key, const char* name) { return name ? std::string(key) + name : std::string(); }

std::string PageLine(JOB_INFO* info, const JOB_PAGE_INFO& page) {
  const LONG* f = info->setFlags;
  std::string line = "PAGEINFO=";
  const size_t nameLength = strnlen(page.sizeName, sizeof page.sizeName);
  const bool size = f[JOB_INFO_PAGE_SIZE] && nameLength > 0;
  if (size) line += "SIZE[" + std::string(page.sizeName, nameLength) + "]";
  if (!size) info->status |= JOB_INFO_STATUS_INCOMPLETE;
  bool before = size;  // a separator is due before the next part
  if (f[JOB_INFO_PAGE_MODE]) {
    const char* mode = Name(kMode, page.mode);
    if (mode) line += std::string(size ? ":" : "") + "MODE[" + mode + "]";
    before = true;
  }
  if (f[JOB_INFO_PAGE_COLORS] && page.mode == JOB_PAGE_MODE_COLOR && page.colors >= 0) {
    line += Format(":COLORS[%d]", static_cast<int>(page.colors));
    before = true;
  }
  auto part = [&](int flag, const std::string& text) {
    if (!info->setFlags[flag]) return;
    if (!text.empty()) line += (before ? ":" : "") + text;
    before = true;
  };
  part(JOB_INFO_PAGE_INTRAY, Format("INTRAY[%u]", static_cast<unsigned>(page.inputTray)));
  const char* duplex = Name(kDuplex, page.duplex);
  part(JOB_INFO_PAGE_DUPLEX, duplex ? std::string("DUPLEX[") + duplex + "]" : std::string());
  const char* orientation = Name(kOrientation, page.orientation);
  part(JOB_INFO_PAGE_ORIENTATION, orientation ? std::string("ORIENTATION[") + orientation + "]" : std::string());
  part(JOB_INFO_PAGE_POSITION, Format("POS[%lu]", static_cast<unsigned long>(page.position)));
  return line;
}

std::string ItemText(JOB_INFO* info, int item) {
  switch (item) {
    case JOB_INFO_VERSION: return "VERSION=1.2.0";
    case JOB_INFO_BEGIN: return "BEGIN";
    case JOB_INFO_PDL: {
      const char* pdl = Name(kPdl, info->pdlType);
      if (!pdl) return std::string();
      return std::string("PDLTYPE=PDL[") + pdl + "]:VERSION[" +
             std::string(info->pdlVersion, strnlen(info->pdlVersion, sizeof info->pdlVersion - 1)) + "]";
    }
    case JOB_INFO_JOBTYPE: return Named("JOBTYPE=", Name(kJobType, info->jobType));
    case JOB_INFO_STOREDJOBTYPE: return Named("STOREDJOBTYPE=", Name(kStored, info->storedJobType));
    case JOB_INFO_JOBCOPIES: return info->jobCopies > 0 ? Format("JOBCOPIES=%d", static_cast<int>(info->jobCopies)) : "";
    case JOB_INFO_PAGECOPIES:
      return info->pageCopies > 0 ? Format("PAGECOPIES=%d", static_cast<int>(info->pageCopies)) : "";
    case JOB_INFO_DUPLEXTYPE: return Named("DUPLEXTYPE=", Name(kDuplex, info->duplexType));
    case JOB_INFO_NUP: return info->pagesPerSheet > 0 ? Format("NUP=%d", static_cast<int>(info->pagesPerSheet)) : "";
    case JOB_INFO_POSTER: return info->poster > 0 ? Format("POSTER=%d", static_cast<int>(info->poster)) : "";
    case JOB_INFO_BOOKLET: {
      const char* type = Name(kBooklet, info->bookletType);
      if (!type) return std::string();
      if (info->bookletType <= 1) return std::string("BOOKLETTYPE=TYPE[") + type + "]";
      if (info->bookletThreshold <= 0) return std::string();
      return Format("BOOKLETTYPE=TYPE[%s]:THRESHOLD[%d]", type, static_cast<int>(info->bookletThreshold));
    }
    case JOB_INFO_OUTTRAY: {
      const char* tray = Name(kTray, info->outputTray);
      if (!tray) return std::string();
      if (info->outputTray != 2) return std::string("OUTTRAY=") + tray;
      if (info->outputBin <= 0) return std::string();
      return Format("OUTTRAY=%s%d", tray, static_cast<int>(info->outputBin));
    }
    case JOB_INFO_PAGEORDER: return Named("PAGEORDER=", Name(kOrder, info->pageOrder));
    case JOB_INFO_STAPLE: return Named("STAPLE=", Name(kStaple, info->staple));
    case JOB_INFO_PUNCH: {
      const char* holes = Name(kHoles, info->punchHoles);
      if (!holes) return std::string();
      if (info->punchHoles == 0) return std::string("PUNCH=HOLES[") + holes + "]";
      const char* position = Name(kPunchPos, info->punchPosition);
      if (!position) return std::string();
      return std::string("PUNCH=HOLES[") + holes + "]:POSITION[" + position + "]";
    }
    case JOB_INFO_FOLD: return Named("FOLD=", Name(kFold, info->fold));
    case JOB_INFO_SLIPSHEET: return Named("SLIPSHEET=", Name(kSlip, info->slipSheet));
    case JOB_INFO_TONERSAVE: return Named("TONERSAVE=", Name(kOnOff, info->tonerSave));
    case JOB_INFO_PHYSICALPAGES: return Format("PHYSICALPAGES=%lu", static_cast<unsigned long>(info->physicalPages));
    case JOB_INFO_LOGICALPAGES: return Format("LOGICALPAGES=%lu", static_cast<unsigned long>(info->logicalPages));
    case JOB_INFO_ESTIMATEDSHEETS:
      return Format("ESTIMATEDSHEETS=%lu", static_cast<unsigned long>(info->estimatedSheets));
    case JOB_INFO_PASSTHROUGH: return info->passThrough ? "PASSTHROUGH=ON" : "PASSTHROUGH=OFF";
    case JOB_INFO_PAGEINFOBEGIN: return "PAGEINFOBEGIN";
    case JOB_INFO_PAGEINFOEND: return "PAGEINFOEND";
    case JOB_INFO_END: return "END";
    default: return std::string();
  }
}

void CheckRequired(JOB_INFO* info) {
  const LONG* f = info->setFlags;
  if (info->jobType < 0 || info->jobType > 3) return;
  bool ok = f[JOB_INFO_PDL] && f[JOB_INFO_JOBTYPE] && f[JOB_INFO_PAGEINFO] && f[JOB_INFO_PAGE_SIZE];
  if (info->jobType == 0) ok = ok && f[JOB_INFO_JOBCOPIES] && f[JOB_INFO_PAGECOPIES];
  if (!ok) info->status |= JOB_INFO_STATUS_INCOMPLETE;
}

bool AddBlock(JOB_PAGE_ARRAY* a, DWORD items) {
  if (a->blockCount == a->tableLength) {
    DWORD length = a->tableLength ? a->tableLength * 2 : 4;
    void* table = realloc(a->blocks, length * sizeof(JOB_ARRAY_BLOCK));
    if (!table) return false;
    a->blocks = static_cast<JOB_ARRAY_BLOCK*>(table);
    memset(a->blocks + a->tableLength, 0, (length - a->tableLength) * sizeof(JOB_ARRAY_BLOCK));
    a->tableLength = length;
  }
  BYTE* memory = static_cast<BYTE*>(calloc(items, a->itemSize));
  if (!memory) return false;
  a->blocks[a->blockCount] = JOB_ARRAY_BLOCK{memory, items, 0};
  ++a->blockCount;
  a->capacity += items;
  return true;
}

// Adds room for `items` more items: the last block grows up to a full
// block, the rest goes into new blocks.
bool Grow(JOB_PAGE_ARRAY* a, DWORD items) {
  if (a->blockCount) {
    JOB_ARRAY_BLOCK& last = a->blocks[a->blockCount - 1];
    DWORD room = a->perBlock - last.capacity;
    DWORD add = items < room ? items : room;
    if (add) {
      void* memory = realloc(last.memory, static_cast<size_t>(last.capacity + add) * a->itemSize);
      if (!memory) return false;
      last.memory = static_cast<BYTE*>(memory);
      memset(last.memory + static_cast<size_t>(last.capacity) * a->itemSize, 0, static_cast<size_t>(add) * a->itemSize);
      last.capacity += add;
      a->capacity += add;
      items -= add;
    }
  }
  while (items) {
    DWORD n = items < a->perBlock ? items : a->perBlock;
    if (!AddBlock(a, n)) return false;
    items -= n;
  }
  return true;
}

}  // namespace

extern "C" {

BOOL JOB_ArrayInit(JOB_PAGE_ARRAY* a, DWORD itemSize, DWORD initialItems, DWORD growthStep) {
  if (!a || itemSize == 0 || itemSize > JOB_ARRAY_BLOCK_BYTES) return FALSE;
  memset(a, 0, sizeof *a);
  a->itemSize = itemSize;
  a->perBlock = JOB_ARRAY_BLOCK_BYTES / itemSize;
  a->growth = growthStep ? growthStep : 1;
  a->fillBlock = 1;
  if (initialItems && !Grow(a, initialItems)) {
    JOB_ArrayFree(a);
    return FALSE;
  }
  return TRUE;
}

void JOB_ArrayFree(JOB_PAGE_ARRAY* a) {
  if (!a) return;
  for (DWORD i = 0; i < a->blockCount; ++i) free(a->blocks[i].memory);
  free(a->blocks);
  memset(a, 0, sizeof *a);
}

DWORD JOB_ArrayAppend(JOB_PAGE_ARRAY* a) {
  if (!a || !a->itemSize) return 0;
  if (a->count == a->capacity && !Grow(a, a->growth)) return 0;
  DWORD b = a->fillBlock ? a->fillBlock - 1 : 0;
  while (b < a->blockCount && a->blocks[b].used == a->blocks[b].capacity) ++b;
  if (b >= a->blockCount) return 0;
  JOB_ARRAY_BLOCK& block = a->blocks[b];
  memset(block.memory + static_cast<size_t>(block.used) * a->itemSize, 0, a->itemSize);
  a->currentBlock = b;
  a->currentSlot = block.used;
  ++block.used;
  a->fillBlock = b + 1;
  ++a->count;
  a->current = a->count;
  return a->count;
}

void* JOB_ArraySeek(JOB_PAGE_ARRAY* a, DWORD index) {
  if (!a || index == 0 || index > a->count) return nullptr;
  DWORD left = index - 1;
  for (DWORD b = 0; b < a->blockCount; ++b) {
    if (left < a->blocks[b].used) {
      a->current = index;
      a->currentBlock = b;
      a->currentSlot = left;
      return a->blocks[b].memory + static_cast<size_t>(left) * a->itemSize;
    }
    left -= a->blocks[b].used;
  }
  return nullptr;
}

void* JOB_ArrayCurrent(JOB_PAGE_ARRAY* a) {
  if (!a || a->current == 0) return nullptr;
  return a->blocks[a->currentBlock].memory + static_cast<size_t>(a->currentSlot) * a->itemSize;
}

DWORD JOB_ArrayCurrentIndex(const JOB_PAGE_ARRAY* a) { return a ? a->current : 0; }
DWORD JOB_ArrayCount(const JOB_PAGE_ARRAY* a) { return a ? a->count : 0; }

BOOL JOB_ArrayCopyCurrent(const JOB_PAGE_ARRAY* a, void* item) {
  if (!a || !item || a->current == 0) return FALSE;
  memcpy(item, a->blocks[a->currentBlock].memory + static_cast<size_t>(a->currentSlot) * a->itemSize, a->itemSize);
  return TRUE;
}

JOB_INFO* JOB_JobInfoCreate(DWORD initialPages, DWORD growthStep) {
  JOB_INFO* info = static_cast<JOB_INFO*>(calloc(1, sizeof(JOB_INFO)));
  if (!info) return nullptr;
  if (!JOB_ArrayInit(&info->pages, sizeof(JOB_PAGE_INFO), initialPages, growthStep)) {
    free(info);
    return nullptr;
  }
  info->setFlags[JOB_INFO_VERSION] = 1;
  info->setFlags[JOB_INFO_BEGIN] = 1;
  info->setFlags[JOB_INFO_END] = 1;
  info->lineEnd[0] = '\n';
  info->lineEndLength = 1;
  return info;
}

void JOB_JobInfoDestroy(JOB_INFO* info) {
  if (!info) return;
  JOB_ArrayFree(&info->pages);
  free(info);
}

void JOB_JobInfoSetPdl(JOB_INFO* info, LONG pdlType, const char* version) {
  if (!info) return;
  info->pdlType = pdlType;
  memset(info->pdlVersion, 0, sizeof info->pdlVersion);
  if (version) strncpy(info->pdlVersion, version, sizeof info->pdlVersion - 1);
  info->setFlags[JOB_INFO_PDL] = 1;
}

void JOB_JobInfoSetJobType(JOB_INFO* info, LONG jobType) {
  if (!info) return;
  info->jobType = jobType;
  info->setFlags[JOB_INFO_JOBTYPE] = 1;
}

void JOB_JobInfoSetCrLf(JOB_INFO* info, BOOL crlf) {
  if (!info) return;
  if (crlf) {
    info->lineEnd[0] = '\r';
    info->lineEnd[1] = '\n';
    info->lineEndLength = 2;
  } else {
    info->lineEnd[0] = '\n';
    info->lineEnd[1] = 0;
    info->lineEndLength = 1;
  }
}

DWORD JOB_JobInfoWrite(JOB_INFO* info, BYTE* out, DWORD capacity, BOOL* more, WORD* status) {
  if (more) *more = FALSE;
  if (!info || !out) return 0;
  LONG* f = info->setFlags;
  if (info->cursor == 0) {
    CheckRequired(info);
    const DWORD pages = JOB_ArrayCount(&info->pages);
    DWORD physical = pages;
    for (DWORD i = 1; i <= pages; ++i) {
      const JOB_PAGE_INFO* page = static_cast<const JOB_PAGE_INFO*>(JOB_ArraySeek(&info->pages, i));
      if (page && page->mode == JOB_PAGE_MODE_EMPTY) --physical;
    }
    info->physicalPages = physical;
    f[JOB_INFO_PAGE_COUNT] = static_cast<LONG>(pages);
    if (pages) {
      f[JOB_INFO_PHYSICALPAGES] = 1;
      f[JOB_INFO_PAGEINFOBEGIN] = 1;
      f[JOB_INFO_PAGEINFOEND] = 1;
    }
    info->cursor = 1;
    f[JOB_INFO_CURRENT_PAGE] = 1;
  }
  const std::string lineEnd(info->lineEnd, info->lineEndLength);
  DWORD written = 0;
  while (info->cursor < 27) {
    const int item = info->cursor;
    if (!f[item] || (item == JOB_INFO_PAGEINFO && f[JOB_INFO_PAGE_COUNT] <= 0)) {
      ++info->cursor;
      continue;
    }
    std::string text;
    if (item == JOB_INFO_PAGEINFO) {
      const JOB_PAGE_INFO* page =
          static_cast<const JOB_PAGE_INFO*>(JOB_ArraySeek(&info->pages, static_cast<DWORD>(f[JOB_INFO_CURRENT_PAGE])));
      if (page) text = PageLine(info, *page);
    } else {
      text = ItemText(info, item);
    }
    // An item without text writes nothing: a bare prefix would only leave
    // an unfinished line for the device.
    std::string line = text.empty() ? std::string() : kPrefix + text + lineEnd;
    if (line.size() > capacity - written) {
      if (more) *more = TRUE;
      if (status) *status = static_cast<WORD>(info->status);
      return written;
    }
    memcpy(out + written, line.data(), line.size());
    written += static_cast<DWORD>(line.size());
    if (item == JOB_INFO_PAGEINFO && f[JOB_INFO_CURRENT_PAGE] < f[JOB_INFO_PAGE_COUNT]) {
      ++f[JOB_INFO_CURRENT_PAGE];
    } else {
      ++info->cursor;
    }
  }
  info->cursor = 1;
  f[JOB_INFO_CURRENT_PAGE] = 1;
  if (status) *status = static_cast<WORD>(info->status);
  return written;
}

}  // extern "C"
