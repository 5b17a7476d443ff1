// The settings of the favorite selected in the favorites edit dialog, as a
// tree that follows the document settings' layout: one group per top-level
// item, below it the controls of its pages and of the dialogs they open,
// each shown as "label : value". What the favorite itself stores is marked
// with a leading "*", and the groups above it are opened.
#pragma once

#include <memory>
#include <vector>

#include "framework/controls.h"

namespace Qzpf {

class CFavoriteDataCache;
class CDlgEditSetting;

// One layout item a node is made of: its layout type, the item, its
// feature and the dialog or menu it opens (or the item itself below a
// property sheet).
struct LayoutItemRecord {
  uint32_t type = 0;
  NString item;
  NString feature;
  NString target;
};

// A group node; the value kinds below derive from it.
class CNodeItem_Favorite : public CNodeItem {
 public:
  CNodeItem_Favorite(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const LayoutItemRecord& record, HWND tree,
                     CFavoriteDataCache* cache)
      : CNodeItem(info, data, dialog, record.item, 0, tree), record_(record), cache_(cache) {}
  bool Initialize(CToolTip* tooltip) override;
  void Insert(HTREEITEM parent) override;
  void CreateChildren() override;
  void GetNodeText(WString* text) override;
  virtual bool IsMarked() { return marked_; }
  virtual void SetMarked(bool marked) { marked_ = marked; }
  virtual std::vector<LayoutItemRecord> GetChildItems();
  const WString& NodeText() const { return nodeText_; }

 protected:
  // The label of a value node: the item's "FavoriteName" text, else the
  // feature's display name.
  WString Label();
  // The favorite's value of the node's feature; marks the node when the
  // favorite stores it.
  WString FavoriteValue();
  WString ValueText(const WString& label, const WString& value);
  LayoutItemRecord record_;
  CFavoriteDataCache* cache_;
  bool marked_ = false;
};

class CNodeItem_Favorite_PickOne : public CNodeItem_Favorite {
 public:
  using CNodeItem_Favorite::CNodeItem_Favorite;
  void GetNodeText(WString* text) override;
};

class CNodeItem_Favorite_Text : public CNodeItem_Favorite {
 public:
  using CNodeItem_Favorite::CNodeItem_Favorite;
  void GetNodeText(WString* text) override;
};

class CNodeItem_Favorite_Number : public CNodeItem_Favorite {
 public:
  using CNodeItem_Favorite::CNodeItem_Favorite;
  void GetNodeText(WString* text) override;
};

// The watermark's colour: the feature node (component 0) holds one child
// per byte, red, green and blue (components 1 to 3).
class CNodeItem_Favorite_Color : public CNodeItem_Favorite {
 public:
  CNodeItem_Favorite_Color(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const LayoutItemRecord& record, HWND tree,
                           CFavoriteDataCache* cache, int component)
      : CNodeItem_Favorite(info, data, dialog, record, tree, cache), component_(component) {}
  void CreateChildren() override;
  void GetNodeText(WString* text) override;

 private:
  int component_;
};

// The watermark's font: the feature node (component 0) holds the face
// name, the height and the style (components 1 to 3).
class CNodeItem_Favorite_Font : public CNodeItem_Favorite {
 public:
  CNodeItem_Favorite_Font(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const LayoutItemRecord& record, HWND tree,
                          CFavoriteDataCache* cache, int component)
      : CNodeItem_Favorite(info, data, dialog, record, tree, cache), component_(component) {}
  void CreateChildren() override;
  void GetNodeText(WString* text) override;

 private:
  int component_;
};

// The pages after which a separator sheet goes, as one list.
class CNodeItem_Favorite_SeparatorLocations : public CNodeItem_Favorite {
 public:
  using CNodeItem_Favorite::CNodeItem_Favorite;
  void GetNodeText(WString* text) override;
};

// The special pages: a group (no element), whose children are the
// elements of the special pages list, each always marked.
class CSPElement;
class CNodeItem_Favorite_SpecialPages : public CNodeItem_Favorite {
 public:
  CNodeItem_Favorite_SpecialPages(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const LayoutItemRecord& record,
                                  HWND tree, CFavoriteDataCache* cache, const CSPElement* element)
      : CNodeItem_Favorite(info, data, dialog, record, tree, cache), element_(element) {}
  bool Initialize(CToolTip* tooltip) override;
  void CreateChildren() override;
  void GetNodeText(WString* text) override;

 private:
  const CSPElement* element_;
};

// Makes the node of one record, or none.
class CFavNodeCreator {
 public:
  CFavNodeCreator(CSystemUIInfo* info, IDataMgr* data, CFavoriteDataCache* cache)
      : info_(info), data_(data), cache_(cache) {}
  virtual ~CFavNodeCreator() = default;
  virtual std::unique_ptr<CNodeItem_Favorite> CreateNode(HWND dialog, const LayoutItemRecord& record, HWND tree);
  virtual std::unique_ptr<CNodeItem_Favorite> CreateSpecialNode(HWND dialog, const LayoutItemRecord& record,
                                                                HWND tree);
  virtual std::unique_ptr<CNodeItem_Favorite> CreateGenericNode(HWND dialog, const LayoutItemRecord& record,
                                                                HWND tree);

 private:
  CSystemUIInfo* info_;
  IDataMgr* data_;
  CFavoriteDataCache* cache_;
};

class CTreeView_Favorite : public CTreeView {
 public:
  CTreeView_Favorite(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, CDlgEditSetting* owner)
      : CTreeView(info, data, dialog, name, 0), owner_(owner) {}
  bool Initialize(CToolTip* tooltip) override;
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT Refresh(CMsgInfo* message) override;
  uint8_t GetUpdateFlags() override;
  WString GetDisplayText() override;
  void CreateChildren() override;

 private:
  void Rebuild();
  CDlgEditSetting* owner_;
  WString builtFor_;
  bool built_ = false;
};

// The text of a length in tenths of a millimetre as the tree shows it:
// `decimals` in millimetres, or one more in inches; no number for another
// unit.
WString FavoriteLengthText(int32_t tenths, int decimals, const NString& units);

}  // namespace Qzpf
