// What a printer reports of one input tray, read as the settings name it:
// the tray's sides in thousandths of a millimetre by the record's unit,
// and its media type and colour by their keywords. The record comes from
// the network through the status library: every text field is read within
// its own bytes. Self-contained, so that it can be fuzzed alone.
#pragma once

#include <cstdint>
#include <string>

#include "statinfo/stat_records.h"

namespace Qzpf {

// The two sides in thousandths of a millimetre: hundredths of an inch and
// micrometres (also a record that names no unit) are taken; false for
// another unit or a side that does not fit 32 bits.
bool TrayRecordDimensions(const STAT_TRAY_RECORD& record, int32_t* first, int32_t* second);
// The media type's keyword; a remark in parentheses after "customPaper"
// is dropped first. "*Undefined" for a name of no keyword.
std::string TrayRecordPaperType(const STAT_TRAY_RECORD& record);
// The media colour's keyword, "*Undefined" for a name of no keyword.
std::string TrayRecordPaperColor(const STAT_TRAY_RECORD& record);
// "a.b.c" as ((a << 8 | b) << 8) | c, empty parts skipped, missing parts
// 0; 0 for a text of 32 characters or more.
uint32_t RomVersionOfText(const std::string& text);

}  // namespace Qzpf
