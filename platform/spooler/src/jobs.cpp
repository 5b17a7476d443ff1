// RAW jobs. A job's bytes go to "<spool folder>\<id>.job" exactly as
// WritePrinter is given them; the size of every WritePrinter call goes to
// "<id>.pieces" (32-bit little-endian numbers) when the job ends. The job's
// record (printer, document, state, pages, bytes) is the registry key
// "...\Print\Jobs\<id>" in the jobs' own registry root. File names are
// made from the job id alone, never from a name a caller gave.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "spooler_internal.h"
#include "win/error.h"
#include "win/file.h"
#include "win/sysinfo.h"
#include "win/time.h"

namespace plat {
namespace spl {
namespace {

constexpr DWORD kJobSpooling = 1;
constexpr DWORD kJobComplete = 2;
// A job's appends reach its file in pieces of about this size; a driver
// writes a few kilobytes a call.
constexpr size_t kJobBufferBytes = 64 * 1024;

struct WriteFault {
  std::u16string printer;
  DWORD passCalls;
  DWORD bytesWritten;
  bool fail;
  DWORD error;
};

std::vector<WriteFault>& Faults() {
  static std::vector<WriteFault>* f = new std::vector<WriteFault>;
  return *f;
}

std::u16string JobFileBase(DWORD id) {
  std::u16string digits;
  for (DWORD v = id; v; v /= 10) digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
  while (digits.size() < 5) digits.insert(digits.begin(), u'0');
  return plat::spooler::SpoolFolder() + u"\\" + digits;
}

// Record values: a text (REG_SZ with its terminator), a DWORD, a QWORD.
plat::reg::KeyValue TextValue(const char16_t* name, const std::u16string& value) {
  const std::u16string withEnd = value + u'\0';
  return plat::reg::KeyValue{name, REG_SZ, std::string(reinterpret_cast<const char*>(withEnd.data()),
                                                       withEnd.size() * sizeof(char16_t))};
}
plat::reg::KeyValue NumberValue(const char16_t* name, DWORD value) {
  return plat::reg::KeyValue{name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}
plat::reg::KeyValue NumberValue(const char16_t* name, uint64_t value) {
  return plat::reg::KeyValue{name, REG_QWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

std::u16string JobPath(DWORD id) { return JobFileBase(id) + u".job"; }
std::u16string PiecesPath(DWORD id) { return JobFileBase(id) + u".pieces"; }

std::u16string RecordPath(DWORD id) {
  return std::u16string(kJobsKey) + u"\\" + plat::Utf8ToWide(std::to_string(id));
}

// A job key's id; 0 for a key name that is not a job id.
DWORD IdOfKey(const std::u16string& name) {
  if (name.empty() || name.size() > 9) return 0;
  DWORD id = 0;
  for (char16_t c : name) {
    if (c < u'0' || c > u'9') return 0;
    id = id * 10 + static_cast<DWORD>(c - u'0');
  }
  return id;
}

void RemoveJobFiles(DWORD id) {
  DeleteFileW(JobPath(id).c_str());
  DeleteFileW(PiecesPath(id).c_str());
  RegDeleteTreeW(kJobsRoot, RecordPath(id).c_str());
}

bool IsActive(DWORD id) {
  for (PrinterHandle* h : AllHandles()) {
    if (h->job && h->job->id == id) return true;
  }
  return false;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

std::u16string CurrentUser() {
  WCHAR name[257];
  DWORD size = 257;
  return GetUserNameW(name, &size) ? std::u16string(name) : std::u16string();
}

std::u16string CurrentMachine() {
  WCHAR name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerNameW(name, &size) ? std::u16string(name) : std::u16string();
}

uint64_t NowAsFileTime() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
}

// When the process `pid` started (in clock ticks since boot, as the
// kernel keeps it), 0 when there is no such process. With the id it names
// one process: an id used again later has another start.
uint64_t ProcessStart(DWORD pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  // The name in parentheses may hold anything, ')' too: the fields follow
  // the last one. The start is the 22nd field, the 20th after the name.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int i = 0; i < 20 && fields >> field; ++i) {
  }
  uint64_t start = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return 0;
    start = start * 10 + static_cast<uint64_t>(c - '0');
  }
  return start;
}

// This process's start, read again in a child made by fork.
uint64_t OwnStart() {
  static pid_t known = 0;
  static uint64_t start = 0;
  if (known != getpid()) {
    known = getpid();
    start = ProcessStart(static_cast<DWORD>(known));
  }
  return start;
}

// A job still spooling whose process has ended (killed, crashed) is never
// finished: its record and partial file go. A job of this process, or of
// a process that still runs, stays; so does a record without its writer's
// process (from before the writer was recorded).
void RemoveDeadJobs() {
  Key jobs;
  if (jobs.Open(plat::spl::kJobsRoot, kJobsKey) != ERROR_SUCCESS) return;
  for (const auto& name : jobs.SubKeys()) {
    const DWORD id = IdOfKey(name);
    if (!id || IsActive(id)) continue;
    DWORD status = 0, pid = 0;
    uint64_t start = 0;
    {
      Key rec;
      if (rec.Open(plat::spl::kJobsRoot, RecordPath(id)) != ERROR_SUCCESS || !rec.GetDword(u"Status", &status) ||
          status != kJobSpooling || !rec.GetDword(u"Process", &pid) || !rec.GetQword(u"ProcessStart", &start)) {
        continue;
      }
    }
    if (pid == static_cast<DWORD>(getpid()) && start == OwnStart()) continue;
    if (pid != 0 && ProcessStart(pid) == start) continue;
    RemoveJobFiles(id);
  }
}

// The next job id that has neither a record nor a file, taken in the jobs
// key `jobs` (left open). 0 on failure. Ids are taken under the spooler's
// lock, which every process holds around its calls.
DWORD NewJobId(Key& jobs) {
  LONG rc = jobs.Create(plat::spl::kJobsRoot, kJobsKey);
  if (rc != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(rc));
    return 0;
  }
  DWORD id = 1;
  jobs.GetDword(u"NextJobId", &id);
  for (int attempt = 0; attempt < 10000; ++attempt, ++id) {
    if (id == 0 || id > 999999999) id = 1;
    Key stale;
    if (stale.Open(plat::spl::kJobsRoot, RecordPath(id)) == ERROR_SUCCESS) continue;
    if (GetFileAttributesW(JobPath(id).c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    jobs.SetDword(u"NextJobId", id + 1);
    return id;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

// The fault that fires on this call for the printer, if any; the others
// that wait count the call.
bool TakeFault(const std::u16string& printer, WriteFault* out) {
  auto& faults = Faults();
  bool fired = false;
  for (auto it = faults.begin(); it != faults.end();) {
    if (!EqualNoCase(it->printer, printer)) {
      ++it;
      continue;
    }
    if (it->passCalls == 0 && !fired) {
      *out = *it;
      fired = true;
      it = faults.erase(it);
      continue;
    }
    if (it->passCalls > 0) --it->passCalls;
    ++it;
  }
  return fired;
}

bool WritePieces(DWORD id, const std::vector<DWORD>& pieces) {
  std::vector<BYTE> bytes(pieces.size() * 4);
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<BYTE>(pieces[i] >> (8 * b));
  }
  HANDLE f =
      CreateFileW(PiecesPath(id).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = bytes.empty() || (WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size());
  CloseHandle(f);
  return ok;
}

// Writes the job's buffered bytes to its file; false (the job's first
// write error noted, last error set) when the file did not take them all.
bool FlushJob(Job* job) {
  if (job->buffered.empty()) return true;
  DWORD written = 0;
  const bool ok = WriteFile(job->file, job->buffered.data(), static_cast<DWORD>(job->buffered.size()), &written,
                            nullptr) &&
                  written == job->buffered.size();
  if (!ok) {
    DWORD error = GetLastError();
    if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    if (job->writeError == 0) job->writeError = error;
    SetLastError(error);
  }
  job->buffered.clear();
  return ok;
}

// The handle's job, or NULL with ERROR_SPL_NO_STARTDOC.
Job* JobOf(PrinterHandle* h) {
  if (!h) return nullptr;
  if (!h->job) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return nullptr;
  }
  return h->job.get();
}

}  // namespace

void DropJob(PrinterHandle* h) {
  if (!h->job) return;
  if (h->job->file) CloseHandle(h->job->file);
  RemoveJobFiles(h->job->id);
  h->job.reset();
}

void RemoveJobsOf(const std::u16string& printer) {
  Key jobs;
  if (jobs.Open(kJobsRoot, kJobsKey) != ERROR_SUCCESS) return;
  for (const auto& name : jobs.SubKeys()) {
    DWORD id = IdOfKey(name);
    if (!id) continue;
    Key rec;
    std::u16string owner;
    if (rec.Open(kJobsRoot, RecordPath(id)) == ERROR_SUCCESS && rec.GetString(u"Printer", &owner) &&
        EqualNoCase(owner, printer)) {
      RemoveJobFiles(id);
    }
  }
}

DWORD ActiveJobsOf(const std::u16string& printer) {
  DWORD n = 0;
  for (PrinterHandle* h : HandlesOf(printer)) {
    if (h->job) ++n;
  }
  return n;
}

}  // namespace spl

namespace spooler {

std::u16string SpoolFolder() {
  WCHAR buf[MAX_PATH];
  UINT n = GetSystemDirectoryW(buf, MAX_PATH);
  std::u16string folder = (n == 0 || n >= MAX_PATH) ? std::u16string(u"C:\\Windows\\System32") : std::u16string(buf, n);
  folder += u"\\spool\\PRINTERS";
  std::error_code ec;
  std::filesystem::create_directories(plat::ToHostPath(folder), ec);
  return folder;
}

namespace {

// The finished job `id` of the printer from its record; false for another
// printer's job, one not finished, or none.
bool ReadJobFile(DWORD id, const std::u16string& printerName, JobFile* job) {
  spl::Key rec;
  if (!id || rec.Open(plat::spl::kJobsRoot, spl::RecordPath(id)) != ERROR_SUCCESS) return false;
  DWORD status = 0;
  if (!rec.GetString(u"Printer", &job->printer) || !spl::EqualNoCase(job->printer, printerName)) return false;
  if (!rec.GetDword(u"Status", &status) || status != spl::kJobComplete) return false;
  job->id = id;
  rec.GetString(u"Document", &job->document);
  rec.GetString(u"Datatype", &job->datatype);
  rec.GetDword(u"Pages", &job->pages);
  rec.GetQword(u"Bytes", &job->bytes);
  job->path = plat::ToHostPath(spl::JobPath(id));
  std::ifstream pieces(plat::ToHostPath(spl::PiecesPath(id)), std::ios::binary);
  BYTE b[4];
  while (pieces.read(reinterpret_cast<char*>(b), 4)) {
    job->pieces.push_back(DWORD{b[0]} | DWORD{b[1]} << 8 | DWORD{b[2]} << 16 | DWORD{b[3]} << 24);
  }
  return true;
}

}  // namespace

std::vector<JobFile> JobFiles(const std::u16string& printerName) {
  std::lock_guard<spl::SpoolerLock> g(spl::Lock());
  std::vector<JobFile> out;
  spl::Key jobs;
  if (jobs.Open(plat::spl::kJobsRoot, spl::kJobsKey) != ERROR_SUCCESS) return out;
  for (const auto& name : jobs.SubKeys()) {
    JobFile job;
    if (ReadJobFile(spl::IdOfKey(name), printerName, &job)) out.push_back(std::move(job));
  }
  std::sort(out.begin(), out.end(), [](const JobFile& a, const JobFile& b) { return a.id < b.id; });
  return out;
}

bool FindJobFile(const std::u16string& printerName, DWORD jobId, JobFile* job) {
  std::lock_guard<spl::SpoolerLock> g(spl::Lock());
  JobFile found;
  if (!ReadJobFile(jobId, printerName, &found)) return false;
  *job = std::move(found);
  return true;
}

bool ReleasePrintedJob(DWORD jobId) {
  std::lock_guard<spl::SpoolerLock> g(spl::Lock());
  if (!jobId || spl::IsActive(jobId)) return false;
  {
    spl::Key rec;
    DWORD status = 0;
    if (rec.Open(plat::spl::kJobsRoot, spl::RecordPath(jobId)) != ERROR_SUCCESS || !rec.GetDword(u"Status", &status) ||
        status != spl::kJobComplete) {
      return false;
    }
  }
  DeleteFileW(spl::PiecesPath(jobId).c_str());
  return RegDeleteTreeW(plat::spl::kJobsRoot, spl::RecordPath(jobId).c_str()) == ERROR_SUCCESS;
}

bool DeleteJob(DWORD jobId) {
  std::lock_guard<spl::SpoolerLock> g(spl::Lock());
  spl::Key rec;
  if (!jobId || spl::IsActive(jobId) || rec.Open(plat::spl::kJobsRoot, spl::RecordPath(jobId)) != ERROR_SUCCESS) {
    return false;
  }
  spl::RemoveJobFiles(jobId);
  return true;
}

void PlantWriteFault(const std::u16string& printerName, DWORD passCalls, DWORD bytesWritten, bool fail,
                     DWORD error) {
  std::lock_guard<spl::SpoolerLock> g(spl::Lock());
  spl::Faults().push_back({printerName, passCalls, bytesWritten, fail, error});
}

bool JobWriteFailure(DWORD jobId, DWORD* error, std::string* hostPath) {
  std::lock_guard<spl::SpoolerLock> g(spl::Lock());
  for (spl::PrinterHandle* h : spl::AllHandles()) {
    if (!h->job || h->job->id != jobId || h->job->writeError == 0) continue;
    *error = h->job->writeError;
    *hostPath = plat::ToHostPath(spl::JobPath(jobId));
    return true;
  }
  return false;
}

void ClearWriteFaults() {
  std::lock_guard<spl::SpoolerLock> g(spl::Lock());
  spl::Faults().clear();
}

}  // namespace spooler
}  // namespace plat

using namespace plat::spl;

DWORD StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return 0;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!pDocInfo) return Fail(ERROR_INVALID_PARAMETER);
  if (!(h->access & PRINTER_ACCESS_USE)) return Fail(ERROR_ACCESS_DENIED);
  if (h->job) return Fail(ERROR_INVALID_PRINTER_STATE);
  DOC_INFO_1W doc;
  std::memcpy(&doc, pDocInfo, sizeof doc);
  if (doc.pOutputFile && *doc.pOutputFile) return Fail(ERROR_NOT_SUPPORTED);
  if (doc.pDatatype && *doc.pDatatype && !EqualNoCase(doc.pDatatype, u"RAW")) return Fail(ERROR_INVALID_DATATYPE);
  // The next id and the job's record reach the registry in one write.
  plat::reg::ChangeBatch batch;
  RemoveDeadJobs();
  Key jobs;
  DWORD id = NewJobId(jobs);
  if (!id) return 0;
  // The record is written in one change: the hive is written once.
  std::vector<plat::reg::KeyValue> record = {
      TextValue(u"Printer", h->printer),
      TextValue(u"Document", Wide(doc.pDocName)),
      TextValue(u"Datatype", u"RAW"),
      NumberValue(u"Status", kJobSpooling),
      // Who started the job and when, for GetJobW.
      TextValue(u"UserName", CurrentUser()),
      TextValue(u"MachineName", CurrentMachine()),
      NumberValue(u"Submitted", NowAsFileTime()),
      // The writer, so that a later start knows a job whose writer died.
      NumberValue(u"Process", static_cast<DWORD>(getpid())),
      NumberValue(u"ProcessStart", OwnStart()),
  };
  LONG rc = plat::reg::ReplaceKey(plat::spl::kJobsRoot, RecordPath(id).c_str(), record);
  // A record that cannot be written fails the start, as outside a batch.
  if (rc == ERROR_SUCCESS) rc = RegFlushKey(plat::spl::kJobsRoot);
  if (rc != ERROR_SUCCESS) {
    RemoveJobFiles(id);
    return Fail(static_cast<DWORD>(rc));
  }
  // The file comes after its record: a process killed in between leaves a
  // record naming it, which the next start removes, never a file that no
  // record names.
  HANDLE file =
      CreateFileW(JobPath(id).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD why = GetLastError();
    RemoveJobFiles(id);
    return Fail(why);
  }
  h->job = std::make_unique<Job>();
  h->job->id = id;
  h->job->file = file;
  h->job->record = std::move(record);
  return id;
}

BOOL StartPagePrinter(HANDLE hPrinter) {
  std::lock_guard<SpoolerLock> g(Lock());
  Job* job = JobOf(LookupPrinter(hPrinter));
  if (!job) return FALSE;
  job->pageOpen = true;
  return TRUE;
}

BOOL EndPagePrinter(HANDLE hPrinter) {
  std::lock_guard<SpoolerLock> g(Lock());
  Job* job = JobOf(LookupPrinter(hPrinter));
  if (!job) return FALSE;
  if (job->pageOpen) ++job->pages;
  job->pageOpen = false;
  return TRUE;
}

// The printer and its job were found when the job started and stay with
// the handle for the job's life; an append touches neither the registry
// nor the root's lock file, only this process's handles, and goes through
// the job's buffer.
BOOL WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten) {
  if (pcWritten) *pcWritten = 0;
  std::lock_guard<std::recursive_mutex> g(Lock().local());
  PrinterHandle* h = LookupPrinter(hPrinter, false);
  if (!h) return FALSE;
  if (!pcWritten || (!pBuf && cbBuf)) return Fail(ERROR_INVALID_PARAMETER);
  Job* job = JobOf(h);
  if (!job) return FALSE;
  job->pieces.push_back(cbBuf);
  DWORD toWrite = cbBuf;
  WriteFault fault{};
  bool faulted = TakeFault(h->printer, &fault);
  if (faulted) toWrite = std::min(toWrite, fault.bytesWritten);
  if (toWrite) job->buffered.append(static_cast<const char*>(pBuf), toWrite);
  if (job->buffered.size() >= kJobBufferBytes && !FlushJob(job)) return FALSE;
  job->bytes += toWrite;
  *pcWritten = toWrite;
  if (faulted && fault.fail) {
    if (job->writeError == 0) job->writeError = fault.error;
    return Fail(fault.error);
  }
  return TRUE;
}

