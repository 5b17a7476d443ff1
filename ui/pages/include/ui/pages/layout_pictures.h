// The poster picture of the layout dialog: the poster size (feature 296,
// combo 1476) shown as its grid of sheets, and the none test of the
// framework's icon control.
#pragma once

#include <cstdint>

#include "ui/pages/pictures.h"

#define PAGE_CTRL_POSTER_LABEL 1475
#define PAGE_CTRL_POSTER_COMBO 1476
#define PAGE_CTRL_POSTER_PICTURE 1478

extern "C" {

// The picture of a poster size: 0x0102 -> 2425, 0x0202 -> 2379, 0x0303 ->
// 2380, 0x0404 -> 2381; 0 for another value or when an argument is 0.
int32_t PAGE_LayoutPictureId(int32_t flag, const uint16_t* value, const void* more1, const void* more2);
// 1 for the none ID of the control tables (UI_NO_ID), else 0.
int32_t UI_IsNoneId(int32_t id);
// Provider of the poster picture (control 1478) from the dialog's poster
// size: BMP_LoadSingleLayer's status; BMP_FAILED without settings or for a
// size without a picture.
uint16_t PAGE_PosterPictureProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                    HPALETTE* palette);

}  // extern "C"
