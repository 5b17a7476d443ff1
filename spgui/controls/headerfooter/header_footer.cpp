// The header and footer dialog: what prints in the page margins (a list of
// items, each printed or not and placed in one of six positions) and the
// font, size, style and colour of that text.
#include <memory>

#include "constraints/cst_message.h"
#include "controls/document_controls.h"
#include "framework/data_mgr_wiring.h"
#include "userdata/font_substitute.h"
#include "win/locale.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// String id of the face name that FetchCurrentFace writes into the font setting when it is missing
// or empty.
constexpr uint32_t kDefaultFaceText = 20540;
// String id of the face in which the bold and italic captions are drawn.
constexpr uint32_t kStyleFaceText = 20555;
constexpr uint32_t kOpenedFromApplication = 3;

// Builds the name of a feature that belongs to one printed item: item "X" with "HF" and "ToPrint"
// gives "HFXToPrint".
NString Keyword(const char* prefix, const NString& item, const char* suffix) {
  return NString(prefix) + item + suffix;
}

// The text cut to the width with "..." at its end when it does not fit.
WString FitWithEllipsis(HDC dc, const WString& text, LONG width) {
  // A failed measurement counts as not fitting, so the text is then cut down to the bare dots.
  auto fits = [&](const WString& t) {
    SIZE size{};
    return GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &size) && size.cx <= width;
  };
  if (text.empty() || fits(text)) return text;
  WString cut = text;
  while (!cut.empty() && !fits(cut + u"...")) cut.pop_back();
  // The loop also ends on an empty text, so a column narrower than the dots still gets "...".
  return cut + u"...";
}

// Gives an empty text without a data manager or when the "String" modules cannot be found.
WString StringOf(IDataMgr* data, uint32_t id) {
  WString modules, text;
  if (data && data->GetResourceModules("String", &modules)) data->LoadString(modules, id, &text);
  return text;
}

}  // namespace

// ---- the dialog ----

CDlgHeaderFooterSetup::~CDlgHeaderFooterSetup() {
  // The mark is taken back whatever the open context was, so it does not outlive the dialog.
  if (GetDataMgr()) GetDataMgr()->SetOption("IsOpenHFDialogFromApplication", "False");
}

LRESULT CDlgHeaderFooterSetup::OnInitDialog(CMsgInfo* message) {
  // The open context was worked out when the sheet opened; only the kept
  // value is compared here.
  CSystemUIInfo* info = GetSystemUIInfo();
  // The option is set before the base class initialises the dialog, so whatever reads it during
  // that step already sees "True".
  if (info && info->openContext == kOpenedFromApplication && GetDataMgr())
    GetDataMgr()->SetOption("IsOpenHFDialogFromApplication", "True");
  return CDspDlg::OnInitDialog(message);
}

// The string ids are consecutive and follow the order of the array: "LeftTop" is 20521,
// "RightBottom" 20526. Reordering the keywords would change the texts shown.
uint32_t HFPositionStringId(const NString& position) {
  static const char* const kPositions[] = {"LeftTop", "Top", "RightTop", "LeftBottom", "Bottom", "RightBottom"};
  for (uint32_t i = 0; i < 6; ++i)
    if (position == kPositions[i]) return 20521 + i;
  return 0;
}

COLORREF HFSwatchColour(const NString& option) {
  static const struct {
    const char* option;
    COLORREF colour;
  } kSwatches[] = {{"Black", RGB(0, 0, 0)},       {"Red", RGB(255, 51, 0)},    {"Orange", RGB(255, 153, 51)},
                   {"Yellow", RGB(255, 204, 0)},  {"Green", RGB(99, 137, 101)}, {"Blue", RGB(51, 102, 204)},
                   {"Purple", RGB(141, 81, 147)}};
  for (const auto& swatch : kSwatches)
    if (option == swatch.option) return swatch.colour;
  return RGB(0, 0, 0);
}

// ---- the printed items ----

