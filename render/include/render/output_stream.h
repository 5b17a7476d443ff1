// The output stream of a PDEV: every byte of a job leaves the graphics
// library through it.
//
// Small writes collect in a 2,048-byte buffer; the buffer goes to the sink
// when it would overflow and whenever the sink changes, a page record is
// written, a file is opened or closed, or the stream is closed. Writes
// larger than the free space bypass the buffer after a flush. Printer
// handles receive WritePrinter calls of at most 1,000,000 bytes each.
//
// Sinks (OUT_SINK_*): none, the printer handle of the job (or a RAW job the
// library opened itself), the page store of the spool file while a page is
// recorded, a plain file.
//
// Every function answers failure for a short or failed write; nothing is
// ever reported as written that did not reach the sink.
#pragma once

#include "render/spool_files.h"
#include "win/types.h"

#define OUT_BUFFER_SIZE 2048
// Largest piece handed to WritePrinter at once.
#define OUT_PRINTER_PIECE 1000000u

// Sink kinds.
#define OUT_SINK_NONE 0
#define OUT_SINK_PRINTER 1
#define OUT_SINK_PAGE_STORE 2
#define OUT_SINK_FILE 3
#define OUT_SINK_PRINTER_AND_FILE 4
#define OUT_SINK_FILE_ONLY 5

// OUT_OpenFile flags.
#define OUT_FILE_CREATE 1     // create always (else open always)
#define OUT_FILE_READ_ONLY 2  // read only (else read and write)

// Resource strings of the stream's messages.
#define OUT_IDS_FOLDER_FAILED 2  // a folder of a path cannot be created
#define OUT_IDS_FORM_FILE 4      // the form overlay file cannot be written
#define OUT_IDS_CAPTION 6

// GFX_CreateDirectories results.
#define OUT_DIRS_OK 0
#define OUT_DIRS_SKIP (-1)   // the user chose OK: go on without the file
#define OUT_DIRS_CANCEL (-2)  // the user cancelled: the job fails

struct OUTPUT_STREAM {
  SHORT sinkKind;            // OUT_SINK_*
  HANDLE sinkHandle;         // printer handle of kinds 1 and 4
  WORD firstPageIndex;       // index of the first page of the current recording
  WORD recordedPages;        // pages completed in the current recording
  ENTRY_TABLE pageDirectory; // SPOOL_PAGE_ENTRY_SIZE-byte entries
  DWORD bufferFill;          // bytes waiting in the buffer
  BYTE buffer[OUT_BUFFER_SIZE];
  SPOOL_TEMP_FILE spoolFile; // the spool file of the recording
  HMODULE resourceModule;    // for message texts
  HANDLE fileHandle;         // file of kinds 3 to 5; INVALID_HANDLE_VALUE otherwise
  DWORD fileMessage;         // resource string shown when the file cannot be written (0: none)
  ENTRY_TABLE pageIndex;     // SPOOL_PAGE_INDEX entries
  PAGE_STORE_READER reader;  // reading and writing position of the page store
  // Kept by the stream beyond the fields above:
  SHORT pageReturnKind;      // the sink a recorded page returns to
  WORD pageOpen;             // 1 while a page is recorded
  LONG rawJob;               // 1 when the sink handle is a RAW job the stream opened
  // The temporary-file record of separate jobs (GFX_OpenTempFileSink): the
  // file's name while it exists, empty otherwise. It lives with the stream
  // so that it moves with the output side when a PDEV is reset.
  WCHAR tempFile[MAX_PATH];
  // The driver key that file is listed under while it exists (empty when
  // not listed).
  WCHAR tempFileKey[SPOOL_KEY_NAME_MAX + 1];
};

struct PDEV;

