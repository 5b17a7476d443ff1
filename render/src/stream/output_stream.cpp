// The output stream: the 2,048-byte buffer, its sinks (printer handle, page
// store, file), the printer writes in pieces and the RAW jobs the library
// opens itself.
#include "render/output_stream.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "output_stream_internal.h"
#include "win/file.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

bool ValidKind(SHORT kind) { return kind >= OUT_SINK_NONE && kind <= OUT_SINK_FILE_ONLY; }

bool HasFileSink(const OUTPUT_STREAM* stream) {
  return stream->fileHandle && stream->fileHandle != INVALID_HANDLE_VALUE;
}

bool WritesPrinter(SHORT kind) { return kind == OUT_SINK_PRINTER || kind == OUT_SINK_PRINTER_AND_FILE; }

bool WritesFile(SHORT kind) {
  return kind == OUT_SINK_FILE || kind == OUT_SINK_PRINTER_AND_FILE || kind == OUT_SINK_FILE_ONLY;
}

// Writes every byte to the file sink. A write that leaves bytes unwritten
// asks the user (the stream's file message); OK writes the missing bytes
// again, Cancel fails the write.
bool WriteFileSink(OUTPUT_STREAM* stream, const BYTE* bytes, DWORD n) try {
  if (!HasFileSink(stream)) return false;
  DWORD total = 0;
  std::u16string caption;
  std::u16string text;
  bool textsLoaded = false;
  while (total < n) {
    DWORD written = 0;
    const BOOL ok = render_internal::WriteFileThrough(stream->fileHandle, bytes + total, n - total, &written);
    if (written > n - total) written = n - total;
    total += written;
    if (ok && total == n) break;
    if (!textsLoaded) {
      caption = render_internal::LoadText(stream->resourceModule, OUT_IDS_CAPTION, 32);
      if (caption.empty()) caption = u"Error";
      text = stream->fileMessage ? render_internal::LoadText(stream->resourceModule, stream->fileMessage, 512)
                                 : std::u16string();
      if (text.empty()) {
        text = u"Unable to write to the file. \n\nClick \"OK\" to try again or \n\"Cancel\" to stop printing.";
      }
      textsLoaded = true;
    }
    if (MessageBoxW(render_internal::ActiveWindow(), text.c_str(), caption.c_str(),
                    MB_ICONINFORMATION | MB_OKCANCEL | MB_SETFOREGROUND) != IDOK) {
      return false;
    }
  }
  return true;
} catch (...) {
  return false;  // the texts of the box cannot be had: the write fails at once
}

// Appends to the page store: at the spool file's written size, whatever
// the file position was left at by a read.
bool WritePageStore(OUTPUT_STREAM* stream, const BYTE* bytes, DWORD n) {
  SPOOL_TEMP_FILE* file = &stream->spoolFile;
  if (OUT_SeekTempFile(file, SPOOL_Size(file)) < 0) return false;
  return OUT_WriteTempFile(file, bytes, n) == static_cast<LONG>(n);
}

// Writes n bytes to the sink of the stream's kind.
bool WriteToSink(OUTPUT_STREAM* stream, const BYTE* bytes, DWORD n) {
  const SHORT kind = stream->sinkKind;
  if (kind == OUT_SINK_PAGE_STORE) return WritePageStore(stream, bytes, n);
  bool ok = true;
  if (WritesPrinter(kind)) {
    DWORD written = 0;
    ok = GFX_WritePrinterPieces(stream->sinkHandle, bytes, n, &written) && written == n;
  }
  if (ok && WritesFile(kind)) ok = WriteFileSink(stream, bytes, n);
  return ok;
}

// Flush, then close the file sink and forget it; the kind returns to 1.
int CloseFileSink(OUTPUT_STREAM* stream, DWORD* outSize) {
  if (outSize) *outSize = 0;
  if (!stream || !HasFileSink(stream)) return -1;
  int result = OUT_StreamFlush(stream);
  const LONGLONG end = OUT_SeekFileEnd(stream->fileHandle, 0);
  if (end < 0 || end > 0xFFFFFFFFll) {
    result = -1;
  } else if (outSize) {
    *outSize = static_cast<DWORD>(end);
  }
  stream->sinkKind = OUT_SINK_PRINTER;
  if (!OUT_CloseFile(stream->fileHandle)) result = -1;
  stream->fileHandle = INVALID_HANDLE_VALUE;
  return result;
}

