// Reader of the binary device description file and its linked file.
//
// A printer model is described by a main file (extension "DDD") and, when
// its header names one, a linked file in the same folder. Both files are
// copied into memory at load; the reader then finds header fields by walking
// the field list, and records through the record directory and the index of
// each record type. Every record is parsed on demand into a new in-memory
// record that the caller frees with DDD_FreeRecord.
//
// The file is outside input: every offset, count and length is checked
// against the bytes really loaded (and against the length of the record or
// list that holds it) before anything is read. A file that does not hold
// together is refused with DDD_ERR_BAD; nothing is ever read past the buffer.
//
// Byte order is little-endian throughout, except the format version of the
// fixed header, which is big-endian. The format version of a description is
// kept in its own main reader (DDD_GetFormatVersion): two descriptions of
// different versions can be open at the same time.
//
// Ownership: every buffer handed out (records, texts, arrays) comes from the
// global heap. Records are freed with DDD_FreeRecord, texts and arrays with
// GlobalFree. Raw values inside records (DDD_VALUE with owned == 0) point
// into the reader's file buffer and are valid only while the reader is
// loaded; they may be unaligned.
#pragma once

#include <cstdint>

#include "win/types.h"

// ---- status codes ----
typedef WORD DDD_STATUS;
#define DDD_OK 0
#define DDD_ERR_BAD 1      // bad argument, unreadable file, malformed data, a field that is not there
#define DDD_ERR_MISSING 2  // an ID, type, position or option number that the file does not hold
#define DDD_ERR_MEMORY 4   // out of memory

// ---- record types ----
#define DDD_REC_HEADER 1          // the parsed fixed header (DDD_HEADER_RECORD)
#define DDD_REC_FEATURE2 3        // feature of the second settings buffer
#define DDD_REC_FEATURE 4         // any other feature
#define DDD_REC_LIST5 5           // list record addressed by feature 0x8002
#define DDD_REC_LIST6 6           // list record addressed by feature 0x8003
#define DDD_REC_CONSTRAINT1 7     // constraint of the first constraint lists
#define DDD_REC_CONSTRAINT2 8     // constraint of the second constraint lists
#define DDD_REC_LAYER 9           // illustration layer
#define DDD_REC_PAPER 10          // paper
#define DDD_REC_FONT 11           // device font
#define DDD_REC_PICTURE 12        // picture
#define DDD_REC_OPTION2 13        // option of a type-3 feature
#define DDD_REC_OPTION 14         // option of a type-4 feature
#define DDD_REC_PJL 15            // PJL attribute
#define DDD_REC_TYPE16 16         // conditions with a data block
#define DDD_REC_SIZE 17           // size pair
#define DDD_REC_ICON 18           // icon picture
#define DDD_REC_DEVINFO_ITEM 19   // device-information item (format 0x200 or later)
#define DDD_REC_VALUE_ARRAY 20    // value array
#define DDD_REC_FAVORITE 21       // preset favorite
#define DDD_REC_DEVINFO_MAP 22    // device-information mapping
#define DDD_REC_DEVINFO 23        // device-information record
#define DDD_REC_PROFILE 24        // application profile
#define DDD_REC_DEVINFO_ITEM2 25  // device-information item of the second kind (format 0x2000 or later)

// Sub-records kept inside records.
#define DDD_SUB_NUMBER 515        // element kind of number lists (plain WORD arrays)
#define DDD_SUB_ITEM 517          // DDD_ITEM
#define DDD_SUB_TRIPLE 518        // DDD_TRIPLE
#define DDD_SUB_SIZE 519          // DDD_SIZE_SLOT
#define DDD_SUB_FLAGGED_ITEM 521  // DDD_FLAGGED_ITEM
#define DDD_SUB_DATA 522          // DDD_DATA_BLOCK
#define DDD_SUB_OPTION_COPY 523   // DDD_OPTION_COPY

// ---- value types of typed values ----
#define DDD_VT_BOOL 1       // truth value: one stored byte, kept as a 32-bit 0 or 1
#define DDD_VT_INT16 2
#define DDD_VT_UINT16 3
#define DDD_VT_INT32 4
#define DDD_VT_UINT32 5
#define DDD_VT_TEXT 6       // text body; kept as a new wide string
#define DDD_VT_FLOAT 7
#define DDD_VT_BYTE 8
#define DDD_VT_NUMBER 10    // 32-bit number: 4 stored bytes, kept as an owned copy
#define DDD_VT_ARRAY_REF 128  // first 16 bits: 1-based position of a value array record

