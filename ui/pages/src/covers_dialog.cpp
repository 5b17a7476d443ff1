// Covers and inserts and the cover summary (see ui/pages/covers_dialog.h).
#include "ui/pages/covers_dialog.h"

#include <string>
#include <vector>

#include "core/form_table.h"
#include "core/util.h"
#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/option_maps.h"
#include "ui/framework/text_helpers.h"
#include "ui/pages/tray_dialogs.h"
#include "win/winuser.h"

namespace {

constexpr uint32_t kCoversMask = 0x8000000u;
constexpr uint32_t kTrayColoursFlag = 54;

constexpr uint16_t kPaper = 8;
constexpr uint16_t kDocumentTray = 265;
constexpr uint16_t kFrontCover = 404;
constexpr uint16_t kBackCover = 405;
constexpr uint16_t kInserts = 406;
constexpr uint16_t kPrintOnCover = 1340;
constexpr uint16_t kSeparator = 332;

// The settings of the special trays' media and colour.
constexpr uint16_t kBypassTray = 4;
constexpr uint16_t kBypassMedia = 388;
constexpr uint16_t kAutoTray = 7;
constexpr uint16_t kAutoMedia = 453;
constexpr int64_t kAutoMediaNone = 48;
constexpr uint16_t kAutoColour = 468;
constexpr int64_t kColourNone = 17;
constexpr uint16_t kLargeTray = 264;
constexpr uint16_t kLargeTrayMedia = 447;
constexpr int64_t kPaperUnknown = 273;
constexpr int64_t kMediaOther = 28;

// The most characters of a line's heading and of its tray part.
constexpr size_t kHeadingChars = 127;
constexpr size_t kTrayPartChars = 127;

// One summary line: its heading, the feature that names it, its tray.
enum class Line { Document, FrontCover, BackCover, Inserts, Separator };
struct LineInfo {
  uint16_t feature;  // 0: the heading is the resource string
  uint16_t tray;
};
LineInfo Info(Line line) {
  switch (line) {
    case Line::Document: return {0, kDocumentTray};
    case Line::FrontCover: return {kFrontCover, 407};
    case Line::BackCover: return {kBackCover, 408};
    case Line::Inserts: return {kInserts, 409};
    case Line::Separator: return {kSeparator, 333};
  }
  return {0, 0};
}

std::u16string Stripped(std::u16string text, int32_t mode) {
  std::vector<WCHAR> buffer(text.begin(), text.end());
  buffer.push_back(0);
  UI_StripItemTextSuffix(buffer.data(), mode);
  return buffer.data();
}

// A paper's name without its size suffix, unless the model's forms name
// the papers as they are.
std::u16string PaperText(const UI_HANDLER_CTX* context, std::u16string text) {
  return POL_HasFormTable(context->model) ? text : Stripped(text, UI_SUFFIX_CUT_SEP);
}

std::u16string MediaText(const std::u16string& text) { return Stripped(text, UI_SUFFIX_BRACKETED); }

// A piece that a setting only adds when it is described and its value is
// not `none`.
void Optional(const UI_HANDLER_CTX* context, uint16_t featureId, int64_t none, std::u16string* out) {
  int64_t value = 0;
  std::u16string text;
  if (pages::Feature(context, featureId, &value) && value != none && pages::ItemDisplayText(context, featureId, &text)) *out = text;
}

// The bracketed part after a tray's name: the paper, media type and
// colour the tray holds, those that are known, joined by ", "; empty when
// none is. `tray` is the tray's value.
std::u16string PAGE_TrayPaperTexts(const UI_HANDLER_CTX* context, uint16_t tray) {
  std::u16string paper, media, colour;
  const bool colours = pages::SheetFlag(context, kTrayColoursFlag);
  uint16_t ids[6] = {};
  if (tray == kBypassTray) {
    if (pages::ItemDisplayText(context, kBypassMedia, &media)) media = MediaText(media);
  } else if (tray == kAutoTray) {
    Optional(context, kAutoMedia, kAutoMediaNone, &media);
    media = MediaText(media);
    if (colours) Optional(context, kAutoColour, kColourNone, &colour);
  } else if (tray == kLargeTray) {
    Optional(context, kLargeTrayMedia, 0, &media);
    media = MediaText(media);
  } else if (UI_FeatureToStringIds(tray, ids)) {
    // The tray's row: paper size, feed, media type, colour, width, length.
    Optional(context, ids[0], kPaperUnknown, &paper);
    if (!paper.empty()) paper = PaperText(context, paper);
    Optional(context, ids[2], kMediaOther, &media);
    media = MediaText(media);
    if (colours) Optional(context, ids[3], kColourNone, &colour);
  }
  std::u16string joined;
  for (const std::u16string* part : {&paper, &media, &colour}) {
    if (part->empty()) continue;
    if (!joined.empty()) joined += u", ";
    joined += *part;
  }
  return joined;
}

// One line of the summary; false when a piece of it cannot be read.
bool PAGE_CoverSummaryLine(UI_HANDLER_CTX* context, Line line, bool withHeading, std::u16string* out) {
  const LineInfo info = Info(line);
  std::u16string heading;
  if (info.feature == 0) {
    if (withHeading) heading = pages::ResourceText(PAGE_IDS_COVER_DOCUMENT);
  } else {
    LPCWSTR caption = nullptr;
    if (!UI_CtxGetFeatureValueSet(context, info.feature, &caption) || caption == nullptr) return false;
    heading = std::u16string(caption) + u": ";
    if (heading.size() > kHeadingChars) return false;
  }
  std::vector<std::u16string> parts;
  std::u16string text;
  if (line == Line::Document) {
    if (!pages::ItemDisplayText(context, kPaper, &text)) return false;
    parts.push_back(PaperText(context, text));
  }
  if ((line == Line::FrontCover && pages::FeatureOr(context, kPrintOnCover, 0) != 0) ||
      (line == Line::Separator && pages::FeatureOr(context, kSeparator, 0) == 1)) {
    parts.push_back(pages::ResourceText(PAGE_IDS_COVER_PRINTED));
  }
  int64_t tray = 0;
  if (!pages::Feature(context, info.tray, &tray) || !pages::ItemDisplayText(context, info.tray, &text)) return false;
  std::u16string trayPart = text;
  const std::u16string loaded = PAGE_TrayPaperTexts(context, static_cast<uint16_t>(tray));
  if (!loaded.empty()) trayPart += u" (" + loaded + u")";
  if (trayPart.size() > kTrayPartChars) return false;
  parts.push_back(trayPart);
  if (line == Line::Inserts) {
    WCHAR numbers[PAGE_NUMBER_LIST_CHARS * 2] = {};
    if (!PAGE_FormatNumberList(numbers, PAGE_NUMBER_LIST_CHARS * 2, context->devmode, context->second)) return false;
    if (numbers[0] != 0) parts.push_back(u"(" + std::u16string(numbers) + u")");
  }
  *out = heading;
  bool first = true;
  for (const std::u16string& part : parts) {
    if (part.empty()) continue;
    if (!first) *out += u", ";
    *out += part;
    first = false;
  }
  return true;
}

const CTRL_VALUE kFrontCoverValue[] = {{kFrontCover, 3}};
const CTRL_VALUE kPrintOnCoverValue[] = {{kPrintOnCover, 3}};
const CTRL_VALUE kFrontTray[] = {{407, 3}};
const CTRL_VALUE kBackCoverValue[] = {{kBackCover, 3}};
const CTRL_VALUE kBackTray[] = {{408, 3}};
const CTRL_VALUE kInsertsValue[] = {{kInserts, 3}};
const CTRL_VALUE kInsertTray[] = {{409, 3}};

// The cover or insert a control belongs to: the control is enabled only
// while that is chosen.
struct Dependent {
  int32_t ctrlId;
  uint16_t choice;
};
const Dependent kDependents[] = {
    {3674, kFrontCover}, {3676, kFrontCover}, {3680, kBackCover}, {3684, kInserts}, {PAGE_CTRL_NUMBER_LIST, kInserts},
};

// After the row's own handling: at activation and after a change, the
// control (and its label) is enabled only while its cover or the inserts
// are chosen, so that an empty list of insert sheets is refused only where
// it counts; the summary follows the list taken as the focus leaves it.
int32_t DependentHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                         const CTRL_DESC* row, const void* kindData) {
  const bool list = row != nullptr && row->ctrlId == PAGE_CTRL_NUMBER_LIST;
  const int32_t answer = list ? PAGE_NumberListHandler(context, message, wParam, lParam, row, kindData)
                              : pages::Next(context, message, wParam, lParam, row, kindData);
  // The list is taken as the focus leaves it, with no change of the
  // framework's: the edit shows it as kept (in ascending order) and the
  // summary follows it here.
  if (list && context != nullptr && message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
    WCHAR numbers[PAGE_NUMBER_LIST_CHARS * 2] = {};
    if (PAGE_FormatNumberList(numbers, PAGE_NUMBER_LIST_CHARS * 2, context->devmode, context->second)) {
      SetDlgItemTextW(context->window, row->ctrlId, numbers);
    }
    PAGE_CoverSummaryText(context);
  }
  if (context == nullptr || row == nullptr || !pages::IsActivation(message, lParam)) return answer;
  for (const Dependent& dependent : kDependents) {
    if (dependent.ctrlId != row->ctrlId) continue;
    const BOOL on = pages::FeatureOr(context, dependent.choice, 0) == 1 ? TRUE : FALSE;
    const int32_t label = list ? PAGE_CTRL_NUMBER_LIST_LABEL : row->labelId;
    for (int32_t id : {row->ctrlId, label}) {
      HWND control = id != UI_NO_ID ? GetDlgItem(context->window, id) : nullptr;
      if (control != nullptr) EnableWindow(control, on);
    }
  }
  return answer;
}

