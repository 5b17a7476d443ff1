// Thin platform access of the special-pages library: a byte file, file
// sizes by name, the printer driver's information (driver name, dependent
// files), printer information, printer-data values under
// "PrinterDriverData" and the per-printer identifier "PRNID".
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "win/types.h"

namespace Qzpf {

// Raised when the spooler cannot give the driver's information.
struct DriverInfoError {
  int code = 0;
};

class CQzFile {
 public:
  CQzFile() = default;
  virtual ~CQzFile();
  CQzFile(const CQzFile&) = delete;
  CQzFile& operator=(const CQzFile&) = delete;

  // Mode 1 creates the file anew for writing; any other mode opens an
  // existing file for reading. An open file is closed first.
  virtual bool Open(const WString& path, int mode);
  virtual void Close();
  // The next byte (0-255), -1 at the end or with no file.
  virtual int GetChar();
  // Bytes read or written; 0 on failure or with no file.
  virtual uint32_t Read(void* buffer, uint32_t count);
  virtual uint32_t Write(const void* buffer, uint32_t count);
  // True with no file or at the end; the position stays.
  virtual bool IsAtEnd();
  // The size (low 32 bits), 0 with no file; the position stays.
  virtual uint32_t GetSize();

 private:
  // Reads the next block into the buffer; false at the end.
  bool Fill();

  HANDLE handle_ = nullptr;
  // Bytes read ahead for GetChar, so that reading byte by byte costs one
  // system call per block.
  std::vector<uint8_t> buffer_;
  size_t position_ = 0;
};

// The size of a file from its directory entry; 0 when it does not exist.
uint32_t GetFileSizeByName(const WString& path);

// The driver's information of one level, as the spooler gives it. The
// block is empty when the spooler gives none.
class CDriverInfo {
 public:
  virtual ~CDriverInfo();
  CDriverInfo(const CDriverInfo&) = delete;
  CDriverInfo& operator=(const CDriverInfo&) = delete;
  // The block (a DRIVER_INFO_n of the level), or null.
  virtual const void* GetInfo() const { return block_.empty() ? nullptr : block_.data(); }
  // Asks the spooler for the needed size and the information; the block
  // stays empty when either step fails.
  void Load(HANDLE printer, DWORD level);

 protected:
  CDriverInfo() = default;

 private:
  std::vector<uint64_t> block_;  // 8-byte aligned storage for the record
};

class CDriverInfo1 : public CDriverInfo {
 public:
  explicit CDriverInfo1(HANDLE printer) { Load(printer, 1); }
  // The driver name, empty when there is no information.
  WString DriverName() const;
};

class CDriverInfo3 : public CDriverInfo {
 public:
  explicit CDriverInfo3(HANDLE printer) { Load(printer, 3); }
  // The dependent files as the spooler lists them (full paths, in order).
  std::vector<WString> DependentFiles() const;
  // The driver folder (the folder of the data file, with its "\").
  WString DriverFolder() const;
};

// The driver name; raises DriverInfoError when it cannot be read.
WString GetPrinterDriverName(HANDLE printer);
// True when the name's part from its last "." equals `extension` (with its
// "."), ASCII letters compared without case.
bool HasExtension(const WString& name, const WString& extension);
// The first dependent file with the extension, empty when none; raises
// DriverInfoError when the information cannot be read.
WString FindDependentFile(HANDLE printer, const WString& extension);

// A printer-information block of one level.
struct PrinterInfoBuffer {
  std::vector<uint64_t> block;
  HANDLE printer = nullptr;
  DWORD level = 0;
  const void* Get() const { return block.empty() ? nullptr : block.data(); }
};
// (Re)loads the buffer's level for its printer; true when a block is held.
bool LoadPrinterInfo(PrinterInfoBuffer* buffer);

// Printer data below "PrinterDriverData" (and "\" subkey when not empty).
// Each reader is true only for a value of its type that was read.
bool ReadPrinterDataString(HANDLE printer, const WString& subkey, const WString& name, WString* text);
bool ReadPrinterDataMultiString(HANDLE printer, const WString& subkey, const WString& name,
                                std::list<WString>* texts);
bool ReadPrinterDataBinary(HANDLE printer, const WString& subkey, const WString& name, std::vector<uint8_t>* bytes);
bool WritePrinterDataString(HANDLE printer, const WString& subkey, const WString& name, const WString& text);
bool WritePrinterDataMultiString(HANDLE printer, const WString& subkey, const WString& name,
                                 const std::list<WString>& texts);
bool WritePrinterDataDword(HANDLE printer, const WString& subkey, const WString& name, DWORD value);

// The per-printer identifier as text: the 32 upper-case hexadecimal digits
// of the 16-byte binary "PRNID" that the driver libraries keep. When the
// printer has no "PRNID" at all a binary one is made (an MD5 digest of the
// time and the printer name, as the driver libraries make theirs) and
// stored. A value of another form is never overwritten: a text value (the
// form older releases wrote) is answered as it stands, anything else false.
bool GetPrinterId(HANDLE printer, WString* id);

}  // namespace Qzpf
