#include "settings/snmp_credential.h"

#include "credential.h"  // the device probe's per-user credential file, shared

namespace statmon {

void FillSecurityBlock(STAT_SECURITY_BLOCK* block) {
  const devprobe::Credential c = devprobe::LoadCredentialFrom(devprobe::CredentialFileOf("statmon"));
  devprobe::FillSecurityBlock(c, block);
}

}  // namespace statmon
