// Spool files, their machine-wide registry list, growable entry tables and
// the page store.
//
// Recorded pages are kept in a temporary spool file (the page store). While a
// spool file exists it is listed in the registry below the machine-wide
// driver key, so that a later document start deletes what a failed job left
// behind. The clean-up only ever deletes files of the driver's own temporary
// folder ("<temp>\pcldrv\") whose names carry the driver's own prefix; an
// entry that names any other path is dropped without touching that path.
//
// Sizes and offsets in a spool file are unsigned 32-bit: a write that would
// carry the file past 0xFFFFFFFF bytes fails.
//
// All byte layouts are little-endian.
#pragma once

#include "win/types.h"

// ---- spool file ----

// Initial machine-wide driver key (below HKEY_LOCAL_MACHINE).
#define SPOOL_DEFAULT_KEY_NAME u"Software\\Oskam Vantrel\\QZ KRT Printer Driver\\"
// Longest driver key name, without the terminator.
#define SPOOL_KEY_NAME_MAX 127
// Sub key of the driver key that lists the spool files.
#define SPOOL_LIST_KEY u"TempFile\\"
// Longest sub key name of a listed file, with the terminator.
#define SPOOL_SUBKEY_MAX 264

struct SPOOL_TEMP_FILE {
  HMODULE resourceModule;  // for the disk-full message
  HANDLE file;             // INVALID_HANDLE_VALUE when no file is open
  WCHAR fileName[MAX_PATH];  // empty when none
  DWORD writtenSize;       // high-water mark of everything written
  DWORD position;          // current position
  LONG usable;             // 1 after a successful open; 0 after the user cancelled a failed write
  // The driver key the file was listed under (empty when not listed), so
  // that a key name changed by another document start meanwhile does not
  // leave the entry behind.
  WCHAR listedKey[SPOOL_KEY_NAME_MAX + 1];
};

// ---- growable entry table (page directory, page index) ----

struct ENTRY_TABLE {
  WORD capacity;   // entries allocated
  WORD entrySize;  // bytes per entry
  WORD step;       // entries added per growth
  BYTE* entries;   // capacity * entrySize bytes, zero-filled when allocated
};

// ---- page store formats ----

// Page index entry: one per recorded page (12 bytes).
#define SPOOL_NO_RECORD 0xFFFFFFFFu
struct SPOOL_PAGE_INDEX {
  DWORD start;        // first byte of the page in the spool file
  DWORD end;          // one past its last byte
  DWORD firstRecord;  // offset of the page's first control record, SPOOL_NO_RECORD when none
};
static_assert(sizeof(SPOOL_PAGE_INDEX) == 12, "page index entries are 12 bytes");

// Page directory entry: one per recorded page (116 bytes).
#define SPOOL_PAGE_ENTRY_SIZE 116
struct SPOOL_PAGE_ENTRY {
  BYTE sheetPaper[32];   // the sheet paper record of the page (SHEET_SETUP)
  DWORD landscape;       // landscape flag of the sheet
  BYTE colorTable[76];   // the page colour table
  LONG colorClass;       // the page colour class
};
static_assert(sizeof(SPOOL_PAGE_ENTRY) == SPOOL_PAGE_ENTRY_SIZE, "page directory entries are 116 bytes");

// Header of a control record in the page store (8 bytes on disk, then the data).
#define PAGE_STORE_HEADER_SIZE 8
struct PAGE_STORE_RECORD {
  WORD type;       // PAGE_RECORD_*
  WORD length;     // data bytes that follow the header
  DWORD distance;  // from this record's first byte to the next record's; 0 for the last of the page
};
static_assert(sizeof(PAGE_STORE_RECORD) == PAGE_STORE_HEADER_SIZE, "record headers are 8 bytes");

#define PAGE_RECORD_PAGE_START 0      // 52 bytes of data
#define PAGE_RECORD_PAGE_END 1        // no data
#define PAGE_RECORD_PAGE_END_MARK 2   // no data
#define PAGE_RECORD_TRANSFORM 3       // 76 bytes of data
#define PAGE_RECORD_CLIP_TO_PAGE 4    // no data
#define PAGE_RECORD_PAGE_START_SIZE 52
#define PAGE_RECORD_TRANSFORM_SIZE 76

