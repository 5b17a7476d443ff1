// Menus built from the layout: a "*Menu:" holds items, separators and
// nested menus, each entry a control bound to its feature. A popup is
// assembled from the entries' item records each time it is shown; the
// command picked is handed back through the entries until one claims it.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "framework/ctrl_base.h"

namespace Qzpf {

class CMenuEntry : public CCtrlBase {
 public:
  CMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId);
  virtual void PostCreate() {}
  virtual uint16_t GetNextCommandId() { return nextId_; }
  virtual void AppendTo(HMENU menu);
  virtual bool OnMenuCommand(uint16_t id) { return id >= firstId_ && id < nextId_; }
  virtual void AddItem(UINT mask, UINT type, UINT state, const WString* text);
  virtual UINT StateToMenuState(DisplayState state);
  virtual void BuildItems() = 0;

 protected:
  uint16_t firstId_;
  uint16_t nextId_;
  std::vector<std::unique_ptr<MENUITEMINFOW>> items_;
};

class CMenu : public CMenuEntry {
 public:
  using CMenuEntry::CMenuEntry;
  ~CMenu() override { ClearEntries(); }
  void PostCreate() override;
  void AppendTo(HMENU menu) override;
  bool OnMenuCommand(uint16_t id) override;
  void BuildItems() override;
  virtual bool Track(POINT point);
  virtual bool ShowBelow(HWND window);
  virtual void CreateEntries();
  virtual void ClearEntries() { entries_.clear(); }
  virtual WString GetMenuText(WString* text);
  virtual const std::vector<std::unique_ptr<CMenuEntry>>& GetEntries() { return entries_; }
  virtual void AddEntry(CMenuEntry* entry) { entries_.emplace_back(entry); }

 protected:
  std::vector<std::unique_ptr<CMenuEntry>> entries_;
  WString menuText_;
};

// The context menu of a control: the items of "MN_ContextMenu", with help
// entries for the control's help topic.
class CContextMenu : public CMenu {
 public:
  CContextMenu(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId,
               const NString& helpTopic)
      : CMenu(info, data, dialog, name, firstId), helpTopic_(helpTopic) {}
  void PostCreate() override { CreateEntries(); }
  void CreateEntries() override;

 private:
  NString helpTopic_;
};

class CMenuItems : public CMenuEntry {
 public:
  using CMenuEntry::CMenuEntry;
  void PostCreate() override { BuildItems(); }
  bool OnMenuCommand(uint16_t id) override;
  void BuildItems() override;
  virtual WString GetItemText(WString* text, uint32_t index);
  virtual bool HasSeparatorAfter(uint32_t) { return false; }
  virtual uint16_t IndexOfCommand(uint16_t id) { return static_cast<uint16_t>(id - firstId_); }

 private:
  std::list<WString> texts_;
};

class CMenuAction : public CMenuEntry {
 public:
  using CMenuEntry::CMenuEntry;
  void PostCreate() override { BuildItems(); }
  bool OnMenuCommand(uint16_t id) override;
  void BuildItems() override;
  virtual WString GetItemText(WString* text);
  virtual UINT GetItemState();

 protected:
  WString itemText_;
};

class CMenuActionHelp : public CMenuAction {
 public:
  CMenuActionHelp(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId,
                  const NString& helpTopic)
      : CMenuAction(info, data, dialog, name, firstId), helpTopic_(helpTopic) {}
  bool OnMenuCommand(uint16_t id) override;

 private:
  NString helpTopic_;
};

class CMenuSeparator : public CMenuEntry {
 public:
  using CMenuEntry::CMenuEntry;
  void PostCreate() override { BuildItems(); }
  void BuildItems() override;
};

// The menu entry of a layout item of type 21 (menu), 22 (item) or 23
// (separator), built and ready to show; null for other types.
CMenuEntry* CreateMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, uint32_t type, const NString& name,
                            uint16_t firstId);

}  // namespace Qzpf
