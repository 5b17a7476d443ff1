#include "credential.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "plat/sysroot.h"
#include "win/sysinfo.h"

namespace devprobe {
namespace {

// The defaults the status program's SNMPv3 user shares; a site changes
// them in the user's file.
const char kDefaultUser[] = "Pmonitor";
const char kDefaultAuth[] = "Hq7Lm2Vx9Rt4Bn8Kc3Zs";
const char kDefaultPriv[] = "Gw5Dp1Yf6Nj0Ck2Mb7Te";

void CopyText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

std::string CredentialFileOf(const std::string& program) {
  char16_t folder[260] = {0};
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder) != 0) return std::string();
  return plat::ToHostPath(folder) + "/" + program + "/snmpv3.ini";
}

std::string CredentialFile() { return CredentialFileOf("devprobe"); }

Credential LoadCredential() { return LoadCredentialFrom(CredentialFile()); }

Credential LoadCredentialFrom(const std::string& file) {
  Credential c{kDefaultUser, kDefaultAuth, kDefaultPriv};
  if (file.empty()) return c;
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) {
    const std::string folder = file.substr(0, file.rfind('/'));
    mkdir(folder.c_str(), 0700);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      std::ostringstream text;
      text << "User=" << c.user << "\nAuthPassphrase=" << c.authPassphrase << "\nPrivPassphrase=" << c.privPassphrase
           << "\n";
      const std::string s = text.str();
      const ssize_t written = write(fd, s.data(), s.size());
      (void)written;
      close(fd);
    }
    return c;
  }
  if (st.st_mode & 077) chmod(file.c_str(), st.st_mode & 0700);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  ParseCredential(text.str(), &c);
  return c;
}

void ParseCredential(const std::string& text, Credential* c) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "User") c->user = value;
    else if (key == "AuthPassphrase") c->authPassphrase = value;
    else if (key == "PrivPassphrase") c->privPassphrase = value;
  }
}

void FillSecurityBlock(const Credential& credential, STAT_SECURITY_BLOCK* block) {
  CopyText(block->userName, sizeof(block->userName), credential.user);
  block->securityLevel = 2;
  block->authProtocol = 1;
  block->privProtocol = 1;
  CopyText(block->authPassphrase, sizeof(block->authPassphrase), credential.authPassphrase);
  CopyText(block->privPassphrase, sizeof(block->privPassphrase), credential.privPassphrase);
  std::memset(block->contextName, 0, sizeof(block->contextName));
}

}  // namespace devprobe
