// The direct-fax cover sheet: a page of its own whose content is a set of
// big-endian tagged records that the device lays out itself (texts with
// their font, scale, position and character advances, or a reference to a
// cover form), or the bytes of a cover template file.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/forms.h"
#include "render/compose.h"
#include "render/fax.h"
#include "render/job_flow.h"
#include "render/output_stream.h"
#include "render/paper.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "text/font_metrics.h"
#include "win/error.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"
#include "xl/operators.h"

namespace {

constexpr BYTE kTextHeader[12] = {0x41, 0x52, 0x41, 0x4B, 0x02, 0x41, 0x4C, 0x01, 0x00, 0x00, 0x00, 0x0D};
constexpr BYTE kTextAm[7] = {0x41, 0x4D, 0x02, 0x04, 0x00, 0x00, 0x00};
constexpr LONG kTextFixedBytes = sizeof kTextHeader + sizeof kTextAm;  // 19
// Two tag bytes plus a 16-bit font identifier.
constexpr LONG kFontRecordBytes = 4;
// Two tag bytes plus the six 4-byte floats of a matrix: 2 + 24 = 26.
constexpr LONG kScaleRecordBytes = 26;
// Everything in a form record except its name: tag 2, name length 2, matrix 24 and one closing
// byte, 29 in total.
constexpr LONG kFormRecordFixed = 29;
constexpr DWORD kFormNameMax = 256;
constexpr DWORD kTemplateRead = 512;
constexpr DWORD kTemplateBuffer = 16384;
constexpr WORD kFaxPaperCode = 9;
constexpr WORD kCustomSizeCode = 'Q';
constexpr DWORD kFontIdField = 27;
constexpr DWORD kTemplateField = 28;

// Big-endian writer bounded by its capacity.
struct Out {
  // The caller owns this memory; Out neither allocates nor frees it.
  BYTE* p;
  DWORD capacity;
  DWORD n = 0;
  bool ok = true;
  void Byte(BYTE b) {
    // Once the buffer is full, further bytes are dropped and ok stays false, so a builder can
    // write a whole record sequence and test ok once at the end.
    if (n >= capacity) {
      ok = false;
      return;
    }
    p[n++] = b;
  }
  void U16(DWORD v) {
    Byte(static_cast<BYTE>(v >> 8));
    Byte(static_cast<BYTE>(v));
  }
  void U32(DWORD v) {
    U16(v >> 16);
    U16(v & 0xFFFF);
  }
  void F32(FLOAT f) {
    DWORD bits = 0;
    // Copying the bits keeps the float's exact pattern and avoids reading it through a pointer of
    // another type.
    std::memcpy(&bits, &f, sizeof bits);
    U32(bits);
  }
  void Bytes(const void* b, DWORD count) {
    const BYTE* s = static_cast<const BYTE*>(b);
    for (DWORD i = 0; i < count; ++i) Byte(s[i]);
  }
};

// Lets a float travel in a DWORD argument, as the custom page sizes of GFX_WriteCoverSheet do.
DWORD FloatBits(FLOAT f) {
  DWORD bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Converts at most limit characters and stops early at a zero, so a fixed-size field without a
// terminator is not overrun. The result is empty both for empty input and when the conversion
// fails.
std::string ToAnsi(const WCHAR* text, size_t limit) {
  size_t n = 0;
  while (n < limit && text[n] != 0) ++n;
  if (n == 0) return std::string();
  // The length is passed explicitly, so the count covers no terminator. It is in bytes and can
  // exceed n, because one character may take two bytes in the ANSI code page.
  const int need = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  if (need <= 0) return std::string();
  std::string out(static_cast<size_t>(need), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), &out[0], need, nullptr, nullptr) <= 0) return {};
  return out;
}

// A resolution of zero counts as unset and becomes 600.
LONG Dpi(WORD value) { return value != 0 ? value : 600; }

