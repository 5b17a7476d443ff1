// Device-independent bitmap files named in the settings (the picture of an
// image stamp): outside input, read with every size and offset checked
// before a byte is used. The result is a packed bitmap (a 40-byte header,
// masks or colour table, all the rows) in the form StretchDIBits takes, in
// a zero-filled global-heap block the caller frees with GlobalFree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/types.h"

// The largest picture file read (a stamp picture is a few megabytes at
// most); larger files are refused before any allocation.
#define DIB_MOST_FILE_BYTES (64u << 20)

// Flags of PAGE_ParseDibFile.
#define DIB_GREY 0x1  // colours turned into greys (colour table, or 24-bit pixels)

extern "C" {

// Reads a BMP file: a file header and an info header of 40 bytes or more,
// a core header of 12 bytes (widened), or a file without the file header
// that begins with either header (its colour table and rows follow at
// once). The block, with the byte offset of its rows in *bitsOffset; NULL
// (last error set) for a missing, short, malformed or too large file. The
// load option is kept for the settings that name it and changes nothing.
void* PAGE_LoadDibFile(LPCWSTR file, DWORD loadOption, DWORD* bitsOffset = nullptr);
// The same with flags (DIB_GREY), and *headerless (may be NULL) telling
// that the file had no file header.
void* PAGE_LoadDibFileEx(LPCWSTR file, DWORD flags, DWORD* bitsOffset, int* headerless);
// The parser behind both, over the file's bytes.
void* PAGE_ParseDibFile(const BYTE* data, size_t size, DWORD flags, DWORD* bitsOffset, int* headerless);

}  // extern "C"
