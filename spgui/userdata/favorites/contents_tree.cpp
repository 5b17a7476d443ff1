// The favorite contents tree of the favorites edit dialog. While it is
// built the favorite's values stand in the settings, so that what the
// layout hides and what an option opens follow the favorite; the user's
// settings are put back before the build returns.
#include "userdata/favorite_tree.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <list>
#include <set>

#include "framework/favorites.h"
#include "specialpages/sp_element.h"
#include "specialpages/sp_list_model.h"
#include "userdata/favorites_edit.h"
#include "win/commctrl.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Children of a layout of this type come from EnumLayoutTree instead of EnumLayout, and each of
// them is treated as a group to open.
constexpr uint32_t kSheetType = 3;
// The special pages list model the tree reads the pages from,
// apart from the special pages dialog's own.
constexpr int kFavoriteSPModel = 1;

// Decides whether a control that opens nothing gets a node. "SeparatorLocations" is accepted by
// name because its node reads the numbered features SeparatorLocation01 to 20 instead of its own
// value.
bool IsStorable(IDataMgr* data, const NString& feature) {
  if (feature == "SeparatorLocations") return true;
  std::vector<NString> values;
  if (data->GetFeatureAttribute(feature, "*GPDKeywordMap:", &values) == S_OK && !values.empty()) return true;
  if (data->GetFeatureAttribute(feature, "*PPDKeywordMap:", &values) == S_OK && !values.empty()) return true;
  // Emptied so that values left by the two queries above cannot be taken for a data type.
  values.clear();
  return data->GetFeatureAttribute(feature, "*OEMDataType:", &values) == S_OK && !values.empty() &&
         values[0] != "NODATA" && values[0] != "TEMPORARY";
}

// The dialog or menu an "*Action:" attribute opens, or nothing.
NString OpenTarget(const std::vector<NString>& action) {
  if (action.size() > 1 && (action[0] == "OpenDialog" || action[0] == "OpenMenu")) return action[1];
  return NString();
}

// Empty when the item has no such resource or its id is 0; callers use that to fall back to
// another name.
WString LoadItemString(IDataMgr* data, const NString& item, const char* keyword) {
  WString modules, text;
  uint32_t id = 0;
  if (data->GetResource(item, keyword, &modules, &id) == S_OK && id != 0) data->LoadString(modules, id, &text);
  return text;
}

// "%s" and every bracketed part leave a number's label.
WString PlainLabel(const WString& label) {
  // "Copies[1-999]%s" becomes "Copies". A "[" that is never closed drops the rest of the label.
  WString out;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == u'%' && i + 1 < label.size() && label[i + 1] == u's') {
      ++i;
    } else if (label[i] == u'[') {
      const size_t end = label.find(u']', i);
      if (end == WString::npos) break;
      i = end;
    } else {
      out += label[i];
    }
  }
  return out;
}

// Widens char by char, so it suits only ASCII text such as the digits formatted in this file.
WString Ascii(const std::string& text) { return WString(text.begin(), text.end()); }

WString ModuleString(IDataMgr* data, uint32_t id) {
  WString modules, text;
  if (data->GetResourceDllName("String", &modules)) data->LoadString(modules, id, &text);
  return text;
}

NString DefaultText(IDataMgr* data, const NString& feature) {
  std::vector<NString> values;
  if (data->GetFeatureAttribute(feature, "*DefaultOption:", &values) != S_OK || values.empty()) return NString();
  return values[0];
}

