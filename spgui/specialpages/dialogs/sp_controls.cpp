// The controls of the special-pages dialogs: the list and its buttons,
// the page list boxes and their OK, the paper summaries and the defaults.
#include <cstdlib>
#include <string>

#include "constraints/cst_message.h"
#include "constraints/sp_host.h"
#include "framework/data_mgr_wiring.h"
#include "specialpages/sp_dialogs.h"
#include "win/commctrl.h"

namespace Qzpf {

namespace {

// String resource ids for the three columns, in the order SetRow fills them; the first also labels
// the page list in the row tooltip.
constexpr UINT kPagesHeading = 54432, kKindHeading = 54433, kSettingsHeading = 54434;
constexpr UINT kNoChangeText = 54210;
constexpr UINT kStyleYesNoInformation = 68;  // MB_YESNO | MB_ICONINFORMATION
constexpr uint32_t kActionHide = 8;

CSP_ListViewDisplayInfo* Model() { return GetSPDisplayInfo(0); }

// A null data manager and a failed read both give an empty string, so a test for "On" fails on
// them while a test for anything but "False" succeeds. Callers must pick their comparison with
// that in mind.
NString Read(IDataMgr* data, const NString& feature) {
  NString value;
  if (!data || data->GetOption(feature, &value) != S_OK) value.clear();
  return value;
}

WString Modules(IDataMgr* data) {
  WString modules;
  if (data) data->GetResourceModules("String", &modules);
  return modules;
}

// The text stays empty when there is no data manager, and a failed load is not reported to the
// caller.
WString String(IDataMgr* data, UINT id) {
  WString text;
  if (data) data->LoadString(Modules(data), id, &text);
  return text;
}

// Writes the whole model back to the settings as one binary option. The value maps are loaded
// before serializing, and data is used without a null test here, unlike in the readers above.
void StoreModel(IDataMgr* data) {
  CSP_ListViewDisplayInfo* model = Model();
  model->LoadValueMaps(data);
  uint32_t size = 0;
  const uint8_t* blob = model->Serialize(&size);
  data->SetOptionBinary("SpecialPagesSummary", blob, size);
}

// Whether undo may bring its elements back, the special-pages rules asked
// where the dialog's data manager has the constraint engine.
bool CanUndo(IDataMgr* data) {
  // Only a data manager that is a CDescriptionDataMgr with an engine handler and a device model
  // can supply the rule host. The host lives on the stack for this one question; otherwise the
  // model is asked with a null host.
  auto* facade = dynamic_cast<CDescriptionDataMgr*>(data);
  if (facade && facade->GetEngineHandler() && data->GetDeviceModelMgr()) {
    CSPConstraintHost host(data->GetDeviceModelMgr(), facade->GetEngineHandler(), {});
    return Model()->CanUndo(data, &host);
  }
  return Model()->CanUndo(data, nullptr);
}

// The add dialog of a selection kind: covers, inserts or exceptions.
NString DialogOfSelection() {
  int32_t count = 0;
  // The count is required by the call but not used. Any other kind yields an empty name, which the
  // edit paths take as nothing to open.
  switch (Model()->GetSelectionKind(&count)) {
    case kSPKindFrontCover: case kSPKindBackCover: return "DLG_D035_AddCovers";
    case kSPKindInsert: return "DLG_D036_AddInserts";
    case kSPKindException: return "DLG_D037_AddExceptions";
    default: return {};
  }
}

}  // namespace

// ---- defaults ----

void CUICmd_Default_SP::RemoveKeptFeatures(FeatureList* features) {
  // Filters by copying what may be reset into a second list, so the order of the remaining
  // features is unchanged. With several elements being edited, the two page lists are taken out as
  // well.
  const bool multiEdit = Model()->IsMultiEdit();
  FeatureList kept;
  for (const NString& f : *features) {
    if (f == "OpenAdvancedPaperSelection") continue;
    if (multiEdit && (f == "InsertPages" || f == "ExceptionPages")) continue;
    kept.push_back(f);
  }
  features->swap(kept);
}

int CUICmd_Default_SP::Execute() {
  // The result of the base command is dropped; callers get 1 in every case.
  CUICmd_Default::Execute();
  return 1;
}

int CButton_DefaultSPPaper::RunDefaultCommand() {
  // Defaults are applied first, since the steps below read the resulting option values back.
  CUICmd_Default_SP(data_, info_ ? static_cast<int>(info_->hostKind) : 1, GetContainerName()).Execute();
  if (Model()->IsMultiEdit()) {
    // When several elements are edited at once, going back to defaults means going back to "no
    // change". Only a companion that reads "Off" is switched to "On", and the duplex one takes
    // part only for the exceptions button. The cover copying below is skipped by the early return.
    std::vector<const char*> companions = {"SPPaperSizeNoChange", "SPPaperColorNoChange", "SPPaperTypeNoChange"};
    if (GetName() == "BTN_D037_Defaults") companions.push_back("ExceptionDuplexNoChange");
    for (const char* f : companions)
      if (Read(data_, f) == "Off") data_->SetOption(f, "On");
    return 1;
  }
  // Null marks a button that copies nothing. With "CoverOptions" at "Both", the two covers are
  // kept on the same paper: BTN_D039_Defaults2nd copies "SPPaperSize2nd" over "SPPaperSize", and
  // BTN_D039_Defaults copies the other way.
  const char* copyFrom = GetName() == "BTN_D039_Defaults" ? "" : GetName() == "BTN_D039_Defaults2nd" ? "2nd" : nullptr;
  if (copyFrom && Read(data_, "CoverOptions") == "Both") {
    const NString from = copyFrom, to = from.empty() ? "2nd" : "";
    for (const char* base : {"SPPaperSize", "SPPaperType", "SPPaperColor", "OpenSPAdvancedPaperSelection"}) {
      NString value;
      // A value that cannot be read leaves the other cover's option as it was.
      if (data_->GetOption(base + from, &value) == S_OK) data_->SetOption(base + to, value);
    }
  }
  return 1;
}

// ---- the list ----

namespace {

// Window property names that lead from a window handle to its control object. Setting, reading and
// removing must all use the same name.
constexpr const WCHAR* kListProperty = u"QzpfSPSummaryList";
constexpr const WCHAR* kMoveProperty = u"QzpfSPMoveButton";

LRESULT CALLBACK ListSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = static_cast<CListView_SP_Summary*>(GetPropW(window, kListProperty));
  // Once the property has been removed there is no object to ask, so the window falls back to
  // default handling.
  if (!list) return DefWindowProcW(window, message, wParam, lParam);
  return list->OnWindowMessage(message, wParam, lParam);
}

LRESULT CALLBACK MoveButtonSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* button = static_cast<CButton_SP_Move*>(GetPropW(window, kMoveProperty));
  if (!button) return DefWindowProcW(window, message, wParam, lParam);
  return button->OnWindowMessage(message, wParam, lParam);
}

}  // namespace

