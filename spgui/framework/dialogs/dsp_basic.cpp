// The dialog base: construction from the layout name, the dialog
// procedure, the dispatch of messages to controls, control creation and
// the refresh after a change.
#include <exception>

#include "framework/controls.h"
#include "dialogs/dispatch.h"
#include "framework/dialogs.h"
#include "win/commctrl.h"
#include "win/htmlhelp.h"
#include "win/module.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Carries window messages to the control objects of a dialog. DspDialogProc finds the dialog
// object through the window's DWLP_USER slot, DispatchGuarded wraps the message in a CMsgInfo, and
// OnMessage picks a handler, which in many cases finds one control and forwards the message to it.
// PostRefresh queues RefreshMessage, and OnRefresh answers it by updating the constrained features
// and then the controls. Attach must run before CreateControls, because the controls are made with
// the window and tooltip that it sets up.
constexpr UINT kDateTimeChange = static_cast<UINT>(-759);

// The module the tooltips are registered for: the library's own.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  // Looking the module up by an address inside it finds this library even when it is loaded into
  // another program. The reference count is left alone, so there is no handle to free.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

// Gives null until Attach has filled the slot. Windows sends some messages, WM_SETFONT among them,
// before WM_INITDIALOG, and DspDialogProc answers those with 0.
CDspBasic* ObjectOf(HWND window) { return reinterpret_cast<CDspBasic*>(GetWindowLongPtrW(window, DWLP_USER)); }

}  // namespace

INT_PTR DispatchGuarded(CDspBasic* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool attach) {
  // A layout error (a name the description lacks, an item no interpreter
  // claims) ends this message as one no control answered; the dialog
  // stays usable.
  try {
    if (attach) object->Attach(window);
    // The record lives on this stack frame, so a handler must not keep the pointer after it
    // returns.
    CMsgInfo info(message, wParam, lParam, window);
    return object->OnMessage(&info);
  } catch (const std::exception&) {
    return 0;
  }
}

INT_PTR DspDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The creation parameter must be a CDspBasic pointer, because the cast back from lParam can't
    // adjust a pointer to some other base or derived type.
    auto* object = reinterpret_cast<CDspBasic*>(lParam);
    if (!object) return 0;
    return DispatchGuarded(object, window, message, wParam, lParam, true);
  }
  CDspBasic* object = ObjectOf(window);
  if (!object) return 0;
  return DispatchGuarded(object, window, message, wParam, lParam, false);
}

// ---- CMsgInfo ----

void CMsgInfo::PostRefresh() {
  // One message record posts at most one refresh, however many changes its handling makes. Posting
  // instead of sending lets the current handler finish before the controls are refreshed.
  if (refreshPosted || !window) return;
  PostMessageW(window, RefreshMessage, 0, 0);
  refreshPosted = true;
}

HWND CMsgInfo::GetControlWindow() const {
  switch (message) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Tools added by AddTool use the control's window handle as their id, so idFrom is a handle
      // here. Other notifications give null and are matched by control id in FindControl.
      if (header && header->code == TTN_GETDISPINFOW) return reinterpret_cast<HWND>(header->idFrom);
      return nullptr;
    }
    case WM_HELP: {
      const auto* help = reinterpret_cast<const HELPINFO*>(lParam);
      return help ? static_cast<HWND>(help->hItemHandle) : nullptr;
    }
    case WM_CONTEXTMENU: {
      HWND target = reinterpret_cast<HWND>(wParam);
      if (target != window) return target;
      // A disabled control does not take the click: the dialog reports
      // itself, and the child under the cursor is the one meant.
      POINT point{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
      // The coordinates were widened as signed 16-bit values, because a monitor left of or above
      // the primary one has negative positions: 0xFFF6 means -10, not 65526.
      ScreenToClient(window, &point);
      HWND child = ChildWindowFromPoint(window, point);
      // ChildWindowFromPoint also returns hidden children, so visibility is checked. With no
      // visible child there, the dialog itself is the answer.
      return child && IsWindowVisible(child) ? child : window;
    }
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
      // For a WM_COMMAND from a menu or accelerator this is null, which leaves FindControl only
      // the command id to go by.
      return reinterpret_cast<HWND>(lParam);
    default:
      return nullptr;
  }
}

// ---- CToolTip ----

bool CToolTip::Create(HWND owner, int maxWidth) {
  owner_ = owner;
  INITCOMMONCONTROLSEX classes{8, 0xFF};
  InitCommonControlsEx(&classes);
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, ThisModule(),
                             nullptr);
  // Setting a maximum width is what makes the tooltip break long text into several lines; a width
  // of 0 leaves it on one line.
  if (tooltip_ && maxWidth != 0) SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, maxWidth);
  return tooltip_ != nullptr;
}

