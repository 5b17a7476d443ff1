// Registering a job with the document monitor: the request built from the
// job's settings, the printer and the user.
#include <cstring>

#include "core/docmon.h"
#include "core/settings_bundle.h"
#include "core/util.h"
#include "core/value_access.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/heap.h"
#include "win/winspool.h"

namespace {

enum : DM_FEATURE_ID {
  kJobType = 334,
  kPreparedJob = 336,
  kPreparedJobName = 338,
  kFlagFeature = 320,
  kJobTypeName = 266,
  kBoxFeature = 435,
  kPrintHour = 451,
  kPrintMinute = 452,
  kFaxFile = 1799,
  kFaxConfirm = 1800,
  kOwnerKind = 5127,
  kOwnerText1 = 5121,
  kOwnerText2 = 5150,
};

constexpr UINT kBoxSeparatorString = 5144;
// Conversion room: larger than every limit, so that a text that is too long
// arrives whole at the registration and is refused there, never cut.
constexpr int kAnsiRoom = 1024;

struct Ansi {
  char text[kAnsiRoom] = {};
  bool Set(LPCWSTR wide) {
    text[0] = 0;
    if (wide == nullptr || wide[0] == 0) return true;
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, text, kAnsiRoom, nullptr, nullptr);
    if (n <= 0) {
      text[0] = 0;
      return false;
    }
    text[kAnsiRoom - 1] = 0;
    return true;
  }
};

struct Settings {
  const void* devmode;
  const void* second;
  bool Number(DM_FEATURE_ID id, DWORD* value) const {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
    if (type == DMT_TEXT || type == DMT_BLOCK) return false;
    DWORD v = 0;
    std::memcpy(&v, slot.b, length < 4 ? length : 4);
    *value = v;
    return true;
  }
  // A text feature as an aligned, terminated wide copy.
  bool Text(DM_FEATURE_ID id, WCHAR* out, size_t outChars) const {
    const uint8_t* address = nullptr;
    uint32_t size = 0;
    DM_VALUE_TYPE type = 0;
    if (DM_LookupFeature(id, &type, nullptr, nullptr, &size, devmode, second, &address, nullptr, nullptr) !=
            DMR_OK ||
        address == nullptr || type != DMT_TEXT) {
      return false;
    }
    std::memset(out, 0, outChars * sizeof(WCHAR));
    const size_t chars = size / 2 < outChars - 1 ? size / 2 : outChars - 1;
    std::memcpy(out, address, chars * sizeof(WCHAR));
    return true;
  }
};

size_t WideLength(const WCHAR* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

void Append(WCHAR* out, size_t room, const WCHAR* text) {
  if (text == nullptr) return;
  size_t at = WideLength(out);
  for (size_t i = 0; text[i] != 0 && at + 1 < room; ++i) out[at++] = text[i];
  out[at] = 0;
}

// Port and printer names: the caller's, or the spooler's for what it lacks.
void PrinterNames(const DOCMON_CONTEXT* context, Ansi* port, Ansi* printer) {
  LPCWSTR portName = context->portName;
  LPCWSTR printerName = context->printerName;
  BYTE* info = nullptr;
  if ((portName == nullptr || printerName == nullptr) && context->printer != nullptr) {
    DWORD needed = 0;
    GetPrinterW(context->printer, 5, nullptr, 0, &needed);
    if (needed >= sizeof(PRINTER_INFO_5W)) {
      info = static_cast<BYTE*>(GlobalAlloc(GPTR, needed));
      if (info != nullptr && GetPrinterW(context->printer, 5, info, needed, &needed)) {
        const auto* five = reinterpret_cast<const PRINTER_INFO_5W*>(info);
        if (portName == nullptr) portName = five->pPortName;
        if (printerName == nullptr) printerName = five->pPrinterName;
      }
    }
  }
  if (!port->Set(portName) || !printer->Set(printerName)) {
    port->text[0] = 0;
    printer->text[0] = 0;
  }
  if (info != nullptr) GlobalFree(info);
}

// The display name of the selected option of a feature, or empty.
void OptionName(const DOCMON_CONTEXT* context, const Settings& s, DM_FEATURE_ID id, WCHAR* out, size_t room) {
  out[0] = 0;
  DWORD value = 0;
  if (context->model == nullptr || !s.Number(id, &value)) return;
  LPWSTR name = nullptr;
  if (DDD_GetOptionName(context->model->mainReader, context->model->linkedReader, id, &value, &name) == DDD_OK) {
    Append(out, room, name);
  }
  UTIL_Free(name);
}

// The caption of a feature (its record's name), or empty.
void FeatureCaption(const DOCMON_CONTEXT* context, DM_FEATURE_ID id, WCHAR* out, size_t room) {
  out[0] = 0;
  if (context->model == nullptr) return;
  LPCWSTR name = nullptr;
  DDD_RECORD* record = nullptr;
  if (DDD_GetFeatureInfo(context->model, id, nullptr, nullptr, &name, &record, nullptr)) Append(out, room, name);
  DDD_FreeFeatureInfo(&record);
}

// The two fax texts from "<feature 1799>.cw", which the user interface
// wrote for this job: read once and deleted. Only a file in the driver's
// own temporary folder is opened.
bool ReadFaxTexts(const Settings& s, char (&a)[33], char (&b)[33]) {
  WCHAR path[MAX_PATH + 8] = {};
  if (!s.Text(kFaxFile, path, MAX_PATH)) return false;
  Append(path, MAX_PATH + 8, u".cw");
  if (!STORE_IsDriverTempFile(path)) return false;
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_SYSTEM | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BYTE bytes[64] = {};
  DWORD read = 0;
  const bool ok = ReadFile(file, bytes, sizeof(bytes), &read, nullptr) && read == sizeof(bytes);
  CloseHandle(file);
  if (!ok) return false;
  // Each text must end inside its 32 bytes.
  if (std::memchr(bytes, 0, 32) == nullptr || std::memchr(bytes + 32, 0, 32) == nullptr) return false;
  std::memcpy(a, bytes, 32);
  std::memcpy(b, bytes + 32, 32);
  a[32] = 0;
  b[32] = 0;
  return true;
}

}  // namespace