CListView_SP_Summary::~CListView_SP_Summary() {
  // The windows may already have been destroyed with the dialog, hence the IsWindow tests. The old
  // procedure must be back before this object is gone, or later messages would lead to a dead
  // pointer.
  if (rowTip_ && IsWindow(rowTip_)) DestroyWindow(rowTip_);
  if (previous_ && window_ && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropW(window_, kListProperty);
  }
  // The next opening starts from the settings again.
  Model()->Reset();
}

void CListView_SP_Summary::Subclass() {
  // Refresh calls this each time, and previous_ makes it work only once. A second pass would save
  // ListSubclassProc as its own original and recurse without end.
  if (previous_ || !window_) return;
  // The property is set before the procedure is exchanged, because ListSubclassProc finds the
  // object through it from the first message on.
  SetPropW(window_, kListProperty, static_cast<HANDLE>(this));
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListSubclassProc)));
  // The rows' tooltip asks the list for its text.
  rowTip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, window_, nullptr,
                            nullptr, nullptr);
  if (rowTip_) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The tool is the whole list window, identified by its handle, and the tooltip control watches
    // the list's mouse messages itself. With the callback text it sends TTN_GETDISPINFOW to
    // tool.hwnd, which is the list, so the request arrives in OnWindowMessage.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(rowTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

LRESULT CListView_SP_Summary::CallOriginalProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Before subclassing there is no original procedure, and the caller gets E_FAIL instead of
  // default handling.
  if (!previous_) return E_FAIL;
  return CallWindowProcW(previous_, window_, message, wParam, lParam);
}

LRESULT CListView_SP_Summary::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the tooltip's text request is answered here; other notifications, such as those of the
  // list's header, go on to the original procedure.
  if (message == WM_NOTIFY && lParam &&
      reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(TTN_GETDISPINFOW))
    return OnToolTip(reinterpret_cast<NMTTDISPINFOW*>(lParam));
  return CallOriginalProc(message, wParam, lParam);
}

