// What the device contexts need of the layer's logical palettes
// (win/icon.h) without that header, whose picture structures the DC
// headers declare in their own way.
#pragma once

#include "win/types.h"

struct PlatPalette;

namespace plat {

// The palette every DC holds until a program selects one of its own
// (GetStockObject(DEFAULT_PALETTE)): the 20 static colours. It is never
// freed; DeleteObject of it succeeds and does nothing.
PLAT_API PlatPalette* DefaultPalette();
// true for a palette that is live (made and not yet freed) or the default.
PLAT_API bool IsPalette(PlatPalette* palette);
// The number of entries; 0 for no live palette.
PLAT_API unsigned PaletteSize(PlatPalette* palette);
// The colour (0x00bbggrr) of entry `index`; false for no live palette or
// an index past its end.
PLAT_API bool PaletteColour(PlatPalette* palette, unsigned index, DWORD* colour);
// A DC takes (`hold` true) or lets go of a palette it has selected; a
// palette that is held cannot be deleted (DeleteObject answers FALSE).
PLAT_API void HoldPalette(PlatPalette* palette, bool hold);

}  // namespace plat
