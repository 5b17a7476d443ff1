// Picture controls: the bitmap of a feature or of its current option,
// painted over the static item with magenta as the transparent colour;
// clickable pictures that cycle the options or run the feature's action.
#include <cstring>
#include <vector>

#include "framework/controls.h"
#include "win/module.h"
#include "win/window.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

// Pictures of a dialog are small; anything larger is no picture of ours.
constexpr LONG kLargestSide = 4096;
constexpr uint32_t kMagenta = 0x00FF00FF;  // as a pixel: 0x00RRGGBB

// Subclass stores the control in the window's user data, and this procedure finds it there. With
// the user data empty the message gets the system's default handling.
LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<CBitmapCtrl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!control) return DefWindowProcW(window, message, wParam, lParam);
  CMsgInfo info(message, wParam, lParam, control->GetDialogWindow());
  return control->WindowProc(&info);
}

// The size of a bitmap resource, from its header.
bool BitmapSize(HMODULE module, uint32_t id, LONG* width, LONG* height) {
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP);
  // 12 bytes is the least that the reads below need: the whole core header, or the longer header
  // up to the end of its height at offset 8.
  if (!resource || SizeofResource(module, resource) < 12) return false;
  const void* bytes = LockResource(LoadResource(module, resource));
  if (!bytes) return false;
  uint32_t headerSize = 0;
  std::memcpy(&headerSize, bytes, 4);
  int32_t w = 0, h = 0;
  if (headerSize == 12) {  // the old core header: 16-bit sides
    int16_t w16 = 0, h16 = 0;
    std::memcpy(&w16, static_cast<const char*>(bytes) + 4, 2);
    std::memcpy(&h16, static_cast<const char*>(bytes) + 6, 2);
    w = w16;
    h = h16;
  } else {
    std::memcpy(&w, static_cast<const char*>(bytes) + 4, 4);
    std::memcpy(&h, static_cast<const char*>(bytes) + 8, 4);
  }
  // A negative height marks a top-down bitmap, so -32 counts as 32. INT32_MIN has no positive
  // counterpart and becomes 0, which the next check refuses.
  if (h < 0) h = h == INT32_MIN ? 0 : -h;
  if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace

CBitmapCtrl::~CBitmapCtrl() {
  // The window may live longer than the control. Its old procedure must be back before the object
  // goes, or the next message would reach a destroyed control.
  if (previous_ && window_) {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  }
}

void CBitmapCtrl::Subclass() {
  // Done once. A second pass would store PictureProc as previous_, and CallPreviousProc would then
  // call itself without end.
  if (previous_ || !window_) return;
  // The user data goes in before the procedure, so that PictureProc finds its control from the
  // first message on.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PictureProc)));
}

LRESULT CBitmapCtrl::Refresh(CMsgInfo*) {
  const uint8_t flags = GetUpdateFlags();
  const bool changed = GetDspInfo() && GetDspInfo()->UpdateCurrent();
  Subclass();
  UpdateDisplayState();
  // The answer is 1 when a redraw was both needed and accepted, otherwise 0.
  return NeedsRedraw(flags, changed) && Redraw() ? 1 : 0;
}

LRESULT CBitmapCtrl::CallPreviousProc(CMsgInfo* message) {
  if (!previous_) return E_FAIL;
  return CallWindowProcW(previous_, window_, message->message, message->wParam, message->lParam);
}

LRESULT CBitmapCtrl::WindowProc(CMsgInfo* message) {
  if (message->message == WM_PAINT) {
    // The item paints its own background first; the picture goes on top.
    const LRESULT answer = CallPreviousProc(message);
    OnPaint();
    return answer;
  }
  return CallPreviousProc(message);
}

bool CBitmapCtrl::OptionBitmap(std::vector<NString>* values) {
  CDspInfo* info = GetDspInfo();
  if (!info || info->GetOptionCount() == 0) return false;
  return data_->GetOptionAttribute(GetFeatureName(), info->GetOptionName(info->GetCurrentIndex()), "*Bitmap:",
                                   values) == S_OK;
}

