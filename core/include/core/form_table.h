// The form table of the form database mode.
//
// When the administrator settings switch the form database mode on and the
// printer's settings enable it (feature 5201), the driver offers its papers
// from one combined table: first the papers of the device description,
// matched to the spooler's forms, then the spooler's other forms whose size
// the device can take, each with a paper code of its own (512, 513, ...).
// The table belongs to the open model (DDD_MODEL::formTable): it is built on
// request, kept until it is rebuilt or released (POL_FreeFormTable; closing
// the model releases it too), and never stored.
//
// Sizes in the table are in thousandths of a millimetre, as the spooler's;
// the description's tenths of a millimetre are converted when the table is
// built, and the answers in the model's units are converted back by cutting
// off (see core/forms.h).
//
// Results: POL_OK, POL_NO_MODEL, POL_NO_TABLE, POL_NOT_FOUND, POL_FAILED. A
// query without a table answers POL_NO_TABLE and changes no output.
#pragma once

#include "core/ddd_model.h"
#include "win/types.h"

#define POL_OK 1
#define POL_NO_MODEL (-1)
#define POL_NO_TABLE (-2)
#define POL_NOT_FOUND (-3)
#define POL_FAILED (-100)  // bad argument, failure or no memory

// Units of an entry's name; a name of this length is not terminated.
#define POL_FORM_NAME_UNITS 64
// Paper code of the first spooler form added to the table.
#define POL_SPOOLER_PAPER_BASE 512
// The paper record whose margins and printable areas bound the sizes that
// the device can take.
#define POL_LIMITS_PAPER 262

// Count kinds of POL_GetFormCount.
#define POL_COUNT_MODEL 1
#define POL_COUNT_SPOOLER 2
#define POL_COUNT_ALL 3
#define POL_COUNT_ALL_BUT_USER 4  // without one entry of form number 0

// Key kinds of POL_FindForm.
#define POL_KEY_PAPER_CODE 1
#define POL_KEY_FORM_NUMBER 2
#define POL_KEY_NAME 3  // compared exactly

// Result kinds. The output receives, per entry:
//  POL_RESULT_PAPER_CODE, POL_RESULT_FORM_NUMBER  one WORD
//  POL_RESULT_NAME   POL_FORM_NAME_UNITS WCHARs (the stored name field)
//  POL_RESULT_SIZE   a POL_FORM_SIZE in the model's units
#define POL_RESULT_PAPER_CODE 1
#define POL_RESULT_FORM_NUMBER 2
#define POL_RESULT_NAME 3
#define POL_RESULT_SIZE 4

struct PAPER_TABLE_ENTRY {
  WORD formNumber;                 // 1-based position in the spooler's list; 0 for the user-defined paper
  WCHAR name[POL_FORM_NAME_UNITS];  // terminated when shorter
  LONG width;                      // thousandths of a millimetre
  LONG height;
  WORD paperCode;                  // the model's paper code, or 512 + n for the n-th added spooler form
  LONG left;                       // imageable area, thousandths of a millimetre
  LONG top;
  LONG right;
  LONG bottom;
};

struct PAPER_TABLE {
  PAPER_TABLE_ENTRY* entries;  // modelCount entries, then spoolerCount entries
  DWORD modelCount;
  DWORD spoolerCount;
};

// Result kind 4: width / 100 and height / 100 of an entry.
struct POL_FORM_SIZE {
  LONG width;
  LONG height;
};

extern "C" {

// The value of feature 5201 of the second buffer when the model's
// enforcement data has the form database mode on; otherwise 0 (also when
// the feature cannot be read).
DWORD POL_GetFormDbMode(DDD_MODEL* model, const void* second);

// The capacity of the form table: header field 41 of the description, whose
// one element is the capacity. TRUE with *capacity; FALSE when the field
// cannot be read.
BOOL POL_GetFormTableCapacity(DDD_MODEL* model, DWORD* capacity);

// Builds the table and attaches it to the model, dropping any table it had.
// POL_OK with a table; POL_OK without one when the mode is off; POL_FAILED
// for a missing printer or buffer, a capacity below the number of paper
// records, a paper that the spooler's forms cannot provide, or no memory
// (the model then has no table); POL_NO_MODEL without a model.
int POL_BuildFormTable(HANDLE printer, DDD_MODEL* model, const void* second);
// TRUE when the model is not NULL and holds a table.
BOOL POL_HasFormTable(const DDD_MODEL* model);
// Releases the model's table (nothing when it has none): POL_OK;
// POL_NO_MODEL for NULL.
int POL_FreeFormTable(DDD_MODEL* model);

// POL_OK with the number of entries of a POL_COUNT_* kind; POL_FAILED for
// another kind or no output.
int POL_GetFormCount(DDD_MODEL* model, DWORD* count, int kind);
// POL_OK with the result of the first entry that matches the key. For the
// key kinds 1 and 2 `key` points at a DWORD holding the number, for kind 3 at
// the name. POL_NOT_FOUND when none matches; POL_FAILED for a bad kind or a
// missing key or output.
int POL_FindForm(DDD_MODEL* model, int keyKind, const void* key, int resultKind, void* out);
// POL_OK with the result of entry `index` (0-based); POL_NOT_FOUND when the
// index is beyond the entries.
int POL_GetFormAt(DDD_MODEL* model, DWORD index, int resultKind, void* out);
// POL_OK with a new array (GlobalFree) of one result per entry, in table
// order, and its size in bytes; entries of form number 0 are left out
// unless includeUser is set. *position (when given) receives the element of
// the first entry of form number 0 in the array, -1 when there is none in
// it. An empty array is NULL with size 0.
int POL_ListForms(DDD_MODEL* model, int resultKind, void** array, DWORD* bytes, BOOL includeUser, LONG* position);
// The bytes one result of that kind takes; 0 for a kind that is not known.
DWORD POL_FormResultSize(int resultKind);
// POL_OK with, in the model's units, the size (width, height), the
// printable size (right - left, bottom - top), the first margins (left,
// height - bottom) and the second margins (width - right, top) of the first
// entry of that paper code; POL_NOT_FOUND when there is none. NULL outputs
// are skipped.
int POL_GetFormGeometry(DDD_MODEL* model, WORD paperCode, SIZEL* size, SIZEL* printable, SIZEL* firstMargins,
                        SIZEL* secondMargins);

}  // extern "C"