// The advances of a text's characters in one of the description's device
// fonts (the type-11 record whose identifier is fontId). False when no
// font has that identifier.
bool TextAdvances(PDEV* pdev, LONG fontId, LONG size, LONG resolutionX, const std::string& text,
                  std::vector<FLOAT>* widths) {
  DDD_READER* main = pdev->model->mainReader;
  DDD_READER* linked = pdev->model->linkedReader;
  const DWORD count = DDD_GetRecordCount(main, DDD_REC_FONT);
  // Record indexes start at 1, hence the inclusive upper bound.
  for (DWORD i = 1; i <= count; ++i) {
    DDD_RECORD* record = nullptr;
    // A font record that can't be read is skipped, and the search goes on with the next one.
    if (DDD_ReadRecordByIndex(DDD_MODE_FULL, main, linked, DDD_REC_FONT, i, &record) != DDD_OK) continue;
    const BYTE* data = nullptr;
    DWORD bytes = 0;
    bool found = false;
    if (DDD_GetFontDetail(record, &data, &bytes) == DDD_OK && data != nullptr && bytes > FONT_BODY_START) {
      FONT_METRICS_CURSOR cursor;
      FONT_OpenMetrics(data + FONT_BODY_START, &cursor, bytes - FONT_BODY_START);
      if (cursor.ok && cursor.identifier == fontId) {
        found = true;
        widths->clear();
        for (size_t k = 0; k < text.size(); ++k) {
          const BYTE lead = static_cast<BYTE>(text[k]);
          WORD code = lead;
          // A lead byte takes its trail byte along as one code, so widths gets one entry per
          // character, not per byte. That is why a run carries separate character and byte counts.
          // A lead byte at the very end has no partner and is looked up alone.
          if (k + 1 < text.size() && IsDBCSLeadByte(lead)) code = static_cast<WORD>((lead << 8) | static_cast<BYTE>(text[++k]));
          WORD w = FONT_GetCharWidth(&cursor, code);
          // A character the font has no width for advances as its average.
          if (w == 0xFFFF) w = cursor.averageWidth;
          // Widths are in thousandths of the font size, and the size is in tenths of a point. With
          // w = 500, size = 120 and 600 dpi: 500 * 120 / 1000 = 60, then * 600 / 72 / 10 = 50
          // dots.
          widths->push_back(static_cast<FLOAT>(w) * static_cast<FLOAT>(size) / 1000.0f *
                            static_cast<FLOAT>(resolutionX) / 72.0f / 10.0f);
        }
      }
    }
    DDD_FreeRecord(&record, DDD_REC_FONT);
    if (found) return true;
  }
  return false;
}

// The fax page of the model (paper code 9) as a sheet paper with its media
// size code; false when the model has none.
bool FaxPagePaper(PDEV* pdev, SHEET_PAPER* paper, WORD* mediaCode) {
  DDD_PAPER_RECORD* record = nullptr;
  if (GFX_FindPaperByCode(pdev, kFaxPaperCode, &record) != DDD_OK || record == nullptr) return false;
  GFX_MODEL_PAPER model{};
  // The verdict is stored rather than returned at once, so that the record is freed on the failing
  // path too. By then the media code has been copied out of it.
  const bool ok = GFX_ReadModelPaper(record, &model) && model.width > 0 && model.length > 0;
  *mediaCode = record->mediaCode;
  DDD_FreeRecord(reinterpret_cast<DDD_RECORD**>(&record), DDD_REC_PAPER);
  if (!ok) return false;
  std::memset(paper, 0, sizeof *paper);
  paper->paperCode = kFaxPaperCode;
  paper->width = static_cast<SHORT>(model.width);
  paper->length = static_cast<SHORT>(model.length);
  // A model without a minimum printable size counts as printable over the full sheet, which makes
  // both margins zero.
  const LONG printW = model.minPrintWidth > 0 ? model.minPrintWidth : model.width;
  const LONG printL = model.minPrintLength > 0 ? model.minPrintLength : model.length;
  paper->imageableWidth = static_cast<SHORT>(printW);
  paper->imageableLength = static_cast<SHORT>(printL);
  // The printable area is centred, and an odd remainder rounds up: 2100 - 2003 = 97 gives a margin
  // of 49.
  paper->leftMargin = static_cast<SHORT>((model.width - printW + 1) / 2);
  paper->topMargin = static_cast<SHORT>((model.length - printL + 1) / 2);
  paper->duplexAllowed = 1;
  return true;
}

