// The language of a thread's dialog templates (win/winuser.h).
#include "win/winuser.h"

namespace {
thread_local LANGID t_language = 0;
}  // namespace

LANGID SetThreadUILanguage(LANGID language) {
  t_language = language;
  return t_language;
}

LANGID GetThreadUILanguage(void) { return t_language; }
