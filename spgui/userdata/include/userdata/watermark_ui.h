// The watermark's place in the document settings: the summary box that
// shows the current watermark and opens the watermark menu, the menu's
// entries (every watermark to choose, new, edit, delete), and the makers
// that give the library these classes by their layout names.
#pragma once

#include "framework/edit_controls.h"
#include "framework/menus.h"
#include "userdata/watermarks.h"

namespace Qzpf {

// The watermarks as an option list of the feature "Watermark": entry 0
// for no watermark, then the list's names, the description's first.
class CDspInfo_WaterMarkList : public CDspInfo_Select {
 public:
  CDspInfo_WaterMarkList(IDataMgr* data, CWaterMarkList* list) : CDspInfo_Select(data, nullptr), list_(list) {}
  bool SetFeature(const NString& feature) override;
  bool UpdateCurrent() override;
  bool Select(dmgr::ICstMessageCreator* creator, uint32_t position) override;
  virtual void LoadOptions();
  bool ReloadOptions();

 private:
  CWaterMarkList* list_;
};

class CEditBox_WatermarkSummary : public CEditBox_Summary {
 public:
  using CEditBox_Summary::CEditBox_Summary;
  LRESULT Refresh(CMsgInfo* message) override;
  NString GetSummaryMenuName() override;
};

class CMenuItems_Watermark : public CMenuItems {
 public:
  using CMenuItems::CMenuItems;
  void PostCreate() override;
};

class CMenuAction_NewWM : public CMenuAction {
 public:
  CMenuAction_NewWM(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId,
                    CWaterMarkList* list)
      : CMenuAction(info, data, dialog, name, firstId), list_(list) {}
  bool OnMenuCommand(uint16_t id) override;

 private:
  CWaterMarkList* list_;
};

class CMenuAction_EditWM : public CMenuAction {
 public:
  using CMenuAction::CMenuAction;
  bool OnMenuCommand(uint16_t id) override;
};

class CMenuAction_DelWM : public CMenuAction {
 public:
  CMenuAction_DelWM(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId,
                    CWaterMarkList* list)
      : CMenuAction(info, data, dialog, name, firstId), list_(list) {}
  bool OnMenuCommand(uint16_t id) override;
  UINT GetItemState() override;

 private:
  CWaterMarkList* list_;
};

// Registers the watermark classes with the library's creators; more calls
// change nothing.
void InstallWatermarkClasses();

}  // namespace Qzpf
