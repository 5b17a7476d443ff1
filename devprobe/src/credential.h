// The SNMPv3 credential of the device probe: a per-user setting file that
// only its user can read, created with the defaults the status program
// shares. The pass phrases are never logged or shown.
#pragma once

#include <string>

#include "statinfo/stat_records.h"

namespace devprobe {

struct Credential {
  std::string user;
  std::string authPassphrase;
  std::string privPassphrase;
};

// The file of the calling user ("<user's application data>\devprobe\snmpv3.ini"
// in host form).
std::string CredentialFile();
// The same file of another program that keeps its own credential
// ("<user's application data>\<program>\snmpv3.ini").
std::string CredentialFileOf(const std::string& program);
// Reads the setting; a missing file is created with the defaults (mode
// 0600), a readable file of wider access is narrowed to its user first.
Credential LoadCredential();
// The same for the setting file `file` (host form).
Credential LoadCredentialFrom(const std::string& file);
// The values of a setting file's text ("User=", "AuthPassphrase=",
// "PrivPassphrase=" lines) over those already in *credential.
void ParseCredential(const std::string& text, Credential* credential);
// Writes the credential into the block's places: user name, the codes 2,
// 1 and 1, both pass phrases (each at most 63 characters), an empty text.
void FillSecurityBlock(const Credential& credential, STAT_SECURITY_BLOCK* block);

}  // namespace devprobe
