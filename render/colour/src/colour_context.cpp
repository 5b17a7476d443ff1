// The colour context of a job: settings, tables, the outside engine, and
// the warning about a profile that cannot be used.
#include <cstring>

#include "colour/colour_context.h"
#include "colour_context_internal.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "render/pdev.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/winuser.h"

namespace {

// A setting that cannot be read counts as 0, which the callers treat as off or unadjusted; a
// missing read callback therefore gives a context without adjustments.
LONG Read(const CLR_SETTINGS_SOURCE* source, WORD id) {
  LONG value = 0;
  LPCWSTR text = nullptr;
  if (source->read == nullptr || source->read(source->user, id, &value, &text) != 0) return 0;
  return value;
}

// A text setting copied into `out` (CLR_PROFILE_PATH_CHARS); empty when
// it cannot be read.
void ReadText(const CLR_SETTINGS_SOURCE* source, WORD id, WCHAR* out) {
  out[0] = 0;
  LONG value = 0;
  LPCWSTR text = nullptr;
  if (source->read == nullptr || source->read(source->user, id, &value, &text) != 0 || text == nullptr) return;
  size_t n = 0;
  // One place is kept for the terminator, so a longer text is cut to CLR_PROFILE_PATH_CHARS - 1
  // characters. The copy means that the source's own string need not outlive the call.
  while (n + 1 < CLR_PROFILE_PATH_CHARS && text[n] != 0) {
    out[n] = text[n];
    ++n;
  }
  out[n] = 0;
}

// The index runs over text 0, graphics 1, image 2 and common 3, matching the arrays filled in
// CLR_ReadAdjustSettings.
bool AnyNonzero(const CLR_ADJUST_VALUES* v, int kind) {
  return v->brightness[kind] != 0 || v->saturation[kind] != 0 || v->contrast[kind] != 0;
}

// ---- settings of a PDEV ----

int ReadPdevSetting(void* user, WORD id, LONG* value, LPCWSTR* text) {
  const PDEV* pdev = static_cast<const PDEV*>(user);
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint8_t slot[8] = {};
  if (DM_GetEffectiveValue(id, pdev->devmode, pdev->second, &type, &length, slot) != DMR_OK) return -1;
  uint64_t bits = 0;
  // Puts the slot together with its lowest byte first, so bytes 34 12 followed by zeros give
  // 0x1234. The casts below then take the width and sign of the type: an INT16 of 0xFFF6 becomes
  // -10.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | slot[i];
  switch (type) {
    case DMT_TEXT: {
      LPCWSTR address = nullptr;
      // For a text the slot holds the address of the string, not its characters, so only the
      // pointer is copied out.
      std::memcpy(&address, slot, sizeof address);
      *text = address;
      *value = 0;
      return 0;
    }
    case DMT_INT16: *value = static_cast<int16_t>(bits); return 0;
    case DMT_UINT16: *value = static_cast<LONG>(bits & 0xFFFF); return 0;
    case DMT_UINT8: *value = static_cast<LONG>(bits & 0xFF); return 0;
    case DMT_INT32:
    case DMT_SINT32:
    case DMT_UINT32:
    case DMT_INT32_B: *value = static_cast<LONG>(static_cast<uint32_t>(bits)); return 0;
    default: return -1;
  }
}

// The caller owns the returned path and gives it back with GlobalFree, as BindEngine does; NULL
// means there is no such file.
LPWSTR PdevModelFilePath(void* user, DWORD namedText) {
  const PDEV* pdev = static_cast<const PDEV*>(user);
  return GFX_GetModelFilePath(pdev->printer, namedText);
}

// ---- the outside engine ----

void BindEngine(COLOUR_CONTEXT* context, const CLR_SETTINGS_SOURCE* source) {
  if (context->engine.module != nullptr || source->modelFilePath == nullptr) return;
  LPWSTR modulePath = source->modelFilePath(source->user, CLR_ENGINE_TEXT_MODULE);
  if (modulePath == nullptr) return;
  HMODULE module = LoadLibraryW(modulePath);
  GlobalFree(modulePath);
  if (module == nullptr) return;
  // Collected in a local first, so that context->engine never holds a partly filled table.
  clr::Engine e{};
  e.module = module;
  e.load = reinterpret_cast<PFN_QCE_LoadQCE32>(GetProcAddress(module, QCE_NAME_LOAD));
  e.release = reinterpret_cast<PFN_QCE_FreeQCE32>(GetProcAddress(module, QCE_NAME_FREE));
  e.begin = reinterpret_cast<PFN_QCE_CreateParam_Begin32>(GetProcAddress(module, QCE_NAME_BEGIN));
  e.param = reinterpret_cast<PFN_QCE_CreateParam32>(GetProcAddress(module, QCE_NAME_PARAM));
  e.end = reinterpret_cast<PFN_QCE_CreateParam_End32>(GetProcAddress(module, QCE_NAME_END));
  e.remove = reinterpret_cast<PFN_QCE_DeleteParam32>(GetProcAddress(module, QCE_NAME_DELETE));
  e.convert = reinterpret_cast<PFN_QCE_ColorConvert32>(GetProcAddress(module, QCE_NAME_CONVERT));
  if (!e.load || !e.release || !e.begin || !e.param || !e.end || !e.remove || !e.convert) {
    // An engine without all of its entry points is not used at all.
    FreeLibrary(module);
    return;
  }
  context->engine = e;
  LPWSTR dataPath = source->modelFilePath(source->user, CLR_ENGINE_TEXT_DATA);
  if (dataPath != nullptr) {
    context->engineHandle = e.load(dataPath);
    GlobalFree(dataPath);
  }
}

// The order matters: the parameters and the handle are given back through functions inside the
// module, so the library may be unloaded only after them. Clearing the table afterwards makes a
// second call do nothing.
void ReleaseEngine(COLOUR_CONTEXT* context) {
  clr::Engine& e = context->engine;
  if (context->engineHandle != 0 && e.module != nullptr) {
    e.remove(context->engineHandle, nullptr, nullptr);
    e.release(context->engineHandle);
  }
  context->engineHandle = 0;
  if (e.module != nullptr) FreeLibrary(e.module);
  e = clr::Engine{};
}

// Accepts NULL. The matrix, grey, preset and profile pointers point into the context itself, so
// only the grids of the two transforms and the engine need releasing before the block. Both
// transforms must have been through CLR_InitProfile.
void FreeContext(COLOUR_CONTEXT* context) {
  if (context == nullptr) return;
  CLR_ResetProfile(&context->xforms[0]);
  CLR_ResetProfile(&context->xforms[1]);
  ReleaseEngine(context);
  GlobalFree(context);
}

// The warning about a profile that cannot be used. TRUE when the user
// chose to go on without it.
bool GoOnWithoutProfile(const COLOUR_CONTEXT* context, HMODULE resourceModule) {
  static const WCHAR kFallback[] =
      u"ICC Profile cannot be used. \nDocuments will be printed without color correction.";
  WCHAR format[512] = {};
  WCHAR text[1024] = {};
  LPCWSTR shown = kFallback;
  // The built-in text stays in use when there is no module, the string is missing or its
  // directives fail the check below.
  if (resourceModule != nullptr && LoadStringW(resourceModule, CLR_IDS_PROFILE_WARNING, format, 512) > 0) {
    // The path is inserted at most once, and only as text: a format from
    // the module with any other directive is not trusted with it.
    int directives = 0;
    bool onlyPath = true;
    for (size_t i = 0; format[i] != 0; ++i) {
      if (format[i] != u'%') continue;
      if (format[i + 1] == u'%') {
        // Steps over the second percent sign; otherwise "%%s" would be counted as a directive
        // although it prints as plain text. "100%% %s" passes with one directive, while "%s %d" or
        // a lone percent sign at the end falls back to the built-in text.
        ++i;
      } else if (format[i + 1] == u's') {
        ++directives;
      } else {
        onlyPath = false;
      }
    }
    if (onlyPath && directives <= 1) {
      wsprintfW(text, format, context->failedProfile);
      shown = text;
    }
  }
  // Anything but OK, including a message box that could not be shown, counts as a refusal and
  // makes Create fail.
  return MessageBoxW(nullptr, shown, u"Error", MB_ICONINFORMATION | MB_OKCANCEL) == IDOK;
}

// Builds the context in steps: allocate, read settings, build tables, and ask the user if a
// profile failed. The caller receives the context only when all of it ends in 0; on other results
// it is freed and *out stays NULL.
int Create(COLOUR_CONTEXT** out, const CLR_SETTINGS_SOURCE* source, HMODULE resourceModule) {
  if (out == nullptr) return -1;
  *out = nullptr;
  if (source == nullptr) return -1;
  auto* context = static_cast<COLOUR_CONTEXT*>(GlobalAlloc(GPTR, sizeof(COLOUR_CONTEXT)));
  if (context == nullptr) return CLR_CTX_NO_MEMORY;
  // Must come before anything that can fail, since FreeContext resets both transforms.
  CLR_InitProfile(&context->xforms[0]);
  CLR_InitProfile(&context->xforms[1]);
  auto* values = static_cast<CLR_ADJUST_VALUES*>(GlobalAlloc(GPTR, sizeof(CLR_ADJUST_VALUES)));
  if (values == nullptr) {
    FreeContext(context);
    return CLR_CTX_NO_MEMORY;
  }
  int result = CLR_ReadAdjustSettings(context, values, source);
  if (result == 0) result = CLR_BuildTables(context, values, source);
  // The values are needed only while the tables are built; the path shown in the warning has been
  // copied into the context by then.
  GlobalFree(values);
  if ((result == CLR_CTX_OBJECT_PROFILE || result == CLR_CTX_IMAGE_PROFILE) &&
      GoOnWithoutProfile(context, resourceModule))
    result = 0;
  if (result != 0) {
    FreeContext(context);
    return result;
  }
  *out = context;
  return 0;
}

}  // namespace