// ---- format versions the reader tests ----
#define DDD_FORMAT_0100 0x100u
#define DDD_FORMAT_0200 0x200u
#define DDD_FORMAT_0300 0x300u
#define DDD_FORMAT_0400 0x400u
#define DDD_FORMAT_0500 0x500u
#define DDD_FORMAT_1000 0x1000u
#define DDD_FORMAT_1600 0x1600u
#define DDD_FORMAT_1F00 0x1F00u
#define DDD_FORMAT_2000 0x2000u

// ---- file layout constants (shared with the description compiler) ----
#define DDD_FIXED_HEADER_SIZE 224
#define DDD_NAME_FIELD_SIZE 64       // description, model and linked file names
#define DDD_VERSION_FIELD_SIZE 24
#define DDD_OFFSET_DESCRIPTION 0
#define DDD_OFFSET_VERSION 64
#define DDD_OFFSET_RESERVED 88
#define DDD_OFFSET_FORMAT 92
#define DDD_OFFSET_MODEL 96
#define DDD_OFFSET_LINKED 160
#define DDD_HEADER_FIELD_COUNT 41    // header fields 1 to 41
#define DDD_DIRECTORY_PREFIX 6       // bytes opening the directory area
#define DDD_DIRECTORY_ENTRIES 23
#define DDD_DIRECTORY_ENTRY_SIZE 7
#define DDD_INDEX_ROW_SIZE 7
#define DDD_FILE_CODE_MAIN 2         // index row file code of the main file
#define DDD_FILE_CODE_LINKED 1       // what the compiler writes for the linked file
#define DDD_KIND_MAIN 2
#define DDD_KIND_LINKED 1
// Plain texts are stored with every byte (the NUL included) exclusive-ored
// with this value, so that a plain text never ends in a 0 byte.
#define DDD_TEXT_KEY 0xB7
// Longest resource string loaded for a resource text, in characters.
#define DDD_RESOURCE_TEXT_MAX 511

// ---- the readers ----

struct DDD_SCRATCH {
  DWORD capacity;  // bytes
  BYTE* buffer;
  DWORD inUse;
};

// State of one description shared by its main and linked reader: the text
// scratch buffers and resource module 1.
struct DDD_SHARED {
  DDD_SCRATCH scratch[4];
  DWORD resourceTexts;  // 1 at load; 0 once resource module 1 could not be loaded
  HMODULE module1;      // NULL until first used
};

// One loaded file. A zero-filled reader is unloaded.
struct DDD_READER {
  BOOL loaded;
  BYTE* data;           // the whole file, global heap
  DWORD size;
  DWORD pos;            // read position
  DWORD kind;           // DDD_KIND_MAIN or DDD_KIND_LINKED
  DWORD packedVersion;  // major << 24 | minor << 16 | build
  DWORD formatVersion;  // of this file's fixed header
  DDD_READER* main;     // of a linked reader, else NULL
  DDD_SHARED* shared;   // owned by the main reader, borrowed by the linked one
  DWORD mark;           // 1 while loaded
};

// ---- records ----

// Every record and sub-record begins with this.
struct DDD_RECORD {
  WORD id;
  WORD type;            // record type or sub-record kind
  BYTE fileCode;        // file code of the record's index row (DDD_FILE_CODE_MAIN: main file)
  DDD_READER* reader;   // reader of the file that holds the record
};

// A typed value. type 0 with size 0 is no value.
struct DDD_VALUE {
  BYTE type;
  BYTE owned;   // 1: data is the value's own allocation (types 1, 6, 10 and resolved copies)
  WORD size;    // bytes of the value (of one element of a resolved array); 0: no value.
                // Text: the stored byte length of its body.
  WORD count;   // 1 for a plain value, 0 for none, the element count of a resolved array
  void* data;   // NULL without a value
};

struct DDD_NUMBER_LIST {
  WORD count;
  WORD* items;  // NULL for an empty list
};

struct DDD_TEXT_LIST {
  WORD count;
  WCHAR** items;
};

struct DDD_ITEM {
  DDD_RECORD hdr;  // type DDD_SUB_ITEM (DDD_SUB_FLAGGED_ITEM inside a flagged item)
  WORD firstWord;
  BYTE code;       // comparison operator in constraint conditions
  WORD featureId;
  BOOL hasValue;
  DDD_VALUE value;
};

struct DDD_FLAGGED_ITEM {
  DDD_ITEM item;
  BYTE flag;
};

struct DDD_ITEM_LIST {
  WORD count;
  DDD_ITEM* items;
};

