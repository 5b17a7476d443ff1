// The colour context's record and the pixel passes it shares between its
// files (and with its tests).
#pragma once

#include "colour/colour_context.h"
#include "colour/colour_engine.h"
#include "colour/profile_xform.h"
#include "core/colour_rows.h"
#include "win/types.h"

namespace clr {

// Luminance grey of an image: (77 x red + 151 x green + 28 x blue) / 256,
// one byte a pixel (in place allowed).
void ImageGrey(const BYTE* source, BYTE* destination, DWORD count);

struct Engine {
  HMODULE module;
  PFN_QCE_LoadQCE32 load;
  PFN_QCE_FreeQCE32 release;
  PFN_QCE_CreateParam_Begin32 begin;
  PFN_QCE_CreateParam32 param;
  PFN_QCE_CreateParam_End32 end;
  PFN_QCE_DeleteParam32 remove;
  PFN_QCE_ColorConvert32 convert;
};

}  // namespace clr

struct COLOUR_CONTEXT {
  WORD flags;                          // CLR_ADJ_*
  WORD textPass, graphicsPass, imagePass;
  PROFILE_XFORM* preset;
  PROFILE_XFORM* objectProfile;
  PROFILE_XFORM* imageProfile;
  COLOR_ADJUST_MATRIX* textMatrix;
  COLOR_ADJUST_MATRIX* graphicsMatrix;
  COLOR_ADJUST_MATRIX* imageMatrix;
  GREY_ADJUST* textGrey;
  GREY_ADJUST* graphicsGrey;
  DWORD engineHandle;
  PROFILE_XFORM xforms[2];             // preset or object profile; image profile
  COLOR_ADJUST_MATRIX matrices[3];
  GREY_ADJUST greys[2];
  clr::Engine engine;
  WORD engineSetting;                  // setting 291

  // Settings the per-object passes read.
  LONG colourMode;                     // setting 270
  DWORD keepGrey;                      // setting 455
  DWORD black;                         // setting 454
  LAST_IMAGE_RECORD lastImage;
  WCHAR failedProfile[CLR_PROFILE_PATH_CHARS];  // the profile the warning names
};
