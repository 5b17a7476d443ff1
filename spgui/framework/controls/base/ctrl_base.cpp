// The control base: binding to the layout item and its feature, the
// refresh cycle, captions, tooltips, help and the dialogs that actions
// open.
#include "framework/ctrl_base.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "framework/dialog_factory.h"
#include "framework/menus.h"
#include "framework/ui_commands.h"
#include "win/commctrl.h"
#include "win/htmlhelp.h"
#include "win/window.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

// Counts the constructed controls. The destructor that brings it back to zero also frees boldFont,
// which all of them share.
std::atomic<int32_t> liveControls{0};
HFONT boldFont = nullptr;

constexpr WCHAR kCarriageReturn = u'\r';

bool InList(const NString& value, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return value == n; });
}

}  // namespace

int32_t CCtrlBase::LiveControls() { return liveControls.load(); }
bool CCtrlBase::HasBoldFont() { return boldFont != nullptr; }

// Looks up two dialog items for the layout name, one under "Resource" and one under "Title". If a
// lookup fails, its window is not fetched, and later code tests the handle before using it.
CCtrlBase::CCtrlBase(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId)
    : info_(info), data_(data), dialog_(dialog), name_(name), suffixId_(suffixId) {
  WString modules;
  uint32_t id = 0;
  if (data_ && data_->GetResource(name_, "Resource", &modules, &id) == S_OK) {
    controlId_ = static_cast<int>(id);
    window_ = GetDlgItem(dialog_, controlId_);
  }
  // Cleared so that the title lookup does not start with the id of the control's own window.
  id = 0;
  if (data_ && data_->GetResource(name_, "Title", &modules, &id) == S_OK) {
    titleId_ = static_cast<int>(id);
    title_ = GetDlgItem(dialog_, titleId_);
  }
  ++liveControls;
}

CCtrlBase::~CCtrlBase() {
  dspInfo_.reset();
  // The font must outlive each control that may still set it, so only the last destructor deletes
  // it. With three controls alive, the first two leave it alone. Resetting the handle lets a later
  // dialog build a new one.
  if (--liveControls == 0 && boldFont) {
    DeleteObject(boldFont);
    boldFont = nullptr;
  }
}

// Does its work once: as soon as dspInfo_ exists, further calls return true without adding the
// tooltip tool again. False from the first call means that the control was hidden because the
// layout does not list its feature.
bool CCtrlBase::Initialize(CToolTip* tooltip) {
  if (dspInfo_) return true;
  NString feature;
  if (!data_ || data_->GetFeature(name_, &feature) != S_OK) feature.clear();
  // Create uses the feature only to choose the class and does not bind it. Binding happens in
  // RebindFeature at the first refresh, which is why that refresh reports a changed feature.
  dspInfo_.reset(CDspInfo::Create(data_, feature, nullptr));
  if (tooltip && window_) tooltip->AddTool(window_);
  if (!IsVisibleInLayout()) {
    SetDisplayState(kStateHidden, nullptr);
    return false;
  }
  return true;
}

// An empty feature list, a failed lookup and a missing data manager all count as not visible, so a
// control shows only when its feature is positively found in the list.
bool CCtrlBase::IsVisibleInLayout() {
  if (!data_) return false;
  std::vector<NString> features;
  data_->GetFeatureList(&features);
  if (features.empty()) return false;
  NString feature;
  if (data_->GetFeature(name_, &feature) != S_OK) return false;
  return std::find(features.begin(), features.end(), feature) != features.end();
}

// Applies the state to the given window alone or, when window is null, to the control and its
// title together.
void CCtrlBase::SetDisplayState(DisplayState state, HWND window) {
  const int show = state == kStateHidden ? SW_HIDE : SW_SHOW;
  const BOOL enable = state >= kStateDisabled ? FALSE : TRUE;
  auto apply = [&](HWND w) {
    ShowWindow(w, show);
    EnableWindow(w, enable);
  };
  if (window) {
    apply(window);
    return;
  }
  if (window_) apply(window_);
  // Title and control can be the same dialog item; the comparison keeps it from being set twice.
  if (title_ && title_ != window_) apply(title_);
}

