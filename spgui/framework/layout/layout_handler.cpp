/*
 * Turns a printer description's layout elements into a tree of items that can be queried by name.
 * Initialize makes the element reader and the interpreters that borrow it, then builds two
 * structures: the item tree with its name index, and the flat list of (name, parent) pairs of the
 * two hierarchies. Most queries take a name, find its item through the index and hand it to the
 * interpreter responsible for it. Where the description branches with "*Switch:", the device-model
 * manager's current option selects the branch, so answers can change with the settings, while the
 * hierarchy list keeps the branches chosen when it was built.
 */
#include "framework/layout_handler.h"

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

namespace Qzpf {

namespace {

// Bounds the recursion of FindFeature and CollectFeatures through nested switches. A feature named
// directly in the branch at the limit is still found; switches below it are not followed.
constexpr int kMaxSwitchDepth = 64;

// Works on the whole list, so names the caller had in it before are sorted and merged too.
void SortUnique(NameList* names) {
  std::sort(names->begin(), names->end());
  names->erase(std::unique(names->begin(), names->end()), names->end());
}

bool IsHierarchyName(const NString& name) { return name == "DOCPROP" || name == "DEVPROP"; }

}  // namespace

// Each row is a type number, a group and a keyword. Group 1 holds the elements looked up at the
// top of the description, group 2 the containers and menu parts, group 3 mostly single controls.
// "*Menu:" and "*Tree:" stand in groups 1 and 2 under one type number, so a row index says more
// than the type. Row order is also the order in which children are collected.
const std::vector<LayoutKeywordRow>& LayoutKeywordTable() {
  static const std::vector<LayoutKeywordRow> rows = {
      {0, 0, "Root"},
      {1, 1, "*Tab:"},           {2, 1, "*Dialog:"},        {3, 1, "*PropSheet:"},   {4, 1, "*PropPage:"},
      {21, 1, "*Menu:"},         {24, 1, "*Tree:"},
      {21, 2, "*Menu:"},         {22, 2, "*MenuItem:"},     {23, 2, "*MenuSeparator:"}, {24, 2, "*Tree:"},
      {25, 2, "*Node:"},         {12, 2, "*RadioButtons:"}, {13, 2, "*RadioButtonsWithGroup:"},
      {5, 3, "*StaticText:"},    {6, 3, "*StaticTextTitle:"}, {7, 3, "*ComboBox:"},    {8, 3, "*ListBox:"},
      {9, 3, "*EditBox:"},       {10, 3, "*EditComboBox:"}, {11, 3, "*PushButton:"},  {14, 3, "*RadioButton:"},
      {15, 3, "*CheckBox:"},     {16, 3, "*SpinEditBox:"},  {17, 3, "*Bitmap:"},      {18, 3, "*ClickBitmap:"},
      {19, 3, "*DateTime:"},     {20, 3, "*Slider:"},       {26, 3, "*SubNode:"},     {27, 3, "*StaticControl:"},
  };
  return rows;
}

// Appends in table order, keyword by keyword, not in the order of the description. With deeper
// set, the groups above the given one count as well: group 2 then also takes in group 3. The root
// row, group 0, never matches.
uint32_t CPMLLayoutAccess::GetLayoutChildren(const CDDElement* element, uint32_t group, std::vector<CDDElement>* out,
                                             bool deeper) {
  uint32_t appended = 0;
  for (const auto& row : LayoutKeywordTable()) {
    if (row.group == 0 || !(row.group == group || (deeper && row.group > group))) continue;
    appended += GetChildElements(element, row.keyword, out);
  }
  return appended;
}

// Appends the names to *out. In description order the children are read a second time under the
// keyword "*", and that list is filtered by the names the table's keywords gave; the filter
// compares the texts alone.
bool CPMLLayoutAccess::GetLayoutChildNames(const CDDElement* element, uint32_t group, NameList* out, bool deeper,
                                           bool descriptionOrder) {
  NameList grouped;
  for (const auto& row : LayoutKeywordTable()) {
    if (row.group == 0 || !(row.group == group || (deeper && row.group > group))) continue;
    GetValueTexts(element, row.keyword, &grouped, false);
  }
  if (!descriptionOrder) {
    out->insert(out->end(), grouped.begin(), grouped.end());
    return true;
  }
  NameList all;
  GetValueTexts(element, "*", &all, true);
  for (const auto& name : all)
    if (std::find(grouped.begin(), grouped.end(), name) != grouped.end()) out->push_back(name);
  return true;
}

// Group 2 with deeper set gives containers and controls, but no tabs, dialogs, sheets or pages.
bool CPMLInterpreter::EnumLayout(const CLayoutInfo& item, NameList* names, bool descriptionOrder) {
  return access_->GetLayoutChildNames(&item.element, 2, names, true, descriptionOrder);
}

// Resolves a reference of the form "RESDLL.<option>.<number>". For "RESDLL.Main.120" the option is
// "Main", whose "*Name:" gives the module file, and the id is 120. An attribute outside the table
// throws; a missing or malformed value returns false with *id at 0.
bool CPMLInterpreter::GetResource(const CLayoutInfo& item, const NString& attribute, WString* module, uint32_t* id) {
  static const std::map<NString, const char*> keywords = {{"Resource", "*Resource:"},
                                                          {"Title", "*Title:"},
                                                          {"Name", "*rcNameID:"},
                                                          {"SubResource", "*SubResource:"},
                                                          {"FavoriteName", "*FavoriteName:"}};
  auto keyword = keywords.find(attribute);
  if (keyword == keywords.end()) throw std::invalid_argument("CPMLInterpreter::GetResource");
  *id = 0;
  NString value;
  if (!access_->GetValueText(&item.element, keyword->second, 0, &value)) return false;
  const size_t at = value.find("RESDLL.");
  if (at == NString::npos) return false;
  // The 7 is the length of "RESDLL.". The search stops at the next dot, so an option name cannot
  // contain one.
  const size_t dot = value.find('.', at + 7);
  if (dot == NString::npos) return false;
  const NString option = value.substr(at + 7, dot - at - 7);
  CDDElement feature, optionElement;
  if (!access_->FindElement(nullptr, "*Feature:", "RESDLL", &feature) ||
      !access_->FindElement(&feature, "*Option:", option.c_str(), &optionElement))
    return false;
  NString file;
  // An option without "*Name:" is no failure: *module keeps what the caller put there. It is also
  // written before the number is parsed, so a false result can leave it changed.
  if (access_->GetValueText(&optionElement, "*Name:", 0, &file)) *module = Utf8ToWide(file);
  uint32_t number = 0;
  if (!ParseUnsigned(value.c_str() + dot + 1, &number)) return false;
  *id = number;
  return true;
}

// The switch element's own text names the feature to test. "*Default:" is taken when no case
// matches the current option, but not when the option cannot be read: then there is no branch at
// all.
bool CPMLInterpreter::SelectCase(const CDDElement& switchElement, CDDElement* branch) {
  NString feature, option;
  if (!access_->GetElementText(&switchElement, &feature) || !manager_ ||
      manager_->GetOption(feature, &option, 0) != S_OK)
    return false;
  if (access_->FindElement(&switchElement, "*Case:", option.c_str(), branch)) return true;
  return access_->FindChildElement(&switchElement, "*Default:", 0, branch);
}

// A feature named directly wins over the switches. Otherwise the switches are tried in order,
// following the selected branch of each, and the first that leads to a feature ends the search.
bool CPMLInterpreter::FindFeature(const CDDElement& element, NString* feature, int depth) {
  if (access_->GetValueText(&element, "*Feature:", 0, feature)) return true;
  if (depth >= kMaxSwitchDepth) return false;
  std::vector<CDDElement> switches;
  access_->GetChildElements(&element, "*Switch:", &switches);
  for (const auto& s : switches) {
    CDDElement branch;
    if (SelectCase(s, &branch) && FindFeature(branch, feature, depth + 1)) return true;
  }
  return false;
}

// Answers for the current settings, unlike GetFeatures. *feature is untouched when nothing is
// found.
bool CPMLInterpreter::GetFeature(const CLayoutInfo& item, NString* feature) {
  NString found;
  if (!FindFeature(item.element, &found, 0)) return false;
  *feature = found;
  return true;
}

// Follows all cases and defaults whatever the current option, so the result covers features that
// could apply under other settings.
void CPMLInterpreter::CollectFeatures(const CDDElement& element, NameList* features, int depth) {
  const size_t before = features->size();
  access_->GetValueTexts(&element, "*Feature:", features, false);
  // A growing list means this element names its features directly; its switches are then ignored,
  // as in FindFeature.
  if (features->size() != before || depth >= kMaxSwitchDepth) return;
  std::vector<CDDElement> switches;
  access_->GetChildElements(&element, "*Switch:", &switches);
  for (const auto& s : switches) {
    std::vector<CDDElement> branches;
    access_->GetChildElements(&s, "*Case:", &branches);
    access_->GetChildElements(&s, "*Default:", &branches);
    for (const auto& b : branches) CollectFeatures(b, features, depth + 1);
  }
}

// Returns true even when the item has no feature; callers must look at the list.
bool CPMLInterpreter::GetFeatures(const CLayoutInfo& item, NameList* features) {
  CollectFeatures(item.element, features, 0);
  SortUnique(features);
  return true;
}

NString CPMLInterpreter::GetHelpID(const CLayoutInfo& item) {
  NString value;
  return access_->GetValueText(&item.element, "*HelpTopic:", 0, &value) ? value : NString();
}

NString CPMLInterpreter::GetFavoriteID(const CLayoutInfo& item) {
  NString value;
  return access_->GetValueText(&item.element, "*FavoriteID:", 0, &value) ? value : NString();
}

// Counts the item and its ancestors in the item tree, not in the hierarchy: a top-level dialog is
// 1, a radio button inside a "*RadioButtons:" of that dialog is 3.
uint32_t CPMLInterpreter::GetLayoutLevel(const CLayoutInfo& item) {
  uint32_t level = 1;
  for (const CLayoutInfo* p = item.parent; p; p = p->parent) ++level;
  return level;
}

// Options without a "*Name:" are skipped. False means that the description has no "RESDLL"
// feature.
bool CRootInterpreter::EnumResourceDllNames(NameList* names) {
  CDDElement feature;
  if (!access_->FindElement(nullptr, "*Feature:", "RESDLL", &feature)) return false;
  NameList options;
  access_->GetValueTexts(&feature, "*Option:", &options, false);
  for (const auto& option : options) {
    CDDElement element;
    NString file;
    if (access_->FindElement(&feature, "*Option:", option.c_str(), &element) &&
        access_->GetValueText(&element, "*Name:", 0, &file))
      names->push_back(file);
  }
  SortUnique(names);
  return true;
}

bool CRootInterpreter::GetResourceDllName(const NString& kind, WString* file) {
  const char* keyword = kind == "String" ? "*DefaultStringDLL:" : kind == "Layout" ? "*DefaultLayoutDLL:" : nullptr;
  NString option, name;
  CDDElement feature, element;
  if (!keyword || !access_->GetValueText(nullptr, keyword, 0, &option)) return false;
  if (access_->FindElement(nullptr, "*Feature:", "RESDLL", &feature) &&
      access_->FindElement(&feature, "*Option:", option.c_str(), &element)) {
    // A known option that lacks its file name fails here, so that the option's name is not taken
    // for a file name.
    if (!access_->GetValueText(&element, "*Name:", 0, &name)) return false;
    *file = Utf8ToWide(name);
    return true;
  }
  // Descriptions that name the module file itself, as the rest of the
  // library reads these keywords, keep working: a value that is no option
  // of "RESDLL" is the file name.
  if (option.find_first_of("\\/:") != NString::npos) return false;
  *file = Utf8ToWide(option);
  return true;
}

// Finds where a walk of the hierarchy begins. Without switches that is the hierarchy element
// itself; with switches it is the selected branches alone, and children beside the switches are
// not used. A switch without a selected branch adds nothing, so the list can be empty although the
// result is true. Any name but the two hierarchies throws, with the operation as the message.
bool CRootInterpreter::StartElements(const NString& hierarchy, const char* operation, std::vector<CDDElement>* starts) {
  if (!IsHierarchyName(hierarchy)) throw std::invalid_argument(operation);
  CDDElement element;
  if (!access_->FindElement(nullptr, "*LayoutHierarchy:", hierarchy.c_str(), &element)) return false;
  std::vector<CDDElement> switches;
  access_->GetChildElements(&element, "*Switch:", &switches);
  if (switches.empty()) {
    starts->push_back(element);
    return true;
  }
  for (const auto& s : switches) {
    CDDElement branch;
    if (SelectCase(s, &branch)) starts->push_back(branch);
  }
  return true;
}

bool CRootInterpreter::EnumTopLevels(const NString& hierarchy, NameList* names) {
  std::vector<CDDElement> level;
  if (!StartElements(hierarchy, "CRootInterpreter::EnumTopLevels", &level)) return false;
  // Breadth first over the group-1 elements below the start elements; the
  // description's nesting depth bounds the walk.
  for (size_t depth = 0; !level.empty() && depth < 256; ++depth) {
    std::vector<CDDElement> next;
    for (const auto& e : level) access_->GetLayoutChildren(&e, 1, &next, false);
    for (const auto& e : next) {
      NString name;
      // An element without a readable text gives no name, but its children are still walked at the
      // next level.
      if (access_->GetElementText(&e, &name)) names->push_back(name);
    }
    level.swap(next);
  }
  SortUnique(names);
  return true;
}

// Takes the tabs directly below the start elements, unsorted and with repeats kept, unlike
// EnumTopLevels.
bool CRootInterpreter::EnumTabs(const NString& hierarchy, NameList* names) {
  std::vector<CDDElement> starts;
  if (!StartElements(hierarchy, "CRootInterpreter::EnumTabs", &starts)) return false;
  for (const auto& e : starts) access_->GetValueTexts(&e, "*Tab:", names, false);
  return true;
}

// The order matters: the interpreters keep a pointer to access_, and BuildHierarchy needs plain_
// and the manager to select switch branches.
bool CLayoutHandler::Initialize(CDeviceDescription_PlugIn* description, IDeviceModelMgr* manager) {
  manager_ = manager;
  access_ = std::make_unique<CPMLLayoutAccess>(description);
  root_ = std::make_unique<CRootInterpreter>(access_.get(), manager);
  dialogs_ = std::make_unique<CDlgInterpreter>(access_.get(), manager);
  controls_ = std::make_unique<CCtrlInterpreter>(access_.get(), manager);
  plain_ = std::make_unique<CPMLInterpreter>(access_.get(), manager);
  BuildLayoutTree();
  if (hierarchy_.empty()) BuildHierarchy();
  return true;
}

// Builds the items in three passes: group 1 from the top of the description, then group 2 and
// group 3 below the items found so far. Items are held by pointer, so the parent pointers and
// element addresses stay valid while the list grows.
void CLayoutHandler::BuildLayoutTree() {
  const auto& rows = LayoutKeywordTable();
  auto collect = [&](const CDDElement* element, const CLayoutInfo* parent, uint32_t group) {
    for (size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].group != group) continue;
      std::vector<CDDElement> children;
      access_->GetChildElements(element, rows[r].keyword, &children);
      for (const auto& child : children) {
        NString name;
        access_->GetElementText(&child, &name);
        items_.push_back(std::make_unique<CLayoutInfo>(child, parent, r, name));
      }
    }
  };
  collect(nullptr, nullptr, 1);
  // The lists grow while they are walked: nested menus, trees and nodes
  // are found this way.
  for (size_t i = 0; i < items_.size(); ++i) collect(&items_[i]->element, items_[i].get(), 2);
  // Starts again at the first item, so controls are looked for below groups 1 and 2 and also below
  // other controls, which is how nested sub-nodes are reached.
  for (size_t i = 0; i < items_.size(); ++i) collect(&items_[i]->element, items_[i].get(), 3);
  // emplace keeps the first entry of a name. With duplicates the earlier pass wins: a dialog hides
  // a control of the same name.
  for (const auto& item : items_) index_.emplace(item->name, item.get());
}