struct DDD_FLAGGED_LIST {
  WORD count;
  DDD_FLAGGED_ITEM* items;
};

struct DDD_TRIPLE {
  DDD_RECORD hdr;  // type DDD_SUB_TRIPLE
  WORD first;
  WORD second;
  WORD third;
};

struct DDD_TRIPLE_LIST {
  WORD count;
  DDD_TRIPLE* items;
};

struct DDD_PAIR {
  WORD cx;  // width, or a horizontal margin
  WORD cy;  // length, or a vertical margin
};

// The two pairs of a size pair record as a slot of another record.
struct DDD_SIZE_SLOT {
  DDD_RECORD hdr;  // type DDD_SUB_SIZE, id the size pair record's ID (0: empty slot)
  DDD_PAIR first;
  DDD_PAIR second;  // users read these as signed
};

// An entry of a device font, preset favorite, application profile or
// device-information mapping record. A text value is a new wide string;
// any other value is kept in `value` (at most 8 bytes, as stored; a truth
// value as a 32-bit 0 or 1).
struct DDD_ENTRY {
  WORD featureId;  // 0 in device font and mapping entries
  BYTE type;
  WORD size;       // 0: no value; a text: the stored byte length of its body
  BYTE value[8];
  WCHAR* text;     // type 6 only
};

struct DDD_ENTRY_LIST {
  WORD count;
  DDD_ENTRY* items;
};

struct DDD_DATA_BLOCK {
  DDD_RECORD hdr;  // type DDD_SUB_DATA
  DWORD size;
  BYTE* data;
};

// Made by the model layer: an option's name, value and icon.
struct DDD_OPTION_COPY {
  DDD_RECORD hdr;  // type DDD_SUB_OPTION_COPY
  WCHAR* name;
  DDD_VALUE value;  // owned copy
  DDD_DATA_BLOCK* icon;
};

// Type 1.
struct DDD_HEADER_RECORD {
  DDD_RECORD hdr;
  WCHAR* description;
  WCHAR* model;
  WCHAR* linkedName;  // empty without a linked file
  WORD major;
  WORD minor;
  WORD build;
  DWORD formatVersion;
};

// Types 3 and 4.
struct DDD_FEATURE_RECORD {
  DDD_RECORD hdr;
  WCHAR* name;
  BYTE displayKind;
  WORD defaultOption;   // 1-based position in the option list
  WORD sizeRange;       // type-17 record ID, 0 none
  DDD_NUMBER_LIST options;       // option record IDs (type 13 or 14)
  DDD_NUMBER_LIST constraints1;  // type-7 record IDs
  DDD_NUMBER_LIST constraints2;  // type-8 record IDs
  WORD iconId;          // type-18 record ID, 0 none
  WCHAR* text2;         // format 0x400 or later, else empty
};

// Types 13 and 14. Read with mode 0, sizeRange is 0 and the lists are empty.
struct DDD_OPTION_RECORD {
  DDD_RECORD hdr;
  WCHAR* name;
  WORD linkedType;
  WORD linkedId;
  WORD sizeRange;
  DDD_NUMBER_LIST constraints1;
  DDD_NUMBER_LIST constraints2;
  DDD_VALUE value;
  WORD iconId;
};

// Types 5 and 6.
struct DDD_LIST_RECORD {
  DDD_RECORD hdr;
  WCHAR* name;
  DDD_SIZE_SLOT sizes;  // first: smallest, second: largest (empty for reference 0)
  WORD number;
  DDD_NUMBER_LIST codes;   // paper codes
  DDD_NUMBER_LIST values;  // one value per paper code
  BYTE byte200;            // format 0x200 or later, else 0
  WCHAR* text2;            // format 0x400 or later, else empty
};

// Types 7 and 8.
struct DDD_CONSTRAINT_RECORD {
  DDD_RECORD hdr;
  DDD_ITEM condition;
  WORD actionFlags;
  WCHAR* text;
  DDD_FLAGGED_LIST flaggedItems;
  DDD_ITEM_LIST items;
};

// Type 9.
struct DDD_LAYER_RECORD {
  DDD_RECORD hdr;
  DDD_FLAGGED_LIST conditions;
  WORD x;
  WORD y;
  WORD pictureId;  // type-12 record ID
};