LRESULT CListView_SP_Summary::OnToolTip(NMTTDISPINFOW* info) {
  POINT cursor{};
  RECT frame{};
  GetCursorPos(&cursor);
  GetWindowRect(window_, &frame);
  LVHITTESTINFO hit{};
  hit.pt = POINT{cursor.x - frame.left, cursor.y - frame.top};
  hit.flags = LVHT_ONITEM;
  const LRESULT row = SendMessageW(window_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // The pointer is over no row, so no text is supplied.
  if (row < 0) return 1;
  // The text is held in a member because the tooltip control reads it through the pointer after
  // this method has returned; a local string would be gone by then.
  toolTipText_ = BuildToolTipText(static_cast<int>(row));
  info->lpszText = &toolTipText_[0];
  return 0;
}

WString CListView_SP_Summary::BuildToolTipText(int row) {
  const auto& list = Model()->Elements();
  // List rows and model elements are matched by index alone, so a row beyond the model gives an
  // empty text rather than a read past the end.
  if (row < 0 || static_cast<size_t>(row) >= list.size()) return WString();
  const CSPElement& e = *list[static_cast<size_t>(row)];
  return String(data_, kPagesHeading) + u" " + e.GetPagesText(data_) + u";  " + e.GetKindText(data_) + u";  " +
         e.GetSettingsText(data_);
}

bool CListView_SP_Summary::Initialize(CToolTip* tooltip) {
  if (!CCtrlBase::Initialize(tooltip)) return false;
  if (window_) {
    // The report style is added to the existing bits; without it the list would not show its
    // columns.
    SetWindowLongPtrW(window_, GWL_STYLE, GetWindowLongPtrW(window_, GWL_STYLE) | LVS_REPORT);
    const LPARAM styles = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    // The first argument is the mask of styles to change, so other extended styles of the list
    // keep their state.
    SendMessageW(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, static_cast<WPARAM>(styles), styles);
    InsertColumns();
  }
  return true;
}

void CListView_SP_Summary::InsertColumns() {
  const UINT headings[] = {kPagesHeading, kKindHeading, kSettingsHeading};
  for (int i = 0; i < 3; ++i) {
    // A local copy gives the column structure a writable buffer; the list view takes its own copy
    // during the insert message.
    WString text = String(data_, headings[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = 90;
    column.pszText = &text[0];
    column.iSubItem = i;
    SendMessageW(window_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  // Applied to the last column, this width makes it fill the space the other two leave.
  SendMessageW(window_, LVM_SETCOLUMNWIDTH, 2, LVSCW_AUTOSIZE_USEHEADER);
}

// Writes one element as one row. The model's selection is written too, so filling the list also
// restores what was selected.
void CListView_SP_Summary::SetRow(int row, const CSPElement& e, bool insert) {
  WString texts[3] = {e.GetPagesText(data_), e.GetKindText(data_), e.GetSettingsText(data_)};
  for (int sub = 0; sub < 3; ++sub) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = sub;
    item.pszText = &texts[sub][0];
    // An insert message creates an item only with its first column, so the other two texts are
    // always set afterwards. With insert false all three are set on a row that must already exist.
    SendMessageW(window_, sub == 0 && insert ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  LVITEMW state{};
  // The mask limits the change to the selected bit; focus and other item states are left alone.
  state.stateMask = LVIS_SELECTED;
  state.state = e.GetState() == kSPStateSelected ? LVIS_SELECTED : 0;
  SendMessageW(window_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
}

// Rebuilds the list from nothing, in model order, so that row n is element n. OnClick and the
// tooltip rely on that match.
void CListView_SP_Summary::FillAll() {
  SendMessageW(window_, LVM_DELETEALLITEMS, 0, 0);
  int row = 0;
  for (const auto& e : Model()->Elements()) SetRow(row++, *e, true);
}

void CListView_SP_Summary::UpdateTexts() {
  const auto& list = Model()->Elements();
  // Texts are rewritten in place only while rows and elements agree in number. With 5 rows and 4
  // elements, for example, nothing is touched, as one row would keep a stale text.
  if (SendMessageW(window_, LVM_GETITEMCOUNT, 0, 0) != static_cast<LRESULT>(list.size())) return;
  int row = 0;
  for (const auto& e : list) SetRow(row++, *e, false);
}

LRESULT CListView_SP_Summary::Refresh(CMsgInfo*) {
  const uint8_t flags = GetUpdateFlags();
  if (flags & 1) UpdateValue();
  const DisplayState state = GetDisplayState();
  // Done at refresh time because the window handle may not exist earlier; repeated calls do
  // nothing.
  Subclass();
  CSP_ListViewDisplayInfo* model = Model();
  if (window_) {
    // A disabled list is shown empty while the model keeps its elements. The changed flag is not
    // cleared here, so a change made meanwhile is still drawn once the list is enabled.
    if (state == kStateDisabled) {
      SendMessageW(window_, LVM_DELETEALLITEMS, 0, 0);
    } else if (model->IsListChanged() || (lastState_ == kStateDisabled && state == kStateNormal)) {
      // A move keeps the number of rows, so rewriting their texts is enough and the rows need not
      // be deleted. Any other change, or the return from disabled to normal, needs a full rebuild.
      if (model->IsListChanged() && model->GetLastOperation() == kSPOpMoved) UpdateTexts();
      else FillAll();
      model->SetListChanged(false);
    } else {
      // The elements themselves are unchanged, but their selection may not be, so only the
      // selected bits are written again.
      int row = 0;
      for (const auto& e : model->Elements()) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        item.state = e->GetState() == kSPStateSelected ? LVIS_SELECTED : 0;
        SendMessageW(window_, LVM_SETITEMSTATE, static_cast<WPARAM>(row++), reinterpret_cast<LPARAM>(&item));
      }
      // The tab numbers of tab papers follow "NumberInSequence".
      if (model->UpdateNumberInSequence(data_)) UpdateTexts();
    }
    // Fits the settings column to its longest text, which may have changed above; an empty list
    // keeps its width.
    if (model->HasElements()) SendMessageW(window_, LVM_SETCOLUMNWIDTH, 2, LVSCW_AUTOSIZE);
  }
  SetDisplayState(state, nullptr);
  // Kept for the next refresh, which must notice the step from disabled to normal.
  lastState_ = state;
  return 0;
}

LRESULT CListView_SP_Summary::OnClick(CMsgInfo* message) {
  CSP_ListViewDisplayInfo* model = Model();
  // Carries the selection from the list window into the model, on which the buttons base their
  // enabled state. Without a window the count is 0 and the model keeps its states.
  const LRESULT rows = window_ ? SendMessageW(window_, LVM_GETITEMCOUNT, 0, 0) : 0;
  auto& list = model->Elements();
  for (LRESULT i = 0; i < rows && static_cast<size_t>(i) < list.size(); ++i) {
    const LRESULT selected = SendMessageW(window_, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED);
    list[static_cast<size_t>(i)]->SetState(selected & LVIS_SELECTED ? kSPStateSelected : kSPStateNormal);
  }
  // Runs after all row states have been copied, as it works on the complete selection.
  model->SyncCoverSelection();
  message->PostRefresh();
  return 0;
}

LRESULT CListView_SP_Summary::OnDblClk(CMsgInfo* message) {
  const NString name = DialogOfSelection();
  if (!name.empty()) {
    CSP_ListViewDisplayInfo* model = Model();
    // The operation before the dialog is noted so that leaving it with anything but OK can put it
    // back. Undo and the focus rules of the buttons depend on the last operation.
    const int32_t kept = model->GetLastOperation();
    model->SetMode(4);
    if (OpenDialogByName(info_, data_, dialog_, name) == IDOK) model->SetLastOperation(kSPOpEdited);
    else model->SetLastOperation(kept);
    model->SetMode(0);
  }
  message->PostRefresh();
  return 0;
}

// ---- the list's buttons ----

LRESULT CButton_SP::OnCommand(CMsgInfo* message) {
  // The high word holds the notification code. Clicks are tested against IsEnabled again because
  // the model may have changed since the button was last drawn.
  if (HIWORD(message->wParam) != BN_CLICKED || !IsEnabled()) return 1;
  Act(message);
  return 1;
}

void CButton_SP::UpdateDisplayState(HWND window) {
  const DisplayState state = GetDisplayState();
  // IsEnabled can only take the button away: when true, the state from the base still counts, so a
  // button disabled there stays disabled.
  SetDisplayState(IsEnabled() ? state : kStateDisabled, window);
}

void CButton_SP::StoreList() { StoreModel(data_); }

bool CButton_SP::Confirm(UINT caption, UINT text) {
  CFacadeMessageHost host(data_);
  CMessage box(&host, Modules(data_), dialog_, kStyleYesNoInformation);
  box.SetCaptionById(caption);
  box.AddTextById(text, {});
  // Only Yes confirms; every other way of leaving the box counts as a refusal.
  return box.Show() == IDYES;
}

bool CButton_SP_Edit::IsEnabled() { return Model()->HasUniformSelection(); }

// Opens the dialog matching the selection, with the model in mode 4 for as long as it runs. The
// mode must return to 0 on every path, so there is no early return.
void OpenEditDialog(CSystemUIInfo* info, IDataMgr* data, HWND owner) {
  CSP_ListViewDisplayInfo* model = Model();
  const NString name = DialogOfSelection();
  const int32_t kept = model->GetLastOperation();
  model->SetMode(4);
  // Without a matching dialog the result is 0, which then follows the same path as a cancelled
  // dialog.
  const int result = name.empty() ? 0 : OpenDialogByName(info, data, owner, name);
  if (result == IDOK) {
    // An OK that changed no element does not count as an edit, so the last operation is not
    // replaced by it.
    if (model->IsListChanged()) model->SetLastOperation(kSPOpEdited);
  } else {
    model->SetLastOperation(kept);
  }
  model->SetMode(0);
}

void CButton_SP_Edit::Act(CMsgInfo* message) {
  OpenEditDialog(info_, data_, dialog_);
  message->PostRefresh();
}

bool CButton_SP_Delete::IsEnabled() { return Model()->HasSelection(); }

void CButton_SP_Delete::Act(CMsgInfo* message) {
  // A refusal changes nothing, so no refresh is requested either.
  if (!Confirm(4057, 4058)) return;
  CSP_ListViewDisplayInfo* model = Model();
  if (model->Delete(data_)) {
    model->SetLastOperation(kSPOpDeleted);
    StoreList();
    // With elements left, the focus stays on this button for the next deletion. When the last one
    // is gone the button becomes disabled, and the undo button takes the focus in its own
    // UpdateDisplayState.
    if (model->HasElements() && window_) SetFocus(window_);
  }
  message->PostRefresh();
}

bool CButton_SP_DeleteAll::IsEnabled() { return Model()->HasElements(); }

void CButton_SP_DeleteAll::Act(CMsgInfo* message) {
  if (!Confirm(4059, 4060)) return;
  CSP_ListViewDisplayInfo* model = Model();
  if (model->DeleteAll(data_)) {
    model->SetLastOperation(kSPOpDeletedAll);
    StoreList();
  }
  message->PostRefresh();
}

// Asks with the rule host where there is one, so undo may be refused even though the model still
// holds something to bring back.
bool CButton_SP_Undo::IsEnabled() { return CanUndo(data_); }

void CButton_SP_Undo::Act(CMsgInfo* message) {
  CSP_ListViewDisplayInfo* model = Model();
  if (model->Undo(data_)) {
    model->SetLastOperation(kSPOpUndone);
    StoreList();
  }
  message->PostRefresh();
}

void CButton_SP_Undo::UpdateDisplayState(HWND window) {
  CButton_SP::UpdateDisplayState(window);
  CSP_ListViewDisplayInfo* model = Model();
  // Undo takes the focus when a deletion has emptied the list. Deleting one of three elements
  // leaves the focus alone; deleting the only one, or all of them, moves it here.
  const int32_t last = model->GetLastOperation();
  if (window_ && GetDisplayState() == kStateNormal && IsEnabled() &&
      ((last == kSPOpDeleted && !model->HasElements()) || last == kSPOpDeletedAll))
    SetFocus(window_);
}

namespace {

// Both move buttons share it: the one that can no longer move had the
// focus, the other takes it at its next state update.
bool g_moveFocusPending = false;

}  // namespace

CButton_SP_Move::~CButton_SP_Move() {
  // The same order as for the list: the old procedure is restored first, then the property it no
  // longer needs is removed.
  if (previous_ && window_ && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropW(window_, kMoveProperty);
  }
}

void CButton_SP_Move::UpdateDisplayState(HWND window) {
  std::vector<NString> picture;
  // A usable picture needs two values: the first names the module and the second is the bitmap's
  // number.
  const bool pictured = data_->GetFeatureAttribute(GetFeatureName(), "*Bitmap:", &picture) == S_OK &&
                        picture.size() >= 2;
  if (!pictured) {
    // Without a picture of its own the button is an ordinary one.
    CButton_SP::UpdateDisplayState(window);
    // The waiting focus goes to the first move button updated that can still move, and the flag is
    // cleared so that it is handed over once.
    if (g_moveFocusPending && window_ && IsEnabled()) {
      g_moveFocusPending = false;
      SetFocus(window_);
    }
    return;
  }
  const DisplayState state = GetDisplayState();
  const bool canMove = IsEnabled();
  SetDisplayState(canMove ? state : kStateDisabled, window);
  uint32_t id = static_cast<uint32_t>(std::strtoul(picture[1].c_str(), nullptr, 10));
  // A button that cannot move, or is disabled or hidden, uses a fixed picture per direction in
  // place of the attribute's own, and does not claim the waiting focus.
  if (!canMove || state == kStateDisabled || state == kStateHidden) {
    id = direction_ == 0 ? 54448 : 54449;
  } else if (g_moveFocusPending && window_) {
    // Cleared before SetFocus, which sends focus messages at once and could otherwise find the
    // request still open.
    g_moveFocusPending = false;
    SetFocus(window_);
  }
  HMODULE module = data_->FindResourceModule(Utf8ToWide(picture[0]), id, RT_BITMAP, 0);
  // Leaving here keeps the caption, so a button whose bitmap cannot be found still shows its name.
  if (!window_ || !module) return;
  // The picture stands for the name, which stays the button's tooltip.
  if (GetWindowTextLengthW(window_) > 0) SetWindowTextW(window_, u"");
  // The id is recorded only when the bitmap was really drawn.
  if (DrawMaskedBitmap(window_, module, id, true, nullptr)) paintedId_ = id;
}

LRESULT CButton_SP_Move::Refresh(CMsgInfo*) {
  const uint8_t flags = GetUpdateFlags();
  // UpdateCurrent both brings the value up to date and tells whether it differs, so it has to run
  // before Update, which receives the answer.
  const bool changed = GetDspInfo() && GetDspInfo()->UpdateCurrent();
  Update(flags, changed);
  Subclass();
  // Nothing is redrawn when neither a flag nor the value changed.
  if (flags != 0 || changed) Redraw();
  return 0;
}

void CButton_SP_Move::Subclass() {
  if (previous_ || !window_) return;
  SetPropW(window_, kMoveProperty, static_cast<HANDLE>(this));
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MoveButtonSubclassProc)));
}

LRESULT CButton_SP_Move::CallOriginalProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Until the procedure is exchanged, messages get default handling, unlike in the list, which
  // returns E_FAIL.
  if (!previous_) return DefWindowProcW(window_, message, wParam, lParam);
  return CallWindowProcW(previous_, window_, message, wParam, lParam);
}

LRESULT CButton_SP_Move::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The original procedure runs first so that the bitmap is drawn on top of the button's own
  // painting.
  const LRESULT result = CallOriginalProc(message, wParam, lParam);
  if (message == WM_PAINT) Paint();
  return result;
}

void CButton_SP_Move::Paint() {
  std::vector<NString> values;
  CDspInfo* info = GetDspInfo();
  // Only the presence of a picture matters here, on the feature or on its current option.
  // UpdateDisplayState reads the feature's values again and does the drawing.
  const bool feature = data_->GetFeatureAttribute(GetFeatureName(), "*Bitmap:", &values) == S_OK;
  const bool option = info && info->GetOptionCount() > 0 &&
                      data_->GetOptionAttribute(GetFeatureName(), info->GetOptionName(info->GetCurrentIndex()),
                                                "*Bitmap:", &values) == S_OK;
  if (feature || option) UpdateDisplayState();
}

void CButton_SP_Move::GetRectInParent(RECT* rect) {
  GetWindowRect(window_, rect);
  // Screen coordinates are converted to the dialog's client area because Redraw invalidates
  // through the dialog, not the button.
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  ScreenToClient(dialog_, &corners[0]);
  ScreenToClient(dialog_, &corners[1]);
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool CButton_SP_Move::Redraw() {
  if (!window_) return false;
  RECT rect{};
  GetRectInParent(&rect);
  // The dialog's area under the button is erased and repainted together with the child, so nothing
  // of an earlier bitmap remains behind a masked one.
  return RedrawWindow(dialog_, &rect, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE) != FALSE;
}

void CButton_SP_Help::UpdateDisplayState(HWND) {
  // The help button's state is its own; after an undo it takes the focus
  // once, so that the user finds the next step.
  if (Model()->GetLastOperation() != kSPOpUndone) {
    // Any operation other than an undo arms the button again; two undos in a row therefore move
    // the focus only once.
    focusTaken_ = false;
    return;
  }
  if (!focusTaken_ && window_) {
    focusTaken_ = true;
    SetFocus(window_);
  }
}

bool CButton_SP_Move::IsEnabled() { return direction_ == 0 ? Model()->CanMoveUp() : Model()->CanMoveDown(); }

void CButton_SP_Move::Act(CMsgInfo* message) {
  CSP_ListViewDisplayInfo* model = Model();
  if (direction_ == 0 ? model->MoveUp() : model->MoveDown()) {
    model->SetLastOperation(kSPOpMoved);
    StoreList();
    // Moving the second row to the top with the up button leaves that button unable to move. If it
    // held the focus, the flag passes the focus to the down button at its next update instead of
    // losing it on a disabled control.
    if (!IsEnabled() && window_ && GetFocus() == window_) g_moveFocusPending = true;
  }
  message->PostRefresh();
}

// Only inserts (2) and exceptions (3) ask the model; covers, and any other mode, are allowed here.
bool CanAddOfMode(int32_t mode) {
  if (mode == 2) return Model()->CanAddInsert();
  if (mode == 3) return Model()->CanAddException();
  return true;
}

void OpenAddDialog(CSystemUIInfo* info, IDataMgr* data, HWND owner, int32_t mode, const NString& name) {
  static const char* const kDialogs[] = {"DLG_D035_AddCovers", "DLG_D036_AddInserts", "DLG_D037_AddExceptions"};
  // The range test comes first because mode - 1 is the index. A name that does not belong to the
  // mode, such as the inserts dialog with mode 1, opens nothing.
  if (mode < 1 || mode > 3 || name != kDialogs[mode - 1]) return;
  CSP_ListViewDisplayInfo* model = Model();
  const int32_t kept = model->GetLastOperation();
  // The dialog runs with its mode set in the model. On OK the same number is stored as the last
  // operation, so modes 1 to 3 must agree with the operation codes for adding.
  model->SetMode(mode);
  if (OpenDialogByName(info, data, owner, name) == IDOK) {
    // A covers dialog that changed nothing leaves undo where it was.
    if (mode != 1 || model->IsListChanged()) model->SetLastOperation(mode);
  } else {
    model->SetLastOperation(kept);
  }
  // Reset on both outcomes, so that the model does not stay in an adding mode after the dialog.
  model->SetMode(0);
}

bool CButton_SP_Add::IsEnabled() { return CanAddOfMode(mode_); }

// Unlike the other list buttons, this one does not change the model itself: the click goes to
// CButton, and the model is handled around the dialog in OpenAddDialog.
void CButton_SP_Add::Act(CMsgInfo* message) { CButton::OnCommand(message); }

void CButton_SP_Add::OpenDialog(const NString& name) { OpenAddDialog(info_, data_, dialog_, mode_, name); }

LRESULT CActionBitmap_SP::OnSetCursor() { return CanAddOfMode(mode_) ? CActionBitmap::OnSetCursor() : 0; }

bool CActionBitmap_SP::RunAction(CMsgInfo* message) {
  // The cursor and the action use the same test, so the picture does not look clickable when the
  // click would do nothing.
  return CanAddOfMode(mode_) && CActionBitmap::RunAction(message);
}

void CActionBitmap_SP::OpenDialog(const NString& name) { OpenAddDialog(info_, data_, dialog_, mode_, name); }

// ---- paper choices of several pages at once ----

namespace {

// The "SpecifySize" entry's text is a format of the custom width and
// length in whole millimetres.
// A second paper's list shows the second paper's custom size.
bool CustomSizeText(IDataMgr* data, const NString& feature, const NString& option, const WString& format,
                    WString* out) {
  if (option != "SpecifySize" || !data) return false;
  // The suffix test needs at least one character before "2nd". "SPPaperSize2nd" reads the second
  // pair of sizes, "SPPaperSize" the first.
  const bool second = feature.size() > 3 && feature.compare(feature.size() - 3, 3, "2nd") == 0;
  int32_t width = 0, length = 0;
  data->GetOptionInt(second ? "SPCustomPageWidth2nd" : "SPCustomPageWidth", &width);
  data->GetOptionInt(second ? "SPCustomPageLength2nd" : "SPCustomPageLength", &length);
  WString text = format;
  // The stored sizes are in tenths of a millimetre and the division cuts off the rest: 2159
  // becomes "215".
  const WString values[] = {Utf8ToWide(std::to_string(width / 10)), Utf8ToWide(std::to_string(length / 10))};
  // "%s" and "%1".."%2" both take the values in order.
  size_t next = 0;
  // With values 210 and 297, "%1 x %2" becomes "210 x 297". The position moves past each inserted
  // value, so its text is not scanned again, and the loop stops after two replacements. The digit
  // does not choose the value: "%2" met first would still take the width.
  for (size_t at = 0; at + 1 < text.size() && next < 2;) {
    if (text[at] == u'%' && (text[at + 1] == u's' || text[at + 1] == u'1' || text[at + 1] == u'2')) {
      text.replace(at, 2, values[next]);
      at += values[next++].size();
    } else {
      ++at;
    }
  }
  // Limits the finished text, not the format, to 256 characters.
  if (text.size() > 256) text.resize(256);
  *out = text;
  return true;
}

constexpr UINT kNoChangeItem = 54210;

}  // namespace

const WString& CDspInfo_SPPaper::GetOptionText(uint32_t index) {
  const WString& text = CDspInfo_Select::GetOptionText(index);
  // The filled-in text is kept in the member because a reference is returned; it holds until text_
  // is written again.
  return CustomSizeText(GetDataMgr(), GetFeatureName(), GetOptionName(index), text, &text_) ? text_ : text;
}

bool CDspInfo_NoChange::SetFeature(const NString& feature) {
  if (!CDspInfo_Select::SetFeature(feature)) return false;
  // The companion option carries the "no change" state beside the feature, for example
  // "SPPaperSizeNoChange" for "SPPaperSize".
  companion_ = feature + "NoChange";
  // The other methods of this class take index 0 to be this entry.
  AddOption("NoChange", String(GetDataMgr(), kNoChangeItem), kStateNormal);
  return true;
}

bool CDspInfo_NoChange::UpdateCurrent() {
  // The companion wins over the feature's own value: while it is "On", the paper stored for the
  // feature is not looked at. The result tells whether the shown choice differs from before.
  if (Read(GetDataMgr(), companion_) == "On") {
    const bool changed = current_ != 0;
    current_ = 0;
    return changed;
  }
  return CDspInfo_Select::UpdateCurrent();
}

bool CDspInfo_NoChange::Select(dmgr::ICstMessageCreator* creator, uint32_t position) {
  IDataMgr* data = GetDataMgr();
  const uint32_t index = VisibleToIndex(position);
  if (index == GetCurrentIndex() || !data) return false;
  if (index == 0) {
    // Choosing "no change" writes only the companion; the feature keeps its value.
    data->SetOption(companion_, "On");
    SetCurrentIndex(0);
    return true;
  }
  // The companion goes off with the real choice, otherwise the next UpdateCurrent would show "no
  // change" again.
  data->SetOption(companion_, "Off");
  return CDspInfo_Select::Select(creator, position);
}

bool CDspInfo_NoChange::Commit() {
  IDataMgr* data = GetDataMgr();
  if (!data) return false;
  if (GetCurrentIndex() == 0) {
    // Reports false when the setting already says so, so that callers see only real changes.
    if (Read(data, companion_) == "On") return false;
    data->SetOption(companion_, "On");
    return true;
  }
  data->SetOption(companion_, "Off");
  return CDspInfo_Select::Commit();
}

const WString& CDspInfo_NoChange::GetOptionText(uint32_t index) {
  const WString& text = CDspInfo_Select::GetOptionText(index);
  return CustomSizeText(GetDataMgr(), GetFeatureName(), GetOptionName(index), text, &text_) ? text_ : text;
}

bool CComboBox_NoChange::Initialize(CToolTip* tooltip) {
  // A second call finds the display information already set and leaves it, so the current choice
  // is not lost.
  if (GetDspInfo()) return true;
  if (!CCtrlBase::Initialize(tooltip)) return false;
  NString feature;
  if (data_->GetFeature(GetName(), &feature) != S_OK) return false;
  // The extra entry exists only while several elements are edited. This is decided once, when the
  // control is set up.
  CDspInfo_Select* info = Model()->IsMultiEdit() ? static_cast<CDspInfo_Select*>(new CDspInfo_NoChange(data_, nullptr))
                                                 : new CDspInfo_SPPaper(data_, nullptr);
  SetDspInfo(info);
  return true;
}

LRESULT CComboBox_NoChange::OnSelectionChanged(CMsgInfo* message) {
  // The base class handles the new choice first, since the copying below reads the options back.
  CComboBox::OnSelectionChanged(message);
  const NString feature = GetFeatureName();
  const bool first = feature == "SPPaperSize" || feature == "SPPaperColor" || feature == "SPPaperType";
  const bool second = feature == "SPPaperSize2nd" || feature == "SPPaperColor2nd" || feature == "SPPaperType2nd";
  if (first) {
    // A paper chosen for the first cover or page ends the use of the inserter, for both papers. It
    // happens before the copying below, so the mirrored inserter option is already off.
    for (const char* inserter : {"SPTray8Inserter", "SPTray8Inserter2nd"})
      if (Read(data_, inserter) == "On") data_->SetOption(inserter, "Off");
  }
  // With both covers active they share one paper: a choice in "SPPaperColor2nd" copies all five
  // options of the second paper to the first, and the reverse. Options that cannot be read are
  // skipped.
  if ((first || second) && Read(data_, "CoverOptions") == "Both") {
    const NString from = first ? "" : "2nd", to = first ? "2nd" : "";
    for (const char* base :
         {"SPPaperSize", "SPPaperType", "SPPaperColor", "SPTray8Inserter", "OpenSPAdvancedPaperSelection"}) {
      NString value;
      if (data_->GetOption(base + from, &value) == S_OK) data_->SetOption(base + to, value);
    }
  }
  message->PostRefresh();
  return 1;
}

bool CSelectOptionBitmap_NoChange::Initialize(CToolTip* tooltip) {
  if (GetDspInfo()) return true;
  if (!CCtrlBase::Initialize(tooltip)) return false;
  NString feature;
  if (data_->GetFeature(GetName(), &feature) != S_OK) return false;
  // The extra entry is offered only while several elements are edited; a single element gets the
  // ordinary kind of its feature.
  if (Model()->IsMultiEdit()) SetDspInfo(new CDspInfo_NoChange(data_, nullptr));
  else SetDspInfo(CDspInfo::Create(data_, feature, nullptr));
  return true;
}

bool CSelectOptionBitmap_NoChange::OnPaint() {
  constexpr uint32_t kNoChangePicture = 54227;
  CDspInfo* info = GetDspInfo();
  if (!data_ || !info || info->GetOptionCount() == 0) return false;
  const uint32_t current = info->GetCurrentIndex();
  // The added entry has no bitmap attribute of its own. At index 0 it reads the values of index 1
  // and replaces only the picture number, leaving the rest of the values as they are.
  const bool noChange = info->GetOptionName(current) == "NoChange";
  // The no-change item takes its modules from the choice after it.
  const uint32_t index = noChange ? current + 1 : current;
  // With no choice following the added entry there is nothing to borrow, and nothing is painted
  // here.
  if (index >= info->GetOptionCount()) return false;
  std::vector<NString> values;
  if (data_->GetOptionAttribute(GetFeatureName(), info->GetOptionName(index), "*Bitmap:", &values) != S_OK ||
      values.size() < 2)
    return false;
  if (noChange) values[1] = std::to_string(kNoChangePicture);
  paintedId_ = static_cast<uint32_t>(std::strtoul(values[1].c_str(), nullptr, 10));
  return PaintFromValues(values);
}

uint32_t CCstHandler_InsertOptions::GetFeatureAction(const NString& feature) {
  constexpr uint32_t kActionDimOut = 7;
  // While several elements are edited, each feature asked about gets the same answer, whatever the
  // base handler would say.
  if (Model()->IsMultiEdit()) return kActionDimOut;
  return base_ ? base_->GetFeatureAction(feature) : 0;
}

bool CComboBox_InsertOptions::Initialize(CToolTip* tooltip) {
  if (GetDspInfo()) return true;
  if (!CCtrlBase::Initialize(tooltip)) return false;
  // The control owns the handler and the display information gets only a raw pointer, so the
  // handler is created first and must live as long as that object.
  handler_ = std::make_unique<CCstHandler_InsertOptions>(data_);
  NString feature;
  if (data_->GetFeature(GetName(), &feature) != S_OK) return false;
  SetDspInfo(CDspInfo::Create(data_, feature, handler_.get()));
  return true;
}

// ---- page lists ----

bool CDspInfo_Pages::SetFeature(const NString& feature) {
  if (!CDspInfo_Text::SetFeature(feature)) return false;
  IDataMgr* data = GetDataMgr();
  // Without a data manager both limits are 0. CheckPages works with such limits as they are, so
  // any number above 0 would be refused.
  maximum_ = data ? data->GetFeatureAttributeNumber(feature, "*MaxValue:", 0) : 0;
  minimum_ = data ? data->GetFeatureAttributeNumber(feature, "*MinValue:", 0) : 0;
  return true;
}

bool CEditBox_Pages::Initialize(CToolTip* tooltip) {
  if (GetDspInfo()) return true;
  if (!CCtrlBase::Initialize(tooltip)) return false;
  NString feature;
  if (data_->GetFeature(GetName(), &feature) != S_OK) return false;
  handler_ = std::make_unique<CCstHandler_InsertOptions>(data_);
  // Bound to the feature at the first refresh, as every control is.
  SetDspInfo(new CDspInfo_Pages(data_, handler_.get()));
  return true;
}

// Returns 0 for a good or empty list and otherwise the first problem met: 1 unaccepted text, 2 no
// digit at all, 3 a number outside the limits, 4 a range running backwards, 5 more than one open
// end in a part. CheckAndCommit uses the code as an index.
int CEditBox_Pages::CheckPages(const WString& text) {
  const NString bytes = WideToUtf8(text);
  if (bytes.empty()) return 0;
  if (!CheckCoded(text, false, false)) return 1;
  CDspInfo* info = GetDspInfo();
  const int64_t low = info ? info->GetMinValue() : 0, high = info ? info->GetMaxValue() : 0;
  bool digit = false;
  // The first pass looks at the numbers only and skips every other character; how they form ranges
  // is left to the second pass.
  for (size_t at = 0; at < bytes.size();) {
    if (bytes[at] < '0' || bytes[at] > '9') {
      ++at;
      continue;
    }
    digit = true;
    // A run of digits as a number, kept from growing past any page.
    int64_t value = 0;
    // Digits are still consumed once the value has passed the limit, but no longer added. With a
    // limit of 9999, "1234567" stops growing at 12345, is refused, and cannot overflow.
    for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9'; ++at)
      if (value <= high) value = value * 10 + (bytes[at] - '0');
    if (value < low || value > high) return 3;
  }
  if (!digit) return 2;
  size_t at = 0;
  // The second pass takes the text part by part between commas. Spaces and repeated commas before
  // a part are skipped, so "1,,3" has two parts.
  while (at < bytes.size()) {
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == ',')) ++at;
    if (at >= bytes.size()) break;
    const size_t end = bytes.find(',', at);
    std::vector<PageRange> ranges;
    ParsePageRanges(bytes.substr(at, end == NString::npos ? NString::npos : end - at), &ranges);
    int open = 0;
    for (const PageRange& r : ranges) {
      // Open ends are marker values and not page numbers, so they take no part in the comparison.
      // A range from 5 to 3 returns 4, while a single page, with both ends equal, passes.
      if (r.first != kSPOpenStart && r.last != kSPOpenEnd && r.last < r.first) return 4;
      // The count starts anew for each part, so open ends in separate parts are not added
      // together.
      open += (r.first == kSPOpenStart ? 1 : 0) + (r.last == kSPOpenEnd ? 1 : 0);
      if (open > 1) return 5;
    }
    at = end == NString::npos ? bytes.size() : end + 1;
  }
  return 0;
}

