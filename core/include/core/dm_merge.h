// Public and private device-mode fields kept in step, and the merge of an
// application's device mode into the driver's.
//
// The public fields of the device mode (IDs 1-25) are what applications and
// the spooler see; the driver keeps the same choices in private features
// too. The single rules below keep the two in step after a change (colour,
// colour matching, TrueType, paper source, form name, paper); the property
// pages call them after the user changes a setting. The merge takes over
// the public fields that a caller's device mode marks in dmFields and that
// the model accepts; the user-interface entry points call it when an
// application hands in a device mode.
//
// A caller's device mode is outside input: it may be shorter than the
// driver's, and its dmSize and dmDriverExtra may claim more than was
// passed. The merge is given the number of bytes that really came in, and
// refuses a device mode whose claims exceed them; it reads the input only
// through a zero-filled copy of the driver's full size, so that no field
// beyond the bytes passed is ever read.
//
// Results: 1 success, 0 failure (a value that cannot be read or written),
// unless noted. A rule that fails leaves what it wrote before.
#pragma once

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "win/types.h"

// dmFields bits (the platform's values; defined here unless the platform has them).
#ifndef DM_ORIENTATION
#define DM_ORIENTATION 0x00000001L
#endif
#ifndef DM_PAPERSIZE
#define DM_PAPERSIZE 0x00000002L
#endif
#ifndef DM_PAPERLENGTH
#define DM_PAPERLENGTH 0x00000004L
#endif
#ifndef DM_PAPERWIDTH
#define DM_PAPERWIDTH 0x00000008L
#endif
#ifndef DM_SCALE
#define DM_SCALE 0x00000010L
#endif
#ifndef DM_COPIES
#define DM_COPIES 0x00000100L
#endif
#ifndef DM_DEFAULTSOURCE
#define DM_DEFAULTSOURCE 0x00000200L
#endif
#ifndef DM_PRINTQUALITY
#define DM_PRINTQUALITY 0x00000400L
#endif
#ifndef DM_COLOR
#define DM_COLOR 0x00000800L
#endif
#ifndef DM_DUPLEX
#define DM_DUPLEX 0x00001000L
#endif
#ifndef DM_YRESOLUTION
#define DM_YRESOLUTION 0x00002000L
#endif
#ifndef DM_TTOPTION
#define DM_TTOPTION 0x00004000L
#endif
#ifndef DM_COLLATE
#define DM_COLLATE 0x00008000L
#endif
#ifndef DM_FORMNAME
#define DM_FORMNAME 0x00010000L
#endif
#ifndef DM_ICMMETHOD
#define DM_ICMMETHOD 0x00800000L
#endif
#ifndef DM_ICMINTENT
#define DM_ICMINTENT 0x01000000L
#endif
#ifndef DM_MEDIATYPE
#define DM_MEDIATYPE 0x02000000L
#endif
#ifndef DM_DITHERTYPE
#define DM_DITHERTYPE 0x04000000L
#endif
// The paper fields together.
#define DM_PAPER_FIELDS (DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME)

// Smallest dmSize of a caller's device mode that is merged at all, and the
// largest one that still lacks the colour matching and media fields.
#define DM_MERGE_MIN_SIZE 188
#define DM_MERGE_NO_ICM_MAX_SIZE 211
// The private part copied from a device mode of the driver's own.
#define DM_PRIVATE_PART_OFFSET 220
#define DM_PRIVATE_PART_END 1604

// Directions of DM_SyncTrueTypeOption.
#define DM_TT_FROM_PUBLIC 17  // 292 from dmTTOption; any other value: dmTTOption from 292

// Paper match methods.
#define DM_MATCH_BY_NAME 1
#define DM_MATCH_BY_SIZE 2
#define DM_MATCH_BY_CODE 4