BOOL EndDocPrinter(HANDLE hPrinter) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  Job* job = JobOf(h);
  if (!job) return FALSE;
  if (job->pageOpen) ++job->pages;
  if (!FlushJob(job)) {
    // The end of the job did not reach its file: it is not handed on cut short.
    const DWORD error = job->writeError;
    DropJob(h);
    return Fail(error);
  }
  BOOL closed = CloseHandle(job->file);
  job->file = nullptr;
  Key rec;
  LONG rc = closed ? rec.Open(plat::spl::kJobsRoot, RecordPath(job->id), KEY_ALL_ACCESS) : ERROR_WRITE_FAULT;
  if (rc == ERROR_SUCCESS && !WritePieces(job->id, job->pieces)) rc = static_cast<LONG>(GetLastError());
  if (rc == ERROR_SUCCESS) {
    // The counts and the finished state in one change of the record.
    std::vector<plat::reg::KeyValue> record;
    for (plat::reg::KeyValue& v : job->record) {
      if (v.name != u"Status") record.push_back(std::move(v));
    }
    record.push_back(NumberValue(u"Pages", job->pages));
    record.push_back(NumberValue(u"Bytes", job->bytes));
    record.push_back(NumberValue(u"Status", kJobComplete));
    rc = plat::reg::ReplaceKey(plat::spl::kJobsRoot, RecordPath(job->id).c_str(), record);
  }
  if (rc != ERROR_SUCCESS) {
    // A job whose record cannot be finished is not handed on half done.
    DropJob(h);
    return Fail(rc ? static_cast<DWORD>(rc) : ERROR_WRITE_FAULT);
  }
  h->job.reset();
  return TRUE;
}

