// updhost: stand-in for the outside program that updates the drivers of
// related printer models. It takes the printer name and the caller mode as
// its two arguments, records what it was given and answers with an exit
// code, both as a test asks:
//
//   PCLDRV_UPDHOST_RECORD  file that each run appends to: a line "run", then
//                          one line per argument after the program's own
//                          name, "arg <n> <text>"
//   PCLDRV_UPDHOST_EXIT    the exit code to answer (default 0)
//
// Exit codes: 0 the drivers were updated; 1 the arguments were not a
// printer name and a caller mode, or the update failed; 2 the update ended
// and the caller shows nothing more (the user cancelled, or this program
// has told the user already).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

bool IsNumber(const char* s) {
  if (*s == '-') ++s;
  if (!*s) return false;
  for (; *s; ++s) {
    if (*s < '0' || *s > '9') return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* record = getenv("PCLDRV_UPDHOST_RECORD")) {
    if (FILE* f = fopen(record, "a")) {
      fputs("run\n", f);
      for (int i = 1; i < argc; ++i) fprintf(f, "arg %d %s\n", i, argv[i]);
      fclose(f);
    }
  }
  if (argc != 3 || !*argv[1] || !IsNumber(argv[2])) {
    fprintf(stderr, "usage: updhost <printer name> <caller mode>\n");
    return 1;
  }
  const char* answer = getenv("PCLDRV_UPDHOST_EXIT");
  return answer && IsNumber(answer) ? atoi(answer) : 0;
}
