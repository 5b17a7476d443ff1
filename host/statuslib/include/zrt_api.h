// The outside status library's C interface, as the status manager and the
// device probe bind it by name. The stand-in in this folder implements it
// over net-snmp: SNMPv1/v2c with a community or SNMPv3 with the security
// block, reading the standard printer MIBs by numeric object identifiers.
#pragma once

#include <cstdint>

#include "statinfo/stat_records.h"
#include "win/types.h"

// Results: 0 success; the library's own codes below.
#define ZRT_OK 0
#define ZRT_ERR_FAILED (-1)       // no answer from the printer, or it refused
#define ZRT_ERR_ARGUMENT (-2)     // bad argument, index or transport
#define ZRT_ERR_UNKNOWN_NAME (-5) // option or command the library does not know
#define ZRT_ERR_NO_MEMORY 3

typedef void* ZRT_SESSION;

// A new session in *session; ZRTUnInit ends it. Sessions are independent.
PCL_EXPORT int32_t ZRTInit(ZRT_SESSION* session);
PCL_EXPORT int32_t ZRTUnInit(ZRT_SESSION session);
// "CmdSetCommunityGetOption", "CmdSetCommunityWrite", "CmdSetCommunityFind":
// the community (value, *length bytes with or without its NUL) for the
// reads, the job cancel and the search of this session.
PCL_EXPORT int32_t ZRTCommandString(ZRT_SESSION session, const char* command, const char* value, uint32_t* length);
PCL_EXPORT int32_t ZRTCommandInteger(ZRT_SESSION session, const char* command, int32_t value);
// Binds the session to one printer and reads its options; the agent must
// answer within the time-out (milliseconds) and retries.
PCL_EXPORT int32_t ZRTInitDevice(ZRT_SESSION session, const char* address, int32_t transport, int32_t timeoutMs,
                                 int32_t retries);
PCL_EXPORT int32_t ZRTInitDeviceEx(ZRT_SESSION session, const char* address, int32_t transport, int32_t version,
                                   const STAT_SECURITY_BLOCK* security, int32_t timeoutMs, int32_t retries);
PCL_EXPORT int32_t ZRTRefreshOptions(ZRT_SESSION session);
PCL_EXPORT int32_t ZRTGetOptionValueBoolean(ZRT_SESSION session, const char* name, uint16_t index, BOOL* value);
PCL_EXPORT int32_t ZRTGetOptionValueInteger(ZRT_SESSION session, const char* name, uint16_t index, int32_t* value);
PCL_EXPORT int32_t ZRTGetOptionValueUInteger(ZRT_SESSION session, const char* name, uint16_t index, uint32_t* value);
// Writes at most 256 bytes with the NUL.
PCL_EXPORT int32_t ZRTGetOptionValueString(ZRT_SESSION session, const char* name, uint16_t index, char* value);
PCL_EXPORT int16_t ZRTTransportAvailable(int32_t transport);
PCL_EXPORT int16_t ZRTIsSupportedOID(ZRT_SESSION session, const char* oid);

// Search: the printer at `address` (unicast), or every printer that answers
// on a broadcast address or (transport 5) a link-local IPv6 group such as
// "ff02::1" within the time-out, is kept in the session, each once;
// ZRTGetDeviceNext hands the kept printers out one by one.
PCL_EXPORT int32_t ZRTFindDeviceSNMP(ZRT_SESSION session, const char* address, int32_t transport, int32_t timeoutMs,
                                     int32_t retries, uint32_t* count);
PCL_EXPORT int32_t ZRTFindDeviceSNMPEx(ZRT_SESSION session, const char* address, int32_t transport, int32_t version,
                                       const STAT_SECURITY_BLOCK* security, int32_t timeoutMs, int32_t retries,
                                       uint32_t* count);
PCL_EXPORT int32_t ZRTFindAddFilter(ZRT_SESSION session, const char* filter);
PCL_EXPORT int32_t ZRTFindExcludeFilter(ZRT_SESSION session, const char* filter);
PCL_EXPORT void ZRTFindClearFilter(ZRT_SESSION session);
PCL_EXPORT void ZRTFindClearExcludeFilter(ZRT_SESSION session);
PCL_EXPORT int32_t ZRTFindResetPosition(ZRT_SESSION session);
// address 48 bytes; name, description and object identifier 256 bytes each.
PCL_EXPORT int16_t ZRTGetDeviceNext(ZRT_SESSION session, char* address, char* name, char* description, char* objectId);

// Status reads. A count call reads the printer's table and keeps it; the
// item calls answer from what was kept.
PCL_EXPORT int32_t ZRTGetPrinterInfo(ZRT_SESSION session, STAT_PRINTER_RECORD* record);
PCL_EXPORT int32_t ZRTGetNumberOfDeviceInfo(ZRT_SESSION session, uint32_t* count);
PCL_EXPORT int32_t ZRTGetDeviceInfo(ZRT_SESSION session, uint32_t index, STAT_DEVICE_RECORD* record);
PCL_EXPORT int32_t ZRTGetNumberOfAlertInfo(ZRT_SESSION session, uint32_t* count);
PCL_EXPORT int32_t ZRTGetAlertInfo(ZRT_SESSION session, uint32_t index, STAT_ALERT_RECORD* record);
// list: STAT_JOBS_ACTIVE or STAT_JOBS_COMPLETED; ZRTGetJobInfo reads the
// list counted last.
PCL_EXPORT int32_t ZRTGetNumberOfJobInfo(ZRT_SESSION session, int32_t list, uint32_t* count);
PCL_EXPORT int32_t ZRTGetJobInfo(ZRT_SESSION session, uint32_t index, STAT_JOB_RECORD* record);
PCL_EXPORT int32_t ZRTGetNumberOfInputTrayInfo(ZRT_SESSION session, uint32_t* count);
PCL_EXPORT int32_t ZRTGetInputTrayInfo(ZRT_SESSION session, uint32_t index, STAT_TRAY_RECORD* record);
PCL_EXPORT int32_t ZRTGetNumberOfTonerInfo(ZRT_SESSION session, uint32_t* count);
PCL_EXPORT int32_t ZRTGetTonerInfo(ZRT_SESSION session, uint32_t index, STAT_TONER_RECORD* record);
// Cancels the job whose identifier on system is `jobId` with the write
// community (a SET of the job's state to cancelled).
PCL_EXPORT int32_t ZRTCancelJob(ZRT_SESSION session, const char* jobId);
