// The chooser buttons of the watermark edit dialog: colour, font and
// picture file.
#include <cstdlib>
#include <cstring>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "framework/file_dialogs.h"
#include "userdata/watermark_dialog.h"
#include "win/file.h"
#include "win/window.h"
#include "win/wingdi.h"

namespace Qzpf {
namespace {

// Runs the system's colour, font and picture choosers and writes the user's choice into the wm
// options. CChooserButton::OnCommand calls the button's RunChooser and then posts a refresh, even
// after a cancelled chooser, which leaves the options as they were. The font button works in two
// parts: its RunChooser passes the size limits through the common dialog to FontSizeHookProc,
// which holds the dialog open when OK is pressed on a size outside them.
constexpr UINT kPictureFilterName = 41137;
constexpr UINT kPictureFilterPattern = 41138;
constexpr UINT kFallbackFolder = 41140;

WString Modules(IDataMgr* data) {
  WString modules;
  if (data) data->GetResourceDllName("String", &modules);
  return modules;
}

WString String(IDataMgr* data, UINT id) {
  WString text;
  if (data) data->LoadString(Modules(data), id, &text);
  return text;
}

// What the font chooser's hook needs to refuse a size: the limits in
// points, the name of the setting, and where the message comes from.
struct FontSizeLimits {
  IDataMgr* data = nullptr;
  int32_t minimum = 0, maximum = 0;
  bool known = false;
  WString name;
};

// Gives false, with *value left alone, when the attribute is absent or its first value does not
// begin with a number. Text behind the number is ignored: "72 pt" reads as 72.
bool FirstNumber(IDataMgr* data, const char* keyword, int32_t* value) {
  std::vector<NString> values;
  if (data->GetFeatureAttribute("wmLogfont", keyword, &values) != S_OK || values.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(values[0].c_str(), &end, 10);
  if (end == values[0].c_str()) return false;
  *value = static_cast<int32_t>(number);
  return true;
}

// Both limits are needed for the check; without them any size passes.
void GetSizeLimits(IDataMgr* data, FontSizeLimits* limits) {
  limits->data = data;
  limits->known = FirstNumber(data, "*MaxValue:", &limits->maximum) && FirstNumber(data, "*MinValue:", &limits->minimum);
  data->GetFeatureDisplayName("wmLogfont", &limits->name);
}

// Digits and the minus sign are ASCII, so widening them char by char is enough.
WString Decimal(int32_t value) {
  const std::string text = std::to_string(value);
  return WString(text.begin(), text.end());
}

}  // namespace

LRESULT CChooserButton::OnCommand(CMsgInfo* message) {
  RunChooser();
  message->PostRefresh();
  return 1;
}

WString CChooserButton::GetDisplayText() {
  SetSuffixStringId(4);
  // The font button stands for a feature whose name tells its size
  // limits; its item names what the button does.
  WString modules, own, suffix;
  uint32_t id = 0;
  // An id of 0 or a string that does not load leads to the base class's text below.
  if (data_ && data_->GetResource(name_, "Name", &modules, &id) == S_OK && id != 0 &&
      data_->LoadString(modules, id, &own)) {
    if (data_->GetResourceDllName("String", &modules)) data_->LoadString(modules, 4, &suffix);
    FormatText(&text_, own);
    text_ += suffix;
    return text_;
  }
  return CCtrlBase::GetDisplayText();
}

bool CButton_OpenStampColor::RunChooser() {
  if (!data_) return false;
  int32_t colour = 0;
  data_->GetOptionInt("wmColor", &colour);
  DWORD custom[16];
  // The custom colours start with the current colour, the other 15 are white. The array is local,
  // so colours the user mixes there are gone after this call.
  custom[0] = static_cast<DWORD>(colour);
  for (int i = 1; i < 16; ++i) custom[i] = 0xFFFFFF;
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof(choose);
  choose.hwndOwner = dialog_;
  choose.rgbResult = static_cast<DWORD>(colour);
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT;
  if (!ChooseColorW(&choose)) return false;
  return data_->SetOptionInt("wmColor", static_cast<int32_t>(choose.rgbResult)) == S_OK;
}

bool CButton_OpenStampFont::GetLogFont(LOGFONTW* font) {
  uint32_t size = sizeof(LOGFONTW);
  LOGFONTW stored{};
  if (!data_ || data_->GetOptionBinary("wmLogfont", &stored, &size) != S_OK || size != sizeof(LOGFONTW)) return false;
  // The option holds points, GDI wants pixels, and a negative height asks for the character height
  // rather than the cell height: 36 points at 96 dpi become -48.
  stored.lfHeight = -MulDiv(stored.lfHeight, screen_.dpiY, 72);
  stored.lfWidth = -MulDiv(stored.lfWidth, screen_.dpiX, 72);
  *font = stored;
  return true;
}

// The inverse of GetLogFont: -48 pixels at 96 dpi are stored as 36 points. It relies on RunChooser
// having checked data_ and both dpi values.
void CButton_OpenStampFont::SetLogFont(const LOGFONTW& font) {
  LOGFONTW stored = font;
  stored.lfHeight = -MulDiv(font.lfHeight, 72, screen_.dpiY);
  stored.lfWidth = -MulDiv(font.lfWidth, 72, screen_.dpiX);
  data_->SetOptionBinary("wmLogfont", &stored, sizeof(stored));
}

bool CButton_OpenStampFont::RunChooser() {
  LOGFONTW font{};
  if (!data_ || screen_.dpiX <= 0 || screen_.dpiY <= 0 || !GetLogFont(&font)) return false;
  FontSizeLimits limits;
  GetSizeLimits(data_, &limits);
  int32_t colour = 0;
  data_->GetOptionInt("wmColor", &colour);
  CHOOSEFONTW choose{};
  choose.lStructSize = sizeof(choose);
  choose.hwndOwner = dialog_;
  choose.lpLogFont = &font;
  choose.Flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_TTONLY;
  choose.rgbColors = static_cast<DWORD>(colour);
  // The hook gets the address of a local; it stays valid because ChooseFontW returns only after
  // its dialog has closed.
  choose.lCustData = reinterpret_cast<LPARAM>(&limits);
  choose.lpfnHook = FontSizeHookProc;
  if (!ChooseFontW(&choose)) return false;
  SetLogFont(font);
  return true;
}

UINT_PTR CALLBACK FontSizeHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* choose = reinterpret_cast<const CHOOSEFONTW*>(lParam);
    // Kept with the window, since the later WM_COMMAND messages do not carry the CHOOSEFONTW.
    if (choose) SetWindowLongPtrW(window, GWLP_USERDATA, choose->lCustData);
    return 0;
  }
  if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return 0;
  auto* limits = reinterpret_cast<FontSizeLimits*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!limits || !limits->known) return 0;
  LOGFONTW font{};
  // The dialog is still open, so the size is asked from it; the caller's LOGFONTW is not yet the
  // final choice.
  SendMessageW(window, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&font));
  const GDIInfo screen;
  if (screen.dpiY <= 0) return 0;
  // Back to points, rounded to the nearest: -16 pixels at 96 dpi give 0.5 + 12, cut to 12.
  const auto points = static_cast<int32_t>(0.5 - font.lfHeight * 72.0 / screen.dpiY);
  if (points >= limits->minimum && points <= limits->maximum) return 0;
  CFacadeMessageHost host(limits->data);
  CCstMessage_01(&host, Modules(limits->data), window)
      .ShowWithArgs(limits->name, Decimal(limits->minimum), Decimal(limits->maximum));
  // A nonzero result keeps the message from the dialog's own handling, so OK does not close it.
  return 1;
}

bool CButton_OpenSelectBitmap::RunChooser() {
  if (!data_) return false;
  CCommOpenFileDlg chooser;
  chooser.owner = dialog_;
  chooser.SetFlags(OFN_LONGNAMES | OFN_NONETWORKBUTTON | OFN_NOREADONLYRETURN | OFN_FILEMUSTEXIST |
                   OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
  chooser.AddFilter(String(data_, kPictureFilterName), String(data_, kPictureFilterPattern));
  WCHAR current[260] = {};
  const DWORD length = GetCurrentDirectoryW(260, current);
  // On success the length excludes the terminator; for a path that does not fit it is the size
  // needed, 260 or more, and the fallback folder is used.
  chooser.SetInitialFolder(length > 0 && length < 260 ? WString(current, length) : String(data_, kFallbackFolder));
  WString folder, name;
  if (!chooser.Show(&folder, &name) || (folder.empty() && name.empty())) return false;
  return data_->SetOptionW("wmBitmap", folder + name) == S_OK;
}

}  // namespace Qzpf