void CListBox_HFPrintedItems::ColumnTexts(uint32_t position, WString texts[3]) {
  // All three texts are emptied first, so an early return leaves blanks and not the texts of the
  // entry drawn before.
  for (int i = 0; i < 3; ++i) texts[i].clear();
  CDspInfo* info = GetDspInfo();
  if (!info || !data_) return;
  // The list box counts only what it shows, while option names are looked up by index in the full
  // option list.
  const uint32_t index = info->VisibleToIndex(position);
  const NString item = info->GetOptionName(index);
  data_->GetOptionDisplayName(GetFeatureName(), item, &texts[0]);
  NString printed;
  // The item's option name is part of the names of its own two features, one for how it prints and
  // one for where.
  const NString toPrint = Keyword("HF", item, "ToPrint");
  data_->GetOption(toPrint, &printed);
  data_->GetOptionDisplayName(toPrint, printed, &texts[1]);
  // An item that is not printed shows no position; its third column stays empty.
  if (printed == "Off") return;
  NString where;
  data_->GetOption(Keyword("HF", item, "Position"), &where);
  WString modules, loaded;
  data_->GetResourceModules("String", &modules);
  data_->LoadString(modules, HFPositionStringId(where), &loaded);
  FormatText(&texts[2], loaded);
}

LRESULT CListBox_HFPrintedItems::OnDrawItem(DRAWITEMSTRUCT* item) {
  // An empty list box sends the item id -1, which is negative only after the cast. A change of
  // focus alone is not drawn.
  if (!item || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || static_cast<int>(item->itemID) < 0) return 0;
  WString texts[3];
  ColumnTexts(item->itemID, texts);
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF background = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetBkColor(dc);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  // When the entry is not selected this sets the colour already in use; the call still returns the
  // old colour for the restore below.
  const COLORREF oldText = SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(dc));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // The columns are measured from 0 to the right edge. A width of 300 gives 1 to 150, 151 to 200
  // and 201 to 300: half for the item, then a sixth and a third.
  const LONG w = item->rcItem.right;
  const LONG lefts[3] = {1, w / 2 + 1, 2 * w / 3 + 1};
  const LONG rights[3] = {w / 2, 2 * w / 3, w};
  for (int i = 0; i < 3; ++i) {
    RECT column{lefts[i], item->rcItem.top, rights[i], item->rcItem.bottom};
    const WString shown = FitWithEllipsis(dc, texts[i], column.right - column.left);
    // DT_NOPREFIX draws an ampersand in a text as it is instead of underlining the next character.
    DrawTextW(dc, shown.c_str(), -1, &column, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
  return 1;
}

LRESULT CListBox_HFPrintedItems::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) == LBN_DBLCLK) return OnDoubleClick(message);
  return CListBox::OnCommand(message);
}

// The switch works on the item's own "ToPrint" feature, not on the feature of the list: a
// temporary info is bound to it, brought up to date and moved one selectable option on.
LRESULT CListBox_HFPrintedItems::OnDoubleClick(CMsgInfo* message) {
  CDspInfo* list = GetDspInfo();
  if (!list || !data_) return 0;
  const NString item = list->GetOptionName(list->GetCurrentIndex());
  const NString toPrint = Keyword("HF", item, "ToPrint");
  std::unique_ptr<CDspInfo> info(CDspInfo::Create(data_, toPrint, nullptr));
  if (!info) return 0;
  info->Update(toPrint);
  info->UpdateCurrent();
  // A disabled feature is left as it is, but the double click still counts as handled.
  if (info->GetDisplayState() == kStateDisabled) return 1;
  const uint32_t next = info->NextSelectableIndex();
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  // Select takes a visible position, so the index of the next option is first turned into a count
  // of visible options. Only an accepted change posts a refresh and repaints the list.
  if (info->Select(creator.get(), info->CountVisibleOptions(next))) {
    message->PostRefresh();
    if (window_) InvalidateRect(window_, nullptr, TRUE);
  }
  return 1;
}

LRESULT CListBox_HFPrintedItems::Refresh(CMsgInfo* message) {
  const LRESULT answer = CListBox::Refresh(message);
  // Another item's way of printing changes no option of the list itself.
  if (window_) InvalidateRect(window_, nullptr, TRUE);
  return answer;
}

// ---- the font face ----

bool CDspInfo_HFFont::SetFeature(const NString& feature) {
  // The faces are loaded only once the base class has accepted the feature, because reading the
  // current face needs the feature's name.
  if (!CDspInfo::SetFeature(feature)) return false;
  ClearOptions();
  ReloadOptions();
  return true;
}