extern "C" HANDLE JOB_RegisterWithDocMon(const DOCMON_CONTEXT* context, LPSTR jobId) {
  if (context == nullptr || jobId == nullptr || context->devmode == nullptr) return nullptr;
  const Settings s{context->devmode, context->second};

  Ansi port;
  Ansi printer;
  PrinterNames(context, &port, &printer);

  // Owner: a name from the settings by feature 5127, else the user's.
  WCHAR ownerWide[260] = {};
  DWORD ownerKind = 0;
  s.Number(kOwnerKind, &ownerKind);
  if (ownerKind == 1 || ownerKind == 4) {
    s.Text(kOwnerText1, ownerWide, 260);
  } else if (ownerKind == 5 || ownerKind == 6) {
    s.Text(kOwnerText2, ownerWide, 260);
  } else if (context->userName != nullptr) {
    Append(ownerWide, 260, context->userName);
  } else {
    UTIL_GetUserName(ownerWide, 260);
  }
  Ansi owner;
  Ansi document;
  if (!owner.Set(ownerWide) || !document.Set(context->documentName)) return nullptr;

  DOCMON_REQUEST request{};
  request.portName = port.text;
  request.printerName = printer.text;
  request.ownerName = owner.text;
  request.documentName = document.text;

  DWORD jobType = 0;
  DWORD prepared = 0;
  s.Number(kJobType, &jobType);
  s.Number(kPreparedJob, &prepared);
  char faxA[33] = {};
  char faxB[33] = {};
  Ansi jobText;
  WCHAR text[512] = {};
  if (jobType == 5) {
    DWORD confirm = 0;
    s.Number(kFaxConfirm, &confirm);
    request.requestKind = DOCMON_REQUEST_FAX;
    request.jobKind = confirm == 1 ? 6 : 1;
    DOCMON_FAX_TEXTS* kept = context->faxTexts;
    if (kept != nullptr && kept->kept == 1) {
      std::memcpy(faxA, kept->first, sizeof faxA);
      std::memcpy(faxB, kept->second, sizeof faxB);
      faxA[32] = faxB[32] = 0;
    } else {
      if (!ReadFaxTexts(s, faxA, faxB)) return nullptr;
      if (kept != nullptr) {
        std::memcpy(kept->first, faxA, sizeof faxA);
        std::memcpy(kept->second, faxB, sizeof faxB);
        kept->kept = 1;
      }
    }
    request.faxTextA = faxA;
    request.faxTextB = faxB;
  } else {
    request.requestKind = DOCMON_REQUEST_PRINT;
    if (prepared == 1) {
      request.jobKind = 8;
      s.Text(kPreparedJobName, text, 512);
    } else {
      switch (jobType) {
        case 1:
          request.jobKind = 3;
          break;
        case 2:
          request.jobKind = 4;
          break;
        case 3:
          request.jobKind = 9;
          break;
        case 4:
          request.jobKind = 5;
          break;
        default:
          request.jobKind = 0;
          break;
      }
      if (request.jobKind == 9) {
        // The box's name, the separator text and the box text.
        FeatureCaption(context, kBoxFeature, text, 512);
        WCHAR separator[128] = {};
        if (context->resourceModule != nullptr) {
          LoadStringW(context->resourceModule, kBoxSeparatorString, separator, 128);
        }
        Append(text, 512, separator);
        WCHAR box[260] = {};
        s.Text(kBoxFeature, box, 260);
        Append(text, 512, box);
      } else {
        OptionName(context, s, kJobTypeName, text, 512);
        for (WCHAR* c = text; *c != 0; ++c) {
          if (*c == u'\r') {
            *c = 0;
            break;
          }
        }
      }
      if (request.jobKind == 5) {
        DWORD hour = 0;
        DWORD minute = 0;
        s.Number(kPrintHour, &hour);
        s.Number(kPrintMinute, &minute);
        request.hour = static_cast<BYTE>(hour);
        request.minute = static_cast<BYTE>(minute);
      }
    }
    DWORD flag = 0;
    s.Number(kFlagFeature, &flag);
    request.flag = flag != 0 ? 1 : 0;
    if (!jobText.Set(text)) return nullptr;
    request.jobText = jobText.text;
  }

  HANDLE client = nullptr;
  return JOB_DocMonRegisterJob(&client, jobId, &request) == DOCMON_OK ? client : nullptr;
}
