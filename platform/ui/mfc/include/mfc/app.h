// The application object of the framework: the program's start-up and its
// message loop, and the command line handed to a parser object parameter
// by parameter.
#pragma once

#include <string>
#include <vector>

#include "mfc/text.h"
#include "mfc/window.h"

class CCommandLineInfo {
 public:
  virtual ~CCommandLineInfo() = default;
  // One parameter: for an option (it began with '-' or '/') the text
  // without that character.
  virtual void ParseParam(const char16_t* param, BOOL isFlag, BOOL isLast) {
    (void)param;
    (void)isFlag;
    (void)isLast;
  }
};

class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // False ends the program without a message loop.
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // The message loop of the main thread until WM_QUIT.
  virtual int Run();
  // Walks the arguments after the program name.
  void ParseCommandLine(CCommandLineInfo& info) const;

  // Start-up, the loop when start-up said so, the end: the exit code.
  int Main(const std::vector<std::u16string>& arguments);

  CWnd* m_pMainWnd = nullptr;

 private:
  std::vector<std::u16string> arguments_;
};

// The one application object of the process.
CWinApp* AfxGetApp();
