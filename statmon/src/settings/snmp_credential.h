// The status program's SNMPv3 credential: a per-user setting file that only
// its user can read ("<user's application data>\statmon\snmpv3.ini"),
// created with the built-in defaults on first use. Never logged or shown.
#pragma once

#include "statinfo/stat_records.h"

namespace statmon {

// Fills the block: user name, the codes 2, 1 and 1, both pass phrases and
// an empty text.
void FillSecurityBlock(STAT_SECURITY_BLOCK* block);

}  // namespace statmon
