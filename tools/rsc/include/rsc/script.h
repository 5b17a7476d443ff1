// Resource scripts: the text form that the resource compiler reads.
//
//   # a comment (also after a statement)
//   LANGUAGE <number>                 language of the statements that follow (default 0)
//   STRING <number> "<text>"          a string table entry
//   RCDATA <name> "<file>"            raw bytes
//   BITMAP <name> "<file>"            a .bmp file, stored without its 14-byte file header
//   ICON <name> "<file>"              an .ico file, stored whole (all its images)
//   DATA <type> <name> "<file>"       any type, raw bytes
//   VERSION "<version>" ["<key>" "<text>"]...
//                                     the version resource (rsc/version_block.h):
//                                     FileVersion and ProductVersion "<version>",
//                                     then the texts given; its table in the
//                                     current language (0: 1033), code page 1200
//
// <number> is decimal or 0x-hexadecimal, 0..65535. <name> and <type> are a
// number or an identifier (letters, digits, '_', '.', '-'; not starting
// with a digit). Texts are UTF-8 with the escapes \n \t \r \\ \" \uXXXX.
// Keywords are written in either case. File paths are relative to the
// script's folder.
#pragma once

#include <string>
#include <vector>

#include "rsc/writer.h"

namespace rsc {

// Compiles a script's text into `out`. On failure `error` holds
// "<scriptName>:<line>: <message>". `baseDir` resolves relative file paths;
// `inputs` (optional) receives every file the script read. An INCLUDE
// "<script>" statement compiles another script (relative to `baseDir`) in
// place, starting in the current language, at most 16 deep.
bool CompileScript(const std::string& text, const std::string& scriptName, const std::string& baseDir,
                   ModuleWriter* out, std::string* error, std::vector<std::string>* inputs = nullptr,
                   int includeDepth = 0, uint16_t startLanguage = 0);

// The same for a script file.
bool CompileScriptFile(const std::string& path, ModuleWriter* out, std::string* error,
                       std::vector<std::string>* inputs = nullptr);

}  // namespace rsc