LRESULT CEditBox_Pages::OnTextChanged(CMsgInfo*) {
  CDspInfo* info = GetDspInfo();
  if (!info || !window_) return 1;
  WString text = GetEditText();
  if (static_cast<int64_t>(text.size()) > info->GetMaxLength()) text.resize(static_cast<size_t>(info->GetMaxLength()));
  // OK follows the text at each keystroke, before the text is checked, so an empty list cannot be
  // confirmed.
  EnableWindow(GetDlgItem(dialog_, IDOK), text.empty() ? FALSE : TRUE);
  if (IsValidText(text)) {
    if (text != info->GetText()) info->SetText(text);
    // Marks text that is not committed yet; UpdateState keeps it in the box until CheckAndCommit
    // clears the mark.
    typed_ = true;
    typedText_ = text;
  } else {
    // Invalid input is taken back by the edit control's own undo. Emptying the undo buffer after
    // each change limits this to the latest one.
    SendMessageW(window_, EM_UNDO, 0, 0);
  }
  SendMessageW(window_, EM_EMPTYUNDOBUFFER, 0, 0);
  return 1;
}

bool CEditBox_Pages::CheckAndCommit(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return true;
  // What the box shows is what is checked, typed or set by a script.
  const WString text = window_ ? GetEditText() : info->GetText();
  info->SetText(text);
  // Cleared before the check, so that after a refusal the stored value can be shown again in place
  // of the typed one.
  typed_ = false;
  const int code = CheckPages(text);
  if (code == 0) {
    // A refresh is asked for only when the commit changed something and there is a message to
    // carry it; CanClose passes null.
    if (info->Commit() && message) message->PostRefresh();
    return true;
  }
  // The refused text is dropped: the stored value is read back and shown, and OK is set to match
  // it.
  info->UpdateCurrent();
  ShowText();
  EnableWindow(GetDlgItem(dialog_, IDOK), info->GetText().empty() ? FALSE : TRUE);
  // Indexed by the result of CheckPages, with the message text one id after its caption: code 4
  // shows caption 4053 with text 4054. A new result code needs an entry here.
  static const UINT kCaptions[] = {0, 4051, 4051, 4051, 4053, 4055};
  WString name = GetFeatureDisplayName();
  CFacadeMessageHost host(data_);
  CMessage box(&host, Modules(data_), dialog_, kStyleWarning);
  box.SetCaptionById(kCaptions[code]);
  box.AddTextById(kCaptions[code] + 1, {StripAccelerators(name)});
  box.Show();
  if (window_) SetFocus(window_);
  return false;
}