// Makes an open file the sink (kind 3), at its end. The file is closed when
// its end cannot be found.
int TakeFileSink(OUTPUT_STREAM* stream, HANDLE file, DWORD* outSize) {
  // Bytes for the previous sink leave before the file takes over.
  const int flushed = stream->sinkKind != OUT_SINK_NONE ? OUT_StreamFlush(stream) : 0;
  const LONGLONG end = OUT_SeekFileEnd(file, 0);
  if (end < 0 || end > 0xFFFFFFFFll) {
    OUT_CloseFile(file);
    return -1;
  }
  if (outSize) *outSize = static_cast<DWORD>(end);
  stream->fileHandle = file;
  stream->sinkKind = OUT_SINK_FILE;
  stream->bufferFill = 0;
  return flushed;
}

int OpenFileSink(OUTPUT_STREAM* stream, LPCWSTR path, DWORD* outSize, int create) {
  if (outSize) *outSize = 0;
  if (!stream || !path || !path[0] || HasFileSink(stream)) return -1;
  HANDLE file = OUT_OpenFile(path, create == 1 ? OUT_FILE_CREATE : 0);
  if (file == INVALID_HANDLE_VALUE) return -1;
  return TakeFileSink(stream, file, outSize);
}

void ResetRecording(OUTPUT_STREAM* stream) {
  TABLE_Free(&stream->pageDirectory);
  TABLE_Free(&stream->pageIndex);
  STORE_EndRead(&stream->reader);
  stream->firstPageIndex = 0;
  stream->recordedPages = 0;
  stream->pageOpen = 0;
}

bool Recording(const OUTPUT_STREAM* stream) {
  return stream && stream->pageIndex.entries && stream->pageDirectory.entries &&
         SPOOL_IsOpen(&stream->spoolFile) == 1;
}

// Table slot of page index, or -1 outside the recording.
int Slot(const OUTPUT_STREAM* stream, WORD index) {
  if (index < stream->firstPageIndex) return -1;
  return index - stream->firstPageIndex;
}

}  // namespace

extern "C" {

// ---- printer handles and RAW jobs ----

BOOL GFX_WritePrinterPieces(HANDLE printer, const void* bytes, DWORD n, DWORD* written) {
  if (written) *written = 0;
  if (!printer) return FALSE;
  if (n == 0) return TRUE;
  if (!bytes) return FALSE;
  BYTE* p = static_cast<BYTE*>(const_cast<void*>(bytes));
  DWORD total = 0;
  while (total < n) {
    const DWORD piece = n - total > OUT_PRINTER_PIECE ? OUT_PRINTER_PIECE : n - total;
    DWORD done = 0;
    if (!WritePrinter(printer, p + total, piece, &done) || done != piece) return FALSE;
    total += piece;
  }
  if (written) *written = total;
  return TRUE;
}

HANDLE GFX_OpenRawJob(HANDLE printer, LPCWSTR documentName) try {
  if (!printer) return nullptr;
  // The printer's name, from which a second handle of our own is opened.
  DWORD needed = 0;
  GetPrinterW(printer, 1, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_1W)) return nullptr;
  std::vector<BYTE> info(needed);
  if (!GetPrinterW(printer, 1, info.data(), needed, &needed)) return nullptr;
  const PRINTER_INFO_1W* p1 = reinterpret_cast<const PRINTER_INFO_1W*>(info.data());
  if (!p1->pName || !p1->pName[0]) return nullptr;
  std::u16string name(p1->pName);
  std::u16string document = documentName ? std::u16string(documentName) : std::u16string();

  HANDLE job = nullptr;
  if (!OpenPrinterW(&name[0], &job, nullptr) || !job) return nullptr;
  DOC_INFO_1W doc = {};
  doc.pDocName = documentName ? &document[0] : nullptr;
  doc.pOutputFile = nullptr;
  doc.pDatatype = const_cast<LPWSTR>(u"RAW");
  if (StartDocPrinterW(job, 1, reinterpret_cast<LPBYTE>(&doc)) == 0) {
    ClosePrinter(job);
    return nullptr;
  }
  if (!StartPagePrinter(job)) {
    AbortPrinter(job);
    ClosePrinter(job);
    return nullptr;
  }
  return job;
} catch (...) {
  return nullptr;  // nothing is open yet when memory runs short
}

int GFX_CloseRawJob(HANDLE job) {
  if (!job) return -1;
  int result = 0;
  if (!EndPagePrinter(job)) result = -1;
  if (!EndDocPrinter(job)) result = -1;
  if (!ClosePrinter(job)) result = -1;
  return result;
}

// ---- stream ----

