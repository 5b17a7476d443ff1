// The fax cover page: at the end of a direct-fax document the cover data
// that the fax dialog returned come back from the graphics library, and the
// page is drawn here with GDI, as an extra page of the job in cover-page
// mode, before the job's own device mode is put back.
#include <cstring>
#include <string>

#include "core/util.h"
#include "job_prep_internal.h"
#include "ui/docevent.h"
#include "ui/job_prep.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

constexpr DM_FEATURE_ID kJobType = 334;
constexpr DM_FEATURE_ID kResolution = 20;
constexpr DM_FEATURE_ID kPageSetting = 262;
constexpr LONG kJobTypeFax = 5;
constexpr int64_t kCoverPageSetting = 267;

// Headings and labels of the page.
constexpr UINT kIdsSender = 1750;
constexpr UINT kIdsRecipients = 1751;
constexpr UINT kIdsComment = 1752;
constexpr UINT kIdsLabelSlot6 = 1753;
constexpr UINT kIdsLabelSlot5 = 1754;
constexpr size_t kSlot6LineChars = 66;
constexpr size_t kSlot5LineChars = 50;

constexpr SHORT kPaperLetter = 1;
constexpr SHORT kPaperA4 = 9;
constexpr BYTE kDefaultCharset = 1;
constexpr char16_t kFace[] = u"MS Shell Dlg";

const WCHAR* Slot(const FAX_COVER_HEAD* block, int i) {
  const WCHAR* text = reinterpret_cast<const WCHAR*>(static_cast<uintptr_t>(block->slots[i]));
  return text != nullptr && text[0] != 0 ? text : nullptr;
}

bool HasSender(const FAX_COVER_HEAD* block) {
  if (block->sender == 0) return false;
  for (int i : {3, 4, 7, 5, 6}) {
    if (Slot(block, i) != nullptr) return true;
  }
  return false;
}

bool HasRecipients(const FAX_COVER_HEAD* block) {
  switch (block->recipientKind) {
    case 0: return false;
    case 1: return Slot(block, 0) != nullptr;
    case 2: return Slot(block, 1) != nullptr;
    default: return true;
  }
}

bool HasComment(const FAX_COVER_HEAD* block) { return Slot(block, 2) != nullptr; }

bool HasSections(const FAX_COVER_HEAD* block) {
  return HasSender(block) || HasRecipients(block) || HasComment(block);
}

std::u16string ResourceText(UINT id) {
  WCHAR text[512] = {};
  HINSTANCE resources = UTIL_GetResourceInstance();
  if (resources != nullptr) LoadStringW(resources, id, text, 512);
  return text;
}

// The recipient list of slot 0 as lines: its strings one below the other.
std::u16string ListLines(const WCHAR* list) {
  std::u16string lines;
  for (const WCHAR* entry = list; *entry != 0;) {
    std::u16string one(entry);
    if (!lines.empty()) lines += u'\n';
    lines += one;
    entry += one.size() + 1;
  }
  return lines;
}

