// Capabilities, colour profile, device-mode conversion and the print query:
// the questions answered without a sheet.
#include "ui/caps.h"
#include "docevent_internal.h"

#include <cstdint>
#include <cstring>

#include "core/capabilities.h"
#include "core/ddd_model.h"
#include "core/devmode_buffers.h"
#include "core/devmode_convert.h"
#include "core/dm_defaults.h"
#include "core/dm_merge.h"
#include "core/forms.h"
#include "core/item_lists.h"
#include "core/printer_info.h"
#include "core/trace.h"
#include "core/util.h"
#include "core/value_access.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace {

// A printer and its model opened for one call, closed in reverse order.
struct OpenedModel {
  HANDLE printer = nullptr;
  DDD_MODEL* model = nullptr;
  bool ownPrinter = false;
  ~OpenedModel() {
    if (model != nullptr) DDD_CloseModel(model);
    if (ownPrinter && printer != nullptr) ClosePrinter(printer);
  }
};

// One feature of the settings as a number; false when it cannot be read.
bool ReadNumber(DM_FEATURE_ID id, const void* devmode, const void* second, uint32_t* value) {
  uint64_t number = 0;
  if (!UI_ReadNumber(id, devmode, second, &number)) return false;
  *value = static_cast<uint32_t>(number);
  return true;
}

size_t TextLength(LPCWSTR text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// The output of the formatter: characters that fit are written, every
// character is counted.
struct FormatSink {
  LPWSTR buffer;
  DWORD room;     // characters that may be written (length - 1)
  DWORD written = 0;
  DWORD total = 0;
  void Put(WCHAR c) {
    if (buffer != nullptr && written < room) buffer[written++] = c;
    ++total;
  }
  void Put(LPCWSTR text) {
    if (text == nullptr) return;
    for (; *text != 0; ++text) Put(*text);
  }
};

}  // namespace