OUTPUT_STREAM* OUT_StreamCreate(HMODULE resourceModule) {
  OUTPUT_STREAM* stream = static_cast<OUTPUT_STREAM*>(std::calloc(1, sizeof(OUTPUT_STREAM)));
  if (!stream) return nullptr;
  stream->sinkKind = OUT_SINK_NONE;
  stream->resourceModule = resourceModule;
  stream->fileHandle = INVALID_HANDLE_VALUE;
  stream->fileMessage = 0;
  TABLE_Init(&stream->pageDirectory);
  TABLE_Init(&stream->pageIndex);
  STORE_EndRead(&stream->reader);
  SPOOL_Reset(&stream->spoolFile, 0, resourceModule);
  return stream;
}

void OUT_StreamDestroy(OUTPUT_STREAM* stream) {
  if (!stream) return;
  if (stream->rawJob && stream->sinkHandle) {
    // A RAW job nobody ended is incomplete: it is dropped, not printed.
    AbortPrinter(stream->sinkHandle);
    ClosePrinter(stream->sinkHandle);
    stream->sinkHandle = nullptr;
    stream->rawJob = 0;
    stream->sinkKind = OUT_SINK_NONE;
  }
  if (stream->sinkHandle || HasFileSink(stream)) OUT_StreamClose(stream);
  if (HasFileSink(stream)) OUT_CloseFile(stream->fileHandle);
  ResetRecording(stream);
  if (SPOOL_IsOpen(&stream->spoolFile) == 1 || stream->spoolFile.fileName[0]) SPOOL_Delete(&stream->spoolFile);
  std::free(stream);
}

int OUT_StreamOpenSpooler(OUTPUT_STREAM* stream, HANDLE printer) {
  if (!stream) return -1;
  if (!printer) {
    stream->sinkKind = OUT_SINK_NONE;
    stream->sinkHandle = nullptr;
    stream->rawJob = 0;
    return -1;
  }
  stream->sinkHandle = printer;
  stream->sinkKind = OUT_SINK_PRINTER;
  stream->rawJob = 0;
  if (SPOOL_IsOpen(&stream->spoolFile) == 1 || stream->spoolFile.fileName[0]) SPOOL_Delete(&stream->spoolFile);
  SPOOL_Reset(&stream->spoolFile, 1, stream->resourceModule);
  stream->bufferFill = 0;
  return 0;
}

int OUT_StreamOpenRawJob(OUTPUT_STREAM* stream, HANDLE printer, LPCWSTR documentName) {
  if (!stream) return -1;
  int result = 0;
  if (stream->sinkKind != OUT_SINK_NONE && stream->bufferFill) result = OUT_StreamFlush(stream);
  HANDLE job = GFX_OpenRawJob(printer, documentName);
  stream->bufferFill = 0;
  if (!job) {
    // No sink at all, so that every later write fails at once instead of
    // collecting in the buffer.
    stream->sinkHandle = nullptr;
    stream->sinkKind = OUT_SINK_NONE;
    stream->rawJob = 0;
    return -1;
  }
  stream->sinkHandle = job;
  stream->sinkKind = OUT_SINK_PRINTER;
  stream->rawJob = 1;
  return result;
}

LONG OUT_StreamWrite(OUTPUT_STREAM* stream, DWORD n, const void* bytes) {
  if (!stream || stream->sinkKind == OUT_SINK_NONE) return -1;
  if (n == 0) return 0;
  if (!bytes || n > 0x7FFFFFFFu) return -1;
  if (stream->bufferFill + n <= OUT_BUFFER_SIZE) {
    std::memcpy(stream->buffer + stream->bufferFill, bytes, n);
    stream->bufferFill += n;
    return static_cast<LONG>(n);
  }
  // A write that does not fit goes straight to the sink after the buffer:
  // large image and font data are not copied twice. After a failed flush
  // nothing more is written, so the sink never receives bytes out of order.
  if (OUT_StreamFlush(stream) != 0) return -1;
  return WriteToSink(stream, static_cast<const BYTE*>(bytes), n) ? static_cast<LONG>(n) : -1;
}

int OUT_StreamFlush(OUTPUT_STREAM* stream) {
  if (!stream) return -1;
  if (stream->sinkKind == OUT_SINK_NONE) {
    stream->bufferFill = 0;
    return -1;
  }
  if (stream->bufferFill == 0) return 0;
  const DWORD fill = stream->bufferFill;
  // The buffer is empty afterwards also when the write failed: data may be
  // lost then, but the stream stays usable and the failure is reported.
  stream->bufferFill = 0;
  return WriteToSink(stream, stream->buffer, fill) ? 0 : -1;
}

int OUT_StreamSetSink(OUTPUT_STREAM* stream, SHORT kind) {
  if (!stream || !ValidKind(kind) || !ValidKind(stream->sinkKind)) return -1;
  const int flushed = stream->sinkKind != OUT_SINK_NONE ? OUT_StreamFlush(stream) : 0;
  stream->bufferFill = 0;
  stream->sinkKind = kind;
  return flushed;
}

