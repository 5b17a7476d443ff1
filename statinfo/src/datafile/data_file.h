// The status data file: alert messages by alert code, display texts of tray
// names, paper sizes, paper types, paper colours and toner colours, machine
// names, and pictures as Ascii85 text. One CBDDataFile per process.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace statinfo {

// Reads the data file's lines: each up to LF, with spaces, tabs, CR and LF
// at its end removed; lines that are then empty are skipped.
class LineReader {
 public:
  explicit LineReader(std::istream* in) : in_(in) {}
  // The next non-empty line and the position where it begins; false at the
  // end of the stream.
  bool Next(std::string* line, std::streamoff* start);
  void MoveTo(std::streamoff position);
  std::istream& stream() { return *in_; }

 private:
  std::istream* in_;
};

// The section name of a header line ("[name]", blanks before the bracket
// allowed), or false when the line is no header.
bool STAT_HeaderName(const std::string& line, std::string* name);

class CSection {
 public:
  explicit CSection(unsigned nameId);
  virtual ~CSection() {}
  // Reads the section's lines up to the end or the next header (the reader
  // is moved back to the header's start).
  virtual bool ParseFile(LineReader& reader) = 0;
  virtual void Clear() = 0;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class CSectionAlert : public CSection {
 public:
  CSectionAlert() : CSection(1200) {}
  bool ParseFile(LineReader& reader) override;
  void Clear() override { entries_.clear(); }
  bool GetAlertMessage(uint16_t group, uint16_t number, LineReader& reader, std::string* text) const;

 private:
  struct Entry {
    uint16_t group, number;
    std::streamoff position;
  };
  std::vector<Entry> entries_;
};

class CSectionImage : public CSection {
 public:
  CSectionImage() : CSection(1205) {}
  bool ParseFile(LineReader& reader) override;
  void Clear() override { entries_.clear(); }
  // The decoded bytes of the first picture of that name; false when there
  // is none or its data is damaged.
  bool GetImageBytes(const std::string& name, LineReader& reader, std::string* bytes) const;

 private:
  struct Entry {
    std::string name;
    int32_t length, second;
    std::streamoff position;
  };
  std::vector<Entry> entries_;
};

class CSectionStringDisplay : public CSection {
 public:
  explicit CSectionStringDisplay(unsigned nameId) : CSection(nameId) {}
  bool ParseFile(LineReader& reader) override;
  void Clear() override {
    exact_.clear();
    patterns_.clear();
  }
  bool GetDisplayString(const std::string& key, std::string* text) const;

 protected:
  std::vector<std::pair<std::string, std::string>> exact_, patterns_;
};

// PaperType and PaperColor: in use as soon as their header was read, for as
// long as the process runs.
class CSectionFlagged : public CSectionStringDisplay {
 public:
  explicit CSectionFlagged(unsigned nameId) : CSectionStringDisplay(nameId) {}
  bool ParseFile(LineReader& reader) override {
    inUse_ = true;
    return CSectionStringDisplay::ParseFile(reader);
  }
  bool InUse() const { return inUse_; }

 private:
  bool inUse_ = false;
};
class CSectionPaperType : public CSectionFlagged {
 public:
  CSectionPaperType() : CSectionFlagged(1203) {}
};
class CSectionPaperColor : public CSectionFlagged {
 public:
  CSectionPaperColor() : CSectionFlagged(1204) {}
};

class CSectionSplitStringDisplay : public CSection {
 public:
  CSectionSplitStringDisplay() : CSection(1206) {}
  bool ParseFile(LineReader& reader) override;
  void Clear() override { entries_.clear(); }
  uint32_t GetNumberOfDisplay(const std::string& key) const;
  // The name at `index`, counted over every entry of the key; null past the
  // last one. Valid until the section is cleared.
  const std::string* GetDisplayString(uint32_t index, const std::string& key) const;
  bool InUse() const { return inUse_; }

 private:
  std::vector<std::pair<std::string, std::vector<std::string>>> entries_;
  bool inUse_ = false;
};

class CBDDataFile {
 public:
  CBDDataFile();
  virtual ~CBDDataFile();

  // Opens the file (a path of the platform layer) and parses it. False when
  // a file is open already, the path is empty, the file cannot be read, or
  // the parse fails (the file then stays open until Close).
  bool Open(const char* path);
  // The same on a stream the caller hands over (tests and fuzzing).
  bool OpenStream(std::unique_ptr<std::istream> stream);
  // Always false; closes an open file and clears every section.
  bool Close();
  bool IsOpen() const { return stream_ != nullptr; }
  bool ParseFile();

  bool GetAlertMessage(uint16_t group, uint16_t number, std::string* text);
  // The decoded picture of that name (a BMP file's bytes), checked by the
  // bounded bitmap reader; false when missing, damaged or no valid bitmap.
  bool GetImageBytes(const char* name, std::string* bytes);
  bool GetTrayNameDisplayString(const std::string& key, std::string* text) const;
  bool GetPaperSizeDisplayString(const std::string& key, std::string* text) const;
  bool GetTonerColorDisplayString(const std::string& key, std::string* text) const;
  bool GetPaperTypeDisplayString(const std::string& key, std::string* text) const;
  bool GetPaperColorDisplayString(const std::string& key, std::string* text) const;
  uint32_t GetNumberOfMachineName(const std::string& key) const;
  const std::string* GetMachineNameDisplayString(uint32_t index, const std::string& key) const;
  bool IsUseMachineNameSection() const { return machineName_.InUse(); }
  bool IsUsePaperTypeSection() const { return paperType_.InUse(); }
  bool IsUsePaperColorSection() const { return paperColor_.InUse(); }

 private:
  std::unique_ptr<std::istream> stream_;
  std::string language_;
  int languageValues_[2] = {0, 0};
  CSectionAlert alert_;
  CSectionStringDisplay trayName_{1201};
  CSectionStringDisplay paperSize_{1202};
  CSectionPaperType paperType_;
  CSectionPaperColor paperColor_;
  CSectionImage image_;
  CSectionSplitStringDisplay machineName_;
  CSectionStringDisplay tonerColor_{1207};
  std::map<std::string, CSection*> sections_;
};

// The process's one data file, made at first use; null when it cannot be
// made.
CBDDataFile* STAT_DataFile();

bool STAT_HasWildcard(const char* text);
bool STAT_WildcardMatch(const char* text, const char* pattern);

// Ascii85 as PostScript defines it: skips up to "<~", decodes to "~>".
// Reads at most `limit` input bytes. 0, or -1 a bad character, -2 'z' inside
// a group, -3 a group above 32 bits, -4 '~' without '>', -5 output above
// `maxOutput`, -9999 the end of the input before "~>".
int STAT_DecodeAscii85(std::istream& in, size_t limit, std::string* out, size_t maxOutput);

// The largest data file read: its texts and pictures of every model and
// language are a small part of it.
constexpr size_t kLargestDataFile = 64u << 20;

// The largest picture the data file may hold, decoded.
constexpr size_t kMaxImageBytes = 8u << 20;

}  // namespace statinfo
