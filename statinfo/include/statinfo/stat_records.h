// Records exchanged between the status manager (and the device probe) and
// the outside status library: fixed little-endian layouts, texts as
// NUL-terminated narrow strings in fixed fields. The caller gives the buffer,
// the library fills it. Header only: the status library stand-in and the
// device probe include it without linking statinfo.
#pragma once

#include <cstddef>
#include <cstdint>

// Transport numbers of the status library.
#define STAT_TRANSPORT_IPV4 1
#define STAT_TRANSPORT_IPX 2
#define STAT_TRANSPORT_IPV6 5

// SNMP version codes: community based (v1/v2c) or SNMPv3 with the
// security block.
#define STAT_SNMP_COMMUNITY 0
#define STAT_SNMP_V3 2

// Job lists of ZRTGetNumberOfJobInfo.
#define STAT_JOBS_ACTIVE 1
#define STAT_JOBS_COMPLETED 2

// Six 16-bit fields of local time.
struct STAT_DATE {
  uint16_t year;
  uint16_t month;  // 1 to 12
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
};
static_assert(sizeof(STAT_DATE) == 12, "STAT_DATE is 12 bytes");

#define STAT_JOB_TEXT_SIZE 256

struct STAT_JOB_RECORD {
  int32_t category;        // 8 print, 9 direct fax, 12 stored kinds
  int32_t state;           // job state code
  int32_t reason;          // completion reason code
  int32_t value12;         // not read by the manager
  int32_t value16;         // not read by the manager
  char jobName[STAT_JOB_TEXT_SIZE];
  char owner[STAT_JOB_TEXT_SIZE];
  char kind[STAT_JOB_TEXT_SIZE];
  char identifierOnSystem[STAT_JOB_TEXT_SIZE];  // what ZRTCancelJob takes
  char clientId[STAT_JOB_TEXT_SIZE];
  STAT_DATE submission;
  STAT_DATE second;        // not read by the manager
  STAT_DATE completion;
};
static_assert(sizeof(STAT_JOB_RECORD) == 1336, "STAT_JOB_RECORD is 1336 bytes");
static_assert(offsetof(STAT_JOB_RECORD, identifierOnSystem) == 788, "identifier at 788");
static_assert(offsetof(STAT_JOB_RECORD, submission) == 1300, "first date at 1300");

// The older job layout of libraries whose base name ends in '3'.
struct STAT_OLD_JOB_RECORD {
  int32_t category;
  int32_t state;
  int32_t value8;
  int32_t value12;
  char jobName[STAT_JOB_TEXT_SIZE];
  char owner[STAT_JOB_TEXT_SIZE];
  char kind[STAT_JOB_TEXT_SIZE];
  STAT_DATE submission;
  STAT_DATE second;
  STAT_DATE completion;
};
static_assert(sizeof(STAT_OLD_JOB_RECORD) == 820, "STAT_OLD_JOB_RECORD is 820 bytes");
static_assert(offsetof(STAT_OLD_JOB_RECORD, submission) == 784, "first date at 784");

// Dimension units of a tray record.
#define STAT_UNIT_HUNDREDTH_INCH 3
#define STAT_UNIT_MICROMETRE 4
// Tray kind that is never listed (the manual feed).
#define STAT_TRAY_KIND_MANUAL 5

struct STAT_TRAY_RECORD {
  int32_t kind;
  int32_t dimUnit;
  int32_t feedDeclared;
  int32_t crossFeedDeclared;
  int32_t feedChosen;
  int32_t crossFeedChosen;
  int32_t capacityUnit;   // prtCapacityUnit: 8 sheets; the level text names it
  int32_t maxCapacity;
  int32_t currentLevel;
  uint8_t reserved36[68];
  char name[320];
  char paperType[64];
  char paperColor[72];
};
static_assert(sizeof(STAT_TRAY_RECORD) == 560, "STAT_TRAY_RECORD is 560 bytes");
static_assert(offsetof(STAT_TRAY_RECORD, name) == 104, "tray name at 104");
static_assert(offsetof(STAT_TRAY_RECORD, paperType) == 424, "paper type at 424");
static_assert(offsetof(STAT_TRAY_RECORD, paperColor) == 488, "paper colour at 488");

struct STAT_TONER_RECORD {
  int32_t supplyIndex;  // not read by the manager
  int32_t maxCapacity;
  int32_t currentLevel;
  char colorName[256];
};
static_assert(sizeof(STAT_TONER_RECORD) == 268, "STAT_TONER_RECORD is 268 bytes");

struct STAT_ALERT_RECORD {
  int32_t severity;
  int32_t groupIndex;
  int32_t location;
  uint32_t code;  // alert group in the high 16 bits, alert number in the low
  char description[256];
  uint8_t reserved[16];
};
static_assert(sizeof(STAT_ALERT_RECORD) == 288, "STAT_ALERT_RECORD is 288 bytes");
static_assert(offsetof(STAT_ALERT_RECORD, code) == 12, "alert code at 12");

struct STAT_PRINTER_RECORD {
  int32_t state;
  uint32_t conditions;
};
static_assert(sizeof(STAT_PRINTER_RECORD) == 8, "STAT_PRINTER_RECORD is 8 bytes");

struct STAT_DEVICE_RECORD {
  int32_t deviceIndex;
  int32_t status;  // the value the manager reads
  char description[256];
  uint8_t reserved[8];
};
static_assert(sizeof(STAT_DEVICE_RECORD) == 272, "STAT_DEVICE_RECORD is 272 bytes");
static_assert(offsetof(STAT_DEVICE_RECORD, status) == 4, "device value at 4");

// The SNMPv3 security block, passed by pointer to a copy.
struct STAT_SECURITY_BLOCK {
  char userName[64];
  int32_t securityLevel;   // 0 no authentication, 1 authentication, 2 and privacy
  int32_t authProtocol;    // 1 SHA-1, 2 MD5
  int32_t privProtocol;    // 1 AES-128, 2 DES
  char authPassphrase[64];
  char privPassphrase[64];
  char contextName[512];   // SNMPv3 context; empty for the default context
};
static_assert(sizeof(STAT_SECURITY_BLOCK) == 716, "STAT_SECURITY_BLOCK is 716 bytes");
static_assert(offsetof(STAT_SECURITY_BLOCK, authPassphrase) == 76, "auth pass phrase at 76");
static_assert(offsetof(STAT_SECURITY_BLOCK, contextName) == 204, "text at 204");