void OUT_StreamSetFileMessage(OUTPUT_STREAM* stream, DWORD messageId) {
  if (stream) stream->fileMessage = messageId;
}

int OUT_StreamOpenFile(OUTPUT_STREAM* stream, LPCWSTR path, DWORD* outSize, int create) {
  return OpenFileSink(stream, path, outSize, create);
}

int OUT_StreamTakeFile(OUTPUT_STREAM* stream, HANDLE file) {
  if (!file || file == INVALID_HANDLE_VALUE) return -1;
  if (!stream || HasFileSink(stream)) {
    OUT_CloseFile(file);
    return -1;
  }
  return TakeFileSink(stream, file, nullptr);
}

int OUT_StreamCloseFile(OUTPUT_STREAM* stream, DWORD* outSize) { return CloseFileSink(stream, outSize); }

int OUT_StreamRedirectToFile(OUTPUT_STREAM* stream, LPCWSTR path) {
  if (!stream || stream->sinkKind != OUT_SINK_PRINTER) return -1;
  return OpenFileSink(stream, path, nullptr, 1);
}

int OUT_StreamEndFile(OUTPUT_STREAM* stream) { return CloseFileSink(stream, nullptr); }

int OUT_StreamClose(OUTPUT_STREAM* stream) {
  if (!stream) return -1;
  int result = 0;
  // A file sink (or the file part of a printer-and-file sink) is closed
  // first; what is left in the buffer then goes to the printer handle.
  if ((stream->sinkKind == OUT_SINK_FILE || stream->sinkKind == OUT_SINK_PRINTER_AND_FILE) && HasFileSink(stream)) {
    result |= CloseFileSink(stream, nullptr);
  }
  if (stream->sinkKind != OUT_SINK_NONE) result |= OUT_StreamFlush(stream);
  if (stream->rawJob && stream->sinkHandle) {
    // A RAW job of our own is ended, never just forgotten: its handle would
    // stay open and the job never reach the printer.
    result |= GFX_CloseRawJob(stream->sinkHandle);
  }
  stream->sinkHandle = nullptr;
  stream->rawJob = 0;
  stream->sinkKind = OUT_SINK_NONE;
  stream->bufferFill = 0;
  return result ? -1 : 0;
}

int OUT_StreamEndRawJob(OUTPUT_STREAM* stream) {
  if (!stream) return -1;
  int result = OUT_StreamFlush(stream);
  if (GFX_CloseRawJob(stream->sinkHandle) != 0) result = -1;
  stream->sinkHandle = nullptr;
  stream->rawJob = 0;
  stream->sinkKind = OUT_SINK_NONE;
  stream->bufferFill = 0;
  return result;
}

// ---- recording ----

int OUT_StreamBeginRecording(OUTPUT_STREAM* stream, WORD firstIndex, WORD entrySize, WORD step) {
  if (!stream || stream->pageOpen) return -1;
  ResetRecording(stream);
  if (SPOOL_IsOpen(&stream->spoolFile) == 1 || stream->spoolFile.fileName[0]) SPOOL_Delete(&stream->spoolFile);
  if (TABLE_Create(&stream->pageDirectory, entrySize, step) != 0 ||
      TABLE_Create(&stream->pageIndex, sizeof(SPOOL_PAGE_INDEX), step) != 0 ||
      SPOOL_Open(&stream->spoolFile) != 0) {
    ResetRecording(stream);
    return -1;
  }
  stream->firstPageIndex = firstIndex;
  stream->recordedPages = 0;
  return 0;
}

int OUT_StreamEndRecording(OUTPUT_STREAM* stream) {
  if (!stream || stream->pageOpen) return -1;
  ResetRecording(stream);
  return SPOOL_Delete(&stream->spoolFile);
}