BOOL AbortPrinter(HANDLE hPrinter) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter, false);
  if (!JobOf(h)) return FALSE;
  DropJob(h);
  return TRUE;
}

BOOL GetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD cbBuf, LPDWORD pcbNeeded) {
  std::lock_guard<SpoolerLock> g(Lock());
  PrinterHandle* h = LookupPrinter(hPrinter);
  if (!h) return FALSE;
  if (!CheckOutArgs(pJob, cbBuf, pcbNeeded)) return FALSE;
  if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
  Key rec;
  std::u16string printer;
  if (!JobId || rec.Open(plat::spl::kJobsRoot, RecordPath(JobId)) != ERROR_SUCCESS ||
      !rec.GetString(u"Printer", &printer) || !EqualNoCase(printer, h->printer)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  std::u16string machine, user, document, datatype;
  DWORD status = 0, pages = 0;
  uint64_t submitted = 0;
  rec.GetString(u"MachineName", &machine);
  rec.GetString(u"UserName", &user);
  rec.GetString(u"Document", &document);
  rec.GetString(u"Datatype", &datatype);
  rec.GetDword(u"Status", &status);
  rec.GetQword(u"Submitted", &submitted);
  if (status == kJobComplete) {
    rec.GetDword(u"Pages", &pages);
  } else {
    for (PrinterHandle* other : AllHandles()) {
      if (other->job && other->job->id == JobId) pages = other->job->pages;
    }
  }
  JOB_INFO_1W info{};
  info.JobId = JobId;
  info.Status = status == kJobComplete ? JOB_STATUS_COMPLETE : JOB_STATUS_SPOOLING;
  info.Priority = 1;
  info.TotalPages = pages;
  FILETIME ft{static_cast<DWORD>(submitted), static_cast<DWORD>(submitted >> 32)};
  FileTimeToSystemTime(&ft, &info.Submitted);
  Layout out(sizeof info);
  out.Put(0, info);
  out.Text(offsetof(JOB_INFO_1W, pPrinterName), printer);
  out.Text(offsetof(JOB_INFO_1W, pMachineName), machine);
  out.Text(offsetof(JOB_INFO_1W, pUserName), user);
  out.Text(offsetof(JOB_INFO_1W, pDocument), document);
  out.Text(offsetof(JOB_INFO_1W, pDatatype), datatype);
  return out.Deliver(pJob, cbBuf, pcbNeeded);
}
