#include "mfc/app.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

int CWinApp::Run() {
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return static_cast<int>(m.wParam);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
  for (size_t i = 1; i < arguments_.size(); ++i) {
    const std::u16string& a = arguments_[i];
    const bool flag = !a.empty() && (a[0] == u'-' || a[0] == u'/');
    const std::u16string param = flag ? a.substr(1) : a;
    info.ParseParam(param.c_str(), flag ? TRUE : FALSE, i + 1 == arguments_.size() ? TRUE : FALSE);
  }
}

int CWinApp::Main(const std::vector<std::u16string>& arguments) {
  arguments_ = arguments;
  int code = 0;
  if (InitInstance()) code = Run();
  const int exitCode = ExitInstance();
  return code ? code : exitCode;
}