// Type 10. Slots in file order: 1 (paper size), 3 (printable area),
// 2 (margins), 4 (size range, format 0x200 or later; empty for reference 0).
struct DDD_PAPER_RECORD {
  DDD_RECORD hdr;
  WCHAR* name;
  BYTE number;
  DDD_SIZE_SLOT slot1;
  DDD_SIZE_SLOT slot3;
  DDD_SIZE_SLOT slot2;
  WORD mediaCode;
  WORD number2;
  BYTE rangeKind;       // format 0x200 or later
  DDD_SIZE_SLOT slot4;  // format 0x200 or later
  WORD flags;           // format 0x500 or later
};

// Type 11. The font data is loaded only when the read asks for it; dataSize
// is the stored size either way.
struct DDD_FONT_RECORD {
  DDD_RECORD hdr;
  WCHAR* name;
  WCHAR* text2;
  DDD_TEXT_LIST texts1;
  DDD_TEXT_LIST texts2;
  DWORD dataSize;
  BYTE* data;
  WORD flags;
  DDD_ENTRY_LIST entries;  // format 0x400 or later
};

// Type 12. The data (without its 14-byte file header) is loaded only when
// the read asks for it.
struct DDD_PICTURE_RECORD {
  DDD_RECORD hdr;
  BYTE kind;  // 1 or 2
  WORD number1;
  WORD number2;
  DWORD dataSize;
  BYTE* data;
};

// Type 15.
struct DDD_PJL_RECORD {
  DDD_RECORD hdr;
  WORD featureId;
  DDD_FLAGGED_LIST conditions;
  WCHAR* name;
  WCHAR* text2;
  WORD flags;  // format 0x500 or later
};

// Type 16.
struct DDD_TYPE16_RECORD {
  DDD_RECORD hdr;
  DDD_FLAGGED_LIST conditions;
  BYTE number1;
  BYTE number2;
  WORD dataSize;
  BYTE* data;
};

// Type 17.
struct DDD_SIZE_RECORD {
  DDD_RECORD hdr;
  DDD_PAIR first;
  DDD_PAIR second;
};

// Type 18: a packed device-independent bitmap with the image and mask halves.
struct DDD_ICON_RECORD {
  DDD_RECORD hdr;
  WORD dataSize;
  BYTE* data;
};

// Type 19.
struct DDD_DEVINFO_ITEM_RECORD {
  DDD_RECORD hdr;
  WCHAR* text;
  BYTE flag;
  WCHAR* text2;  // format 0x400 or later
};

// Type 20. The elements stay in the file buffer.
struct DDD_VALUE_ARRAY_RECORD {
  DDD_RECORD hdr;
  WORD number;
  BYTE elementType;
  WORD elementSize;
  WORD count;
  const BYTE* elements;
};

// Types 21 (favorite: name) and 24 (profile: program name).
struct DDD_ENTRIES_RECORD {
  DDD_RECORD hdr;
  WCHAR* name;
  DDD_ENTRY_LIST entries;
};

// Type 22.
struct DDD_DEVINFO_MAP_RECORD {
  DDD_RECORD hdr;
  WORD number1;
  WORD number2;
  BYTE valueType;
  WORD valueSize;  // a truth value counts as 4
  BYTE number3;
  WORD flags;
  WORD number4;
  DDD_TEXT_LIST texts;
  DDD_ENTRY_LIST values;
};

// Type 23.
struct DDD_DEVINFO_RECORD {
  DDD_RECORD hdr;
  DDD_FLAGGED_LIST conditions;
  DDD_TRIPLE_LIST triples;
};

// Type 25.
struct DDD_DEVINFO_ITEM2_RECORD {
  DDD_RECORD hdr;
  WCHAR* text;
  WCHAR* text2;
};

// ---- operations ----

// Read modes: DDD_MODE_BRIEF leaves out the optional parts of device fonts
// (font data), pictures (picture data) and options (size range and
// constraint lists); any other mode reads them.
#define DDD_MODE_BRIEF 0
#define DDD_MODE_FULL 1

