// Custom paper forms of a printer: the spooler's forms database of the
// printer's server, shared by all users (common forms, kind 1), and the
// current user's forms in the registry (local forms, kind 2, below the
// printer's registry root in "CustomForms", one sub key per form named by
// the hexadecimal form of its name). CForm is the one process-wide facade
// over both stores, built for the printer of its first caller.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "model/user_registry.h"
#include "win/types.h"
#include "win/winspool.h"

namespace Qzpf {

// One paper form; sizes in thousandths of a millimetre, the imageable area
// held as left, bottom, right, top.
struct FormRecord {
  uint32_t paperCode = 0;
  int32_t width = 0;
  int32_t length = 0;
  int32_t left = 0, bottom = 0, right = 0, top = 0;
  uint32_t kind = 0;  // 1 common, 2 local
  NString key;        // "QZC_<code>" or "QZL_<order>"
  WString name;
  uint64_t spoolerFlags = 0;
  WString displayText;
};

// The display text of a form: its name and size in the user's measurement
// system (string 50126 for millimetres, 50127 for inches, of the
// description's string module; a plain form when it has none).
WString FormatFormSizeText(HANDLE printer, const WString& name, uint32_t width, uint32_t length);

class CFormDBAccess {
 public:
  explicit CFormDBAccess(HANDLE printer) : printer_(printer) {}
  virtual ~CFormDBAccess() = default;
  virtual BOOL AddForm(FORM_INFO_1W* form);
  virtual BOOL DeleteForm(const WString& name);
  virtual BOOL EnumForms(BYTE* buffer, DWORD size, DWORD* needed, DWORD* count);
  virtual BOOL SetForm(const WString& name, FORM_INFO_1W* form);
  virtual BOOL GetForm(const WString& name, BYTE* buffer, DWORD size, DWORD* needed);

 private:
  HANDLE printer_;
};

class CAbstractForm {
 public:
  CAbstractForm(HANDLE printer, uint32_t kind, uint32_t maximum) : printer_(printer), kind_(kind), maximum_(maximum) {}
  virtual ~CAbstractForm() = default;
  virtual bool Add(const FormRecord& form) = 0;
  virtual bool Update(const FormRecord& form) = 0;
  virtual bool Delete(const FormRecord& form) = 0;
  virtual bool FindByName(const WString& name, FormRecord* form) const;
  virtual bool FindByKey(const NString& key, FormRecord* form) const;
  virtual void GetAll(std::list<FormRecord>* forms) const;
  virtual bool Owns(const FormRecord& form) const { return form.kind == kind_; }
  virtual bool Load() = 0;
  virtual bool NameExists(const WString& name, uint32_t kind, uint64_t* flags) = 0;
  virtual void SetAll(const std::list<FormRecord>& forms) { forms_ = forms; }
  virtual NString MakeKey(uint32_t number) const = 0;
  virtual HANDLE GetOwner() const { return printer_; }
  virtual uint32_t GetMaximum() const { return maximum_; }
  size_t Count() const { return forms_.size(); }

 protected:
  std::list<FormRecord> forms_;
  HANDLE printer_;
  uint32_t kind_;
  uint32_t maximum_;
};

class CFormLocal : public CAbstractForm {
 public:
  CFormLocal(HANDLE printer, uint32_t maximum, const WString& keyPath);
  bool Add(const FormRecord& form) override;
  bool Update(const FormRecord& form) override { return Add(form); }
  bool Delete(const FormRecord& form) override;
  bool Load() override;
  bool NameExists(const WString& name, uint32_t kind, uint64_t* flags) override;
  NString MakeKey(uint32_t number) const override { return "QZL_" + std::to_string(number); }

 private:
  WString keyPath_;
  std::unique_ptr<CCurrentUserRegAccess> registry_;
};

class CFormCommon : public CAbstractForm {
 public:
  CFormCommon(HANDLE printer, uint32_t maximum);
  bool Add(const FormRecord& form) override;
  bool Update(const FormRecord& form) override;
  bool Delete(const FormRecord& form) override;
  bool Load() override;
  bool NameExists(const WString& name, uint32_t kind, uint64_t* flags) override;
  NString MakeKey(uint32_t number) const override { return "QZC_" + std::to_string(number); }
  // The printer forms the store shows: strings 20110 to 20129 of the
  // description's string module.
  void LoadResourceFormNames();
  const std::vector<WString>& PrinterFormNames() const { return printerForms_; }

 private:
  std::unique_ptr<CFormDBAccess> database_;
  std::vector<WString> printerForms_;
};

class CForm {
 public:
  // The facade, set up for the printer of the first caller of the process.
  static CForm& Instance(HANDLE printer);
  // Frees the stores so that the next Instance sets up again: for the
  // library's unloading and for tests.
  static void Release();

  virtual ~CForm() = default;
  virtual bool Add(const FormRecord& form);
  virtual bool Update(const FormRecord& form);
  virtual bool Delete(const FormRecord& form);
  virtual bool FindByName(const WString& name, uint32_t kind, FormRecord* form);
  virtual bool FindByKey(const NString& key, FormRecord* form);
  // Flag 2: the common forms, then flag 1: the local forms.
  virtual void GetAll(std::list<FormRecord>* forms, uint32_t flags);
  virtual bool NameExists(const WString& name, uint32_t kind, uint64_t* flags);
  // How far the user may change the forms database, asked once per
  // process: 1 cannot add, 2 can add but not change, 3 can change.
  virtual int GetDatabaseAccess();
  virtual size_t CountLocal();
  virtual size_t CountCommon();
  virtual uint32_t GetMaxLocal();
  virtual uint32_t GetMaxCommon();
  virtual void Setup(HANDLE printer);

 private:
  CForm() = default;
  CAbstractForm* StoreOf(const FormRecord& form);
  std::vector<std::unique_ptr<CAbstractForm>> stores_;
  int access_ = 0;
  HANDLE printer_ = nullptr;
};

}  // namespace Qzpf
