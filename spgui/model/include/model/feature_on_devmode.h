// Packing of one stored feature: where its value lies in a store's byte
// buffer, how wide it is, and the conversion between those bytes and the
// value's text (an option name, a number, "True"/"False", hex pairs of a
// byte array, or plain text). Every multi-byte value is little-endian. The
// objects never keep the buffer: each read or write gets it as an
// argument, and the buffer must hold the value's total bytes at its offset.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "model/conversions.h"

namespace Qzpf {

enum : int32_t {
  kDataChar = 1,
  kDataShort = 2,
  kDataLong = 3,
  kDataFloat = 4,
  kDataDouble = 5,
  kDataBool = 6,
  kDataBit = 7,
  kDataByte = 8,
  kDataWord = 9,
  kDataDword = 10,
  kDataStr = 11,
};

struct DataTypeInfo {
  const char* name;
  int32_t code;
  int32_t elementBytes;
  int32_t elementBits;
};

// The row of a "*DataType:" type name (compared exactly), or null.
const DataTypeInfo* FindDataType(const char* name);

// The largest CHAR field a text fits through (its work area).
constexpr uint32_t kMaxCharField = 1024;

class CFeatureOnDevmode {
 public:
  CFeatureOnDevmode(int32_t type, int32_t elementBytes, int32_t elementBits, int32_t count);
  virtual ~CFeatureOnDevmode() = default;
  CFeatureOnDevmode(const CFeatureOnDevmode&) = delete;
  CFeatureOnDevmode& operator=(const CFeatureOnDevmode&) = delete;

  // Places the value; a shift that a bit field cannot use at this byte (or
  // any shift of a whole-byte value) moves it to the next byte at shift 0.
  virtual bool SetPosition(uint32_t offset, uint32_t shift);
  // False when the first out is null; the second may be null.
  virtual bool GetPosition(uint32_t* offset, uint32_t* shift) const;
  virtual bool GetSize(uint32_t* bytes, uint32_t* bits) const;
  virtual bool IsPickOne() const = 0;
  // The value as text, written into or read from the buffer. Texts read
  // stay valid while the object lives.
  virtual bool SetText(uint8_t* buffer, const char* text) = 0;
  virtual bool GetText(const uint8_t* buffer, const char** text) = 0;
  // Options of the pick-one classes; the name pointer is kept, not copied.
  virtual bool AddOption(const char* name, uint32_t value);
  virtual bool AddOptionText(const char* name, const char* valueText);
  // Typed access; false for a type or count the operation does not handle.
  virtual bool SetString(uint8_t* buffer, const void* data, uint32_t bytes);
  virtual bool SetDouble(uint8_t* buffer, double value);
  virtual bool SetUnsigned(uint8_t* buffer, uint32_t value);
  virtual bool SetInt(uint8_t* buffer, int32_t value);
  // Zeroes the value's bytes, then copies at most its total bytes.
  virtual bool WriteBytes(uint8_t* buffer, const void* data, uint32_t length);
  virtual bool GetString(const uint8_t* buffer, void* out, uint32_t bytes);
  virtual bool GetDouble(const uint8_t* buffer, double* value);
  virtual bool GetUnsigned(const uint8_t* buffer, uint32_t* value);
  virtual bool GetInt(const uint8_t* buffer, int32_t* value);
  // Zeroes `length` bytes of out, then copies at most the total bytes.
  virtual bool ReadBytes(const uint8_t* buffer, void* out, uint32_t length);
  virtual void SetDefault(const char* text);
  virtual void GetDefault(NString* text);
  virtual bool IsEncrypted() const { return false; }
  virtual bool IsByteArray() const { return false; }

  int32_t Type() const { return type_; }
  int32_t Count() const { return count_; }

 protected:
  int32_t type_;
  int32_t elementBytes_;
  int32_t elementBits_;
  uint32_t totalBytes_;
  uint32_t totalBits_;
  uint32_t offset_ = 0;
  uint32_t shift_ = 0;
  int32_t count_;
  NString default_;
};

// A value that is one of a list of named options.
class CFeatureOnDevmode_pickOne : public CFeatureOnDevmode {
 public:
  using CFeatureOnDevmode::CFeatureOnDevmode;
  bool IsPickOne() const override { return true; }
  bool SetText(uint8_t* buffer, const char* text) override;
  bool GetText(const uint8_t* buffer, const char** text) override;
  bool AddOption(const char* name, uint32_t value) override;
  bool AddOptionText(const char* name, const char* valueText) override;
  // The default text, else the first option name in byte order.
  void GetDefault(NString* text) override;

 private:
  std::map<NString, uint32_t> options_;
  std::map<uint32_t, const char*> values_;
};

// "RegionalPaperSetting" and "SwitchPaperSize": BYTE options whose default
// comes from the user's country.
class CFeatureOnDevmode_reagionPaperSize : public CFeatureOnDevmode_pickOne {
 public:
  explicit CFeatureOnDevmode_reagionPaperSize(int32_t count) : CFeatureOnDevmode_pickOne(kDataByte, 1, 0, count) {}
  void GetDefault(NString* text) override;
};
class CFeatureOnDevmode_switchPaperSize : public CFeatureOnDevmode_pickOne {
 public:
  explicit CFeatureOnDevmode_switchPaperSize(int32_t count) : CFeatureOnDevmode_pickOne(kDataByte, 1, 0, count) {}
  void GetDefault(NString* text) override;
};

// A value of a plain data type shown as a number, a truth text, hex pairs
// (byte arrays) or text (CHAR and STR).
class CFeatureOnDevmode_any : public CFeatureOnDevmode {
 public:
  CFeatureOnDevmode_any(int32_t type, int32_t elementBytes, int32_t elementBits, int32_t count, bool encrypted)
      : CFeatureOnDevmode(type, elementBytes, elementBits, count), encrypted_(encrypted) {}
  bool IsPickOne() const override { return false; }
  bool SetText(uint8_t* buffer, const char* text) override;
  bool GetText(const uint8_t* buffer, const char** text) override;
  bool IsEncrypted() const override { return encrypted_; }
  bool IsByteArray() const override { return type_ == kDataByte && count_ > 1; }

 private:
  const char* Pool(NString text);

  std::set<NString> pool_;
  NString hex_;
  bool encrypted_;
};

}  // namespace Qzpf