void CEditBox_Pages::UpdateState() {
  CDspInfo* info = GetDspInfo();
  // A refresh may arrive while the user is still typing. The typed text is then kept instead of
  // the stored value, and only the display state is brought up to date.
  if (typed_ && info) {
    info->SetText(typedText_);
    // Written only when different, because setting the text moves the caret and raises another
    // change notification.
    if (window_ && GetEditText() != typedText_) SetWindowTextW(window_, typedText_.c_str());
    UpdateDisplayState();
    return;
  }
  CEditBox::UpdateState();
}

LRESULT CEditBox_Pages::OnKillFocus(CMsgInfo* message) {
  CheckAndCommit(message);
  return 1;
}

bool CEditBox_Pages::CanClose() {
  CDspInfo* info = GetDspInfo();
  // A box that is hidden or disabled must not keep the dialog open, since the user could not
  // correct it.
  if (!info || info->GetDisplayState() != kStateNormal) return true;
  return CheckAndCommit(nullptr);
}

void CEditBox_Pages::UpdateDisplayState(HWND window) {
  // Inserts placed "Before" take no page list. While the inserts dialog is open the pages are
  // cleared in the box, in the display information and in the settings, so that no earlier list
  // comes back. The feature name keeps the exceptions box out of this.
  if (Read(data_, "InsertOptions") == "Before" && Read(data_, "IsOpenAddInsertsDialog") == "True" &&
      GetFeatureName() == "InsertPages") {
    if (window_) SetWindowTextW(window_, u"");
    if (GetDspInfo()) GetDspInfo()->SetText(u"");
    data_->SetOptionW("InsertPages", u"");
  }
  CEditBox::UpdateDisplayState(window);
}