// The order matters: the layout check comes last, so a control outside the layout is hidden
// whatever the feature state or AdjustState gave.
void CCtrlBase::UpdateDisplayState(HWND window) {
  DisplayState state = GetDisplayState();
  if (!info_ || info_->hasPrinter == 0) state = AdjustState(state);
  if (!IsVisibleInLayout()) state = kStateHidden;
  SetDisplayState(state, window);
}

// Used when there is no printer. States from kStateDisabled upwards pass unchanged; lower ones
// become kStateDisabled, except when hostKind is 2 and the first "*OEMDataType:" value of the
// feature is "EXTERNAL".
DisplayState CCtrlBase::AdjustState(DisplayState state) {
  if (state >= kStateDisabled) return state;
  if (info_ && info_->hostKind == 2 && data_) {
    std::vector<NString> values;
    if (data_->GetFeatureAttribute(GetFeatureName(), "*OEMDataType:", &values) == S_OK && !values.empty() &&
        values[0] == "EXTERNAL")
      return state;
  }
  return kStateDisabled;
}

// Returns a bit set: 1 for a newly bound feature, 2 for a changed feature state, 4 for changed
// option states. A new feature with one changed option gives 1 | 4 = 5. Rebinding has to come
// first, because the two other queries ask about the feature bound at that moment.
uint8_t CCtrlBase::GetUpdateFlags() {
  uint8_t flags = 0;
  if (RebindFeature()) flags |= 1;
  if (dspInfo_ && dspInfo_->UpdateState()) flags |= 2;
  if (dspInfo_ && dspInfo_->UpdateOptionStates()) flags |= 4;
  return flags;
}

// The feature behind a layout name can change, so it is looked up again each time. A failed lookup
// binds the empty name, and the result is true only if the name differs from the bound one.
bool CCtrlBase::RebindFeature() {
  if (!dspInfo_) return false;
  NString feature;
  if (!data_ || data_->GetFeature(name_, &feature) != S_OK) feature.clear();
  return dspInfo_->SetFeature(feature);
}

LRESULT CCtrlBase::Refresh(CMsgInfo*) {
  const uint8_t flags = GetUpdateFlags();
  // Must follow GetUpdateFlags: a rebind replaces the option list in which UpdateCurrent searches
  // for the current value.
  const bool changed = dspInfo_ && dspInfo_->UpdateCurrent();
  Update(flags, changed);
  return 0;
}

// UpdateValue runs only after a rebind, while UpdateState runs after any change. With flags 0 and
// changed false the windows are not touched.
void CCtrlBase::Update(uint8_t flags, bool changed) {
  if (flags & 1) UpdateValue();
  if (flags != 0 || changed) UpdateState();
}

// This getter and the next two can be called before Initialize; they then give an empty name or
// kStateNormal.
NString CCtrlBase::GetFeatureName() { return dspInfo_ ? dspInfo_->GetFeatureName() : NString(); }
DisplayState CCtrlBase::GetDisplayState() { return dspInfo_ ? dspInfo_->GetDisplayState() : kStateNormal; }
WString CCtrlBase::GetFeatureDisplayName() { return dspInfo_ ? dspInfo_->GetFeatureDisplayName() : WString(); }

void CCtrlBase::ShowValue() {
  // Without a name of the feature the caption keeps the dialog's text.
  if (GetTitleId() != 0 && !GetFeatureDisplayName().empty())
    SetDlgItemTextW(dialog_, GetTitleId(), GetDisplayText().c_str());
  SetBoldFont();
}

WString CCtrlBase::GetDisplayText() {
  WString modules;
  // Without a string module the plain display name is returned, with neither variant selection nor
  // suffix, and text_ keeps its former content.
  if (!data_ || !data_->GetResourceDllName("String", &modules)) return GetFeatureDisplayName();
  WString suffix;
  if (suffixId_ != 0 && !data_->LoadString(modules, suffixId_, &suffix)) suffix.clear();
  WString text;
  FormatText(&text, GetFeatureDisplayName());
  text_ = text + suffix;
  return text_;
}