// The text is not stored here. LPSTR_TEXTCALLBACKW makes the tooltip ask owner_ with
// TTN_GETDISPINFOW each time it needs the text, and OnNotify passes that to the control's
// GetToolTipText. TTF_SUBCLASS lets the tooltip watch the control's mouse messages without any
// relaying. Without a tooltip window this does nothing and returns false.
bool CToolTip::AddTool(HWND control) {
  if (!tooltip_) return false;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.hinst = ThisModule();
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  return SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

// Covers an area of the owner window instead of a control. The tool is known by owner_ and `id`
// together, so UpdateTipText has to be given the same id.
bool CToolTip::AddToolRect(UINT_PTR id, const RECT& rect, const WString& text) {
  if (!tooltip_) return false;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = owner_;
  tool.uId = id;
  tool.rect = rect;
  tool.lpszText = const_cast<LPWSTR>(text.c_str());
  return SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

bool CToolTip::UpdateTipText(UINT_PTR id, const WString& text) {
  if (!tooltip_) return false;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = owner_;
  tool.uId = id;
  tool.lpszText = const_cast<LPWSTR>(text.c_str());
  return SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

// ---- CDspBasic ----

CDspBasic::CDspBasic(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
    : CDspBase(info, data, layoutName, editable) {
  // Without a data manager the template id, help id and title are not looked up.
  if (!data) return;
  WString modules;
  data->GetResource(layoutName, "Resource", &modules, &templateId_);
  helpId_ = data->GetHelpID(layoutName);
  WString names;
  uint32_t nameId = 0;
  // The title is loaded only if the layout has a "Name" resource.
  if (data->GetResource(layoutName, "Name", &names, &nameId) == S_OK) data->LoadString(names, nameId, &title_);
}

CDspBasic::~CDspBasic() = default;

// Takes ownership of the pointer at once. A control whose Initialize returns false is deleted here
// and never joins controls_, so later loops meet only controls that accepted.
void CDspBasic::AddControl(CCtrlBase* control) {
  std::unique_ptr<CCtrlBase> owned(control);
  if (!owned || !owned->Initialize(&tooltip_)) return;
  controls_.push_back(std::move(owned));
}

void CDspBasic::Attach(HWND window) {
  window_ = window;
  // From here on DspDialogProc reaches this object through the window, so it must stay alive for
  // as long as the window receives messages.
  SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
  NString option;
  if (GetDataMgr()) GetDataMgr()->GetOption("pfsst_UseToolTip", &option);
  // Only the exact text "Off" disables tooltips; a missing option leaves them on. When they are
  // off, tooltip_ has no window and AddTool simply returns false.
  if (option != "Off") tooltip_.Create(window, 256);
}

LRESULT CDspBasic::OnMessage(CMsgInfo* message) {
  switch (message->message) {
    case WM_DESTROY: return OnDestroy(message);
    case WM_DRAWITEM: return OnDrawItem(message);
    case WM_NOTIFY: return OnNotify(message);
    case WM_HELP: return OnHelp(message);
    case WM_CONTEXTMENU: return OnContextMenu(message);
    // The control's own result is dropped for WM_COMMAND and WM_HSCROLL: the dialog procedure
    // answers 0 even when the control handled the message.
    case WM_COMMAND: OnCommand(message); return 0;
    case WM_HSCROLL: OnHScroll(message); return 0;
    case WM_CTLCOLORSTATIC: return OnCtlColorStatic(message);
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
    case RefreshMessage: return OnRefresh(message);
    default: return 0;
  }
}

// The constrained features are updated first, so the controls refresh from values that are already
// settled. Each control is refreshed regardless of earlier results, and the combined result is
// nonzero if at least one of them returned nonzero.
LRESULT CDspBasic::OnRefresh(CMsgInfo* message) {
  if (GetDataMgr()) GetDataMgr()->UpdateConstrainedFeatures();
  LRESULT result = 0;
  for (auto& control : controls_) result |= control->Refresh(message);
  return result;
}

LRESULT CDspBasic::OnNotify(CMsgInfo* message) {
  const auto* header = reinterpret_cast<const NMHDR*>(message->lParam);
  if (!header) return 0;
  switch (header->code) {
    case kDateTimeChange: return OnDateTimeChange(message);
    case UDN_DELTAPOS: return OnDeltaPos(message);
    case TTN_GETDISPINFOW: return OnGetToolTip(message);
    case LVN_ITEMCHANGED: return OnItemChanged(message);
    case NM_DBLCLK: return OnDblClk(message);
    case NM_CLICK: return OnClick(message);
    default: return 0;
  }
}

// Each generated handler finds the control the message concerns and calls the matching method on
// it. A message that belongs to no control returns 0, which leaves it to the default dialog
// handling.
#define PCL_FORWARD(Name, Call)                     \
  LRESULT CDspBasic::Name(CMsgInfo* message) {      \
    CCtrlBase* control = FindControl(message);      \
    return control ? control->Call : 0;             \
  }
PCL_FORWARD(OnDrawItem, OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(message->lParam)))
PCL_FORWARD(OnCommand, OnCommand(message))
PCL_FORWARD(OnHScroll, OnHScroll(message))
PCL_FORWARD(OnDateTimeChange, OnDateTimeChange(message))
PCL_FORWARD(OnDeltaPos, OnDeltaPos(message))
PCL_FORWARD(OnClick, OnClick(message))
PCL_FORWARD(OnDblClk, OnDblClk(message))
PCL_FORWARD(OnItemChanged, OnItemChanged(message))
PCL_FORWARD(OnGetToolTip, GetToolTipText(message))
PCL_FORWARD(OnCtlColorStatic, OnCtlColor(message))
#undef PCL_FORWARD

LRESULT CDspBasic::OnContextMenu(CMsgInfo* message) {
  CCtrlBase* control = FindControl(message);
  // A click on a control's title counts as a click on the control, but only when no control claims
  // the window itself.
  if (!control) control = FindControlByTitle(message);
  return control ? control->OnContextMenu(message) : 0;
}

LRESULT CDspBasic::OnHelp(CMsgInfo* message) {
  CCtrlBase* control = FindControl(message);
  if (!control) control = FindControlByTitle(message);
  return control ? control->OnHelp(message) : 0;
}

// The result follows the WM_INITDIALOG convention: 1 lets Windows choose the first focus, 0 says
// that focus was set here. Focus is set only if focusControl_ names an item whose "Resource" id
// can be found.
LRESULT CDspBasic::UpdateControls(CMsgInfo* message) {
  for (auto& control : controls_) control->Fill(message);
  if (focusControl_.empty()) return 1;
  WString modules;
  uint32_t id = 0;
  if (!GetDataMgr() || GetDataMgr()->GetResource(focusControl_, "Resource", &modules, &id) != S_OK) return 1;
  SetFocus(GetDlgItem(window_, static_cast<int>(id)));
  return 0;
}

LRESULT CDspBasic::OnDestroy(CMsgInfo*) {
  WString help;
  // The first HtmlHelpW call only asks whether the "main" help window exists; the help windows are
  // closed only if it does.
  if (GetSystemUIInfo() && GetSystemUIInfo()->GetHelpFile(&help) &&
      HtmlHelpW(GetDesktopWindow(), help.c_str(), HH_GET_WIN_HANDLE, reinterpret_cast<DWORD_PTR>(u"main")))
    HtmlHelpW(nullptr, nullptr, HH_CLOSE_ALL, 0);
  return 0;
}

// Stops at the first control that refuses, so the ones after it are not asked.
bool CDspBasic::CanClose() {
  for (auto& control : controls_)
    if (!control->CanClose()) return false;
  return true;
}

bool CDspBasic::Undo(CMsgInfo* message) {
  for (auto& control : controls_) control->Undo(message);
  return true;
}

// Matches by window handle where the message carries one, and by control id otherwise; an id of 0
// means none. WM_COMMAND holds the id in the low word: wParam 0x000103E9 is notification 1 from
// control 1001. Scroll, help and context menu messages have no id here and match by window alone.
// If several controls match, the first in controls_ wins.
CCtrlBase* CDspBasic::FindControl(CMsgInfo* message) {
  int id = 0;
  switch (message->message) {
    case WM_DRAWITEM: id = static_cast<int>(message->wParam); break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(message->lParam);
      id = header ? static_cast<int>(header->idFrom) : 0;
      break;
    }
    case WM_COMMAND: id = LOWORD(message->wParam); break;
    default: break;
  }
  HWND window = message->GetControlWindow();
  for (auto& control : controls_) {
    if (window && control->IsControlWindow(window)) return control.get();
    if (id != 0 && control->IsControlId(id)) return control.get();
  }
  return nullptr;
}

CCtrlBase* CDspBasic::FindControlByTitle(CMsgInfo* message) {
  HWND window = message->GetControlWindow();
  for (auto& control : controls_)
    if (control->IsTitleWindow(window)) return control.get();
  return nullptr;
}

void CDspBasic::CreateControls() {
  IDataMgr* data = GetDataMgr();
  if (!data) return;
  std::list<NString> items;
  data->EnumLayout(GetLayoutName(), &items, false);
  CCtrCreator creator(GetSystemUIInfo(), data);
  for (const NString& item : items) {
    // An item the layout cannot answer for is left out; the others run.
    CCtrlBase* control = nullptr;
    try {
      control = creator.CreateControl(item, window_, GetLayoutName(), data_);
    } catch (const std::exception&) {
      control = nullptr;
    }
    // Null stands both for an item that threw and for one that produced no control; anything else
    // passes into the ownership of AddControl.
    if (control) AddControl(control);
  }
}

}  // namespace Qzpf
