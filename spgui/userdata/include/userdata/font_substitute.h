// The printer's font substitution table: which device font the printer
// uses in place of a TrueType face of the computer, with the lists of
// installed TrueType faces and of device fonts for the dialogs that pick
// fonts.
//
// For a PostScript host the table is the host's own (asked through the data
// manager) and the device fonts are those the printer's information
// context lists. For any other host this library keeps the table in the
// printer's data, in the one form the driver's libraries share: the
// chunked value "FontSubTable" with its size value "FontSubTableSize"
// (pairs of UTF-16 texts with terminators, ended by an empty text), so
// that what is saved here is what the driver's pages and its graphics
// library read, and the other way round.
//
// Results: 0 success, E_FAIL failure; GetSubstitute of the other hosts
// also answers 1 (the face is not substituted).
#pragma once

#include <map>
#include <vector>

#include "model/data_mgr.h"
#include "win/types.h"

namespace Qzpf {

using FontNames = std::vector<WString>;

class CFontSubstitute {
 public:
  // A new table object for the description's kind of host, its font lists
  // filled; owned by the caller.
  static CFontSubstitute* Create(IDataMgr* data, HANDLE printer);

  virtual ~CFontSubstitute();
  CFontSubstitute(const CFontSubstitute&) = delete;
  CFontSubstitute& operator=(const CFontSubstitute&) = delete;

  // Replaces the caller's list: the no-substitution entry, then the device
  // fonts.
  virtual HRESULT GetDeviceFonts(FontNames* fonts);
  // Puts the TrueType faces in front of the caller's entries; E_FAIL and
  // nothing changed when there are none.
  virtual HRESULT GetTrueTypeFonts(FontNames* fonts);
  virtual HRESULT GetSubstitute(const WString& trueType, WString* deviceFont);
  virtual HRESULT SetSubstitute(const WString& trueType, const WString& deviceFont);
  virtual void Save();
  virtual void Load();
  virtual void BuildDefaults();
  virtual void AddTrueTypeFont(const WString& name);
  virtual void EnumerateFonts();

 protected:
  CFontSubstitute(IDataMgr* data, HANDLE printer);
  // The display name of "DontSubstiture"; false when the description has
  // none (the text is then empty).
  bool NoSubstitutionText(WString* text);
  // A DC of the screen (a memory DC of its kind where there is no screen).
  HDC ScreenDc() const { return screen_; }
  static void SortUnique(FontNames* names);

  IDataMgr* data_;
  HANDLE printer_;
  FontNames trueType_;

 private:
  HDC screen_ = nullptr;
  bool memoryDc_ = false;
};

class CFontSubstitutePS : public CFontSubstitute {
 public:
  CFontSubstitutePS(IDataMgr* data, HANDLE printer);
  ~CFontSubstitutePS() override;
  HRESULT GetDeviceFonts(FontNames* fonts) override;
  HRESULT GetSubstitute(const WString& trueType, WString* deviceFont) override;
  HRESULT SetSubstitute(const WString& trueType, const WString& deviceFont) override;
  void Save() override;
  void EnumerateFonts() override;
  virtual void AddDeviceFont(const WString& name);

 private:
  // The printer's information context; none when its name cannot be read,
  // and then no device fonts are listed.
  HDC info_ = nullptr;
  FontNames deviceFonts_;
};

class CFontSubstituteUni : public CFontSubstitute {
 public:
  CFontSubstituteUni(IDataMgr* data, HANDLE printer) : CFontSubstitute(data, printer) {}
  ~CFontSubstituteUni() override;
  HRESULT GetDeviceFonts(FontNames* fonts) override;
  HRESULT GetSubstitute(const WString& trueType, WString* deviceFont) override;
  HRESULT SetSubstitute(const WString& trueType, const WString& deviceFont) override;
  void Save() override;
  void Load() override;
  void BuildDefaults() override;
  void EnumerateFonts() override;

  const std::map<WString, WString>& Table() const { return table_; }

 private:
  std::map<WString, WString> table_;
};

// The table in the printer-data form: every pair in map order, each text
// with its terminator, then the empty text that ends the table.
std::vector<uint8_t> SerializeFontSubTable(const std::map<WString, WString>& table);
// Adds the pairs of a stored table to `table`; a face already there keeps
// its device font. Reading stops at the empty text or the end of the data;
// a text without its terminator ends at the end of the data.
void ParseFontSubTable(const uint8_t* data, size_t size, std::map<WString, WString>* table);

}  // namespace Qzpf