// Fills the options from the substitution table in the order the two calls deliver them. Without a
// table the list stays empty, but the current face is still read.
void CDspInfo_HFFont::ReloadOptions() {
  options_.clear();
  std::unique_ptr<CFontSubstitute> table(CFontSubstitute::Create(data_, printer_));
  FontNames faces;
  if (table) {
    table->GetDeviceFonts(&faces);  // the no-substitution entry first
    table->GetTrueTypeFonts(&faces);
  }
  // The keyword stays empty: a face is identified by its text alone, which is also what Select
  // stores.
  for (const WString& face : faces) options_.push_back(OptionItem{NString(), face, kStateNormal});
  FetchCurrentFace();
}

// Reading can also write: when the setting is missing or empty, the default face is stored in it,
// so the setting and face_ agree afterwards.
void CDspInfo_HFFont::FetchCurrentFace() {
  face_.clear();
  if (!data_) return;
  if (data_->GetOptionW(feature_, &face_) != S_OK) face_.clear();
  if (!face_.empty()) return;
  face_ = StringOf(data_, kDefaultFaceText);
  data_->SetOptionW(feature_, face_);
}

// Finds the entry whose text equals the stored face; with equal names the first one wins. A face
// that is not in the list selects entry 0, while face_ and the setting keep the stored name.
// Returns whether the selected index changed.
bool CDspInfo_HFFont::UpdateCurrent() {
  FetchCurrentFace();
  uint32_t index = 0;
  for (uint32_t i = 0; i < options_.size(); ++i) {
    if (options_[i].text == face_) {
      index = i;
      break;
    }
  }
  if (index == current_) return false;
  current_ = index;
  return true;
}

bool CDspInfo_HFFont::Select(dmgr::ICstMessageCreator*, uint32_t position) {
  const uint32_t index = VisibleToIndex(position);
  // Choosing the current entry again is no change, and a position beyond the list is refused;
  // neither writes the setting.
  if (index == current_ || index >= options_.size() || !data_) return false;
  current_ = index;
  face_ = options_[index].text;
  data_->SetOptionW(feature_, face_);
  return true;
}

bool CComboBox_HFFont::Initialize(CToolTip* tooltip) {
  // The face list has to be in place before the base class initialises the box. An info that was
  // already set is kept.
  if (!GetDspInfo()) SetDspInfo(new CDspInfo_HFFont(data_, nullptr, info_ ? info_->printer : nullptr));
  return CComboBox::Initialize(tooltip);
}

// ---- the font size ----

bool CEditComboBox_HFFontSize::Initialize(CToolTip* tooltip) {
  const bool bound = CEditComboBox::Initialize(tooltip);
  NString feature;
  // The stored size becomes the first accepted text, so a refusal before any valid entry has
  // something to go back to.
  if (!data_ || data_->GetFeature(name_, &feature) != S_OK || data_->GetOptionW(feature, &accepted_) != S_OK)
    accepted_.clear();
  return bound;
}

LRESULT CEditComboBox_HFFontSize::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) == CBN_KILLFOCUS) return OnKillFocus(message);
  return CEditComboBox::OnCommand(message);
}

WString CEditComboBox_HFFontSize::ControlText() {
  WCHAR buffer[16] = {};
  if (window_) GetWindowTextW(window_, buffer, 16);  // at most 15 characters
  return buffer;
}

// The checks run in order: length, characters, then the whole number against the range. Nothing is
// stored here; the callers decide what a valid text leads to.
bool CEditComboBox_HFFontSize::IsValidSize(const WString& text) {
  CDspInfo* info = GetDspInfo();
  if (!info || !data_) return false;
  // The limit is compared with the length in bytes of the ANSI code page. An empty text is counted
  // here because WideCharToMultiByte fails for a length of 0.
  const int bytes = text.empty() ? 0
                                 : WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                                       0, nullptr, nullptr);
  if (bytes > info->GetMaxLength()) return false;
  // The user's decimal separator is the setting's text, as the length
  // boxes read it.
  WString separator;
  // Without a separator setting, only digits are accepted.
  if (data_->GetOptionW("DecimalComma", &separator) != S_OK) separator.clear();
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') continue;
    if (separator.find(c) == WString::npos) return false;
  }
  // Only the digits before the first separator count: "10,5" is compared as 10. An empty text
  // counts as 0 and passes only if the range includes 0.
  int64_t value = 0;
  for (size_t i = 0; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // The value is pulled back to 2147483648 whenever it passes the 32-bit limit, so a long run of
    // digits cannot overflow the 64 bits.
    value = value * 10 + (text[i] - u'0');
    if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;  // beyond every range
  }
  const int32_t minimum = data_->GetFeatureAttributeNumber(GetFeatureName(), "*MinValue:", 0);
  const int32_t maximum = data_->GetFeatureAttributeNumber(GetFeatureName(), "*MaxValue:", 0);
  return value >= minimum && value <= maximum;
}

