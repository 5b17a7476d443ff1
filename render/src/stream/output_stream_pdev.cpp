// The PDEV's side of the output stream: creating it, opening it on the
// job's spooler handle at document start, RAW job parts, and the temporary
// file of separate jobs.
#include <cstring>

#include "core/ddd_model.h"
#include "core/util.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "render/spool_files.h"
#include "win/file.h"
#include "win/heap.h"

namespace {

// The driver key of this document's description (header text 30), or the
// initial name when the description has none.
void TakeDriverKeyName(PDEV* pdev) {
  DDD_READER* reader = pdev->mainReader ? pdev->mainReader : (pdev->model ? pdev->model->mainReader : nullptr);
  LPWSTR text = nullptr;
  if (!reader || DDD_GetPathText(reader, DDD_PATH_MODEL_KEY, &text) != DDD_OK) text = nullptr;
  SPOOL_SetKeyName(text);
  if (text) GlobalFree(text);
}

}  // namespace

extern "C" {

int GFX_CreateStream(PDEV* pdev) {
  if (!pdev) return -1;
  pdev->jobState.recording = 0;
  if (pdev->stream) GFX_DestroyStream(pdev);
  pdev->stream = OUT_StreamCreate(UTIL_GetResourceModule());
  return pdev->stream ? 0 : -1;
}

void GFX_DestroyStream(PDEV* pdev) {
  if (!pdev || !pdev->stream) return;
  GFX_DeleteTempFile(pdev);
  OUT_StreamDestroy(pdev->stream);
  pdev->stream = nullptr;
}

int GFX_OpenJobStream(PDEV* pdev) {
  if (!pdev || !pdev->stream) return -1;
  pdev->jobState.recording = 0;
  std::memset(&pdev->jobState.colorTable, 0, sizeof pdev->jobState.colorTable);
  // The key name first, so that the clean-up of leftover spool files that
  // opening the stream runs works on this description's list.
  TakeDriverKeyName(pdev);
  return OUT_StreamOpenSpooler(pdev->stream, pdev->printer);
}

int GFX_CloseJobStream(PDEV* pdev) {
  if (!pdev || !pdev->stream) return -1;
  if (!pdev->stream->sinkHandle) return 0;
  return OUT_StreamClose(pdev->stream);
}

LONG GFX_WriteJobBytes(PDEV* pdev, DWORD n, const void* bytes) {
  if (!pdev || !pdev->stream) return -1;
  if (!(pdev->jobState.state & JPS_OUTPUT_BEGUN)) return -1;
  return OUT_StreamWrite(pdev->stream, n, bytes);
}

int GFX_NewRawJob(PDEV* pdev, LPCWSTR documentName) {
  if (!pdev || !pdev->stream) return -1;
  return OUT_StreamOpenRawJob(pdev->stream, pdev->printer, documentName);
}

int GFX_EndJobPart(PDEV* pdev) {
  if (!pdev || !pdev->stream) return -1;
  if (pdev->stream->sinkHandle == pdev->printer && !pdev->stream->rawJob) return OUT_StreamClose(pdev->stream);
  return OUT_StreamEndRawJob(pdev->stream);
}

int GFX_OpenTempFileSink(PDEV* pdev) {
  if (!pdev || !pdev->stream) return -1;
  OUTPUT_STREAM* stream = pdev->stream;
  if (stream->tempFile[0]) GFX_DeleteTempFile(pdev);
  // Listed from before it exists to its deletion: a print killed meanwhile
  // leaves it to the next document start's clean-up.
  WCHAR name[MAX_PATH] = {};
  HANDLE file = SPOOL_CreateListedFile(name, stream->tempFileKey);
  if (file == INVALID_HANDLE_VALUE) return -1;
  if (OUT_StreamTakeFile(stream, file) != 0) {
    // Refused (and closed), or taken after a failed flush of the printer
    // sink: either way no job goes on with it.
    if (stream->fileHandle == file) OUT_StreamEndFile(stream);
    SPOOL_DeleteListedFile(name, stream->tempFileKey);
    stream->tempFileKey[0] = 0;
    return -1;
  }
  std::memcpy(stream->tempFile, name, sizeof name);
  return 0;
}

int GFX_CloseTempFileSink(PDEV* pdev) {
  if (!pdev || !pdev->stream) return -1;
  return OUT_StreamEndFile(pdev->stream);
}

int GFX_DeleteTempFile(PDEV* pdev) {
  if (!pdev || !pdev->stream) return -1;
  OUTPUT_STREAM* stream = pdev->stream;
  if (!stream->tempFile[0]) return 0;
  // Still the sink (a job that failed while writing it): closed first, or
  // it could not be deleted.
  if (stream->fileHandle && stream->fileHandle != INVALID_HANDLE_VALUE) OUT_StreamEndFile(stream);
  const int result = SPOOL_DeleteListedFile(stream->tempFile, stream->tempFileKey);
  stream->tempFile[0] = 0;
  stream->tempFileKey[0] = 0;
  return result;
}

}  // extern "C"