// Reads the number at the start, so "12abc" gives 12. Text without a leading number, or one too
// large for 64 bits, throws inside stoll and gives 0.
int64_t NumberOf(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// The parts of a stored font (a LOGFONTW written as hex text) that the
// tree shows; a text too short or not hex gives an empty font.
struct ShownFont {
  WString face;
  // Signed as in LOGFONTW, where a negative height is a character height and a positive one a cell
  // height.
  int32_t height = 0;
  int32_t weight = 0;
  bool italic = false;
};

ShownFont ReadFont(const std::string& hex) {
  // The size of a LOGFONTW: five 4-byte numbers, eight single bytes and 32 UTF-16 units, 20 + 8 +
  // 64 = 92. The text must therefore hold at least 184 hex digits.
  constexpr size_t kSize = 92;
  ShownFont font;
  if (hex.size() < kSize * 2) return font;
  uint8_t bytes[kSize];
  for (size_t i = 0; i < kSize; ++i) {
    const std::string pair = hex.substr(i * 2, 2);
    // Both digits are tested first because stoul would accept a sign or a space and throw on other
    // text. The fields are filled only after this loop, so a bad digit returns an empty font and
    // not a partly read one.
    if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
      return font;
    bytes[i] = static_cast<uint8_t>(std::stoul(pair, nullptr, 16));
  }
  // Puts four little-endian bytes together as unsigned, so the top byte can be shifted without
  // signed overflow. F4 FF FF FF becomes 0xFFFFFFF4, which is -12.
  auto int32At = [&](size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                                static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24);
  };
  font.height = int32At(0);
  font.weight = int32At(16);
  font.italic = bytes[20] != 0;
  // The face name ends at the first zero unit, or after 32 units when there is none.
  for (size_t at = 28; at + 1 < kSize; at += 2) {
    const char16_t c = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
    if (c == 0) break;
    font.face += c;
  }
  return font;
}

// The style string of a font, or none for a weight other than regular
// and bold.
uint32_t StyleStringId(const ShownFont& font) {
  // Weight 0 means "don't care" in a LOGFONTW and is shown as regular. A weight such as 600 gives
  // 0, and the style node then shows an empty value.
  if (font.weight == 400 || font.weight == 0) return font.italic ? 20633 : 20632;
  if (font.weight == 700) return font.italic ? 20635 : 20634;
  return 0;
}

}  // namespace

// Takes tenths of a millimetre and 0 or 1 decimals; inches get one decimal more than asked for.
// 125 gives "12.5" in millimetres with one decimal and "13" with none, and 254 gives "1.00" in
// inches with one. An unknown unit gives an empty text.
WString FavoriteLengthText(int32_t tenths, int decimals, const NString& units) {
  // Widened before negation because the smallest 32-bit number has no positive counterpart in 32
  // bits.
  const int64_t magnitude = tenths < 0 ? -static_cast<int64_t>(tenths) : tenths;
  int64_t steps = 0;
  if (units == "Millimeter") {
    steps = decimals >= 1 ? magnitude : (magnitude + 5) / 10;
  } else if (units == "Inches") {
    ++decimals;
    const int64_t scale = decimals >= 2 ? 100 : 10;
    // One inch is 254 tenths. Doubling both sides and adding half the divisor rounds to the
    // nearest step: 100 at scale 100 is 20254 / 508 = 39, shown as "0.39".
    steps = (magnitude * scale * 2 + 254) / (254 * 2);
  } else {
    return WString();
  }
  std::string digits = std::to_string(steps);
  if (decimals > 0) {
    // Zeros are put in front until one digit stands before the point: 5 steps with two decimals
    // become "005" and then "0.05".
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
  }
  // The sign is left out when the value rounds to zero, so -4 without decimals shows "0" and not
  // "-0".
  if (tenths < 0 && steps != 0) digits.insert(0, "-");
  return Ascii(digits);
}

// ---- nodes ----

bool CNodeItem_Favorite::Initialize(CToolTip*) {
  // The return value tells the parent whether to keep this node. A node with a feature stays if
  // the layout shows it; a group without one stays only if at least one child stayed, so empty
  // groups vanish from the bottom up.
  GetNodeText(&nodeText_);
  if (!record_.feature.empty() && !IsVisibleInLayout()) return false;
  CreateChildren();
  return !record_.feature.empty() || !children_.empty();
}