bool CBitmapCtrl::PaintFromValues(const std::vector<NString>& values) {
  // The values are a module name and a decimal resource id, as in {"pictures", "205"}. True means
  // that the values were usable, not that a picture was drawn, since the answer of PaintBitmap is
  // dropped.
  if (values.size() < 2) return false;
  const uint32_t id = static_cast<uint32_t>(std::strtoul(values[1].c_str(), nullptr, 10));
  HMODULE module = data_->FindResourceModule(Utf8ToWide(values[0]), id, RT_BITMAP, 0);
  PaintBitmap(module, id);
  UpdateDisplayState();
  return true;
}

bool CBitmapCtrl::OnPaint() {
  if (!data_) return false;
  std::vector<NString> values;
  // The feature's own bitmap goes before that of the current option. The option is asked when the
  // feature's attribute cannot be read, not when its values turn out too few.
  if (data_->GetFeatureAttribute(GetFeatureName(), "*Bitmap:", &values) != S_OK && !OptionBitmap(&values))
    return false;
  return PaintFromValues(values);
}

bool DrawMaskedBitmap(HWND window, HMODULE module, uint32_t id, bool centred, SIZE* size, CBitmapCtrl* control) {
  LONG width = 0, height = 0;
  // The size is checked before anything is created, which bounds the memory of the section below.
  if (!module || !window || !BitmapSize(module, id, &width, &height)) return false;
  HGDIOBJ loaded = control ? control->LoadBitmap(module, id)
                           : static_cast<HGDIOBJ>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                                             LR_DEFAULTCOLOR));
  if (!loaded) return false;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = width;
  header.bmiHeader.biHeight = -height;
  header.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows have no padding, so the loop below can walk the picture as one
  // array of width times height.
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HGDIOBJ copy = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  bool painted = false;
  if (copy && bits && source && target) {
    // The old objects are selected back before the clean-up, because GDI does not delete a bitmap
    // that is still selected into a device context.
    HGDIOBJ oldSource = SelectObject(source, loaded);
    HGDIOBJ oldTarget = SelectObject(target, copy);
    BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // Magenta is transparent: those pixels take the dialog's colour.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF holds red in its lowest byte, a pixel of the section holds blue there. RGB(212,
    // 208, 200) is 0x00C8D0D4 as a COLORREF and must be written as 0x00D4D0C8.
    const uint32_t background = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    auto* pixels = static_cast<uint32_t*>(bits);
    // The comparison leaves out the top byte, which carries no colour in this format.
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
      if ((pixels[i] & 0x00FFFFFF) == kMagenta) pixels[i] = background;
    int x = 0, y = 0;
    if (centred) {
      RECT client{};
      GetClientRect(window, &client);
      // A 40 pixel picture in a 100 pixel client area starts at 30. A picture wider than the area
      // gets a negative start and loses about the same on both sides.
      x = (client.right - client.left - width) / 2;
      y = (client.bottom - client.top - height) / 2;
    }
    // GetDC is used rather than BeginPaint: when called from WM_PAINT, the item's own procedure
    // has already handled the message and its update region.
    HDC dc = GetDC(window);
    if (dc) {
      painted = BitBlt(dc, x, y, width, height, target, 0, 0, SRCCOPY) != FALSE;
      ReleaseDC(window, dc);
    }
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
  }
  if (source) DeleteDC(source);
  if (target) DeleteDC(target);
  if (copy) DeleteObject(copy);
  // The loaded bitmap is deleted here, so LoadBitmap must hand over a handle of its own and not
  // one that is shared or kept.
  DeleteObject(loaded);
  if (painted && size) *size = SIZE{width, height};
  return painted;
}