void CEditComboBox_HFFontSize::Refuse(const WString& text) {
  // The accepted text goes back before the message appears. The message takes the focus, and a
  // CBN_KILLFOCUS raised by that then checks the accepted text, not the refused one.
  if (window_) SetWindowTextW(window_, accepted_.c_str());
  NString minimum, maximum;
  if (data_) {
    data_->GetFirstFeatureAttribute(GetFeatureName(), "*MinValue:", &minimum);
    data_->GetFirstFeatureAttribute(GetFeatureName(), "*MaxValue:", &maximum);
  }
  WString modules;
  if (data_) data_->GetResourceModules("String", &modules);
  CFacadeMessageHost host(data_);
  CCstMessage_01(&host, modules, dialog_).ShowWithArgs(text, Utf8ToWide(minimum), Utf8ToWide(maximum));
  // The focus returns last, after the message, so that the user can type again at once.
  if (window_) SetFocus(window_);
}

// A valid text is only remembered here; the setting itself is written by CanClose.
LRESULT CEditComboBox_HFFontSize::OnKillFocus(CMsgInfo*) {
  const WString text = ControlText();
  if (IsValidSize(text)) {
    accepted_ = text;
  } else {
    Refuse(text);
  }
  return 1;
}

// Checks the text again even if the box never lost the focus, and stores it as typed. A refused
// text keeps the dialog open.
bool CEditComboBox_HFFontSize::CanClose() {
  const WString text = ControlText();
  if (!IsValidSize(text)) {
    Refuse(text);
    return false;
  }
  accepted_ = text;
  if (data_) data_->SetOptionW(GetFeatureName(), text);
  return true;
}

// ---- bold and italic ----

CCheckBox_HFFontBoldItalic::~CCheckBox_HFFontBoldItalic() {
  if (font_) DeleteObject(font_);
}

LRESULT CCheckBox_HFFontBoldItalic::Fill(CMsgInfo* message) {
  if (window_) {
    HDC screen = GetDC(dialog_);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(dialog_, screen);
    LOGFONTW font{};
    // A negative height asks for the character height without the internal leading. Ten points at
    // 96 dpi give -13.
    font.lfHeight = -MulDiv(dpi, 10, 72);
    // Both captions are bold; only the italic flag set below differs between the two boxes.
    font.lfWeight = FW_BOLD;
    // The box is filled before its feature is bound: the layout names it.
    NString feature;
    if (data_) data_->GetFeature(name_, &feature);
    font.lfItalic = feature == "HFFontItalic" ? 1 : 0;
    font.lfCharSet = ANSI_CHARSET;
    const WString face = StringOf(data_, kStyleFaceText);
    // At most LF_FACESIZE - 1 characters are copied; the zeroed structure supplies the terminator.
    for (size_t i = 0; i < face.size() && i + 1 < LF_FACESIZE; ++i) font.lfFaceName[i] = face[i];
    // A fill of its own replaces the font of the last one, which the box
    // then no longer uses.
    HFONT made = CreateFontIndirectW(&font);
    if (made) {
      SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
      if (font_) DeleteObject(font_);
      font_ = made;
    }
  }
  return CCheckBox::Refresh(message);
}

// ---- the font colour ----

LRESULT CComboBox_HFFontColor::OnDrawItem(DRAWITEMSTRUCT* item) {
  const LRESULT drawn = CComboBox::OnDrawItem(item);
  CDspInfo* info = GetDspInfo();
  // The swatch is painted over what the base class has drawn, so it has to come second and is
  // skipped when nothing was drawn.
  if (!drawn || !info) return drawn;
  HDC dc = item->hDC;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const LONG side = metrics.tmHeight;
  const LONG height = item->rcItem.bottom - item->rcItem.top;
  // The swatch is a square as high as a text line, centred in the entry: height 20 and side 16
  // leave 2 pixels above it.
  const LONG top = item->rcItem.top + (height - side) / 2;
  const COLORREF colour = HFSwatchColour(info->GetOptionName(info->VisibleToIndex(item->itemID)));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, item->rcItem.left, top, item->rcItem.left + side, top + side);
  // The old pen and brush go back first, because a GDI object must not be deleted while it is
  // selected into a device context.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  return drawn;
}

}  // namespace Qzpf