// Draws the page's texts into a text box that moves down as it fills.
class CoverDrawing {
 public:
  CoverDrawing(HDC dc, int resolution, bool a4) : dc_(dc), resolution_(resolution), a4_(a4) {}
  ~CoverDrawing() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
    if (normal_ != nullptr) DeleteObject(normal_);
    if (bold_ != nullptr) DeleteObject(bold_);
  }

  bool Begin() {
    normal_ = MakeFont(FW_NORMAL);
    bold_ = MakeFont(FW_BOLD);
    if (normal_ == nullptr || bold_ == nullptr) return false;
    previous_ = SelectObject(dc_, normal_);
    if (previous_ == nullptr) return false;
    SetTextColor(dc_, RGB(0, 0, 0));
    RECT measure{0, 0, 7 * resolution_, 0};
    line_ = DrawTextW(dc_, u" ", 1, &measure, DT_CALCRECT | DT_NOPREFIX);
    if (line_ <= 0) return false;
    left_ = resolution_ / 2;
    right_ = left_ + 7 * resolution_;
    top_ = resolution_ * 3 / 2;
    return true;
  }

  // A bold heading, wrapped, one line high.
  bool Heading(UINT id) {
    if (SelectObject(dc_, bold_) == nullptr) return false;
    const bool ok = Draw(ResourceText(id), line_, DT_WORDBREAK);
    return SelectObject(dc_, normal_) != nullptr && ok;
  }

  // A text on its own wrapped lines, as high as it needs.
  bool Lines(const std::u16string& text) { return Draw(text, 0, DT_WORDBREAK); }
  // A text wrapped inside a box of `lines` lines (clipped to it), whose
  // bottom stays above `limit` pixels from the page top when given.
  bool Box(const std::u16string& text, int lines, int limit = 0) {
    int height = lines * line_;
    if (limit > 0 && top_ + height > limit) height = limit > top_ ? limit - top_ : 0;
    if (height <= 0) return true;  // no room left on the page: the text is not drawn
    return Draw(text, height, DT_WORDBREAK);
  }
  // One line's height, wrapped, not clipped.
  bool Unclipped(const std::u16string& text) { return Draw(text, line_, DT_WORDBREAK | DT_NOCLIP); }
  void HalfLine() { top_ += line_ / 2; }

  int commentLimit() const { return a4_ ? resolution_ * 112 / 10 : resolution_ * 105 / 10; }

 private:
  HFONT MakeFont(LONG weight) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(12, resolution_, 72);
    font.lfWeight = weight;
    font.lfCharSet = kDefaultCharset;
    std::memcpy(font.lfFaceName, kFace, sizeof kFace);
    return CreateFontIndirectW(&font);
  }

  // Draws `text` from the box's top: in `height` pixels (0: as high as the
  // text), and moves the top down by what was drawn.
  bool Draw(const std::u16string& text, int height, UINT format) {
    if (text.empty()) return true;
    format |= DT_NOPREFIX | DT_LEFT;
    int bottom = top_ + height;
    if (height == 0) {
      RECT measure{left_, top_, right_, top_};
      const int needed = DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &measure, format | DT_CALCRECT);
      if (needed <= 0) return false;
      bottom = top_ + needed;
    }
    RECT box{left_, top_, right_, bottom};
    const int drawn = DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &box, format);
    if (drawn <= 0) return false;
    // A clipped box ends the space it took at its bottom.
    top_ += (format & DT_NOCLIP) || height == 0 ? drawn : (drawn < height ? drawn : height);
    return true;
  }

  HDC dc_;
  int resolution_;
  bool a4_;
  HFONT normal_ = nullptr;
  HFONT bold_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int line_ = 0;
  int left_ = 0, right_ = 0, top_ = 0;
};

bool DrawSections(HDC dc, int resolution, const FAX_COVER_HEAD* block) {
  CoverDrawing page(dc, resolution, block->paper == 0);
  if (!page.Begin()) return false;
  if (HasSender(block)) {
    if (!page.Heading(kIdsSender)) return false;
    for (int i : {3, 4, 7}) {
      if (Slot(block, i) != nullptr && !page.Lines(Slot(block, i))) return false;
    }
    if (Slot(block, 6) != nullptr) {
      std::u16string line = ResourceText(kIdsLabelSlot6) + Slot(block, 6);
      if (line.size() > kSlot6LineChars) line.resize(kSlot6LineChars);
      if (!page.Lines(line)) return false;
    }
    if (Slot(block, 5) != nullptr) {
      std::u16string line = ResourceText(kIdsLabelSlot5) + Slot(block, 5);
      if (line.size() > kSlot5LineChars) line.resize(kSlot5LineChars);
      if (!page.Lines(line)) return false;
    }
    page.HalfLine();
  }
  if (HasRecipients(block)) {
    if (!page.Heading(kIdsRecipients)) return false;
    if (block->recipientKind == 2) {
      if (!page.Unclipped(Slot(block, 1))) return false;
      page.HalfLine();
    } else if (block->recipientKind == 1) {
      if (!page.Box(ListLines(Slot(block, 0)), 25)) return false;
      page.HalfLine();
    }
  }
  if (HasComment(block)) {
    if (!page.Heading(kIdsComment)) return false;
    if (!page.Box(Slot(block, 2), 15, page.commentLimit())) return false;
  }
  return true;
}