// Picks the wording meant for this control from a text of the form default, key, variant, key,
// variant, separated by carriage returns. With "A|k1|B|k2|C", where | is the separator, a control
// named k2 gets "C" and one named k3 gets "A". A variant under an empty key replaces the default
// as fallback.
void CCtrlBase::FormatText(WString* out, const WString& text) {
  size_t separator = text.find(kCarriageReturn);
  if (separator == WString::npos) {
    *out = text;
    return;
  }
  WString fallback;
  WString rest = text;
  while (separator != WString::npos && separator + 1 < rest.size()) {
    const WString afterSeparator = rest.substr(separator + 1);
    const size_t keyEnd = afterSeparator.find(kCarriageReturn);
    // A key with nothing after it has no variant, so the scan ends and the fallback or default is
    // used.
    if (keyEnd == WString::npos || keyEnd + 1 >= afterSeparator.size()) break;
    const WString key = afterSeparator.substr(0, keyEnd);
    const WString variant = afterSeparator.substr(keyEnd + 1);
    const size_t variantEnd = variant.find(kCarriageReturn);
    if (WideToUtf8(key) == name_) {
      *out = variantEnd == WString::npos ? variant : variant.substr(0, variantEnd);
      return;
    }
    if (key.empty()) {
      // One character shorter than a matching key would give; a variant
      // that begins with its separator gives an empty fallback.
      fallback = variantEnd == WString::npos ? variant : variant.substr(0, variantEnd == 0 ? 0 : variantEnd - 1);
    }
    // Keeps the loop's invariant: separator is the position in rest of the carriage return just
    // before the next key. The variant just read now stands in front of it.
    rest = variant;
    separator = variantEnd;
  }
  *out = !fallback.empty() ? fallback : text.substr(0, text.find(kCarriageReturn));
}

void CCtrlBase::SetBoldFont() {
  HWND caption = GetDlgItem(dialog_, GetTitleId());
  if (!caption) return;
  if (!boldFont) {
    // The first caption that has a font decides face and size for all.
    auto own = reinterpret_cast<HFONT>(SendMessageW(caption, WM_GETFONT, 0, 0));
    LOGFONTW record{};
    // GetObjectW returns the number of bytes it copied, so anything but the full size means there
    // is no usable record. The caption then keeps its font, and the next caption gets a chance to
    // supply one.
    if (!own || GetObjectW(own, sizeof record, &record) != static_cast<int>(sizeof record)) return;
    record.lfWeight = FW_BOLD;
    boldFont = CreateFontIndirectW(&record);
    if (!boldFont) return;
  }
  SendMessageW(caption, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont), FALSE);
}

// Gives the first "*Action:" value of the feature. On false, *action is left as the caller set it.
bool CCtrlBase::GetAction(NString* action) {
  std::vector<NString> values;
  if (!data_ || data_->GetFeatureAttribute(GetFeatureName(), "*Action:", &values) != S_OK || values.empty())
    return false;
  *action = values[0];
  return true;
}

bool CCtrlBase::HasOpenAction() {
  NString action;
  return GetAction(&action) && (action == "OpenDialog" || action == "OpenMenu");
}