// The item goes in before its children because they need its handle as their parent. Marks travel
// the other way: each child's Insert has settled its own mark before it is read here, so a value
// that differs from the default opens every group above it.
void CNodeItem_Favorite::Insert(HTREEITEM parent) {
  if (!tree_) return;
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  // The control only reads the text on insert; the cast is needed because the same structure also
  // serves calls that write to the buffer.
  insert.item.pszText = const_cast<LPWSTR>(nodeText_.c_str());
  insert.item.cchTextMax = static_cast<int>(nodeText_.size());
  item_ = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  bool below = false;
  for (auto& child : children_) {
    child->Insert(item_);
    // The cast relies on children_ holding nothing but favorite nodes, which is all that the
    // CreateChildren methods add.
    below |= static_cast<CNodeItem_Favorite*>(child.get())->IsMarked();
  }
  if (!below) return;
  // Sent after the children are in, since an item without children cannot be expanded.
  SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item_));
  SetMarked(true);
}

void CNodeItem_Favorite::CreateChildren() {
  CFavNodeCreator creator(info_, data_, cache_);
  for (const LayoutItemRecord& record : GetChildItems()) {
    std::unique_ptr<CNodeItem_Favorite> node = creator.CreateNode(dialog_, record, tree_);
    if (node && node->Initialize(nullptr)) children_.push_back(std::move(node));
  }
}

// Collects the layout's items, adds the dialogs that chosen options open, then filters the list.
// Order matters, as the first control to show a feature is the one that is kept.
std::vector<LayoutItemRecord> CNodeItem_Favorite::GetChildItems() {
  const uint32_t type = data_->GetLayoutTypeID(name_);
  std::list<NString> items;
  if (type == kSheetType) {
    data_->EnumLayoutTree(name_, &items, true);
    // unique() removes only neighbouring duplicates, so the list is sorted first. The children of
    // a sheet therefore appear in order of their names.
    items.sort();
    items.unique();
  } else {
    data_->EnumLayout(name_, &items, true);
  }
  std::vector<LayoutItemRecord> records;
  for (const NString& item : items) {
    LayoutItemRecord record{data_->GetLayoutTypeID(item), item, NString(), NString()};
    data_->GetFeature(item, &record.feature);
    std::vector<NString> action;
    if (!record.feature.empty()) data_->GetFeatureAttribute(record.feature, "*Action:", &action);
    // A sheet's child is its own target, so the factory makes a group of it; elsewhere the target
    // is what the feature's action opens.
    record.target = type == kSheetType ? item : OpenTarget(action);
    records.push_back(record);
    // An option that opens a dialog brings that dialog's settings along.
    std::vector<NString> input;
    NString option;
    if (!record.feature.empty() && data_->GetFeatureAttribute(record.feature, "*InputType:", &input) == S_OK &&
        !input.empty() && input[0] == "PickOne" && data_->GetOption(record.feature, &option) == S_OK) {
      // The option read is the favorite's, because Rebuild has put its values into the settings.
      // The dialog is added right after its control, as a record without a feature.
      std::vector<NString> optionAction;
      if (data_->GetOptionAttribute(record.feature, option, "*Action:", &optionAction) == S_OK &&
          optionAction.size() > 1 && optionAction[0] == "OpenDialog")
        records.push_back({data_->GetLayoutTypeID(optionAction[1]), optionAction[1], NString(), optionAction[1]});
    }
  }
  std::vector<LayoutItemRecord> kept;
  // The set lives for one call, so repeats are dropped among the children of one parent, not
  // across the tree.
  std::set<NString> seen;
  for (const LayoutItemRecord& r : records) {
    if (r.type == 17 || r.type == 18) continue;
    // A feature that cannot be stored still stays if it opens something, because the controls in
    // there may be storable.
    if (!r.feature.empty() && r.target.empty() && !IsStorable(data_, r.feature)) continue;
    // Records of these types are always kept here, and their names are not entered in the set, so
    // they never suppress a later control.
    static const std::set<uint32_t> kContainers = {1, 2, 3, 4, 21, 24, 25};
    if (!kContainers.count(r.type)) {
      // A control that shows what an earlier one already shows (or opens
      // what it opens) is left out.
      if ((!r.feature.empty() && seen.count(r.feature)) || (!r.target.empty() && seen.count(r.target))) continue;
      if (!r.feature.empty()) seen.insert(r.feature);
      if (!r.target.empty()) seen.insert(r.target);
    }
    kept.push_back(r);
  }
  return kept;
}

