// The finisher pictures of the main tab: picture A shows folding,
// Z-folding, booklet finishing, stapling or collation, picture B hole
// punching, each chosen from several settings by fixed rules.
#include <cstring>

#include "controls/feature_controls.h"

namespace Qzpf {

namespace {

struct Pick {
  const char* option;
  uint32_t id;
};

// Returns 0 when no row matches, which PaintLayoutBitmap takes as no picture.
template <size_t N>
uint32_t Lookup(const Pick (&picks)[N], const NString& option) {
  for (const Pick& p : picks)
    if (option == p.option) return p.id;
  return 0;
}

// A setting that cannot be read equals no option.
struct Settings {
  OptionReader read;
  void* context;
  // Since a failed read equals nothing, a test such as !Is(feature, "Off") holds for it. The rules
  // below then enter that feature's branch, and its lookup ends in 0.
  NString Get(const char* feature) const {
    NString option;
    if (!read(context, feature, &option)) return NString("\x01");  // matches no keyword
    return option;
  }
  bool Is(const char* feature, const char* option) const {
    NString value;
    return read(context, feature, &value) && value == option;
  }
};

const Pick kFolds[] = {{"BiFoldSingleInside", 55678},     {"BiFoldSingleOutside", 55679},
                       {"BiFoldMutiple", 55680},          {"BiFoldAndStapleMultiple", 55681},
                       {"CTriFoldSingleInside", 55682},   {"CTriFoldSingleOutside", 55683},
                       {"ZTriFoldSingleInside", 55684},   {"ZTriFoldSingleOutside", 55685}};
const Pick kOneStaple[] = {{"P_TL_L_TL", 58014}, {"P_TL_L_TR", 55122}, {"P_BL_L_TL", 55120},
                           {"P_TR_L_BR", 55123}, {"P_BR_L_BL", 55121}};
// These keys are values of "2Staple", which also places four staples and punched holes; there is
// no separate position setting for those.
const Pick kTwoStaples[] = {{"P_L_L_T", 55151}, {"P_T_L_R", 55152}, {"P_B_L_L", 55153}, {"P_R_L_B", 55154}};
const Pick kFourStaples[] = {{"P_L_L_T", 58005}, {"P_T_L_R", 58007}, {"P_B_L_L", 58004}, {"P_R_L_B", 58006}};
const Pick kTwoThreeHoles[] = {{"P_L_L_T", 55189}, {"P_T_L_R", 55190}, {"P_B_L_L", 55191}, {"P_R_L_B", 55192}};
const Pick kTwoFourHoles[] = {{"P_L_L_T", 55193}, {"P_T_L_R", 55194}, {"P_B_L_L", 55195}, {"P_R_L_B", 55196}};

// The picture of the binding side: left, right, neither.
uint32_t BySide(const Settings& s, uint32_t left, uint32_t right) {
  const NString side = s.Get("ZFoldHalfSheetOrientation");
  if (side == "LeftBind") return left;
  if (side == "RightBind") return right;
  return 0;
}

// Any 0 from here is final, as FinisherPictureA does not go on to the plain staple pictures once
// Z-folding is on. Without staples a picture appears only when nothing is punched; with punching,
// picture B shows the Z-fold.
uint32_t ZFoldPicture(const Settings& s) {
  const NString staple = s.Get("StapleInMenu");
  if (staple == "Off") return s.Is("PunchHoleInMenu", "None") ? BySide(s, 55252, 55239) : 0;
  if (staple == "Staple1") {
    // With mixed sizes on, the staple position is ignored and the binding side alone decides.
    if (s.Is("EnableMixSizePrint", "True")) return BySide(s, 55240, 55241);
    const NString position = s.Get("1Staple");
    const NString side = s.Get("ZFoldHalfSheetOrientation");
    if (side == "LeftBind") {
      // Positions are accepted per side: "P_TL_L_TR" gives 55241 for RightBind but 0 for LeftBind.
      if (position == "P_TL_L_TL" || position == "P_BL_L_TL") return 55240;
      return position == "P_BR_L_BL" ? 55243 : 0;
    }
    if (side == "RightBind") {
      if (position == "P_TL_L_TL" || position == "P_TL_L_TR") return 55241;
      return position == "P_TR_L_BR" ? 55242 : 0;
    }
    return 0;
  }
  if (staple == "Staple2") return BySide(s, 55244, 55245);
  if (staple == "Staple4") return BySide(s, 55246, 55247);
  return 0;
}

uint32_t StaplePicture(const Settings& s) {
  const NString staple = s.Get("StapleInMenu");
  if (staple == "Staple1") return Lookup(kOneStaple, s.Get("1Staple"));
  if (staple == "Staple2") return Lookup(kTwoStaples, s.Get("2Staple"));
  if (staple == "Staple4") return Lookup(kFourStaples, s.Get("2Staple"));
  return 0;
}

bool TwoOrThreeHoles(const NString& holes) { return holes == "2_Holes" || holes == "3_Holes" || holes == "2_3_Holes"; }

}  // namespace

// The first setting in use wins, in the order folding, Z-folding, booklet, staples, collation.
// With FoldingType at "BiFoldSingleInside" the answer is 55678 whatever the staples say. An
// unreadable FoldingType is not "Off" either, so it ends here with 0.
uint32_t FinisherPictureA(OptionReader read, void* context) {
  const Settings s{read, context};
  if (!s.Is("FoldingType", "Off")) return Lookup(kFolds, s.Get("FoldingType"));
  if (s.Is("ZFoldHalfSheet", "On")) return ZFoldPicture(s);
  if (!s.Is("BookletFinishing", "Off")) {
    // Booklet finishing shares its two pictures with the multiple-sheet bi-folds of kFolds.
    if (s.Is("BookletFinishing", "Fold")) return 55680;
    return s.Is("BookletFinishing", "FoldAndStaple") ? 55681 : 0;
  }
  if (!s.Is("StapleInMenu", "Off")) return StaplePicture(s);
  // Collation is shown only when nothing is punched, so that it does not stand beside a punching
  // picture.
  if (s.Is("PunchHoleInMenu", "None")) {
    if (s.Is("Collate", "On")) return 10022;
    return s.Is("Collate", "Off") ? 10023 : 0;
  }
  // Hole punching alone is picture B's.
  return 0;
}

// Does not look at FoldingType or BookletFinishing, so picture B can appear beside a fold in
// picture A. A Z-fold picks by binding side, for instance "2_4_Holes" with RightBind gives 55251;
// otherwise the "2Staple" position picks.
uint32_t FinisherPictureB(OptionReader read, void* context) {
  const Settings s{read, context};
  const NString holes = s.Get("HolePunchingSettings");
  if (s.Is("ZFoldHalfSheet", "On")) {
    if (s.Is("PunchHoleInMenu", "None")) return 0;
    if (TwoOrThreeHoles(holes)) return BySide(s, 55248, 55249);
    if (holes == "2_4_Holes") return BySide(s, 55250, 55251);
    return 0;
  }
  if (s.Is("PunchHoleInMenu", "None")) return 0;
  if (TwoOrThreeHoles(holes)) return Lookup(kTwoThreeHoles, s.Get("2Staple"));
  if (holes == "2_4_Holes") return Lookup(kTwoFourHoles, s.Get("2Staple"));
  return 0;
}

bool CBitmapCtrl_FinisherSummary::Read(void* context, const char* feature, NString* option) {
  // The context is cast back unchecked, so it must have been passed as an IDataMgr pointer and
  // must not be null.
  return static_cast<IDataMgr*>(context)->GetOption(feature, option) == S_OK;
}

bool PaintLayoutBitmap(CBitmapCtrl* picture, IDataMgr* data, uint32_t id) {
  WString modules;
  if (!data || !data->GetResourceModules("Layout", &modules)) return false;
  // An id of 0 skips the search and returns false with nothing painted and the display state not
  // updated.
  HMODULE module = id != 0 ? data->FindResourceModule(modules, id, RT_BITMAP, 0) : nullptr;
  if (!module) return false;
  picture->PaintBitmap(module, id);
  picture->UpdateDisplayState();
  return true;
}

bool CBitmapCtrl_FinisherSummary::OnPaint() {
  if (!data_) return false;
  // Stored before painting, so it holds the chosen id even when no module has that bitmap.
  paintedId_ = PictureId();
  return PaintLayoutBitmap(this, data_, paintedId_);
}

}  // namespace Qzpf
