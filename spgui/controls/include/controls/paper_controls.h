// Controls bound to the job's paper: the paper summary of the paper page
// and its helpers, the menu entry of the papers loaded in the printer's
// trays, and the mixed-size settings dialog with its controls. The
// creator makes them by layout item name (controls/control_table.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/dialogs.h"
#include "framework/edit_controls.h"
#include "controls/tray_size.h"
#include "framework/menus.h"

namespace Qzpf {

// ---- shared paper texts ----

// The option of a feature; empty when it cannot be read.
NString ReadOption(IDataMgr* data, const NString& feature);
// The display name of an option when it says something: present and not
// "unknown".
bool ReadKnownName(IDataMgr* data, const NString& feature, const NString& option, WString* name);

// Whether the printer's tray papers may be shown: the switch the feature
// set names ("GetTrayInfomation" for QZ and IBG, "BiDirectionalCommunication"
// for MN) reads "On".
bool IsBidiCommunicationOn(IDataMgr* data);

// Drops the last bracketed detail of a name ("A4 (210 x 297 mm)" becomes
// "A4"); the pair of brackets is the text of the string id.
void RemoveBracketedPart(CCtrlBase* control, WString* text, uint32_t stringId);
void RemoveBracketedPart(IDataMgr* data, WString* text, uint32_t stringId);

// "Tab1" and "Tab2" get their number in the sequence in brackets.
void AppendTabSequenceNumber(CCtrlBase* control, const NString& option, WString* text);

// A custom tray size "*Size:" width "," length (thousandths of a
// millimetre) in the description's default unit; false for a text that
// is not one or a unit that cannot be read.
bool FormatTraySize(IDataMgr* data, int32_t width, int32_t length, WString* text);

// ---- the paper summary ----

class CEditBox_PaperSummary : public CEditBox_Summary {
 public:
  CEditBox_PaperSummary(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId);
  LRESULT Refresh(CMsgInfo* message) override;
  NString GetSummaryMenuName() override;
  WString SummaryText();
  // The paper the printer reports for the tray of the input-bin option.
  bool GetTrayPaperText(const NString& tray, WString* text);

 private:
  WString Label(const WString& text);
  WString Value(const WString& text);
  WString StringText(uint32_t id);
  bool FeatureLine(const char* feature, WString* line);
  bool MixedSizeLine(WString* line);
  bool InputBinLine(WString* line);
  bool SpecialTrayLine(const char* on, const char* tray, uint32_t label, WString* line);
  bool TransparencyLine(WString* line);
  WString Bracketed(const WString& text);
  WString BypassType(const NString& typeFeature);

  std::unique_ptr<CDspInfo> inputBin_;
};

// ---- the papers in the trays ----

struct TrayPaperEntry {
  NString paperSize;
  NString paperColor;
  NString paperType;
  WString displayText;
  int32_t customWidth = 0;
  int32_t customLength = 0;
};

class CMenuItems_PaperInDevice : public CMenuItems {
 public:
  using CMenuItems::CMenuItems;
  void PostCreate() override;
  bool OnMenuCommand(uint16_t id) override;
  void BuildItems() override;
  virtual void SetFeatureNames();
  virtual bool CollectTrayPapers();
  virtual bool IsTrayOffered(const NString& bin);
  virtual bool OptionHasAction(const NString& feature, const NString& option, uint32_t action);
  virtual bool EntryHasAction(const TrayPaperEntry& entry, uint32_t action);
  virtual bool MatchesCurrent(const TrayPaperEntry& entry);
  virtual bool ApplyTrayPaper(const TrayPaperEntry& entry);
  virtual bool ApplyOption(const NString& feature, const NString& option);
  virtual bool ReadTrayEntry(uint32_t tray, TrayPaperEntry* entry);
  virtual NString TrayFeatureName(const NString& feature, uint32_t tray);
  virtual bool GetSizeText(const TrayPaperEntry& entry, WString* text);
  virtual bool GetTypeText(const NString& type, WString* text);
  virtual bool GetColorText(const NString& colour, WString* text);
  virtual bool IsEntryDefined(const TrayPaperEntry& entry);
  const std::vector<TrayPaperEntry>& Entries() const { return entries_; }

 protected:
  NString sizeFeature_;
  NString colorFeature_;
  NString typeFeature_;
  std::vector<TrayPaperEntry> entries_;
};

// ---- mixed sizes ----

// The other size of a mixed-size pair ("A3" and "A4", "Tabloid" and
// "Letter" ...); false with an empty partner for a size of no pair.
bool GetMixedSizePartner(const NString& paper, NString* partner);

class CDlgMixedSizeSettings : public CDspDlg {
 public:
  using CDspDlg::CDspDlg;
  LRESULT OnInitDialog(CMsgInfo* message) override;
  LRESULT OnOK(CMsgInfo* message) override;
  LRESULT OnCancel(CMsgInfo* message) override;
};

// The partner size of the job's paper.
class CStaticText_MixPageSize : public CStaticText {
 public:
  using CStaticText::CStaticText;
  LRESULT Refresh(CMsgInfo* message) override;
  void SetBoldFont() override { CCtrlBase::SetBoldFont(); }
};

// How the pages of the other size come out, by paper size, orientations
// and image rotation.
class CStaticText_MixPageInfo : public CStaticText {
 public:
  using CStaticText::CStaticText;
  LRESULT Refresh(CMsgInfo* message) override;
  virtual bool IsSmallSize(const NString& paper);
  virtual bool IsBigSize(const NString& paper);
  virtual bool IsRotationOn(const NString& rotation);
  virtual bool SetInfoText(const WString& text);
  virtual bool SmallSizeText(const NString& rotation);
  virtual bool BigSizeText(const NString& rotation);
  const WString& ShownText() const { return shown_; }

 private:
  bool InfoFor(const NString& rotation, const char* orientation, const char* other);
  WString shown_;
};

// The picture of the finished output, one of 770 by eight settings.
class CBitmapCtrl_MixBitmap : public CBitmapCtrl {
 public:
  CBitmapCtrl_MixBitmap(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId);
  bool OnPaint() override;
  bool NeedsRedraw(uint8_t, bool) override { return true; }
  virtual uint32_t ComputeBitmapId();
  virtual void BuildIdTable();
  const std::map<uint32_t, uint32_t>& IdTable() const { return ids_; }
  uint32_t PaintedId() const { return paintedId_; }

 private:
  uint32_t OrientationId();
  std::map<uint32_t, uint32_t> ids_;
  uint32_t paintedId_ = 0;
};

// The paper page's controls and menu entries by layout name, or null.
CCtrlBase* CreatePaperControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                              const NString& dialogLayout);
CMenuEntry* CreatePaperMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                 uint16_t firstId);
CDspDlg* CreatePaperDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);

}  // namespace Qzpf