void CNodeItem_Favorite::GetNodeText(WString* text) {
  WString raw = LoadItemString(data_, name_, "FavoriteName");
  if (raw.empty()) raw = LoadItemString(data_, name_, "Name");
  text->clear();
  if (!raw.empty()) FormatText(text, raw);
  *text = StripAccelerators(*text);
}

WString CNodeItem_Favorite::Label() {
  WString label = LoadItemString(data_, name_, "FavoriteName");
  if (label.empty()) data_->GetFeatureDisplayName(record_.feature, &label);
  return label;
}

// Sets marked_ as a side effect. It must run before ValueText, which puts the star in front
// according to that flag.
WString CNodeItem_Favorite::FavoriteValue() {
  WString value;
  bool isDefault = true;
  cache_->GetValue(record_.feature, &value, &isDefault);
  marked_ = !isDefault;
  return value;
}

// A marked "Copies" with the value 2 reads "*Copies : 2".
WString CNodeItem_Favorite::ValueText(const WString& label, const WString& value) {
  WString text = marked_ ? u"*" : u"";
  text += StripAccelerators(label);
  text += u" : ";
  text += value;
  return text;
}

void CNodeItem_Favorite_PickOne::GetNodeText(WString* text) {
  // The stored value is the option's internal name; the text shows its display name instead.
  const WString option = FavoriteValue();
  WString shown;
  data_->GetOptionDisplayName(record_.feature, WideToUtf8(option), &shown);
  WString label, value;
  FormatText(&label, Label());
  FormatText(&value, shown);
  *text = ValueText(label, value);
}

void CNodeItem_Favorite_Text::GetNodeText(WString* text) {
  WString value = FavoriteValue();
  std::vector<NString> security;
  if (data_->GetFeatureAttribute(record_.feature, "*Security:", &security) == S_OK && !security.empty() &&
      security[0] == "Encrypt")
    value.assign(value.size(), u'*');
  *text = ValueText(Label(), value);
}

void CNodeItem_Favorite_Number::GetNodeText(WString* text) {
  // An empty, unreadable or overflowing value is shown as 0.
  const WString raw = FavoriteValue();
  int32_t number = 0;
  try {
    number = raw.empty() ? 0 : std::stoi(WideToUtf8(raw));
  } catch (const std::exception&) {
    number = 0;
  }
  const NString& f = record_.feature;
  WString value;
  NString units;
  // The unit comes from the settings, so lengths follow whatever unit stands there during the
  // build.
  data_->GetOption("Units", &units);
  // These lengths are shown to a tenth of a millimetre, and the group tested last to a whole one:
  // a stored 125 reads "12.5" here and "13" there. TabMarginShiftValue stays in millimetres
  // whatever the unit.
  if (f == "LeftRightShift" || f == "UpDownShift" || f == "TrimWidth") {
    value = FavoriteLengthText(number, 1, units);
  } else if (f == "TabMarginShiftValue") {
    value = FavoriteLengthText(number, 1, "Millimeter");
  } else if (f == "MarginShiftSide1" || f == "MarginShiftSide2" || f == "wmHorizontal" || f == "wmVertical" ||
             f == "CenterMarginWidth") {
    value = FavoriteLengthText(number, 0, units);
  } else {
    value = Ascii(std::to_string(number));
  }
  *text = ValueText(PlainLabel(Label()), value);
}

void CNodeItem_Favorite_Color::CreateChildren() {
  // Component 0 is the heading and makes the nodes 1 to 3 for red, green and blue. Those stop
  // here, which ends the recursion.
  if (component_ != 0) return;
  for (int component = 1; component <= 3; ++component) {
    auto node = std::make_unique<CNodeItem_Favorite_Color>(info_, data_, dialog_, record_, tree_, cache_, component);
    if (node->Initialize(nullptr)) children_.push_back(std::move(node));
  }
}