// A paper as the public fields give it: code, width and length in tenths of
// a millimetre, form name.
#define DM_PAPER_KEY_NAME_CHARS 32
struct DM_PAPER_KEY {
  WORD paperCode;
  WORD width;
  WORD length;
  WCHAR name[DM_PAPER_KEY_NAME_CHARS + 1];  // always terminated
};

// Width, length and name of a custom paper slot.
#define DM_CUSTOM_NAME_CHARS 32
struct DM_CUSTOM_PAPER {
  DWORD width;
  DWORD length;
  WCHAR name[DM_CUSTOM_NAME_CHARS];  // always terminated
};

extern "C" {

// ---- single rules ----

// Feature 273 from the output option triples: with switch 1314 on, bit 1
// when any of 275, 279, 283 is set, bit 2 for 276, 280, 284, bit 4 for 277,
// 281, 285; with 1314 off, 7 when any of 274, 278, 282 is set, else 0.
// 1 when 273 is not 0 afterwards, 0 when it is 0 or a value fails.
int DM_SummarizeTripleFlags(void* devmode, void* second);
// Direction 17: 292 = 1 when dmTTOption is 1, else 2 when 292 is not 0,
// else 0. Any other direction: dmTTOption = 1 when 292 is 1, else 3.
int DM_SyncTrueTypeOption(void* devmode, void* second, int direction);
// dmICMMethod = 2 when 293 holds 3, else 1; DM_ICMMETHOD added to dmFields.
int DM_SyncIcmMethodField(void* devmode, void* second);
// 1 (monochrome) when 270 and 345 both hold 1, else 2; 0 when an argument
// is missing.
int DM_ColorFromMode(DM_VALUE_TYPE type345, DM_VALUE_TYPE type270, DWORD value345, DWORD value270, WORD* color);
// 270 = 1 when 5202 holds 1 and 270 does not; then dmColor from
// DM_ColorFromMode and DM_COLOR added to dmFields.
int DM_SyncColorField(void* devmode, void* second);
// Writes A's value to B unless feature 457 holds 0 or 2 or A holds V.
int DM_CopyTrayValue(void* devmode, void* second, DWORD value, DM_FEATURE_ID source, DM_FEATURE_ID target);
// DM_CopyTrayValue with V = 258, A = 265 (tray), B = 13 (dmDefaultSource).
int DM_SyncDefaultSource(void* devmode, void* second);

// ---- custom paper slots and paper sides ----

// The first slot whose paper code is `paperCode`: its width, length and
// name features and its default name (bufferChars characters; the outputs
// may be NULL). 0 when no slot has the code.
int DM_FindCustomPaperSlot(DWORD paperCode, DM_VALUE_TYPE type, DM_FEATURE_ID* widthId, DM_FEATURE_ID* lengthId,
                           DM_FEATURE_ID* nameId, LPWSTR defaultName, DWORD defaultNameChars);
// Width, length and name of the slot that holds the code. 0 when no slot
// holds it or a value cannot be read. `name` (when given) receives the name
// too, bounded by nameChars.
int DM_GetCustomPaperSize(const void* devmode, const void* second, DWORD paperCode, DM_VALUE_TYPE type,
                          DM_CUSTOM_PAPER* paper, LPWSTR name, DWORD nameChars);
// Half the longer side of the selected output paper (feature 262; 267
// counts as 9) minus `less`, in tenths of a millimetre. 0 when the paper's
// size cannot be had.
int DM_GetPaperHalfLongSide(const void* devmode, const void* second, DDD_MODEL* model, DDD_READER* reader,
                            LONG less, LONG* result);
// The same with `less` taken from feature 478.
int DM_GetHalfLongSideLessOffset(const void* devmode, const void* second, DDD_MODEL* model, DDD_READER* reader,
                                 LONG* result);

// ---- papers ----

// The spooler form that the key names by code (method 4) or by name
// (method 1), as the driver may take it: the form itself when form database
// mode is on or the form is usable for the model, else the user size 256
// with the form's size when it lies within the custom limits. 1 with
// *match; 0 when nothing matches or an argument is missing.
int DM_FindForm(DDD_MODEL* model, const void* devmode, const void* second, HANDLE printer, int method,
                const DM_PAPER_KEY* key, DM_PAPER_KEY* match);
// The form of the key's size (a model paper among the candidates preferred),
// else the user size when the key lies within the custom limits. 1 with
// *match, else 0.
int DM_FindFormBySize(DDD_MODEL* model, const void* devmode, const void* second, HANDLE printer,
                      const DM_PAPER_KEY* key, DM_PAPER_KEY* match);
// Matches a paper key by the methods that `fields` allows, in the order the
// settings give (size first with switch 1353 or 1331 when sizeFirst). 1
// with *match (*keepKey set when the key stands as a user size unmatched);
// 0 when nothing matches.
int DM_MatchPaper(DDD_MODEL* model, const void* devmode, const void* second, HANDLE printer, DWORD fields,
                  BOOL sizeFirst, const DM_PAPER_KEY* key, DM_PAPER_KEY* match);
// Takes the paper of `source` (a full device mode of 5,872 bytes: the
// merge passes its bounded copy of a caller's input) into `target` (or
// into the source itself when target is NULL) for the paper fields named in
// `fields`: features 9, 10, 8 and 19 from the match and the paper bits of
// dmFields. Without a match a given target keeps its paper (1); without a
// target the paper comes from the printer's own device mode when it has one.
int DM_SyncPaperFromInput(DDD_MODEL* model, void* target, const void* source, void* second, HANDLE printer,
                          DWORD fields);
// Sets dmFormName from the paper and syncs the paper fields of the device
// mode with itself.
int DM_SyncFormName(DDD_MODEL* model, HANDLE printer, void* devmode, void* second);
// Operation 2: the source's resolution pair (14) when the model offers it;
// operation 16: dmPrintQuality and dmYResolution from the source's
// dmPrintQuality when it is above 0. Either adds DM_PRINTQUALITY and
// DM_YRESOLUTION to the target's dmFields; nothing to take is 1.
int DM_SyncResolution(DDD_MODEL* model, void* target, const void* source, void* second, int operation);

// ---- the merge ----

// Whether public field `featureId` of the source (a full device mode, as
// the merge's bounded copy is) may be taken over: the
// colour matching and media fields 22-25 not from a source of dmSize 211
// or less; 7, 11, 12, 13, 16, 17, 18, 22 and 23 when DM_ValidateValue
// (operation given) holds; 24 and 25 always. 1 allowed, 0 not.
int DM_CheckInputField(DDD_MODEL* model, const void* source, const void* second, DM_FEATURE_ID featureId,
                       int operation);
// Merges the public fields of `source` (sourceBytes bytes really passed)
// that its dmFields marks into `target` (a full device mode), then brings
// the private features in step and applies the administrator's Special1
// records (also after a failure). 0 without target or second buffer, or
// when the source's dmSize or dmSize + dmDriverExtra exceed sourceBytes
// (nothing merged); 1 without a source (nothing to merge) or when merged.
int DM_MergePublicFields(DDD_MODEL* model, void* target, const void* source, DWORD sourceBytes, void* second,
                         HANDLE printer, int operation, BOOL enforcement);
// DM_MergePublicFields with the enforcement switch off.
int DM_MergeDevmode(DDD_MODEL* model, void* target, const void* source, DWORD sourceBytes, void* second,
                    HANDLE printer, int operation);
// The merge with the enforcement switch on when the model has enforcement
// records and form database mode (5201) is on in the second buffer. The
// trace dumps of the input and the result are not written yet: the trace
// log is not part of this library.
int DM_MergeDevmodeTraced(DDD_MODEL* model, void* target, const void* source, DWORD sourceBytes, void* second,
                          HANDLE printer, int operation);

}  // extern "C"
