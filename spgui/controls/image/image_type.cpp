// The image tab's controls: the print position summary, the sample picture
// that follows the colour, image type, quality and colour-correction
// settings, and the colour-correction lists of the expert graphics mode.
#include <cstdlib>

#include "controls/document_controls.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Tenths of a millimetre to hundredths of an inch, halves away from zero.
int32_t ToHundredthsOfInch(int32_t v) {
  // Widened to 64 bits first, so that the magnitude of the smallest 32-bit value fits.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(v));
  // Works out tenths of the result, then rounds: 254 (25.4 mm) gives 1000, then 100, which is one
  // inch; 13 gives 51, then 5.
  const int64_t converted = (magnitude * 1000 / 254 + 5) / 10;
  return static_cast<int32_t>(v < 0 ? -converted : converted);
}

WString Ascii(const std::string& text) { return Utf8ToWide(text); }

}  // namespace

// ---- the print position summary ----

WString FormatShiftValue(int32_t tenthsMm, bool inches) {
  const int64_t v = inches ? ToHundredthsOfInch(tenthsMm) : tenthsMm;
  const int digits = inches ? 2 : 1;
  const int64_t scale = inches ? 100 : 10;
  // The sign is kept apart from the digits, because the whole part of -5 tenths is 0 and would
  // lose it: the text is "-0.5". A value that rounds to 0 in inches has no sign.
  const int64_t magnitude = v < 0 ? -v : v;
  // The fraction is filled with zeros from the left: 2 hundredths of an inch become "0.02", not
  // "0.2".
  std::string fraction = std::to_string(magnitude % scale);
  while (static_cast<int>(fraction.size()) < digits) fraction.insert(fraction.begin(), '0');
  return Ascii((v < 0 ? "-" : "") + std::to_string(magnitude / scale) + "." + fraction);
}

// The first line names the position feature and its option; the second, with both shifts, appears
// only while "PrintPosition" is "Adjust".
WString CEditBox_ImageShiftSummary::SummaryText() {
  WString text, name;
  if (!data_) return text;
  NString option;
  data_->GetFeatureDisplayName("SpecifyPrintPosition", &name);
  data_->GetOption("SpecifyPrintPosition", &option);
  WString optionName;
  data_->GetOptionDisplayName("SpecifyPrintPosition", option, &optionName);
  text = name + u": " + optionName;
  NString position;
  if (data_->GetOption("PrintPosition", &position) != S_OK || position != "Adjust") return text;
  // Unit 1 stands for inches; any other value shows millimetres.
  const bool inches = GetUnits(data_) == 1;
  const WString unit = inches ? u"\"" : u"mm";
  int32_t x = 0, y = 0;
  data_->GetOptionInt("LeftRightShift", &x);
  data_->GetOptionInt("UpDownShift", &y);
  WString positionName;
  data_->GetFeatureDisplayName("PrintPosition", &positionName);
  text += u"\r\n" + positionName + u": X:" + FormatShiftValue(x, inches) + unit + u", Y:" +
          FormatShiftValue(y, inches) + unit;
  return text;
}

LRESULT CEditBox_ImageShiftSummary::Refresh(CMsgInfo* message) {
  CEditBox_Summary::Refresh(message);
  // Set after the base class has refreshed, so that this text is the one that stays in the box.
  if (window_) SetWindowTextW(window_, SummaryText().c_str());
  UpdateDisplayState();
  return 1;
}

// ---- the image type picture ----

void CBitmapCtrl_ImageTypePreview::BuildOptionBits() {
  // One map serves all the features, so an option name has the same value wherever it occurs. The
  // values are made to be added: quality takes 0 to 4, image type and colour correction steps of
  // 8, and the larger amounts tell the modes apart.
  static const struct {
    const char* option;
    uint32_t bits;
  } kBits[] = {
      // The printer's plain colour output is colour too: without it the
      // sample would show the grey pictures for every colour job.
      {"Gray", 0},          {"Auto", 128},         {"Color", 128},
      {"Standard", 0},      {"Photo", 8},          {"Presentation", 16},           {"Web", 24},
      {"CAD", 32},          {"POP", 40},           {"Standard", 0},                {"HighSpeed", 1},
      {"HighResolution", 2}, {"HighQuality", 3},   {"HalfSpeed", 4},               {"General", 0},
      {"Expert", 64},       {"Perceptual", 0},     {"Saturation", 8},              {"RelativeColorimetric", 16},
      {"AbsoluteColorimetric", 24},                {"Recommended", 0},             {"ICMAdjustment", 256},
      {"CMSAdjustment", 512}, {"ComplementaryColorConversion", 768},
  };
  for (const auto& entry : kBits) optionBits_[entry.option] = entry.bits;
}