void CNodeItem_Favorite_Color::GetNodeText(WString* text) {
  if (component_ == 0) {
    *text = StripAccelerators(Label());
    return;
  }
  const int64_t value = NumberOf(WideToUtf8(FavoriteValue()));
  const int64_t fallback = NumberOf(DefaultText(data_, record_.feature));
  // Red is the lowest byte: 16744448 (0xFF8000) gives R 0, G 128 and B 255.
  const int shift = 8 * (component_ - 1);
  const int64_t byte = (value >> shift) & 0xFF;
  // A stored colour marks only the bytes that differ from the default.
  marked_ = marked_ && byte != ((fallback >> shift) & 0xFF);
  static const char16_t* const kNames[] = {u"R", u"G", u"B"};
  *text = ValueText(kNames[component_ - 1], Ascii(std::to_string(byte)));
}

void CNodeItem_Favorite_Font::CreateChildren() {
  // The same scheme as for a colour: the heading makes one node each for face, height and style.
  if (component_ != 0) return;
  for (int component = 1; component <= 3; ++component) {
    auto node = std::make_unique<CNodeItem_Favorite_Font>(info_, data_, dialog_, record_, tree_, cache_, component);
    if (node->Initialize(nullptr)) children_.push_back(std::move(node));
  }
}

void CNodeItem_Favorite_Font::GetNodeText(WString* text) {
  if (component_ == 0) {
    *text = StripAccelerators(Label());
    return;
  }
  // The stored and the default font are decoded alike, so each node can compare just its own part.
  // A missing default decodes to an empty font.
  const ShownFont font = ReadFont(WideToUtf8(FavoriteValue()));
  const ShownFont fallback = ReadFont(DefaultText(data_, record_.feature));
  WString label, value;
  bool differs = false;
  if (component_ == 1) {
    label = ModuleString(data_, 20629);
    value = font.face;
    differs = font.face != fallback.face;
  } else if (component_ == 2) {
    label = ModuleString(data_, 20630);
    value = Ascii(std::to_string(font.height));
    differs = font.height != fallback.height;
  } else {
    label = ModuleString(data_, 20631);
    if (const uint32_t id = StyleStringId(font)) value = ModuleString(data_, id);
    differs = font.weight != fallback.weight || font.italic != fallback.italic;
  }
  // The flag from FavoriteValue covers the whole font; the star stays only on the parts that
  // differ.
  marked_ = marked_ && differs;
  *text = ValueText(label, value);
}

// Joins the pages of twenty numbered features into one value. Entries that are empty or 0 are
// skipped, so 3, 0 and 8 read "3,8".
void CNodeItem_Favorite_SeparatorLocations::GetNodeText(WString* text) {
  WString pages;
  for (int i = 1; i <= 20; ++i) {
    char feature[24];
    std::snprintf(feature, sizeof(feature), "SeparatorLocation%02d", i);
    WString value;
    bool isDefault = true;
    cache_->GetValue(feature, &value, &isDefault);
    const int64_t page = NumberOf(WideToUtf8(value));
    if (page == 0) continue;
    if (!pages.empty()) pages += u",";
    pages += Ascii(std::to_string(page));
  }
  // Any page at all marks the node; the single default flags are not used.
  marked_ = !pages.empty();
  WString label;
  data_->GetFeatureDisplayName(record_.feature, &label);
  *text = ValueText(label, pages);
}

// Unlike the base version, it keeps the node without any children, so the group shows even when
// the favorite has no special pages.
bool CNodeItem_Favorite_SpecialPages::Initialize(CToolTip*) {
  GetNodeText(&nodeText_);
  if (!record_.feature.empty() && !IsVisibleInLayout()) return false;
  CreateChildren();
  return true;
}

void CNodeItem_Favorite_SpecialPages::CreateChildren() {
  // A node with an element is a single page and has nothing below it. The group node has none and
  // makes one child per element of the model, which Rebuild must have loaded by then; the children
  // get plain pointers and do not own the elements.
  if (element_) return;
  for (const auto& element : GetSPDisplayInfo(kFavoriteSPModel)->Elements()) {
    auto node = std::make_unique<CNodeItem_Favorite_SpecialPages>(info_, data_, dialog_, record_, tree_, cache_,
                                                                  element.get());
    if (node->Initialize(nullptr)) children_.push_back(std::move(node));
  }
}