// The layout type decides between the plain feature name and the display text with its variant and
// suffix. For type 5, features outside the list get an empty tip. For type 7, "Units" gets the
// feature name and an unlisted feature the display text.
LRESULT CCtrlBase::GetToolTipText(CMsgInfo* message) {
  const NString feature = GetFeatureName();
  const uint32_t type = data_ ? data_->GetLayoutTypeID(name_) : 0;
  WString tip;
  switch (type) {
    case 5:
      if (InList(feature, {"BiFoldSingleTitle", "BiFoldMultipleTitle", "CTriFoldSingleTitle", "ZTriFoldSingleTitle",
                           "2StapleTitle", "4StapleTitle", "PrintPositionTitle"}))
        tip = GetDisplayText();
      break;
    case 7: case 8: case 9: case 10: case 12: case 15: case 16: case 19: case 20:
      tip = InList(feature, {"BookletFinishing", "BookletLayout", "BindEdge", "Divide", "Units"})
                ? GetFeatureDisplayName()
                : GetDisplayText();
      break;
    case 11: case 22:
      tip = InList(feature, {"OK", "Cancel", "Defaults", "DefaultAll", "Help"}) ? GetFeatureDisplayName()
                                                                                 : GetDisplayText();
      break;
    default: tip = GetFeatureDisplayName(); break;
  }
  // The text is kept in a member because the tooltip reads it through lpszText after this method
  // has returned; a pointer into the local tip would dangle. The next call that writes text_ ends
  // its validity.
  text_ = StripAccelerators(tip);
  if (message && message->lParam) {
    auto* request = reinterpret_cast<NMTTDISPINFOW*>(message->lParam);
    request->lpszText = const_cast<LPWSTR>(text_.c_str());
  }
  return 0;
}

// Help id 0 means no topic and gives an empty string, which OnContextMenu and OnHelp take as
// nothing to show.
NString CCtrlBase::GetHelpTopic(NString* topic) {
  const uint32_t id = data_ ? data_->GetHelpID(name_) : 0;
  *topic = id != 0 ? std::to_string(id) : NString();
  return *topic;
}