// Stores a parent before its children, linked by name alone. CollectSubLevels relies on this order
// to list them as the description nests them.
void CLayoutHandler::AddHierarchyLevel(const CDDElement& element, const NString& parent) {
  if (hierarchy_.size() > 65535) return;  // a description has fewer elements than this
  std::vector<CDDElement> children;
  access_->GetLayoutChildren(&element, 1, &children, false);
  for (const auto& child : children) {
    NString name;
    access_->GetElementText(&child, &name);
    hierarchy_.emplace_back(name, parent);
    AddHierarchyLevel(child, name);
  }
}

// Both hierarchies hang their first level below the same name, "Root", so a query for "Root"
// returns document and device entries together. A hierarchy missing from the description is
// skipped silently.
void CLayoutHandler::AddHierarchy(const char* value, bool loadDeviceSettings) {
  CDDElement element;
  if (!access_->FindElement(nullptr, "*LayoutHierarchy:", value, &element)) return;
  std::vector<CDDElement> switches;
  access_->GetChildElements(&element, "*Switch:", &switches);
  if (switches.empty()) {
    AddHierarchyLevel(element, "Root");
    return;
  }
  // The device settings decide the branches of the device hierarchy.
  if (loadDeviceSettings && manager_) manager_->LoadSettings(manager_->GetOwner(), 2, false);
  for (const auto& s : switches) {
    CDDElement branch;
    if (plain_->SelectCase(s, &branch)) AddHierarchyLevel(branch, "Root");
  }
}