extern "C" {

// Loads the main file `path` (must end in ".DDD", any case) into `mainReader`
// and, when its header names one, the linked file of that name from the same
// folder into `linkedReader`. The linked name must be a plain file name: one
// with "\", "/", ":" or ".." is refused with DDD_ERR_MISSING and never
// opened. On failure nothing stays loaded. Both readers must be unloaded.
DDD_STATUS DDD_LoadFiles(LPCWSTR path, DDD_READER* mainReader, DDD_READER* linkedReader);
// The same from bytes in memory (copied); the linked bytes may be NULL. Used
// by tools and tests.
DDD_STATUS DDD_LoadFromMemory(const void* mainData, DWORD mainSize, const void* linkedData, DWORD linkedSize,
                              DDD_READER* mainReader, DDD_READER* linkedReader);
// Releases the linked reader, then the main reader (with the shared state).
// 0 on success; 1 when the main reader was not loaded. An unloaded linked
// reader (a description without a linked file) is no error.
DDD_STATUS DDD_ReleaseFiles(DDD_READER* mainReader, DDD_READER* linkedReader);

// The format version of the description the reader belongs to (that of its
// main file); 0 for NULL or an unloaded reader.
DWORD DDD_GetFormatVersion(const DDD_READER* reader);

// Parses the fixed header into a new DDD_HEADER_RECORD.
DDD_STATUS DDD_ReadHeader(DDD_READER* reader, DDD_RECORD** header);
// One 32-bit version of a description's three numbers: major << 24 plus
// minor << 16 plus build.
DWORD DDD_PackVersion(WORD major, WORD minor, WORD build);
// Reads the fixed header and stores the packed and the format version.
DDD_STATUS DDD_ReadVersion(DDD_READER* reader);

// Positions the reader at the start of header field `field` (1 to 41) and
// returns that address; NULL when the field is outside 1 to 41 or the field
// list does not hold together.
const BYTE* DDD_FindHeaderField(DDD_READER* reader, DWORD field);
// The element count of the field (fixed or stored); 0 on failure.
DWORD DDD_GetHeaderFieldCount(DDD_READER* reader, DWORD field);
// Copies element `index` (0-based) of a fixed-size field into `dest`;
// `elementSize` must be the field's element size.
DDD_STATUS DDD_ReadHeaderField(DDD_READER* reader, DWORD field, DWORD elementSize, DWORD index, void* dest);
// Element `index` as a number (an element below 4 bytes fills the low
// bytes); 0 on failure.
DWORD DDD_GetHeaderFieldValue(DDD_READER* reader, DWORD field, DWORD elementSize, DWORD index);
// All elements of a fixed-size field in a new array (NULL for count 0).
DDD_STATUS DDD_ReadHeaderFieldArray(DDD_READER* reader, DWORD field, DWORD elementSize, DWORD* count,
                                    void** array);
// Element `index` of a text field as a new wide string (empty for an empty
// text); 1 when the index is not below the count.
DDD_STATUS DDD_ReadHeaderFieldText(DDD_READER* reader, DWORD field, DWORD index, LPWSTR* text);
// The same text, or NULL on failure.
LPWSTR DDD_GetHeaderFieldText(DDD_READER* reader, DWORD field, DWORD index);

// Row count of the type's index; 0 when the type has no entry or on failure.
DWORD DDD_GetRecordCount(DDD_READER* mainReader, DWORD recordType);
// Reads the record `recordId` of `recordType`. With option > 0 and a feature
// type (3 or 4) it reads the feature's option-th option record (type 13 or
// 14) instead; an option number with another type gives 1.
DDD_STATUS DDD_ReadRecord(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD recordType,
                          DWORD recordId, DWORD option, DDD_RECORD** record);
// Reads the record at 1-based `position` of the type's index.
DDD_STATUS DDD_ReadRecordByIndex(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD recordType,
                                 DWORD position, DDD_RECORD** record);
// Only the name of a record of types 3 to 6, 10, 11, 13 or 14 (with an
// option number as in DDD_ReadRecord); 2 when the name is empty.
DDD_STATUS DDD_ReadRecordNameById(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD recordType,
                                  DWORD recordId, DWORD option, LPWSTR* name);
// The two pairs of size pair record `sizeId` (type 17).
DDD_STATUS DDD_ReadSizeRef(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD sizeId, DDD_PAIR* first,
                           DDD_PAIR* second);
// A value of type 128 is replaced by the value array (type 20) at the
// position its first 16 bits give: its type becomes the element type, its
// count the element count; elements of types 1 and 10 are copied into a new
// array of 32-bit numbers (size 4), others stay in the file buffer with the
// stored element size. Any other value is left alone (status 0).
DDD_STATUS DDD_ResolveValueArray(DDD_READER* mainReader, DDD_VALUE* value);

// Frees a record (or a sub-record of kinds 517, 522 or 523) with everything
// its reader allocated. `type` -1 frees by the record's own type; a type
// that is not known is freed as a plain block. Returns 1 (not freed) when
// there is no record or its own type differs from `type`. The pointer is
// cleared in every case.
DDD_STATUS DDD_FreeRecord(DDD_RECORD** record, int type);
// Frees what a value owns and clears it.
void DDD_FreeValue(DDD_VALUE* value);

}  // extern "C"
