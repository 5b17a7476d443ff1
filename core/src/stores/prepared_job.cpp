// A prepared job file sent to a printer with a job header and trailer of
// the driver.
#include "core/prepared_job.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/account_prompt.h"
#include "core/docmon.h"
#include "core/job_header.h"
#include "core/job_info.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "core/value_access.h"
#include "devmode_convert_internal.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/sysinfo.h"
#include "win/winspool.h"

namespace {

constexpr char kPlLine[] = "@PL>";
constexpr char kEnterLine[] = "@PJL ENTER LANGUAGE=";
constexpr char kInfoEnd[] = "@PJL COMMENT QZJOBINFO END";
constexpr char kUelTail[] = "%-12345X";
constexpr BYTE kEsc = 0x1B;
constexpr DWORD kJobKindPreparedFile = 8;
constexpr LONG kPdlMoxel = 1;
constexpr LONG kJobTypeFormRegistration = 3;
constexpr const char* kPdlVersion = "1.8.2";  // "%d.%d.%d" of 1, 8 and 2
constexpr DWORD kJobInfoBlock = 1025;

bool StartsWith(const BYTE* data, size_t bytes, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return bytes >= n && std::memcmp(data, prefix, n) == 0;
}

// Reads the file from its start through a buffer, a byte at a time.
class ForwardReader {
 public:
  explicit ForwardReader(HANDLE file) : file_(file) {}
  // FALSE at the end of the file or on a failed read.
  bool Next(BYTE* b) {
    if (at_ == have_) {
      DWORD read = 0;
      if (!ReadFile(file_, buffer_, sizeof(buffer_), &read, nullptr) || read == 0) return false;
      have_ = read;
      at_ = 0;
    }
    *b = buffer_[at_++];
    ++position_;
    return true;
  }
  DWORD position() const { return position_; }

 private:
  HANDLE file_;
  BYTE buffer_[4096];
  DWORD have_ = 0;
  DWORD at_ = 0;
  DWORD position_ = 0;
};

// An open printer job: aborted and closed unless it was finished.
class PrinterJob {
 public:
  ~PrinterJob() {
    if (!printer_) return;
    if (started_) AbortPrinter(printer_);
    ClosePrinter(printer_);
  }
  bool Open(LPCWSTR name) {
    return name && OpenPrinterW(const_cast<LPWSTR>(name), &printer_, nullptr) && printer_ != nullptr;
  }
  bool Start(LPCWSTR documentName) {
    DOC_INFO_1W info{const_cast<LPWSTR>(documentName), nullptr, nullptr};
    if (StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&info)) == 0) return false;
    started_ = true;
    return StartPagePrinter(printer_) != FALSE;
  }
  // Each block must be written whole.
  bool Write(const void* data, DWORD bytes) {
    if (bytes == 0) return true;
    DWORD written = 0;
    return WritePrinter(printer_, const_cast<void*>(data), bytes, &written) && written == bytes;
  }
  bool Finish() {
    const bool page = EndPagePrinter(printer_) != FALSE;
    const bool doc = EndDocPrinter(printer_) != FALSE;
    started_ = !(page && doc);
    return !started_;
  }
  HANDLE handle() const { return printer_; }

 private:
  HANDLE printer_ = nullptr;
  bool started_ = false;
};

// An ANSI copy of a wide text (empty for NULL).
std::string Ansi(LPCWSTR text) {
  if (!text) return std::string();
  LPSTR mb = UTIL_WideToMultiByteAlloc(CP_ACP, text);
  if (!mb) return std::string();
  std::string out(mb);
  UTIL_Free(mb);
  return out;
}

