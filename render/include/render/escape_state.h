// The application escape state a PDEV keeps (escapes 4209 to 4216 and the
// private escapes 0x5028/0x5029 that read and write part of it). Plain
// data: it lives inside the PDEV and moves with the job at a reset.
#pragma once

#include <cstddef>

#include "win/types.h"

// PCL XL classes of a job as the application escapes see them.
#define APP_ESCAPE_CLASS_20 0x2000000u
#define APP_ESCAPE_CLASS_21 0x2010000u

// No override of a setting.
#define APP_ESCAPE_NO_OVERRIDE (-1)

// Order of the saved device-mode values.
enum APP_ESCAPE_SAVED_SLOT {
  APP_SAVED_NUP_COUNT = 0,  // feature 295
  APP_SAVED_NUP_CODE,       // feature 264
  APP_SAVED_OVERRIDE3,      // feature 294
  APP_SAVED_OVERRIDE4,      // feature 321
  APP_SAVED_OVERRIDE5,      // feature 296
  APP_SAVED_DUPLEX,         // dmDuplex
  APP_SAVED_COLOUR_MODE,    // feature 270
  APP_SAVED_SLOTS
};

struct APP_ESCAPE_STATE {
  DWORD on;               // 1 when switched on by escape 4209
  DWORD xlClass;          // APP_ESCAPE_CLASS_20 or APP_ESCAPE_CLASS_21
  DWORD feature4103;      // value of feature 4103 at PDEV creation
  DWORD modelFlag;        // 1 when the description's header field 5 is 2
  WORD lastImageId;       // last ID given to an escape-4210 image
  WORD currentImageId;    // 0 when no image is in progress
  DWORD expectedSize;     // total size of the image in progress
  DWORD receivedSize;     // bytes received so far
  SHORT nupCount;         // override of feature 295
  SHORT nupCode;          // override of feature 264
  SHORT override3;        // override of feature 294
  SHORT override4;        // override of feature 321
  SHORT override5;        // override of feature 296
  SHORT duplex;           // override of dmDuplex
  WORD colourValue;       // 0, 1 or 2
  DWORD colourOverride;   // 1 when the colour override is on
  DWORD saved;            // 1 while savedValues hold the values before the overrides
  SHORT savedValues[APP_SAVED_SLOTS];
  WORD imageRotation;     // rotation of the escape-4210 image in progress
};
static_assert(offsetof(APP_ESCAPE_STATE, lastImageId) == 16, "image IDs follow the four words");
static_assert(offsetof(APP_ESCAPE_STATE, nupCount) == 28, "overrides follow the image counters");
static_assert(offsetof(APP_ESCAPE_STATE, colourOverride) == 44, "colour override after the colour value");
static_assert(sizeof(APP_ESCAPE_STATE) == 68, "APP_ESCAPE_STATE is 68 bytes");
