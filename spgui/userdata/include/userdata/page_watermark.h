// The watermark of the user's document settings on a printed page.
#pragma once

#include "win/types.h"
#include "win/wingdi.h"

namespace Qzpf {

// Draws the current watermark of the printer's user document settings
// over a page of the size of `area` (device pixels) from the printer DC's
// origin: TRUE when drawn (or when the page has no room for it),
// kNoWatermarkChosen when the settings choose none (they do not change
// within a document, so its other pages need not ask again), FALSE when
// the settings or the drawing could not be had.
constexpr BOOL kNoWatermarkChosen = 2;
BOOL DrawWatermarkOnPage(HANDLE printer, HDC dc, const RECT* area);

}  // namespace Qzpf