// Reading and writing position of the page store (one per stream).
#define STORE_IDLE 0
#define STORE_READING 1
#define STORE_WRITING 2
// STORE_NextRecord's answer at the end of a page.
#define STORE_PAGE_END 3
struct PAGE_STORE_READER {
  LONG state;          // STORE_IDLE, STORE_READING, STORE_WRITING
  DWORD firstRecord;   // first record of the page being written (SPOOL_NO_RECORD when none)
  DWORD record;        // writing: the last record written; reading: the next record to read
  DWORD end;           // end of the page
  DWORD position;      // reading position
};

// Resource strings of the disk-full message.
#define SPOOL_IDS_DISK_FULL 5
#define SPOOL_IDS_CAPTION 6

extern "C" {

// Clears the object: handle invalid, name empty, sizes 0, not usable, the
// resource module kept for the disk-full message. With cleanup nonzero the
// registry list of leftover spool files is worked off first
// (SPOOL_CleanupList). Does not close a file that is still open: callers
// use SPOOL_Delete for that. 0, or -1 without an object.
int SPOOL_Reset(SPOOL_TEMP_FILE* file, int cleanup, HMODULE resourceModule);
// Deletes a file still open or named and makes a new one
// (SPOOL_CreateListedFile): listed, sizes 0, usable. 0, or -1 when no file
// can be created.
int SPOOL_Open(SPOOL_TEMP_FILE* file);
// Closes the handle and deletes the file; when the deletion succeeds the
// registry entry is removed. The object is then reset (without clean-up).
// 0, or -1 when closing or deleting failed (the object is reset anyway; a
// file that could not be deleted stays listed for a later clean-up).
int SPOOL_Delete(SPOOL_TEMP_FILE* file);
// Creates a new temporary file of the driver (UTIL_CreateTempFile), its name
// listed under the driver key before the file exists, so that the next
// document start deletes it whenever this process dies. The file is open
// for reading and writing, not shared (the caller closes it); its path goes
// into path (MAX_PATH characters) and the key it is listed under into
// listedKey (SPOOL_KEY_NAME_MAX + 1 characters; empty when listing
// failed). INVALID_HANDLE_VALUE with an empty path when no file can be made.
HANDLE SPOOL_CreateListedFile(LPWSTR path, LPWSTR listedKey);
// Deletes a closed file of SPOOL_CreateListedFile and its entry under
// listedKey. A file that cannot be deleted stays listed (is listed now
// under the current key when it was not); one that is gone already takes
// its entry with it. 0 (also for no path), or -1 when the deletion failed.
int SPOOL_DeleteListedFile(LPCWSTR path, LPCWSTR listedKey);
// 1 when a file is open and usable, else -1.
int SPOOL_IsOpen(const SPOOL_TEMP_FILE* file);

// Writes n bytes at the position, asking the user to free disk space and
// retrying the missing bytes after OK; Cancel makes the file unusable. The
// byte count (n), 0 for n = 0, or -1 (no open usable file, bytes missing,
// the user cancelled, the file would pass 4 GiB).
LONG OUT_WriteTempFile(SPOOL_TEMP_FILE* file, const void* bytes, DWORD n);
// Reads n bytes at the position and advances it. The count read, or -1 when
// n bytes would pass the written size or the file is not usable.
LONG SPOOL_Read(SPOOL_TEMP_FILE* file, void* buffer, DWORD n);
// Moves to offset (0 to the written size). The new position or -1.
LONGLONG OUT_SeekTempFile(SPOOL_TEMP_FILE* file, DWORD offset);
// Moves to the physical end of the file. The new position or -1.
LONGLONG SPOOL_SeekEnd(SPOOL_TEMP_FILE* file);
// The written size (0 without an object).
DWORD SPOOL_Size(const SPOOL_TEMP_FILE* file);

// Registry list of spool files below HKEY_LOCAL_MACHINE\<driver key>TempFile\.
// Register: one sub key named by the path with "/" for "\" whose default
// value is the local time "[yyyy,mm/dd,hh:mm:ss]". 0 or -1.
int SPOOL_Register(LPCWSTR path);
// Removes the path's sub key. 0 or -1.
int SPOOL_Unregister(LPCWSTR path);
// Works off the list: an entry naming any path other than a file directly
// inside the driver's temporary folder with the driver's prefix is removed
// without the path ever being opened. For our own files: a file that is
// gone takes its entry with it; one that exists is deleted and its entry
// removed, or the entry is kept when the file cannot be deleted or is held
// open by a running job. 0, or -1 when an entry cannot be removed or the
// enumeration fails (no list at all is success).
int SPOOL_CleanupList(void);
// Sets the process-wide driver key name. NULL or "" restores the initial
// name. A name is refused (-1, the initial name then in force) when it is
// longer than SPOOL_KEY_NAME_MAX characters, begins with "\" or holds an
// empty component; a missing final "\" is added when it fits. 0 on success.
int SPOOL_SetKeyName(LPCWSTR text);
// Copies the driver key name into buffer (chars with the terminator). The
// length, or 0 when it does not fit.
DWORD SPOOL_GetKeyName(LPWSTR buffer, DWORD chars);
// 1 when path names a file directly inside the driver's temporary folder
// whose name begins with the driver's prefix, else 0. Only such files are
// ever deleted by the clean-up.
int SPOOL_IsOwnTempFile(LPCWSTR path);

// ---- entry tables ----

// All fields 0.
void TABLE_Init(ENTRY_TABLE* table);
// Capacity = step, zero-filled. 0, or -1 for a zero size or step or no
// memory (the table then empty).
int TABLE_Create(ENTRY_TABLE* table, WORD entrySize, WORD step);
// Capacity + step, contents kept, new entries zero-filled. 0, or -1 (no
// table, no memory, capacity past 65,535).
int TABLE_Grow(ENTRY_TABLE* table);
WORD TABLE_Capacity(const ENTRY_TABLE* table);
WORD TABLE_EntrySize(const ENTRY_TABLE* table);
// Copies entry n in (Put) or out (Get). 0, or -1 for n at or past the
// capacity or a missing entry buffer.
int TABLE_Put(ENTRY_TABLE* table, WORD n, const void* entry);
int TABLE_Get(const ENTRY_TABLE* table, WORD n, void* entry);
// Fills entry n with byte. 0, or -1 for n at or past the capacity.
int TABLE_Clear(ENTRY_TABLE* table, WORD n, BYTE value);
// Frees the entries; the table becomes empty (all fields 0).
void TABLE_Free(ENTRY_TABLE* table);

// ---- page store ----

// Reader idle -> writing: no records yet; the page end is the file's
// physical end, where the file position now is. 0 or -1.
int STORE_BeginWritePage(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file);
// Appends a control record (header and n data bytes) at the written size
// and links the previous record of the page to it. 0, or -1 (not writing,
// data missing for n > 0, a failed or short write).
int STORE_WriteRecord(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, WORD type, WORD n, const void* data);
// Writing -> idle; *firstRecord gets the page's first record (or
// SPOOL_NO_RECORD). 0, or -1 when the reader was not writing.
int STORE_EndWritePage(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, DWORD* firstRecord);
// Idle -> reading the page of the index entry. 0, or -1 (not idle, the page
// outside the written size, a first record outside the page).
int STORE_BeginReadPage(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, const SPOOL_PAGE_INDEX* page);
// Reads at most n raw bytes, never past the next record. The count (0 at a
// record or at the page end) or -1.
LONG STORE_ReadRaw(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, void* buffer, DWORD n);
// At a record: reads its header into *record (when given) and moves past
// it. 0; STORE_PAGE_END at or past the page end; -1 when not at a record
// boundary or the record is malformed (a distance that leaves the page or
// falls inside the record).
int STORE_NextRecord(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, PAGE_STORE_RECORD* record);
// Reads n bytes of the current record's data. The count or -1 (also when n
// bytes would pass the next record or the page end).
LONG STORE_ReadData(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, void* buffer, DWORD n);
// Reader idle.
void STORE_EndRead(PAGE_STORE_READER* reader);

}  // extern "C"