// A plain file name: no folder, drive or stream part, not "." or "..".
bool PlainName(const WCHAR* name) {
  if (name == nullptr || name[0] == 0) return false;
  size_t n = 0;
  for (; name[n] != 0; ++n) {
    const WCHAR c = name[n];
    if (c == u'\\' || c == u'/' || c == u':' || c < 0x20) return false;
  }
  // Just these two exact names are refused; a name that merely begins with dots passes.
  const bool dots = (n == 1 && name[0] == u'.') || (n == 2 && name[0] == u'.' && name[1] == u'.');
  return !dots;
}

// The file name part of setting 1830 without its folder and extension.
std::string CoverFormName(PDEV* pdev) {
  const WCHAR* path = static_cast<const WCHAR*>(GFX_GetSettingText(pdev, GFX_FEATURE_FAX_FORM_NAME));
  if (path == nullptr) return std::string();
  constexpr size_t kChars = 128;  // the setting's 256 bytes
  size_t n = 0;
  while (n < kChars && path[n] != 0) ++n;
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    if (path[i] == u'\\' || path[i] == u'/' || path[i] == u':') start = i + 1;
  }
  size_t end = n;
  // The search runs backwards and stops at start, so a dot in a folder name is never taken for the
  // extension. A name such as .frm leaves nothing.
  for (size_t i = n; i > start; --i) {
    if (path[i - 1] == u'.') {
      end = i - 1;
      break;
    }
  }
  std::u16string part(path + start, path + end);
  std::string name = ToAnsi(part.c_str(), part.size());
  // The limit counts bytes after conversion and matches the form buffer in GFX_WriteCoverSheet.
  if (name.size() > kFormNameMax) name.resize(kFormNameMax);
  return name;
}

}  // namespace