int OUT_StreamBeginPage(OUTPUT_STREAM* stream, WORD index) {
  if (!Recording(stream) || stream->pageOpen || stream->reader.state != STORE_IDLE) return -1;
  if (static_cast<DWORD>(stream->firstPageIndex) + stream->recordedPages != index) return -1;
  const WORD slot = stream->recordedPages;
  while (slot >= TABLE_Capacity(&stream->pageIndex)) {
    if (TABLE_Grow(&stream->pageIndex) != 0) return -1;
  }
  while (slot >= TABLE_Capacity(&stream->pageDirectory)) {
    if (TABLE_Grow(&stream->pageDirectory) != 0) return -1;
  }
  // What the job wrote so far goes to the job, not into the page.
  const int flushed = stream->sinkKind != OUT_SINK_NONE ? OUT_StreamFlush(stream) : 0;
  if (STORE_BeginWritePage(&stream->reader, &stream->spoolFile) != 0) return -1;
  const DWORD size = SPOOL_Size(&stream->spoolFile);
  SPOOL_PAGE_INDEX entry = {size, size, SPOOL_NO_RECORD};
  TABLE_Put(&stream->pageIndex, slot, &entry);
  TABLE_Clear(&stream->pageDirectory, slot, 0);
  stream->pageReturnKind = stream->sinkKind;
  stream->sinkKind = OUT_SINK_PAGE_STORE;
  stream->bufferFill = 0;
  stream->pageOpen = 1;
  return flushed;
}

int OUT_StreamEndPage(OUTPUT_STREAM* stream) {
  if (!stream || !stream->pageOpen) return -1;
  int result = OUT_StreamFlush(stream);
  DWORD firstRecord = SPOOL_NO_RECORD;
  if (STORE_EndWritePage(&stream->reader, &stream->spoolFile, &firstRecord) != 0) result = -1;
  const WORD slot = stream->recordedPages;
  SPOOL_PAGE_INDEX entry = {};
  if (TABLE_Get(&stream->pageIndex, slot, &entry) != 0) result = -1;
  entry.end = SPOOL_Size(&stream->spoolFile);
  entry.firstRecord = firstRecord;
  if (TABLE_Put(&stream->pageIndex, slot, &entry) != 0) result = -1;
  stream->sinkKind = stream->pageReturnKind;
  stream->bufferFill = 0;
  stream->pageOpen = 0;
  ++stream->recordedPages;
  return result;
}

int OUT_WritePageRecord(OUTPUT_STREAM* stream, WORD type, WORD n, const void* data) {
  if (!stream || !stream->pageOpen || stream->sinkKind != OUT_SINK_PAGE_STORE) return -1;
  // The raw bytes written so far precede the record.
  if (OUT_StreamFlush(stream) != 0) return -1;
  return STORE_WriteRecord(&stream->reader, &stream->spoolFile, type, n, data);
}

int OUT_StreamStartReading(OUTPUT_STREAM* stream, WORD index) {
  if (!Recording(stream)) return -1;
  const int slot = Slot(stream, index);
  if (slot < 0 || slot >= stream->recordedPages) return -1;
  SPOOL_PAGE_INDEX entry = {};
  if (TABLE_Get(&stream->pageIndex, static_cast<WORD>(slot), &entry) != 0) return -1;
  return STORE_BeginReadPage(&stream->reader, &stream->spoolFile, &entry);
}

LONG OUT_StreamReadRaw(OUTPUT_STREAM* stream, DWORD n, void* buffer) {
  if (!stream) return -1;
  return STORE_ReadRaw(&stream->reader, &stream->spoolFile, buffer, n);
}

int OUT_StreamNextRecord(OUTPUT_STREAM* stream, PAGE_STORE_RECORD* record) {
  if (!stream) return -1;
  const int result = STORE_NextRecord(&stream->reader, &stream->spoolFile, record);
  if (result == STORE_PAGE_END) STORE_EndRead(&stream->reader);
  return result;
}

LONG OUT_ReadPageData(OUTPUT_STREAM* stream, DWORD n, void* buffer) {
  if (!stream) return -1;
  return STORE_ReadData(&stream->reader, &stream->spoolFile, buffer, n);
}

void OUT_StreamEndReading(OUTPUT_STREAM* stream) {
  if (stream) STORE_EndRead(&stream->reader);
}

int OUT_StreamPutEntry(OUTPUT_STREAM* stream, WORD index, const void* entry) {
  if (!stream) return -1;
  const int slot = Slot(stream, index);
  if (slot < 0) return -1;
  return TABLE_Put(&stream->pageDirectory, static_cast<WORD>(slot), entry);
}

int OUT_StreamGetEntry(OUTPUT_STREAM* stream, WORD index, void* entry) {
  if (!stream) return -1;
  const int slot = Slot(stream, index);
  if (slot < 0) return -1;
  return TABLE_Get(&stream->pageDirectory, static_cast<WORD>(slot), entry);
}

int OUT_StreamGetPageIndex(OUTPUT_STREAM* stream, WORD index, SPOOL_PAGE_INDEX* entry) {
  if (!stream || !entry) return -1;
  const int slot = Slot(stream, index);
  if (slot < 0 || slot > stream->recordedPages) return -1;
  return TABLE_Get(&stream->pageIndex, static_cast<WORD>(slot), entry);
}

}  // extern "C"