void CLayoutHandler::BuildHierarchy() {
  AddHierarchy("DOCPROP", false);
  AddHierarchy("DEVPROP", true);
}

// For the pairs (A, Root), (B, A), (C, Root), the name "Root" gives A, B, C. The depth limit ends
// the walk when a name turns up among its own descendants, which matching by name would otherwise
// follow forever.
bool CLayoutHandler::CollectSubLevels(const NString& name, NameList* names) {
  // Depth first: the entries below each child follow it at once.
  std::function<void(const NString&, int)> walk = [&](const NString& parent, int depth) {
    if (depth > 256) return;
    for (const auto& entry : hierarchy_) {
      if (entry.second != parent) continue;
      names->push_back(entry.first);
      walk(entry.first, depth + 1);
    }
  };
  walk(name, 0);
  return true;
}

// Unsorted, the names keep the depth-first order and may repeat; sorting also covers what the list
// held before.
bool CLayoutHandler::EnumSubLevels(const NString& name, NameList* names, bool sortUnique) {
  CollectSubLevels(name, names);
  if (sortUnique) SortUnique(names);
  return true;
}

// An unknown name throws invalid_argument, and an item that no interpreter accepts throws
// runtime_error; the queries that go through here pass both on. The first interpreter that accepts
// the item wins, in the order root, dialogs, controls.
CPMLInterpreter* CLayoutHandler::GetInterpreter(const NString& name, const CLayoutInfo** item) {
  auto it = index_.find(name);
  if (it == index_.end()) throw std::invalid_argument("CLayoutHandler::GetInterpreter()");
  *item = it->second;
  for (CPMLInterpreter* interpreter :
       {static_cast<CPMLInterpreter*>(root_.get()), static_cast<CPMLInterpreter*>(dialogs_.get()),
        static_cast<CPMLInterpreter*>(controls_.get())})
    if (interpreter->IsResponsibleFor(**item)) return interpreter;
  throw std::runtime_error("CLayoutHandler::GetInterpreter()");
}

