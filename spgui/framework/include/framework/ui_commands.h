// User actions on the settings, carried out once by a small object on the
// stack: open a dialog over a settings backup that Cancel restores, and
// restore the defaults of the features a dialog shows or of every
// feature.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/dialogs.h"

namespace Qzpf {

using FeatureList = std::vector<NString>;

// The byte count of a binary setting's current value; the model answers
// the size query as a buffer too small (or as success).
bool BinarySize(IDataMgr* data, const NString& feature, uint32_t* size);

class CUICommand {
 public:
  virtual ~CUICommand() = default;
  virtual int Execute() = 0;
};

class CUICmd_SettingsBackup : public CUICommand {
 public:
  explicit CUICmd_SettingsBackup(IDataMgr* data) : data_(data) {}
  int Execute() override;
  virtual int Restore();
  void Free() { snapshot_.reset(); }

 private:
  IDataMgr* data_;
  std::unique_ptr<SettingsMap> snapshot_;
};

class CUICmd_OpenDlg : public CUICommand {
 public:
  CUICmd_OpenDlg(CDspDlg* dialog, IDataMgr* data) : dialog_(dialog), backup_(data), data_(data) {}
  // The dialog's result: 1 OK, 2 Cancel, 0 no dialog. Whatever is not OK
  // (a dialog that could not be shown as well) puts the backup back.
  int Execute() override;

 private:
  CDspDlg* dialog_;
  CUICmd_SettingsBackup backup_;
  IDataMgr* data_;
};

class CUICmd_DefaultBase : public CUICommand {
 public:
  CUICmd_DefaultBase(IDataMgr* data, int hostKind) : data_(data), hostKind_(hostKind) {}
  virtual void RemoveInvocationFeatures(FeatureList* features);
  virtual void RemoveUnstoredFeatures(FeatureList* features);
  virtual void RemoveTemporaryFeatures(FeatureList* features);
  virtual bool IsPersistentFeature(const NString& feature);
  virtual void ResetFeatures(const FeatureList& features, bool withConstraints);
  virtual bool IsStringFeature(const NString& feature);
  virtual bool IsByteFeature(const NString& feature);
  virtual void ResetStringFeature(const NString& feature);
  virtual void ResetOptionFeature(const NString& feature, bool withConstraints);
  virtual bool HasStoredData(const NString& feature);
  virtual bool IsInvocationFeature(const NString& feature);
  void FilterByFeatureType(FeatureList* features);
  void RemoveExternalFeatures(FeatureList* features);

 protected:
  // The first value of the attribute; false when it is not found.
  bool First(const NString& feature, const char* attribute, NString* value, bool* found = nullptr);
  bool Found(const NString& feature, const char* attribute);
  bool HasDataType(const NString& feature, const char* type);
  bool StoredUnless(const NString& feature, const char* unstored);

  IDataMgr* data_;
  int hostKind_;
};

class CUICmd_Default : public CUICmd_DefaultBase {
 public:
  CUICmd_Default(IDataMgr* data, int hostKind, const NString& layoutName)
      : CUICmd_DefaultBase(data, hostKind), layoutName_(layoutName) {}
  int Execute() override;
  virtual void CollectLayoutItems(const NString& layoutName, std::list<NString>* items);
  virtual void CollectFeatures(const NString& item, FeatureList* features);
  virtual uint32_t CollectChangedFeatures(const FeatureList& features, FeatureList* changed);
  // Drops the features that a kind of dialog keeps through its defaults.
  virtual void RemoveKeptFeatures(FeatureList*) {}

 protected:
  NString layoutName_;
};

class CUICmd_DefaultWM : public CUICmd_Default {
 public:
  using CUICmd_Default::CUICmd_Default;
  int Execute() override;
  void CollectFeatures(const NString& item, FeatureList* features) override;
};

class CUICmd_DefaultAll : public CUICmd_DefaultBase {
 public:
  using CUICmd_DefaultBase::CUICmd_DefaultBase;
  int Execute() override;
  virtual void CollectAllFeatures(FeatureList* features);
  virtual void ApplyOpenEventSolutions();
};

}  // namespace Qzpf