void CButton_AddSPPages::UpdateDisplayState(HWND window) {
  // Every button other than BTN_D036_OK is taken to belong to the exceptions box.
  const NString box = GetName() == "BTN_D036_OK" ? "EDT_D036_InsertPages" : "EDT_D037_ExceptionPages";
  WString modules;
  uint32_t id = 0;
  data_->GetResource(box, "Resource", &modules, &id);
  WCHAR text[512] = {};
  // The text is read from the box itself because the typed pages may not be in the settings yet.
  // Only whether there is a first character matters below.
  if (id != 0) GetDlgItemTextW(dialog_, static_cast<int>(id), text, 512);
  DisplayState state = GetDisplayState();
  // Pages are required for inserts placed "After" and for exceptions; for other inserts an empty
  // box does not block OK.
  const bool wanted = (Read(data_, "IsOpenAddInsertsDialog") == "True" && Read(data_, "InsertOptions") == "After") ||
                      Read(data_, "IsOpenAddExceptionsDialog") == "True";
  if (text[0] == 0 && wanted) state = kStateDisabled;
  // Tested last, so that a button outside the layout stays hidden even when it was disabled above.
  if (!IsVisibleInLayout()) state = kStateHidden;
  SetDisplayState(state, window);
}

// ---- paper summaries ----