LRESULT CCtrlBase::OnContextMenu(CMsgInfo* message) {
  NString topic;
  GetHelpTopic(&topic);
  if (topic.empty() || !data_) return 0;
  // A description without the context menu has nothing to offer.
  try {
    CContextMenu menu(info_, data_, dialog_, "MN_ContextMenu", 1, topic);
    menu.PostCreate();
    // The casts keep the sign of the screen coordinates, which are negative on a monitor left of
    // or above the primary one: 0xFFF6 becomes -10 instead of 65526.
    const POINT at{static_cast<int16_t>(LOWORD(message->lParam)), static_cast<int16_t>(HIWORD(message->lParam))};
    return menu.Track(at) ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

LRESULT CCtrlBase::OnHelp(CMsgInfo*) {
  WString file;
  NString topic;
  GetHelpTopic(&topic);
  if (topic.empty() || !info_ || !info_->GetHelpFile(&file)) return 0;
  // HTML Help expects the file and the topic joined by "::", so file "a.chm" and topic "12" give
  // "a.chm::12".
  const WString path = file + u"::" + Utf8ToWide(topic);
  HtmlHelpW(GetDesktopWindow(), path.c_str(), HH_DISPLAY_TOPIC, 0);
  return 0;
}

// Expects the option's "*Action:" attribute to hold "OpenDialog" and then the dialog's layout
// name. True means the dialog was closed with OK; a cancelled dialog and a missing action both
// give false.
bool CCtrlBase::RunOpenDialogAction(uint32_t index) {
  if (!dspInfo_ || !data_) return false;
  std::vector<NString> values;
  if (data_->GetOptionAttribute(GetFeatureName(), dspInfo_->GetOptionName(index), "*Action:", &values) != S_OK ||
      values.size() < 2 || values[0] != "OpenDialog")
    return false;
  return OpenDialogByName(info_, data_, dialog_, values[1]) == IDOK;
}

// The dialog is owned here and lives until Execute has returned. A result of 0 means that none
// could be created.
int OpenDialogByName(CSystemUIInfo* info, IDataMgr* data, HWND owner, const NString& name) {
  std::unique_ptr<CDspDlg> dialog(CreateDialogByLayoutName(info, data, info && info->hasPrinter != 0, name));
  if (!dialog) return 0;
  dialog->SetOwner(owner);
  return CUICmd_OpenDlg(dialog.get(), data).Execute();
}

// The caller passes the reset and add messages, so the same loop serves different kinds of list
// window.
void FillOptionList(CCtrlBase* control, HWND list, UINT reset, UINT add) {
  CDspInfo* info = control->GetDspInfo();
  SendMessageW(list, reset, 0, 0);
  for (uint32_t i = 0; info && i < info->GetOptionCount(); ++i) {
    // Skipped options take no row, so a row number is a visible position and not an option index.
    // CDspInfo_Select::VisibleToIndex converts it back.
    if (info->GetOptionState(i) == kStateHidden) continue;
    WString text;
    control->FormatText(&text, info->GetOptionText(i));
    SendMessageW(list, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

bool CCtrlBase::DoesTextFit(HWND window) {
  WCHAR buffer[256] = {};
  GetWindowTextW(window, buffer, 256);
  HDC dc = GetDC(window);
  RECT measured{0, 0, 0, 0};
  // DT_CALCRECT only measures and draws nothing. The buffer limits the measured text to 255
  // characters.
  DrawTextW(dc, buffer, -1, &measured, DT_CALCRECT);
  ReleaseDC(window, dc);
  RECT client{};
  GetClientRect(window, &client);
  // The comparison is strict: a text exactly as wide as the client area counts as not fitting.
  return client.right - client.left > measured.right - measured.left;
}

// Moves the window left by dx and up by dy for positive values, in units of a quarter of the
// average character width and an eighth of the character height. With an 8 by 16 character at 96
// dpi both units are 2 pixels, so dx = 3 moves it 6 pixels left.
void CCtrlBase::ShiftWindow(int32_t dx, int32_t dy, HWND window) {
  HDC dc = GetDC(dialog_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(dialog_, dc);
  const int unitX = MulDiv(metrics.tmAveCharWidth, dpi, 96) / 4;
  const int unitY = MulDiv(metrics.tmHeight, dpi, 96) / 8;
  RECT rect{};
  GetWindowRect(window, &rect);
  POINT corner{rect.left, rect.top};
  // GetWindowRect gives screen coordinates, but MoveWindow places a child relative to its parent's
  // client area.
  ScreenToClient(dialog_, &corner);
  MoveWindow(window, corner.x - dx * unitX, corner.y - dy * unitY, rect.right - rect.left, rect.bottom - rect.top,
             TRUE);
}

std::unique_ptr<dmgr::ICstMessageCreator> CCtrlBase::MakeMessageCreator() {
  WString module;
  if (data_) data_->GetResourceDllName("String", &module);
  return MakeCstMessageCreator(data_, module, dialog_);
}

// ---- subclassing ----

namespace {
constexpr const WCHAR* kSubClassProperty = u"QzpfSubClassInfo";
}

bool CSubClassBase::Attach(HWND window) {
  if (!window) return false;
  window_ = window;
  // Set before the procedure is exchanged, so that the first message reaching SubClassWindowProc
  // already finds its object.
  SetPropW(window, kSubClassProperty, reinterpret_cast<HANDLE>(this));
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  // If the window already runs SubClassWindowProc, it must not be stored as previous_: WindowProc
  // would then call back into itself without end.
  if (current != &SubClassWindowProc)
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubClassWindowProc)));
  return true;
}

LRESULT CSubClassBase::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return previous_ ? CallWindowProcW(previous_, window, message, wParam, lParam)
                   : DefWindowProcW(window, message, wParam, lParam);
}

// Finds the object through the window property and hands it the message. A window without the
// property gets default handling.
LRESULT CALLBACK SubClassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* object = reinterpret_cast<CSubClassBase*>(GetPropW(window, kSubClassProperty));
  if (!object) return DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = object->WindowProc(window, message, wParam, lParam);
  // The clean-up comes after the object has seen WM_DESTROY, so the object must still exist when
  // its WindowProc returns. Once the old procedure is back, later messages such as WM_NCDESTROY go
  // straight to it.
  if (message == WM_DESTROY && object->window_) {
    if (object->previous_) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(object->previous_));
    RemovePropW(window, kSubClassProperty);
  }
  return result;
}

}  // namespace Qzpf
