// Two pictures drawn from the settings: the toner density indicator (three
// bands of seven cells, filled from the left up to each band's density in
// the colour of the chosen toner) and the margin shift picture (a stored
// picture chosen by the shift position, the page orientation and the
// image rotation); and the density spin boxes.
#include <algorithm>

#include "constraints/cst_message.h"
#include "controls/document_controls.h"
#include "framework/data_mgr_wiring.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// IndicatorColours fills its array in this same order, so cell j of a band is index band * 7 + j
// in both. RedrawCells pairs colour and place by that index, so the two orders must change
// together.
const char* const kCellNames[21] = {
    "BMP_D023_Low_M3",  "BMP_D023_Low_M2",  "BMP_D023_Low_M1",  "BMP_D023_Low_Standard",  "BMP_D023_Low_P1",
    "BMP_D023_Low_P2",  "BMP_D023_Low_P3",  "BMP_D023_Mid_M3",  "BMP_D023_Mid_M2",        "BMP_D023_Mid_M1",
    "BMP_D023_Mid_Standard", "BMP_D023_Mid_P1", "BMP_D023_Mid_P2", "BMP_D023_Mid_P3",    "BMP_D023_High_M3",
    "BMP_D023_High_M2", "BMP_D023_High_M1", "BMP_D023_High_Standard", "BMP_D023_High_P1", "BMP_D023_High_P2",
    "BMP_D023_High_P3",
};

constexpr COLORREF kWhite = 0xFFFFFF;

// A COLORREF keeps blue in the high byte and red in the low one, so 0xFFFF00 is cyan and 0x00FFFF
// yellow. The bands run low, middle, high, as in kBands.
struct Toner {
  const char* name;
  COLORREF bands[3];
};
// Yellow must stay at index 2, where IndicatorColours takes its fallback.
const Toner kToners[] = {
    {"Cyan", {0xF9F9A4, 0xFFFF00, 0xCDCD30}},
    {"Magenta", {0xF9A4F9, 0xFF00FF, 0xCD1ECD}},
    {"Yellow", {0xA4F9F9, 0x00FFFF, 0x30CDCD}},
    {"Black", {0x787878, 0x464646, 0x000000}},
};

}  // namespace

void IndicatorColours(IDataMgr* data, COLORREF cells[21]) {
  NString target;
  if (!data || data->GetOption("TargetColor", &target) != S_OK) target.clear();
  const Toner* toner = &kToners[2];  // any other value shows yellow
  for (const Toner& t : kToners)
    if (target == t.name) toner = &t;
  static const char* const kBands[3] = {"LowDensity_", "MiddleDensity_", "HighDensity_"};
  for (int band = 0; band < 3; ++band) {
    int32_t density = 0;
    if (data) data->GetOptionInt(NString(kBands[band]) + toner->name, &density);
    // Density -3 gives level 0 and fills one cell, 0 gives 3 and fills four, 3 gives 6 and fills
    // all seven; below -3 the band stays white. The sum is made in 64 bits so that a huge density
    // cannot overflow.
    const int64_t level = static_cast<int64_t>(density) + 3;
    for (int j = 0; j < 7; ++j) cells[band * 7 + j] = level >= j ? toner->bands[band] : kWhite;
  }
}

// ---- the density indicator ----

