// The tree of layout items: nodes for the features of the model, group
// nodes that hold them, and nothing for what the model does not have.
#include "framework/controls.h"
#include "win/commctrl.h"
#include "win/window.h"

namespace Qzpf {

namespace {
// Builds a tree in two stages: first node objects in memory, then items in the tree window.
// CreateChildren and Initialize call each other down the layout, so a node knows its surviving
// children before it decides whether to stay. Insert then walks the finished nodes from the top,
// because a child needs its parent's item handle. Refresh drops both the nodes and the window's
// items and runs the two stages again.
constexpr uint32_t kNodeType = 25;
}

// A node with a feature takes the feature's display name; a group node takes the layout's "Name"
// resource. If neither is found, the raw text stays empty.
void CNodeItem::GetNodeText(WString* text) {
  text->clear();
  if (!data_) return;
  NString feature;
  WString raw;
  if (data_->GetFeature(name_, &feature) == S_OK && !feature.empty()) {
    data_->GetFeatureDisplayName(feature, &raw);
  } else {
    WString modules;
    uint32_t id = 0;
    if (data_->GetResource(name_, "Name", &modules, &id) == S_OK) data_->LoadString(modules, id, &raw);
  }
  WString formatted;
  FormatText(&formatted, raw);
  *text = StripAccelerators(formatted);
}

void CNodeItem::CreateChildren() {
  std::list<NString> items;
  if (!data_ || !data_->EnumLayout(name_, &items, true)) return;
  for (const NString& item : items) {
    if (data_->GetLayoutTypeID(item) != kNodeType) continue;
    // A node that declines in Initialize is freed here with its whole subtree.
    auto node = std::make_unique<CNodeItem>(info_, data_, dialog_, item, 3, tree_);
    if (node->Initialize(nullptr)) children_.push_back(std::move(node));
  }
}

bool CNodeItem::Initialize(CToolTip*) {
  GetNodeText(&nodeText_);
  NString feature;
  const bool hasFeature = data_ && data_->GetFeature(name_, &feature) == S_OK && !feature.empty();
  const bool visible = hasFeature && IsVisibleInLayout();
  if (!hasFeature || visible) CreateChildren();
  // A feature node stays only if visible, a group only if a child stayed. A group whose two
  // features are both hidden therefore disappears as well.
  return hasFeature ? visible : !children_.empty();
}

void CNodeItem::Insert(HTREEITEM parent) {
  if (!tree_) return;
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  // Appending at the end keeps the order in which EnumLayout gave the items.
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<LPWSTR>(nodeText_.c_str());
  insert.item.cchTextMax = static_cast<int>(nodeText_.size());
  item_ = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  for (auto& child : children_) child->Insert(item_);
}

bool CTreeView::Initialize(CToolTip* tooltip) {
  tree_ = window_;
  NString feature;
  if (tooltip && window_ && data_ && data_->GetFeature(name_, &feature) == S_OK && !feature.empty())
    tooltip->AddTool(window_);
  CreateChildren();
  if (!children_.empty()) return true;
  SetDisplayState(kStateHidden, nullptr);
  return false;
}

LRESULT CTreeView::Fill(CMsgInfo*) {
  for (auto& child : children_) child->Insert(TVI_ROOT);
  return 0;
}

LRESULT CTreeView::Refresh(CMsgInfo* message) {
  if (GetUpdateFlags() == 0) return 0;
  // CreateChildren appends to children_, so the old nodes must go first or each one would appear
  // twice.
  DeleteChildren();
  if (tree_) SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  CreateChildren();
  if (children_.empty()) SetDisplayState(kStateHidden, nullptr);
  Fill(message);
  return 0;
}

}  // namespace Qzpf
