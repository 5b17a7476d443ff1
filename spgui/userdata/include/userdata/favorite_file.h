// One favorite in a file of its own (default extension ".kvj"), to be read
// back into the favorites of the same driver, also on another computer.
// The file is a profile (INI) file:
//
//   [Header]       Model Name (the driver's name), DRVVersion, Lang, Sel Name
//   [Sel Comment]  String1, String2, ...: the comment's lines
//   [<feature>]    Keyword: the favorite's value of that feature, one
//                  section per feature in ascending order of the names'
//                  UTF-8 bytes
//
// Secrets stay out of the file: a feature the description marks
// "*Security: Encrypt" is neither written nor taken from a file, nor is any
// feature the favorites do not store (so that a section cannot name a
// setting a favorite may not change).
#pragma once

#include "model/data_mgr.h"
#include "userdata/favorite_file_read.h"

namespace Qzpf {

class CFavoriteINIFileInfo {
 public:
  CFavoriteINIFileInfo(const WString& path, IDataMgr* data) : path_(path), data_(data) {}
  virtual ~CFavoriteINIFileInfo() = default;

  // Writes the entry; true when every key was written. The file is written
  // beside the target under another name and put in its place only when
  // complete: a failed export leaves an earlier file as it was.
  bool Write(const FavoriteEntry& entry);
  // Reads the file into the entry, keeping only the features a favorite
  // stores and may carry in a file.
  bool Read(FavoriteEntry* entry);
  // True when the file was written for this printer's driver (exact).
  bool IsOfThisDriver();

  // True when a feature's value may go into a file or come from one.
  static bool IsPortableFeature(IDataMgr* data, const NString& feature);

 private:
  bool WriteComment(const WString& file, const WString& comment);
  WString DriverName();
  WString path_;
  IDataMgr* data_;
};

// A file name for the favorite: its name without leading and trailing
// blanks and without the characters file names may not hold.
WString FavoriteFileNameOf(const WString& favorite);
// The path the user chose with ".kvj" appended unless it ends so already.
WString WithFavoriteExtension(const WString& path);

}  // namespace Qzpf