CBitmapCtrl_Indicator::~CBitmapCtrl_Indicator() {
  // GDI does not delete a bitmap that is still selected into a device context, so the old one goes
  // back in before the context and then the bitmap are deleted.
  if (memory_) {
    SelectObject(memory_, oldBitmap_);
    DeleteDC(memory_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

void CBitmapCtrl_Indicator::DrawCell(const RECT& rect, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(memory_, pen);
  HGDIOBJ oldBrush = SelectObject(memory_, brush);
  Rectangle(memory_, rect.left, rect.top, rect.right, rect.bottom);
  // The old pen and brush must be back in the context before the new ones can be deleted;
  // otherwise each drawn cell would leak two GDI objects.
  SelectObject(memory_, oldPen);
  SelectObject(memory_, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void CBitmapCtrl_Indicator::SetUp() {
  if (!window_) return;
  RECT client{};
  GetClientRect(window_, &client);
  HDC dc = GetDC(window_);
  memory_ = CreateCompatibleDC(dc);
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = std::max<LONG>(1, client.right);
  // A negative height makes the bitmap top-down, with its first row at the top like the window.
  // The minimum of 1 is there because a section of zero width or height cannot be created.
  header.bmiHeader.biHeight = -std::max<LONG>(1, client.bottom);
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (memory_ && bitmap_) {
    oldBitmap_ = SelectObject(memory_, bitmap_);
    DrawCell(client, kWhite);
  }
  if (dc) ReleaseDC(window_, dc);
  for (int i = 0; i < 21; ++i) {
    WString modules;
    uint32_t id = 0;
    // A cell whose resource or dialog item is not found keeps this empty rectangle, so RedrawCells
    // draws nothing visible for it.
    cells_[i] = RECT{0, 0, 0, 0};
    if (!data_ || data_->GetResource(kCellNames[i], "Resource", &modules, &id) != S_OK) continue;
    HWND item = GetDlgItem(dialog_, static_cast<int>(id));
    if (!item) continue;
    RECT place{};
    GetWindowRect(item, &place);
    // GetWindowRect answers in screen coordinates, while the memory bitmap shares its origin with
    // the window's client area, so both corners are converted.
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    ScreenToClient(window_, &corners[0]);
    ScreenToClient(window_, &corners[1]);
    cells_[i] = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
}

void CBitmapCtrl_Indicator::RedrawCells() {
  if (!memory_ || !bitmap_) return;
  COLORREF colours[21];
  IndicatorColours(data_, colours);
  for (int i = 0; i < 21; ++i) DrawCell(cells_[i], colours[i]);
}

// SetUp runs once, as a second run would overwrite the handles the destructor has to free. Later
// calls return without redrawing; changed settings are shown through Refresh.
LRESULT CBitmapCtrl_Indicator::Fill(CMsgInfo* message) {
  if (setUp_) return 1;
  SetUp();
  setUp_ = true;
  return Refresh(message);
}

LRESULT CBitmapCtrl_Indicator::Refresh(CMsgInfo* message) {
  RedrawCells();
  // This just marks the window as invalid. The cells reach the screen when OnPaint copies the
  // memory bitmap, so they must be redrawn before.
  if (window_) RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE);
  return CBitmapCtrl::Refresh(message);
}

bool CBitmapCtrl_Indicator::OnPaint() {
  if (!window_ || !memory_) return false;
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  if (dc) {
    const RECT& r = paint.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_, r.left, r.top, SRCCOPY);
  }
  EndPaint(window_, &paint);
  return CBitmapCtrl::OnPaint();
}

// ---- the density spin boxes ----

WString CSpinEditBox_Density::RangeTitle() {
  // The name is cut at the first line feed and then at the first %s, as it becomes an argument of
  // the range message: "Low %s" followed by a second line gives "Low " with its trailing space.
  WString name = StripAccelerators(GetFeatureDisplayName());
  const size_t lineFeed = name.find(u'\n');
  if (lineFeed != WString::npos) name.resize(lineFeed);
  const size_t placeholder = name.find(u"%s");
  if (placeholder != WString::npos) name.resize(placeholder);
  return name;
}

void CSpinEditBox_Density::ShowRangeError() {
  int32_t maximum = 0, minimum = 0;
  GetDisplayRange(&maximum, &minimum);
  WString modules;
  if (data_) data_->GetResourceModules("String", &modules);
  CFacadeMessageHost host(data_);
  CCstMessage_01(&host, modules, dialog_).ShowWithArgs(RangeTitle(), FormatValue(minimum), FormatValue(maximum));
}

LRESULT CSpinEditBox_Density::OnDeltaPos(CMsgInfo* message) {
  const auto* change = reinterpret_cast<const NMUPDOWN*>(message->lParam);
  CDspInfo* info = GetDspInfo();
  if (!change || !info) return 1;
  WString text = GetEditText();
  if (text.size() > 255) text.resize(255);
  // The stored value is the starting point when the typed text is rejected; otherwise the text
  // replaces it, so that a step counts from what the user sees.
  int64_t value = info->GetValue();
  WString checked = text;
  if (!IsInputRejected(&checked)) {
    int64_t typed = 0;
    bool negative = false;
    size_t i = 0;
    if (i < checked.size() && (checked[i] == u'-' || checked[i] == u'+')) negative = checked[i++] == u'-';
    for (; i < checked.size() && checked[i] >= u'0' && checked[i] <= u'9'; ++i)
      typed = std::min<int64_t>(typed * 10 + (checked[i] - u'0'), INT32_MAX);
    // Typed text is in shown units and the stored value is that times the factor: with a factor of
    // 10, "-12" becomes -120 and a step of 1 then gives -110. The digits saturate at INT32_MAX.
    value = (negative ? -typed : typed) * GetFactor();
  }
  if (GetSpinId() != 0)
    SendDlgItemMessageW(dialog_, GetSpinId(), UDM_SETPOS32, 0, static_cast<LPARAM>(ToShownValue(static_cast<int32_t>(value))));
  value += static_cast<int64_t>(change->iDelta) * GetFactor();
  // Clamping comes before the narrowing to 32 bits, so a large typed number ends at the limit
  // instead of wrapping.
  value = std::min<int64_t>(std::max<int64_t>(value, info->GetMinValue()), info->GetMaxValue());
  const int32_t before = info->GetValue();
  info->SetValue(static_cast<int32_t>(value));
  SetValueText(info->GetValue());
  // Commit stands first so that it runs even when the value has not changed.
  if (info->Commit() || before != info->GetValue()) message->PostRefresh();
  return 1;
}

// ---- the margin shift picture ----

uint32_t MarginShiftPictureId(const NString& position, bool portrait, const NString& rotation) {
  static const struct {
    const char* first;
    const char* second;
    uint32_t ids[4];  // portrait, portrait rotated, landscape, landscape rotated
  } kRows[] = {
      {"Portrait_Left", "Landscape_Top", {13423, 13427, 13433, 13437}},
      {"Portrait_Right", "Landscape_Bottom", {13424, 13428, 13434, 13438}},
      {"Portrait_Top", "Landscape_Right", {13425, 13429, 13432, 13436}},
      {"Portrait_Bottom", "Landscape_Left", {13426, 13430, 13431, 13435}},
  };
  const bool rotated = rotation == "All" || (portrait ? rotation == "Portrait" : rotation == "Landscape");
  // Each row serves a portrait and a landscape name for the position, and the index is 2 for
  // landscape plus 1 for rotated. "Landscape_Top" on a landscape page with rotation "Landscape"
  // takes index 3, which is 13437.
  for (const auto& row : kRows)
    if (position == row.first || position == row.second) return row.ids[(portrait ? 0 : 2) + (rotated ? 1 : 0)];
  return 13439;
}

// Remembers the position last seen and asks for a redraw when it differs. Rotation and orientation
// are not compared here, so their changes count through flags or changed.
bool CBitmapCtrl_MarginShiftImage::NeedsRedraw(uint8_t flags, bool changed) {
  NString position;
  if (data_ && data_->GetOption("MarginShiftPosition", &position) != S_OK) position.clear();
  if (position != lastPosition_) {
    lastPosition_ = position;
    return true;
  }
  return flags != 0 || changed;
}

bool CBitmapCtrl_MarginShiftImage::OnPaint() {
  if (!data_) return false;
  NString modules;
  if (!data_->GetFirstFeatureAttribute(GetFeatureName(), "*Bitmap:", &modules)) return false;
  NString position, rotation;
  if (data_->GetOption("MarginShiftPosition", &position) != S_OK) position.clear();
  if (data_->GetOption("ImageRotation", &rotation) != S_OK) rotation.clear();
  paintedId_ = MarginShiftPictureId(position, portrait_, rotation);
  HMODULE module = data_->FindResourceModule(Utf8ToWide(modules), paintedId_, RT_BITMAP, 0);
  if (module) PaintBitmap(module, paintedId_);
  UpdateDisplayState();
  return true;
}

}  // namespace Qzpf
