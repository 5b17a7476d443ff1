// The finishing summary of the basic page (see ui/pages/finishing_dialogs.h):
// collation, staples, punch and fold as the settings' display texts.
#include <string>

#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/pages/finishing_dialogs.h"
#include "win/winuser.h"

namespace {

constexpr int32_t kUncollated = 9432;
constexpr int32_t kCollated = 9433;

// Appends while the whole piece fits the budget (characters with the
// terminator); false when it does not.
bool Append(std::u16string* text, const std::u16string& piece, int32_t budget) {
  if (static_cast<int64_t>(text->size() + piece.size()) + 1 > budget) return false;
  *text += piece;
  return true;
}

}  // namespace

extern "C" {

BOOL PAGE_PaperSummaryText(UI_HANDLER_CTX* context, LPWSTR out, int32_t* budget) {
  if (context == nullptr || out == nullptr || budget == nullptr || *budget <= 0) return FALSE;
  int64_t collate = 0, staple = 0, punch = 0, fold = 0;
  if (!pages::Feature(context, 18, &collate) || !pages::Feature(context, 320, &staple) ||
      !pages::Feature(context, 341, &punch) || !pages::Feature(context, 448, &fold)) {
    return FALSE;
  }
  // Staples or punches by paper size name a pair of papers that this
  // printer's finisher does not offer; a summary that cannot name them is
  // not written.
  if (staple == 9 || staple == 10 || punch == 5) return FALSE;
  std::u16string text = pages::ResourceText(collate == 0 ? kUncollated : kCollated);
  std::u16string piece;
  if (staple != 0) {
    if (!pages::ItemDisplayText(context, 320, &piece)) return FALSE;
    const size_t comma = piece.rfind(u',');
    if (comma != std::u16string::npos) piece.erase(comma, 1);
    if (!Append(&text, u", " + piece, *budget)) return FALSE;
  }
  if (punch != 0) {
    std::u16string holes;
    if (!pages::ItemDisplayText(context, 445, &holes) || !pages::ItemDisplayText(context, 341, &piece)) return FALSE;
    if (!Append(&text, u", " + holes + u" " + piece, *budget)) return FALSE;
  }
  if (fold != 0) {
    if (!pages::ItemDisplayText(context, 448, &piece) || !Append(&text, u"\r\n" + piece, *budget)) return FALSE;
    const uint16_t detail = (fold == 1 || fold == 6) ? 449 : (fold >= 2 && fold <= 4) ? 450 : 0;
    if (detail != 0) {
      if (!pages::ItemDisplayText(context, detail, &piece) || !Append(&text, u" (" + piece + u")", *budget)) return FALSE;
    }
  }
  if (!Append(&text, std::u16string(), *budget)) return FALSE;
  text.copy(out, text.size());
  out[text.size()] = 0;
  *budget -= static_cast<int32_t>(text.size());
  return TRUE;
}

}  // extern "C"