extern "C" {

// Must follow the same rules as GFX_BuildCoverTextRecords for when a font or scale record appears,
// since its result is the buffer size for that call. One run with the text "Hi" needs 19 + 4 + 26
// + 15 + 10 = 74 bytes.
LONG GFX_CoverTextSize(const FAX_COVER_RUN* runs, DWORD count) {
  if (runs == nullptr && count > 0) return -1;
  // Summed in 64 bits so that large lengths can't wrap before the range test at the end.
  uint64_t size = kTextFixedBytes;
  for (DWORD i = 0; i < count; ++i) {
    if (i == 0 || runs[i].fontId != runs[i - 1].fontId) size += kFontRecordBytes;
    if (i == 0 || runs[i].size != runs[i - 1].size) size += kScaleRecordBytes;
    // The 15 bytes are tag 2, position 8, marker 1 and two 16-bit counts. Each text byte adds
    // itself and a 4-byte advance. Double-byte characters share one advance between two bytes, so
    // for them this is an upper bound and the builder writes less.
    size += 15 + 5ull * runs[i].length;
  }
  return size <= 0x7FFFFFFF ? static_cast<LONG>(size) : -1;
}

// Returns the number of bytes written, or -1 for bad input or a buffer that is too small. After -1
// the buffer may hold a partial sequence and must not be sent.
LONG GFX_BuildCoverTextRecords(const FAX_COVER_RUN* runs, DWORD count, LONG resolutionX, LONG resolutionY,
                               BYTE* buffer, DWORD capacity) {
  if (buffer == nullptr || (runs == nullptr && count > 0)) return -1;
  Out out{buffer, capacity};
  out.Bytes(kTextHeader, sizeof kTextHeader);
  out.Bytes(kTextAm, sizeof kTextAm);
  for (DWORD i = 0; i < count; ++i) {
    const FAX_COVER_RUN& run = runs[i];
    // Both counts are written as 16-bit fields, so larger values would be cut off and the device
    // would misread what follows.
    if (run.characters > 0xFFFF || run.length > 0xFFFF || (run.characters > 0 && run.widths == nullptr) ||
        (run.length > 0 && run.text == nullptr))
      return -1;
    // The font stays in force until the next font record, so it is written for the first run and
    // then only on a change.
    if (i == 0 || run.fontId != runs[i - 1].fontId) {
      out.U16(0x4441);  // DA
      // Bit 1 is set in the identifier and the low 16 bits are kept: 0x1000 goes out as 0x1002.
      out.U16(static_cast<DWORD>(run.fontId | 0x2) & 0xFFFF);
    }
    if (i == 0 || run.size != runs[i - 1].size) {
      out.U16(0x4462);  // Db: the font's scale matrix
      // The size is in tenths of a point, hence 72 * 10: size 120 at 600 dpi gives 100 dots. The
      // vertical scale below is the same calculation, negated.
      out.F32(static_cast<FLOAT>(resolutionX) * static_cast<FLOAT>(run.size) / 720.0f);
      out.F32(0.0f);
      out.F32(0.0f);
      out.F32(-(static_cast<FLOAT>(resolutionY) * static_cast<FLOAT>(run.size) / 720.0f));
      out.F32(0.0f);
      out.F32(0.0f);
    }
    out.U16(0x4464);  // Dd: position, advances, text
    // Positions are in tenths of a millimetre, 254 to the inch, so 254 at 600 dpi becomes 600
    // dots.
    out.F32(static_cast<FLOAT>(run.x) * static_cast<FLOAT>(resolutionX) / 254.0f);
    out.F32(static_cast<FLOAT>(run.y) * static_cast<FLOAT>(resolutionY) / 254.0f);
    out.Byte(0x02);
    out.U16(run.characters);
    for (DWORD k = 0; k < run.characters; ++k) out.F32(run.widths[k]);
    out.U16(run.length);
    out.Bytes(run.text, run.length);
  }
  return out.ok ? static_cast<LONG>(out.n) : -1;
}

// Zero means that no record can be built, either because the name is empty or because it exceeds
// 256 bytes. A five-byte name gives 34.
LONG GFX_CoverFormRecordSize(DWORD nameLength) {
  if (nameLength == 0 || nameLength > kFormNameMax) return 0;
  return static_cast<LONG>(nameLength) + kFormRecordFixed;
}

LONG GFX_BuildCoverFormRecord(const char* name, DWORD nameLength, BYTE* buffer, DWORD capacity) {
  const LONG size = GFX_CoverFormRecordSize(nameLength);
  if (size == 0 || name == nullptr || buffer == nullptr) return -1;
  Out out{buffer, capacity};
  out.U16(0x4567);  // Eg
  out.U16(nameLength);
  out.Bytes(name, nameLength);
  // The identity matrix: the form is neither scaled nor moved.
  for (FLOAT f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) out.F32(f);
  out.Byte(0x00);
  return out.ok ? static_cast<LONG>(out.n) : -1;
}

LONG GFX_CoverFormSize(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  return GFX_CoverFormRecordSize(static_cast<DWORD>(CoverFormName(pdev).size()));
}

LONG GFX_BuildCoverForm(PDEV* pdev, BYTE* buffer, DWORD capacity) {
  if (pdev == nullptr) return -1;
  const std::string name = CoverFormName(pdev);
  // No form name is not an error: zero tells the caller that there is nothing to write.
  if (name.empty()) return 0;
  return GFX_BuildCoverFormRecord(name.data(), static_cast<DWORD>(name.size()), buffer, capacity);
}

// Lays out the cover texts, measures each in its font and sends the records in one write. Any
// failure before that write sends nothing.
int GFX_BuildCoverText(PDEV* pdev, const BYTE* coverData) {
  if (pdev == nullptr || coverData == nullptr || pdev->model == nullptr) return -1;
  FAX_SENDER sender;
  GFX_ReadFaxAttributes(pdev, &sender);
  BYTE settings[FAX_COVER_SETTINGS_BYTES];
  GFX_ReadCoverSheetSettings(pdev, settings);
  std::vector<FAX_COVER_ITEM> items(FAX_COVER_MAX_ITEMS);
  DWORD count = 0;
  if (!JOB_LayoutFaxCover(coverData, coverData + FAX_HEADER_BYTES, settings, sizeof settings, &sender, items.data(),
                          &count) ||
      count > FAX_COVER_MAX_ITEMS)
    return -1;
  const LONG resX = Dpi(pdev->sheet.resolutionX);
  // A missing vertical resolution takes the horizontal one, and only if both are zero does 600
  // apply.
  const LONG resY = Dpi(pdev->sheet.resolutionY != 0 ? pdev->sheet.resolutionY : pdev->sheet.resolutionX);
  // These vectors get their full size up front because the runs hold pointers into the texts and
  // widths. They must not grow or be released before the records are built.
  std::vector<std::string> texts(count);
  std::vector<std::vector<FLOAT>> widths(count);
  std::vector<FAX_COVER_RUN> runs(count);
  for (DWORD i = 0; i < count; ++i) {
    const FAX_COVER_ITEM& item = items[i];
    // The font number chooses the description's first or second cover font.
    const DWORD slot = item.font == 2 ? 1 : 0;
    if (DDD_GetHeaderFieldCount(pdev->model->mainReader, kFontIdField) <= slot) return -1;
    const LONG fontId = static_cast<LONG>(DDD_GetHeaderFieldValue(pdev->model->mainReader, kFontIdField, 2, slot) & 0xFFFF);
    texts[i] = ToAnsi(item.text, FAX_COVER_TEXT_CHARS);
    // A text whose font is not in the description fails the whole cover sheet rather than being
    // left out.
    if (!TextAdvances(pdev, fontId, item.size, resX, texts[i], &widths[i])) return -1;
    runs[i] = FAX_COVER_RUN{fontId,
                            item.size,
                            item.x,
                            item.y,
                            texts[i].data(),
                            static_cast<DWORD>(texts[i].size()),
                            widths[i].data(),
                            static_cast<DWORD>(widths[i].size())};
  }
  const LONG size = GFX_CoverTextSize(runs.data(), count);
  if (size <= 0) return -1;
  BYTE* buffer = static_cast<BYTE*>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, static_cast<SIZE_T>(size)));
  if (buffer == nullptr) return -1;
  // The count returned can be below the allocated size, so n and not size is what gets written.
  const LONG n = GFX_BuildCoverTextRecords(runs.data(), count, resX, resY, buffer, static_cast<DWORD>(size));
  int result = n < 0 ? -1 : 0;
  if (result == 0 && GFX_WriteJobBytes(pdev, static_cast<DWORD>(n), buffer) != n) result = -1;
  HeapFree(pdev->heap, 0, buffer);
  return result;
}

