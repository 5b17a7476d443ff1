// The colour-profile page: a monitor and an input-image ICC profile, each
// a file the user browses for. Every profile that enters the settings or
// comes into use is checked first by its 132-byte header; one that fails
// is dropped, its choice falls back and the user is told why.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "constraints/cst_message.h"
#include "controls/document_dialogs.h"
#include "framework/data_mgr_wiring.h"
#include "framework/file_dialogs.h"
#include "model/printer_files.h"
#include "win/commdlg.h"
#include "win/file.h"

namespace Qzpf {

namespace {

// Lets the user choose colour profile files and keeps files that fail a check out of the settings.
// A path is tested for length, file kind and header by one checker, which runs when the user
// browses, when a choice changes and when the page becomes active. The rule handlers work in two
// steps, first marking a change that would use a failing file, then dropping the path and putting
// the choice back. The same table of feature names drives all of this for both profile kinds, so
// path and choice are handled as a pair.
constexpr uint32_t kHeaderSize = kICCHeaderSize;

struct ProfileKind {
  const char* choice;    // the choice feature
  const char* path;      // its path feature
  const char* fallback;  // the choice when its file is dropped on activation
  const char* button;    // the browse button's layout item
};
// The fallbacks differ: a dropped monitor file leaves no profile, a dropped input-image file
// leaves the monitor's.
constexpr ProfileKind kMonitor = {"ProfileMonitor", "MonitorICCSetting", "None", "BTN_C002_Pro_BrowseMonitor"};
constexpr ProfileKind kInputImage = {"ProfileInputImage", "InputImageICCSetting", "Monitor", "BTN_C002_InputImage"};
// The monitor comes first, so its file has been checked by the time the input image may fall back
// to it.
constexpr const ProfileKind* kKinds[] = {&kMonitor, &kInputImage};

WString PathOf(IDataMgr* data, const char* feature) {
  WString path;
  if (data && data->GetOptionW(feature, &path) != S_OK) path.clear();
  return path;
}

// The stored file of the kind, when the choice uses it and a path is kept.
bool StoredFileInUse(IDataMgr* data, const ProfileKind& kind, WString* path) {
  *path = PathOf(data, kind.path);
  return !path->empty() && IsOptionSelected(data, kind.choice, "FileName");
}

}  // namespace

bool CCommCheckICCProFile::Check() {
  // Stays 0 when the feature gives no maximum length, and then every path is refused with -10.
  int32_t limit = 0;
  std::vector<NString> values;
  if (manager_ && manager_->GetFeatureAttribute(feature_, "*MaxLength:", &values) == S_OK && !values.empty()) {
    int64_t n = 0;
    for (char c : values.front()) {
      if (c < '0' || c > '9') break;
      // Held at INT32_MAX, so a long row of digits can't overflow; reading ends at the first
      // character that is no digit.
      n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
    }
    limit = static_cast<int32_t>(n);
  }
  // The limit counts UTF-8 bytes, not characters: a letter such as é takes two.
  const size_t bytes = WideToUtf8(path_).size();
  if (bytes < 1 || bytes > static_cast<size_t>(limit)) {
    code_ = -10;
    return false;
  }
  code_ = 0;
  // Only a regular file is opened: a device or a pipe named as a profile
  // would stop the dialog until someone wrote to it.
  const DWORD attributes = GetFileAttributesW(path_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    code_ = -2;
    return false;
  }
  CQzFile file;
  if (!file.Open(path_, 0)) {
    code_ = -2;
    return false;
  }
  uint8_t header[kHeaderSize] = {};
  // The number of bytes read goes to the header test as the size, so a file shorter than the
  // header fails with -3 and the zeros in the buffer are not judged.
  const uint32_t read = file.Read(header, kHeaderSize);
  file.Close();
  code_ = CheckICCProfileHeader(header, read);
  return code_ == 1;
}

WString ProfileFileName(const WString& path) {
  const size_t at = path.find_last_of(u"\\/");
  // A path without a separator gives an empty name, not the path itself.
  return at == WString::npos ? WString() : path.substr(at + 1);
}

void ShowProfileError(IDataMgr* data, HWND owner, const WString& path, int32_t code) {
  if (!data) return;
  const WString name = ProfileFileName(path);
  // A bare name without a folder brings up no message; an empty path does, with an empty file
  // name.
  if (!path.empty() && path.find_first_of(u"\\/") == WString::npos) return;
  WString modules;
  data->GetResourceModules("String", &modules);
  CFacadeMessageHost host(data);
  CCstMessage_10 message(&host, modules, owner, name, MB_OK | MB_ICONEXCLAMATION);
  // The text depends on the cause: -2 for a file that can't be opened, -10 for the path's length,
  // and the last pair for all header errors.
  if (code == -2) message.ShowWithArgs(4087, 4088);
  else if (code == -10) message.ShowWithArgs(4091, 4092);
  else message.ShowWithArgs(4093, 4094);
}

// ---- the rule handlers ----

bool CCstHandler_ProFile::Triggers(const NString& feature, const NString& option, const char* choice) {
  // The combo box handler reacts to its own choice turning to the file option. The other one
  // reacts to the page switching to ICC files, which triggers both kinds at once.
  if (comboBox_) return feature == choice && option == "FileName";
  return feature == "ProFileSettings" && option == "ICCFile";
}

bool CCstHandler_ProFile::FailingProfile(const NString& feature, const NString& option, const char* choice,
                                         const char* pathFeature, WString* path, int32_t* code) {
  if (!Triggers(feature, option, choice)) return false;
  // The combo box's change makes the file of its choice current whatever
  // the choice reads now.
  *path = PathOf(data_, pathFeature);
  // An empty path is no failure. For the page switch, a kind counts only if its choice already
  // uses the file.
  if (path->empty() || (!comboBox_ && !IsOptionSelected(data_, choice, "FileName"))) return false;
  const NString name = pathFeature;
  CCommCheckICCProFile check(data_, name, *path);
  if (check.Check()) return false;
  *code = check.GetResult();
  return true;
}

bool CCstHandler_ProFile::CheckOptionChange(const void* d, uint32_t n, const NString& feature,
                                            const NString& option, dmgr::CWhyCstInfo* why) {
  if (!CCstHandler_ControlRule::CheckOptionChange(d, n, feature, option, why)) return false;
  for (const ProfileKind* kind : kKinds) {
    WString path;
    int32_t code = 0;
    // This step only raises the action and never lowers one set by the base class. Path and
    // settings stay untouched until FindFinalSolutions.
    if (FailingProfile(feature, option, kind->choice, kind->path, &path, &code) && why)
      why->action = std::max<uint32_t>(why->action, dmgr::kCstSilentChange);
  }
  return true;
}

bool CCstHandler_ProFile::FindFinalSolutions(const void* d, uint32_t n, const NString& feature,
                                             const NString& option, dmgr::CFinalSolutionsInfo* solutions) {
  if (!CCstHandler_ControlRule::FindFinalSolutions(d, n, feature, option, solutions)) return false;
  for (const ProfileKind* kind : kKinds) {
    WString path;
    int32_t code = 0;
    if (!FailingProfile(feature, option, kind->choice, kind->path, &path, &code)) continue;
    // The stored path is cleared first; the local copy still supplies the file name for the
    // message.
    data_->SetOptionW(kind->path, WString());
    ShowProfileError(data_, dialog_, path, code);
    NString fallback;
    // The choice goes back to the feature's own DefaultOption, not to the fallback in the table,
    // which is for activation.
    if (!solutions || !data_->GetFirstFeatureAttribute(kind->choice, "DefaultOption", &fallback)) continue;
    bool replaced = false;
    // A solution already present for the choice is overwritten, so the list never holds two
    // different values for it from here.
    for (auto& pair : solutions->solutions) {
      if (pair.first != kind->choice) continue;
      pair.second = fallback;
      replaced = true;
    }
    if (!replaced) solutions->solutions.push_back({kind->choice, fallback});
  }
  return true;
}

// ---- the page's controls ----

namespace {

// Both selection controls pass every change of theirs through a handler
// of their kind.
template <class Handler, class Control>
bool InitializeWithHandler(Control* control, IDataMgr* data, std::unique_ptr<CCstHandler_ProFile>* handler) {
  // The info object gets a plain pointer to the handler, so the control owns the handler and must
  // keep it as long as the info is in use.
  handler->reset(new Handler(data, control->GetDialogWindow()));
  NString feature;
  if (data->GetFeature(control->GetName(), &feature) != S_OK) return false;
  control->SetDspInfo(CDspInfo::Create(data, feature, handler->get()));
  return true;
}

}  // namespace

bool CRadioButtons_ProFileSettings::Initialize(CToolTip* tooltip) {
  // Without this a second call would replace the handler while the existing info still points to
  // the first.
  if (HasDspInfo()) return true;
  if (!CRadioButtons::Initialize(tooltip)) return false;
  return InitializeWithHandler<CCstHandler_ProFile_RadioButtons>(this, data_, &handler_);
}

bool CComboBox_ProFile::Initialize(CToolTip* tooltip) {
  if (HasDspInfo()) return true;
  if (!CComboBox::Initialize(tooltip)) return false;
  return InitializeWithHandler<CCstHandler_ProFile_ComboBox>(this, data_, &handler_);
}

void CComboBox_ProFile::Update(uint8_t flags, bool changed) {
  CDspInfo* info = GetDspInfo();
  if (!info || !window_) return;
  const NString feature = info->GetFeatureName();
  const char* pathFeature = feature == kMonitor.choice ? kMonitor.path
                            : feature == kInputImage.choice ? kInputImage.path : nullptr;
  // For a feature that is neither kind's choice the name is empty, and no file entry is added.
  const WString name = pathFeature ? ProfileFileName(PathOf(data_, pathFeature)) : WString();
  bool rebuild = (flags & (1 | 4)) != 0;
  const LRESULT selected = SendMessageW(window_, CB_GETCURSEL, 0, 0);
  // Browsing can replace the file while the choice stays the same, so the selected text is
  // compared with the stored file's name and a difference rebuilds the list.
  if (IsOptionSelected(data_, feature, "FileName") && selected >= 0) {
    WCHAR text[512] = {};
    // The length excludes the final zero, so up to 511 characters fit. A longer entry is not
    // fetched, the text stays empty and the list is rebuilt.
    if (SendMessageW(window_, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0) < 512)
      SendMessageW(window_, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
    if (name != text) rebuild = true;
  }
  if (rebuild) {
    SendMessageW(window_, CB_RESETCONTENT, 0, 0);
    for (uint32_t i = 0; i < info->GetOptionCount(); ++i) {
      // The file choice has no name of its own (the description may show
      // its keyword): the file's name takes its place.
      if (info->GetOptionState(i) == kStateHidden || info->GetOptionText(i).empty() ||
          info->GetOptionName(i) == "FileName")
        continue;
      WString text;
      FormatText(&text, info->GetOptionText(i));
      SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (!name.empty()) SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  // The list wants a row, not an option index, hence the count of visible options. Emptying the
  // list also loses the selection, so a rebuild always sets it again.
  if (flags != 0 || changed || rebuild)
    SendMessageW(window_, CB_SETCURSEL, info->CountVisibleOptions(info->GetCurrentIndex()), 0);
  CCtrlBase::Update(flags, changed);
}

LRESULT CButton_BrowseProFile::OnCommand(CMsgInfo* message) {
  Browse();
  message->PostRefresh();
  return 1;
}

void CButton_BrowseProFile::Browse() {
  // Every button name other than the input image's is treated as the monitor's.
  const ProfileKind& kind = GetName() == kInputImage.button ? kInputImage : kMonitor;
  WString type, filter, title;
  data_->GetFeatureDisplayName("ProBrowseFileType", &type);
  data_->GetFeatureDisplayName("ProFileBrowseFilter", &filter);
  data_->GetFeatureDisplayName("ProFileBrowseTitle", &title);
  const size_t at = type.find(u"%s");
  if (at != WString::npos) type.replace(at, 2, filter);
  WCHAR system[260] = {};
  const UINT length = GetSystemDirectoryW(system, 260);
  // The length is 0 on failure and at least 260 if the buffer is too small; the dialog then gets
  // no initial folder.
  const WString folder = length > 0 && length < 260 ? WString(system) + u"\\Spool\\Drivers\\Color" : WString();
  const NString pathFeature = kind.path;
  // A file that fails the check brings up the message and then the dialog again; only a passing
  // file or cancelling ends the loop.
  for (;;) {
    CCommOpenFileDlg dialog;
    dialog.owner = window_;
    dialog.SetTitle(title);
    dialog.SetInitialFolder(folder);
    dialog.SetFlags(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    dialog.AddFilter(type, filter);
    WString chosenFolder, chosenName;
    if (!dialog.Show(&chosenFolder, &chosenName)) return;
    const WString path = chosenFolder + chosenName;
    CCommCheckICCProFile check(data_, pathFeature, path);
    if (check.Check()) {
      // The path is stored before the choice, so the choice never switches to the file option with
      // the old path still in place.
      data_->SetOptionW(kind.path, path);
      data_->SetOption(kind.choice, "FileName");
      return;
    }
    ShowProfileError(data_, dialog_, path, check.GetResult());
  }
}

int CButton_DefaultProFile::RunDefaultCommand() {
  // Both paths are emptied before the defaults are set, and FailingProfile lets an empty path
  // pass, so no old file is checked or reported on the way.
  data_->SetOptionW(kMonitor.path, WString());
  data_->SetOptionW(kInputImage.path, WString());
  return CButton::RunDefaultCommand();
}

LRESULT CDlgProFileSettings::OnSetActive(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  // The files may have changed or gone since they were chosen, so they are tested again before the
  // base class activates the page. Under another setting they are not in use and are left alone.
  if (data && IsOptionSelected(data, "ProFileSettings", "ICCFile")) {
    for (const ProfileKind* kind : kKinds) {
      WString path;
      if (!StoredFileInUse(data, *kind, &path)) continue;
      const NString pathFeature = kind->path;
      CCommCheckICCProFile check(data, pathFeature, path);
      if (check.Check()) continue;
      // Path and choice are reset together: a failing input-image file leaves an empty path and
      // the choice "Monitor".
      data->SetOptionW(kind->path, WString());
      data->SetOption(kind->choice, kind->fallback);
      ShowProfileError(data, GetWindow(), path, check.GetResult());
    }
  }
  return CDspPropPage::OnSetActive(message);
}

}  // namespace Qzpf