namespace {

// Ties a summary box to the menu it offers and to the button that opens the same choice.
struct SummaryRow {
  const char* summary;
  const char* menu;
  const char* button;
};
const SummaryRow kSummaryMenus[] = {
    {"EDT_D036_InsertPaperSummary", "MN_InsertSelectPaper", "BTN_D036_InsertSelectPaper"},
    {"EDT_D035_CoverPaperSummary", "MN_CoverSelectPaper", "BTN_D035_CoverSelectPaper"},
    {"EDT_D035_BackCoverPaperSummary", "MN_BackCoverSelectPaper", "BTN_D035_BackCoverSelectPaper"},
    {"EDT_D037_ExceptionPaperSummary", "MN_ExceptionSelectPaper", "BTN_D037_ExceptionSelectPaper"},
};

}  // namespace

NString CEditBox_SPPaperSummary::GetSummaryMenuName() {
  for (const SummaryRow& row : kSummaryMenus) {
    if (GetName() != row.summary) continue;
    WString modules;
    uint32_t id = 0;
    // When the button has no control id its state cannot be asked, and the menu is offered.
    if (data_->GetResource(row.button, "Resource", &modules, &id) != S_OK || id == 0) return row.menu;
    HWND button = GetDlgItem(dialog_, static_cast<int>(id));
    // A disabled button withholds the menu too, so the summary gives no way around it; a button
    // missing from the dialog does not.
    return !button || IsWindowEnabled(button) ? NString(row.menu) : NString();
  }
  return NString();
}