// Fills in a picture for each quality of each group, so GetBitmapId needs no rounding of the
// quality. The three adjustment modes after the loop have one picture whatever the quality.
void CBitmapCtrl_ImageTypePreview::BuildBitmapMap(bool postScript) {
  // Each group: its base key and the pictures of quality 0, 2 and 3 (1
  // shows as 0, 4 as 3).
  struct Group {
    uint32_t key;
    uint32_t ps[3];
    uint32_t other[3];
  };
  static const Group kGroups[] = {
      {0, {59029, 59030, 59031}, {59029, 59030, 59031}},   {128, {59026, 59027, 59028}, {59063, 59065, 59064}},
      {136, {59032, 59033, 59034}, {59066, 59068, 59067}}, {144, {59035, 59036, 59037}, {59072, 59074, 59073}},
      {152, {59038, 59039, 59040}, {59078, 59080, 59079}}, {160, {59041, 59042, 59043}, {59075, 59077, 59076}},
      {168, {59044, 59045, 59046}, {59069, 59071, 59070}}, {192, {59038, 59039, 59040}, {59078, 59080, 59079}},
      {200, {59047, 59048, 59049}, {59047, 59048, 59049}}, {208, {59032, 59033, 59034}, {59066, 59068, 59067}},
      {216, {59050, 59051, 59052}, {59050, 59051, 59052}},
  };
  static const int kPictureOfQuality[5] = {0, 0, 1, 2, 2};
  // Emptied first, so that a second call for the other kind of printer leaves no keys of the
  // first.
  bitmapIds_.clear();
  for (const Group& group : kGroups)
    for (uint32_t q = 0; q < 5; ++q)
      bitmapIds_[group.key + q] = (postScript ? group.ps : group.other)[kPictureOfQuality[q]];
  bitmapIds_[384] = postScript ? 59054 : 59061;
  bitmapIds_[640] = postScript ? 59053 : 59060;
  bitmapIds_[896] = postScript ? 59055 : 59062;
}

uint32_t CBitmapCtrl_ImageTypePreview::Bits(const char* feature) {
  NString option;
  if (data_) data_->GetOption(feature, &option);
  return optionBits_[option];  // an option not in the map counts 0
}

// Adds up the option values into a key of the picture map. For "PCL" with "Color", "Recommended",
// "Photo" and "HighQuality" the key is 128 + 8 + 3 = 139, which gives picture 59067.
// BuildOptionBits and BuildBitmapMap must have run before; with both maps empty the id is 0.
uint32_t CBitmapCtrl_ImageTypePreview::GetBitmapId() {
  NString kind;
  if (data_) data_->GetOption("PDLKind", &kind);
  // Key 0, the grey picture of standard quality, also serves any printer language not named below.
  uint32_t key = 0;
  const uint32_t q = Bits("ImageQuality");
  if (kind == "PS") {
    // Grey output comes first: it depends on the quality only, and the image type and modes are
    // not looked at.
    if (Bits("OutputColor") == 0) key = q;
    else if (Bits("GraphicsMode") == 0) key = 128 + Bits("ImageType") + q;
    else key = 192 + Bits("RGBColorCorrection") + q;
  } else if (kind == "KRT" || kind == "PCL") {
    if (Bits("OutputColor") == 0) key = q;
    else if (Bits("ImageAdjustmentMode") == 0) key = 128 + Bits("ImageType") + q;
    else key = 128 + Bits("ImageAdjustmentMode");
  }
  // A key that is not in the map is added with picture id 0.
  return bitmapIds_[key];
}

bool CBitmapCtrl_ImageTypePreview::OnPaint() {
  if (!data_) return false;
  WString modules;
  if (!data_->GetResourceModules("Layout", &modules)) return false;
  const uint32_t id = GetBitmapId();
  HMODULE module = data_->FindResourceModule(modules, id, RT_BITMAP, 0);
  if (!module) return false;
  // The id is recorded only once its module is found, so after a failed paint PaintedId still
  // gives the last picture.
  painted_id_ = id;
  PaintBitmap(module, id);
  UpdateDisplayState();
  return true;
}

// ---- the colour-correction lists ----

LRESULT CListBox_GraphicsMode::Refresh(CMsgInfo* message) {
  const LRESULT answer = CListBox::Refresh(message);
  UpdateDisplayState();
  return answer;
}

void CListBox_GraphicsMode::UpdateDisplayState(HWND window) {
  NString mode;
  // If the mode cannot be read, the list is not hidden here and the base class decides.
  if (data_ && data_->GetOption("GraphicsMode", &mode) == S_OK && mode == "General") {
    SetDisplayState(kStateHidden, window);
    return;
  }
  CListBox::UpdateDisplayState(window);
}

}  // namespace Qzpf
