// Text from outside (a printer on the network, a file) as a host program
// shows it on a terminal.
#pragma once

#include <cstddef>
#include <string>

#include "win/types.h"

namespace plat {

// `text` with every control character written as \xNN (C0, DEL, and the C1
// characters U+0080..U+009F that a terminal may take as commands) and every
// byte that is not part of valid UTF-8 likewise; a backslash becomes "\\".
// Nothing a printer sends can then move the cursor, clear the screen or
// retitle the window. At most `limit` bytes of `text` are looked at; a
// longer text ends in "...".
PLAT_API std::string ShownText(const std::string& text, size_t limit = 4096);

// The length (2 to 4) of the strict UTF-8 sequence that begins at text[i]
// and ends before `end`: no overlong form, no surrogate, nothing above
// U+10FFFF. 0 when there is none there (also for a byte below 0x80).
PLAT_API size_t Utf8SequenceAt(const std::string& text, size_t i, size_t end);

}  // namespace plat
