// Controls bound to particular features of the main tab: the summary
// boxes with their window helper, the finishing summary and the two
// finisher pictures. The creator makes them by layout item name
// (controls/control_table.h); every other item keeps its generic kind.
#pragma once

#include <cstdint>

#include "framework/edit_controls.h"
#include "win/wingdi.h"

namespace Qzpf {

// The finishing the job gets: stapling, punching, folding, Z-folding of
// half sheets and collation, a line each.
class CEditBox_FinishingSummary : public CEditBox_Summary {
 public:
  using CEditBox_Summary::CEditBox_Summary;
  LRESULT Refresh(CMsgInfo* message) override;
  NString GetSummaryMenuName() override;
  // The text the box shows for the current settings.
  WString SummaryText();
};

// Reads the settings a finisher picture depends on; a feature that cannot
// be read answers false.
using OptionReader = bool (*)(void* context, const char* feature, NString* option);

// The layout bitmap of the folding, Z-fold, booklet, staple or collate
// picture, and of the punch picture; 0 for none.
uint32_t FinisherPictureA(OptionReader read, void* context);
uint32_t FinisherPictureB(OptionReader read, void* context);

// Paints the bitmap of the description's layout modules into the picture;
// false when the id is 0 or no module holds it.
bool PaintLayoutBitmap(CBitmapCtrl* picture, IDataMgr* data, uint32_t id);

// The finisher pictures: the bitmap follows several finishing settings at
// once and is chosen anew at every paint; every refresh repaints.
class CBitmapCtrl_FinisherSummary : public CBitmapCtrl {
 public:
  using CBitmapCtrl::CBitmapCtrl;
  bool OnPaint() override;
  bool NeedsRedraw(uint8_t, bool) override { return true; }
  virtual uint32_t PictureId() = 0;
  // The id the last paint chose (0 before any).
  uint32_t PaintedId() const { return paintedId_; }

 protected:
  static bool Read(void* context, const char* feature, NString* option);

 private:
  uint32_t paintedId_ = 0;
};

class CBitmapCtrl_FinisherSummaryA : public CBitmapCtrl_FinisherSummary {
 public:
  using CBitmapCtrl_FinisherSummary::CBitmapCtrl_FinisherSummary;
  uint32_t PictureId() override { return FinisherPictureA(&Read, data_); }
};

class CBitmapCtrl_FinisherSummaryB : public CBitmapCtrl_FinisherSummary {
 public:
  using CBitmapCtrl_FinisherSummary::CBitmapCtrl_FinisherSummary;
  uint32_t PictureId() override { return FinisherPictureB(&Read, data_); }
};

// A web address the shell may open: "http://" or "https://", a host of
// letters, digits, dots and dashes (or a bracketed IPv6 address), an
// optional port and a path of plain address characters. Anything else
// (another scheme, spaces, quotes, control characters) is refused, so a
// text of a resource module never names a program or file to open.
bool IsWebAddress(const WString& address);

// Opens the maker's web address, text 8311 of the description's string
// modules, in the browser; false when there is none or it is no web
// address.
bool OpenMakerWebSite(IDataMgr* data);

// The maker's picture: as large as its bitmap; a click opens the maker's
// web address.
class CActionBitmap_Corporation : public CActionBitmap {
 public:
  using CActionBitmap::CActionBitmap;
  LRESULT Fill(CMsgInfo* message) override;
  bool RunAction(CMsgInfo* message) override;
};

// The about dialog's texts: the model name in large bold type, or the
// version text of this library with its copyright.
class CStaticText_VersionInfo : public CStaticText {
 public:
  CStaticText_VersionInfo(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId,
                          const NString& text);
  ~CStaticText_VersionInfo() override;
  LRESULT Refresh(CMsgInfo* message) override;
  const WString& GetShownText() const { return shown_; }

 private:
  WString BuildVersionText();
  WString shown_;
  LOGFONTW font_{};
  HFONT made_ = nullptr;
};

// The about dialog's button that opens the maker's web address.
class CButton_ExecuteWebSite : public CButton {
 public:
  using CButton::CButton;
  LRESULT OnCommand(CMsgInfo* message) override;
  DisplayState AdjustState(DisplayState state) override { return state; }
};

// The version line of the about dialog: the format with %1 to %4 for the
// four parts of the product version, %5 for the insert text and %6 for
// the detail of the open context; at most 127 characters.
WString FormatVersionLine(const WString& format, const uint16_t version[4], const WString& insert, uint32_t detail);

// The controls of the main tab's items, or null for a name they do not
// know.
CCtrlBase* CreateMainTabControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                const NString& dialogLayout);

}  // namespace Qzpf
