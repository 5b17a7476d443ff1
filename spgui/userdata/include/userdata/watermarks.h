// The watermarks a user can pick: the description's own (options of the
// feature "WaterMarkDefaultList") and the user's, kept under the per-user
// key of the description ("...\WaterMark\<hex name>"). The current
// watermark is the wm settings of the data manager; selecting copies a
// stored one into them, saving copies them into the user's store.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "model/data_mgr.h"
#include "win/types.h"

namespace Qzpf {

using WatermarkNames = std::list<WString>;

class CWaterMarkPreDef {
 public:
  explicit CWaterMarkPreDef(IDataMgr* data);
  virtual ~CWaterMarkPreDef() = default;
  virtual bool Contains(const WString& name);
  virtual HRESULT Apply(IDataMgr* data, const WString& name);
  virtual uint32_t GetCount();
  virtual uint32_t GetMaxCount(IDataMgr* data);
  virtual void GetNames(WatermarkNames* names);
  virtual void ReadFont(IDataMgr* data, const NString& option, LOGFONTW* font);
  // "A|B": the OR of the pieces, each a GDI constant's name or a decimal
  // number; pieces are not trimmed.
  virtual int32_t ParseFlags(const NString& text);
  virtual int32_t ParseSymbol(const NString& text);
  virtual NString GetAttributeText(IDataMgr* data, const NString& option, const char* keyword);
  virtual bool GetAttributeBool(IDataMgr* data, const NString& option, const char* keyword);
  virtual WString GetAttributeWide(IDataMgr* data, const NString& option, const char* keyword);
  virtual int32_t GetAttributeInt(IDataMgr* data, const NString& option, const char* keyword);

 private:
  NString feature_ = "WaterMarkDefaultList";
  std::vector<WString> names_;
  std::map<WString, NString> options_;
};

class CWaterMarkUserDef {
 public:
  explicit CWaterMarkUserDef(IDataMgr* data);
  virtual ~CWaterMarkUserDef() = default;
  virtual bool Contains(const WString& name);
  virtual bool IsModified(IDataMgr* data);
  // true: Load, false: Save, of the watermark that wmName names.
  virtual HRESULT SaveOrLoad(IDataMgr* data, bool load);
  virtual HRESULT RemoveAll();
  virtual HRESULT Remove(const WString& name);
  virtual HRESULT Save(IDataMgr* data, const WString& name);
  virtual HRESULT Load(IDataMgr* data, const WString& name);
  virtual uint32_t GetCount();
  virtual uint32_t GetMaxCount(IDataMgr* data);
  virtual void GetNames(WatermarkNames* names);
  virtual HRESULT Delete(const WString& name);

  const WString& KeyPath() const { return path_; }

 private:
  WString SubKey(const WString& name) const;

  WString path_;
  std::vector<WString> names_;
};

class CWaterMarkList {
 public:
  // The one list of the process, built from the first caller's data
  // manager.
  static CWaterMarkList* GetInstance(IDataMgr* data);
  // Drops the list so that the next GetInstance reads the description
  // and registry again (a new system root in the tests).
  static void Release();

  CWaterMarkList(CWaterMarkPreDef* predefined, CWaterMarkUserDef* user)
      : predefined_(predefined), user_(user) {}
  virtual ~CWaterMarkList() = default;
  virtual bool IsPreDefined(const WString& name);
  virtual bool IsUserDefined(const WString& name);
  virtual bool Exists(const WString& name);
  virtual bool IsModified(IDataMgr* data);
  virtual HRESULT SaveOrLoadCurrent(IDataMgr* data, bool load);
  virtual HRESULT Select(IDataMgr* data, const WString& name);
  virtual HRESULT Delete(IDataMgr* data, const WString& name);
  virtual HRESULT DeleteAll(IDataMgr* data);
  virtual HRESULT SaveAs(IDataMgr* data, const WString& name);
  virtual uint32_t GetMaxCount(IDataMgr* data);
  virtual uint32_t GetMaxUserCount(IDataMgr* data);
  virtual uint32_t GetCount();
  virtual void GetNames(WatermarkNames* names);
  virtual void SetDefaults(IDataMgr* data);

 private:
  CWaterMarkPreDef* predefined_;
  CWaterMarkUserDef* user_;
};

}  // namespace Qzpf