// Returns 0 when the description names no template, as well as after a full copy. A named template
// that can't be opened, read or written gives -1.
int GFX_CopyCoverTemplate(PDEV* pdev) {
  if (pdev == nullptr || pdev->model == nullptr) return -1;
  if (DDD_GetHeaderFieldCount(pdev->model->mainReader, kTemplateField) == 0) return 0;
  LPWSTR name = DDD_GetHeaderFieldText(pdev->model->mainReader, kTemplateField, 0);
  if (name == nullptr) return -1;
  if (name[0] == 0) {
    GlobalFree(name);
    return 0;
  }
  // The template lies in the driver's own folder: a name with folder parts
  // would reach any file of the machine.
  if (!PlainName(name)) {
    GlobalFree(name);
    SetLastError(ERROR_INVALID_NAME);
    return -1;
  }
  LPWSTR folder = GFX_GetDriverFolder(pdev->printer);
  if (folder == nullptr) {
    GlobalFree(name);
    return -1;
  }
  // Nothing is inserted between the two parts, so the folder text has to end with its own
  // separator.
  const std::u16string path = std::u16string(folder) + name;
  GlobalFree(folder);
  GlobalFree(name);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  std::vector<BYTE> buffer(kTemplateBuffer);
  DWORD fill = 0;
  int result = 0;
  for (;;) {
    DWORD got = 0;
    // At this point fill + 512 never exceeds the 16384-byte buffer, because the test below empties
    // it whenever another read might not fit. On a read error, bytes still in the buffer are
    // dropped.
    if (!ReadFile(file, buffer.data() + fill, kTemplateRead, &got, nullptr)) {
      result = -1;
      break;
    }
    fill += got;
    const bool end = got == 0;
    // After 32 full reads fill is 16384 and the buffer is written out. At the end of the file only
    // a remainder is written, so an empty file, or one of exactly 16384 bytes, causes no
    // zero-length write.
    if (fill + kTemplateRead > kTemplateBuffer || (end && fill > 0)) {
      // After a failed write the rest is read but no longer written.
      if (result == 0 && GFX_WriteJobBytes(pdev, fill, buffer.data()) != static_cast<LONG>(fill)) result = -1;
      fill = 0;
    }
    if (end) break;
  }
  CloseHandle(file);
  return result;
}

