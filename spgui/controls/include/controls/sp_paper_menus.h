// The paper menus of the add dialogs of the special pages: the select-
// paper buttons, the entries of the trays' papers, the paper lists, the
// inserter and the no-change choice of several pages edited at once.
#pragma once

#include "controls/paper_controls.h"

namespace Qzpf {

// A select-paper button: the summary box's button of its paper.
class CButton_SPSelectPaper : public CButtonSummary {
 public:
  using CButtonSummary::CButtonSummary;
};

class CMenu_SPSelectPaper : public CMenu {
 public:
  using CMenu::CMenu;
};

// The options of one paper property; while several pages are edited at
// once the no-change item comes first, with a separator after it.
class CMenuItems_SPPaper : public CMenuItems {
 public:
  using CMenuItems::CMenuItems;
  void PostCreate() override {
    BindDspInfo();
    BuildItems();
  }
  bool OnMenuCommand(uint16_t id) override;
  bool HasSeparatorAfter(uint32_t index) override;
  virtual bool BindDspInfo();
  virtual bool IsMultiEdit();
};

class CMenuItems_SPPaperInDevice : public CMenuItems_PaperInDevice {
 public:
  using CMenuItems_PaperInDevice::CMenuItems_PaperInDevice;
  void SetFeatureNames() override;
  bool MatchesCurrent(const TrayPaperEntry& entry) override;
  bool ApplyTrayPaper(const TrayPaperEntry& entry) override;
};

// "Keep each page's own paper": shown only while several pages are
// edited at once.
class CMenuAction_SPNoChange : public CMenuAction {
 public:
  using CMenuAction::CMenuAction;
  bool OnMenuCommand(uint16_t id) override;
  void BuildItems() override;
  UINT GetItemState() override;
  virtual bool IsNoChangeSet();
  virtual void SetNoChange();
};

// Takes the paper from the inserter; a paper choice switches it off.
class CMenuAction_SPTray8Inserter : public CMenuAction {
 public:
  using CMenuAction::CMenuAction;
  bool OnMenuCommand(uint16_t id) override;
  UINT GetItemState() override;
};

CCtrlBase* CreateSPPaperControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                const NString& dialogLayout);
CMenuEntry* CreateSPPaperMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                   uint16_t firstId);

}  // namespace Qzpf