extern "C" {

DWORD UI_DeviceCapabilities(HANDLE printer, LPCWSTR deviceName, WORD capability, PVOID output,
                            const DEVMODEW* devmode) {
  // The device name is the spooler's and says nothing the printer handle
  // does not.
  (void)deviceName;
  const LONG answer = CAPS_DeviceCapabilities(printer, nullptr, capability, output, devmode);
  return static_cast<DWORD>(answer);
}

BOOL UI_QueryColorProfile(HANDLE printer, const DEVMODEW* devmode, ULONG queryMode, PVOID profileData, ULONG* size,
                          ULONG* flags) {
  if (printer == nullptr || devmode == nullptr || profileData == nullptr || size == nullptr || flags == nullptr) {
    return FALSE;
  }
  if (queryMode != QCP_DEVICEPROFILE) return FALSE;
  // A refusal other than the size leaves the caller's last error as it was:
  // the description reads below may set one of their own.
  const DWORD callerError = GetLastError();
  OpenedModel opened;
  opened.printer = printer;
  opened.model = DDD_OpenModel(printer);
  LPWSTR name = nullptr;
  if (opened.model == nullptr ||
      DDD_ReadHeaderFieldText(opened.model->mainReader, UI_HEADER_FIELD_COLOUR_PROFILE, 0, &name) != 0 ||
      name == nullptr) {
    SetLastError(callerError);
    return FALSE;
  }
  SetLastError(callerError);
  BOOL result = FALSE;
  const size_t bytes = (TextLength(name) + 1) * sizeof(WCHAR);
  if (name[0] == 0) {
    // An empty text names no profile.
  } else if (*size < bytes) {
    *size = static_cast<ULONG>(bytes);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
  } else {
    std::memcpy(profileData, name, bytes);
    *flags = QCP_PROFILEDISK;
    result = TRUE;
  }
  GlobalFree(name);
  return result;
}

BOOL UI_ConvertDevMode(LPCWSTR printerName, const DEVMODEW* input, DEVMODEW* output, LONG* size, DWORD mode) {
  if (printerName == nullptr || size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (*size < static_cast<LONG>(UI_SHORT_DEVMODE_SIZE)) {
    *size = UI_SHORT_DEVMODE_SIZE;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  OpenedModel opened;
  // OpenPrinterW takes a writable name; the caller's stays untouched.
  WCHAR name[MAX_PATH + 1] = {};
  if (TextLength(printerName) > MAX_PATH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  lstrcpyW(name, printerName);
  if (!OpenPrinterW(name, &opened.printer, nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  opened.ownPrinter = true;
  opened.model = DDD_OpenModel(opened.printer);
  // The conversion needs only the model: the printer is closed before it.
  ClosePrinter(opened.printer);
  opened.printer = nullptr;
  if (opened.model == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD bytes = static_cast<DWORD>(*size);
  const int answer = DM_ConvertDevMode(printerName, opened.model, input, output, &bytes, mode);
  *size = static_cast<LONG>(bytes);
  return (answer == -1 || answer == -2) ? FALSE : TRUE;
}

BOOL UI_DevQueryPrintEx(DEVQUERYPRINT_INFO* info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (info->pDevMode == nullptr || DM_CheckQueryPrintFeatures(info->pDevMode)) return TRUE;
  DWORD needed = 0;
  // The message names no resource string: no module is needed for it.
  UI_FormatErrorText(nullptr, info->pszErrorStr, info->cchErrorStr, &needed, UI_INVALID_DEVMODE_TEXT);
  info->cchNeeded = needed;
  return FALSE;
}

LONG UI_DocumentPropertiesNoSheet(DOCUMENTPROPERTYHEADER* header) {
  if (header == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  header->cbOut = UI_SHORT_DEVMODE_SIZE;
  if (header->fMode == 0 || header->pdmOut == nullptr) return UI_SHORT_DEVMODE_SIZE;

  LONG result = -1;
  void* devmode = nullptr;
  void* second = nullptr;
  DDD_MODEL* model = nullptr;
  const DEVMODEW* input = header->pdmIn;
  do {
    if ((header->fMode & (DM_UPDATE | DM_COPY)) == 0) break;
    model = DDD_OpenModel(header->hPrinter);
    if (model == nullptr) break;
    // The work copy is the full form: the merge and the profile may touch
    // the extension, of which the caller sees nothing.
    devmode = DM_AllocDevmode(DM_KIND_FULL);
    second = GlobalAlloc(GPTR, DM_SECOND_BUFFER_BYTES);
    if (devmode == nullptr || second == nullptr) break;
    DWORD shortSize = UI_SHORT_DEVMODE_SIZE;
    BOOL filled = FALSE;
    PRINTER_INFO_2W* info = DM_GetPrinterInfoWithDevmode(header->hPrinter, model, devmode, &shortSize, &filled);
    if (info != nullptr) GlobalFree(info);
    if (!filled) break;
    if (!DM_GetUpgradedPrinterSettings(header->hPrinter, second, model)) break;
    if (!DM_UpdateCollateField(devmode, second, model)) break;

    const bool inputValid =
        input != nullptr && DM_ValidateValue(model, DM_FEATURE_ID(4), input, nullptr, DM_OP_CHECK) != 0;
    if (inputValid && (header->fMode & DM_USER_DEFAULT) == 0) {
      const DWORD inputBytes = static_cast<DWORD>(input->dmSize) + input->dmDriverExtra;
      if (!DM_MergeDevmode(model, devmode, input, inputBytes, second, header->hPrinter, DM_OP_CHECK)) break;
    }

    // How much the caller gets: by its allocation when the settings say so
    // and the allocation is known, else by the form of its input.
    DWORD outputBytes = UI_SHORT_DEVMODE_SIZE;
    uint32_t byAllocation = 0;
    const SIZE_T allocation = GlobalSize(header->pdmOut);
    if (ReadNumber(UI_FEATURE_OUTPUT_SIZE_BY_ALLOCATION, devmode, second, &byAllocation) && byAllocation != 0 &&
        allocation != 0) {
      outputBytes = allocation >= UI_SHORT_DEVMODE_SIZE ? UI_SHORT_DEVMODE_SIZE : UI_PUBLIC_DEVMODE_SIZE;
      // A block known to be too small even for the public part is refused
      // rather than written past.
      if (allocation < outputBytes) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        break;
      }
    } else if (input != nullptr && DM_ValidateValue(model, DM_FEATURE_ID(2), input, nullptr, DM_OP_CHECK) &&
               inputValid) {
      uint32_t extra = 0;
      outputBytes = (ReadNumber(UI_FEATURE_DRIVER_EXTRA, input, nullptr, &extra) && extra == 0)
                        ? UI_PUBLIC_DEVMODE_SIZE
                        : UI_SHORT_DEVMODE_SIZE;
    }

    if (!DM_ApplyApplicationProfile(model, devmode, second)) break;
    std::memcpy(header->pdmOut, devmode, outputBytes);
    if (outputBytes == UI_PUBLIC_DEVMODE_SIZE) header->pdmOut->dmDriverExtra = 0;
    result = 1;
  } while (false);

  if (devmode != nullptr) GlobalFree(devmode);
  if (second != nullptr) GlobalFree(second);
  if (model != nullptr) DDD_CloseModel(model);
  UTIL_TraceDevmode(UTIL_TRACE_KIND_PROPERTY_SHEETS, u"<INPUT  DEVMODE>", header->pdmIn, nullptr);
  UTIL_TraceDevmode(UTIL_TRACE_KIND_PROPERTY_SHEETS, u"<OUTPUT DEVMODE>", result == 1 ? header->pdmOut : nullptr,
                    nullptr);
  return result;
}

BOOL UI_PublishDsProperties(HANDLE printer, const void* second) {
  if (printer == nullptr || second == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint32_t duplex = 0;
  ReadNumber(UI_FEATURE_DUPLEX_UNIT, nullptr, second, &duplex);
  BYTE duplexByte = duplex != 0 ? 1 : 0;
  const DWORD duplexWritten =
      SetPrinterDataExW(printer, u"DsDriver", u"printDuplexSupported", REG_BINARY, &duplexByte, 1);

  uint32_t stapler3 = 0;
  if (!ReadNumber(UI_FEATURE_STAPLER_3, nullptr, second, &stapler3)) return FALSE;
  uint32_t stapler1 = 0;
  uint32_t stapler2 = 0;
  uint32_t finisher = 0;
  ReadNumber(UI_FEATURE_STAPLER_1, nullptr, second, &stapler1);
  ReadNumber(UI_FEATURE_STAPLER_2, nullptr, second, &stapler2);
  ReadNumber(UI_FEATURE_FINISHER_KIND, nullptr, second, &finisher);
  BYTE staplingByte = ((stapler1 != 0 || stapler2 != 0 || stapler3 != 0) && finisher == 1) ? 1 : 0;
  const DWORD staplingWritten =
      SetPrinterDataExW(printer, u"DsDriver", u"printStaplingSupported", REG_BINARY, &staplingByte, 1);
  return (duplexWritten == ERROR_SUCCESS && staplingWritten == ERROR_SUCCESS) ? TRUE : FALSE;
}

DWORD UI_FormatErrorTextV(HMODULE module, LPWSTR buffer, DWORD length, DWORD* needed, LPCWSTR format,
                          va_list args) {
  FormatSink out{buffer, length > 0 ? length - 1 : 0};
  if (format != nullptr) {
    for (LPCWSTR p = format; *p != 0; ++p) {
      if (*p != u'%' || p[1] == 0) {
        out.Put(*p);
        continue;
      }
      const WCHAR kind = *++p;
      WCHAR digits[260];
      digits[0] = 0;
      switch (kind) {
        case u'!': {
          const UINT id = va_arg(args, UINT);
          WCHAR text[257] = {};
          if (module != nullptr && LoadStringW(reinterpret_cast<HINSTANCE>(module), id, text, 257) > 0) out.Put(text);
          break;
        }
        case u'X': wsprintfW(digits, u"%X", va_arg(args, UINT)); out.Put(digits); break;
        case u'x': wsprintfW(digits, u"%x", va_arg(args, UINT)); out.Put(digits); break;
        case u'u': wsprintfW(digits, u"%u", va_arg(args, UINT)); out.Put(digits); break;
        case u'd': wsprintfW(digits, u"%d", va_arg(args, int)); out.Put(digits); break;
        case u's': out.Put(va_arg(args, LPCWSTR)); break;
        case u'c': out.Put(static_cast<WCHAR>(va_arg(args, UINT))); break;
        default: out.Put(kind); break;
      }
    }
  }
  if (buffer != nullptr && length > 0) buffer[out.written] = 0;
  if (needed != nullptr) *needed = out.total + 1;
  return out.written;
}

DWORD UI_FormatErrorText(HMODULE module, LPWSTR buffer, DWORD length, DWORD* needed, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  const DWORD written = UI_FormatErrorTextV(module, buffer, length, needed, format, args);
  va_end(args);
  return written;
}

}  // extern "C"