// Writes the cover as a complete page: form, then template, then texts. The sheet setup, tray and
// colour class are swapped for the cover's own and put back at the end, so after the swap there
// must be no early return.
int GFX_WriteCoverSheet(PDEV* pdev, const BYTE* coverData) {
  if (pdev == nullptr || coverData == nullptr || !GFX_IsOutputBegun(pdev)) return -1;
  JOB_PAGE_STATE& js = pdev->jobState;
  const JOB_LAYOUT& layout = pdev->layout;
  const SHEET_SETUP kept = pdev->sheet;
  SHEET_SETUP cover = kept;

  // The cover's paper: the fax page, or the document's paper for a single
  // job with a cover template.
  SHEET_PAPER paper = kept.sheetPaper;
  WORD mediaCode = 0;
  bool sized = false;
  if (layout.faxCoverOnly || layout.faxCoverKind == FAX_COVER_FORM || layout.faxPerDestination) {
    if (!FaxPagePaper(pdev, &paper, &mediaCode)) return -1;
    sized = mediaCode == kCustomSizeCode;
  } else {
    const DDD_PAPER_RECORD* record = pdev->logicalPaper.modelPaper;
    mediaCode = record != nullptr ? record->mediaCode : 0;
    // Without a paper record there is no media code to send, so the page is described by its
    // dimensions.
    sized = record == nullptr || mediaCode == kCustomSizeCode;
  }
  cover.sheetPaper = paper;
  GFX_PlainPageSheet(&cover);
  cover.resolutionX = cover.resolutionY = 600;

  DWORD mediaSize = mediaCode;
  DWORD customWidth = 0, customHeight = 0, customUnits = 0;
  if (sized) {
    // Paper sizes are in tenths of a millimetre, so 2100 by 2970 is 210 by 297 mm.
    if (paper.width == 2100 && paper.length == 2970) {
      mediaSize = 2;  // A4
    } else {
      // The size code is left out and the dimensions are sent instead, as float bits in
      // millimetres: a width of 2159 becomes 215.9.
      mediaSize = XL_OMIT;
      customWidth = FloatBits(static_cast<FLOAT>(paper.width) / 10.0f);
      customHeight = FloatBits(static_cast<FLOAT>(paper.length) / 10.0f);
      customUnits = 1;  // millimetres
    }
  }

  const SHORT keptTray = js.sideTray;
  const PAGE_COLOR_CLASS keptClass = js.colorClass;
  js.state |= JPS_SIDE_OPEN;
  pdev->sheet = cover;
  js.jobInfoColorMode = 2;
  js.colorClass = PAGE_COLOR_MONOCHROME;
  js.sideTray = 7;
  // Results are combined with OR, so one failure sticks while the steps that open and close the
  // page still run. The content steps in between test result first.
  int result = XL_CommentPageColor(pdev, 1);
  result |= XL_BeginPage(pdev, 0, XL_OMIT, mediaSize, customWidth, customHeight, customUnits, nullptr, XL_OMIT, 0,
                         XL_OMIT, XL_OMIT);
  result |= GFX_AddPageInfo(pdev, mediaSize == XL_OMIT ? TRUE : FALSE);
  if (pdev->xform != nullptr) {
    OVL_ResetPageState(pdev->xform);
  } else {
    XL_ResetStateCache(&pdev->xlCache);
  }
  result |= XL_CommentSr(pdev, layout.duplexMarkers[0] ? TRUE : FALSE, layout.duplexMarkers[1] ? TRUE : FALSE);
  js.state |= JPS_LOGICAL_PAGE_OPEN;
  result |= GFX_TraceEvent(pdev, GFX_EVENT_START_PAGE);

  if (result == 0 && layout.faxCoverKind == FAX_COVER_FORM) {
    // Large enough for the longest name: 256 + 29 = 285 bytes.
    BYTE form[kFormNameMax + kFormRecordFixed];
    const LONG n = GFX_BuildCoverForm(pdev, form, sizeof form);
    if (n < 0 || (n > 0 && GFX_WriteJobBytes(pdev, static_cast<DWORD>(n), form) != n)) result = -1;
  }
  FLOAT plain[6];
  OVL_InitTransform(plain);
  // This first call runs with 600 dpi in pdev->sheet, ahead of the template bytes.
  if (result == 0) result |= OVL_SetPageTransform(pdev, plain);
  if (result == 0 && layout.faxCoverKind == FAX_COVER_TEMPLATE) result |= GFX_CopyCoverTemplate(pdev);
  // The texts are placed at the job's resolution.
  pdev->sheet.resolutionX = kept.resolutionX;
  pdev->sheet.resolutionY = kept.resolutionY;
  // Set again because the resolution in pdev->sheet has just changed; the text records that follow
  // are calculated with these same values.
  if (result == 0) result |= OVL_SetPageTransform(pdev, plain);
  if (result == 0) result |= GFX_BuildCoverText(pdev, coverData);

  // From here on the closing steps run even after a failure, so that a page once begun is also
  // ended.
  result |= GFX_TraceEvent(pdev, GFX_EVENT_END_LOGICAL);
  js.state &= ~static_cast<DWORD>(JPS_LOGICAL_PAGE_OPEN | JPS_PAPER_CHANGED);
  result |= OVL_EndPage(pdev);
  result |= OVL_MarkPageEnd(pdev);
  result |= GFX_TraceEvent(pdev, GFX_EVENT_END_PHYSICAL);
  // Restored only after the page has been ended, so the closing steps still see the cover's paper.
  pdev->sheet = kept;
  js.sideTray = keptTray;
  js.colorClass = keptClass;
  js.state &= ~static_cast<DWORD>(JPS_SIDE_OPEN);
  // The combined value may mix several return codes, so callers get a plain 0 or -1.
  return result != 0 ? -1 : 0;
}

}  // extern "C"