void CNodeItem_Favorite_SpecialPages::GetNodeText(WString* text) {
  if (!element_) {
    CNodeItem_Favorite::GetNodeText(text);
    return;
  }
  // Every page is marked, so Insert opens the group and the groups above it.
  marked_ = true;
  *text = u"*" + element_->GetKindText(data_) + u" : " + element_->GetPagesText(data_) + u" : " +
          element_->GetSettingsText(data_);
}

// ---- the node factory ----

std::unique_ptr<CNodeItem_Favorite> CFavNodeCreator::CreateNode(HWND dialog, const LayoutItemRecord& record,
                                                                HWND tree) {
  // The favorites' own dialogs and the favorite selection show nothing of
  // a favorite.
  static const std::set<NString> kNoNode = {"DLG_D018_SaveSetting", "DLG_D019_LoadSetting", "DLG_D048_EditSetting",
                                            "DLG_D058_SaveSetting"};
  if (kNoNode.count(record.target) || record.item == "CMB_T003_SelectFavoriteName") return nullptr;
  // The watermark menu is left out when the settings name no watermark, since its values would
  // then describe nothing.
  if (record.target == "MN_SelectWatermark") {
    WString watermark;
    if (data_->GetOptionW("wmName", &watermark) != S_OK || watermark.empty()) return nullptr;
  }
  // Special nodes are tried first; otherwise their features would get a plain node chosen by input
  // type.
  if (auto node = CreateSpecialNode(dialog, record, tree)) return node;
  return CreateGenericNode(dialog, record, tree);
}

std::unique_ptr<CNodeItem_Favorite> CFavNodeCreator::CreateSpecialNode(HWND dialog, const LayoutItemRecord& record,
                                                                       HWND tree) {
  if (record.feature == "wmColor")
    return std::make_unique<CNodeItem_Favorite_Color>(info_, data_, dialog, record, tree, cache_, 0);
  if (record.feature == "wmLogfont")
    return std::make_unique<CNodeItem_Favorite_Font>(info_, data_, dialog, record, tree, cache_, 0);
  if (record.feature == "SeparatorLocations")
    return std::make_unique<CNodeItem_Favorite_SeparatorLocations>(info_, data_, dialog, record, tree, cache_);
  if (record.target == "TAB_T010_SpecialPages" || record.target == "DLG_D045_SpecialPages") {
    // The group's record has no feature, so Initialize skips the layout test for it. The null
    // element makes it the group and not a page.
    const LayoutItemRecord group{data_->GetLayoutTypeID(record.target), record.target, NString(), NString()};
    return std::make_unique<CNodeItem_Favorite_SpecialPages>(info_, data_, dialog, group, tree, cache_, nullptr);
  }
  return nullptr;
}

std::unique_ptr<CNodeItem_Favorite> CFavNodeCreator::CreateGenericNode(HWND dialog, const LayoutItemRecord& record,
                                                                       HWND tree) {
  // A target wins over a feature: a control that has both becomes a group for what it opens, and
  // its own value is not shown.
  if (!record.target.empty()) {
    LayoutItemRecord group{data_->GetLayoutTypeID(record.target), record.target, NString(), NString()};
    return std::make_unique<CNodeItem_Favorite>(info_, data_, dialog, group, tree, cache_);
  }
  // With neither feature nor target this is a plain group, which Initialize drops if nothing below
  // it survives.
  if (record.feature.empty()) return std::make_unique<CNodeItem_Favorite>(info_, data_, dialog, record, tree, cache_);
  std::vector<NString> input;
  data_->GetFeatureAttribute(record.feature, "*InputType:", &input);
  // A missing or unlisted input type falls through to the text node, which shows the value as
  // stored.
  const NString kind = input.empty() ? NString() : input[0];
  if (kind == "Integer") return std::make_unique<CNodeItem_Favorite_Number>(info_, data_, dialog, record, tree, cache_);
  if (kind == "PickOne") return std::make_unique<CNodeItem_Favorite_PickOne>(info_, data_, dialog, record, tree, cache_);
  return std::make_unique<CNodeItem_Favorite_Text>(info_, data_, dialog, record, tree, cache_);
}