std::u16string TextOf(DM_FEATURE_ID id, const void* devmode, const void* second) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT) return u"";
  std::u16string out;
  const BYTE* p = static_cast<const BYTE*>(slot.p);
  for (uint32_t i = 0; i + 1 < length; i += 2) {
    const char16_t c = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

// Registers the job with the document monitor; the client, or NULL.
HANDLE RegisterJob(const void* devmode, const void* second, LPCWSTR printerName, LPCWSTR portName, char* jobId) {
  const std::u16string document = TextOf(338, devmode, second);
  WCHAR user[UNLEN + 1] = {};
  const LPWSTR owner = UTIL_GetUserName(user, UNLEN + 1);
  const std::string port = Ansi(portName);
  const std::string name = Ansi(document.c_str());
  const std::string printer = Ansi(printerName);
  const std::string ownerText = Ansi(owner ? owner : user);
  DOCMON_REQUEST request{};
  request.requestKind = DOCMON_REQUEST_PRINT;
  request.flag = 0;
  request.jobKind = kJobKindPreparedFile;
  request.portName = port.c_str();
  request.documentName = name.c_str();
  request.jobText = name.c_str();
  request.printerName = printer.c_str();
  request.ownerName = ownerText.c_str();
  HANDLE client = nullptr;
  if (JOB_DocMonRegisterJob(&client, jobId, &request) != DOCMON_OK) return nullptr;
  return client;
}

// The driver's header: the settings with the header writer's suppression
// mode on, no page layout, one page per sheet, no job ticket.
bool SendHeader(PrinterJob* job, DDD_MODEL* model, const void* devmode, void* second, HANDLE client,
                const char* jobId) {
  std::vector<BYTE> copy(static_cast<const BYTE*>(devmode), static_cast<const BYTE*>(devmode) + DM_FULL_SIZE);
  if (!dm_convert::WriteNumber(336, copy.data(), nullptr, 1) || !dm_convert::WriteNumber(321, copy.data(), nullptr, 0) ||
      !dm_convert::WriteNumber(295, copy.data(), nullptr, 1)) {
    return false;
  }
  const LONG size = JOB_GetPjlHeaderSize(job->handle(), copy.data(), second, model, nullptr, 0);
  if (size <= 0) return false;
  std::vector<BYTE> header(static_cast<size_t>(size) + 1, 0);
  JOB_HEADER_REQUEST request{};
  request.devmode = copy.data();
  request.second = second;
  if (client) {
    request.docMonitorFlag = 1;
    const size_t n = strnlen(jobId, sizeof(request.docMonitorJobId) - 1);
    std::memcpy(request.docMonitorJobId, jobId, n);
    request.docMonitorJobId[n] = 0;
  }
  request.documentName = nullptr;
  request.jobControl = 1;
  request.faxRange = nullptr;
  request.printer = job->handle();
  request.bookletValue = 0;
  const LONG written = JOB_WritePjlHeader(model, &request, nullptr, 0, header.data(), static_cast<DWORD>(size));
  return written > 0 && job->Write(header.data(), static_cast<DWORD>(written));
}

bool SendRange(PrinterJob* job, HANDLE file, DWORD from, DWORD to) {
  if (to < from) return false;
  if (SetFilePointer(file, static_cast<LONG>(from), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  BYTE buffer[JOB_FILE_COPY_CHUNK];
  for (DWORD left = to - from; left > 0;) {
    const DWORD want = left < sizeof(buffer) ? left : static_cast<DWORD>(sizeof(buffer));
    DWORD read = 0;
    if (!ReadFile(file, buffer, want, &read, nullptr) || read != want) return false;
    if (!job->Write(buffer, read)) return false;
    left -= read;
  }
  return true;
}

// The driver's trailer: the plain one, or (trailer form 3) the UEL, a job
// information block of a form registration and the end-of-job line.
bool SendTrailer(PrinterJob* job, DDD_MODEL* model, int form) {
  if (form == JOB_FILE_KIND_PL) {
    const LONG size = JOB_GetTrailerSize(model);
    if (size <= 0) return false;
    std::vector<BYTE> out(static_cast<size_t>(size));
    const LONG n = JOB_WriteTrailer(model, out.data(), static_cast<DWORD>(size));
    return n > 0 && job->Write(out.data(), static_cast<DWORD>(n));
  }
  std::vector<BYTE> uel(static_cast<size_t>(JOB_GetUelSize()));
  const LONG uelBytes = JOB_WriteUel(uel.data(), static_cast<DWORD>(uel.size()));
  if (uelBytes <= 0 || !job->Write(uel.data(), static_cast<DWORD>(uelBytes))) return false;

  JOB_INFO* info = JOB_JobInfoCreate(1, 1);
  if (!info) return false;
  JOB_JobInfoSetCrLf(info, FALSE);
  JOB_JobInfoSetPdl(info, kPdlMoxel, kPdlVersion);
  JOB_JobInfoSetJobType(info, kJobTypeFormRegistration);
  bool ok = true;
  BOOL more = TRUE;
  BYTE block[kJobInfoBlock];
  while (ok && more) {
    WORD status = 0;
    const DWORD n = JOB_JobInfoWrite(info, block, sizeof(block), &more, &status);
    if (n == 0 && more) ok = false;  // a line that fits no block
    if (ok) ok = job->Write(block, n);
  }
  JOB_JobInfoDestroy(info);
  if (!ok) return false;

  const LONG eojSize = JOB_GetEojSize(model);
  if (eojSize <= 0) return false;
  std::vector<BYTE> eoj(static_cast<size_t>(eojSize));
  const LONG eojBytes = JOB_WriteEoj(model, eoj.data(), static_cast<DWORD>(eojSize));
  return eojBytes > 0 && job->Write(eoj.data(), static_cast<DWORD>(eojBytes));
}

}  // namespace

extern "C" {

BOOL JOB_ParseJobFile(HANDLE file, JOB_FILE_LAYOUT* layout) {
  if (!file || file == INVALID_HANDLE_VALUE || !layout) return FALSE;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  if (size == INVALID_FILE_SIZE || high != 0) return FALSE;
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return FALSE;

  // The language line, from the start.
  ForwardReader reader(file);
  int kind = 0;
  std::vector<BYTE> line;
  line.reserve(JOB_FILE_LINE_MAX + 1);
  for (bool more = true; more && kind == 0;) {
    line.clear();
    BYTE b = 0;
    while ((more = reader.Next(&b)) && b != '\n') {
      line.push_back(b);
      // Byte 1,025 of a line may only be the CR before its LF.
      if (line.size() > JOB_FILE_LINE_MAX && !(line.size() == JOB_FILE_LINE_MAX + 1 && b == '\r')) return FALSE;
    }
    if (StartsWith(line.data(), line.size(), kPlLine)) {
      kind = JOB_FILE_KIND_PL;
    } else if (StartsWith(line.data(), line.size(), kEnterLine)) {
      kind = JOB_FILE_KIND_ENTER;
    }
  }
  if (kind == 0) return FALSE;
  const DWORD dataStart = reader.position();

  // The tail, from the end backwards.
  const DWORD tailBytes = size < JOB_FILE_TAIL_MAX ? size : JOB_FILE_TAIL_MAX;
  std::vector<BYTE> tail(tailBytes);
  const DWORD tailStart = size - tailBytes;
  DWORD read = 0;
  if (SetFilePointer(file, static_cast<LONG>(tailStart), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      (tailBytes > 0 && (!ReadFile(file, tail.data(), tailBytes, &read, nullptr) || read != tailBytes))) {
    return FALSE;
  }
  bool infoEnd = false;
  bool found = false;
  DWORD uel = 0;
  for (DWORD i = tailBytes; i-- > 0;) {
    const BYTE b = tail[i];
    if (b == 0) return FALSE;
    if (b == '\n' && StartsWith(tail.data() + i + 1, tailBytes - i - 1, kInfoEnd)) infoEnd = true;
    if (b == kEsc && StartsWith(tail.data() + i + 1, tailBytes - i - 1, kUelTail)) {
      uel = tailStart + i;
      found = true;
      break;
    }
  }
  if (!found) return FALSE;
  layout->kind = infoEnd ? JOB_FILE_KIND_INFO_END : kind;
  layout->dataStart = dataStart;
  layout->lastUel = uel;
  layout->size = size;
  return TRUE;
}

int JOB_PrintJobFile(DDD_MODEL* model, void* devmode, void* second, LPCWSTR path, LPCWSTR printerName,
                     LPCWSTR portName, BOOL prompt) {
  if (!path) return JOB_FILE_CANNOT_OPEN;
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return JOB_FILE_CANNOT_OPEN;

  HANDLE client = nullptr;
  int result = JOB_FILE_FAILED;
  {
    PrinterJob job;
    bool ok = model && devmode && second && job.Open(printerName);
    if (ok && prompt) ok = ACCT_PromptAtPrint(job.handle(), devmode, second, model, 0) != 0;
    if (ok) ok = job.Start(UI_PathFileName(path));
    JOB_FILE_LAYOUT layout{};
    if (ok) ok = JOB_ParseJobFile(file, &layout) != FALSE;
    uint32_t monitored = 0;
    uint32_t docmonSetting = 0;
    if (ok) {
      ok = dm_convert::ReadNumber(8201, devmode, second, &monitored) &&
           dm_convert::ReadNumber(1321, devmode, second, &docmonSetting);
    }
    char jobId[50] = {};
    if (ok && monitored && docmonSetting && JOB_IsDocMonAvailable()) {
      client = RegisterJob(devmode, second, printerName, portName, jobId);
    }
    if (ok) ok = SendHeader(&job, model, devmode, second, client, jobId);
    const int form = DDD_HasDeviceFlag(model ? model->mainReader : nullptr, DDD_DEVICE_FLAG(18))
                         ? JOB_FILE_KIND_INFO_END
                         : JOB_FILE_KIND_PL;
    if (ok) ok = SendRange(&job, file, layout.dataStart, layout.kind == form ? layout.size : layout.lastUel);
    if (ok && layout.kind != form) ok = SendTrailer(&job, model, form);
    if (ok) ok = job.Finish();
    if (ok) result = JOB_FILE_SENT;
  }
  CloseHandle(file);
  if (client) {
    if (result == JOB_FILE_SENT) {
      JOB_ExecDocMon(client);
    } else {
      JOB_ReleaseDocMon(client);
    }
  }
  return result;
}

}  // extern "C"
