// The job's registration with the document monitor (made when its header
// is written, run once the job has been handed to the spooler) and the
// files a direct-fax job is given by its settings.
#include <cstring>

#include "core/docmon.h"
#include "core/driver_temp.h"
#include "render/fax.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/error.h"
#include "win/file.h"

namespace {

enum : DM_FEATURE_ID {
  kDocMonJob = 8201,
  kDocMonRegister = 1321,
  kOneTimeFile = 375,
  kFaxDataFile = 1799,
};

// A text setting as a NUL-terminated wide text of at most `chars`
// characters with the terminator; false when it is unset or empty.
bool TextSetting(const PDEV* pdev, DM_FEATURE_ID id, WCHAR* out, size_t chars) {
  out[0] = 0;
  const WCHAR* text = static_cast<const WCHAR*>(GFX_GetSettingText(pdev, id));
  if (text == nullptr) return false;
  size_t n = 0;
  while (n + 1 < chars && text[n] != 0) {
    out[n] = text[n];
    ++n;
  }
  // A name cut at the buffer's end would name another file.
  if (text[n] != 0) n = 0;
  out[n] = 0;
  return n > 0;
}

}  // namespace

extern "C" {

BOOL GFX_RegisterDocMon(PDEV* pdev, char* jobId) {
  if (pdev == nullptr || jobId == nullptr) return FALSE;
  jobId[0] = 0;
  if (GFX_GetSettingWord(pdev, kDocMonJob) == 0 || GFX_GetSettingWord(pdev, kDocMonRegister) == 0) return FALSE;
  if (!JOB_IsDocMonAvailable()) return FALSE;
  // Only the registration of the job being written is run at its end.
  GFX_ReleaseDocMon(pdev);
  DOCMON_CONTEXT context{};
  context.resourceModule = pdev->stream != nullptr ? pdev->stream->resourceModule : nullptr;
  context.printer = pdev->printer;
  context.model = pdev->model;
  context.devmode = pdev->devmode;
  context.second = pdev->second;
  context.documentName = pdev->layout.documentName;
  context.registrationNumber = 1;
  // One job per fax destination registers each destination's job: the
  // fax texts, read once, serve them all.
  context.faxTexts = &pdev->docMonFaxTexts;
  char id[DOCMON_JOB_ID_BYTES] = {};
  HANDLE client = JOB_RegisterWithDocMon(&context, id);
  if (client == nullptr) return FALSE;
  id[DOCMON_JOB_ID_BYTES - 1] = 0;
  std::memcpy(jobId, id, DOCMON_JOB_ID_BYTES);
  pdev->docMonitor = client;
  return TRUE;
}

int GFX_RunDocMon(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  HANDLE client = pdev->docMonitor;
  if (client == nullptr) return 0;
  pdev->docMonitor = nullptr;
  return JOB_ExecDocMon(client) == DOCMON_OK ? 0 : -1;
}

void GFX_ReleaseDocMon(PDEV* pdev) {
  if (pdev == nullptr || pdev->docMonitor == nullptr) return;
  JOB_ReleaseDocMon(pdev->docMonitor);
  pdev->docMonitor = nullptr;
}

int GFX_DeleteOneTimeFile(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  WCHAR path[MAX_PATH + 1];
  if (!TextSetting(pdev, kOneTimeFile, path, sizeof path / sizeof path[0])) return 0;
  // The name comes with the job's settings: nothing outside the driver's
  // own temporary folder is deleted on its word.
  if (!STORE_IsDriverTempFile(path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  if (DeleteFileW(path)) return 0;
  const DWORD error = GetLastError();
  // Deleted already (by the header of the job's last destination).
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : -1;
}

BOOL GFX_FaxFileOpens(PDEV* pdev) {
  if (pdev == nullptr) return FALSE;
  WCHAR path[MAX_PATH + 1];
  if (!TextSetting(pdev, kFaxDataFile, path, sizeof path / sizeof path[0])) return FALSE;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  CloseHandle(file);
  return TRUE;
}

}  // extern "C"
