// Stand-in for the outside colour engine that a device description names:
// the seven entry points the driver binds by name, recording every call
// they get so that tests can check the order and the arguments. Its
// "conversion" inverts every byte, so that converted pixels are easy to
// recognise.
//
// Besides the engine's names it exports ColourEngine_Log (the calls so far,
// one line each), ColourEngine_Reset, ColourEngine_SetAnswer (the result a
// named entry point gives from now on) for the tests.
//
// Built a second time without QCE_ColorConvert32 (COLOURENGINE_WITHOUT_CONVERT)
// to stand for an engine that lacks an entry point.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "colour/colour_engine.h"
#include "win/types.h"

namespace {

constexpr DWORD kHandle = 0x5143;  // the one engine handle this stand-in hands out

std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::string& Log() {
  static std::string log;
  return log;
}
std::map<std::string, LONG>& Answers() {
  static std::map<std::string, LONG> answers;
  return answers;
}

void Record(const std::string& line) {
  std::lock_guard<std::mutex> g(Lock());
  Log() += line;
  Log() += '\n';
}

LONG Answer(const char* name) {
  std::lock_guard<std::mutex> g(Lock());
  auto it = Answers().find(name);
  return it == Answers().end() ? 0 : it->second;
}

std::string Narrow(LPCWSTR text) {
  std::string s;
  for (; text != nullptr && *text; ++text) s += *text < 128 ? static_cast<char>(*text) : '?';
  return s;
}

std::string Num(unsigned long v) { return std::to_string(v); }

}  // namespace

PCL_EXPORT DWORD QCE_LoadQCE32(LPCWSTR path) {
  Record("load " + Narrow(path));
  return Answer("QCE_LoadQCE32") != 0 ? 0 : kHandle;
}

PCL_EXPORT void QCE_FreeQCE32(DWORD engine) { Record("free " + Num(engine)); }

PCL_EXPORT LONG QCE_CreateParam_Begin32(DWORD engine, DWORD mode, QCE_ITERATION* iteration) {
  Record("begin " + Num(engine) + " mode " + Num(mode) + (iteration != nullptr ? "" : " no-iteration"));
  return Answer("QCE_CreateParam_Begin32");
}

PCL_EXPORT LONG QCE_CreateParam32(DWORD engine, const BYTE* pixels, DWORD width, DWORD height) {
  Record("param " + Num(engine) + " " + Num(width) + "x" + Num(height) + " first " +
         (pixels != nullptr ? Num(pixels[0]) : std::string("none")));
  return Answer("QCE_CreateParam32");
}

PCL_EXPORT LONG QCE_CreateParam_End32(DWORD engine, void* lastEntry, QCE_ITERATION* iteration) {
  Record("end " + Num(engine) + (lastEntry != nullptr ? " last" : " no-last") +
         (iteration != nullptr ? "" : " no-iteration"));
  return Answer("QCE_CreateParam_End32");
}

#ifndef COLOURENGINE_WITHOUT_CONVERT
PCL_EXPORT LONG QCE_ColorConvert32(DWORD engine, const BYTE* source, BYTE* destination, DWORD width, DWORD height) {
  Record("convert " + Num(engine) + " " + Num(width) + "x" + Num(height));
  const LONG answer = Answer("QCE_ColorConvert32");
  if (answer == 0 && source != nullptr && destination != nullptr)
    for (unsigned long i = 0; i < static_cast<unsigned long>(width) * height * 3; ++i)
      destination[i] = static_cast<BYTE>(255 - source[i]);
  return answer;
}
#endif

PCL_EXPORT LONG QCE_DeleteParam32(DWORD engine, void* lastEntry, QCE_ITERATION* iteration) {
  Record("delete " + Num(engine) + (lastEntry != nullptr ? " last" : " no-last") +
         (iteration != nullptr ? "" : " no-iteration"));
  return 0;
}

// ---- for the tests ----

PCL_EXPORT const char* ColourEngine_Log(void) {
  std::lock_guard<std::mutex> g(Lock());
  return Log().c_str();
}

PCL_EXPORT void ColourEngine_Reset(void) {
  std::lock_guard<std::mutex> g(Lock());
  Log().clear();
  Answers().clear();
}

PCL_EXPORT void ColourEngine_SetAnswer(const char* entryPoint, LONG answer) {
  std::lock_guard<std::mutex> g(Lock());
  Answers()[entryPoint] = answer;
}
