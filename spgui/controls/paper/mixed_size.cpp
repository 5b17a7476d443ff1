// The mixed-size settings dialog: the other size of the job's paper, the
// note on how its pages come out and the picture of the finished output.
#include <cstdlib>

#include "controls/paper_controls.h"

namespace Qzpf {

namespace {

struct Pair {
  const char* paper;
  const char* partner;
};
const Pair kPairs[] = {{"A3", "A4"},           {"A4", "A3"},           {"B4", "B5"},    {"B5", "B4"},
                       {"Tabloid", "Letter"},  {"Letter", "Tabloid"},  {"8KAI", "16KAI"}, {"16KAI", "8KAI"},
                       {"8KAI_GCO", "16KAI_GCO"}, {"16KAI_GCO", "8KAI_GCO"}};

struct PictureRow {
  const char* feature;
  const char* option;
  uint32_t value;
  uint32_t shift;
};
const PictureRow kPictureRows[] = {
    {"PunchHoleInMenu", "None", 0, 0},        {"PunchHoleInMenu", "2Hole", 1, 0},
    {"PunchHoleInMenu", "3Hole", 1, 0},       {"PunchHoleInMenu", "4Hole", 1, 0},
    {"ZFoldHalfSheet", "Off", 0, 2},          {"ZFoldHalfSheet", "On", 1, 2},
    {"ZFoldHalfSheetOrientation", "LeftBind", 0, 3}, {"ZFoldHalfSheetOrientation", "RightBind", 1, 3},
    {"MixPageOrientation", "Portrait", 0, 4}, {"MixPageOrientation", "Landscape", 1, 4},
    {"Orientation", "Portrait", 0, 5},        {"Orientation", "Landscape", 1, 5},
    {"ImageRotation", "Off", 0, 6},           {"ImageRotation", "Portrait", 1, 6},
    {"ImageRotation", "Landscape", 2, 6},     {"ImageRotation", "All", 3, 6},
    {"StapleInMenu", "Off", 0, 8},            {"StapleInMenu", "Staple1", 1, 8},
    {"StapleInMenu", "Staple2", 2, 8},        {"StapleInMenu", "Staple4", 2, 8},
    {"PaperSize", "A4", 1, 10},               {"PaperSize", "A3", 1, 11},
    {"PaperSize", "B4", 1, 11},               {"PaperSize", "B5", 1, 10},
    {"PaperSize", "Letter", 1, 10},           {"PaperSize", "Tabloid", 1, 11},
    {"PaperSize", "8KAI", 1, 11},             {"PaperSize", "8KAI_GCO", 1, 11},
    {"PaperSize", "16KAI", 1, 10},            {"PaperSize", "16KAI_GCO", 1, 10},
};
const char* const kPictureFeatures[] = {"PunchHoleInMenu", "ZFoldHalfSheet", "ZFoldHalfSheetOrientation",
                                        "MixPageOrientation", "Orientation", "ImageRotation", "StapleInMenu",
                                        "PaperSize"};

constexpr uint32_t kPortraitPicture = 56568;
constexpr uint32_t kLandscapePicture = 56569;

}  // namespace

bool GetMixedSizePartner(const NString& paper, NString* partner) {
  for (const Pair& pair : kPairs) {
    if (paper == pair.paper) {
      *partner = pair.partner;
      return true;
    }
  }
  partner->clear();
  return false;
}

// ---- the dialog ----

LRESULT CDlgMixedSizeSettings::OnInitDialog(CMsgInfo* message) {
  if (IDataMgr* data = GetDataMgr())
    data->ChangeOptionWithOwner("IsOpenMixSizeDialog", "True", data->GetCstHandler(), GetWindow());
  return CDspDlg::OnInitDialog(message);
}

LRESULT CDlgMixedSizeSettings::OnOK(CMsgInfo* message) {
  if (!Apply(message)) return 0;
  if (GetDataMgr()) GetDataMgr()->SetOption("IsOpenMixSizeDialog", "False");
  return EndDialog(GetWindow(), IDOK);
}

LRESULT CDlgMixedSizeSettings::OnCancel(CMsgInfo* message) {
  if (GetDataMgr()) GetDataMgr()->SetOption("IsOpenMixSizeDialog", "False");
  return CDspDlg::OnCancel(message);
}

// ---- the partner size and the note ----

LRESULT CStaticText_MixPageSize::Refresh(CMsgInfo*) {
  GetUpdateFlags();
  UpdateValue();
  NString partner;
  WString text;
  if (GetMixedSizePartner(ReadOption(data_, "PaperSize"), &partner))
    data_->GetOptionDisplayName("PaperSize", partner, &text);
  if (window_) SetWindowTextW(window_, text.c_str());
  UpdateDisplayState();
  return 1;
}

bool CStaticText_MixPageInfo::IsSmallSize(const NString& paper) {
  std::vector<NString> sizes;
  if (!data_->EvaluateMacro("@CM_PaperSize_Small", "PaperSize", &sizes)) return false;
  for (const NString& size : sizes)
    if (size == paper) return true;
  return false;
}

bool CStaticText_MixPageInfo::IsBigSize(const NString& paper) {
  std::vector<NString> sizes;
  if (!data_->EvaluateMacro("@CM_PaperSize_Big", "PaperSize", &sizes)) return false;
  for (const NString& size : sizes)
    if (size == paper) return true;
  return false;
}

bool CStaticText_MixPageInfo::IsRotationOn(const NString& rotation) {
  return rotation == "Portrait" || rotation == "Landscape";
}

bool CStaticText_MixPageInfo::SetInfoText(const WString& text) {
  shown_ = text;
  if (window_) SetWindowTextW(window_, text.c_str());
  UpdateDisplayState();
  return true;
}

// Note A when the rotation is on and the orientations are the pair given,
// or when it is off and they are not; note B otherwise.
bool CStaticText_MixPageInfo::InfoFor(const NString& rotation, const char* orientation, const char* other) {
  const bool pair = ReadOption(data_, "Orientation") == orientation && ReadOption(data_, "MixPageOrientation") == other;
  const bool a = IsRotationOn(rotation) ? pair : !pair;
  WString text;
  data_->GetFeatureDisplayName(a ? "MixSizeInfo_A" : "MixSizeInfo_B", &text);
  return SetInfoText(text);
}

bool CStaticText_MixPageInfo::SmallSizeText(const NString& rotation) {
  return InfoFor(rotation, "Portrait", "Landscape");
}

bool CStaticText_MixPageInfo::BigSizeText(const NString& rotation) {
  return InfoFor(rotation, "Landscape", "Portrait");
}

LRESULT CStaticText_MixPageInfo::Refresh(CMsgInfo*) {
  const NString paper = ReadOption(data_, "PaperSize");
  const NString rotation = ReadOption(data_, "ImageRotation");
  if (IsSmallSize(paper)) return SmallSizeText(rotation) ? 1 : 0;
  if (IsBigSize(paper)) return BigSizeText(rotation) ? 1 : 0;
  WString text;
  data_->GetFeatureDisplayName("MixSizeInfo_A", &text);
  return SetInfoText(text) ? 1 : 0;
}

// ---- the picture ----

CBitmapCtrl_MixBitmap::CBitmapCtrl_MixBitmap(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                             uint32_t suffixId)
    : CBitmapCtrl(info, data, dialog, name, suffixId) {
  BuildIdTable();
}

void CBitmapCtrl_MixBitmap::BuildIdTable() {
  ids_.clear();
  static const uint32_t kRotationOrder[] = {0, 2, 1, 3};  // q of r: Off, Portrait, Landscape, All
  for (uint32_t big = 0; big < 2; ++big)
    for (uint32_t s = 0; s < 3; ++s)
      for (uint32_t r = 0; r < 4; ++r)
        for (uint32_t o = 0; o < 2; ++o)
          for (uint32_t m = 0; m < 2; ++m)
            for (uint32_t zo = 0; zo < 2; ++zo)
              for (uint32_t z = 0; z < 2; ++z)
                for (uint32_t p = 0; p < 2; ++p) {
                  const uint32_t key = p + 4 * z + 8 * zo + 16 * m + 32 * o + 64 * r + 256 * s + (big ? 2048 : 1024);
                  uint32_t i;
                  if (z == 0) i = zo + 2 * m + 4 * o;
                  else if (s != 0 || p != 0) i = 8 + zo + 2 * m + 4 * o;
                  else if (!big) i = 8 + m + 2 * o + 4 * (zo != o ? 1 : 0);
                  else i = 8 + m + 2 * o + 4 * (zo == o ? 1 : 0);
                  const uint32_t q = kRotationOrder[r];
                  ids_[key] = 55800 + 16 * (8 * (2 * s + p) + 4 * big + q) + i;
                }
  ids_[4096] = kPortraitPicture;
  ids_[4097] = kLandscapePicture;
}

uint32_t CBitmapCtrl_MixBitmap::OrientationId() {
  return ReadOption(data_, "Orientation") == "Portrait" ? kPortraitPicture : kLandscapePicture;
}

uint32_t CBitmapCtrl_MixBitmap::ComputeBitmapId() {
  uint32_t key = 0;
  for (const char* feature : kPictureFeatures) {
    const NString option = ReadOption(data_, feature);
    const PictureRow* found = nullptr;
    for (const PictureRow& row : kPictureRows) {
      if (option == row.option && NString(feature) == row.feature) {
        found = &row;
        break;
      }
    }
    if (!found) return kPortraitPicture;
    key += found->value << found->shift;
  }
  auto id = ids_.find(key);
  return id != ids_.end() ? id->second : OrientationId();
}

bool CBitmapCtrl_MixBitmap::OnPaint() {
  if (!data_) return false;
  WString modules;
  uint32_t check = 0;
  data_->GetResource("CHK_D010_EnableMixSizePrint", "Resource", &modules, &check);
  const bool mixed = check != 0 && IsDlgButtonChecked(dialog_, static_cast<int>(check)) == BST_CHECKED;
  const uint32_t id = mixed ? ComputeBitmapId() : OrientationId();
  std::vector<NString> values;
  if (data_->GetFeatureAttribute(GetFeatureName(), "*Bitmap:", &values) != S_OK || values.empty()) return false;
  HMODULE module = data_->FindResourceModule(Utf8ToWide(values[0]), id, RT_BITMAP, 0);
  if (!module) return false;
  paintedId_ = id;
  PaintBitmap(module, id);
  UpdateDisplayState();
  return true;
}

}  // namespace Qzpf