const CTRL_DESC kCoversRows[] = {
    {3673, 1, kFrontCoverValue, UI_KIND_COMBO, nullptr, nullptr, 3672, UI_NO_ID, nullptr},
    {3674, 1, kPrintOnCoverValue, UI_KIND_CHECKBOX, DependentHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {3676, 1, kFrontTray, UI_KIND_COMBO, DependentHandler, nullptr, 3675, UI_NO_ID, nullptr},
    {3678, 1, kBackCoverValue, UI_KIND_COMBO, nullptr, nullptr, 3677, UI_NO_ID, nullptr},
    {3680, 1, kBackTray, UI_KIND_COMBO, DependentHandler, nullptr, 3679, UI_NO_ID, nullptr},
    {3682, 1, kInsertsValue, UI_KIND_COMBO, nullptr, nullptr, 3681, UI_NO_ID, nullptr},
    {3684, 1, kInsertTray, UI_KIND_COMBO, DependentHandler, nullptr, 3683, UI_NO_ID, nullptr},
    // The list's label is the template's: the description names the
    // numbers for the separator sheets of printers without covers.
    {PAGE_CTRL_NUMBER_LIST, PAGE_NUMBER_LIST_COUNT, PAGE_NUMBER_LIST_VALUES, UI_KIND_EDIT, DependentHandler, nullptr,
     UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_COVER_SUMMARY, 0, nullptr, UI_KIND_NONE, PAGE_CoverSummaryHandler, nullptr, UI_NO_ID, UI_NO_ID,
     nullptr},
};

}  // namespace