extern "C" {

// ---- stream ----

// A new zero-filled stream: no sink, file handle invalid, file message 0,
// tables empty, spool file reset without clean-up. NULL without memory.
OUTPUT_STREAM* OUT_StreamCreate(HMODULE resourceModule);
// Closes the sink when a handle is set (a file sink is closed, a spool file
// deleted; a RAW job of the stream's own that nobody ended is aborted, not
// printed), frees the tables and the stream. NULL is ignored.
void OUT_StreamDestroy(OUTPUT_STREAM* stream);
// The sink becomes the given spooler handle (kind 1); the spool file is
// reset with the clean-up of leftover spool files; fill 0. -1 (sink 0) on
// a null handle.
int OUT_StreamOpenSpooler(OUTPUT_STREAM* stream, HANDLE printer);
// Opens a new RAW job on the printer of the handle (GFX_OpenRawJob) and
// makes it the sink (kind 1). -1 when the job cannot be opened: the stream
// then has no sink handle and later writes fail.
int OUT_StreamOpenRawJob(OUTPUT_STREAM* stream, HANDLE printer, LPCWSTR documentName);
// Writes n bytes; n, or -1 (no stream, no sink, bytes missing for n > 0, n
// above 0x7FFFFFFF, any failed or short write).
LONG OUT_StreamWrite(OUTPUT_STREAM* stream, DWORD n, const void* bytes);
// Writes the buffer to the sink. 0 or -1; the buffer is empty afterwards
// in every case.
int OUT_StreamFlush(OUTPUT_STREAM* stream);
// Flushes, then sets the kind (0 to 5). 0, or -1 when the flush failed (the
// kind is set anyway) or a kind is out of range (nothing changes).
int OUT_StreamSetSink(OUTPUT_STREAM* stream, SHORT kind);
// Sets the resource string shown when the file sink cannot be written.
void OUT_StreamSetFileMessage(OUTPUT_STREAM* stream, DWORD messageId);

// Opens path (create always for create = 1, else open always; read and
// write; no sharing), moves to its end (*outSize when given) and makes it
// the sink (kind 3). 0 or -1; a file whose end cannot be found is closed.
int OUT_StreamOpenFile(OUTPUT_STREAM* stream, LPCWSTR path, DWORD* outSize, int create);
// Makes a file the caller opened (read and write) the sink (kind 3), at its
// end. The file is the stream's from the call on: refused (a file sink is
// already there, its end cannot be found) it is closed at once. 0, or -1
// when refused or when flushing the previous sink failed (the file is then
// the sink all the same).
int OUT_StreamTakeFile(OUTPUT_STREAM* stream, HANDLE file);
// Flushes, reads the end position (*outSize), returns to kind 1 and closes
// the file. 0 or -1 (also when the flush failed; the file is closed anyway).
int OUT_StreamCloseFile(OUTPUT_STREAM* stream, DWORD* outSize);
// Only from kind 1: creates the file and makes it the sink (kind 3). 0 or -1.
int OUT_StreamRedirectToFile(OUTPUT_STREAM* stream, LPCWSTR path);
// Flushes, kind 1, closes the file. 0 or -1.
int OUT_StreamEndFile(OUTPUT_STREAM* stream);
// Closes a file sink (kind 3) or ends a printer-and-file sink (kind 4),
// flushes and forgets the sink handle (kind 0). A RAW job the stream opened
// is ended (GFX_CloseRawJob) rather than forgotten; the PDEV's own spooler
// handle is never closed. 0 or -1.
int OUT_StreamClose(OUTPUT_STREAM* stream);
// Flushes, ends the RAW job of the sink handle (GFX_CloseRawJob) and sets
// kind 0. 0 or -1 when any step failed.
int OUT_StreamEndRawJob(OUTPUT_STREAM* stream);

// ---- recording (page store) ----

// Starts a recording whose first page has index firstIndex: the page
// directory (entrySize bytes an entry, SPOOL_PAGE_ENTRY_SIZE) and the page
// index grow by step entries; the reader is reset; a new spool file is
// opened. 0 or -1 (then nothing is kept).
int OUT_StreamBeginRecording(OUTPUT_STREAM* stream, WORD firstIndex, WORD entrySize, WORD step);
// Ends the recording: frees both tables and deletes the spool file. 0 or -1
// (refused while a page is recorded).
int OUT_StreamEndRecording(OUTPUT_STREAM* stream);
// Begins recording page index (first index + recorded pages): its index
// entry becomes (written size, written size, none), the tables grow when
// needed, and the sink becomes the page store. 0 or -1.
int OUT_StreamBeginPage(OUTPUT_STREAM* stream, WORD index);
// Ends the recorded page: flushes, fills in its end and first record, the
// sink returns to the one in force at the page begin, and the recorded
// pages rise by one. 0 or -1.
int OUT_StreamEndPage(OUTPUT_STREAM* stream);
// Flushes the buffer into the page and appends a control record. 0 or -1.
int OUT_WritePageRecord(OUTPUT_STREAM* stream, WORD type, WORD n, const void* data);
// Starts reading the recorded page index. 0 or -1.
int OUT_StreamStartReading(OUTPUT_STREAM* stream, WORD index);
// Reads at most n raw bytes of the page, never past the next record. The
// count (0 at a record or the page end) or -1.
LONG OUT_StreamReadRaw(OUTPUT_STREAM* stream, DWORD n, void* buffer);
// Moves to the next record (header into *record when given). 0,
// STORE_PAGE_END at the end of the page (the reader is then idle), or -1.
int OUT_StreamNextRecord(OUTPUT_STREAM* stream, PAGE_STORE_RECORD* record);
// Reads n bytes of the current record's data. The count or -1.
LONG OUT_ReadPageData(OUTPUT_STREAM* stream, DWORD n, void* buffer);
// Stops reading (reader idle).
void OUT_StreamEndReading(OUTPUT_STREAM* stream);
// Page directory entry of page index (entry size bytes). 0 or -1 for a page
// outside the recording's table.
int OUT_StreamPutEntry(OUTPUT_STREAM* stream, WORD index, const void* entry);
int OUT_StreamGetEntry(OUTPUT_STREAM* stream, WORD index, void* entry);
// Page index entry of page index. 0 or -1.
int OUT_StreamGetPageIndex(OUTPUT_STREAM* stream, WORD index, SPOOL_PAGE_INDEX* entry);

// ---- printer handles and RAW jobs ----

// Passes n bytes to WritePrinter in pieces of at most 1,000,000 bytes. TRUE
// with *written = n when every piece was written whole; FALSE with
// *written = 0 when a piece fails or is short, or for a null handle. Zero
// bytes succeed.
BOOL GFX_WritePrinterPieces(HANDLE printer, const void* bytes, DWORD n, DWORD* written);
// Opens a RAW job on the printer of the handle (its name from GetPrinterW
// level 1): OpenPrinterW, StartDocPrinterW (documentName, no output file,
// "RAW"), StartPagePrinter. The new handle, or NULL (nothing left open).
HANDLE GFX_OpenRawJob(HANDLE printer, LPCWSTR documentName);
// EndPagePrinter, EndDocPrinter, ClosePrinter. 0, or -1 when any of them
// fails or for a null handle (the handle is closed in every case).
int GFX_CloseRawJob(HANDLE job);

// ---- files ----

// Opens path (OUT_FILE_* flags; no sharing; normal attributes).
// INVALID_HANDLE_VALUE on failure or a null path.
HANDLE OUT_OpenFile(LPCWSTR path, DWORD flags);
BOOL OUT_CloseFile(HANDLE file);
// TRUE with the count; FALSE (count 0) for a null buffer, an invalid handle
// or a failed call. n = 0 succeeds with nothing done.
BOOL OUT_ReadFile(HANDLE file, void* buffer, DWORD n, DWORD* count);
BOOL OUT_WriteFile(HANDLE file, const void* buffer, DWORD n, DWORD* count);
// From the beginning / from the end. The new position, -1 for an invalid
// handle or a failed move.
LONGLONG OUT_SeekFile(HANDLE file, LONGLONG offset);
LONGLONG OUT_SeekFileEnd(HANDLE file, LONGLONG offset);
// A unique new temporary file (created empty) in the driver's temporary
// folder, with the driver's default prefix; its path in buffer (MAX_PATH
// characters). TRUE, or FALSE with an empty buffer.
BOOL OUT_MakeTempName(LPWSTR buffer);
// Creates every missing folder of path ("\", "/" and code 165 separate; a
// network path's server and share and a drive are not created).
// OUT_DIRS_OK, or after a warning box OUT_DIRS_SKIP (OK) / OUT_DIRS_CANCEL.
int GFX_CreateDirectories(HMODULE resourceModule, LPCWSTR path);

// ---- PDEV wrappers ----

// The PDEV's stream (also clears the recording word). 0 or -1.
int GFX_CreateStream(PDEV* pdev);
void GFX_DestroyStream(PDEV* pdev);
// At document start: recording word 0, page colour table reset, the stream
// opened on the job's spooler handle. 0 or -1.
int GFX_OpenJobStream(PDEV* pdev);
// OUT_StreamClose when a sink handle is set. 0 or -1.
int GFX_CloseJobStream(PDEV* pdev);
// Writes job bytes; refused (-1) before output has begun. n or -1.
LONG GFX_WriteJobBytes(PDEV* pdev, DWORD n, const void* bytes);
// A new RAW job on the PDEV's printer as the stream's sink. 0 or -1.
int GFX_NewRawJob(PDEV* pdev, LPCWSTR documentName);
// Ends the output of one job: OUT_StreamClose on the PDEV's own printer
// handle, else OUT_StreamEndRawJob. 0 or -1.
int GFX_EndJobPart(PDEV* pdev);
// The stream into a new temporary file kept in the PDEV's temporary-file
// record. 0 or -1.
int GFX_OpenTempFileSink(PDEV* pdev);
// Ends the temporary file sink (back to kind 1). 0 or -1.
int GFX_CloseTempFileSink(PDEV* pdev);
// Deletes the temporary file (listed for a later clean-up when it cannot
// be deleted) and clears the record. 0 or -1.
int GFX_DeleteTempFile(PDEV* pdev);

}  // extern "C"