// ---- the tree control ----

bool CTreeView_Favorite::Initialize(CToolTip*) {
  // The nodes send their messages to this handle, so it has to be set before the tree is built.
  tree_ = window_;
  return window_ != nullptr;
}

void CTreeView_Favorite::CreateChildren() {
  std::list<NString> tops;
  data_->EnumTopLevels("DOCPROP", &tops);
  // A page the hierarchy lists below a sheet is shown there, once.
  std::set<NString> held;
  for (const NString& top : tops) {
    std::list<NString> below;
    if (data_->GetLayoutTypeID(top) == kSheetType && data_->EnumLayoutTree(top, &below, true))
      held.insert(below.begin(), below.end());
  }
  CFavNodeCreator creator(info_, data_, owner_->Cache());
  for (const NString& top : tops) {
    if (held.count(top)) continue;
    // The top level is passed as a target, so it goes through the same exclusions and special
    // cases as a dialog opened by a control.
    std::unique_ptr<CNodeItem_Favorite> node = creator.CreateNode(dialog_, {1, NString(), NString(), top}, tree_);
    if (node && node->Initialize(nullptr)) children_.push_back(std::move(node));
  }
}

// Only the favorite's name is compared. Changed values under the same name do not count as a
// reason to rebuild; Fill rebuilds without asking.
uint8_t CTreeView_Favorite::GetUpdateFlags() {
  FavoriteEntry* entry = owner_->Cache()->Current();
  const WString name = entry ? entry->initialName : WString();
  return !built_ || name != builtFor_ ? 1 : 0;
}

void CTreeView_Favorite::Rebuild() {
  FavoriteEntry* entry = owner_->Cache()->Current();
  builtFor_ = entry ? entry->initialName : WString();
  built_ = true;
  // Must be taken before the first SetOptionW below, as it holds the user's own settings.
  CUICmd_SettingsBackup backup(data_);
  backup.Execute();
  CFavoriteDataCache* cache = owner_->Cache();
  for (const NString& feature : cache->Store().GetFavoriteFeatures()) {
    WString value;
    bool isDefault = true;
    // Features for which the cache has no value are not written and keep the user's setting during
    // the build.
    if (cache->GetValue(feature, &value, &isDefault)) data_->SetOptionW(feature, value);
  }
  // The model reads the settings, so it is loaded after the favorite's values are in and before
  // CreateChildren asks it for pages.
  GetSPDisplayInfo(kFavoriteSPModel)->LoadFromSettings(data_);
  DeleteChildren();
  // Deleting TVI_ROOT removes all items, so no handle of the old nodes remains in the control.
  if (tree_) SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  CreateChildren();
  // With no current favorite or nothing to show, the control is hidden instead of standing empty.
  SetDisplayState(children_.empty() ? kStateHidden : kStateNormal, nullptr);
  for (auto& child : children_) child->Insert(TVI_ROOT);
  // Opening marked groups can scroll the control. This brings the first node back to the top
  // without changing the selection.
  if (tree_ && !children_.empty())
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(children_[0]->GetItemHandle()));
  // Node texts, visibility and special pages are all read from the settings above, so the restore
  // has to come last.
  backup.Restore();
}

LRESULT CTreeView_Favorite::Fill(CMsgInfo*) {
  Rebuild();
  return 0;
}

// Leaves the tree, with what the user opened or scrolled, alone while the same favorite is
// current.
LRESULT CTreeView_Favorite::Refresh(CMsgInfo*) {
  if (GetUpdateFlags() != 0) Rebuild();
  return 0;
}

WString CTreeView_Favorite::GetDisplayText() {
  WString text;
  FormatText(&text, LoadItemString(data_, name_, "Name"));
  WString modules, suffix;
  // The suffix is optional: id 0 or a string that cannot be loaded leaves the plain name.
  if (suffixId_ != 0 && data_->GetResourceDllName("String", &modules) && data_->LoadString(modules, suffixId_, &suffix))
    text += suffix;
  return text;
}

}  // namespace Qzpf