HGDIOBJ CBitmapCtrl::LoadBitmap(HMODULE module, uint32_t id) {
  return static_cast<HGDIOBJ>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

bool CBitmapCtrl::PaintBitmap(HMODULE module, uint32_t id) {
  // painted_ receives the picture's size after a successful paint, and GetRedrawRect needs it.
  return DrawMaskedBitmap(window_, module, id, false, &painted_, this);
}

void CBitmapCtrl::GetRedrawRect(RECT* rect) {
  GetWindowRect(window_, rect);
  POINT corner{rect->left, rect->top};
  ScreenToClient(dialog_, &corner);
  // The larger of window and picture is taken for each side: a 100 by 20 window with a 120 by 16
  // picture gives 120 by 20.
  const LONG width = std::max(rect->right - rect->left, painted_.cx);
  const LONG height = std::max(rect->bottom - rect->top, painted_.cy);
  *rect = RECT{corner.x, corner.y, corner.x + width, corner.y + height};
}

bool CBitmapCtrl::Redraw() {
  if (!window_) return false;
  RECT rect{};
  GetRedrawRect(&rect);
  // The dialog is redrawn rather than the item, so the background under the picture is erased too.
  // Without RDW_UPDATENOW this marks the area, and the painting follows with a later WM_PAINT.
  return RedrawWindow(dialog_, &rect, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE) != FALSE;
}

// ---- clickable pictures ----

LRESULT CClickBitmap::OnSetCursor() {
  if (window_ && IsWindowEnabled(window_) && IsWindowVisible(window_)) SetCursor(LoadCursorW(nullptr, IDC_HAND));
  // The answer is 1 even when no cursor was set. It ends the handling, so the default procedure
  // does not replace the hand.
  return 1;
}

LRESULT CClickBitmap::WindowProc(CMsgInfo* message) {
  switch (message->message) {
    case WM_SETCURSOR: return OnSetCursor();
    case WM_LBUTTONDOWN:
    // The second of two quick clicks can arrive as a double click; handled alike, each one runs
    // the action.
    case WM_LBUTTONDBLCLK:
      if (RunAction(message)) return 1;
      break;
    default: break;
  }
  return CBitmapCtrl::WindowProc(message);
}

bool CSelectOptionBitmap::OnPaint() {
  // The feature's own bitmap is not looked at here: the picture has to follow the current option,
  // which each click moves on.
  std::vector<NString> values;
  return data_ && OptionBitmap(&values) && PaintFromValues(values);
}

bool CSelectOptionBitmap::RunAction(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return true;
  const uint32_t next = info->NextSelectableIndex();
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  // NextSelectableIndex gives an option index, but Select takes a position among the visible
  // options, so the index is converted first.
  if (info->Select(creator.get(), info->CountVisibleOptions(next))) {
    clicked_ = true;
    // The item's procedure wraps its messages for the dialog window: the
    // refresh goes there.
    message->PostRefresh();
  }
  return true;
}

bool CActionBitmap::OnPaint() {
  if (!data_) return false;
  std::vector<NString> values;
  // With options the current one supplies the picture, without any the feature does. Neither
  // stands in for the other when its attribute is missing.
  const bool found = GetDspInfo() && GetDspInfo()->GetOptionCount() > 0
                         ? OptionBitmap(&values)
                         : data_->GetFeatureAttribute(GetFeatureName(), "*Bitmap:", &values) == S_OK;
  return found && values.size() == 2 && PaintFromValues(values);
}

bool CActionBitmap::RunAction(CMsgInfo* message) {
  std::vector<NString> action;
  if (data_ && data_->GetFeatureAttribute(GetFeatureName(), "*Action:", &action) == S_OK && !action.empty()) {
    if (action[0] == "OpenDialog" && action.size() > 1) OpenDialog(action[1]);
    // The refresh is posted for any action found, also for one that opens no dialog. The click
    // counts as handled in every case.
    message->PostRefresh();
  }
  return true;
}

void CActionBitmap::OpenDialog(const NString& name) { OpenDialogByName(info_, data_, dialog_, name); }

}  // namespace Qzpf