extern "C" {

const CTRL_DESC* PAGE_CoversRows(void) { return kCoversRows; }
int32_t PAGE_CoversRowCount(void) { return static_cast<int32_t>(sizeof(kCoversRows) / sizeof(kCoversRows[0])); }

BOOL PAGE_CoverSummaryText(UI_HANDLER_CTX* context) {
  if (context == nullptr || context->window == nullptr) return FALSE;
  std::vector<Line> lines;
  if (UI_TestSheetFlag(pages::State(context), kCoversMask)) {
    if (pages::FeatureOr(context, kFrontCover, 0) == 1) lines.push_back(Line::FrontCover);
    if (pages::FeatureOr(context, kBackCover, 0) == 1) lines.push_back(Line::BackCover);
    if (pages::FeatureOr(context, kInserts, 0) == 1) lines.push_back(Line::Inserts);
  } else if (pages::FeatureOr(context, kSeparator, 0) != 0) {
    lines.push_back(Line::Separator);
  }
  std::u16string text;
  // Alone, the document's line needs no heading.
  if (!PAGE_CoverSummaryLine(context, Line::Document, !lines.empty(), &text)) return FALSE;
  for (Line line : lines) {
    std::u16string piece;
    if (!PAGE_CoverSummaryLine(context, line, true, &piece)) return FALSE;
    text += u"\r\n" + piece;
  }
  SetDlgItemTextW(context->window, PAGE_CTRL_COVER_SUMMARY, text.c_str());
  return TRUE;
}

int32_t PAGE_CoverSummaryHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                 const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && pages::IsActivation(message, lParam)) PAGE_CoverSummaryText(context);
  return pages::Next(context, message, wParam, lParam, row, kindData);
}

}  // extern "C"