bool CLayoutHandler::EnumLayout(const NString& name, NameList* names, bool descriptionOrder) {
  const CLayoutInfo* item;
  return GetInterpreter(name, &item)->EnumLayout(*item, names, descriptionOrder);
}

bool CLayoutHandler::GetResource(const NString& name, const NString& attribute, WString* module, uint32_t* id) {
  const CLayoutInfo* item;
  return GetInterpreter(name, &item)->GetResource(*item, attribute, module, id);
}

bool CLayoutHandler::GetFeature(const NString& name, NString* feature) {
  const CLayoutInfo* item;
  return GetInterpreter(name, &item)->GetFeature(*item, feature);
}

bool CLayoutHandler::GetFeatures(const NString& name, NameList* features) {
  const CLayoutInfo* item;
  return GetInterpreter(name, &item)->GetFeatures(*item, features);
}

// Reads the type from the item itself, without an interpreter, so the only exception raised here
// is the one for an unknown name.
LayoutTypeID CLayoutHandler::GetLayoutTypeID(const NString& name) {
  auto it = index_.find(name);
  if (it == index_.end()) throw std::invalid_argument("CLayoutHandler::GetLayoutTypeID()");
  return it->second->GetKind().type;
}

NString CLayoutHandler::GetHelpID(const NString& name) {
  const CLayoutInfo* item;
  return GetInterpreter(name, &item)->GetHelpID(*item);
}

NString CLayoutHandler::GetFavoriteID(const NString& name) {
  const CLayoutInfo* item;
  return GetInterpreter(name, &item)->GetFavoriteID(*item);
}

uint32_t CLayoutHandler::GetLayoutLevel(const NString& name) {
  const CLayoutInfo* item;
  return GetInterpreter(name, &item)->GetLayoutLevel(*item);
}

}  // namespace Qzpf