extern "C" {

// Turns the raw settings into flags and numbers but builds nothing; CLR_BuildTables acts on the
// flags afterwards. An unreadable setting counts as 0 and is no error, so -1 comes only from a
// NULL argument.
int CLR_ReadAdjustSettings(COLOUR_CONTEXT* context, CLR_ADJUST_VALUES* values, const CLR_SETTINGS_SOURCE* source) {
  if (context == nullptr || values == nullptr || source == nullptr) return -1;
  std::memset(values, 0, sizeof *values);
  static const WORD kBrightness[4] = {CLR_SET_TEXT_BRIGHTNESS, CLR_SET_GRAPHICS_BRIGHTNESS, CLR_SET_IMAGE_BRIGHTNESS,
                                      CLR_SET_COMMON_BRIGHTNESS};
  static const WORD kSaturation[4] = {CLR_SET_TEXT_SATURATION, CLR_SET_GRAPHICS_SATURATION, CLR_SET_IMAGE_SATURATION,
                                      CLR_SET_COMMON_SATURATION};
  static const WORD kContrast[4] = {CLR_SET_TEXT_CONTRAST, CLR_SET_GRAPHICS_CONTRAST, CLR_SET_IMAGE_CONTRAST,
                                    CLR_SET_COMMON_CONTRAST};
  for (int k = 0; k < 4; ++k) {
    values->brightness[k] = static_cast<SHORT>(Read(source, kBrightness[k]));
    values->saturation[k] = static_cast<SHORT>(Read(source, kSaturation[k]));
    values->contrast[k] = static_cast<SHORT>(Read(source, kContrast[k]));
  }
  const LONG mode = Read(source, CLR_SET_COLOR_MODE);
  const bool perKind = Read(source, CLR_SET_PER_KIND) == 1;
  const LONG kinds = Read(source, CLR_SET_KINDS_IN_USE);
  const bool mono = mode == 1;
  const bool textGrey = Read(source, CLR_SET_TEXT_GREY_TABLE) == 1;
  const bool graphicsGrey = Read(source, CLR_SET_GRAPHICS_GREY_TABLE) == 1;
  WORD flags = 0;
  // In kinds, bit 1 stands for text, 2 for graphics and 4 for images. With kinds 5, a text
  // brightness of 10 and all image values 0, only the text matrix is flagged. Grey tables are left
  // out for mono jobs, where CLR_SetAdjustFlags never chooses grey bytes.
  if (perKind) {
    if ((kinds & 1) && AnyNonzero(values, 0)) {
      flags |= CLR_ADJ_TEXT_MATRIX;
      if (!mono && textGrey) flags |= CLR_ADJ_TEXT_GREY;
    }
    if ((kinds & 2) && AnyNonzero(values, 1)) {
      flags |= CLR_ADJ_GRAPHICS_MATRIX;
      if (!mono && graphicsGrey) flags |= CLR_ADJ_GRAPHICS_GREY;
    }
    if ((kinds & 4) && AnyNonzero(values, 2)) flags |= CLR_ADJ_IMAGE_MATRIX;
  } else if ((kinds & 7) != 0 && AnyNonzero(values, 3)) {
    flags |= CLR_ADJ_COMMON_MATRIX;
    if (!mono && (textGrey || graphicsGrey)) flags |= CLR_ADJ_COMMON_GREY;
  }

  const LONG matching = Read(source, CLR_SET_MATCHING);
  const LONG temperature = Read(source, CLR_SET_TEMPERATURE);
  const LONG gamma = Read(source, CLR_SET_GAMMA);
  // The accepted ranges are wider than the two tables. Temperature 1 with gamma 3 gives 6500 and
  // 22; temperature 4 gives 0, which CLR_PresetProfile refuses, so the flag is set but no preset
  // is used.
  if (matching == 1 && temperature >= 0 && temperature < 6 && gamma >= 0 && gamma < 10) {
    flags |= CLR_ADJ_PRESET;
    static const DWORD kTemperatures[3] = {5000, 6500, 9300};
    static const DWORD kGammaCodes[5] = {10, 14, 18, 22, 26};
    values->temperature = temperature < 3 ? kTemperatures[temperature] : 0;
    values->gammaCode = gamma < 5 ? kGammaCodes[gamma] : 0;
  }
  ReadText(source, CLR_SET_OBJECT_PROFILE, values->objectProfile);
  ReadText(source, CLR_SET_IMAGE_PROFILE, values->imageProfile);
  values->sameProfile = Read(source, CLR_SET_SAME_PROFILE) == 1 ? 1 : 0;
  // Presets need matching 1 and profiles matching 2, so the two are never flagged together.
  // CLR_BuildTables relies on this when it uses the first transform for either.
  if (matching == 2) {
    if (Read(source, CLR_SET_MATCH_OBJECTS) == 1 && values->objectProfile[0] != 0) flags |= CLR_ADJ_OBJECT_PROFILE;
    // The path that will really be loaded must be present: the object path when one profile serves
    // both, else the image path. Object matching itself may be off.
    if (Read(source, CLR_SET_MATCH_IMAGES) == 1 &&
        ((values->sameProfile && values->objectProfile[0] != 0) ||
         (!values->sameProfile && values->imageProfile[0] != 0)))
      flags |= CLR_ADJ_IMAGE_PROFILE;
  }
  const LONG engine = Read(source, CLR_SET_ENGINE);
  if (engine != 0) flags |= CLR_ADJ_ENGINE;

  context->flags = flags;
  context->engineSetting = static_cast<WORD>(engine);
  context->colourMode = mode;
  context->keepGrey = static_cast<DWORD>(Read(source, CLR_SET_KEEP_GREY));
  context->black = static_cast<DWORD>(Read(source, CLR_SET_BLACK));
  return 0;
}

// Fills the tables inside the context and sets a pointer for each one in use; a pointer left NULL
// means that pass is skipped. Expects a fresh context whose flags were set by
// CLR_ReadAdjustSettings. A profile that fails is reported in the result, while the other tables
// stay usable.
int CLR_BuildTables(COLOUR_CONTEXT* context, const CLR_ADJUST_VALUES* values, const CLR_SETTINGS_SOURCE* source) {
  if (context == nullptr || values == nullptr || source == nullptr) return -1;
  const WORD flags = context->flags;
  static const WORD kMatrixFlags[3] = {CLR_ADJ_TEXT_MATRIX, CLR_ADJ_GRAPHICS_MATRIX, CLR_ADJ_IMAGE_MATRIX};
  COLOR_ADJUST_MATRIX** matrixOf[3] = {&context->textMatrix, &context->graphicsMatrix, &context->imageMatrix};
  for (int k = 0; k < 3; ++k) {
    if (!(flags & kMatrixFlags[k])) continue;
    UTIL_BuildColorAdjustMatrix(&context->matrices[k], values->brightness[k], values->saturation[k], values->contrast[k]);
    *matrixOf[k] = &context->matrices[k];
  }
  // Common and per-kind flags exclude each other, so reusing slot 0 overwrites no text matrix.
  if (flags & CLR_ADJ_COMMON_MATRIX) {
    UTIL_BuildColorAdjustMatrix(&context->matrices[0], values->brightness[3], values->saturation[3], values->contrast[3]);
    context->textMatrix = context->graphicsMatrix = context->imageMatrix = &context->matrices[0];
  }
  if (flags & CLR_ADJ_TEXT_GREY) {
    CLR_ContrastBrightness(&context->greys[0], values->brightness[0], values->contrast[0]);
    context->textGrey = &context->greys[0];
  }
  if (flags & CLR_ADJ_GRAPHICS_GREY) {
    CLR_ContrastBrightness(&context->greys[1], values->brightness[1], values->contrast[1]);
    context->graphicsGrey = &context->greys[1];
  }
  if (flags & CLR_ADJ_COMMON_GREY) {
    CLR_ContrastBrightness(&context->greys[0], values->brightness[3], values->contrast[3]);
    context->textGrey = context->graphicsGrey = &context->greys[0];
  }
  if ((flags & CLR_ADJ_PRESET) &&
      CLR_PresetProfile(&context->xforms[0], values->temperature, values->gammaCode) == 0)
    context->preset = &context->xforms[0];

  int result = 0;
  bool tryImage = true;
  if (flags & CLR_ADJ_OBJECT_PROFILE) {
    if (CLR_LoadIccProfile(&context->xforms[0], values->objectProfile) == CLR_ICC_OK) {
      context->objectProfile = &context->xforms[0];
    } else {
      std::memcpy(context->failedProfile, values->objectProfile, sizeof context->failedProfile);
      // Both profile flags go and the image profile is not tried, so one failure leads to one
      // warning and images are not matched while objects are not.
      context->flags &= static_cast<WORD>(~(CLR_ADJ_OBJECT_PROFILE | CLR_ADJ_IMAGE_PROFILE));
      result = CLR_CTX_OBJECT_PROFILE;
      tryImage = false;
    }
  }
  if (tryImage && (flags & CLR_ADJ_IMAGE_PROFILE)) {
    // Shares the loaded transform instead of reading the file twice; it still lives in the first
    // slot and is freed once from there.
    if (values->sameProfile && context->objectProfile != nullptr) {
      context->imageProfile = context->objectProfile;
    } else {
      const WCHAR* path = values->sameProfile ? values->objectProfile : values->imageProfile;
      if (CLR_LoadIccProfile(&context->xforms[1], path) == CLR_ICC_OK) {
        context->imageProfile = &context->xforms[1];
      } else {
        std::memcpy(context->failedProfile, path, sizeof context->failedProfile);
        // The object profile stays in effect when only the image profile fails.
        context->flags &= static_cast<WORD>(~CLR_ADJ_IMAGE_PROFILE);
        result = CLR_CTX_IMAGE_PROFILE;
      }
    }
  }
  // Runs even after a profile failure, because the user may choose to go on without the profile
  // and the engine does not depend on it.
  if (flags & CLR_ADJ_ENGINE) BindEngine(context, source);
  return result;
}

int CLR_CreateColourContextFrom(COLOUR_CONTEXT** context, const CLR_SETTINGS_SOURCE* source,
                                HMODULE resourceModule) {
  return Create(context, source, resourceModule);
}

int CLR_CreateColourContext(COLOUR_CONTEXT** context, PDEV* pdev, HMODULE resourceModule) {
  if (pdev == nullptr) {
    if (context != nullptr) *context = nullptr;
    return -1;
  }
  // The source can live on the stack: it is used only while the context is being built, and the
  // context keeps no pointer to it.
  const CLR_SETTINGS_SOURCE source{ReadPdevSetting, PdevModelFilePath, pdev};
  return Create(context, &source, resourceModule);
}

// Clears the caller's pointer, so calling again with the same variable frees nothing twice.
int CLR_FreeColourContext(COLOUR_CONTEXT** context) {
  if (context == nullptr) return -1;
  FreeContext(*context);
  *context = nullptr;
  return 0;
}

// Shows what is left after building: the bits of a profile that failed to load are already gone.
WORD CLR_ContextFlags(const COLOUR_CONTEXT* context) { return context != nullptr ? context->flags : 0; }

BOOL CLR_EngineBound(const COLOUR_CONTEXT* context) {
  // Tests the handle and not the module, since the module can be loaded while its data was
  // refused.
  return context != nullptr && context->engineHandle != 0 ? TRUE : FALSE;
}

}  // extern "C"
