// What the host and the tests ask of the spooler beyond the spooler's own
// functions: the finished RAW jobs of a printer, the printer-administrator
// right of the machine's user, the spooler's folders, and write faults that
// a test can plant to see how a driver copes with a failing WritePrinter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/error.h"
#include "win/types.h"

namespace plat {
namespace spooler {

// A finished RAW job (EndDocPrinter was called).
struct JobFile {
  DWORD id = 0;
  std::u16string printer;   // the printer's name as it was added
  std::u16string document;  // DOC_INFO_1W pDocName ("" for NULL)
  std::u16string datatype;  // "RAW"
  std::string path;         // host path of the job's bytes
  std::vector<DWORD> pieces;  // the size of every WritePrinter call, in order
  uint64_t bytes = 0;         // bytes in the file
  DWORD pages = 0;            // EndPagePrinter calls
};

// The finished jobs of a printer (name compared without case), oldest
// first. Jobs being written and dropped jobs are not listed.
PLAT_API std::vector<JobFile> JobFiles(const std::u16string& printerName);
// The finished job `jobId` of the printer, looked up by its id alone (a
// root that keeps many jobs pays nothing for them); false when the printer
// has no such finished job.
PLAT_API bool FindJobFile(const std::u16string& printerName, DWORD jobId, JobFile* job);
// Removes a job's file and record; false when there is no such job.
PLAT_API bool DeleteJob(DWORD jobId);
// Deletes a finished job after its printing, as a spooler does once the
// port has taken the job: its record and the sizes of its writes go, so
// that the spooler's records do not grow with the jobs printed. The job
// file stays: its bytes are what was printed, and now belong to the
// caller. False (and nothing changed) for a job running or not finished,
// or none.
PLAT_API bool ReleasePrintedJob(DWORD jobId);

// Whether the machine's user may administer printers, drivers and forms
// (machine setting "printer_admin", "1" by default, "0" to refuse). A
// thread that impersonates another user (win/process.h) is answered by
// "printer_admin.<user>", by default as the machine's user.
PLAT_API bool UserIsPrinterAdmin();
PLAT_API void SetUserIsPrinterAdmin(bool admin);

// Layer paths of the spooler's folders, without a trailing backslash:
// "<system folder>\spool\drivers\x64\3" and "<system folder>\spool\PRINTERS".
// Both are created when missing.
PLAT_API std::u16string DriverFolder();
PLAT_API std::u16string SpoolFolder();

// Plants a fault in this process: after `passCalls` further WritePrinter
// calls on jobs of the printer, the next one writes only the first
// `bytesWritten` bytes (at most what it is given) and reports that count;
// it answers FALSE (with `error`, ERROR_DISK_FULL for a full disk, say)
// when `fail` is set, else TRUE. Each fault fires once; several may be
// planted.
PLAT_API void PlantWriteFault(const std::u16string& printerName, DWORD passCalls, DWORD bytesWritten, bool fail,
                              DWORD error = ERROR_WRITE_FAULT);
// Whether a write of the running job `jobId` (of a handle of this process)
// failed: the first failure's error and the host path of the job file.
PLAT_API bool JobWriteFailure(DWORD jobId, DWORD* error, std::string* hostPath);
PLAT_API void ClearWriteFaults();

}  // namespace spooler
}  // namespace plat