WString CEditBox_SPPaperSummary::SummaryText() {
  const NString& name = GetName();
  // The names are those of the first copy also for the second paper.
  auto line = [&](const NString& feature) {
    // The value is read under the full name but its display texts under the shortened one:
    // "SPPaperType2nd" is read, and the texts of "SPPaperType" are shown.
    const NString named = feature.size() > 3 && feature.compare(feature.size() - 3, 3, "2nd") == 0
                              ? feature.substr(0, feature.size() - 3)
                              : feature;
    WString featureName, option;
    data_->GetFeatureDisplayName(named, &featureName);
    NString keyword;
    if (data_->GetOption(feature, &keyword) == S_OK) data_->GetOptionDisplayName(named, keyword, &option);
    return StripAccelerators(featureName) + u": " + option + u"\r\n";
  };
  if (name.find("JobSettingReferenceSummary") != NString::npos) {
    // When the job is fitted to a new page the output size is listed instead of the original one.
    // An unreadable "FitToNewPage" counts as not fitted.
    const NString fit = Read(data_, "FitToNewPage");
    return line(!fit.empty() && fit != "Off" ? "OutputPaperSize" : "PaperSize") + line("PaperColor") +
           line("PaperType");
  }
  const bool second = name == "EDT_D035_BackCoverPaperSummary" || name == "EDT_D039_SPPaperSummary2nd";
  const NString s = second ? "2nd" : "";
  const NString inserter = "SPTray8Inserter" + s;
  // The inserter is left out when its feature is hidden, and also unless the exceptions dialog is
  // known to be closed: an unreadable option counts as open.
  const bool ignoreInserter =
      data_->GetFeatureAction(inserter) == kActionHide || Read(data_, "IsOpenAddExceptionsDialog") != "False";
  // Paper from the inserter has no size, colour or type lines; the feature's name stands for all
  // three.
  if (!ignoreInserter && Read(data_, inserter) == "On") {
    WString text;
    data_->GetFeatureDisplayName("SPTray8Inserter", &text);
    return StripAccelerators(text);
  }
  WString text;
  // A property set to "no change" gets no line. The companions have no "2nd" form, so the same
  // three are asked for either paper.
  if (Read(data_, "SPPaperSizeNoChange") != "On") text += line("SPPaperSize" + s);
  if (Read(data_, "SPPaperColorNoChange") != "On") text += line("SPPaperColor" + s);
  if (Read(data_, "SPPaperTypeNoChange") != "On") text += line("SPPaperType" + s);
  // Reached without any line only when all three are "no change", and then a single text says so.
  return text.empty() ? String(data_, kNoChangeText) : text;
}

LRESULT CEditBox_SPPaperSummary::Refresh(CMsgInfo*) {
  if (GetUpdateFlags() & 1) ShowValue();
  // Written after ShowValue, so the composed summary is what remains in the box.
  if (window_) SetWindowTextW(window_, SummaryText().c_str());
  UpdateDisplayState();
  return 1;
}

}  // namespace Qzpf