// Leaves cover-page mode; the graphics library may refuse while it is busy,
// so the request is repeated a few times.
bool LeaveCoverMode(HDC dc) {
  for (int i = 0; i < UI_COVER_LEAVE_TRIES; ++i) {
    if (UI_SendEscapeValue(dc, DRVESC_COVER_MODE, 0) > 0) return true;
  }
  return false;
}

}  // namespace

int UI_PrintCoverPage(HDC dc, HANDLE printer, int resolution, const FAX_COVER_HEAD* block) {
  if (dc == nullptr || block == nullptr || resolution <= 0) return 0;
  if (!HasSections(block)) return 1;

  DEVMODEW request{};
  request.dmSize = sizeof(DEVMODEW);
  request.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION;
  request.dmPaperSize = block->paper == 0 ? kPaperA4 : kPaperLetter;
  request.dmPrintQuality = static_cast<SHORT>(resolution);
  request.dmYResolution = static_cast<SHORT>(resolution);
  DEVMODEW* context = nullptr;
  if (UI_DocEventCopyDevmode(printer, &request, &context) != 1 || context == nullptr) return 0;
  uiprep::SetNumber(context, nullptr, kPageSetting, kCoverPageSetting);
  HDC reset = ResetDCW(dc, context);
  UI_DocEventFreeDevmode(context);
  if (reset == nullptr) return 0;

  SetTextAlign(dc, TA_LEFT | TA_TOP);
  if (StartPage(dc) <= 0) return 0;
  const bool drawn = DrawSections(dc, resolution, block);
  if (EndPage(dc) <= 0) return 0;
  return drawn ? 1 : 0;
}

int UI_DocEventEndDoc(HDC dc, DOCEVENT_STATE* state) {
  if (UTIL_IsSplwow64Process()) return 1;
  if (dc == nullptr) return 0;
  // Without a record no job was prepared here: no cover page to print.
  if (state == nullptr) return 1;
  if (UI_SendEscape(dc, DRVESC_GET_DEVMODE, 0, nullptr, UI_DEVMODE_SIZE, state->devmode) <= 0) return 0;
  if (uiprep::Number(state->devmode, state->settings, kJobType) != kJobTypeFax) return 1;

  DWORD size = 0;
  void* block = UI_ReadKeptBlock(dc, DRVESC_GET_FAX_COVER, &size);
  if (block == nullptr) return 1;
  // The block is ours coming back; one that does not hold together is not
  // printed from.
  if (!UI_UnpackFaxCover(block, size)) {
    GlobalFree(block);
    return 0;
  }
  const FAX_COVER_HEAD* head = static_cast<const FAX_COVER_HEAD*>(block);
  if (head->coverFlag == 0 || !HasSections(head)) {
    GlobalFree(block);
    return 1;
  }

  int result = 0;
  if (UI_SendEscapeValue(dc, DRVESC_COVER_MODE, 1) > 0) {
    const int resolution = static_cast<int>(uiprep::Number(state->devmode, state->settings, kResolution));
    if (UI_PrintCoverPage(dc, state->printer, resolution, head) == 1) {
      // The job's own device mode again, for what follows the cover page.
      DEVMODEW* context = nullptr;
      if (UI_DocEventCopyDevmode(state->printer, reinterpret_cast<const DEVMODEW*>(state->devmode), &context) == 1 &&
          context != nullptr) {
        result = ResetDCW(dc, context) != nullptr ? 1 : 0;
        UI_DocEventFreeDevmode(context);
      }
    }
  }
  if (!LeaveCoverMode(dc)) result = 0;
  GlobalFree(block);
  return result;
}
